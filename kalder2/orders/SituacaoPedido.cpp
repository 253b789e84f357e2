/*
 * Supplies SQL text about the state of an order. One function writes three derived status columns
 * as CASE expressions over named inputs, a second wraps them around a subquery that computes those
 * inputs for one order, and a third gives a separate test on an order's distribution and notes.
 * Nothing is executed here; the caller runs the text and binds its parameters.
 */
#include "orders/SituacaoPedido.h"

#include <QRegularExpression>

namespace kalder2 {

// alias goes in front of each input name and must bring its own dot, as E. does; the source behind
// it must offer all the columns marked with @ under these same names.
QString SqlSituacaoPedido(const QString& alias)
{
    // The first matching branch wins, so the order of the WHEN lines matters: the Incompleto test
    // stands before the ones for situation A, and an approved order without items reads
    // Incompleto, not Expedido through 0 = 0. With situation A, closed, three items and no earlier
    // match, three shipped items give Expedido, one shipped with a quantity gives Em Expedição,
    // and none shipped, with no quantity or weight, gives Aprovado. The first CASE has no ELSE, so
    // a row that matches no branch gets NULL; the other two end in a default.
    QString sql = QStringLiteral(
        "       CASE WHEN @FECHADO = 1 AND @SITUACAO = 'E' AND @QUANTIA_ITENS > 0\n"
        "             AND (@PEDIDO_MIX = 0 OR (@PEDIDO_MIX = 1 AND @FECHADO = 1))\n"
        "             AND (@VALOR_TOTAL >= @PEDIDO_MINIMO OR @CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'\n"
        "            WHEN @SITUACAO NOT IN ('C', 'F', 'R')\n"
        "             AND (@FECHADO = 0 OR @QUANTIA_ITENS = 0\n"
        "                  OR (@ESPCOB_CLIENTE <> 1 AND @VALOR_TOTAL < @PEDIDO_MINIMO AND "
        "@CORTE_AUTOMATICO_PEDIDO = 0)\n"
        "                  OR @SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
        "            WHEN @SITUACAO = 'A' AND @QUANTIA_ITENS = @COUNT_EXPEDIDO THEN 'Expedido'\n"
        "            WHEN @SITUACAO = 'A' AND (@QUANTIDADE_EXPEDIDO <> 0 OR @QUANTIDADE_PESO <> 0) THEN 'Em "
        "Expedição'\n"
        "            WHEN @SITUACAO = 'A' THEN 'Aprovado'\n"
        "            WHEN @SITUACAO = 'C' THEN 'Cancelado'\n"
        "            WHEN @SITUACAO = 'F' THEN 'Faturado'\n"
        "            WHEN @SITUACAO = 'R' THEN 'Reprovado'\n"
        "       END SITUACAO_PED,\n"
        "       CASE WHEN @SITUACAO = 'C' THEN 'CA'\n"
        "            WHEN @QUANTIA_ITENS > 0 AND @VALOR_TOTAL >= @PEDIDO_MINIMO THEN 'C'\n"
        "            ELSE 'E'\n"
        "       END SITUACAO_PEDIDO,\n"
        "       CASE WHEN @SITUACAO = 'C' THEN 'CANCELADO'\n"
        "            WHEN @NOTA_SAIDA > 0 OR @V_PEDIDO_PLATAFORMA = 1\n"
        "              OR (@DESCONTO_ESPECIAL = 100 AND @SITUACAO = 'F') THEN 'FATURADO'\n"
        "            WHEN @SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
        "            ELSE 'EXPEDIDO'\n"
        "       END CONDICAO_PEDIDO");
    // Each input column is written @NAME in the text above.
    static const QRegularExpression coluna(QStringLiteral("@([A-Z_]+)"));
    // With the alias E. the marker @SITUACAO becomes E.SITUACAO, and the greedy pattern takes
    // SITUACAO_SINTEGRA whole. alias is part of a replacement pattern here, so a backslash
    // followed by a digit in it would be read as a group reference.
    return sql.replace(coluna, alias + QStringLiteral("\\1"));
}

QString SqlBuscaSituacaoPedido()
{
    // The inner query E computes the inputs and the outer one returns just the three status
    // columns. The lateral aggregate has no GROUP BY, so an order without items still gives one
    // row, with a count of 0 and a null sum that NVL turns into 0. The left joins keep an order
    // that lacks a price table, parameters or a charging species row. CONFIG_VORTA is cross joined
    // and must hold exactly one row: none would empty the result, two would double it. A key of 0
    // or below returns nothing.
    return QStringLiteral("SELECT /*PRG# 0263*/\n") + SqlSituacaoPedido(QStringLiteral("E."))
        + QStringLiteral(R"SQL(
  FROM (SELECT PEDIDO.SEQUENCIAL_PEDIDO, PEDIDO.SITUACAO, NVL(PEDIDO.FECHADO, 0) FECHADO,
               NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,
               PEDIDO.SITUACAO_SINTEGRA, PEDIDO.DESCONTO_ESPECIAL, PEDIDO.SEQUENCIAL_ROMANEIO,
               (SELECT COUNT(*) FROM VORTA_MAT.NOTA_SAIDA NS2
                 WHERE NS2.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) NOTA_SAIDA,
               CASE WHEN PEDIDO.PEDIDO_PLATAFORMA = 1
                     AND EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_DISTRIBUICAO_PEDIDO IDP
                                  WHERE IDP.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END
                 V_PEDIDO_PLATAFORMA,
               CASE WHEN TP.VARIACAO_UNIDADE_VENDIDA = 1 AND PEDIDO.TIPO_QTDE_NEGOCIADA = 'P' THEN 1 ELSE 0 END
                 PEDIDO_MIX,
               (SELECT COUNT(*) FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE ECC
                 WHERE ECC.CODIGO_CLIENTE = PEDIDO.CODIGO_CLIENTE) ESPCOB_CLIENTE,
               NVL(ECR.PEDIDO_MINIMO, 0) PEDIDO_MINIMO,
               NVL(ITENS.VALOR_TOTAL, 0) VALOR_TOTAL, ITENS.QUANTIA_ITENS, ITENS.COUNT_EXPEDIDO,
               ITENS.QUANTIDADE_PESO, ITENS.QUANTIDADE_EXPEDIDO
          FROM VORTA_VEN.PEDIDO PEDIDO
          LEFT JOIN VORTA_VEN.TABELA_PRECO TP ON TP.SEQUENCIAL_TABELA_PRECO = PEDIDO.SEQUENCIAL_TABELA_PRECO
          LEFT JOIN VORTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = PEDIDO.CODIGO_EMPRESA
          LEFT JOIN VORTA_FIN.ESPECIE_COBRANCA_REPRES ECR ON ECR.CODIGO_REPRESENTANTE = PEDIDO.CODIGO_REPRESENTANTE
                                                       AND ECR.ID_ESPECIE_COBRANCA = PEDIDO.ID_ESPECIE_COBRANCA
          CROSS JOIN VORTA.CONFIG_VORTA CFG
          CROSS JOIN LATERAL (
               SELECT SUM(VORTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO, PR.TIPO_UNIDADE,
                          IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO, IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE,
                          PR.PESO_MEDIO_ESTOQUE, PR.UNIDADE_PESO, PR.UNIDADE, PR.PESO_LIQUIDO,
                          CFG.CODIGO_PAIS_EMPRESA, TP.CODIGO_INDICE, CFG.MOEDA_ESTRANGEIRA1, 2)) VALOR_TOTAL,
                      COUNT(IT.SEQUENCIAL_ITEM_PEDIDO) QUANTIA_ITENS,
                      COUNT(CASE WHEN IT.EXPEDIDO = 1 THEN 1 END) COUNT_EXPEDIDO,
                      NVL(SUM(IT.QUANTIDADE_PESO), 0) QUANTIDADE_PESO,
                      NVL(SUM(IT.QUANTIDADE_EXPEDIDO), 0) QUANTIDADE_EXPEDIDO
                 FROM VORTA_VEN.ITEM_PEDIDO IT
                 JOIN VORTA_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                WHERE IT.SEQUENCIAL_PEDIDO = PEDIDO.SEQUENCIAL_PEDIDO) ITENS
         WHERE PEDIDO.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
           AND PEDIDO.SEQUENCIAL_PEDIDO > 0) E)SQL");
}

QString SqlPedidoPlataformaAgrupado(const QString& tag)
{
    // tag is placed verbatim right after SELECT, so it must be text that is valid there. DUAL
    // gives one candidate row, which the outer WHERE keeps or drops: the answer is one row or an
    // empty result. PEDIDO is used in both counts under the same parameter name.
    return QStringLiteral("SELECT ") + tag
        + QStringLiteral(
            " V.* FROM (\n"
            "SELECT (SELECT COUNT(*) FROM VORTA_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
            "          JOIN VORTA_VEN.DISTRIBUICAO_PEDIDO D ON D.ID_DISTRIBUICAO_PEDIDO = "
            "I.ID_DISTRIBUICAO_PEDIDO\n"
            "         WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO) TEM_DISTRIBUICAO,\n"
            "       (SELECT COUNT(*) FROM VORTA_VEN.ITEM_DISTRIBUICAO_PEDIDO I\n"
            "          JOIN VORTA_VEN.DISTRIBUICAO_PEDIDO D ON D.ID_DISTRIBUICAO_PEDIDO = "
            "I.ID_DISTRIBUICAO_PEDIDO\n"
            "          LEFT JOIN VORTA_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
            "                                           AND NS.SITUACAO <> 'C'\n"
            "         WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO) TEM_NOTA\n"
            "  FROM DUAL) V\n"
            " WHERE ((V.TEM_DISTRIBUICAO <> 0) AND (V.TEM_NOTA = 1))");
}

} // namespace kalder2
