#pragma once

#include <QString>

namespace kalder2 {

// The derived status of an order, one derivation for the order list and the
// order detail. SqlSituacaoPedido gives the select-list text of the three
// derived columns SITUACAO_PED, SITUACAO_PEDIDO and CONDICAO_PEDIDO over an
// inner row that carries, by these names: FECHADO, SITUACAO, QUANTIA_ITENS,
// PEDIDO_MIX, VALOR_TOTAL, PEDIDO_MINIMO, CORTE_AUTOMATICO_PEDIDO,
// ESPCOB_CLIENTE, SITUACAO_SINTEGRA, COUNT_EXPEDIDO, QUANTIDADE_EXPEDIDO,
// QUANTIDADE_PESO, NOTA_SAIDA, V_PEDIDO_PLATAFORMA, DESCONTO_ESPECIAL and
// SEQUENCIAL_ROMANEIO. The first rule that holds wins; a comparison with an
// empty value is not true.
// `alias` is the inner row's qualifier with its dot ("U."), or empty.
QString SqlSituacaoPedido(const QString& alias);

// The statement that re-derives one order's status from the database
// (parameter :SEQUENCIAL_PEDIDO), with the inputs computed as the order list
// computes them.
QString SqlBuscaSituacaoPedido();

// A row exactly when the platform order :PEDIDO was grouped by the order
// grouping (it has distribution items and their invoice count is 1); `tag`
// is the caller's program tag.
QString SqlPedidoPlataformaAgrupado(const QString& tag);

} // namespace kalder2
