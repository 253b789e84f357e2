# Routines shared by every floor of the plug-in: utility routines, text
# routines, numeric edit.
list(APPEND FLOOR_SOURCES
  common/Consultas.cpp
  common/Rotinas.cpp
  common/U_VORTA.cpp
  common/NumEdit.cpp
  common/RegistroEmUso.cpp
)
