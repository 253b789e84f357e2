// The end of an order's editing life in the order detail: saving, saving and
// starting a new order, leaving, closing (with the card payment link) and
// reopening, the manual release of a client that failed the registry check,
// and the rules on the child orders of a network distribution.
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "orders/U_DigitacaoPedido.h"
#include "services/U_Login_Confirmacao.h"
#include "orders/U_MotivoSintegra.h"

#include "common/RegistroEmUso.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "services/Cielo.API.Checkout.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "data/UnitOfWork.h"
#include "forms/ProtocoloRegistro.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/CheckBox.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridTableView.h"
#include "vcl/DBEdit.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBMemo.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/Memo.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <memory>

namespace kalder2 {

namespace {

// The caption doubles as state: PerguntaFecharPedido, ValidaFecharAutomatico and
// B_FecharPedidoClick compare the button's text with this constant to tell an open order from a
// closed one. A caption set from any other text would send the click into the reopening path.
const QString kFechar = QStringLiteral("&Fechar");
const QString kReabrir = QStringLiteral("&Reabrir");

// Shared start of two refusals in ReabrePedido, which append the child's number in quotes and then
// the reason.
const QString kAtencaoFilho
    = QStringLiteral("Atenção! Este pedido possui Distribuição de Rede e o pedido filho");

} // namespace

const QString& TF_DigitacaoPedidoDetalhe::SqlEspecieCobranca()
{
    // A static local is built on the first call and lives until the program ends, so the returned
    // reference stays valid for the caller.
    static const QString sql = QStringLiteral(
        R"(SELECT E.TIPO, E.ID_INTEGRACAO_API, E.TIPO_INTEGRACAO_API, E.ID_AUTO_TEXTO_INTEGRACAO
  FROM VORTA_FIN.ESPECIE_COBRANCA E
 WHERE E.ID_ESPECIE_COBRANCA = :ID_ESPECIE_COBRANCA)");
    return sql;
}

void TF_DigitacaoPedidoDetalhe::LigaGravacao()
{
    // A wait for the order held by another station ends with its name.
    B_Grava->OnClick = [this](vcl::TObject* s) { NoPedido([&] { B_GravaClick(s); }); };
    // Saving, starting a new order and closing go through NoPedido because they can wait on a row
    // locked elsewhere; the two window events below are wired directly.
    B_Novo->OnClick = [this](vcl::TObject* s) { NoPedido([&] { B_NovoClick(s); }); };
    OnCloseQuery = [this](vcl::TObject* s, bool& c) { FormCloseQuery(s, c); };
    OnClose = [this](vcl::TObject* s, vcl::TCloseAction& a) { FormClose(s, a); };
    B_FecharPedido->OnClick = [this](vcl::TObject* s) { NoPedido([&] { B_FecharPedidoClick(s); }); };
    btnHabilitaPedido->OnClick = [this](vcl::TObject* s) { btnHabilitaPedidoClick(s); };
}

void TF_DigitacaoPedidoDetalhe::NoPedido(const std::function<void()>& acao)
{
    // The key and number are read at the moment of the click, not when the handlers are wired, so
    // they belong to the row that is current then.
    ComPedido(
        this, Numero(QStringLiteral("SEQUENCIAL_PEDIDO")), Texto(QStringLiteral("NUMERO_PEDIDO")), acao);
}

// --- saving and leaving

void TF_DigitacaoPedidoDetalhe::B_GravaClick(vcl::TObject* Sender)
{
    // The network distribution is posted first so that the checks and a possible close work on
    // what was typed in it.
    PostaDistribuicaoRede();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    // An order on a load list is closed here without asking. The question that follows needs an
    // empty load list and an open caption, so an order closed by this call is not asked about
    // again.
    ValidaFecharAutomatico();
    PerguntaFecharPedido();
    // The inherited save comes last: a refusal thrown by a check above leaves this method before
    // it is reached.
    TF_DetailGrid5::B_GravaClick(Sender);
    GravandoPedido = false;
}

void TF_DigitacaoPedidoDetalhe::B_NovoClick(vcl::TObject* Sender)
{
    // The previous order may have left the client and representative controls disabled, and a new
    // order needs them for input.
    LiberaClienteRepresentante();
    GravandoPedido = true;
    ValidaPedidoMinimo();
    ValidaPedidoCliente();
    F_DigitacaoPedido->altera = false;
    Foca(vFiltro_digitacao_pedido == QLatin1String("R") ? static_cast<vcl::TWinControl*>(DBEdit1)
                                                        : static_cast<vcl::TWinControl*>(dbEquipeVenda));
    // The value is 0 while the inherited handler runs on an order that has items and 1 when it has
    // none; it returns to 1 once the new record is started.
    realiza_consulta = Q_Item_Pedido->IsEmpty() ? 1 : 0;
    // The caption must match FECHADO before the next two calls, since both read it to decide
    // whether the order is still open.
    AtualizaBotaoFechar();
    ValidaFecharAutomatico();
    PerguntaFecharPedido();
    TF_DetailGrid5::B_NovoClick(Sender);
    realiza_consulta = 1;
    GravandoPedido = false;
    // FormClose reads this flag to decide whether an order left without items may be offered for
    // deletion, so it is set after the inherited handler has started the new record.
    F_DigitacaoPedido->novo = true;
    F_DigitacaoPedido->altera = false;
    vExecutouAtualizacaoLimiteCredCliente = false;
}

// An open order on no load list: the user says whether it is closed now.
void TF_DigitacaoPedidoDetalhe::PerguntaFecharPedido()
{
    // The tests run left to right, so the dialog appears just for an open order with no load list.
    // FechaPedido is called directly, not through the button's handler, which would also close the
    // window after a successful close.
    if (Nulo(QStringLiteral("SEQUENCIAL_ROMANEIO")) && B_FecharPedido->Caption() == kFechar
        && Application()->MessageDlg(
               QStringLiteral("Fechar o pedido?"), vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
            == vcl::mrYes)
        FechaPedido();
}

void TF_DigitacaoPedidoDetalhe::LiberaClienteRepresentante()
{
    for (vcl::TControl* c :
        std::initializer_list<vcl::TControl*>{DBEdit1, b_representante, DBEdit4, B_Cliente})
        c->SetEnabled(true);
}

// Leaving: the field checks that run on the way out skip their defaults.
void TF_DigitacaoPedidoDetalhe::B_SairClick(vcl::TObject* Sender)
{
    // The observations are a separate dataset that stays editable on a child order, so text
    // pending there is posted before the window goes.
    data::TQuery* obs = F_DigitacaoPedido->Q_Observacoes;
    try {
        // The first test queries the parent order, so a lost connection can surface here even when
        // there is nothing to post; that is why it sits inside the try. SQLSTATE class 08, such as
        // 08006, means a connection failure, and other database errors still stop the exit.
        if (PedidoOrigemComDistribuicao() && (obs->State() == data::dsEdit || obs->State() == data::dsInsert))
            obs->Post();
    } catch (const rtl::EDatabaseError& e) {
        // A lost connection never keeps the user in: the close tells what was not saved.
        if (!e.SqlState().startsWith(QLatin1String("08")))
            throw;
    }
    GravandoPedido = false;
    sair = true;
    TF_DetailGrid5::B_SairClick(Sender);
}

// A check that returns has let the close through; a refusal (its message
// shown, an abort) keeps the window open.
void TF_DigitacaoPedidoDetalhe::FormCloseQuery(vcl::TObject*, bool& CanClose)
{
    sair = true;
    GravandoPedido = true;
    // A closed order is not checked again; permiteFechar, as the earlier checks left it, decides
    // whether the window may go.
    if (Numero(QStringLiteral("FECHADO")) == 1) {
        CanClose = permiteFechar;
        return;
    }
    // Just the silent abort of a refusal becomes a refused close. Other exceptions, such as a
    // database error, travel on to the caller.
    try {
        ValidaPedidoMinimo();
        ValidaPedidoCliente();
    } catch (const rtl::EAbort&) {
        CanClose = false;
        return;
    }
    permiteFechar = true;
    CanClose = true;
}

namespace {

// A new order stored before its first item (the items' window stores the
// header) and left without one would stay behind as an empty "Incompleto"
// order: the user says whether it goes. It goes whole, in one transaction,
// only while it still has no item and is open (another station may have
// added one meanwhile).
void PerguntaExcluirPedidoSemItens(TF_DigitacaoPedidoDetalhe& Janela, const rtl::Variant& Pedido)
{
    // NVL makes an order with a null FECHADO count as open. A bare comparison of null with 1 is
    // unknown in SQL and would drop that row from the result.
    auto vazio = kalder2::Consulta(&Janela, QStringLiteral(R"SQL(SELECT P.NUMERO_PEDIDO
  FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NVL(P.FECHADO, 0) <> 1
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))SQL"),
        {{"SEQUENCIAL_PEDIDO", Pedido}});
    vazio->Open();
    if (vazio->IsEmpty())
        return;
    // The number is copied before the query is closed, because both messages below still need it.
    const QString numero = vazio->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    vazio->Close();
    if (Janela.Application()->MessageDlg(
            QStringLiteral("O pedido %1 não tem itens e ficaria como Incompleto. "
                           "Deseja excluí-lo?")
                .arg(numero),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    // The conditions of the query are repeated in the DELETE because the dialog may have stayed
    // open for a long time. The statement itself decides, not the earlier answer.
    auto exclui = kalder2::Consulta(&Janela, QStringLiteral(R"SQL(DELETE FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NVL(P.FECHADO, 0) <> 1
   AND NOT EXISTS (SELECT 1 FROM VORTA_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO))SQL"),
        {{"SEQUENCIAL_PEDIDO", Pedido}});
    // The transaction begins after the user has answered, so no transaction of this unit is held
    // open while the dialog waits.
    data::TUnitOfWork unidade(forms::ConexaoDe(*exclui));
    exclui->ExecSQL();
    // Zero rows means the order gained an item, was closed or has already gone. The routine
    // returns before touching the dependent rows and without a commit.
    if (exclui->RowsAffected() != 1) {
        Janela.Application()->MessageDlg(
            QStringLiteral("O pedido %1 recebeu itens ou foi fechado em outra estação e não foi excluído.")
                .arg(numero),
            vcl::mtInformation, {vcl::mbOK});
        return;
    }
    // Table names cannot be bound as parameters, so they are put into the text from this fixed
    // list, while the key is still bound. The header goes first because its row count decides
    // whether these rows may go at all.
    for (const char* tabela : {"VORTA_VEN.OCORRENCIA_PEDIDO", "VORTA_VEN.PEDIDO_INTEGRACAO"})
        kalder2::Consulta(&Janela,
            QStringLiteral("DELETE FROM %1 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO")
                .arg(QLatin1String(tabela)),
            {{"SEQUENCIAL_PEDIDO", Pedido}})
            ->ExecSQL();
    unidade.Commit();
}

} // namespace

void TF_DigitacaoPedidoDetalhe::FormClose(vcl::TObject* Sender, vcl::TCloseAction& Action)
{
    // The key is taken before the inherited close, which can move the list to another row; the
    // later comparisons against it tell whether this window's order is still the current one.
    const rtl::Variant pedido = Valor(QStringLiteral("SEQUENCIAL_PEDIDO"));
    // FechaPedido turns exibeMensagem off and ReabrePedido turns it on, so the inherited handler
    // is skipped after a close and runs again once the order was reopened.
    if (exibeMensagem)
        TF_DetailGrid5::FormClose(Sender, Action);
    // caNone means the close was refused: the window stays, so its pending writes must not be
    // undone and no order may be closed on its behalf.
    if (Action == vcl::caNone)
        return;
    // Nothing was saved since: what the window left pending goes with it.
    DesfazEscritasDaSessao();
    // ValidaFecharAutomatico may end in B_FecharPedidoClick, which normally calls Close. This flag
    // stops it from closing a window that is already closing.
    fechandoJanela_ = true;
    try {
        // A new order given up leaves the list on another row: only the
        // order of this window may be closed here.
        if (!pedido.IsNull()
            && rtl::VarToStr(Valor(QStringLiteral("SEQUENCIAL_PEDIDO"))) == rtl::VarToStr(pedido))
            ValidaFecharAutomatico();
    } catch (...) {
        // A failed automatic close may leave the window in use, and a flag still set would then
        // keep a later successful close from shutting it.
        fechandoJanela_ = false;
        throw;
    }
    fechandoJanela_ = false;
    sair = true;
    LiberaClienteRepresentante();
    // The offer to delete needs an order begun in this window, with a key, no longer in insert
    // mode and still the current row. An order given up before it was stored has nothing to
    // delete.
    if (F_DigitacaoPedido->novo && !pedido.IsNull() && !Inserindo()
        && rtl::VarToStr(Valor(QStringLiteral("SEQUENCIAL_PEDIDO"))) == rtl::VarToStr(pedido))
        PerguntaExcluirPedidoSemItens(*this, pedido);
}

void TF_DigitacaoPedidoDetalhe::ValidaPedidoCliente()
{
    // The client's order number is demanded just when the setting is on and the order has items,
    // so an empty order can be left without it.
    if (vExigeInfPedidoCompraXML != 1 || !Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    // A data-bound edit hands its text to the record on losing the focus. Moving on first lets a
    // value still being typed count in the check below.
    if (DBEdit12->Focused())
        SelectNext(DBEdit12, true, true);
    const QString pedidoCliente = Texto(QStringLiteral("PEDIDO_CLIENTE")).trimmed();
    // The placeholder S/N is refused like an empty field. After trimming, " S/N " fails and "4711"
    // passes.
    if (!pedidoCliente.isEmpty() && pedidoCliente != QLatin1String("S/N")) {
        sair = true;
        permiteFechar = true;
        return;
    }
    // The callback clears the flags because the callers set them before the check and the refusal
    // skips the lines in which they would be reset.
    forms::Recusa(this,
        QStringLiteral(
            "Atenção! É obrigatório informar o Pedido Cliente na aba entrega! Por Favor verifique!"),
        vcl::mtError, [this] {
            GravandoPedido = false;
            sair = false;
            permiteFechar = false;
        });
}

void TF_DigitacaoPedidoDetalhe::ValidaFecharAutomatico()
{
    // The stored row is read instead of the buffer, since another window or station may have put
    // the order on a load list after this record was fetched.
    auto q = kalder2::Consulta(this, QStringLiteral(R"(select fechado, sequencial_romaneio
  from VORTA_VEN.PEDIDO
 where sequencial_pedido = :sequencial_pedido)"));
    q->ParamByName(QStringLiteral("sequencial_pedido"))->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    q->Open();
    // A null load list reads as 0 through AsFloat, so such an order leaves here. With load list 58
    // and an open caption the close goes ahead.
    if (q->IsEmpty() || B_FecharPedido->Caption() != kFechar
        || q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() <= 0)
        return;
    // FechaPedido does its work just in edit or insert mode, so a record being browsed has to
    // enter edit mode first.
    if (!EditandoOuInserindo())
        MainTable->Edit();
    // Passing the button as Sender makes this equal to a user's click, including the messages and
    // the closing of the window after success.
    B_FecharPedidoClick(B_FecharPedido);
}

// --- closing

void TF_DigitacaoPedidoDetalhe::FechaPedido()
{
    PostaDistribuicaoRede();
    // Outside edit and insert mode the checks and the close are skipped and the order stays as it
    // is; callers therefore look at FECHADO afterwards to learn the outcome.
    if (EditandoOuInserindo()) {
        // A delivery date left over while the box is unticked is cleared before the save, so the
        // server validates the order without it.
        if (!CheckBox1->Checked() && !Nulo(QStringLiteral("DATA_ENTREGA")))
            Define(QStringLiteral("DATA_ENTREGA"), rtl::Variant::Null());
        // The order is stored first because the server routines below receive nothing but its key
        // and work on the stored rows. Edit mode is entered again for the fields set further down.
        Grava();
        MainTable->Edit();
        if (tabRemessaContaOrdem->TabVisible() && Numero(QStringLiteral("CODIGO_CLIENTE_REMESSA")) <= 0) {
            forms::Recusa(this,
                QStringLiteral("Atenção! É necessário informar o Cliente na aba Remessa por Conta e Ordem. "
                               "Por favor verifique."),
                vcl::mtWarning);
        }
        // An empty item list may merely be stale, for instance opened before the order had its
        // key. It is queried again with the current key before the order is refused.
        if (Q_Item_Pedido->IsEmpty()) {
            Q_Item_Pedido->Close();
            Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
            Q_Item_Pedido->Open();
            if (Q_Item_Pedido->IsEmpty()) {
                forms::Recusa(this, QStringLiteral("Atenção! É Necessário informar os itens do pedido."),
                    vcl::mtWarning);
            }
        }
        const bool mix = F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto;
        const double totalItens
            = Q_Item_Pedido->FieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM"))->AsFloat();
        // The planned quantity may not exceed the items: 100 planned with 96 in the items is
        // refused, while 90 planned with 96 passes and is raised to 96 after the close.
        if (mix && Numero(QStringLiteral("QUANTIDADE_PREVISTA")) > totalItens) {
            forms::Recusa(this,
                QStringLiteral(
                    "Atenção! O Total de itens do Pedido não atingiu a quantidade Prevista! Ajuste a "
                    "Quantidade Prevista para realizar o Fechamento do Pedido!"),
                vcl::mtError);
        }
        const double pedido = Numero(QStringLiteral("SEQUENCIAL_PEDIDO"));
        // The server validates before anything goes to the card operator:
        // a refused order never gets a payment link.
        auto valida = kalder2::Consulta(this, QStringLiteral(R"(DECLARE
  V_ERRO VARCHAR2(250);
BEGIN
  V_ERRO := VORTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);
  IF V_ERRO IS NOT NULL THEN
    RAISE_APPLICATION_ERROR(-20001, V_ERRO);
  END IF;
END;)"));
        // A null answer from the validation means the order passed. Any text is raised as an
        // application error, so ExecSQL throws and the steps below never run.
        valida->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        valida->ExecSQL();
        // The link is made while the order is still open, so a failure at the card operator leaves
        // by exception with FECHADO unchanged.
        GeraSuperLinkCartao();
        // One block: validated again, closed, distributed and committed only
        // when every step passed.
        auto fecha = kalder2::Consulta(this, QStringLiteral(R"(DECLARE
  V_ERRO VARCHAR2(250);
BEGIN
  V_ERRO := VORTA_VEN.PKG_PEDIDO.VALIDAR_PEDIDO(:SEQUENCIAL_PEDIDO);
  IF V_ERRO IS NOT NULL THEN
    RAISE_APPLICATION_ERROR(-20001, V_ERRO);
  END IF;
  UPDATE VORTA_VEN.PEDIDO SET FECHADO = 1, REVALIDAR_PEDIDO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  VORTA_VEN.PKG_PEDIDO.GERA_PEDIDO_DISTRIBUICAO_REDE(:SEQUENCIAL_PEDIDO);
  COMMIT;
END;)"));
        // The block commits on the server, so once ExecSQL returns the close is permanent and no
        // longer depends on the saves that follow.
        fecha->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(pedido);
        fecha->ExecSQL();
        // The planned quantity takes the total actually ordered, rounded to a whole number: 96.4
        // becomes 96.
        if (mix)
            Define(QStringLiteral("QUANTIDADE_PREVISTA"), rtl::RoundTo(totalItens, 0));
        // The buffer mirrors the stored state before it is saved, so the
        // list keeps the closed order as closed.
        Define(QStringLiteral("FECHADO"), 1);
        Grava();
        MainTable->Edit();
        btnCalcular->SetEnabled(false);
        B_FecharPedido->SetCaption(kReabrir);
    }
    // These two lines run even when nothing was closed. Turning the flag off makes the next
    // FormClose skip the inherited handler.
    AtualizaPrecoMinimoGrid();
    exibeMensagem = false;
}

void TF_DigitacaoPedidoDetalhe::GeraSuperLinkCartao()
{
    // Pending changes are stored first because the amount for the link is computed on the server
    // from the saved order.
    if (EditandoOuInserindo()) {
        Grava();
        MainTable->Edit();
    }
    // The query is reopened with the billing type now in the record, as the user may have changed
    // it since the last opening.
    Q_EspecieCobranca->Close();
    Q_EspecieCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
        ->SetValue(Valor(QStringLiteral("ID_ESPECIE_COBRANCA")));
    Q_EspecieCobranca->Open();
    // Just a billing type of kind CT with integration 1 gets a link; for others the method returns
    // and the close continues without one.
    if (Q_EspecieCobranca->IsEmpty()
        || Q_EspecieCobranca->FieldByName(QStringLiteral("TIPO"))->AsString() != QLatin1String("CT")
        || Q_EspecieCobranca->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsFloat() != 1)
        return;
    const QString pedido = rtl::VarToStr(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    try {
        // The link in force: the amount it was issued for against the amount
        // a new link would carry.
        auto link = kalder2::Consulta(this, QStringLiteral(R"(SELECT P.ID_LINK, P.CARTAO_SITUACAO,
       NVL(VORTA_VEN.PKG_PEDIDO.BUSCA_VALOR_PRE_AUTORIZACAO(P.SEQUENCIAL_PEDIDO), 0) VALOR_ATUAL,
       (SELECT H.VALOR FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H
         WHERE H.ID_HISTORICO_TRANSACAO_CARTAO = (SELECT MAX(H2.ID_HISTORICO_TRANSACAO_CARTAO)
                                                     FROM VORTA_VEN.HISTORICO_TRANSACAO_CARTAO H2
                                                    WHERE H2.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
                                                      AND H2.OPERACAO = 'A')) VALOR_LINK
  FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
        link->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
            ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
        link->Open();
        // A link counts as live when it has an identifier and the card situation is P. In any
        // other situation no old link is deleted before a new one is made.
        const bool vivo = !link->IsEmpty()
            && !link->FieldByName(QStringLiteral("ID_LINK"))->AsString().trimmed().isEmpty()
            && link->FieldByName(QStringLiteral("CARTAO_SITUACAO"))->AsString() == QLatin1String("P");
        // Both amounts are rounded to cents, so floating-point noise cannot force a new link:
        // 150.001 and 150.00 keep the old one, while 150.00 against 162.50 replaces it. A missing
        // history row reads as 0.
        if (vivo
            && rtl::RoundTo(link->FieldByName(QStringLiteral("VALOR_LINK"))->AsFloat(), -2)
                == rtl::RoundTo(link->FieldByName(QStringLiteral("VALOR_ATUAL"))->AsFloat(), -2))
            return;
        auto checkout = std::make_unique<TCieloCheckout>(this);
        QString retorno;
        if (vivo) {
            // The old link is removed before the new one is made, so the client does not hold two
            // for different amounts. If the removal is refused, the exception prevents the
            // creation.
            const QString excluiu = checkout->ExcluirLinkPagamento(pedido, retorno);
            if (excluiu != QLatin1String("OK"))
                throw rtl::Exception(excluiu);
        }
        const QString criou = checkout->CriarLinkPagamento(pedido, retorno);
        if (criou != QLatin1String("OK"))
            throw rtl::Exception(criou);
        // A link asked before and never recorded was settled first: the user
        // hears which way.
        if (!checkout->AvisoAcerto.isEmpty())
            Informacao(checkout->AvisoAcerto);
    } catch (const rtl::EAbort&) {
        // The abort is rethrown unchanged: EAbort is itself an Exception, so the next handler
        // would otherwise turn a silent stop into an error message.
        throw;
    } catch (const rtl::Exception& e) {
        // Every other failure inside the try gets this heading, including a database error from
        // the query above, so the detail after the line break is what tells them apart.
        throw rtl::Exception(
            QStringLiteral("Erro ao comunicar com a Cielo ") + QLatin1Char('\r') + e.Message());
    }
}

void TF_DigitacaoPedidoDetalhe::B_FecharPedidoClick(vcl::TObject* Sender)
{
    // The caption chooses the direction, so it must agree with FECHADO before the click;
    // AtualizaBotaoFechar keeps them in step.
    if (B_FecharPedido->Caption() != kFechar)
        ReabrePedido();
    else {
        if (Numero(QStringLiteral("DISTRIBUICAO_REDE")) == 1)
            PostaDistribuicaoRede();
        FechandoPedido = true;
        // The minimum-order check stands before FechaPedido so that a refusal stops the click
        // before anything is validated on the server or sent to the card operator.
        ValidaPedidoMinimo();
        FechaPedido();
        // FechaPedido can return without closing, so the field is tested instead of assuming
        // success. The Sender test limits the messages and the window's exit to the button or a
        // call that poses as it.
        if (Numero(QStringLiteral("FECHADO")) == 1 && Sender == B_FecharPedido) {
            if (Numero(QStringLiteral("DISTRIBUICAO_REDE")) == 1) {
                // The situation is queried after the close because the distribution run by the
                // server may have changed it. Pending and cancelled orders get a message; for
                // other situations nothing is shown.
                Q_BuscaSituacao->Close();
                Q_BuscaSituacao->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
                    ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
                Q_BuscaSituacao->Open();
                const QString situacao = Q_BuscaSituacao->IsEmpty()
                    ? QString()
                    : Q_BuscaSituacao->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString();
                if (situacao == QLatin1String("Pendente"))
                    Aviso(QStringLiteral(
                        "Atenção! Para gerar a Distribuição o pedido precisa primeiro ser Aprovado, "
                        "sendo que no momento da aprovação a distribuição será gerada "
                        "automativamente!"));
                else if (situacao == QLatin1String("Cancelado"))
                    Informacao(QStringLiteral(
                        "Atenção! A Distribuição Rede foi gerada com sucesso! Este pedido será cancelado."));
            }
            // During FormClose the window is already on its way out, and a second Close from
            // inside it would start the sequence again.
            if (!fechandoJanela_)
                Close();
        }
    }
    // The caption is brought up to date before the price-release button below is set, because that
    // button's state is derived from it.
    AtualizaBotaoFechar();
    Q_Item_PedidoAfterScroll(Q_Item_Pedido);
    // Price release is offered on an open main order; a closed order or one created from another
    // has it disabled.
    btnLiberarPrecoVenda->SetEnabled(
        B_FecharPedido->Caption() == kFechar && Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    atualizaSituacao();
    dblkModalidadeFreteCloseUp(dblkModalidadeFrete);
    if (FEdicaoDoRomaneio)
        B_Novo->SetEnabled(false);
}

void TF_DigitacaoPedidoDetalhe::AtualizaBotaoFechar()
{
    // An order without an origin key is a main order; one that carries the key of another was
    // generated from it.
    const bool principal = Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"));
    const bool fechado = Numero(QStringLiteral("FECHADO")) == 1;
    gbQtdeNegociadaMixProduto->SetVisible(principal && F_DigitacaoPedido->vExibirQtdeNegociadaMixProduto);
    if (gbQtdeNegociadaMixProduto->Visible()) {
        // A planned quantity above zero satisfies the rule, so 0 or an empty field leaves it
        // unmet. When the group is hidden the rule is treated as met, so it cannot block an order
        // that never shows the field.
        QuantidadePrevista_OK = Numero(QStringLiteral("QUANTIDADE_PREVISTA")) > 0;
        btnCalcular->SetEnabled(!fechado && Q_Item_Pedido->Active() && !Q_Item_Pedido->IsEmpty());
        edtQuantidadePrevista->SetReadOnly(fechado);
        edtQuantidadePrevista->SetColor(fechado ? vcl::clBtnFace : vcl::clWindow);
    } else
        QuantidadePrevista_OK = true;
    // The caption is derived from FECHADO each time, so the text FechaPedido or ReabrePedido set
    // directly is confirmed or corrected here.
    B_FecharPedido->SetCaption(fechado ? kReabrir : kFechar);
}

// --- reopening

void TF_DigitacaoPedidoDetalhe::ReabrePedido()
{
    // The refusals are gathered ahead of the first write: whichever applies ends the routine while
    // the order is still closed and its children untouched.
    if (EditandoOuInserindo()) {
        const rtl::Variant chave = Valor(QStringLiteral("SEQUENCIAL_PEDIDO"));
        const QString numero = Texto(QStringLiteral("NUMERO_PEDIDO"));
        // Each check runs through this helper with the key read once above, so they cannot end up
        // looking at different orders. The parameter name is passed because the statements spell
        // it differently.
        auto consulta = [&](const QString& sql, const char* parametro) {
            auto q = kalder2::Consulta(this, sql);
            q->ParamByName(QLatin1String(parametro))->SetValue(chave);
            q->Open();
            return q;
        };
        auto recusa
            = [this](const QString& texto, vcl::TMsgDlgType tipo) { forms::Recusa(this, texto, tipo); };
        // A child already on a load list blocks its parent, because reopening a distributed order
        // undoes the children.
        auto romaneio
            = consulta(QStringLiteral(R"(SELECT P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.SEQUENCIAL_ROMANEIO
  FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO
   AND P.SEQUENCIAL_ROMANEIO IS NOT NULL)"),
                "SEQUENCIAL_PEDIDO");
        if (!romaneio->IsEmpty())
            recusa(kAtencaoFilho + QStringLiteral(" \"")
                    + romaneio->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()
                    + QStringLiteral("\" está adicionado ao romaneio ")
                    + romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString()
                    + QStringLiteral(
                        ". Remova o pedido filho da carga para que seja possível reabrir o pedido "
                        "principal."),
                vcl::mtWarning);
        auto movido = consulta(
            QStringLiteral(
                R"(SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_EMPRESA_MOVIDO, P.NUMERO_PEDIDO
  FROM VORTA_VEN.PEDIDO P
 WHERE P.SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO
   AND P.CODIGO_EMPRESA_MOVIDO IS NOT NULL)"),
            "SEQUENCIAL_PEDIDO");
        if (!movido->IsEmpty())
            recusa(kAtencaoFilho + QStringLiteral(" \"")
                    + movido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()
                    + QStringLiteral("\" foi movido da Empresa ")
                    + movido->FieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"))->AsString()
                    + QStringLiteral(" para a empresa ")
                    + movido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()
                    + QStringLiteral(". Desfaça a movimentação inicial para que seja possível reabri-lo."),
                vcl::mtWarning);
        // USER is the Oracle account of the current session. An account without an employee row is
        // refused just like one without the permission.
        auto permissao = kalder2::Consulta(this, QStringLiteral(R"(SELECT PERMITE_REABRIR_PEDIDO
  FROM VORTA_RH.FUNCIONARIO
 WHERE USERNAME = USER)"));
        permissao->Open();
        if (permissao->IsEmpty() || permissao->Fields(0)->AsFloat() != 1)
            recusa(QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"),
                vcl::mtWarning);
        Q_EspecieCobranca->Close();
        Q_EspecieCobranca->ParamByName(QStringLiteral("ID_ESPECIE_COBRANCA"))
            ->SetValue(Valor(QStringLiteral("ID_ESPECIE_COBRANCA")));
        Q_EspecieCobranca->Open();
        // Any card situation at all blocks the reopening of a card order, not just an approved
        // payment; a null situation means no request was recorded and lets it pass.
        if (!Q_EspecieCobranca->IsEmpty()
            && Q_EspecieCobranca->FieldByName(QStringLiteral("TIPO"))->AsString() == QLatin1String("CT")
            && !Nulo(QStringLiteral("CARTAO_SITUACAO")))
            recusa(QStringLiteral(
                       "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui "
                       "Pagamento por meio de Cartão de Crédito, porque já foi enviado Requisição de "
                       "Pré-Autorização para a Operadora do Cartão!"),
                vcl::mtError);
        auto transferencia = consulta(QStringLiteral(R"(select 1 from vorta_pcp.ordem_transferencia
 where transf_sequencial_pedido = :sequencial_pedido)"),
            "sequencial_pedido");
        if (!transferencia->IsEmpty())
            recusa(QStringLiteral("Operação não permitida! O Pedido ") + numero
                    + QStringLiteral(
                        " é proveniente de uma transferência e não pode ser alterado nesta tela."),
                vcl::mtError);
        // The load list counts as finished when both the vehicle plate and the seal number are
        // filled. A plate alone does not block the reopening.
        auto lacre = consulta(QStringLiteral(R"(SELECT 1 FROM VORTA_VEN.ROMANEIO r, VORTA_VEN.PEDIDO p
 WHERE r.sequencial_romaneio = p.sequencial_romaneio
   AND p.sequencial_pedido = :sequencial_pedido
   AND r.PLACA_VEICULO IS NOT NULL
   AND r.NUMERO_LACRE IS NOT NULL)"),
            "sequencial_pedido");
        if (!lacre->IsEmpty())
            recusa(QStringLiteral("Operação não permitida! O Pedido ") + numero
                    + QStringLiteral(" já teve seu romaneio encerrado ao receber o lacre."),
                vcl::mtError);

        // With child orders, reopening also has to cancel the closing's distribution and restore
        // the main order from cancelled to active. Without them, clearing FECHADO is enough.
        if (PossuiPedidosFilhosDistribuicao()) {
            auto desfaz = kalder2::Consulta(this, QStringLiteral(R"(BEGIN
  UPDATE VORTA_VEN.PEDIDO
     SET SITUACAO = 'A',
         DATA_CANCELAMENTO = NULL,
         SEQUENCIAL_MOTIVO_CANCELAMENTO = NULL,
         FECHADO = 0
   WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  VORTA_VEN.PKG_PEDIDO.DESFAZ_PEDIDO_DISTRIB_REDE(:SEQUENCIAL_PEDIDO);
  commit;
END;)"));
            // The block resets the header, undoes the distribution and commits together, so an
            // error in the package call prevents the commit of the header's change.
            desfaz->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(chave);
            desfaz->ExecSQL();
            // The header's save writes the cancellation date: the buffer
            // follows the stored row, so it is not written back.
            Define(QStringLiteral("SITUACAO"), QStringLiteral("A"));
            if (!Nulo(QStringLiteral("DATA_CANCELAMENTO")))
                Define(QStringLiteral("DATA_CANCELAMENTO"), rtl::Variant::Null());
            Define(QStringLiteral("FECHADO"), 0);
        } else {
            auto reabre = kalder2::Consulta(this, QStringLiteral(R"(BEGIN
  UPDATE VORTA_VEN.PEDIDO SET FECHADO = 0 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO;
  COMMIT;
END;)"));
            // The reopening is committed at once and survives leaving without a save, unlike the
            // revalidation mark set further down.
            reabre->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(chave);
            reabre->ExecSQL();
            Define(QStringLiteral("FECHADO"), 0);
            // A main order gets its controls and item grid back, while a child order gets just the
            // delivery date panel, since the rest of it comes from its parent.
            if (Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))) {
                HabilitaControles(this, true);
                HabilitaControles(cxGridItens, true);
            } else
                HabilitaControles(pnlDataEntrega, true);
            // Pending in the order's transaction: the next save commits it,
            // leaving without saving undoes it.
            auto revalida
                = kalder2::Consulta(this, QStringLiteral(R"(UPDATE VORTA_VEN.PEDIDO SET REVALIDAR_PEDIDO = 1
 WHERE SEQUENCIAL_PEDIDO = :PEDIDO)"));
            revalida->ParamByName(QStringLiteral("PEDIDO"))->SetValue(chave);
            revalida->ExecSQL();
            // The flag records an uncommitted write made outside the record's buffer, which
            // leaving the window has to undo even if no field was edited.
            escreveuNaSessao_ = true;
            // Enabling the controls may have taken the record out of edit mode, and the user needs
            // it there to continue.
            if (!EditandoOuInserindo())
                MainTable->Edit();
        }
        btnCalcular->SetEnabled(false);
    }
    B_FecharPedido->SetCaption(kFechar);
    // With the flag on again, the next FormClose goes through the inherited handler, as the order
    // is open and may hold unsaved changes.
    exibeMensagem = true;
}

// --- the order's state for the item windows

bool TF_DigitacaoPedidoDetalhe::alterarPedido()
{
    // A field the dataset does not have reads as null, so it becomes an empty text or 0 below and
    // does not lock the order by itself.
    auto campo = [this](const char* nome) {
        data::TField* f = MainTable->FindField(QLatin1String(nome));
        return f ? f->Value() : rtl::Variant::Null();
    };
    auto texto = [&campo](const char* nome) { return rtl::VarToStr(campo(nome)); };
    auto numero = [&campo](const char* nome) {
        const rtl::Variant v = campo(nome);
        return v.IsNull() ? 0.0 : v.AsDouble();
    };
    // These tests use values already in memory and settle most locked orders before the child
    // lookup below has to query the database.
    if (!campo("SEQUENCIAL_PEDIDO_ORIGEM").IsNull() || numero("FECHADO") == 1
        || texto("SITUACAO_PED") == QLatin1String("Faturado") || numero("PEDIDO_REFATURADO") == 1
        || texto("CONDICAO_PEDIDO") == QLatin1String("FATURADO"))
        return false;
    // A cancelled main order whose distribution made child orders stays open to changes.
    if (texto("CONDICAO_PEDIDO") == QLatin1String("CANCELADO") && !PossuiPedidosFilhosDistribuicao())
        return false;
    // A seal number locks even an otherwise open order. For example, a cancelled main order with
    // children passes the test above and is still refused here once sealed.
    return campo("NUMERO_LACRE").IsNull();
}

// --- child orders of a distribution

bool TF_DigitacaoPedidoDetalhe::PossuiPedidosFilhosDistribuicao()
{
    // Children are looked for just on a main order marked for distribution; a child order or an
    // unmarked one answers false without a query.
    if (!Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")) || Numero(QStringLiteral("DISTRIBUICAO_REDE")) != 1)
        return false;
    auto q = kalder2::Consulta(this,
        QStringLiteral("SELECT 1 FROM VORTA_VEN.PEDIDO WHERE SEQUENCIAL_PEDIDO_ORIGEM = :SEQUENCIAL_PEDIDO"));
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO")));
    q->Open();
    // One row is enough: the method tells whether children exist, not how many or in what
    // situation.
    return !q->IsEmpty();
}

bool TF_DigitacaoPedidoDetalhe::PedidoOrigemComDistribuicao()
{
    // An order without an origin has no parent to ask, so the query is spared.
    if (Nulo(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")))
        return false;
    auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT NVL(DISTRIBUICAO_REDE,0) DISTRIBUICAO_REDE
  FROM VORTA_VEN.PEDIDO
 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"));
    // The parent's key is bound, not this order's: the distribution mark that matters here is the
    // one on the order it came from.
    q->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetValue(Valor(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM")));
    q->Open();
    // A parent that cannot be found counts as having no distribution.
    return !q->IsEmpty() && q->Fields(0)->AsFloat() == 1;
}

// A child order's observations stay editable while the rest is locked.
void TF_DigitacaoPedidoDetalhe::HabilitaObservacoesPedidoFilho()
{
    if (!PedidoOrigemComDistribuicao())
        return;
    // Both properties are needed: an enabled memo can still refuse typing through ReadOnly, and a
    // disabled one cannot receive the focus.
    for (vcl::TDBMemo* m : {DBMemo5, DBMemo2}) {
        m->SetEnabled(true);
        m->SetReadOnly(false);
    }
}

void TF_DigitacaoPedidoDetalhe::RotinaObservacoes()
{
    HabilitaObservacoesPedidoFilho();
}

// --- manual release of the registry check

void TF_DigitacaoPedidoDetalhe::btnHabilitaPedidoClick(vcl::TObject*)
{
    const QString situacao = Texto(QStringLiteral("SITUACAO_SINTEGRA"));
    // F is the value this method writes on success, so an order already released is turned away
    // here, along with those in situation B or H.
    if (situacao == QLatin1String("B") || situacao == QLatin1String("H") || situacao == QLatin1String("F")) {
        Aviso(QStringLiteral("Não é possivel Habilitar o pedido por que o pedido esta com a situação: ")
            + txtSituacaoConsultaSefaz->Caption());
        return;
    }
    // The right is looked up by name because it is asked twice, for the signed-in user and for
    // whoever confirms, who may be different people. An unknown name has no right.
    auto permite = [this](const QString& usuario) {
        auto q = kalder2::Consulta(this, QStringLiteral(R"(SELECT f.libera_pedido_sem_sintegra, f.username
  FROM VORTA_RH.FUNCIONARIO f
 WHERE username = :USUARIO)"));
        q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
        q->Open();
        return !q->IsEmpty() && q->Fields(0)->AsFloat() == 1;
    };
    const QString semPermissao = QStringLiteral("Usuário sem permissão para Habilitar o Pedido");
    // The current user is tested before the login window opens, so someone without the right is
    // not asked for a password first.
    if (!permite(RetornaUsuario(this).trimmed())) {
        forms::Recusa(this, semPermissao, vcl::mtWarning);
    }
    auto login = std::make_unique<TF_Login_Confirmacao>(this);
    login->ShowModal();
    // A login that was cancelled or failed ends the release quietly, with nothing changed.
    if (!login->conectou)
        return;
    // The user who confirmed must hold the right, and the release is theirs.
    const QString confirmou = login->current_user;
    // The name was copied above because reset destroys the login window and its members with it.
    login.reset();
    if (!permite(confirmou)) {
        forms::Recusa(this, semPermissao, vcl::mtWarning);
    }
    auto motivo = std::make_unique<TF_MotivoSintegra>(this);
    motivo->ShowModal();
    // The answer and the reason are copied before the window is destroyed, for the same lifetime
    // reason as the login name.
    const bool ok = motivo->ok;
    const QString texto = motivo->Memo1->Text();
    motivo.reset();
    if (ok) {
        txtSituacaoConsultaSefaz->SetCaption(QStringLiteral("HABILITADO PELO USUÁRIO"));
        Define(QStringLiteral("SITUACAO_SINTEGRA"), QStringLiteral("F"));
        // The occurrence carries the name of the user who confirmed, not the one signed in, so the
        // client's history shows who took the decision.
        InsereOcorrenciaCliente(texto, Numero(QStringLiteral("CODIGO_CLIENTE")), confirmou);
        btnHabilitaPedido->SetEnabled(false);
    }
    // The release is stored at once instead of waiting for the user's next save, and the record
    // returns to edit mode so work on the order can go on.
    if (EditandoOuInserindo()) {
        Grava();
        MainTable->Edit();
    }
}

} // namespace kalder2
