# Units of the bridge: library entry and data module, error window, utility
# routines, text routines, numeric edit.
list(APPEND KALDER2_SOURCES
  bridge/Rotinas.cpp
  bridge/U_VORTA.cpp
  bridge/NumEdit.cpp
  bridge/U_Erro.cpp
  bridge/U_ProcessarContabilizacaoInconsistencia.cpp
  bridge/Library.cpp
  bridge/U_Datamodule_Library.cpp
)
