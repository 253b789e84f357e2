/*
 * Builds, as text, the Oracle statements behind a load list: the orders that may join it, the
 * orders already in it and its total weight. Small helpers supply shared fragments that rely on
 * the table names and aliases of the query around them. The two order statements are nested, so
 * computed columns become plain names in the outermost query, where marker comments show the place
 * for a filter and a sort. The variant changes rules, joins and parameters, so callers must bind
 * what their combination produces.
 */
#include "loadlists/SqlRomaneio.h"

#include <QStringList>

namespace kalder2 {

namespace {

// The value of an order's items; an item without an expedited quantity
// counts its ordered quantity.
QString ValorTotal(TVarianteRomaneio variante)
{
    // The free variant tests the product's weight unit first and falls back to its measure unit
    // when that is null; the other tests the measure unit alone.
    const QString unidade = variante == TVarianteRomaneio::Livre
        ? QStringLiteral("NVL(PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA)")
        : QStringLiteral("PR.CODIGO_UNIDADE_MEDIDA");
    // Take 10 ordered, 8 expedited, gross weight 2.5 and price 4.00. Type 'U' with unit KG gives
    // 10 * 2.5 * 4 = 100; type 'U' with another unit gives 8 * 4 = 32, or 40 if nothing was
    // expedited; other types give 10 * 4 = 40. Rounding is per item before the sum, so two items
    // of 1.005 make 2.02, not 2.01. An order without items yields NULL, which each caller handles.
    return QStringLiteral("(SELECT SUM(ROUND(DECODE(IT.TIPO_UNIDADE_MEDIDA, 'U', DECODE(") + unidade
        + QStringLiteral(R"(, 'KG', (IT.QUANTIDADE * PR.PESO_BRUTO * IT.VALOR_UNITARIO),
            DECODE(NVL(IT.QUANTIDADE_EXPEDIDO, 0), 0, IT.QUANTIDADE, IT.QUANTIDADE_EXPEDIDO) * IT.VALOR_UNITARIO),
            (IT.QUANTIDADE * IT.VALOR_UNITARIO)), 2))
   FROM VORTA_VEN.ITEM_PEDIDO IT
   JOIN VORTA_VEN.PRODUTO PR ON IT.SEQUENCIAL_PRODUTO = PR.SEQUENCIAL_PRODUTO
  WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))");
}

// The order with its client's, price table's and payment condition's names,
// as both the candidates and the list show them.
QString ColunasPedido()
{
    // Ends in a comma, so more columns must follow. The query must join each table named here, and
    // a new alias must not repeat a PEDIDO column, or the name becomes ambiguous to the outer
    // queries.
    return QStringLiteral(
        R"(SELECT PEDIDO.*, ENTIDADE.CPF_CNPJ CGC_CLIENTE, ENTIDADE.NOME RAZAO_SOCIAL_CLIENTE, ENTIDADE.FANTASIA,
       CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE, SITUACAO_CLIENTE.DESCRICAO DESCRICAO_SITUACAO_CLIENTE,
       TABELA_PRECO.NUMERO_TABELA, TABELA_PRECO.DESCRICAO DESCRICAO_TABELA_PRECO,
       CONDICAO_PAGAMENTO.CODIGO_CONDICAO_PAGAMENTO, CONDICAO_PAGAMENTO.DESCRICAO DESCRICAO_CONDICAO_PAGAMENTO,)");
}

// The delivery address, or the client's own when the left join on LE found no row; DECODE, unlike
// =, matches NULL with NULL. A result looks like "Rua A - 10 ,Campinas". It has no trailing comma,
// so it goes last in the select list.
QString LocalEntrega()
{
    return QStringLiteral(
        R"(DECODE(LE.SEQUENCIAL_LOCAL_ENTREGA, NULL, CLIENTE.ENDERECO || ' - ' || CLIENTE.NUMERO || ' ,' || CLIENTE.CIDADE,
       LE.ENDERECO || ' - ' || LE.NUMERO || ' ,' || LE.CIDADE) LOCAL_ENTREGA)");
}

// Marchant orders (a representative's order to itself, of composition 'R').
QString MarchantDe(const QString& condicao)
{
    // A correlated count: the condition may name P, the counted order, and PEDIDO, the row of the
    // outer query. It is appended straight after an AND, so it must not start with one, and an OR
    // in it needs its own parentheses.
    return QStringLiteral(R"((SELECT COUNT(1)
   FROM VORTA_VEN.PEDIDO P
   JOIN VORTA_FIN.REPRESENTANTE R ON P.CODIGO_REPRESENTANTE = R.CODIGO_REPRESENTANTE
   JOIN VORTA_FIN.CLIENTE CLI ON P.CODIGO_CLIENTE = CLI.CODIGO_CLIENTE
   JOIN VORTA_FIN.TIPO_COMISSAO T ON R.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO
  WHERE R.ID_ENTIDADE = CLI.ID_ENTIDADE AND T.COMPOSICAO = 'R'
    AND )")
        + condicao + QStringLiteral(")");
}

} // namespace

// An SQL comment placed right after SELECT; it marks the statement without affecting its rows.
QString TagRomaneio(TVarianteRomaneio variante)
{
    return variante == TVarianteRomaneio::Livre ? QStringLiteral("/*PRG# 0231*/")
                                                : QStringLiteral("/*PRG# 6544*/");
}

// The parameters vary. Company, DATA and DATA_FINAL are in every form; the grouping adds the team
// code or the region; the free variant adds VISUALIZA_PEDIDOS_USUARIO, plus FILTRAR_DATA when
// there is no delivery filter; filtroData adds DATA_INICIAL_FILTRO and DATA_FINAL_FILTRO.
QString SqlPedidosCandidatos(TVarianteRomaneio variante, TAgrupamentoPedidos agrupamento, bool filtroData)
{
    const bool livre = variante == TVarianteRomaneio::Livre;
    const bool equipe = agrupamento == TAgrupamentoPedidos::Equipe;
    // Each candidate carries the number of Marchant orders sharing its company, its team or region
    // and its issue date, not a flag about itself.
    QString marchant = QStringLiteral("P.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA\n    AND ")
        + (equipe ? QStringLiteral("P.ID_EQUIPE_VENDA = PEDIDO.ID_EQUIPE_VENDA")
                  : QStringLiteral("P.SEQUENCIAL_REGIAO_VENDA = PEDIDO.SEQUENCIAL_REGIAO_VENDA"))
        + QStringLiteral(" AND P.DATA_EMISSAO = PEDIDO.DATA_EMISSAO");
    // In the free variant the delivery date must match too, except when grouping by team without
    // the delivery filter.
    if (livre && (!equipe || filtroData))
        marchant += QStringLiteral(" AND P.DATA_ENTREGA = PEDIDO.DATA_ENTREGA");
    marchant += QStringLiteral(" AND P.SITUACAO <> 'C' AND P.SEQUENCIAL_ROMANEIO IS NULL");

    QStringList s;
    s << QStringLiteral("SELECT ") + TagRomaneio(variante) + QStringLiteral(" * FROM (");
    s << QStringLiteral("SELECT TMP.*,");
    if (livre)
        s << QStringLiteral(
            R"(       DECODE(TMP.COMPOSICAO, 'S', 'Padrão', 'O', 'Sobre Preço', 'R', 'Repasse', 'M', 'Margem') DESCRICAO_COMPOSICAO,)");
    s << QStringLiteral(
        R"(       (SELECT VORTA_VEN.CALCULA_PESO_ITENS_PEDIDO(TMP.SEQUENCIAL_PEDIDO) FROM DUAL) PESO_TOTAL_PEDIDO)");
    s << QStringLiteral("  FROM (");
    s << ColunasPedido();
    s << QStringLiteral(
        "       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, ESPECIE_COBRANCA.DESCRICAO "
        "DESCRICAO_ESPECIE_COBRANCA,");
    s << QStringLiteral(
        "       CATEGORIA_PEDIDO.DESCRICAO DESCRICAO_CATEGORIA, CEP.CEP, CIDADE.DESCRICAO CIDADE, "
        "CIDADE.UF UF, ENTIDADE.BAIRRO,");
    s << QStringLiteral("       ") + ValorTotal(variante) + QStringLiteral(" VALOR_TOTAL,");
    // No row for the representative and charge kind means a minimum of 0. The subquery must find
    // at most one row, or Oracle raises an error.
    s << QStringLiteral("       NVL((SELECT E.PEDIDO_MINIMO FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES E");
    s << QStringLiteral("             WHERE E.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE");
    s << QStringLiteral(
        "               AND E.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,");
    s << QStringLiteral("       T.COMPOSICAO,");
    s << QStringLiteral("       ") + MarchantDe(marchant) + QStringLiteral(" QTDE_MARCHANT,");
    s << QStringLiteral(
        R"(       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', DECODE(PEDIDO.TIPO_FRETE, 'F', 'FOB', '')) FRETE,)");
    s << QStringLiteral("       ") + LocalEntrega();
    s << QStringLiteral("  FROM VORTA_VEN.PEDIDO");
    s << QStringLiteral(
        R"(  JOIN VORTA_FIN.REPRESENTANTE ON PEDIDO.CODIGO_REPRESENTANTE = REPRESENTANTE.CODIGO_REPRESENTANTE)");
    s << QStringLiteral(
        R"(  JOIN VORTA_VEN.TABELA_PRECO ON PEDIDO.SEQUENCIAL_TABELA_PRECO = TABELA_PRECO.SEQUENCIAL_TABELA_PRECO)");
    s << QStringLiteral(
        R"(  JOIN VORTA_VEN.CONDICAO_PAGAMENTO ON PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO = CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO)");
    s << QStringLiteral(
        R"(  JOIN VORTA_VEN.CATEGORIA_PEDIDO ON PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO)");
    s << QStringLiteral(
        R"(  JOIN VORTA_FIN.ESPECIE_COBRANCA ON PEDIDO.ID_ESPECIE_COBRANCA = ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA)");
    s << QStringLiteral("  JOIN VORTA_FIN.CLIENTE ON PEDIDO.CODIGO_CLIENTE = CLIENTE.CODIGO_CLIENTE");
    s << QStringLiteral("  JOIN VORTA_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE");
    // The team filter below compares the team's code, which lives in this table; the region filter
    // uses a column of PEDIDO and needs no join. Being an inner join, it drops orders without a
    // team.
    if (equipe)
        s << QStringLiteral(
            "  JOIN VORTA_VEN.EQUIPE_VENDA ON PEDIDO.ID_EQUIPE_VENDA = EQUIPE_VENDA.ID_EQUIPE_VENDA");
    // Outer joins, so a client whose postal code or city is not registered stays in the list with
    // those columns null.
    s << QStringLiteral("  LEFT JOIN VORTA_FIN.CEP ON ENTIDADE.CEP = CEP.CEP");
    s << QStringLiteral("  LEFT JOIN VORTA_FIN.CIDADE ON CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE");
    // Only the free window's region texts keep a client without a situation.
    s << (livre && !equipe ? QStringLiteral("  LEFT JOIN") : QStringLiteral("  JOIN"))
            + QStringLiteral(" VORTA_FIN.SITUACAO_CLIENTE ON CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = "
                             "SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_FIN.LOCAL_ENTREGA LE ON PEDIDO.SEQUENCIAL_LOCAL_ENTREGA = LE.SEQUENCIAL_LOCAL_ENTREGA)");
    s << QStringLiteral(
        "  LEFT JOIN VORTA_FIN.TIPO_COMISSAO T ON REPRESENTANTE.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO");
    s << QStringLiteral(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0");
    // The opposite of the list statement's test: an order already in a load list is no longer a
    // candidate.
    s << QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO IS NULL");
    // Both forms also drop an order whose SITUACAO is null, since neither comparison is true for
    // it.
    s << (livre ? QStringLiteral("   AND PEDIDO.SITUACAO NOT IN ('C', 'R', 'E') AND PEDIDO.FECHADO = 1")
                : QStringLiteral("   AND PEDIDO.SITUACAO <> 'C'"));
    s << QStringLiteral("   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    // Zero means no restriction, because the column is then compared with itself: team '0' keeps
    // all teams, '12' only team 12. The team is compared as text and the region as a number, so
    // they are bound accordingly. An order with a null region fails even at zero.
    s << (equipe
            ? QStringLiteral(
                R"(   AND TO_CHAR(EQUIPE_VENDA.CODIGO_EQUIPE_VENDA) = DECODE(:CODIGO_EQUIPE_VENDA, '0', TO_CHAR(EQUIPE_VENDA.CODIGO_EQUIPE_VENDA), :CODIGO_EQUIPE_VENDA))")
            : QStringLiteral(
                R"(   AND PEDIDO.SEQUENCIAL_REGIAO_VENDA = DECODE(:SEQUENCIAL_REGIAO_VENDA, 0, PEDIDO.SEQUENCIAL_REGIAO_VENDA, :SEQUENCIAL_REGIAO_VENDA))"));
    // With FILTRAR_DATA at 1 the issue date must lie in the range, ends included; at 0 dates are
    // ignored; another value returns no rows. The outer parentheses keep the OR from escaping into
    // the surrounding AND chain.
    if (livre && !filtroData)
        s << QStringLiteral(
            R"(   AND ((:FILTRAR_DATA = 1) AND (PEDIDO.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL) OR (:FILTRAR_DATA = 0)))");
    else
        s << QStringLiteral("   AND PEDIDO.DATA_EMISSAO BETWEEN :DATA AND :DATA_FINAL");
    // Zero shows orders typed by anyone; another value keeps those typed by the connected database
    // user.
    if (livre)
        s << QStringLiteral(
            R"(   AND PEDIDO.USUARIO_DIGITACAO = DECODE(:VISUALIZA_PEDIDOS_USUARIO, 0, PEDIDO.USUARIO_DIGITACAO, USER))");
    if (filtroData)
        s << QStringLiteral("   AND PEDIDO.DATA_ENTREGA BETWEEN :DATA_INICIAL_FILTRO AND :DATA_FINAL_FILTRO");
    // NVL lets orders without a status through; a bare <> on null would drop them.
    s << QStringLiteral(
        R"(   AND (NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') <> 'N') AND (NVL(PEDIDO.SITUACAO_SINTEGRA, 'X') <> 'B'))");
    s << QStringLiteral(
        R"(   AND EXISTS (SELECT I.SEQUENCIAL_PEDIDO FROM VORTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO))");
    // A marker inside the innermost WHERE, where conditions can still name the base tables; at the
    // outer markers only the result columns are visible.
    if (livre && !filtroData)
        s << QStringLiteral("   /*FILTRO_PEDIDOS*/");
    s << QStringLiteral("       ) TMP");
    // With a minimum of 500, an order of 480 stays only if its client has exactly one charge kind
    // registered, while one of 500 passes. A null total is replaced by the minimum and passes too.
    s << QStringLiteral(" WHERE NVL(TMP.VALOR_TOTAL, TMP.PEDIDO_MINIMO) >= TMP.PEDIDO_MINIMO");
    s << QStringLiteral(
        R"(    OR (SELECT COUNT(1) FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC WHERE EC.CODIGO_CLIENTE = TMP.CODIGO_CLIENTE) = 1)");
    // Closing this level shuts the OR above inside it, so criteria added after the marker apply to
    // both of its sides.
    s << QStringLiteral(") CANDIDATOS");
    s << QStringLiteral("/* Clausula WHERE */");
    s << QStringLiteral("/* Clausula ORDER BY */");
    s << (livre ? QStringLiteral(
              "ORDER BY SEQUENCIAL_PEDIDO, DATA_EMISSAO, VALOR_TOTAL, CODIGO_CLIENTE, FANTASIA, "
              "LOCAL_ENTREGA")
                : QStringLiteral("ORDER BY NUMERO_PEDIDO, SEQUENCIAL_PEDIDO"));
    // Joined by line breaks, which keeps each marker on a line of its own.
    return s.join(QLatin1Char('\n'));
}

// Works in three levels: V computes one row per order, the middle level numbers and totals those
// rows, and LISTA exposes the result. Criteria added outside LISTA hide rows without
// recalculating: if only the third order remains, it still shows POSICAO 3 and the full list's
// count.
QString SqlPedidoRomaneio(TVarianteRomaneio variante)
{
    const bool livre = variante == TVarianteRomaneio::Livre;
    QStringList s;
    s << QStringLiteral("SELECT ") + TagRomaneio(variante) + QStringLiteral(" * FROM (");
    s << QStringLiteral(
        R"(SELECT V.*, (SELECT VORTA_VEN.CALCULA_PESO_ITENS_PEDIDO(V.SEQUENCIAL_PEDIDO) FROM DUAL) PESO_TOTAL_PEDIDO,)");
    // For loading orders 0, 2 and 1, the free variant reads 0 as 9999 and numbers them 1, 2, 0,
    // leaving unplaced orders last; the other gives 0, 1, 2. SEQUENCIAL_PEDIDO closes both sorts
    // as the tie-breaker, so equal orders do not swap places between runs.
    s << (livre ? QStringLiteral(
              R"(       ROW_NUMBER() OVER (ORDER BY DECODE(V.ORDEM_CARREGAMENTO, 0, 9999, V.ORDEM_CARREGAMENTO), V.NUMERO_PEDIDO, V.DATA_EMISSAO, V.VALOR_TOTAL, V.CODIGO_CLIENTE, V.LOCAL_ENTREGA, V.SEQUENCIAL_PEDIDO) POSICAO,)")
                : QStringLiteral(
                    "       ROW_NUMBER() OVER (ORDER BY V.ORDEM_CARREGAMENTO, V.NUMERO_PEDIDO, "
                    "V.DATA_EMISSAO, V.VALOR_TOTAL, V.CODIGO_CLIENTE, V.FANTASIA, V.LOCAL_ENTREGA, "
                    "V.SEQUENCIAL_PEDIDO) POSICAO,"));
    // The free window stops removals once any order of the list has batches;
    // the other looks at each order's own.
    // The list's count and Marchant orders over its rows, not a count per row.
    s << QStringLiteral("       COUNT(*) OVER () QUANTIDADE_REGISTROS, SUM(V.E_MARCHANT) OVER () MARCHANT,");
    // With two orders of 3 and 0 batches, the free variant shows 3 on both rows, the other shows 3
    // and 0.
    s << (livre ? QStringLiteral("       SUM(V.ITEM_EXPEDIDO) OVER () QDTE_EXPEDIDO")
                : QStringLiteral(
                    "       SUM(V.ITEM_EXPEDIDO) OVER (PARTITION BY V.SEQUENCIAL_PEDIDO) QDTE_EXPEDIDO"));
    s << QStringLiteral("  FROM (");
    s << ColunasPedido();
    s << QStringLiteral(
        "       REPRESENTANTE.RAZAO_SOCIAL RAZAO_SOCIAL_REPRESENTANTE, CIDADE.DESCRICAO CIDADE, "
        "CIDADE.UF UF, ENTIDADE.BAIRRO,");
    // This statement does not require items, so an order without any shows 0 instead of null.
    s << QStringLiteral("       NVL(") + ValorTotal(variante) + QStringLiteral(", 0) VALOR_TOTAL,");
    s << QStringLiteral(
        "       ESPECIE_COBRANCA.DESCRICAO DESCRICAO_ESPECIE_COBRANCA, CATEGORIA_PEDIDO.DESCRICAO "
        "DESCRICAO_CATEGORIA,");
    s << QStringLiteral("       NVL((SELECT COUNT(*) FROM VORTA_VEN.ITEM_PEDIDO_LOTE");
    s << QStringLiteral(
        R"(              JOIN VORTA_VEN.ITEM_PEDIDO ON ITEM_PEDIDO_LOTE.SEQUENCIAL_ITEM_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_ITEM_PEDIDO)");
    s << QStringLiteral(
        R"(             WHERE ITEM_PEDIDO.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO), 0) ITEM_EXPEDIDO,)");
    // The same test as MarchantDe, taken from tables already joined, as 1 or 0 for the level above
    // to sum. A missing representative or commission type makes the condition unknown and falls to
    // 0.
    s << QStringLiteral(
        R"(       CASE WHEN T.COMPOSICAO = 'R' AND REPRESENTANTE.ID_ENTIDADE = CLIENTE.ID_ENTIDADE THEN 1 ELSE 0 END E_MARCHANT,)");
    s << QStringLiteral(
        R"(       DECODE(PEDIDO.TIPO_FRETE, 'C', 'CIF', DECODE(PEDIDO.TIPO_FRETE, 'F', 'FOB', '')) FRETE,)");
    s << QStringLiteral("       ") + LocalEntrega();
    s << QStringLiteral("  FROM VORTA_VEN.PEDIDO");
    // Most lookups are outer joins, so a missing price table or payment condition leaves blanks
    // rather than losing the order. ENTIDADE and ESPECIE_COBRANCA are inner: an order that does
    // not reach both is not listed.
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_FIN.REPRESENTANTE ON REPRESENTANTE.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE)");
    s << QStringLiteral("  LEFT JOIN VORTA_FIN.CLIENTE ON CLIENTE.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE");
    s << QStringLiteral("  JOIN VORTA_VEN.ENTIDADE ON CLIENTE.ID_ENTIDADE = ENTIDADE.ID_ENTIDADE");
    s << QStringLiteral("  LEFT JOIN VORTA_FIN.CEP ON ENTIDADE.CEP = CEP.CEP");
    s << QStringLiteral("  LEFT JOIN VORTA_FIN.CIDADE ON CEP.CODIGO_CIDADE = CIDADE.ID_CIDADE");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_VEN.TABELA_PRECO ON TABELA_PRECO.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO)");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_VEN.CONDICAO_PAGAMENTO ON CONDICAO_PAGAMENTO.SEQUENCIAL_CONDICAO_PAGAMENTO = PEDIDO.SEQUENCIAL_CONDICAO_PAGAMENTO)");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_VEN.CATEGORIA_PEDIDO ON CATEGORIA_PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO = PEDIDO.SEQUENCIAL_CATEGORIA_PEDIDO)");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_FIN.SITUACAO_CLIENTE ON SITUACAO_CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE = CLIENTE.SEQUENCIAL_SITUACAO_CLIENTE)");
    s << QStringLiteral(
        R"(  JOIN VORTA_FIN.ESPECIE_COBRANCA ON ESPECIE_COBRANCA.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA)");
    s << QStringLiteral(
        R"(  LEFT JOIN VORTA_FIN.LOCAL_ENTREGA LE ON PEDIDO.SEQUENCIAL_LOCAL_ENTREGA = LE.SEQUENCIAL_LOCAL_ENTREGA)");
    s << QStringLiteral(
        "  LEFT JOIN VORTA_FIN.TIPO_COMISSAO T ON REPRESENTANTE.ID_TIPO_COMISSAO = T.ID_TIPO_COMISSAO");
    s << QStringLiteral(" WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0");
    // Together with the equality below, this makes a ROMANEIO of 0 return no rows. The weight
    // statement calls the same value SEQUENCIAL_ROMANEIO.
    s << QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO > 0");
    s << QStringLiteral("   AND PEDIDO.CODIGO_EMPRESA = :CODIGO_EMPRESA");
    s << QStringLiteral("   AND PEDIDO.SEQUENCIAL_ROMANEIO = :ROMANEIO");
    s << QStringLiteral("       ) V");
    s << QStringLiteral(") LISTA");
    s << QStringLiteral("/* Clausula WHERE */");
    s << QStringLiteral("/* Clausula ORDER BY */");
    s << QStringLiteral("ORDER BY POSICAO");
    return s.join(QLatin1Char('\n'));
}

// Returns one row in either variant; for a load list without orders the sum is null, not 0.
QString SqlPesoRomaneio(TVarianteRomaneio variante)
{
    // Here the database function weighs each order, and the outer query adds the orders up.
    if (variante == TVarianteRomaneio::Livre)
        return QStringLiteral(R"(SELECT SUM(PESO_TOTAL_PEDIDO) PESO_TOTAL_PEDIDO FROM (
SELECT (SELECT VORTA_VEN.CALCULA_PESO_ITENS_PEDIDO(PEDIDO.SEQUENCIAL_PEDIDO) FROM DUAL) PESO_TOTAL_PEDIDO
  FROM VORTA_VEN.PEDIDO
 WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0 AND PEDIDO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO) PESOS)");
    // Here the weight is summed from the items: type 'P' already holds a weight in its quantity,
    // other types multiply it by the gross weight. An item of type 'P' with 12 and another with 10
    // at 2.5 give 12 + 25 = 37. A product without a gross weight adds 0.
    return QStringLiteral(
        R"(SELECT /*PRG# 6544*/ SUM(NVL(DECODE(ITEM_PEDIDO.TIPO_UNIDADE_MEDIDA, 'P', ITEM_PEDIDO.QUANTIDADE,
       PRODUTO.PESO_BRUTO * ITEM_PEDIDO.QUANTIDADE), 0)) PESO_TOTAL_PEDIDO
  FROM VORTA_VEN.PEDIDO
  JOIN VORTA_VEN.ITEM_PEDIDO ON PEDIDO.SEQUENCIAL_PEDIDO = ITEM_PEDIDO.SEQUENCIAL_PEDIDO
  JOIN VORTA_VEN.PRODUTO ON PRODUTO.SEQUENCIAL_PRODUTO = ITEM_PEDIDO.SEQUENCIAL_PRODUTO
 WHERE PEDIDO.SEQUENCIAL_PEDIDO > 0 AND PEDIDO.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO)");
}

} // namespace kalder2
