# Units of the form framework: base windows and the record protocol, lookup
# windows, criteria filter, list window base, and the rules they share.
list(APPEND KALDER2_SOURCES
  framework/C_DetailGrid5.cpp
  framework/C_EntryGrid5.cpp
  framework/C_Filter.cpp
  framework/C_FiltroGlobal2.cpp
  framework/C_Form5.cpp
  framework/C_Global_Form5.cpp
  framework/Componentes.cpp
  framework/C_PesquisaGlobal.cpp
  framework/C_PesquisaGlobal2.cpp
  framework/C_PesquisaGlobal5.cpp
  framework/C_PesquisaGlobalXE.cpp
  framework/FiltroCriterios.cpp
  framework/Idiomas.cpp
  framework/MarcadoresSql.cpp
  framework/OrdenacaoTitulo.cpp
  framework/PesquisaGlobalBase.cpp
  framework/ProtocoloRegistro.cpp
  framework/RegraEnter.cpp
)
# The print windows build on the base windows.
include(${CMAKE_CURRENT_LIST_DIR}/Print.cmake OPTIONAL)
