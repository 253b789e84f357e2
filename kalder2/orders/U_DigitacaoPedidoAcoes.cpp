// The actions of the order list on its current order or on its list.
#include "orders/ConsultaPedidos.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCancelamento.h"
#include "orders/U_DigitacaoPedidoConsultaSaldo.h"
#include "orders/U_DigitacaoPedidoParametroRelatorio.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoMover.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio_Carregamento.h"

#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "forms/Consultas.h"
#include "forms/Recusa.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"
#include "vcl/Button.h"
#include "vcl/ComboBox.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DateTimePicker.h"
#include "vcl/Edit.h"
#include "vcl/SpeedButton.h"

#include <memory>

namespace kalder2 {

namespace {

// Runs the list's buttons against MainTable's current order or the rows the grid shows: create,
// edit, cancel, move, load list, print and balance query. A handler checks the row and the user's
// rights, opens its window and, where orders may have changed, searches or reopens the list. Edits
// and load lists come back through LocalizaDeNovo, cancellations through AtualizaListaPedidos.
// Load list and print share key 2 of CLAUSULA_IN to hand a set of orders to SQL, so they clear it
// before filling it. EqpVenda and RegVenda turn the search word into filter values for the
// windows.
bool Texto(data::TQuery* q, const char* campo, const char* valor)
{
    return q->FieldByName(QLatin1String(campo))->AsString() == QLatin1String(valor);
}

} // namespace

// Takes the order as a value read beforehand, because the search replaces the rows and the cursor
// no longer tells which order was current. A null value means there is no order to go back to, and
// the cursor stays where the search leaves it.
void TF_DigitacaoPedido::LocalizaDeNovo(const rtl::Variant& sequencialPedido)
{
    // The flag marks this search as one made by an action. It has to be true before Click and
    // false on both ways out, or the user's next own search would still count as coming from an
    // action.
    ChamadaTelaDetalhe = true;
    try {
        B_Localiza->Click();
    } catch (...) {
        ChamadaTelaDetalhe = false;
        throw;
    }
    ChamadaTelaDetalhe = false;
    if (MainTable->Active() && !sequencialPedido.IsNull())
        MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), sequencialPedido);
    // Back from the detail, the keys go to the list's rows.
    if (grd_Pedido->CanFocus())
        grd_Pedido->SetFocus();
}

// The new order is entered in the detail window on MainTable itself, so the list's dataset must
// not be reopened until NovoRegistro returns.
void TF_DigitacaoPedido::B_NovoClick(vcl::TObject*)
{
    // The window lives until the end of the method, so it still exists while LocalizaDeNovo
    // searches. F_DigitacaoPedidoDetalhe is a QPointer and turns null by itself when the window is
    // destroyed.
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(this));
    F_DigitacaoPedidoDetalhe = detalhe.get();
    novo = true;
    altera = false;
    detalhe->realiza_consulta = 1;
    detalhe->btnHabilitaPedido->SetEnabled(false);
    detalhe->NovoRegistro(MainTable);
    // Read after NovoRegistro, unlike in B_AlteraClick, so that the search returns to whatever row
    // the detail left current. With a closed or empty table it is null and nothing is located.
    const rtl::Variant pedido = MainTable->Active() && !MainTable->IsEmpty()
        ? MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value()
        : rtl::Variant();
    LocalizaDeNovo(pedido);
}

// Tests the contract first, then shipping, then approval. A contract order leaves at once without
// a message or a new search; a refused permission shows its message and still runs the search at
// the end.
void TF_DigitacaoPedido::B_AlteraClick(vcl::TObject* Sender)
{
    TF_EntryGrid5::B_AlteraClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    // Must come before the tests below, which read the user's rights from Q_VerificaPermissao.
    BuscaPermissaoUsuario();
    // The gates are checked here, so that a double click or the single-hit
    // Enter cannot get round a disabled "Altera".
    if (!MainTable->FieldByName(QStringLiteral("ID_CONTRATO"))->IsNull()) {
        B_Altera->SetEnabled(false);
        return;
    }
    std::unique_ptr<TF_DigitacaoPedidoDetalhe> detalhe(new TF_DigitacaoPedidoDetalhe(this));
    F_DigitacaoPedidoDetalhe = detalhe.get();
    detalhe->realiza_consulta = 1;
    detalhe->btnHabilitaPedido->SetEnabled(false);
    // Kept before the detail opens, since editing and the new search can both move the cursor.
    const rtl::Variant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // Stays true for an order that meets neither condition below: no special right is asked for
    // it.
    bool permitido = true;
    // Shipping outranks approval because the second test is an else. An approved order with
    // MODO_EMBARQUE 2 asks for ALTERAR_PEDIDOS and never looks at ALTERA_PEDIDO_APROVADO.
    if (Texto(MainTable, "CONDICAO_PEDIDO", "EXPEDIDO")
        || MainTable->FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsFloat() > 0) {
        if (Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERAR_PEDIDOS"))->AsInteger() != 1) {
            Application()->MessageDlg(
                QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! "
                               "Verifique as permissões do funcionário!"),
                vcl::mtWarning, {vcl::mbOK});
            B_Altera->SetEnabled(false);
            permitido = false;
        }
    } else if (Texto(MainTable, "CATG_NECESSITA_APROVACAO", "S") && Texto(MainTable, "SITUACAO", "A")
        && Texto(MainTable, "SITUACAO_PED", "Aprovado")) {
        if (Q_VerificaPermissao->FieldByName(QStringLiteral("ALTERA_PEDIDO_APROVADO"))->AsInteger() != 1) {
            Application()->MessageDlg(
                QStringLiteral("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! "
                               "Verifique as permissões do funcionário!"),
                vcl::mtWarning, {vcl::mbOK});
            B_Altera->SetEnabled(false);
            permitido = false;
        }
    }
    if (permitido) {
        // The two flags are set as a pair, so that novo left over from an earlier "Novo" cannot
        // make this edit look like a new order. A refused edit leaves both as they were.
        altera = true;
        novo = false;
        detalhe->AlteraRegistro(MainTable);
    }
    LocalizaDeNovo(pedido);
}

// An order tied to an occurrence report is refused whatever its status. One not yet invoiced then
// goes straight to the cancellation dialog, while an invoiced one needs its invoices out of the
// way and a second confirmation.
void TF_DigitacaoPedido::B_CancelaClick(vcl::TObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    if (Application()->MessageDlg(QStringLiteral("Deseja cancelar o pedido selecionado ?"),
            vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
        != vcl::mrYes)
        return;
    const rtl::Variant pedido = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->Value();
    // Closed before the parameter changes, so that Open runs the query again for this order
    // instead of keeping the previous order's rows.
    Q_VerificaBoletimOcorrencia->Close();
    Q_VerificaBoletimOcorrencia->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_VerificaBoletimOcorrencia->Open();
    if (!Q_VerificaBoletimOcorrencia->IsEmpty()) {
        // Unlike the MessageDlg refusals in this method, no return follows, so stopping here
        // depends on Recusa leaving the method itself.
        forms::Recusa(this,
            QStringLiteral("Não é possivel Cancelar o Pedido ") + rtl::FloatToStr(pedido.AsDouble())
                + QStringLiteral(", ele esta vinculado ao Boletim de Ocorrencia ")
                + rtl::FloatToStr(Q_VerificaBoletimOcorrencia->Fields(0)->AsFloat()),
            vcl::mtWarning);
    }
    if (!Texto(MainTable, "CONDICAO_PEDIDO", "FATURADO")) {
        Cancela_Pedido(pedido.AsDouble());
        AtualizaListaPedidos();
        return;
    }
    Q_Nota_Saida->Close();
    Q_Nota_Saida->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetValue(pedido);
    Q_Nota_Saida->Open();
    // The first column is taken as a number: above 0 the cancellation stops here, and 0 lets it go
    // on to the second question.
    if (Q_Nota_Saida->Fields(0)->AsInteger() > 0) {
        Application()->MessageDlg(
            QStringLiteral("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "), vcl::mtWarning,
            {vcl::mbOK});
        return;
    }
    if (Application()->MessageDlg(QStringLiteral("Confirma o cancelamento do pedido?"), vcl::mtConfirmation,
            {vcl::mbYes, vcl::mbNo})
        == vcl::mrYes) {
        Cancela_Pedido(pedido.AsDouble());
        AtualizaListaPedidos();
    }
}

// The routing check reads company and order from MainTable's current row and the dialog gets the
// argument, so pedido must be the current row's order.
void TF_DigitacaoPedido::Cancela_Pedido(double pedido)
{
    const TRetornoPedido r
        = verificaPedidoTemRoteirizador(MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger(),
            MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger());
    // An order without a routing return comes back with 0 and skips the question. Any answer but
    // yes ends in Abort, a silent exception that also takes the caller past its
    // AtualizaListaPedidos.
    if (r.idRoteirizador > 0
        && Application()->MessageDlg(
               QStringLiteral("O pedido que está tentando cancelar está vinculado ao roteirizador ")
                   + QString::number(r.idRoteirizador)
                   + QStringLiteral(", deseja realmente cancelar o pedido?"),
               vcl::mtConfirmation, {vcl::mbYes, vcl::mbNo})
            != vcl::mrYes)
        rtl::Abort();
    // Owned by the list: its queries and the card client find the library's
    // database through their owner.
    std::unique_ptr<TF_DigitacaoPedidoCancelamento> dialogo(new TF_DigitacaoPedidoCancelamento(this));
    dialogo->pedido = pedido;
    // The dialog's result is not passed on, so the callers reopen the list even when the user
    // closed it without cancelling.
    dialogo->ShowModal();
}

// With no matching row the result keeps the zeros of TRetornoPedido, which callers read as no
// routing. With several rows the first one fetched counts, as the query sets no order.
TRetornoPedido TF_DigitacaoPedido::verificaPedidoTemRoteirizador(int codigoEmpresa, int pedido)
{
    auto q = Consulta(this, QStringLiteral(R"(SELECT W.ID_RETORNO_ROTEIRIZADOR,
       W.ID_RETORNO_ROTEIRIZADOR_PEDIDO
 FROM VORTA_VEN.RETORNO_ROTEIRIZADOR_PEDIDO W
WHERE W.SEQUENCIAL_PEDIDO =:SEQUENCIAL_PEDIDO
  AND W.CODIGO_EMPRESA =:CODIGO_EMPRESA      )"));
    forms::Vincula(*q, {{"SEQUENCIAL_PEDIDO", pedido}, {"CODIGO_EMPRESA", codigoEmpresa}});
    q->Open();
    TRetornoPedido r;
    if (!q->IsEmpty()) {
        r.idRoteirizador = q->Fields(0)->AsInteger();
        r.idRoteirizadorPedido = q->Fields(1)->AsInteger();
    }
    return r;
}

// Reopens the same statement with the same parameters, which is lighter than a new search and
// keeps its filter. The bookmark is tested first because the order may have dropped out of the
// result; the cursor then stays where Open puts it.
void TF_DigitacaoPedido::AtualizaListaPedidos()
{
    const data::TBookmark marca = MainTable->GetBookmark();
    MainTable->Close();
    MainTable->Open();
    if (MainTable->BookmarkValid(marca))
        MainTable->GotoBookmark(marca);
    MainTable->FreeBookmark(marca);
}

// The order must be on no load list, not cancelled and closed, tested in that sequence, so an
// order failing several tests reports the first one.
void TF_DigitacaoPedido::B_MoverPedidoClick(vcl::TObject*)
{
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    auto aviso = [this](const QString& t) { Application()->MessageDlg(t, vcl::mtWarning, {vcl::mbOK}); };
    if (MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsFloat() > 0) {
        aviso(QStringLiteral(
                  "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio ")
            + MainTable->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString()
            + QStringLiteral("! Por favor verifique."));
        return;
    }
    if (Texto(MainTable, "CONDICAO_PEDIDO", "CANCELADO")) {
        aviso(QStringLiteral(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor "
            "verifique."));
        return;
    }
    if (MainTable->FieldByName(QStringLiteral("FECHADO"))->AsInteger() == 0) {
        aviso(QStringLiteral(
            "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor "
            "verifique."));
        return;
    }
    // Looks for the same order number in another company with a source company recorded. For order
    // 500 of company 1, a row in company 2 with CODIGO_EMPRESA_MOVIDO 1 means it already went from
    // 1 to 2.
    auto q = Consulta(
        this, QStringLiteral(R"( SELECT P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA, P.CODIGO_EMPRESA_MOVIDO
   FROM VORTA_VEN.PEDIDO P
  WHERE P.NUMERO_PEDIDO  = :NUMERO_PEDIDO
    AND P.CODIGO_EMPRESA <> :CODIGO_EMPRESA
    AND P.CODIGO_EMPRESA_MOVIDO IS NOT NULL )"));
    forms::Vincula(*q,
        {{"NUMERO_PEDIDO", MainTable->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString()},
            {"CODIGO_EMPRESA", MainTable->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat()}});
    q->Open();
    if (!q->IsEmpty()) {
        forms::Recusa(this,
            QStringLiteral("Atenção, este pedido foi movido da Empresa ")
                + q->FieldByName(QStringLiteral("CODIGO_EMPRESA_MOVIDO"))->AsString()
                + QStringLiteral(" para a empresa ")
                + q->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString()
                + QStringLiteral(
                    ". Desfaça a movimentação inicial para que seja possível movê-lo para outra empresa."));
    }
    {
        std::unique_ptr<TF_DigitacaoPedidoMover> dialogo(new TF_DigitacaoPedidoMover(this));
        // The button's caption carries the mode: exactly "&Mover", accelerator mark included,
        // means move and any other text means undo. Changing the caption elsewhere changes what
        // the dialog does.
        dialogo->vDesfazer = B_MoverPedido->Caption() != QLatin1String("&Mover");
        dialogo->ShowModal();
    }
    // Searches directly, without ChamadaTelaDetalhe and without going back to the order. The block
    // above has already destroyed the dialog by then.
    B_LocalizaClick(B_Localiza);
}

void TF_DigitacaoPedido::B_CarregamentoClick(vcl::TObject*)
{
    if (!B_Carregamento->Enabled())
        return;
    // USER is the database session's user, so the right belongs to the login of the connection. A
    // login without an employee row is refused like one without the right.
    auto q = Consulta(this, QStringLiteral(R"(SELECT PERMITE_GERAR_ROM_TELA_PEDIDO
  FROM VORTA_RH.FUNCIONARIO
 WHERE USERNAME = USER )"));
    q->Open();
    if (q->IsEmpty() || q->Fields(0)->AsInteger() != 1) {
        forms::Recusa(this, QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"));
    }
    // Key 2 may still hold the orders of an earlier print or load list, which would otherwise join
    // this selection.
    LimpaClausulaIn(this, 2);
    int escolhidos = 0;
    if (MainTable->Active() && !MainTable->IsEmpty()) {
        MainTable->DisableControls();
        vcl::TcxGridDBDataController* dc = view_Pedido->DataController();
        data::TField* sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        // Every order the grid shows (after its own filter), not only the ticked ones.
        for (int row = 0; row < dc->RowCount(); ++row) {
            // A row is a position on screen and has to be turned into a record index first, as
            // sorting or filtering the grid makes the two differ.
            const rtl::Variant v = dc->FieldValue(dc->RecordIndexOfRow(row), sequencial);
            if (!v.IsNull()) {
                InsereClausulaIn(this, 2, v);
                ++escolhidos;
            }
        }
        MainTable->First();
        MainTable->EnableControls();
    }
    std::unique_ptr<TF_AdicionaPedidoRomaneio> romaneio;
    if (Q_Parametros->FieldByName(QStringLiteral("UTILIZA_ORDEM_CARREGAMENTO"))->AsInteger() != 0)
        romaneio = std::make_unique<TF_AdicionaPedidoRomaneioCarregamento>(this, FiltroRomaneio());
    else
        romaneio = std::make_unique<TF_AdicionaPedidoRomaneio>(this, FiltroRomaneio());
    romaneio->vFiltro_digitacao_pedido = vFiltro_digitacao_pedido;
    // With no order collected the filter is left out, as an EXISTS over an empty key 2 would
    // return no orders at all.
    if (escolhidos > 0) {
        const QString filtro = QStringLiteral(
            R"( AND EXISTS (SELECT 1 FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = PEDIDO.SEQUENCIAL_PEDIDO) )");
        SubstituiSQL(romaneio->Q_PedidosRegiao, QStringLiteral("/*FILTRO_PEDIDOS*/"), filtro);
        SubstituiSQL(romaneio->Q_PedidosEquipe, QStringLiteral("/*FILTRO_PEDIDOS*/"), filtro);
    }
    romaneio->ShowModal();
    // Destroys the window before the list searches again. The null passed next means the list does
    // not return to a particular order.
    romaneio.reset();
    LocalizaDeNovo(rtl::Variant());
}

// Prints the ticked orders among the rows the grid shows, or the current order when none is
// ticked. A ticked order hidden by the grid's own filter is left out.
void TF_DigitacaoPedido::B_PrintClick(vcl::TObject* Sender)
{
    TF_EntryGrid5::B_PrintClick(Sender);
    if (!MainTable->Active() || MainTable->IsEmpty())
        return;
    MainTable->DisableControls();
    try {
        LimpaClausulaIn(this, 2);
        view_Pedido->CollapseAll();
        vcl::TcxGridDBDataController* dc = view_Pedido->DataController();
        data::TField* seleciona = MainTable->FieldByName(QStringLiteral("SELECIONA"));
        data::TField* sequencial = MainTable->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"));
        int marcados = 0;
        for (int row = 0; row < dc->RowCount(); ++row) {
            const int rec = dc->RecordIndexOfRow(row);
            // Read from the grid's data, where the tick is kept. A null becomes an empty text and
            // counts as not ticked.
            if (VarToStr(dc->FieldValue(rec, seleciona)) == QLatin1String("1")) {
                InsereClausulaIn(this, 2, dc->FieldValue(rec, sequencial));
                ++marcados;
            }
        }
        if (marcados == 0)
            InsereClausulaIn(this, 2, sequencial->Value());
        auto F_DigitacaoPedidoParametroRelatorio
            = std::make_unique<TF_DigitacaoPedidoParametroRelatorio>(this);
        data::TQuery* pedidos = F_DigitacaoPedidoParametroRelatorio->Q_Pedidos;
        // The list's statement and values; its filter is the orders of key 2.
        pedidos->SQL().SetText(TF_DigitacaoPedidoParametroRelatorio::SqlPedidos(SqlListaPedidos()));
        SubstituiSQL(pedidos, QStringLiteral("/*FILTRO*/"),
            QStringLiteral(
                R"( AND EXISTS (SELECT 1 FROM VORTA.CLAUSULA_IN WHERE CHAVE = 2 AND NUMERO = M.SEQUENCIAL_PEDIDO) )"));
        // Follows the last change to the SQL text, since the values are assigned to the parameters
        // that the finished statement names.
        pedidos->Params().AssignValues(MainTable->Params());
        F_DigitacaoPedidoParametroRelatorio->RazaoSocialEmpresa
            = Q_Empresa->FieldByName(QStringLiteral("Razao_Social"))->AsString();
        // The print model comes from the current row, even when the orders being printed are
        // other, ticked ones.
        F_DigitacaoPedidoParametroRelatorio->ModeloImpressao
            = MainTable->FieldByName(QStringLiteral("MODELO_IMPRESSAO_PEDIDO"))->AsString();
        F_DigitacaoPedidoParametroRelatorio->ShowModal();
    } catch (...) {
        // Controls are enabled again on the failure path too, or the grid would stay frozen after
        // an error.
        MainTable->EnableControls();
        throw;
    }
    MainTable->EnableControls();
}

void TF_DigitacaoPedido::B_Pesquisa_PrincipalClick(vcl::TObject*)
{
    auto saldo = std::make_unique<TF_DigitacaoPedidoConsultaSaldo>(this);
    saldo->CodigoEmpresa = Q_Empresa->FieldByName(QStringLiteral("Codigo_Empresa"))->AsFloat();
    saldo->Data = Data->Date();
    saldo->RegiaoVenda = RegVenda();
    saldo->EquipeVenda = EqpVenda();
    saldo->ShowModal();
}

// DataPesquisa and DataFinalPesquisa are the values bound to the list's statement, Data and
// DataFinal what the pickers show now. They can differ once a picker is changed after a search.
// The two queries are this list's own objects, so it must outlive the filter's use.
TFiltroListaPedidos TF_DigitacaoPedido::FiltroRomaneio()
{
    TFiltroListaPedidos filtro;
    filtro.Empresa = ComboEmpresa->KeyValue();
    filtro.RegiaoVenda = RegVenda();
    filtro.EquipeVenda = EqpVenda();
    filtro.DataPesquisa = MainTable->ParamByName(QStringLiteral("DATA"))->Value();
    filtro.DataFinalPesquisa = MainTable->ParamByName(QStringLiteral("DATA_FINAL"))->Value();
    filtro.Data = Data->DateTime();
    filtro.DataFinal = DataFinal->DateTime();
    filtro.Permissao = Q_VerificaPermissao;
    filtro.Parametros = Q_Parametros;
    return filtro;
}

// The word is a sales team while item 5 of ComboCampo is selected; under any other item the result
// is "0", meaning no team.
QString TF_DigitacaoPedido::EqpVenda()
{
    return ComboCampo->ItemIndex() == 5 ? Word_Search->Text().trimmed() : QStringLiteral("0");
}

// Item 6 makes the word a sales region: " 12 " gives "12", while an empty word or another item
// gives "0".
QString TF_DigitacaoPedido::RegVenda()
{
    return ComboCampo->ItemIndex() == 6 && !Word_Search->Text().isEmpty() ? Word_Search->Text().trimmed()
                                                                          : QStringLiteral("0");
}

} // namespace kalder2
