# Print-parameter base, report preview, column listing and export dialog.
list(APPEND KALDER2_SOURCES
  framework/C_Consult_Form5.cpp
  framework/C_Print_Form5.cpp
  framework/U_Listagem5.cpp
  framework/U_Preview.cpp
  framework/U_RelatorioExportar.cpp
  framework/U_Relatorio_Default5.cpp
)
