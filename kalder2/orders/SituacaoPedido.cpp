#include "orders/SituacaoPedido.h"

namespace kalder2 {

QString SqlSituacaoPedido()
{
    return QStringLiteral(
        "       CASE WHEN FECHADO = 1 AND SITUACAO = 'E' AND QUANTIA_ITENS > 0\n"
        "             AND (PEDIDO_MIX = 0 OR (PEDIDO_MIX = 1 AND FECHADO = 1))\n"
        "             AND (VALOR_TOTAL >= PEDIDO_MINIMO OR CORTE_AUTOMATICO_PEDIDO = 1) THEN 'Pendente'\n"
        "            WHEN SITUACAO NOT IN ('C', 'F', 'R')\n"
        "             AND (FECHADO = 0 OR QUANTIA_ITENS = 0\n"
        "                  OR (ESPCOB_CLIENTE <> 1 AND VALOR_TOTAL < PEDIDO_MINIMO AND CORTE_AUTOMATICO_PEDIDO = 0)\n"
        "                  OR SITUACAO_SINTEGRA = 'N') THEN 'Incompleto'\n"
        "            WHEN SITUACAO = 'A' AND QUANTIA_ITENS = COUNT_EXPEDIDO THEN 'Expedido'\n"
        "            WHEN SITUACAO = 'A' AND (QUANTIDADE_EXPEDIDO <> 0 OR QUANTIDADE_PESO <> 0) THEN 'Em Expedição'\n"
        "            WHEN SITUACAO = 'A' THEN 'Aprovado'\n"
        "            WHEN SITUACAO = 'C' THEN 'Cancelado'\n"
        "            WHEN SITUACAO = 'F' THEN 'Faturado'\n"
        "            WHEN SITUACAO = 'R' THEN 'Reprovado'\n"
        "       END SITUACAO_PED,\n"
        "       CASE WHEN SITUACAO = 'C' THEN 'CA'\n"
        "            WHEN QUANTIA_ITENS > 0 AND VALOR_TOTAL >= PEDIDO_MINIMO THEN 'C'\n"
        "            ELSE 'E'\n"
        "       END SITUACAO_PEDIDO,\n"
        "       CASE WHEN SITUACAO = 'C' THEN 'CANCELADO'\n"
        "            WHEN NOTA_SAIDA > 0 OR V_PEDIDO_PLATAFORMA = 1\n"
        "              OR (DESCONTO_ESPECIAL = 100 AND SITUACAO = 'F') THEN 'FATURADO'\n"
        "            WHEN SEQUENCIAL_ROMANEIO IS NULL THEN 'ABERTO'\n"
        "            ELSE 'EXPEDIDO'\n"
        "       END CONDICAO_PEDIDO");
}

QString SqlBuscaSituacaoPedido()
{
    return QStringLiteral("SELECT /*PRG# 0263*/\n") + SqlSituacaoPedido()
        + QStringLiteral(
            "\n  FROM (SELECT P.SEQUENCIAL_PEDIDO, P.SITUACAO, NVL(P.FECHADO, 0) FECHADO,\n"
            "               NVL(PAR.CORTE_AUTOMATICO_PEDIDO, 0) CORTE_AUTOMATICO_PEDIDO,\n"
            "               P.SITUACAO_SINTEGRA, P.DESCONTO_ESPECIAL, P.SEQUENCIAL_ROMANEIO,\n"
            "               (SELECT COUNT(1) FROM VORTA_MAT.NOTA_SAIDA NS\n"
            "                 WHERE NS.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) NOTA_SAIDA,\n"
            "               CASE WHEN P.PEDIDO_PLATAFORMA = 1 AND EXISTS\n"
            "                         (SELECT 1 FROM VORTA_VEN.ITEM_DISTRIBUICAO_PEDIDO D\n"
            "                           WHERE D.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) THEN 1 ELSE 0 END\n"
            "                 V_PEDIDO_PLATAFORMA,\n"
            "               NVL((SELECT SUM(VORTA_VEN.PKG_ITEM_PEDIDO.CALCULAR_VALOR_TOTAL(IT.EXPEDIDO,\n"
            "                          IT.TIPO_UNIDADE_MEDIDA, IT.QUANTIDADE_PESO, IT.VALOR_UNITARIO,\n"
            "                          IT.QUANTIDADE_EXPEDIDO, IT.QUANTIDADE, PR.PESO_MEDIO_ESTOQUE,\n"
            "                          PR.CODIGO_UNIDADE_PESO, PR.CODIGO_UNIDADE_MEDIDA, PR.PESO_LIQUIDO,\n"
            "                          CFG.CODIGO_PAIS_EMPRESA, T.CODIGO_INDICE, CFG.MOEDA_ESTRANGEIRA1, 2))\n"
            "                      FROM VORTA_VEN.ITEM_PEDIDO IT, VORTA_VEN.PRODUTO PR, VORTA.CONFIG_VORTA CFG\n"
            "                     WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
            "                       AND PR.CODIGO_PRODUTO = IT.CODIGO_PRODUTO), 0) VALOR_TOTAL,\n"
            "               NVL((SELECT MAX(ECR.PEDIDO_MINIMO) FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES ECR\n"
            "                     WHERE ECR.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
            "                       AND ECR.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA), 0) PEDIDO_MINIMO,\n"
            "               (SELECT COUNT(1) FROM VORTA_VEN.ITEM_PEDIDO IT\n"
            "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
            "               (SELECT COUNT(1) FROM VORTA_VEN.ITEM_PEDIDO IT\n"
            "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND IT.EXPEDIDO = 1) COUNT_EXPEDIDO,\n"
            "               (SELECT NVL(SUM(NVL(IT.QUANTIDADE_PESO, 0)), 0) FROM VORTA_VEN.ITEM_PEDIDO IT\n"
            "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_PESO,\n"
            "               (SELECT NVL(SUM(NVL(IT.QUANTIDADE_EXPEDIDO, 0)), 0) FROM VORTA_VEN.ITEM_PEDIDO IT\n"
            "                 WHERE IT.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIDADE_EXPEDIDO,\n"
            "               (SELECT COUNT(1) FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC\n"
            "                 WHERE EC.CODIGO_CLIENTE = P.CODIGO_CLIENTE) ESPCOB_CLIENTE,\n"
            "               CASE WHEN T.VARIACAO_UNIDADE_VENDIDA = 1 AND T.TIPO_QTDE_NEGOCIADA = 'P' THEN 1\n"
            "                    ELSE 0 END PEDIDO_MIX\n"
            "          FROM VORTA_VEN.PEDIDO P\n"
            "          LEFT JOIN VORTA_VEN.TABELA_PRECO T ON T.SEQUENCIAL_TABELA_PRECO = P.SEQUENCIAL_TABELA_PRECO\n"
            "          LEFT JOIN VORTA_VEN.PARAMETROS PAR ON PAR.CODIGO_EMPRESA = P.CODIGO_EMPRESA\n"
            "         WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
            "           AND P.SEQUENCIAL_PEDIDO > 0) SITUACAO_PEDIDO_ENTRADAS");
}

} // namespace kalder2
