// The order's price table as the items read it: the price function for one
// product and the list of tables the order may use.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedido.h"
#include "orders/RegrasPedido.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBEdit.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <cmath>

namespace kalder2 {

// Prices the items of an order from its price table and checks the table, the unit prices and the
// discounts against what the database returns. A table number, typed or picked, passes through
// DBEdit5Exit, which stores the table's sequence and flags in the order. Item checks and the
// recalculation of a mix order then hand a table sequence to ConsultaTabelaPreco. That function
// reopens the one shared query Q_PPL_TABELA_PRECO and returns a reference to it, so a caller must
// read the columns it needs before another product is priced. Order fields are written only once
// MainTable has left browse state.
data::TQuery& TF_DigitacaoPedidoDetalhe::ConsultaTabelaPreco(double SeqTabelaPreco, double SeqProduto,
    double CodigoEmpresa, double CodigoCliente, double SeqCondicaoPagamento, double Data,
    double SequencialLinha, double SequencialRegiaoVenda, double CodigoRepresentante,
    double SeqEspecieCobranca, double IdSecaoComercial, double Peso, double QuantidadePrevista,
    double SequencialItemPedido, double IdCampanhaFifo)
{
    data::TQuery& q = *Q_PPL_TABELA_PRECO;
    // Closed first so that Open runs again with the new values instead of leaving the previous
    // product's row in place.
    q.Close();
    const std::pair<const char*, double> valores[] = {{"SEQ_TABELA_PRECO", SeqTabelaPreco},
        {"SEQ_PRODUTO", SeqProduto}, {"CODIGO_EMPRESA", CodigoEmpresa}, {"CODIGO_CLIENTE", CodigoCliente},
        {"SEQ_CONDICAO_PAGAMENTO", SeqCondicaoPagamento}, {"SEQUENCIAL_LINHA", SequencialLinha},
        {"SEQUENCIAL_REGIAO_VENDA", SequencialRegiaoVenda}, {"CODIGO_REPRESENTANTE", CodigoRepresentante},
        {"SEQ_ESPECIE_COBRANCA", SeqEspecieCobranca}, {"ID_SECAO_COMERCIAL", IdSecaoComercial},
        {"PESO", Peso}, {"QUANTIDADE_PREVISTA", QuantidadePrevista},
        {"SEQUENCIAL_ITEM_PEDIDO", SequencialItemPedido}, {"ID_CAMPANHA_FIFO", IdCampanhaFifo}};
    // Values are bound by name, so the order of the list does not matter. Each one goes in as a
    // number: a null column that a caller read through Coluna arrives here as 0, not as null.
    for (const auto& [nome, valor] : valores)
        q.ParamByName(QLatin1String(nome))->SetAsFloat(valor);
    // DATA stays out of the list above because it must be bound as a date. The double is a
    // TDateTime value: whole days, with the time of day in the fraction.
    q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(rtl::TDateTime(Data));
    q.Open();
    return q;
}

// Returns only the SQL and leaves the binding to the caller. The parameters depend on the branch:
// CODIGO_CLIENTE alone for a client with tables, otherwise CODIGO_REPRESENTANTE and, with
// decentralized tables, CODIGO_EMPRESA too. Code that runs this text must cope with each of these
// sets.
QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString& pTipo)
{
    // The client's own tables when it has any; the representative's otherwise.
    auto cliente = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO
 WHERE CODIGO_CLIENTE = :CODIGO_CLIENTE)"));
    cliente->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetValue(Valor(QStringLiteral("CODIGO_CLIENTE")));
    cliente->Open();
    // This branch ignores pTipo: its column list holds both the two titled columns and the plain
    // ones, so one text serves both uses.
    if (!cliente->IsEmpty())
        return QStringLiteral(R"(SELECT T.DESCRICAO "Descrição", T.NUMERO_TABELA "Número", T.DESCRICAO,
       T.SEQUENCIAL_TABELA_PRECO, T.NUMERO_TABELA,
       NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA,
       NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA
  FROM VORTA_FIN.CLIENTE_TABELA_PRECO C, VORTA_VEN.TABELA_PRECO T
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
 ORDER BY T.NUMERO_TABELA)");
    // "L" yields just the two titled columns for a pick list; any other value yields the plain
    // columns, including the sequence and the quantity flags.
    const QString colunas = pTipo == QStringLiteral("L")
        ? QStringLiteral("SELECT /*PRG#270*/ T.descricao \"Descrição\", T.Numero_Tabela \"Número\"")
        : QStringLiteral(R"(SELECT /*PRG#270*/ T.descricao, T.numero_tabela, T.sequencial_tabela_preco,
       NVL(T.variacao_unidade_vendida, 0) variacao_unidade_vendida,
       NVL(T.tipo_qtde_negociada, 'I') tipo_qtde_negociada)");
    // NVL keeps tables whose Cancelado is null. A bare comparison of null with 1 is not true in
    // SQL and would drop them.
    QString sql = colunas + QStringLiteral(R"(
  FROM VORTA_VEN.Tabela_Preco T, VORTA_VEN.Tabela_Preco_Representante TR
 WHERE T.Sequencial_Tabela_preco = TR.Sequencial_Tabela_preco
   AND TR.Codigo_Representante = :CODIGO_REPRESENTANTE AND NVL(T.Cancelado, 0) <> 1)");
    // A setting that is missing or not a number counts as 0, and then tables of every company are
    // offered.
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))), 0)
        == 1)
        sql += QStringLiteral(" AND T.Codigo_Empresa = :CODIGO_EMPRESA");
    return sql;
}

// Binds just those of the three parameters that the query really has, so the same call serves SQL
// with or without the company filter. Other parameters, such as NUMERO_TABELA, remain the caller's
// job.
void TF_DigitacaoPedidoDetalhe::ParametrosTabelaPreco(data::TQuery& Query)
{
    const std::pair<const char*, const char*> valores[] = {{"CODIGO_CLIENTE", "CODIGO_CLIENTE"},
        {"CODIGO_REPRESENTANTE", "CODIGO_REPRESENTANTE"}, {"CODIGO_EMPRESA", "CODIGO_EMPRESA"}};
    for (const auto& [parametro, campo] : valores)
        if (data::TParam* p = Query.Params().FindParam(QLatin1String(parametro)))
            p->SetValue(Valor(QLatin1String(campo)));
}

namespace {

// Prices are compared after this rounding, so that noise beyond the fourth decimal does not decide
// a refusal: 10.00001 and 10 count as equal.
double R4(double x)
{
    return ArredondaCasas(x, 4);
}

// Shows a price with the same four decimals the comparisons use, so 12.5 appears with four digits
// after the separator and the user sees the figure that was really compared.
QString Quatro(double x)
{
    return rtl::FormatFloat(QStringLiteral("0.0000"), x);
}

// A column that is absent and one that is null both read as 0. Callers therefore test for values
// above 0 when they mean "given", and cannot tell a stored zero from a missing value.
double Coluna(data::TDataSet& d, const char* nome)
{
    data::TField* f = d.FindField(QLatin1String(nome));
    return !f || f->IsNull() ? 0.0 : f->AsFloat();
}

} // namespace

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(vcl::TObject*)
{
    Foca(DBEdit5);
    QList<QPair<QString, rtl::Variant>> valores;
    // All three values are handed over because the SQL may ask for the client, or for the
    // representative with or without the company.
    for (const char* c : {"CODIGO_CLIENTE", "CODIGO_REPRESENTANTE", "CODIGO_EMPRESA"})
        valores << qMakePair(QLatin1String(c), Valor(QLatin1String(c)));
    const rtl::Variant numero = Pesquisa(alimentaSqlTabelaPreco(QStringLiteral("L")), 2, 1, 3, valores);
    // A null result means nothing was picked; the order has not been touched yet and stays out of
    // edit.
    if (numero.IsNull())
        return;
    if (MainTable->State() == data::dsBrowse)
        MainTable->Edit();
    Define(QStringLiteral("NUMERO_TABELA"), numero);
    // Setting the field from code does not fire the edit's exit event, so the checks are called
    // directly. The handler reads the edit's text, which is why the number is defined first.
    DBEdit5Exit(DBEdit5);
}

// Takes the number through a fixed series of steps: blocked or not, owned by the client or
// representative, flags, description and sequence, currency index. Only at the end is the header
// marked as having a table, so a step that leaves early does not set TabelaPreco_OK.
void TF_DigitacaoPedidoDetalhe::DBEdit5Exit(vcl::TObject*)
{
    // A blank number clears the description, and only while the row is being edited, so that just
    // passing through the field of a stored order does not write to it.
    if (DBEdit5->Text().trimmed().isEmpty()) {
        if (EditandoOuInserindo())
            Define(QStringLiteral("DESCRICAO_TABELA_PRECO"), QString());
        return;
    }
    // Text that is zero or not a number is ignored, and an unchanged record is not checked again,
    // which spares the queries below.
    if (rtl::StrToFloatDef(DBEdit5->Text(), 0) == 0 || !RegistroAlterado(MainTable))
        return;
    const QString numero = DBEdit5->Text().trimmed();
    const bool descentralizada
        = rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("TABELA_PRECO_DESCENTRALIZADA"))), 0)
        == 1;
    auto recusa = [this](const QString& texto) {
        forms::Recusa(this, texto, vcl::mtWarning, [this] { Foca(DBEdit5); });
    };
    // The latest occurrence of the table.
    auto ocorrencia = kalder2::Consulta(
        this, QStringLiteral(R"( SELECT /*PRG#270*/ O.SITUACAO FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO O
  WHERE O.SEQUENCIAL_TABELA_PRECO IN (SELECT T.SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO T
                                       WHERE T.NUMERO_TABELA = :NUMERO_TABELA)
    AND O.DATA = (SELECT MAX(X.DATA) FROM VORTA_VEN.OCORRENCIA_TABELA_PRECO X
                   WHERE X.SEQUENCIAL_TABELA_PRECO = O.SEQUENCIAL_TABELA_PRECO))"));
    ocorrencia->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(numero);
    ocorrencia->Open();
    // Situation B on the latest occurrence blocks the table. A table without any occurrence passes
    // this check.
    if (!ocorrencia->IsEmpty() && ocorrencia->Fields(0)->AsString() == QStringLiteral("B"))
        recusa(QStringLiteral("Não é possível realizar esta operação com uma Tabela Bloqueada!"));
    // A table of the client, or of the representative of a client without tables.
    const QString empresa
        = descentralizada ? QStringLiteral("\n   AND T.CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString();
    // The two halves exclude each other: the first needs a client with no tables at all, the
    // second a table linked to the client. A client with a single table of its own thus cannot use
    // the representative's other tables, the same rule alimentaSqlTabelaPreco applies to the pick
    // list. The company filter replaces %1 in both halves.
    auto tabela = kalder2::Consulta(this,
        QStringLiteral(
            R"( SELECT /*PRG#270*/ T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(T.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA
  FROM VORTA_VEN.TABELA_PRECO T, VORTA_VEN.TABELA_PRECO_REPRESENTANTE R
 WHERE R.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.NUMERO_TABELA = :NUMERO_TABELA AND R.CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE
   AND NOT EXISTS (SELECT 1 FROM VORTA_FIN.CLIENTE_TABELA_PRECO C WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE)%1
UNION ALL
 SELECT T.NUMERO_TABELA, T.TIPO_PRECO, NVL(T.TIPO_QTDE_NEGOCIADA, 'I'), NVL(T.VARIACAO_UNIDADE_VENDIDA, 0)
  FROM VORTA_VEN.TABELA_PRECO T, VORTA_FIN.CLIENTE_TABELA_PRECO C
 WHERE C.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
   AND T.NUMERO_TABELA = :NUMERO_TABELA AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE%1)")
            .arg(empresa));
    tabela->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(numero);
    ParametrosTabelaPreco(*tabela);
    tabela->Open();
    if (tabela->IsEmpty())
        recusa(QStringLiteral("Essa Tabela de Preço não pertence ao Cliente ou ao Representante!"));
    for (const char* c : {"TIPO_PRECO", "VARIACAO_UNIDADE_VENDIDA", "TIPO_QTDE_NEGOCIADA"})
        Define(QLatin1String(c), tabela->FieldByName(QLatin1String(c))->Value());
    // Called once the three fields above are set, and again further down if the currency query
    // rewrites two of them, so that it runs on their final values.
    RecalculaFlagsTabela();
    // The description, of the company's table unless it is shared.
    const bool pais5860 = rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CODIGO_PAIS_EMPRESA")))
        == QStringLiteral("5860");
    // The company filter applies for either reason: decentralized tables, or a company of country
    // 5860 even when tables are shared.
    const bool porEmpresa = descentralizada || pais5860;
    auto descricao = kalder2::Consulta(this,
        QStringLiteral(R"(SELECT /*PRG#270*/ DESCRICAO, SEQUENCIAL_TABELA_PRECO FROM VORTA_VEN.TABELA_PRECO
 WHERE NUMERO_TABELA = :NUMERO_TABELA)")
            + (porEmpresa ? QStringLiteral(" AND CODIGO_EMPRESA = :CODIGO_EMPRESA") : QString()));
    descricao->ParamByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(numero);
    // The parameter exists only when the filter was added to the SQL, so it is bound under the
    // same condition. The company comes from Q_Empresa here, while ParametrosTabelaPreco takes it
    // from the order's own field.
    if (porEmpresa)
        descricao->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetValue(F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value());
    descricao->Open();
    QString texto = descricao->IsEmpty() ? QString() : descricao->Fields(0)->AsString();
    // The sequence, not the number typed by the user, is what btnCalcularClick later passes to the
    // price function.
    if (!descricao->IsEmpty())
        Define(QStringLiteral("SEQUENCIAL_TABELA_PRECO"), descricao->Fields(1)->Value());
    // The currency index of a company of country 5860.
    if (pais5860) {
        auto indice = kalder2::Consulta(this,
            QStringLiteral(
                R"( SELECT I.DESCRICAO, I.CODIGO_INDICE, NVL(P.TIPO_QTDE_NEGOCIADA, 'I') TIPO_QTDE_NEGOCIADA, NVL(P.VARIACAO_UNIDADE_VENDIDA, 0) VARIACAO_UNIDADE_VENDIDA  FROM VORTA_VEN.TABELA_PRECO P, VORTA_FIN.INDICE I
 WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND p.CODIGO_EMPRESA = :CODIGO_EMPRESA AND P.CODIGO_INDICE = I.CODIGO_INDICE)"));
        forms::Vincula(*indice,
            {{"NUMERO_TABELA", numero},
                {"CODIGO_EMPRESA",
                    F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
        indice->Open();
        // Without an index row the member goes back to 0, so the currency of a previously chosen
        // table does not linger.
        vIndiceMoedaTabela = indice->IsEmpty() ? 0 : Coluna(*indice, "CODIGO_INDICE");
        // The index name is appended to the description: a table VAREJO with index DOLAR is shown
        // as "VAREJO - DOLAR".
        if (!indice->IsEmpty())
            texto += QStringLiteral(" - ") + indice->FieldByName(QStringLiteral("DESCRICAO"))->AsString();
        // These values replace the ones taken from the ownership query; without an index row both
        // fields become null.
        for (const char* c : {"VARIACAO_UNIDADE_VENDIDA", "TIPO_QTDE_NEGOCIADA"})
            Define(QLatin1String(c),
                indice->IsEmpty() ? rtl::Variant::Null() : indice->FieldByName(QLatin1String(c))->Value());
        RecalculaFlagsTabela();
    }
    Define(QStringLiteral("DESCRICAO_TABELA_PRECO"), texto);
    // Set before TestaCabecalhoCompleto, so that the header test sees the table as accepted.
    TabelaPreco_OK = true;
    TestaCabecalhoCompleto();
}

// Reloads only vIndiceMoedaTabela, from the table number already in the order. It writes no order
// field, so unlike DBEdit5Exit it does not need the row in edit. For other countries the member
// keeps its value.
void TF_DigitacaoPedidoDetalhe::ValidaIndiceDolar()
{
    if (rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CODIGO_PAIS_EMPRESA")))
        != QStringLiteral("5860"))
        return;
    auto indice = kalder2::Consulta(this,
        QStringLiteral(
            R"( SELECT I.DESCRICAO, I.CODIGO_INDICE FROM VORTA_VEN.TABELA_PRECO P, VORTA_FIN.INDICE I
 WHERE P.NUMERO_TABELA = :NUMERO_TABELA AND P.CODIGO_EMPRESA = :CODIGO_EMPRESA
   AND P.CODIGO_INDICE = I.CODIGO_INDICE)"));
    forms::Vincula(*indice,
        {{"NUMERO_TABELA", Texto(QStringLiteral("NUMERO_TABELA"))},
            {"CODIGO_EMPRESA",
                F_DigitacaoPedido->Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->Value()}});
    indice->Open();
    vIndiceMoedaTabela = indice->IsEmpty() ? 0 : Coluna(*indice, "CODIGO_INDICE");
}

// True only when the setting reads as 1. A null setting, or an error of the rtl exception family
// while reading it, counts as no, and RegrasPrecoItem then skips the table's own price checks.
bool TF_DigitacaoPedidoDetalhe::ValidaTabelaPreco()
{
    try {
        const rtl::Variant v = BuscaValorConfiguracao(this, QStringLiteral("UTILIZA_TABELA_PRECO"));
        return !v.IsNull() && rtl::StrToFloatDef(rtl::VarToStr(v), 0) == 1;
    } catch (const rtl::Exception&) {
        return false;
    }
}

// Prices the current item for quantity q and applies the rules in order: product released,
// campaign floor, then one of three paths. Where items may go below the table, only a reference
// price is noted; where the agreement's discount is added on top, floor and ceiling are checked;
// otherwise the table's own prices are checked and stored in the item.
void TF_DigitacaoPedidoDetalhe::RegrasPrecoItem(double sequencialTabelaPreco, double q)
{
    data::TDataSet& item = *Q_Item_Pedido;
    // Fields the item query does not have are skipped silently, so a misspelled name here shows no
    // error.
    auto define = [&item](const char* nome, const rtl::Variant& valor) {
        if (data::TField* f = item.FindField(QLatin1String(nome)))
            f->SetValue(valor);
    };
    TF_DigitacaoPedidoDetalheProduto* janela = F_DigitacaoPedidoDetalheProduto;
    // The item window may not exist, and a hidden or disabled control cannot take focus; both
    // cases leave the focus where it is.
    auto foca = [janela](vcl::TWinControl* controle) {
        if (janela && controle && controle->CanFocus())
            controle->SetFocus();
    };
    auto recusa = [&](const QString& texto, vcl::TWinControl* controle) {
        forms::Recusa(this, texto, vcl::mtWarning, [&] { foca(controle); });
    };
    auto minimo = [&](double x) {
        recusa(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(Quatro(x)),
            janela ? janela->DBEdit3 : nullptr);
    };
    // ppl is the shared query itself, not a copy, so nothing below may call ConsultaTabelaPreco
    // before the last column is read. The weight goes in as 0, and the line comes from the form's
    // sequencial_linha rather than from the item.
    data::TQuery& ppl = ConsultaTabelaPreco(sequencialTabelaPreco, Coluna(item, "SEQUENCIAL_PRODUTO"),
        Coluna(*F_DigitacaoPedido->Q_Empresa, "CODIGO_EMPRESA"), Numero(QStringLiteral("CODIGO_CLIENTE")),
        Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
        Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime().Value, sequencial_linha,
        Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")), Numero(QStringLiteral("CODIGO_REPRESENTANTE")),
        Numero(QStringLiteral("ID_ESPECIE_COBRANCA")), Numero(QStringLiteral("ID_SECAO_COMERCIAL")), 0, q,
        Coluna(item, "SEQUENCIAL_ITEM_PEDIDO"), Coluna(item, "ID_CAMPANHA_FIFO"));
    const double vu = Coluna(item, "VALOR_UNITARIO");
    const bool campanha = Coluna(item, "ID_CAMPANHA_FIFO") > 0;
    vcl::TWinControl* produto = janela ? janela->Codigo_Produto : nullptr;
    // Only an exact 1 releases the product; a null or absent column reads as 0 and is refused.
    if (Coluna(ppl, "VENDA_LIBERADA") != 1)
        recusa(QStringLiteral("Este produto não está liberado na tabela de preço ! "), produto);
    // The campaign's floor.
    vPrecoFifo = 0;
    if (campanha && !item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->IsNull()) {
        vPrecoFifo = Coluna(ppl, "PRECO_FIFO");
        // Both sides are rounded first: with a floor of 10.5, a price of 10.49999 rounds to 10.5
        // and passes, while 10.4999 is refused. Quantity and price are cleared before the message,
        // so the rejected values do not stay in the item.
        if (vPrecoFifo > 0 && R4(vPrecoFifo) > R4(vu)) {
            define("QUANTIDADE", rtl::Variant::Null());
            define("VALOR_UNITARIO", rtl::Variant::Null());
            recusa(QStringLiteral(
                       "Valor unitário não pode ser menor que o valor cadastrado na Campanha Fifo (R$ %1 ) !")
                       .arg(Quatro(vPrecoFifo)),
                produto);
        }
    }
    // Items may go below the table: only the table's floor is noted.
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("ITEM_PEDIDO_ABAIXO_TABELA"))), 0)
        != 0) {
        // The release check and the campaign floor have already run at this point; the minimum and
        // maximum checks below are skipped in this mode.
        define("VALOR_UNITARIO_TABELA", Coluna(ppl, "PRECO_MINIMO_TABELA"));
        return;
    }
    const double liberado = Coluna(ppl, "PRECO_LIBERADO");
    // Gathers all the prices that PisoNaoAlcancado weighs to choose the floor. It returns the
    // floor that was missed, for use in the message, or nothing when the price is acceptable.
    // Prices the query left null arrive as 0.
    const TPrecosItem precos{
        .Unitario = vu,
        .Campanha = campanha,
        .AcordoAcrescido = Numero(QStringLiteral("CONDICAO_DESCONTO_ACRESCER")) == 1,
        .TabelaBase = Coluna(ppl, "TABELA_PRECO_BASE") != 0,
        .Liberado = liberado,
        .Acordo = Coluna(ppl, "PRECO_ACORDO"),
        .Base = Coluna(ppl, "PRECO_BASE"),
        .Promocao = Coluna(ppl, "PRECO_PROMOCAO"),
        .Tabela = Coluna(ppl, "PRECO_TABELA"),
        .Minimo = Coluna(ppl, "PRECO_MINIMO"),
    };
    // Discounts added on top of the price.
    if (precos.AcordoAcrescido) {
        // The negotiated minimum weight is copied only along with a released price; without one
        // the item keeps the weight it had.
        if (liberado > 0)
            define("PESO_MINIMO_NEGOCIADO", Coluna(ppl, "PESO_MINIMO_NEGOCIADO"));
        if (const auto piso = PisoNaoAlcancado(precos))
            minimo(*piso);
        ValidaPrecoMaximo(
            R4(vu), R4(Coluna(ppl, "PRECO_TABELA")), R4(liberado), R4(Coluna(ppl, "PRECO_MAXIMO")));
        return;
    }
    // The table's own prices.
    if (!ValidaTabelaPreco())
        return;
    // When the table builds on a base table, the product must be listed in that base too; a null
    // SEQUENCIAL_PRODUTO_BASE shows that it is not.
    if (precos.TabelaBase) {
        if (ppl.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO_BASE"))->IsNull())
            recusa(QStringLiteral("O Produto ")
                    + item.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString()
                    + QStringLiteral(" não está informado na Tabela Base ")
                    + ppl.FieldByName(QStringLiteral("NUMERO_TABELA_BASE"))->AsString()
                    + QStringLiteral(" .Verifique!"),
                produto);
        if (liberado > 0)
            define("PESO_MINIMO_NEGOCIADO", Coluna(ppl, "PESO_MINIMO_NEGOCIADO"));
        if (const auto piso = PisoNaoAlcancado(precos))
            minimo(*piso);
        define("PESO_MINIMO_NEGOCIADO", Coluna(ppl, "PESO_MINIMO_NEGOCIADO"));
        define("VALOR_UNITARIO_TABELA", Coluna(ppl, "PRECO_MINIMO_TABELA"));
        define("VALOR_UNITARIO_MINIMO", Coluna(ppl, "PRECO_MINIMO"));
    } else {
        if (const auto piso = PisoNaoAlcancado(precos))
            minimo(*piso);
        define("VALOR_UNITARIO_TABELA", Coluna(ppl, "PRECO_MINIMO_TABELA"));
        define("PESO_MINIMO_NEGOCIADO", Coluna(ppl, "PRECO_MINIMO"));
        define("VALOR_UNITARIO_MINIMO", Coluna(ppl, "PRECO_MINIMO"));
    }
    // The ceiling is tested last, after the item has received its reference prices, and for both
    // kinds of table.
    ValidaPrecoMaximo(R4(vu), R4(Coluna(ppl, "PRECO_TABELA")), R4(liberado), R4(Coluna(ppl, "PRECO_MAXIMO")));
}

// Checks the ceiling, on values the callers have already rounded to four decimals. The unnamed
// second argument, the table price, plays no part in the result.
void TF_DigitacaoPedidoDetalhe::ValidaPrecoMaximo(double unitario, double, double liberado, double maximo)
{
    // Worked out before any early return, so the member is refreshed even when the price needs no
    // check. A closed or empty category query means no approval.
    necessitaAprovacao = Q_Categoria->Active() && !Q_Categoria->IsEmpty()
        && Q_Categoria->FieldByName(QStringLiteral("NECESSITA_APROVACAO"))->AsString() == QStringLiteral("S");
    // A price of 0 counts as not yet entered, and campaign items have no ceiling. A price equal to
    // the maximum is still accepted.
    if (unitario == 0 || !(maximo < unitario) || Coluna(*Q_Item_Pedido, "ID_CAMPANHA_FIFO") > 0)
        return;
    double limite = maximo;
    // A released price above the maximum raises the ceiling: with a maximum of 10 and a released
    // price of 12, a price of 11 passes, while 13 goes on with 12 as the limit in the message.
    if (liberado > 0) {
        if (!(liberado < unitario))
            return;
        limite = liberado;
    }
    // The workstation's currency: reais, four decimals.
    const QString texto = QStringLiteral("O valor máximo permitido é de R$ ")
        + rtl::FormatFloat(QStringLiteral("#,##0.0000"), limite);
    // Both conditions are needed to let the price through with a mere warning: a category that
    // requires approval and this billing method. Otherwise the price is refused.
    if (necessitaAprovacao
        && rtl::VarToStr(BuscaValorConfiguracao(this, QStringLiteral("CALCULO_FATURAMENTO")))
            == QStringLiteral("METODO_O")) {
        Aviso(texto + QStringLiteral(". O Pedido será enviado para Aprovação!"));
        return;
    }
    forms::Recusa(this, texto, vcl::mtWarning, [this] { FocaItemAposMensagem(); });
}

// --- a mix order: the quantity negotiated for the whole order

namespace {

// Takes the total from the row the query stands on, rounded to whole units; nothing is summed
// here. A closed or empty query gives 0, so an order without items still has its whole planned
// quantity left.
double TotalItens(data::TQuery* itens)
{
    if (!itens->Active() || itens->IsEmpty())
        return 0;
    return ArredondaCasas(itens->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat(), 0);
}

} // namespace

// Only orders that negotiate one quantity for the whole mix use this. It works out what is still
// missing, then renews the header test and the minimum prices in the grid.
void TF_DigitacaoPedidoDetalhe::edtQuantidadePrevistaExit(vcl::TObject*)
{
    if (!F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto)
        return;
    if (MainTable->State() == data::dsBrowse)
        MainTable->Edit();
    const double prevista = Numero(QStringLiteral("QUANTIDADE_PREVISTA"));
    // Never below zero: 100 planned with 80 in the items leaves 20, while 120 in the items leaves
    // 0 rather than -20.
    Define(QStringLiteral("RESTANTE_MIX_PRODUTO"), std::max(0.0, prevista - TotalItens(Q_Item_Pedido)));
    QuantidadePrevista_OK = prevista > 0;
    TestaCabecalhoCompleto();
    AtualizaPrecoMinimoGrid();
}

// Reprices all items for the quantity the order really reached. The order row is settled first,
// then the items are updated by direct SQL and loaded again.
void TF_DigitacaoPedidoDetalhe::btnCalcularClick(vcl::TObject*)
{
    if (!btnCalcular->Enabled())
        return;
    // The order's changes are stored when it may be changed, else dropped;
    // either way the row stays in edit.
    auto guarda = [this](bool modifica) {
        if (!EditandoOuInserindo())
            return;
        modifica_item = modifica;
        if (alterarPedido())
            Grava();
        else
            MainTable->Cancel();
        MainTable->Edit();
    };
    // Declining ends here with nothing changed. On acceptance the planned quantity drops to what
    // was reached: 100 planned with 80 in the items becomes 80, with 0 remaining.
    if (Numero(QStringLiteral("RESTANTE_MIX_PRODUTO")) > 0) {
        if (Application()->MessageDlg(
                QStringLiteral(
                    "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a "
                    "quantidade prevista e prosseguir?\n(Obs: O Valor Unitário Mínimo será "
                    "calculado com base na nova quantidade prevista)."),
                vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
            != vcl::mrYes)
            return;
        guarda(true);
        // The helper does nothing when the row is not being edited, so the state is tested again
        // before the fields are written.
        if (EditandoOuInserindo()) {
            Define(QStringLiteral("QUANTIDADE_PREVISTA"), TotalItens(Q_Item_Pedido));
            Define(QStringLiteral("RESTANTE_MIX_PRODUTO"), 0.0);
        }
    }
    // This second pass stores or drops the planned quantity just written, before the items are
    // priced.
    guarda(false);
    Foca(cxGridItens);
    // Pending item changes are discarded because the rows are about to be rewritten in the
    // database and reloaded. The controls are detached so that the grid does not follow the loop
    // row by row.
    Q_Item_Pedido->CancelUpdates();
    Q_Item_Pedido->DisableControls();
    try {
        // Every item at the minimum price of the quantity the order reached;
        // committed with the order's next save.
        auto atualiza = kalder2::Consulta(this, QStringLiteral(R"(UPDATE VORTA_VEN.ITEM_PEDIDO
   SET VALOR_UNITARIO = :PRECO_MINIMO,
       PESO_MINIMO_NEGOCIADO = :PESO_MINIMO_NEGOCIADO,
       VALOR_UNITARIO_TABELA = :PRECO_MINIMO_TABELA,
       VALOR_UNITARIO_MINIMO = :PRECO_MINIMO
 WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO)"));
        auto item = [this](const char* campo) { return Coluna(*Q_Item_Pedido, campo); };
        for (Q_Item_Pedido->First(); !Q_Item_Pedido->Eof(); Q_Item_Pedido->Next()) {
            // Here the line comes from each item, and the quantity is TOTAL_QUANTIDADE_ITEM, the
            // figure used as the order's total, so the minimum price reflects the mix and not one
            // item's share.
            data::TQuery& ppl = ConsultaTabelaPreco(Numero(QStringLiteral("SEQUENCIAL_TABELA_PRECO")),
                item("SEQUENCIAL_PRODUTO"), Coluna(*F_DigitacaoPedido->Q_Empresa, "CODIGO_EMPRESA"),
                Numero(QStringLiteral("CODIGO_CLIENTE")),
                Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")),
                Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime().Value, item("SEQUENCIAL_LINHA"),
                Numero(QStringLiteral("SEQUENCIAL_REGIAO_VENDA")),
                Numero(QStringLiteral("CODIGO_REPRESENTANTE")), Numero(QStringLiteral("ID_ESPECIE_COBRANCA")),
                Numero(QStringLiteral("ID_SECAO_COMERCIAL")), 0, item("TOTAL_QUANTIDADE_ITEM"),
                item("SEQUENCIAL_ITEM_PEDIDO"), item("ID_CAMPANHA_FIFO"));
            const double minimo = Coluna(ppl, "PRECO_MINIMO");
            // A product without a minimum price keeps its stored values; writing the 0 would wipe
            // out its unit price.
            if (minimo <= 0)
                continue;
            // PRECO_MINIMO is bound once but used twice in the statement, so the unit price and
            // the stored minimum come out equal.
            forms::Vincula(*atualiza,
                {{"PRECO_MINIMO", minimo}, {"PESO_MINIMO_NEGOCIADO", Coluna(ppl, "PESO_MINIMO_NEGOCIADO")},
                    {"PRECO_MINIMO_TABELA", Coluna(ppl, "PRECO_MINIMO_TABELA")},
                    {"SEQUENCIAL_ITEM_PEDIDO", item("SEQUENCIAL_ITEM_PEDIDO")}});
            atualiza->ExecSQL();
            // Set only after an update has run, so a loop that skips every item leaves the flag as
            // it was.
            escreveuNaSessao_ = true;
        }
    } catch (...) {
        // DisableControls must be matched on the error path as well, or the grid would stay
        // detached after the exception has moved on.
        Q_Item_Pedido->EnableControls();
        throw;
    }
    Q_Item_Pedido->EnableControls();
    // The updates went around this query, so it must be reopened to show the new prices.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->Open();
}

// --- discounts

void TF_DigitacaoPedidoDetalhe::Visualiza_Descontos()
{
    // Fetches permissions, fixed discounts and their limit dates in one row for this client and
    // representative. MAX reduces several matching tax groups to one rate, and gives null, read as
    // 0, when none matches.
    auto q = kalder2::Consulta(this,
        QStringLiteral(
            R"( SELECT /*PRG#270*/ r.desconto_promocional, r.desconto_concedido, r.desconto_especial,
        c.permitir_desconto_especial cliente_permite_especial, c.suframa, c.Data_Validade_Suframa,
        (SELECT MAX(ig.desconto_suframa) FROM vorta_ven.item_grupo_icms ig
          WHERE ig.sequencial_categoria_pedido = :CATEGORIA AND ig.destino = c.uf) aliquota_suframa,
        vorta_ven.pkg_condicao_desconto.desconto_promocional(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) valor_desconto_promocional,
        vorta_ven.pkg_condicao_desconto.desconto_promocional_ate(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) desconto_promocional_ate,
        vorta_ven.pkg_condicao_desconto.desconto_especial(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) valor_desconto_especial,
        vorta_ven.pkg_condicao_desconto.desconto_especial_ate(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) desconto_especial_ate,
        vorta_ven.pkg_condicao_desconto.desconto_financeiro(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) desconto_financeiro,
        vorta_ven.pkg_condicao_desconto.desconto_financeiro_ate(:EMPRESA, :REPRESENTANTE, :CLIENTE, :ESPECIE, :CONDICAO) desconto_financeiro_ate
   FROM VORTA_FIN.representante r, VORTA_MAT.estado e, VORTA_FIN.cliente c
  WHERE r.codigo_representante = :REPRESENTANTE
    AND c.codigo_cliente = :CLIENTE
    AND c.uf = e.uf)"));
    // The pairs are needed because the parameter names differ from the order's field names.
    const struct
    {
        const char* parametro;
        const char* campo;
    } valores[] = {{"CATEGORIA", "SEQUENCIAL_CATEGORIA_PEDIDO"}, {"EMPRESA", "CODIGO_EMPRESA"},
        {"REPRESENTANTE", "CODIGO_REPRESENTANTE"}, {"CLIENTE", "CODIGO_CLIENTE"},
        {"ESPECIE", "ID_ESPECIE_COBRANCA"}, {"CONDICAO", "SEQUENCIAL_CONDICAO_PAGAMENTO"}};
    for (const auto& v : valores)
        q->ParamByName(QLatin1String(v.parametro))->SetValue(Valor(QLatin1String(v.campo)));
    q->Open();
    auto n = [&q](const char* campo) { return Coluna(*q, campo); };
    // The limits are stored before the tab may be hidden, so they are renewed for the current
    // client on that path too.
    promocional_ate = n("DESCONTO_PROMOCIONAL_ATE");
    especial_ate = n("DESCONTO_ESPECIAL_ATE");
    financeiro_ate = n("DESCONTO_FINANCEIRO_ATE");
    const bool promocional = n("DESCONTO_PROMOCIONAL") == 1;
    const bool concedido = n("DESCONTO_CONCEDIDO") == 1;
    // The special discount needs consent from both sides: the client's record and the
    // representative's.
    const bool especial = n("CLIENTE_PERMITE_ESPECIAL") == 1 && n("DESCONTO_ESPECIAL") == 1;
    data::TField* validade = q->FieldByName(QStringLiteral("DATA_VALIDADE_SUFRAMA"));
    // Counts only with a registration number that is not blank, a validity date, and an order
    // issued no later than that date. An expired registration is treated like none.
    const bool suframa = !q->IsEmpty()
        && !q->FieldByName(QStringLiteral("SUFRAMA"))->AsString().trimmed().isEmpty() && !validade->IsNull()
        && Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime() <= validade->AsDateTime();
    if (!promocional && n("VALOR_DESCONTO_PROMOCIONAL") <= 0 && !concedido && n("DESCONTO_FINANCEIRO") <= 0
        && !suframa && !especial) {
        // Leaves before any discount is written, so the order's stored values stay as they are.
        TabSheet1->SetTabVisible(false);
        return;
    }
    TabSheet1->SetTabVisible(true);
    // An invoiced order shows its discounts but keeps them; a discount that
    // already holds the value (no discount counts as 0) is left alone, so
    // that opening an order changes nothing.
    auto escreve = [this](const char* campo, double valor) {
        if (Texto(QStringLiteral("SITUACAO")) == QLatin1String("F") || Numero(QLatin1String(campo)) == valor)
            return;
        if (MainTable->State() == data::dsBrowse)
            MainTable->Edit();
        Define(QLatin1String(campo), valor);
    };
    auto mostra = [](std::initializer_list<vcl::TControl*> controles, bool visivel) {
        for (vcl::TControl* c : controles)
            c->SetVisible(visivel);
    };
    // This discount uses the promotional field: the rate is written there and the edit is locked.
    // Otherwise the field is open for typing if the representative may grant it, and set to 0 if
    // not.
    if (suframa) {
        mostra({Label14, DBEdit2, Label34}, true);
        DBEdit2->SetEnabled(false);
        escreve("DESCONTO_PROMOCIONAL", n("ALIQUOTA_SUFRAMA"));
    } else {
        mostra({Label14, DBEdit2, Label19}, promocional);
        if (promocional)
            DBEdit2->SetEnabled(true);
        else
            escreve("DESCONTO_PROMOCIONAL", 0);
    }
    // Placed after the branch above so that a fixed promotional discount prevails over both the
    // rate and the zero. It also shows and locks the field, whatever the representative's
    // permission.
    if (n("VALOR_DESCONTO_PROMOCIONAL") > 0) {
        escreve("DESCONTO_PROMOCIONAL", n("VALOR_DESCONTO_PROMOCIONAL"));
        mostra({Label14, DBEdit2, Label19}, true);
        DBEdit2->SetEnabled(false);
    }
    mostra({Label16, DBEdit8, Label22}, concedido);
    if (!concedido)
        escreve("DESCONTO_DUPLICATA", 0);
    // A fixed financial discount prevails in the same way: it replaces the zero written just above
    // and shows the field read-only even when the representative may not grant one.
    if (n("DESCONTO_FINANCEIRO") > 0) {
        escreve("DESCONTO_DUPLICATA", n("DESCONTO_FINANCEIRO"));
        mostra({Label16, DBEdit8, Label22}, true);
        DBEdit8->SetEnabled(false);
    }
    mostra({Label15, DBEdit7, Label21}, especial);
    if (!especial)
        escreve("DESCONTO_ESPECIAL", 0);
    // Again the fixed value comes last, so it prevails over the zero written when client or
    // representative does not allow a special discount.
    if (n("VALOR_DESCONTO_ESPECIAL") > 0) {
        escreve("DESCONTO_ESPECIAL", n("VALOR_DESCONTO_ESPECIAL"));
        mostra({Label15, DBEdit7, Label21}, true);
        DBEdit7->SetEnabled(false);
    }
}

} // namespace kalder2
