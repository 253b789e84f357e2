// The order's price table as the items read it: the price function for one
// product and the list of tables the order may use.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedido.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"

namespace kalder2 {

data::TQuery& TF_DigitacaoPedidoDetalhe::ConsultaTabelaPreco(double SeqTabelaPreco, double SeqProduto,
    double CodigoEmpresa, double CodigoCliente, double SeqCondicaoPagamento, double Data,
    double SequencialLinha, double SequencialRegiaoVenda, double CodigoRepresentante,
    double SeqEspecieCobranca, double IdSecaoComercial, double Peso, double QuantidadePrevista,
    double SequencialItemPedido, double IdCampanhaFifo)
{
    data::TQuery& q = *Q_PPL_TABELA_PRECO;
    q.Close();
    const std::pair<const char*, double> valores[] = {{"SEQ_TABELA_PRECO", SeqTabelaPreco},
        {"SEQ_PRODUTO", SeqProduto}, {"CODIGO_EMPRESA", CodigoEmpresa}, {"CODIGO_CLIENTE", CodigoCliente},
        {"SEQ_CONDICAO_PAGAMENTO", SeqCondicaoPagamento}, {"SEQUENCIAL_LINHA", SequencialLinha},
        {"SEQUENCIAL_REGIAO_VENDA", SequencialRegiaoVenda}, {"CODIGO_REPRESENTANTE", CodigoRepresentante},
        {"SEQ_ESPECIE_COBRANCA", SeqEspecieCobranca}, {"ID_SECAO_COMERCIAL", IdSecaoComercial},
        {"PESO", Peso}, {"QUANTIDADE_PREVISTA", QuantidadePrevista},
        {"SEQUENCIAL_ITEM_PEDIDO", SequencialItemPedido}, {"ID_CAMPANHA_FIFO", IdCampanhaFifo}};
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome))->SetAsFloat(valor);
    q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(rtl::TDateTime(Data));
    q.Open();
    return q;
}

QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString& pTipo)
{
    // The client's own tables when it has any; the representative's otherwise.
    auto cliente = Consulta(QStringLiteral("SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO\n"
                                           " WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE"));
    cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Valor(QStringLiteral("CODIGO_CLIENTE")));
    cliente->Open();
    if (!cliente->IsEmpty())
        return QStringLiteral("SELECT T.DESCRICAO \"Descrição\", T.NUMERO_TABELA \"Número\", T.DESCRICAO,\n"
                              "       T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA,\n"
                              "       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,\n"
                              "       NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA\n"
                              "  FROM VORTA_FIN.CLIENTE_TABELA_PRECO C, VORTA_VEN.TABELA_PRECO T\n"
                              " WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO\n"
                              "   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE\n"
                              " ORDER BY T.NUMERO_TABELA");
    const QString colunas = pTipo == QStringLiteral("L")
        ? QStringLiteral("SELECT /*PRG#270*/ T.descricao \"Descrição\", T.Numero_Tabela \"Número\"")
        : QStringLiteral("SELECT /*PRG#270*/ T.descricao, T.numero_tabela, T.sequencial_tabela_preco,\n"
                         "       NVL(T.variacao_unidade_vendida, 0) variacao_unidade_vendida,\n"
                         "       NVL(T.tipo_qtde_negociada, 'I') tipo_qtde_negociada");
    QString sql = colunas
        + QStringLiteral(
            "\n  FROM VORTA_VEN.Tabela_Preco T, VORTA_VEN.Tabela_Preco_Representante TR\n"
            " WHERE T.Sequencial_Tabela_preco = TR.Sequencial_Tabela_preco\n"
            "   AND TR.Codigo_Representante = :CODIGO_REPRESENTANTE AND NVL(T.Cancelado, 0) <> 1");
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))), 0)
        == 1)
        sql += QStringLiteral(" AND T.Codigo_Empresa = :CODIGO_EMPRESA");
    return sql;
}

void TF_DigitacaoPedidoDetalhe::ParametrosTabelaPreco(data::TQuery& Query)
{
    const std::pair<const char*, const char*> valores[] = {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"},
        {"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"}, {"CODIGO_EMPRESA", "CODIGO_EMPRESA"}};
    for (const auto& [parametro, campo] : valores)
        if (data::TParam* p = Query.Params().FindParam(QLatin1String(parametro)))
            p->SetValue(Valor(QLatin1String(campo)));
}

} // namespace kalder2
