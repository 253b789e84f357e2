# The save's checks, the account checks, the jobs and the deferred writes:
# rules a test runs on the row, without a window.
list(APPEND FLOOR_SOURCES
  regras/ParametrosVendaEscritas.cpp
  regras/ParametrosVendaEscritas.h
  regras/ParametrosVendaJobs.cpp
  regras/ParametrosVendaJobs.h
  regras/ParametrosVendaVerificacoes.cpp
  regras/ParametrosVendaVerificacoes.h
  regras/VerificacoesConta.cpp
  regras/VerificacoesConta.h
)
