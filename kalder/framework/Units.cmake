# The plug-in's own base windows.
list(APPEND FLOOR_SOURCES
  framework/C_DetailGridXE.cpp
  framework/C_DetailGridXE.h
  framework/C_EntryGridXE.cpp
  framework/C_EntryGridXE.h
  framework/C_Global_FormXE.cpp
  framework/C_Global_FormXE.h
  framework/C_Print_FormXE.cpp
  framework/C_Print_FormXE.h
  framework/C_Single_FormXE.cpp
  framework/C_Single_FormXE.h
)
