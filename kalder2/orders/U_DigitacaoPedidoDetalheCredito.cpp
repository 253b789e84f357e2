// The order detail's payment terms and credit: the payment condition and
// charging species fields, the default species, the condition lock, the
// minimum order value of a species, the client-credit panel and the three
// limit checks that the item post and the cut recovery run.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/RegrasPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"

#include "data/Database.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/UnitOfWork.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Font.h"
#include "vcl/GroupBox.h"
#include "vcl/Image.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <QHBoxLayout>
#include <QPixmap>

namespace kalder2 {

namespace {

// Windows virtual-key code of F3, the key that opens the search from the condition and species
// fields.
constexpr int kF3 = 114;
const QString kAdvertencia = QStringLiteral(".:: Advertência ::.");

// The value of one order item as the per-day limit counts it (unrounded),
// on the aliases IT (item) and P (product).
const char kValorItem[] = R"(NVL(CASE WHEN IT.EXPEDIDO = 1 AND IT.TIPO_UNIDADE_MEDIDA = 'U' THEN
           CASE WHEN NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'
                THEN NVL(NULLIF(IT.QUANTIDADE_PESO, 0), IT.QUANTIDADE * P.PESO_LIQUIDO) * IT.VALOR_UNITARIO
                ELSE NVL(NULLIF(IT.QUANTIDADE_EXPEDIDO, 0), IT.QUANTIDADE) * IT.VALOR_UNITARIO END
         WHEN IT.EXPEDIDO = 1
           THEN NVL(NULLIF(IT.QUANTIDADE_PESO, 0), IT.QUANTIDADE) * IT.VALOR_UNITARIO
         WHEN IT.TIPO_UNIDADE_MEDIDA = 'U' THEN
           CASE WHEN NVL(P.CODIGO_UNIDADE_PESO, P.CODIGO_UNIDADE_MEDIDA) = 'KG'
                THEN IT.QUANTIDADE * P.PESO_LIQUIDO * IT.VALOR_UNITARIO
                ELSE IT.QUANTIDADE * IT.VALOR_UNITARIO END
         ELSE IT.QUANTIDADE * IT.VALOR_UNITARIO END, 0))";

// Reads a number by column name without raising: a column the statement doesn't have and a null
// both come back as 0. The callers lean on this, so a flag compared with 1 reads as off and a
// missing limit reads as 0. Where 0 would wrongly mean "no limit", the caller must first check
// with Aberta that there is a row.
double NumeroCampo(data::TDataSet* d, const char* nome)
{
    data::TField* f = d->FindField(QLatin1String(nome));
    return f && !f->IsNull() ? f->AsFloat() : 0.0;
}

// True when the dataset is open and holds at least one row. Active is tested first, so IsEmpty is
// not asked of a closed dataset.
bool Aberta(data::TDataSet* d)
{
    return d->Active() && !d->IsEmpty();
}

} // namespace

// --- statements

const QString& TF_DigitacaoPedidoDetalhe::SqlCreditoCliente()
{
    // The live figures, computed by the package functions as the statement runs. Available is
    // credit plus the category's tolerance, less both debts: credit 10,000 with a tolerance of 10
    // percent gives 11,000, and with 4,000 of financial debt and 3,000 in pending orders 4,000 is
    // left. The blank OBSERVACAO_ATUALIZACAO and the fixed SITUACAO_ATUALIZACAO of 1 keep the
    // column names of the replicated statement, so the panel can bind to either one.
    static const QString sql = QStringLiteral(R"(SELECT /*PRG#270*/ X.*,
       X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DEBITO_TOTAL,
       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO
         - X.VALOR_DEBITO_PEDIDOS_PENDENTES VALOR_DISPONIVEL,
       X.VALOR_CREDITO_TOTAL + X.VALOR_TOLERANCIA_CTG - X.VALOR_DEBITO_FINANCEIRO
         - X.VALOR_DEBITO_PED_EXIBICAO VALOR_DISPONIVEL_EXIBICAO,
       SUBSTR(VORTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:DATA_ENTREGA, :SEQUENCIAL_CONDICAO_PAGAMENTO,
              :CODIGO_EMPRESA), 1, 100) VENCIMENTOS,
       ' ' OBSERVACAO_ATUALIZACAO, 1 SITUACAO_ATUALIZACAO
  FROM (SELECT UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', '')))
                 INSCRICAO_ESTADUAL,
               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,
               C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
               NVL(VORTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0)
                 * NVL((SELECT CP.TOLERANCIA / 100 FROM VORTA_VEN.CATEGORIA_PEDIDO CP
                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0)
                 VALOR_TOLERANCIA_CTG,
               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VORTA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)
                 VALOR_LIMITE_PEDIDO_REDE,
               NVL(VORTA_FIN.PKG_CLIENTE.LIMITE_CREDITO(C.CODIGO_CLIENTE), 0) VALOR_CREDITO_TOTAL,
               NVL(VORTA_FIN.PKG_CLIENTE.VALOR_DEBITO(C.CODIGO_CLIENTE), 0) VALOR_DEBITO_FINANCEIRO,
               NVL(VORTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)
                 VALOR_DEBITO_PEDIDOS_PENDENTES,
               NVL(VORTA_FIN.PKG_CLIENTE.PEDIDOS_PENDENTES(C.CODIGO_CLIENTE, 0, 0), 0)
                 VALOR_DEBITO_PED_EXIBICAO,
               C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE, C.CGC_MATRIZ
          FROM VORTA_FIN.CLIENTE C
          LEFT JOIN VORTA_FIN.SITUACAO_CLIENTE S
            ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X)");
    return sql;
}

// The replicated figures: the client's latest history row (the highest id
// of its latest refresh), the order on screen taken off its total debt.
const QString& TF_DigitacaoPedidoDetalhe::SqlCreditoClienteRPL()
{
    // Available is taken as the history row holds it, plus the category's tolerance; it is not
    // worked out again from the debts. The total debt loses the items of the order on screen:
    // debts of 4,000 and 3,000 with an order of 500 show 6,500. A client without history still
    // gives a row through the left join, with zero figures, the outdated-limit text and situation
    // 0, which Q_Credito_ClienteAfterOpen paints red.
    static const QString sql = QStringLiteral(R"(SELECT /*PRG#270*/ X.*,
       X.VALOR_DISPONIVEL_RPL + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL,
       X.VALOR_DISPONIVEL_RPL + X.VALOR_TOLERANCIA_CTG VALOR_DISPONIVEL_EXIBICAO,
       X.VALOR_DEBITO_FINANCEIRO + X.VALOR_DEBITO_PEDIDOS_PENDENTES
         - NVL((SELECT SUM()")
        + QLatin1String(kValorItem) + QStringLiteral(R"()
                  FROM VORTA_VEN.ITEM_PEDIDO IT
                  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
                 WHERE IT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO), 0) VALOR_DEBITO_TOTAL,
       SUBSTR(VORTA_VEN.PKG_PEDIDO.VENCIMENTO_TITULOS(:DATA_ENTREGA, :SEQUENCIAL_CONDICAO_PAGAMENTO,
              :CODIGO_EMPRESA), 1, 100) VENCIMENTOS
  FROM (SELECT UPPER(TRIM(REPLACE(REPLACE(REPLACE(C.INSCRICAO_ESTADUAL, '.', ''), '-', ''), '/', '')))
                 INSCRICAO_ESTADUAL,
               C.UF, C.TIPO_PESSOA, S.DESCRICAO DESCRICAO_SITUACAO,
               C.BLOQUEIO_LIMITE BLOQUEIO_LIMITE_CLIENTE, NVL(C.LIMITE_PEDIDO, 0) VALOR_LIMITE_PEDIDO,
               NVL(H.VALOR_CREDITO_TOTAL, 0)
                 * NVL((SELECT CP.TOLERANCIA FROM VORTA_VEN.CATEGORIA_PEDIDO CP
                         WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = :SEQUENCIAL_CATEGORIA_PEDIDO), 0) / 100
                 VALOR_TOLERANCIA_CTG,
               NVL((SELECT MAX(M.LIMITE_PEDIDO) FROM VORTA_FIN.CLIENTE M WHERE M.CGC = C.CGC_MATRIZ), 0)
                 VALOR_LIMITE_PEDIDO_REDE,
               NVL(H.VALOR_CREDITO_TOTAL, 0) VALOR_CREDITO_TOTAL,
               NVL(H.VALOR_DEBITO_FINANCEIRO, 0) VALOR_DEBITO_FINANCEIRO,
               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PEDIDOS_PENDENTES,
               NVL(H.VALOR_DEBITO_PEDIDOS_PENDENTES, 0) VALOR_DEBITO_PED_EXIBICAO,
               NVL(H.VALOR_DISPONIVEL, 0) VALOR_DISPONIVEL_RPL,
               NVL(H.OBSERVACAO, 'LIMITE DESATUALIZADO!!!') OBSERVACAO_ATUALIZACAO,
               NVL(H.SITUACAO, 0) SITUACAO_ATUALIZACAO,
               C.FORMA_ANALISE_CREDITO, C.CODIGO_CLIENTE
          FROM VORTA_FIN.CLIENTE C
          LEFT JOIN VORTA_FIN.SITUACAO_CLIENTE S
            ON S.SEQUENCIAL_SITUACAO_CLIENTE = C.SEQUENCIAL_SITUACAO_CLIENTE
          LEFT JOIN VORTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H
            ON H.ID_HISTORICO_LIMITE_CREDITO =
               (SELECT MAX(H2.ID_HISTORICO_LIMITE_CREDITO)
                  FROM VORTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H2
                 WHERE H2.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                   AND H2.DATA_ATUALIZACAO = (SELECT MAX(H3.DATA_ATUALIZACAO)
                                                FROM VORTA_VEN.HISTORICO_LIMITE_CREDITO_RPL H3
                                               WHERE H3.CODIGO_CLIENTE = C.CODIGO_CLIENTE))
         WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE) X)");
    return sql;
}

// The day's other orders of the client, or of its whole network when the
// head office has a per-order limit, each item rounded to two decimals.
const QString& TF_DigitacaoPedidoDetalhe::SqlPedidosDia()
{
    // Rounding comes before the sum, so two items worth 1.004 count as 1.00 + 1.00 = 2.00, while
    // rounding their sum would give 2.01. A dispatched item counts by its dispatched weight or
    // quantity and falls back to the ordered one when that is zero or null: 10 units of 2.5 kg at
    // 4.00 are 100.00, and 96.00 once 24 kg are recorded. The NVLs around the order key and
    // SITUACAO keep rows that a comparison with null would silently drop.
    static const QString sql = QStringLiteral("SELECT /*PRG#270*/ NVL(SUM(ROUND(") + QLatin1String(kValorItem)
        + QStringLiteral(R"(, 2)), 0) VALOR_TOTAL
  FROM VORTA_VEN.PEDIDO PE
  JOIN VORTA_VEN.ITEM_PEDIDO IT ON IT.SEQUENCIAL_PEDIDO = PE.SEQUENCIAL_PEDIDO
  JOIN VORTA_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = IT.SEQUENCIAL_PRODUTO
 WHERE PE.SEQUENCIAL_PEDIDO <> NVL(:P_SEQUENCIAL_PEDIDO, 0)
   AND NVL(PE.SITUACAO, ' ') <> 'C'
   AND TRUNC(PE.DATA_EMISSAO) = :P_DATA_EMISSAO
   AND PE.CODIGO_CLIENTE IN
       (SELECT R.CODIGO_CLIENTE FROM VORTA_FIN.CLIENTE R, VORTA_FIN.CLIENTE C
         WHERE C.CODIGO_CLIENTE = :P_CODIGO_CLIENTE
           AND (R.CODIGO_CLIENTE = C.CODIGO_CLIENTE
                OR (:LIMITE_REDE > 0
                    AND ((R.CGC_MATRIZ = C.CGC_MATRIZ AND R.CGC <> C.CGC_MATRIZ) OR R.CGC = C.CGC_MATRIZ)))))");
    return sql;
}

// --- components of the credit panel and the limits

void TF_DigitacaoPedidoDetalhe::CriaComponentesCredito()
{
    // The form's credit datasource, the due-date panel and the client situation group must already
    // exist when this runs, because the new controls are attached to them. The new controls start
    // hidden; Q_Credito_ClienteAfterOpen decides what is shown once a client's figures are read.
    Q_Pedidos_Dia = kalder2::NovaQuery(this, QStringLiteral("Q_Pedidos_Dia"), SqlPedidosDia());
    btnAtualizaLimiteCredito = rtl::Novo<vcl::TSpeedButton>(this, QStringLiteral("btnAtualizaLimiteCredito"));
    btnAtualizaLimiteCredito->SetCaption(QStringLiteral("Atualizar"));
    btnAtualizaLimiteCredito->SetHint(QStringLiteral("Atualizar Situação do Cliente"));
    btnAtualizaLimiteCredito->SetVisible(false);
    dbObsAtualizacaoLimiteCredito
        = rtl::Novo<vcl::TDBText>(this, QStringLiteral("dbObsAtualizacaoLimiteCredito"));
    dbObsAtualizacaoLimiteCredito->SetDataSource(DsQ_Credito_Cliente);
    dbObsAtualizacaoLimiteCredito->SetDataField(QStringLiteral("OBSERVACAO_ATUALIZACAO"));
    dbObsAtualizacaoLimiteCredito->SetVisible(false);
    B_SolicitaCredito->SetCaption(QStringLiteral("Solicitar &Crédito"));
    // Below the due dates, in the same panel.
    auto* linha = new QHBoxLayout;
    // The casts give both entries one type, without which the braced list could not be looped
    // over.
    for (vcl::TControl* c : {static_cast<vcl::TControl*>(dbObsAtualizacaoLimiteCredito),
             static_cast<vcl::TControl*>(btnAtualizaLimiteCredito)}) {
        c->SetParent(pnlVencimentos);
        linha->addWidget(c->Widget());
    }
    linha->addStretch();
    // The cast gives null when the panel has no box layout, and then the row is simply not added
    // to it.
    if (auto* coluna = qobject_cast<QBoxLayout*>(pnlVencimentos->Widget()->layout()))
        coluna->addLayout(linha);
    pnlLogoAnaliseCredito = rtl::Novo<vcl::TPanel>(this, QStringLiteral("pnlLogoAnaliseCredito"));
    pnlLogoAnaliseCredito->SetVisible(false);
    imgLogoAnaliseCredito = rtl::Novo<vcl::TImage>(this, QStringLiteral("imgLogoAnaliseCredito"));
    imgLogoAnaliseCredito->SetCenter(true);
    imgLogoAnaliseCredito->SetParent(pnlLogoAnaliseCredito);
    (new QHBoxLayout(pnlLogoAnaliseCredito->Widget()))->addWidget(imgLogoAnaliseCredito->Widget());
    pnlLogoAnaliseCredito->SetParent(gbSituacaoCliente);
    // Position 0 puts the logo above what the group already shows.
    if (auto* grupo = qobject_cast<QBoxLayout*>(gbSituacaoCliente->Widget()->layout()))
        grupo->insertWidget(0, pnlLogoAnaliseCredito->Widget());
    // The fixed second condition means a row comes back for analysis form 2 alone, whatever value
    // the parameter is given. Q_Credito_ClienteAfterOpen opens this query just for that form.
    Q_LogoAnaliseCredito = kalder2::NovaQuery(this, QStringLiteral("Q_LogoAnaliseCredito"),
        QStringLiteral(R"(SELECT /*PRG#270*/ T.SUPPLIER_LOGOTIPO FROM VORTA_FIN.TIPO_ANALISE_CREDITO T
 WHERE T.ID_TIPO_ANALISE_CREDITO = :FORMA_ANALISE_CREDITO
   AND T.ID_TIPO_ANALISE_CREDITO = 2)"));
}

void TF_DigitacaoPedidoDetalhe::LigaCredito()
{
    // The handlers capture this form, so it must outlive the controls and the query they are set
    // on. They have to be set before Q_Credito_Cliente is first opened, or that opening would
    // leave the panel without its formats, colours and buttons.
    B_CondicaoPagamento->OnClick = [this](vcl::TObject* s) { B_CondicaoPagamentoClick(s); };
    DBEdit6->OnExit = [this](vcl::TObject* s) { DBEdit6Exit(s); };
    DBEdit6->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit6KeyDown(s, k, sh); };
    B_EspeciePagamento->OnClick = [this](vcl::TObject* s) { B_EspeciePagamentoClick(s); };
    DBEdit11->OnKeyDown = [this](vcl::TObject* s, int& k, vcl::TShiftState sh) { DBEdit11KeyDown(s, k, sh); };
    Q_Credito_Cliente->AfterOpen = [this](data::TDataSet* d) { Q_Credito_ClienteAfterOpen(d); };
    btnAtualizaLimiteCredito->OnClick = [this](vcl::TObject* s) { btnAtualizaLimiteCreditoClick(s); };
    B_SolicitaCredito->OnClick = [this](vcl::TObject* s) { B_SolicitaCreditoClick(s); };
}

// --- payment condition

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(vcl::TObject*)
{
    Foca(DBEdit6);
    // The list applies the same conditions that DBEdit6Exit checks afterwards: allowed for the
    // client's situation and the company, with instalments, and covered by the price table. A
    // change to one must be made in the other, or the search would offer conditions that the field
    // then refuses. A price table of type 'UN' accepts any condition, since its subquery does not
    // look at the condition. DISTINCT is needed because a row for all companies and a row for this
    // one can both match.
    const rtl::Variant escolha = Pesquisa(
        QStringLiteral(
            R"(SELECT /*PRG#270*/ DISTINCT CP.DESCRICAO "Descrição", CP.CODIGO_CONDICAO_PAGAMENTO "Código"
  FROM VORTA_VEN.CONDICAO_PAGAMENTO CP
  JOIN VORTA_FIN.CONDICAO_SITUACAO CS ON CS.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO
  JOIN VORTA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)
   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND (EXISTS (SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
                  JOIN VORTA_VEN.TABELA_PRECO_CONDICAO TC ON TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                 WHERE T.TIPO_PRECO = 'CA' AND T.NUMERO_TABELA = :NUMERO_TABELA
                   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)
        OR EXISTS (SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
                     JOIN VORTA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
                    WHERE T.TIPO_PRECO = 'CO' AND T.NUMERO_TABELA = :NUMERO_TABELA
                      AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = CP.SEQUENCIAL_CONDICAO_PAGAMENTO)
        OR EXISTS (SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
                    WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO_TABELA)))"),
        2, 1, 3,
        {qMakePair(QStringLiteral("CODIGO_CLIENTE"), Valor(QStringLiteral("CODIGO_CLIENTE"))),
            qMakePair(QStringLiteral("CODIGO_EMPRESA"), Valor(QStringLiteral("CODIGO_EMPRESA"))),
            qMakePair(
                QStringLiteral("NUMERO_TABELA"), rtl::Variant(Texto(QStringLiteral("NUMERO_TABELA"))))});
    // Null or empty means nothing was picked, and the condition already in the order stays.
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"), escolha);
    // Writing the field does not run the exit handler, so it is called here to fetch the key and
    // description and to run the checks. It reads the code from the edit's text, which must by
    // then show the value just written.
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalhe::DBEdit6KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    // Going through the button's Enabled makes F3 obey the lock that HabilitaCondicaoPagamento
    // puts on an order with items.
    if (Key == kF3 && B_CondicaoPagamento->Enabled())
        B_CondicaoPagamento->Click();
}

// Turns the typed code into the condition's key and description and then checks it against the
// client, its instalments and the price table. The first check that fails ends the work. When they
// all pass, or when Alterou reports no change, the condition is marked good and the header,
// discounts and credit panel are brought up to date.
void TF_DigitacaoPedidoDetalhe::DBEdit6Exit(vcl::TObject*)
{
    if (DBEdit6->Text().isEmpty()) {
        // Fields are written only while the order is being edited or inserted; leaving the empty
        // field of an order that is just being viewed changes nothing.
        if (EditandoOuInserindo()) {
            Define(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"), rtl::Variant::Null());
            Define(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), rtl::Variant::Null());
        }
        return;
    }
    const QString codigo = DBEdit6->Text().trimmed();
    // A text of spaces alone passes the test for empty above and stops here, with the stored
    // condition untouched.
    if (codigo.isEmpty())
        return;
    auto condicao = kalder2::Consulta(this,
        QStringLiteral(R"(SELECT SEQUENCIAL_CONDICAO_PAGAMENTO, DESCRICAO FROM VORTA_VEN.CONDICAO_PAGAMENTO
 WHERE CODIGO_CONDICAO_PAGAMENTO = :CODIGO)"));
    // Text that is not a number is searched as -1, so "abc" finds no row as long as no condition
    // carries that code, instead of raising a conversion error.
    condicao->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(rtl::StrToFloatDef(codigo, -1));
    condicao->Open();
    const bool existe = !condicao->IsEmpty();
    // A code of 0 with no such condition leaves the field quietly; any other unknown code goes on
    // to be refused below if it was changed.
    if (!existe && codigo == QStringLiteral("0"))
        return;
    // The lookups in this block run for a changed order alone. When Alterou is false, the stored
    // condition is accepted as it is and just the refreshes at the end run.
    if (Alterou()) {
        // An unknown code leaves a null key. In the first check a comparison with null matches no
        // row, so the user is told that the condition is not authorised for the client.
        const rtl::Variant chave = existe
            ? condicao->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->Value()
            : rtl::Variant::Null();
        Define(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"),
            existe ? condicao->FieldByName(QStringLiteral("DESCRICAO"))->Value() : rtl::Variant::Null());
        Define(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"), chave);
        // A refused condition leaves nothing of itself in the row: the
        // order is never saved with a condition its checks turned down.
        auto recusa = [this](const QString& texto, vcl::TMsgDlgType tipo) {
            for (const char* c : {"CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO",
                     "SEQUENCIAL_CONDICAO_PAGAMENTO"})
                Define(QLatin1String(c), rtl::Variant::Null());
            // The flag is cleared before the message, so the header does not count as having a
            // good condition from the moment the refusal starts.
            CondicaoPagamento_OK = false;
            forms::Recusa(this, texto, tipo);
        };
        auto autorizada
            = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1 FROM VORTA_FIN.CONDICAO_SITUACAO CS
  JOIN VORTA_FIN.CLIENTE C ON C.SEQUENCIAL_SITUACAO_CLIENTE = CS.SEQUENCIAL_SITUACAO_CLIENTE
 WHERE CS.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO
   AND C.CODIGO_CLIENTE = :CODIGO_CLIENTE
   AND (CS.CODIGO_EMPRESA IS NULL OR CS.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND EXISTS (SELECT 1 FROM VORTA_VEN.PARCELA_CONDICAO PC
                WHERE PC.SEQUENCIAL_CONDICAO_PAGAMENTO = CS.SEQUENCIAL_CONDICAO_PAGAMENTO))"));
        // A row with no company in CONDICAO_SITUACAO allows the condition in every company;
        // otherwise the order's company has to match.
        forms::Vincula(*autorizada,
            {{"CONDICAO", chave}, {"CODIGO_CLIENTE", Valor(QStringLiteral("CODIGO_CLIENTE"))},
                {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
        autorizada->Open();
        if (autorizada->IsEmpty())
            recusa(QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"),
                vcl::mtError);
        auto parcelas = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1 FROM VORTA_VEN.Parcela_Condicao PC
  JOIN VORTA_VEN.Condicao_Pagamento CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PC.SEQUENCIAL_CONDICAO_PAGAMENTO
 WHERE CP.CODIGO_CONDICAO_PAGAMENTO = :CODIGO)"));
        parcelas->ParamByName(QStringLiteral("CODIGO"))->SetAsFloat(rtl::StrToFloatDef(codigo, -1));
        parcelas->Open();
        if (parcelas->IsEmpty())
            recusa(QStringLiteral("Esta Condição de Pagamento não possui parcelas cadastradas !"),
                vcl::mtWarning);
        // One query for the three kinds of price table. 'CA' needs the condition linked to the
        // table and 'CO' needs a price item for the condition, while 'UN' passes on the table
        // number alone. A single row from any branch is enough.
        auto tabela = kalder2::Consulta(this, QStringLiteral(R"(SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
  JOIN VORTA_VEN.TABELA_PRECO_CONDICAO TC ON TC.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE T.TIPO_PRECO = 'CA' AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND TC.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO
UNION
SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
  JOIN VORTA_VEN.ITEM_PRECO IP ON IP.SEQUENCIAL_TABELA_PRECO = T.SEQUENCIAL_TABELA_PRECO
 WHERE T.TIPO_PRECO = 'CO' AND T.NUMERO_TABELA = :NUMERO_TABELA
   AND IP.SEQUENCIAL_CONDICAO_PAGAMENTO = :CONDICAO
UNION
SELECT 1 FROM VORTA_VEN.TABELA_PRECO T
 WHERE T.TIPO_PRECO = 'UN' AND T.NUMERO_TABELA = :NUMERO_TABELA)"));
        forms::Vincula(
            *tabela, {{"NUMERO_TABELA", Texto(QStringLiteral("NUMERO_TABELA"))}, {"CONDICAO", chave}});
        tabela->Open();
        if (tabela->IsEmpty())
            recusa(QStringLiteral(
                       "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"),
                vcl::mtWarning);
    }
    // There is no return after a refusal above, so this line relies on forms::Recusa leaving by an
    // exception. If Recusa came back, a refused condition would be marked as good here.
    CondicaoPagamento_OK = true;
    TestaCabecalhoCompleto();
    Visualiza_Descontos();
    // The credit statement takes the payment condition as a parameter to work out the due dates,
    // so the panel has to be read again after the condition changes.
    AtualizaCreditoCliente();
}

void TF_DigitacaoPedidoDetalhe::HabilitaCondicaoPagamento()
{
    // The condition can be changed only while the order has no items. The edit and the button take
    // the same flag and must stay together, because the F3 key is tested against the button.
    const bool semItens = QuantidadeItensPedido(Numero(QStringLiteral("SEQUENCIAL_PEDIDO"))) == 0;
    Cor(DBEdit6, semItens);
    B_CondicaoPagamento->SetEnabled(semItens);
}

// --- charging species

// The species the order may use with its condition: the client's own list
// when it has one, else the representative's.
std::unique_ptr<data::TQuery> TF_DigitacaoPedidoDetalhe::EspeciesPermitidas()
{
    // Chooses both the table of allowed species and the field that fills :CODIGO, so the two must
    // follow the same test. With a client list of its own the representative's list is not
    // consulted at all; they are not merged.
    const bool doCliente = especie_pagamento_cliente != 0;
    // The statement is joined from three pieces. Both middle pieces end in a WHERE condition
    // because the last one starts with AND; a branch without its WHERE would break the SQL. The
    // last piece keeps the species that the package accepts for the order's condition.
    auto q = kalder2::Consulta(this,
        QStringLiteral(R"(SELECT /*PRG#270*/ DISTINCT E.DESCRICAO "Descrição", E.ID_ESPECIE_COBRANCA "Código",
       DECODE(E.TIPO, 'CO', 'Cobrança', 'CA', 'Carteira', 'CH', 'Cheque-Pré', 'AV', 'À Vista',
              'CT', 'Cartão de Crédito', E.TIPO) "Tipo"
  FROM VORTA_FIN.ESPECIE_COBRANCA E
)")
            + (doCliente ? QStringLiteral(
                   R"(  JOIN VORTA_FIN.ESPECIE_COBRANCA_CLIENTE L ON L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
 WHERE L.CODIGO_CLIENTE = :CODIGO
)")
                         : QStringLiteral(
                             R"(  JOIN VORTA_FIN.ESPECIE_COBRANCA_REPRES L ON L.ID_ESPECIE_COBRANCA = E.ID_ESPECIE_COBRANCA
 WHERE L.CODIGO_REPRESENTANTE = :CODIGO
)"))
            + QStringLiteral(
                R"(   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(E.ID_ESPECIE_COBRANCA,
       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)"));
    forms::Vincula(*q,
        {{"CODIGO",
             Valor(doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"))},
            {"SEQUENCIAL_CONDICAO_PAGAMENTO", Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
    // The query is returned bound but not opened. The caller opens it to see whether there is
    // anything to choose, and also takes its text and parameters for the search window.
    return q;
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(vcl::TObject*)
{
    Foca(DBEdit11);
    // A nonzero company parameter turns the manual search off. A null or non-numeric parameter
    // counts as 0, which leaves the search available.
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))), 0)
        != 0)
        return;
    auto especies = EspeciesPermitidas();
    especies->Open();
    // An empty list is explained here, before the search window would open with nothing in it. The
    // message follows the same client or representative choice that EspeciesPermitidas made.
    if (especies->IsEmpty()) {
        forms::Recusa(this,
            especie_pagamento_cliente != 0
                ? QStringLiteral("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na "
                                 "Condição, verifique!")
                : QStringLiteral(
                    "As Espécies de Cobrança permitidas neste Representante não estão cadastradas "
                    "na Condição, verifique!"),
            vcl::mtWarning);
    }
    // The search gets the same text and the same bound values as the query just tested, so it
    // shows the very list that was found not to be empty.
    QList<QPair<QString, rtl::Variant>> valores;
    for (int i = 0; i < especies->Params().Count(); ++i)
        valores << qMakePair(especies->Params().Items(i)->Name(), especies->Params().Items(i)->Value());
    const rtl::Variant escolha = Pesquisa(especies->SQL().Text(), 2, 1, 3, valores);
    if (escolha.IsNull() || escolha.IsEmpty())
        return;
    Define(QStringLiteral("ID_ESPECIE_COBRANCA"), escolha);
    // As with the condition, writing the field does not run its checks, so the exit handler is
    // called by hand.
    DBEdit11Exit(DBEdit11);
}

void TF_DigitacaoPedidoDetalhe::DBEdit11KeyDown(vcl::TObject*, int& Key, vcl::TShiftState)
{
    if (Key == kF3 && B_EspeciePagamento->Enabled())
        B_EspeciePagamento->Click();
}

// Accepts the species in two steps: it must be allowed for the payment condition, and it must be
// on the client's or the representative's list. After that the species is marked good, the card
// panel is shown or hidden and the focus moves on. The search button also ends here, so a picked
// species passes the same tests as a typed one.
void TF_DigitacaoPedidoDetalhe::DBEdit11Exit(vcl::TObject*)
{
    if (DBEdit11->Text().isEmpty()) {
        if (EditandoOuInserindo())
            for (const char* c :
                {"DESCRICAO_ESPECIE_COBRANCA", "TIPO_ESPECIE_COBRANCA", "DESCR_VALOR_MIN_PARCELA"})
                Define(QLatin1String(c), rtl::Variant::Null());
        return;
    }
    // With no species key, or with nothing changed, the handler stops before the checks and leaves
    // EspeciePagamento_OK as it was.
    if (Nulo(QStringLiteral("ID_ESPECIE_COBRANCA")) || Numero(QStringLiteral("ID_ESPECIE_COBRANCA")) == 0
        || !Alterou())
        return;
    // The package judges a species against a condition, so this test waits until the order has
    // one.
    if (Numero(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")) > 0) {
        auto q = kalder2::Consulta(this,
            QStringLiteral(
                R"(SELECT ID_ESPECIE_COBRANCA, DESCRICAO, TIPO, VALIDA_MINIMO_PARCELAS, VALOR_MINIMO_PARCELA
  FROM VORTA_FIN.ESPECIE_COBRANCA
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(ID_ESPECIE_COBRANCA,
       :SEQUENCIAL_CONDICAO_PAGAMENTO) = 1)"));
        forms::Vincula(*q,
            {{"ID_ESPECIE_COBRANCA", Valor(QStringLiteral("ID_ESPECIE_COBRANCA"))},
                {"SEQUENCIAL_CONDICAO_PAGAMENTO", Valor(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))}});
        q->Open();
        if (q->IsEmpty()) {
            forms::Recusa(this,
                QStringLiteral(
                    "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"),
                vcl::mtWarning, [this] {
                    Define(QStringLiteral("DESCRICAO_ESPECIE_COBRANCA"), rtl::Variant::Null());
                    Define(QStringLiteral("DESCR_VALOR_MIN_PARCELA"), rtl::Variant::Null());
                });
        }
        // Reached with a row in the query, as long as forms::Recusa does not return from the
        // refusal above.
        DefineEspecie(*q);
    }
    // When the company parameter is nonzero, the list is not checked, just as the manual search is
    // turned off in B_EspeciePagamentoClick. Both tests must read the parameter in the same way.
    if (rtl::StrToFloatDef(rtl::VarToStr(ParametroVenda(QStringLiteral("BUSCA_ESPECIE_COBRANCA_VENDA"))), 0)
        == 0) {
        // The same choice as in EspeciesPermitidas: a client with species of its own is held to
        // that list, any other to the representative's. If the two differed, a species offered by
        // the search could be refused here.
        const bool doCliente = especie_pagamento_cliente != 0;
        auto lista = kalder2::Consulta(this,
            doCliente ? QStringLiteral(R"(SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_CLIENTE = :CODIGO)")
                      : QStringLiteral(R"(SELECT 1 FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA AND CODIGO_REPRESENTANTE = :CODIGO)"));
        forms::Vincula(*lista,
            {{"ID_ESPECIE_COBRANCA", Valor(QStringLiteral("ID_ESPECIE_COBRANCA"))},
                {"CODIGO",
                    Valor(doCliente ? QStringLiteral("CODIGO_CLIENTE")
                                    : QStringLiteral("CODIGO_REPRESENTANTE"))}});
        lista->Open();
        if (lista->IsEmpty()) {
            forms::Recusa(this,
                doCliente ? QStringLiteral("Essa Espécie Cobrança não é autorizada para este Cliente!")
                          : QStringLiteral("Essa Espécie Cobrança não é deste Representante!"),
                vcl::mtWarning);
        }
    }
    EspeciePagamento_OK = true;
    // 'CT' is the credit card type. The same value also exempts the order from the credit check
    // and the per-order limit further down.
    const bool cartao = Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT");
    pnlSituacaoPagamento->SetVisible(cartao);
    // The waiting text is a starting value, written only over a null, so a situation already
    // recorded for the card is not lost when the field is left again.
    if (cartao && EditandoOuInserindo() && Nulo(QStringLiteral("DESCRICAO_CARTAO_SITUACAO")))
        Define(QStringLiteral("DESCRICAO_CARTAO_SITUACAO"), QStringLiteral("Aguardando geração do link."));
    AjustaPainelSituacaoCliente();
    TestaCabecalhoCompleto();
    Foca(CheckBox1);
}

// Looks for a default species in three places and stops at the first that gives one: the client's
// own list, its latest invoiced order, then the company's parameter. It returns 0 when none does,
// which the caller must treat as no species. For a client with no list whose last such order used
// species 7, the result is 7 and the parameter is not read. Just the client's own species are
// tested against the condition; the two fallbacks come back as stored.
double TF_DigitacaoPedidoDetalhe::buscaEspecieCobrancaPadrao(
    double codigoEmpresa, double codigoCliente, double codigoCategoria, double sequencialCondicaoPagamento)
{
    // The client's own species, one marked default first.
    auto proprias = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT EC.ID_ESPECIE_COBRANCA FROM VORTA_FIN.ESPECIE_COBRANCA_CLIENTE EC
  JOIN VORTA_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = EC.ID_ESPECIE_COBRANCA
 WHERE EC.CODIGO_CLIENTE = :CLIENTE
   AND VORTA_FIN.PKG_ESPECIE_COBRANCA.ESPECIE_COBRANCA_PERMITIDA(EC.ID_ESPECIE_COBRANCA, :CONDICAO) = 1
 ORDER BY NVL(EC.PADRAO, 0) DESC)"));
    forms::Vincula(*proprias, {{"CLIENTE", codigoCliente}, {"CONDICAO", sequencialCondicaoPagamento}});
    proprias->Open();
    double especie = 0;
    // Only the first row counts. A species marked default sorts to the top; with none marked, the
    // order among the rows is left to the database.
    if (!proprias->IsEmpty())
        especie = proprias->Fields(0)->AsFloat();
    else {
        // The species of the client's latest invoiced order of that category and company.
        auto ultima
            = kalder2::Consulta(this, QStringLiteral(R"(SELECT P.ID_ESPECIE_COBRANCA FROM VORTA_VEN.PEDIDO P
 WHERE P.SITUACAO = 'F' AND P.CODIGO_CLIENTE = :CLIENTE
   AND P.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA AND P.CODIGO_EMPRESA = :EMPRESA
   AND P.DATA_CRIACAO = (SELECT MAX(P2.DATA_CRIACAO) FROM VORTA_VEN.PEDIDO P2
                          WHERE P2.SITUACAO = 'F' AND P2.CODIGO_CLIENTE = :CLIENTE
                            AND P2.SEQUENCIAL_CATEGORIA_PEDIDO = :CATEGORIA
                            AND P2.CODIGO_EMPRESA = :EMPRESA))"));
        forms::Vincula(*ultima,
            {{"CLIENTE", codigoCliente}, {"CATEGORIA", codigoCategoria}, {"EMPRESA", codigoEmpresa}});
        ultima->Open();
        // A latest order without a species keeps the 0, so the search goes on to the company's
        // default.
        if (!ultima->IsEmpty() && !ultima->Fields(0)->IsNull())
            especie = ultima->Fields(0)->AsFloat();
    }
    if (especie == 0) {
        const rtl::Variant padrao = BuscaValor(this, QStringLiteral("VORTA_VEN.PARAMETROS"),
            QStringLiteral("ID_ESPECIE_COBRANCA_PADRAO"), QStringLiteral("CODIGO_EMPRESA"), QString(),
            codigoEmpresa);
        // A missing parameter or one that is not a number gives 0, the same as finding nothing.
        especie = padrao.IsNull() ? 0.0 : rtl::StrToFloatDef(rtl::VarToStr(padrao), 0);
    }
    return especie;
}

// --- minimum order value

bool TF_DigitacaoPedidoDetalhe::ValidaPedidoMinimo()
{
    // A client with species of its own has no minimum.
    qtd_item_expedido = 0;
    // Set on each call before any early return, so a false left by an earlier call does not carry
    // over.
    exibeMensagem = true;
    if (especie_pagamento_cliente != 0)
        return true;
    // Counts the dispatched items whose dispatched quantity is exactly zero. A null quantity does
    // not match and is not counted.
    auto expedidos = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT COUNT(*)QTD_ITEM_EXPEDIDO FROM VORTA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND EXPEDIDO = 1 AND QUANTIDADE_EXPEDIDO = 0)"));
    expedidos->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    expedidos->Open();
    // COUNT gives one row even for an order without items, so the field can be read without
    // testing for empty.
    qtd_item_expedido = expedidos->Fields(0)->AsInteger();
    auto especie = kalder2::Consulta(
        this, QStringLiteral(R"(SELECT /*PRG# 0263*/ * FROM VORTA_FIN.ESPECIE_COBRANCA_REPRES
 WHERE ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA
   AND CODIGO_REPRESENTANTE = :CODIGO_REPRESENTANTE)"));
    forms::Vincula(*especie,
        {{"ID_ESPECIE_COBRANCA", Valor(QStringLiteral("ID_ESPECIE_COBRANCA"))},
            {"CODIGO_REPRESENTANTE", Valor(QStringLiteral("CODIGO_REPRESENTANTE"))}});
    especie->Open();
    // There is nothing to hold the order to when the representative has no row for the species or
    // the order has no items. Both are overruled by dispatched items with no quantity: one such
    // item sends the order on to the test below, even with a minimum of 0.
    if ((especie->IsEmpty() || !Aberta(Q_Item_Pedido)) && qtd_item_expedido == 0)
        return true;
    // Leaving keeps the save question: the window is not saved on the way out.
    if (!sair)
        exibeMensagem = false;
    const double minimo = especie->IsEmpty() ? 0.0 : NumeroCampo(especie.get(), "PEDIDO_MINIMO");
    // This gathers the facts and leaves the decision to AbaixoDoMinimo. An order with no open item
    // rows counts as a total of 0, and a missing species row counts as a minimum of 0.
    if (AbaixoDoMinimo({
            .Minimo = minimo,
            .Total = Aberta(Q_Item_Pedido) ? NumeroCampo(Q_Item_Pedido, "VALOR_TOTAL_GERAL_PEDIDO") : 0.0,
            .ItensExpedidosSemQuantidade = qtd_item_expedido,
            .GravandoOuFechando = GravandoPedido || FechandoPedido,
        })) {
        const QString texto = QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ")
            + rtl::FormatFloat(QStringLiteral("##,###,##0.00"), minimo)
            + QStringLiteral(" ) para a Espécie Pagamento ( ") + Texto(QStringLiteral("ID_ESPECIE_COBRANCA"))
            + QStringLiteral(" )!");
        // While the user is not leaving the order, being below the minimum is a plain refusal. Its
        // callback drops the saving and closing flags, so a save or close that was under way does
        // not stay marked. The question below is meant for leaving and relies on forms::Recusa not
        // returning.
        if (!sair) {
            forms::Recusa(this, texto, vcl::mtError,
                [this] { GravandoPedido = permiteFechar = FechandoPedido = false; });
        }
        const int escolha
            = Application()->MessageDlg(texto + QStringLiteral("\nDeseja continuar digitando o pedido?"),
                vcl::mtError, {vcl::mbOK, vcl::mbCancel});
        // Deleting the items is asked for in so many words: "Cancel" alone
        // would not say what it costs.
        if (escolha != vcl::mrCancel
            || Application()->MessageDlg(QStringLiteral("Os itens deste pedido serão excluídos. Confirma a "
                                                        "exclusão dos itens e a saída do pedido?"),
                   vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
                != vcl::mrYes) {
            // The user stays in the order, so every flag of the save or exit is cleared first.
            // Abort raises the silent exception that stops the caller, and nothing after it would
            // run.
            GravandoPedido = sair = permiteFechar = FechandoPedido = false;
            rtl::Abort();
        }
        ExcluiItensPedido();
        // With the items gone the window may close. It returns here so that the save further down
        // is not run for an order that was just emptied.
        permiteFechar = true;
        FechandoPedido = false;
        return true;
    }
    // Saves an order that passed and puts the row back into edit, so the user can go on typing.
    // When leaving, the save is skipped.
    if (EditandoOuInserindo() && !sair) {
        Grava();
        MainTable->Edit();
    }
    permiteFechar = true;
    return true;
}

// The order's items go in the order's own transaction on the host session,
// as one unit: a failure undoes only the delete, and nothing else pending on
// the session is committed here; the order's save or its leaving decides.
void TF_DigitacaoPedidoDetalhe::ExcluiItensPedido()
{
    // The unit is opened on the item query's own database, which puts the delete on the same
    // session as the order. If ExecSQL raises, Commit is not reached and the item query is not
    // reopened.
    data::TUnitOfWork unidade(*Q_Item_Pedido->Database(), data::TUnitOfWork::Inner);
    auto exclui = kalder2::Consulta(this, QStringLiteral(R"(DELETE /*PRG# 0263*/ FROM VORTA_VEN.ITEM_PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    exclui->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    exclui->ExecSQL();
    unidade.Commit();
    // The open query still holds the deleted rows and their total until it is run again. Reopening
    // uses the parameters already bound.
    Q_Item_Pedido->Close();
    Q_Item_Pedido->Open();
}

// --- limits

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteCredito(double valorPendente, bool atualizaItem)
{
    // A card order reads no credit.
    if (Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT"))
        return false;
    // Live figures are read again at each check, because debts may have changed since the panel
    // was filled. Replicated figures are read just when the query is closed; otherwise those on
    // the panel serve.
    if (!Q_Credito_Cliente->Active() || rtl::VarToStr(vUtilizaLimiteCreditoRpl) != QStringLiteral("1"))
        AtualizaCreditoCliente();
    // Without the client's figures the order is refused, never let through.
    if (!Aberta(Q_Credito_Cliente))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o limite de crédito do cliente."));
    const double disponivel = NumeroCampo(Q_Credito_Cliente, "VALOR_DISPONIVEL");
    // Only an item being posted takes the figure: putting a browsed item
    // into edit for it would post that item, with all its rules, later on.
    if (atualizaItem && Q_Item_Pedido->Active()
        && (Q_Item_Pedido->State() == data::dsEdit || Q_Item_Pedido->State() == data::dsInsert))
        Q_Item_Pedido->FieldByName(QStringLiteral("LIMITE_CREDITO_CLIENTE"))->SetAsFloat(disponivel);
    // The category is reopened with the order's present value, since it may have changed after the
    // last read. Should it have no row, the category is taken as not blocking.
    Q_Categoria->Close();
    Q_Categoria->ParamByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")));
    Q_Categoria->Open();
    TFigurasCredito figuras = FigurasCredito(valorPendente);
    figuras.CategoriaBloqueiaPorLimite
        = Aberta(Q_Categoria) && NumeroCampo(Q_Categoria, "BLOQUEIO_POR_LIMITE") == 1;
    // The comparison itself is in UltrapassaCredito; this method just makes sure that its figures
    // are fresh and complete.
    return UltrapassaCredito(figuras);
}

// The client's figures as Q_Credito_Cliente holds them, and the order's.
TFigurasCredito TF_DigitacaoPedidoDetalhe::FigurasCredito(double valorPendente)
{
    // The caller must have checked that Q_Credito_Cliente has a row, as the three limit checks do,
    // because a missing row would give zeros here that look like real figures. The category's
    // block and the day's other orders are not filled in; the checks that need them set them on
    // the result.
    return {
        .Cartao = Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT"),
        .ValorPedido = Numero(QStringLiteral("VALOR_TOTAL")),
        .ValorPendente = valorPendente,
        .Disponivel = NumeroCampo(Q_Credito_Cliente, "VALOR_DISPONIVEL"),
        .ClienteBloqueiaPorLimite = NumeroCampo(Q_Credito_Cliente, "BLOQUEIO_LIMITE_CLIENTE") == 1,
        .LimitePedido = NumeroCampo(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO"),
        .LimitePedidoRede = NumeroCampo(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE"),
    };
}

// Runs the checks in a fixed order: credit first, then the limit per order or the limit per day,
// depending on the client. The first one exceeded shows its message and aborts, so the user sees
// one reason at a time. Coming back normally means that all the checks passed.
void TF_DigitacaoPedidoDetalhe::ValidaLimitesCliente(
    double valorPendente, const std::function<void()>& aposMensagem)
{
    // The client is read before the checks because its row chooses between the two limits, and
    // UltrapassouLimiteDia takes the client's code from it.
    Q_Cliente->Close();
    forms::Vincula(*Q_Cliente,
        {{"CODIGO_ENTIDADE", Valor(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))},
            {"CODIGO_EMPRESA", Valor(QStringLiteral("CODIGO_EMPRESA"))}});
    Q_Cliente->Open();
    auto recusa = [this, &aposMensagem](const QString& texto) {
        Application()->MessageBox(texto, kAdvertencia, vcl::MB_ICONWARNING);
        // The callback runs after the message and before Abort, which does not return. An empty
        // std::function would throw when called, hence the test.
        if (aposMensagem)
            aposMensagem();
        rtl::Abort();
    };
    // Passing true lets the item being posted record the available credit that it was checked
    // against.
    if (UltrapassouLimiteCredito(valorPendente, true))
        recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"));
    // 'D' selects the limit per day. If the client's row was not found, this is false and the
    // limit per order applies, so one of the two is still checked.
    const bool porDia = Aberta(Q_Cliente)
        && Q_Cliente->FieldByName(QStringLiteral("TIPO_LIMITE_PEDIDO"))->AsString() == QStringLiteral("D");
    if (!porDia && UltrapassouLimitePedido(valorPendente))
        recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Pedido do Cliente !"));
    if (porDia && UltrapassouLimiteDia(valorPendente))
        recusa(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"));
}

// The client's credit figures, read when not yet read. A limit that cannot
// be read refuses the order instead of lifting the limit.
void TF_DigitacaoPedidoDetalhe::LeLimitePedido()
{
    // Figures already open are used without another read. After the credit check in
    // ValidaLimitesCliente they are the ones it has just used.
    if (!Q_Credito_Cliente->Active())
        AtualizaCreditoCliente();
    if (!Aberta(Q_Credito_Cliente))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o limite por pedido do cliente."));
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimitePedido(double valorPendente)
{
    // A card order reads no limit.
    if (Texto(QStringLiteral("TIPO_ESPECIE_COBRANCA")) == QStringLiteral("CT"))
        return false;
    LeLimitePedido();
    // Safe to build the figures here because LeLimitePedido raises when there is no client row.
    return UltrapassaLimitePedido(FigurasCredito(valorPendente));
}

bool TF_DigitacaoPedidoDetalhe::UltrapassouLimiteDia(double valorPendente)
{
    // A card order leaves the credit check before reading anything, so the figures may still be
    // closed at this point. The card case is not decided here; it goes to the rule through the
    // Cartao figure.
    if (!Q_Credito_Cliente->Active())
        AtualizaCreditoCliente();
    if (!Aberta(Q_Credito_Cliente) || !Aberta(Q_Cliente))
        throw rtl::Exception(QStringLiteral("Não foi possível ler o limite por dia do cliente."));
    // The parameters are bound to the closed query, and the date is cut to the day because the
    // statement compares it with TRUNC(DATA_EMISSAO): 14:30 of a day would match no order.
    // LIMITE_REDE above 0 widens the sum to the whole network, while 0 keeps it to this client.
    Q_Pedidos_Dia->Close();
    forms::Vincula(*Q_Pedidos_Dia,
        {{"P_CODIGO_CLIENTE", Q_Cliente->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value()},
            {"P_SEQUENCIAL_PEDIDO", Numero(QStringLiteral("SEQUENCIAL_PEDIDO"))},
            {"P_DATA_EMISSAO", rtl::DateOf(Campo(QStringLiteral("DATA_EMISSAO"))->AsDateTime())},
            {"LIMITE_REDE", NumeroCampo(Q_Credito_Cliente, "VALOR_LIMITE_PEDIDO_REDE")}});
    Q_Pedidos_Dia->Open();
    TFigurasCredito figuras = FigurasCredito(valorPendente);
    // This sum leaves out the order on screen, whose value comes separately in ValorPedido and
    // ValorPendente. Including it here would count it twice.
    figuras.PedidosDoDia = NumeroCampo(Q_Pedidos_Dia, "VALOR_TOTAL");
    return UltrapassaLimiteDia(figuras);
}

// --- credit panel

void TF_DigitacaoPedidoDetalhe::Q_Credito_ClienteAfterOpen(data::TDataSet* DataSet)
{
    // Runs after each opening of the credit query and redraws the panel from nothing: formats,
    // colours, then which buttons and texts show. Everything has to be set both ways, since the
    // previous client's state is still on the controls.
    for (const char* c :
        {"VALOR_LIMITE_PEDIDO_REDE", "VALOR_LIMITE_PEDIDO", "VALOR_DEBITO_TOTAL", "VALOR_CREDITO_TOTAL",
            "VALOR_DISPONIVEL", "VALOR_DISPONIVEL_EXIBICAO", "VALOR_DEBITO_FINANCEIRO",
            "VALOR_TOLERANCIA_CTG", "VALOR_DEBITO_PEDIDOS_PENDENTES", "VALOR_DEBITO_PED_EXIBICAO"})
        if (data::TField* f = DataSet->FindField(QLatin1String(c)))
            f->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
    // The panel's texts were drawn as the data opened: again, formatted.
    for (vcl::TDBText* t : {dbLimitePedidoC, dbLimiteCreditoC, dbTolLimiteCreditoC, dbSaldoC, dbPedPendenteC,
             dbLimitePedidoR, dbLimiteCreditoR, dbTolLimiteCreditoR, dbDebitoR, dbSaldoR, dbPedPendenteR})
        t->SetDataField(t->DataField());
    const bool temLinha = !DataSet->IsEmpty();
    // Red marks figures that are not up to date: no client row, or situation 0, as for a client
    // without replicated history. The live statement returns 1 and so shows black.
    dbObsAtualizacaoLimiteCredito->Font()->SetColor(
        temLinha && NumeroCampo(DataSet, "SITUACAO_ATUALIZACAO") != 0 ? vcl::clBlack : vcl::clRed);
    // An available value of exactly 0.00 is already red, and 0.01 is navy. Without a client row it
    // is red as well.
    const vcl::TColor saldo
        = !temLinha || NumeroCampo(DataSet, "VALOR_DISPONIVEL") <= 0 ? vcl::clRed : vcl::clNavy;
    dbSaldoC->Font()->SetColor(saldo);
    dbSaldoR->Font()->SetColor(saldo);
    if (temLinha && NumeroCampo(DataSet, "FORMA_ANALISE_CREDITO") == 2) {
        // Outside credit analysis: the figures are the analyst's, not refreshed here.
        pnlLogoAnaliseCredito->SetVisible(true);
        dbObsAtualizacaoLimiteCredito->SetVisible(false);
        btnAtualizaLimiteCredito->SetVisible(false);
        B_SolicitaCredito->SetVisible(false);
        // The logo is read again here rather than kept, and the other branch closes the query.
        Q_LogoAnaliseCredito->Close();
        Q_LogoAnaliseCredito->ParamByName(QStringLiteral("FORMA_ANALISE_CREDITO"))->SetAsFloat(2);
        Q_LogoAnaliseCredito->Open();
        QPixmap logo;
        // With no row, or with bytes that are not a readable JPG, the pixmap stays null and the
        // image is cleared instead of keeping an old logo.
        if (Aberta(Q_LogoAnaliseCredito))
            logo.loadFromData(Q_LogoAnaliseCredito->Fields(0)->AsBytes(), "JPG");
        // The logo is fitted inside 160 by 60 with its proportions kept: 400 by 100 becomes 160 by
        // 40, and 100 by 100 becomes 60 by 60. Smaller logos are enlarged in the same way.
        imgLogoAnaliseCredito->SetPicture(
            logo.isNull() ? logo : logo.scaled(160, 60, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        return;
    }
    // Undoes what the branch above may have left on the panel for the previous client.
    pnlLogoAnaliseCredito->SetVisible(false);
    Q_LogoAnaliseCredito->Close();
    // The refresh button and its note belong to the replicated figures. Live figures are read from
    // the source at each opening, so both stay hidden for them.
    const bool replicado = rtl::VarToStr(vUtilizaLimiteCreditoRpl) == QStringLiteral("1");
    dbObsAtualizacaoLimiteCredito->SetVisible(replicado);
    btnAtualizaLimiteCredito->SetVisible(replicado);
    Q_ValidaBotaoSolicitaCredito->Close();
    Q_ValidaBotaoSolicitaCredito->ParamByName(QStringLiteral("CODIGO_EMPRESA"))
        ->SetValue(RetornaEmpresaAtual(this));
    Q_ValidaBotaoSolicitaCredito->Open();
    const bool permissao = Aberta(Q_ValidaBotaoSolicitaCredito);
    // Two separate permissions of the current company: the credit control decides whether the
    // button is seen, and SOLICITAR_CREDITO whether it can be pressed. With no row it is both
    // hidden and disabled.
    B_SolicitaCredito->SetVisible(
        permissao && NumeroCampo(Q_ValidaBotaoSolicitaCredito, "ATIVAR_CONTROLE_ANALI_CREDITO") == 1);
    B_SolicitaCredito->SetEnabled(
        permissao && NumeroCampo(Q_ValidaBotaoSolicitaCredito, "SOLICITAR_CREDITO") == 1);
}

void TF_DigitacaoPedidoDetalhe::btnAtualizaLimiteCreditoClick(vcl::TObject*)
{
    if (Application()->MessageBox(
            QStringLiteral(
                "Deseja sincronizar os dados do cliente (Informações de Crédito) de acordo com a Matriz?"),
            QStringLiteral(".:: Atenção ::."), vcl::MB_ICONWARNING | vcl::MB_YESNO)
        != vcl::IDYES)
        return;
    if (Texto(QStringLiteral("CODIGO_CLIENTE")).trimmed().isEmpty()) {
        Application()->MessageBox(
            QStringLiteral("É necessário informar o cliente para poder atualizar a Situação !!"),
            kAdvertencia, vcl::MB_ICONWARNING);
        // The client field may be unable to take the focus at this moment; the panel around the
        // client then takes it instead.
        if (DBEdit4->CanFocus())
            Foca(DBEdit4);
        else
            Foca(Panel_AgenteCliente);
        return;
    }
    // The second question comes up only when the flag says that the client was already refreshed.
    // Yes clears the flag before the read below; No leaves it set, and the read is still called.
    if (vExecutouAtualizacaoLimiteCredCliente
        && Application()->MessageBox(
               QStringLiteral("O cliente deste pedido já atualizou os dados recentemente. "
                              "Deseja realmente atualizar os dados novamente?"),
               kAdvertencia, vcl::MB_ICONWARNING | vcl::MB_YESNO)
            == vcl::IDYES)
        vExecutouAtualizacaoLimiteCredCliente = false;
    AtualizaCreditoCliente();
}

// The request list is only the request detail's data; both are freed
// when the request ends, also when it fails.
void TF_DigitacaoPedidoDetalhe::B_SolicitaCreditoClick(vcl::TObject*)
{
    // The request needs a client, so without one the user is sent back to the client field. The
    // lines below rely on forms::Recusa not returning.
    if (Nulo(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))) {
        forms::Recusa(this, QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"),
            vcl::mtInformation, [this] { Foca(DBEdit4); });
    }
    auto lista = std::make_unique<TF_Solicita_Alteracao_Limite_Credito>(this);
    lista->F_Solicita_Alteracao_Limite_Credito_Detalhe->DadosCliente(
        Numero(QStringLiteral("CODIGO_CLIENTE")), QStringLiteral("PD"));
}

} // namespace kalder2
