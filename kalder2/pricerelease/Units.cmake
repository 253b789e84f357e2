# Units of the price release.
list(APPEND FLOOR_SOURCES
  pricerelease/RegrasLiberacao.cpp
  pricerelease/U_LiberacaoPreco.cpp
  pricerelease/U_LiberacaoPrecoDetalhe.cpp
)
