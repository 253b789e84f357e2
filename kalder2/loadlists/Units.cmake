# Units of the load lists: assembly, loading order, the choice of an open
# list and sending to expedition.
list(APPEND FLOOR_SOURCES
  loadlists/SqlRomaneio.cpp
  loadlists/U_Adiciona_Pedido_Romaneio.cpp
  loadlists/U_Adiciona_Pedido_RomaneioEnvio.cpp
  loadlists/U_Adiciona_Pedido_RomaneioInclusao.cpp
  loadlists/U_Adiciona_Pedido_RomaneioRegras.cpp
  loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.cpp
  loadlists/U_DigitacaoPedidoSelecionaRomaneio.cpp
)
