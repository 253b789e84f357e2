# The session object and the utility routines every window uses.
list(APPEND FLOOR_SOURCES
  common/ConsultasXE.cpp
  common/ConsultasXE.h
  common/ParametrosEmUso.cpp
  common/ParametrosEmUso.h
  common/RotinasXE.cpp
  common/RotinasXE.h
  common/U_Global_Library.cpp
  common/U_Global_Library.h
  common/U_VORTA7.cpp
  common/U_VORTA7.h
)
