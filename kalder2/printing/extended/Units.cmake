# The extended family of certificate layouts, built on the compact ones.
list(APPEND FLOOR_SOURCES
  printing/extended/MembrosEstendidos.cpp
  printing/extended/U_ImpressaoEstendida.cpp
)
