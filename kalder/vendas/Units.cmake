# The list of companies and the detail window: the frame of show and save
# steps, the tabs made on demand and the owned dialogs.
list(APPEND FLOOR_SOURCES
  vendas/U_ParametrosVenda.cpp
  vendas/U_ParametrosVenda.h
  vendas/U_ParametrosVendaDetalhe.cpp
  vendas/U_ParametrosVendaDetalhe.h
)
