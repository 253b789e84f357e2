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
# Print-parameter base, report preview, column listing and export dialog.
list(APPEND KALDER2_SOURCES
  framework/C_Consult_Form5.cpp
  framework/C_Print_Form5.cpp
  framework/U_Listagem5.cpp
  framework/U_Preview.cpp
  framework/U_RelatorioExportar.cpp
  framework/U_Relatorio_Default5.cpp
)
