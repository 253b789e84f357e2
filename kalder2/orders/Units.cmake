# Units of the sales-order entry.
list(APPEND KALDER2_SOURCES
  orders/U_DigitacaoPedido.cpp
)
