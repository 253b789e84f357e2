#pragma once

#include <QString>

namespace kalder2 {

// The two load-list windows: free loading order, and the one whose
// positions are written with each assignment.
enum class TVarianteRomaneio { Livre, Carregamento };

// How the candidate orders are grouped: by sales region or by sales team.
enum class TAgrupamentoPedidos { Regiao, Equipe };

// The statements of the load-list windows, in the host's dialect, with
// their program tags. Keys and values are always parameters; a statement
// over several orders reads them from key 0 of VORTA.CLAUSULA_IN.

// "/*PRG# 0231*/" or "/*PRG# 6544*/".
QString TagRomaneio(TVarianteRomaneio variante);

// The candidate orders beside a load list: the four texts of a window
// (grouping, with or without the delivery-date filter). The free window's
// texts without that filter carry the marker "/*FILTRO_PEDIDOS*/" on a
// line of its own. Each ends with the sort markers and its ORDER BY.
QString SqlPedidosCandidatos(TVarianteRomaneio variante, TAgrupamentoPedidos agrupamento, bool filtroData);

// The orders of one list (:CODIGO_EMPRESA, :ROMANEIO) in loading order, with
// POSICAO (rank from 1), QDTE_EXPEDIDO, QUANTIDADE_REGISTROS and MARCHANT.
QString SqlPedidoRomaneio(TVarianteRomaneio variante);

// Kilograms of the orders of :SEQUENCIAL_ROMANEIO (one row, PESO_TOTAL_PEDIDO).
QString SqlPesoRomaneio(TVarianteRomaneio variante);

} // namespace kalder2
