# Units of the price release.
list(APPEND KALDER2_SOURCES
  pricerelease/U_LiberacaoPreco.cpp
)
