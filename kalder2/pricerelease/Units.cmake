# Units of the price release.
list(APPEND KALDER2_SOURCES
  pricerelease/RegrasLiberacao.cpp
  pricerelease/U_LiberacaoPreco.cpp
  pricerelease/U_LiberacaoPrecoDetalhe.cpp
)
