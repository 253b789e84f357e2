# The library object the exports hand over to.
list(APPEND FLOOR_SOURCES
  entry/Library.cpp
  entry/Library.h
)
