# The print exports: each hands the host's window to its layout routine.
list(APPEND FLOOR_SOURCES
  printing/exportacoes/Exportacoes.cpp
)
