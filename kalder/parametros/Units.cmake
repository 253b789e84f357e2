# The sales-parameters row: its column catalogue, the list query and the
# starting values of a new row.
list(APPEND FLOOR_SOURCES
  parametros/ParametrosVendaColunas.cpp
  parametros/ParametrosVendaColunas.h
  parametros/ParametrosVendaConsulta.cpp
  parametros/ParametrosVendaConsulta.h
  parametros/ParametrosVendaPadroes.cpp
  parametros/ParametrosVendaPadroes.h
)
