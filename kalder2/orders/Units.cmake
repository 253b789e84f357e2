# Units of the sales-order entry.
list(APPEND KALDER2_SOURCES
  orders/ConsultaPedidos.cpp
  orders/PedidoMatricial.cpp
  orders/SituacaoPedido.cpp
  orders/U_DigitacaoPedido.cpp
  orders/U_DigitacaoPedidoAcoes.cpp
  orders/U_DigitacaoPedidoConsultaSaldo.cpp
  orders/U_DigitacaoPedidoDetalhe.cpp
  orders/U_DigitacaoPedidoDetalheCliente.cpp
  orders/U_DigitacaoPedidoDetalheEntrega.cpp
  orders/U_DigitacaoPedidoDetalheItens.cpp
  orders/U_DigitacaoPedidoDetalheLiberacao.cpp
  orders/U_DigitacaoPedidoDetalhePrecos.cpp
  orders/U_DigitacaoPedidoDetalheProduto.cpp
  orders/U_DigitacaoPedidoDetalheRegras.cpp
  orders/U_DigitacaoPedidoParametroRelatorio.cpp
  orders/U_DigitacaoPedidoRegras.cpp
  orders/U_DigitacaoPedidoSelecionaRomaneio.cpp
  orders/U_HistoricoTransacaoPagamento.cpp
  orders/U_Login_Confirmacao.cpp
  orders/U_MotivoSintegra.cpp
  orders/EscritaCorte.cpp
  orders/U_DigitacaoPedidoCorteProduto.cpp
  orders/U_DigitacaoPedidoDetalheCortes.cpp
  orders/U_DigitacaoPedidoDetalheCredito.cpp
  orders/U_DigitacaoPedidoListaCortesProdutos.cpp
)
