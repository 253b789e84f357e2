# The detail window's dialogs and the child-list frame they share.
list(APPEND FLOOR_SOURCES
  vendas/dialogos/ListaFilhaParametros.cpp
  vendas/dialogos/ListaFilhaParametros.h
  vendas/dialogos/ParametrosVendaDialogos.cpp
  vendas/dialogos/ParametrosVendaDialogos.h
  vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.cpp
  vendas/dialogos/U_ParametrosVendaDetalheEstacoesTrabalhoExpedicao.h
  vendas/dialogos/U_ParametrosVendaDetalheExcecoes.cpp
  vendas/dialogos/U_ParametrosVendaDetalheExcecoes.h
  vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.cpp
  vendas/dialogos/U_ParametrosVendaDetalheFornecedorUF.h
  vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.cpp
  vendas/dialogos/U_ParametrosVendaDetalheHistoricoDadosAdicionais.h
  vendas/dialogos/U_ParametrosVendaDetalheModalidadeFrete.cpp
  vendas/dialogos/U_ParametrosVendaDetalheModalidadeFrete.h
  vendas/dialogos/U_ParametrosVendaDetalheParticipaCreditoCobranca.cpp
  vendas/dialogos/U_ParametrosVendaDetalheParticipaCreditoCobranca.h
  vendas/dialogos/U_ParametrosVendaDetalheReprocessar.cpp
  vendas/dialogos/U_ParametrosVendaDetalheReprocessar.h
)
