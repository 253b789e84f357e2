# Units of the form framework: base windows, the old lookup window, criteria
# filter and list window base. The rules and lookups both plug-ins use live
# in platform/forms.
list(APPEND FLOOR_SOURCES
  framework/C_DetailGrid5.cpp
  framework/C_EntryGrid5.cpp
  framework/C_Filter.cpp
  framework/C_FiltroGlobal2.cpp
  framework/C_Form5.cpp
  framework/C_Global_Form5.cpp
  framework/C_PesquisaGlobal.cpp
  framework/FiltroCriterios.cpp
  framework/Idiomas.cpp
)
# Print-parameter base, report preview, column listing and export dialog.
list(APPEND FLOOR_SOURCES
  framework/C_Consult_Form5.cpp
  framework/C_Print_Form5.cpp
  framework/U_Listagem5.cpp
  framework/U_Preview.cpp
  framework/U_RelatorioExportar.cpp
  framework/U_Relatorio_Default5.cpp
)
