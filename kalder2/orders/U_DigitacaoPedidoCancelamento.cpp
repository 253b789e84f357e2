/*
 * Asks for a cancellation reason and cancels one order in the database and at the card operator.
 * Showing the window reloads the reasons and preselects a blank one. Confirming runs the cancel
 * block as a rehearsal that is not kept, then the card step, then the same block again with a
 * commit. That order matters, because the operator's work cannot be rolled back with the database.
 * An error in any stage stops the ones after it.
 */
#include "orders/U_DigitacaoPedidoCancelamento.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/DataSource.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Database.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/Componentes.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "services/Cielo.API.Checkout.h"
#include "vcl/Application.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"
#include "vcl/ToolBar.h"

namespace kalder2 {

namespace {

using Chamada = QString (TCieloCheckout::*)(const QString&, QString&);

// One call of the operator on a client of its own. Anything but "OK" stops
// the cancellation, the order left as it is.
QString Chama(rtl::TComponent* owner, Chamada chamada, const QString& idPedido, const QString& erro)
{
    // The chosen call fills json through its reference parameter, while its return value carries
    // the status.
    QString json;
    QString resultado;
    {
        // The inner block destroys the client before the status is tested, so it is already gone
        // when the exception is raised.
        TCieloCheckout cielo(owner);
        resultado = (cielo.*chamada)(idPedido, json);
    }
    if (resultado != QLatin1String("OK"))
        throw rtl::Exception(erro + QLatin1Char('\r') + resultado);
    // Only the ConsultarPagamentoIDLink caller uses this text; the other two calls matter for
    // their status alone and drop it.
    return json;
}

} // namespace

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(rtl::TComponent* owner)
    : TF_Single_Form5(owner)
{
    btnConfirmar = forms::NovoBotao(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"),
        QStringLiteral("Confirmar o Cancelamento"), ToolBar1);
    Label1 = forms::NovoRotulo(this, QStringLiteral("Label1"), QStringLiteral("Motivo"));
    cmbMotivo = rtl::Novo<vcl::TDBLookupComboBox>(this, QStringLiteral("cmbMotivo"));
    // The UNION adds a blank row with key 0, which ORDER BY 1 places ahead of the positive keys.
    // Reason 1 is left out of the choice.
    Q_Motivo = NovaQuery(this, QStringLiteral("Q_Motivo"),
        QStringLiteral(R"(SELECT /*PRG# 0263*/ SEQUENCIAL_MOTIVO_CANCELAMENTO, DESCRICAO
  FROM VORTA_VEN.MOTIVO_CANCELAMENTO
 WHERE SEQUENCIAL_MOTIVO_CANCELAMENTO <> 1
UNION ALL
SELECT 0, ' ' FROM DUAL
 ORDER BY 1)"));
    DS_Motivo = rtl::Novo<data::TDataSource>(this, QStringLiteral("DS_Motivo"));
    Q_Pedido = NovaQuery(this, QStringLiteral("Q_Pedido"),
        QStringLiteral(R"(SELECT /*PRG# 0263*/ P.ID_LINK, P.ORDER_NUMBER_LINK, P.CARTAO_SITUACAO,
       E.TIPO, E.TIPO_INTEGRACAO_API
  FROM VORTA_VEN.PEDIDO P, VORTA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
   AND P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));

    SetName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
    SetCaption(QStringLiteral("Motivo Cancelamento Pedido"));
    resize(460, 120);
    Position = vcl::poScreenCenter;
    B_Sair->SetHint(QStringLiteral("Fechar tela"));
    DS_Motivo->SetDataSet(Q_Motivo);
    cmbMotivo->SetListSource(DS_Motivo);
    cmbMotivo->SetKeyField(QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO"));
    cmbMotivo->SetListField(QStringLiteral("DESCRICAO"));
    Label1->SetParent(this);
    Label1->SetBounds(8, 44, 60, 20);
    cmbMotivo->SetParent(this);
    cmbMotivo->SetBounds(70, 40, 380, 24);

    OnShow = [this](vcl::TObject* s) { FormShow(s); };
    btnConfirmar->OnClick = [this](vcl::TObject* s) { btnConfirmarClick(s); };
    Created();
}

TF_DigitacaoPedidoCancelamento::~TF_DigitacaoPedidoCancelamento() = default;

void TF_DigitacaoPedidoCancelamento::FormShow(vcl::TObject* Sender)
{
    TF_Single_Form5::FormShow(Sender);
    ToolBar1->MoveControl(btnConfirmar, 0);
    ToolBar1->MoveControl(B_Sair, 1);
    Q_Motivo->Close();
    Q_Motivo->Open();
    // Key 0 is the blank row of Q_Motivo, so a confirm is refused until the user picks another
    // one.
    cmbMotivo->SetKeyValue(rtl::Variant(0));
}

// Returns true without calling the operator when the charge kind is not "CT" or the order has no
// link. It returns false only after telling the user that the integration type is wrong.
bool TF_DigitacaoPedidoCancelamento::CancelaLinkCartao(const QString& idPedido)
{
    Q_Pedido->Close();
    // The query takes the order from the pedido field while the operator calls take idPedido. The
    // caller derives the text from that same field, so both mean one order.
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
    Q_Pedido->Open();
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CT"))
        return true;
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger() != 1) {
        // Cancelling would leave a payment the system cannot undo.
        Application()->MessageDlg(QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, "
                                                 "Verifique. O pedido não foi cancelado."),
            vcl::mtWarning, {vcl::mbOK});
        return false;
    }
    if (Q_Pedido->FieldByName(QStringLiteral("ID_LINK"))->AsString().trimmed().isEmpty())
        return true;
    QString orderNumber = Q_Pedido->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString().trimmed();
    // With no stored order number the operator is asked for it by link. If that answer has none
    // either, the void is skipped and only the link is deleted.
    if (orderNumber.isEmpty()) {
        const QString json = Chama(this, &TCieloCheckout::ConsultarPagamentoIDLink, idPedido,
            QStringLiteral("Erro cancelamento Cielo (ConsultarPagamentoIDLink) "));
        orderNumber = TCieloCheckout::getCamposJsonString(json, QStringLiteral("orderNumber"));
    }
    // A transaction voided by an earlier attempt is not voided twice.
    if (!orderNumber.isEmpty()
        && Q_Pedido->FieldByName(QStringLiteral("CARTAO_SITUACAO"))->AsString() != QLatin1String("C"))
        Chama(this, &TCieloCheckout::CancelarTransacao, idPedido,
            QStringLiteral("Erro cancelamento Cielo (CancelarTransacao) "));
    // Deleting the link comes after the void, so a failed void leaves the link in place. It also
    // runs when the status is already "C", which lets a repeated attempt finish this step.
    Chama(this, &TCieloCheckout::ExcluirLinkPagamento, idPedido,
        QStringLiteral("Erro cancelamento Cielo(ExcluirLinkPagamento) "));
    return true;
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(vcl::TObject*)
{
    const rtl::Variant motivo = cmbMotivo->KeyValue();
    // A null key and the blank row's 0 both count as no reason given.
    if (motivo.IsNull() || motivo.AsDouble() == 0) {
        forms::Recusa(
            this, QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"), vcl::mtWarning);
    }
    auto q = Consulta(this, QStringLiteral(R"(BEGIN /*PRG# 0263*/
  vorta_ven.pkg_pedido.cancelar(:sequencial_pedido, :data, :sequencial_motivo );
END;)"));
    // The parameters are bound once for both runs, so the rehearsal tests the very values, date
    // included, that are later committed.
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(pedido);
    q->ParamByName(QStringLiteral("data"))->SetAsDateTime(DataHoraServidor(this));
    q->ParamByName(QStringLiteral("sequencial_motivo"))->SetAsFloat(motivo.AsDouble());
    data::TDatabase* base = q->Database();
    // The database's checks come before the card operator's void: the
    // cancel runs once and is undone, so a refusal leaves the payment as it
    // is, and the order's row is free again for the card client's session.
    {
        // Nothing commits ensaio, so leaving the block undoes the run. An error from ExecSQL
        // leaves the method here, before the operator is contacted.
        data::TUnitOfWork ensaio(*base, data::TUnitOfWork::Inner);
        q->ExecSQL();
    }
    // On false the user has already seen the message; the window stays open and the order is
    // unchanged.
    if (!CancelaLinkCartao(rtl::FloatToStr(pedido)))
        return;
    // This run is the one that is kept. Close comes after Commit, so an error here leaves the
    // window open with the reason still selected.
    data::TUnitOfWork unidade(*base);
    q->ExecSQL();
    unidade.Commit();
    Close();
}

} // namespace kalder2
