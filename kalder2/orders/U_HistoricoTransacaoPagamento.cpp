/*
 * Shows the card transactions of one order in a grid that allows no editing, inserting or
 * deleting. The constructor builds the query, data source and grid and links them, but opens
 * nothing. A caller first passes the order key through SetSequencialPedido; showing the form then
 * makes FormShow bind that key and run the query, and the query's AfterOpen event formats the
 * amounts.
 */
#include "orders/U_HistoricoTransacaoPagamento.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Query.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridLevel.h"

namespace kalder2 {

namespace {

// One grid column: the result field it reads and its heading. Each campo must match a column or
// alias of the SELECT in the constructor, and the columns are created in array order.
struct Coluna
{
    const char* campo;
    const char* titulo;
};

// The codes are shown as words by the statement itself.
const Coluna kColunas[] = {
    {"DESCRICAO_OPERACAO", "Operação"},
    {"DATA", "Data"},
    {"DATA_EVENTO", "Data Evento"},
    {"VIGENCIA_AUTORIZACAO", "Vigência"},
    {"VALOR", "Valor"},
    {"DESCRICAO_STATUS", "Status"},
    {"SIGNIFICADO", "Motivo"},
};

} // namespace

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    // An unlisted operation code decodes to null, while an unlisted or null status falls through
    // to the default: 3 gives 'Negado', 8 gives 'Chargeback'. The left join keeps transactions
    // whose reason code has no match, leaving SIGNIFICADO null.
    Q_HistoricoTransacaoPagamento = NovaQuery(
        this, QStringLiteral("Q_HistoricoTransacaoPagamento"), QStringLiteral(R"(SELECT H.OPERACAO,
       DECODE(H.OPERACAO, 'A', 'Pré-Autorização Crédito', 'C', 'Cancelamento',
              'P', 'Consulta Pré-Autorização', 'F', 'Consulta Faturamento',
              'V', 'Captura de Valor') DESCRICAO_OPERACAO,
       H.DATA, H.DATA_EVENTO, H.VIGENCIA_AUTORIZACAO, H.VALOR, H.STATUS,
       DECODE(H.STATUS, 1, 'Pendente', 2, 'Pago', 3, 'Negado', 4, 'Expirado', 5, 'Cancelado',
              6, 'Não Finalizado', 7, 'Autorizado', 'Chargeback') DESCRICAO_STATUS,
       M.SIGNIFICADO
  FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H
  LEFT JOIN VORTA_VEN.MOTIVO_AUTORIZACAO_PAGAMENTO M ON M.CODIGO_RESPOSTA = H.MOTIVO
 WHERE H.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
 ORDER BY H.DATA, H.DATA_EVENTO)"));
    DS_HistoricoTransacaoPagamento
        = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_HistoricoTransacaoPagamento"));
    cxGridTransacao = rtl::Novo<vcl::TcxGrid>(this, QStringLiteral("cxGridTransacao"));
    cxGridTransacaoDBTableView1 = cxGridTransacao->CreateView<vcl::TcxGridDBTableView>();
    cxGridTransacaoDBTableView1->SetName(QStringLiteral("cxGridTransacaoDBTableView1"));
    cxGridTransacaoLevel1 = cxGridTransacao->Levels()->Add();
    cxGridTransacaoLevel1->SetName(QStringLiteral("cxGridTransacaoLevel1"));
    for (const Coluna& c : kColunas) {
        vcl::TcxGridColumn* col = cxGridTransacaoDBTableView1->CreateColumn();
        col->SetName(QStringLiteral("cxGridTransacaoDBTableView1") + QLatin1String(c.campo));
        col->SetFieldName(QLatin1String(c.campo));
        // The headings carry accents and are therefore read as UTF-8; the field names are plain
        // ASCII, for which Latin-1 is enough.
        col->SetCaption(QString::fromUtf8(c.titulo));
    }

    SetName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    SetCaption(QStringLiteral("Histórico Transação Pagamento"));
    resize(900, 360);
    Position = vcl::poScreenCenter;
    DS_HistoricoTransacaoPagamento->SetDataSet(Q_HistoricoTransacaoPagamento);
    cxGridTransacaoDBTableView1->DataController()->SetDataSource(DS_HistoricoTransacaoPagamento);
    cxGridTransacaoDBTableView1->OptionsData.Editing = false;
    cxGridTransacaoDBTableView1->OptionsData.Inserting = false;
    cxGridTransacaoDBTableView1->OptionsData.Deleting = false;
    cxGridTransacaoDBTableView1->OptionsView.ColumnAutoWidth = true;
    cxGridTransacaoDBTableView1->OptionsView.GroupByBox = false;
    cxGridTransacaoLevel1->SetGridView(cxGridTransacaoDBTableView1);
    cxGridTransacao->SetParent(this);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    Q_HistoricoTransacaoPagamento->AfterOpen
        = [this](data::TDataSet* d) { Q_HistoricoTransacaoPagamentoAfterOpen(d); };
    Created();
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento() = default;

// Only stores the key; rows already on screen stay until the form is shown again.
void TF_HistoricoTransacaoPagamento::SetSequencialPedido(double ASequencialPedido)
{
    VSequencialPedido = ASequencialPedido;
}

void TF_HistoricoTransacaoPagamento::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    // Closing before the key is bound and reopening afterwards makes every show read the history
    // anew, even for the same order.
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetAsFloat(VSequencialPedido);
    Q_HistoricoTransacaoPagamento->Open();
}

void TF_HistoricoTransacaoPagamento::Q_HistoricoTransacaoPagamentoAfterOpen(data::TDataSet* DataSet)
{
    // Groups thousands and fixes two decimals, so 1234.5 appears as 1,234.50 with the locale's own
    // separators. Hooked to the open, it is applied again on each requery.
    DataSet->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
}

} // namespace kalder2
