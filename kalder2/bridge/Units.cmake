# Units of the bridge: error window, utility routines, text routines, numeric edit.
list(APPEND KALDER2_SOURCES
  bridge/Rotinas.cpp
  bridge/U_VORTA.cpp
  bridge/NumEdit.cpp
)
include(${CMAKE_CURRENT_LIST_DIR}/Entry.cmake OPTIONAL)
