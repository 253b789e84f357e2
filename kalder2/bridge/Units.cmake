# Units of the bridge: library entry and data module, error window.
list(APPEND FLOOR_SOURCES
  bridge/U_Erro.cpp
  bridge/U_ProcessarContabilizacaoInconsistencia.cpp
  bridge/Library.cpp
  bridge/U_Datamodule_Library.cpp
)
