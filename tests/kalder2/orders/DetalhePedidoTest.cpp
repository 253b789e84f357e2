/*
 * Opens the order-detail window from the list, as a new order or on a stored one, and checks its
 * controls, validation flags, messages and row. Set-up SQL runs first, then the modal window is
 * scripted and the list's button clicked, so the checks run in a callback while the window is
 * open. The callback works on the list's MainTable, the same row the window edits, and ends by
 * leaving through B_Sair. Messages must be scripted before the action that raises them, including
 * the question about unsaved changes. Two smaller groups check the caption colours and the
 * situation SQL without a window.
 */
#include "OrdersFixture.h"

#include "orders/SituacaoPedido.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "pricerelease/U_LiberacaoPreco.h"

#include "support/CaseName.h"
#include "support/ScriptedUi.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/SysUtils.h"
#include "vcl/CheckBox.h"
#include "vcl/CxDBCheckBox.h"
#include "vcl/CxDBDateEdit.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/DBEdit.h"
#include "vcl/DBText.h"
#include "vcl/Guard.h"
#include "vcl/Panel.h"
#include "vcl/GroupBox.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::OrdersTest;
using orderstest::Tipo;

namespace {

using orderstest::Clica;

// Asked on leaving with a changed row. The tests answer it with mrNo, so what they put in the row
// is dropped.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");
// Leaving the new order 1, stored by the item button, without items.
const QString kSemItens
    = QStringLiteral("O pedido 1 não tem itens e ficaria como Incompleto. Deseja excluí-lo?");

// Adds to the orders fixture the ways into the detail window and out of it. An Acao gets the open
// window and the list's MainTable, so a test can set a field on the row and then see how the
// window's handlers react to it.
class OrderDetail : public OrdersTest
{
protected:
    using Acao = std::function<void(TF_DigitacaoPedidoDetalhe&, data::TQuery&)>;

    // Opens a new order and runs `acao` inside it. The callback captures `acao` and `l` by
    // reference, which holds because the click runs the modal window to its end before this method
    // returns. The callback must therefore close the window itself.
    void Novo(const Acao& acao)
    {
        TF_DigitacaoPedido& l = Lista();
        // The expectation has to stand before the click that opens the window. The cast is to a
        // reference, so a form of another class throws std::bad_cast instead of handing on a null
        // pointer.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"),
            [&](vcl::TForm& f) { acao(dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f), *l.MainTable); });
        Clica(l.B_Novo);
    }

    // "Altera" on the order `sequencial`, listed on its issue day.
    void Altera(int sequencial, const Acao& acao)
    {
        // Lista() is called inside the callback, when the detail is already open, so the table is
        // the one of the list that opened it.
        NoDetalhe(sequencial, [&](TF_DigitacaoPedidoDetalhe& d) { acao(d, *Lista().MainTable); });
    }

    // "Altera" with a message the window shows while it opens.
    void AlteraComAviso(int sequencial, const QString& aviso, vcl::TMsgDlgType icone, const Acao& acao)
    {
        // Searches a single day, from 2024-03-15 to the same date, so the order must have been
        // issued then to be in the list.
        Pesquisa("2024-03-15", "2024-03-15");
        TF_DigitacaoPedido& l = Lista();
        // B_Altera works on the current row, so the cursor must stand on the wanted order first. A
        // failed ASSERT leaves only this helper, before anything is scripted or clicked; the
        // calling test goes on.
        ASSERT_TRUE(l.MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), rtl::Variant(sequencial)));
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhe"),
            [&](vcl::TForm& f) { acao(dynamic_cast<TF_DigitacaoPedidoDetalhe&>(f), *l.MainTable); });
        // Scripted here and not in `acao`, because the message comes during opening, before `acao`
        // gets its turn.
        Espera(aviso, icone);
        Clica(l.B_Altera);
    }

    // Runs an exit handler as the window system does: an error goes to the application.
    static void Sai(TF_DigitacaoPedidoDetalhe& d, const std::function<void()>& saida)
    {
        vcl::Dispatch(&d, saida);
    }

    // Leaving runs the focused field's exit once more, so a refused value
    // holds the window: the field is emptied first, then the changes dropped.
    // With `guardado`, the item window stored the new order: leaving it without items asks.
    void SaiSemCampo(TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, const char* campo, bool guardado = false)
    {
        m.FieldByName(QLatin1String(campo))->Clear();
        // Emptying the field is itself a change to the row, so this question comes even when the
        // order was stored a moment ago. That is why the stored case expects two questions, this
        // one and then the one about the missing items.
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        if (guardado)
            driver().ExpectMessage(kSemItens, vcl::mrNo);
        Clica(d.B_Sair);
    }

    // Reads a field as text, so numeric columns are compared with strings such as "1001".
    static QString Texto(data::TQuery& m, const char* campo)
    {
        return m.FieldByName(QLatin1String(campo))->AsString();
    }
};

// A new order is the baseline for the tests below: row in insert state, client and representative
// open, the return-note panel hidden. Nothing is typed here, yet leaving still asks about changed
// data, while an existing order opened and left untouched does not.
TEST_F(OrderDetail, ANewOrderOpensWithTheHeaderFieldsFreeAndTheTabsOfANewOrder)
{
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.State(), data::dsInsert);
        EXPECT_EQ(d.Caption(), QStringLiteral("Detalhe Pedido"));
        EXPECT_FALSE(d.TabSheet1->TabVisible());
        EXPECT_FALSE(d.tabRemessaContaOrdem->TabVisible());
        EXPECT_TRUE(d.TabFretes->TabVisible());
        EXPECT_TRUE(d.DBEdit4->Enabled());
        EXPECT_TRUE(d.DBEdit1->Enabled());
        EXPECT_EQ(d.DBEdit4->Color(), vcl::clWindow);
        EXPECT_TRUE(d.B_Cliente->Enabled());
        // Region mode: no sales-team panel, the representative first.
        EXPECT_FALSE(d.Panel_EquipeVenda->Visible());
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        // These two flags start true, as a plain new order has no delivery date or return note
        // waiting for a check. Cliente_OK starts false and turns true only once the client's exit
        // has accepted a client.
        EXPECT_TRUE(d.DataEntrega_OK);
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        EXPECT_FALSE(d.Cliente_OK);
        EXPECT_FALSE(d.pnlNotaDevolucao->Visible());
        // The hidden price-release window lives with the detail.
        ASSERT_TRUE(d.F_LiberacaoPreco);
        EXPECT_FALSE(d.F_LiberacaoPreco->isVisible());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    // Checked after the window has closed, so errors raised while leaving count too.
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(OrderDetail, LayoutThreeStartsWithTheDeliveryDateToBeValidated)
{
    // Must be in place before the window opens, since the flag is checked straight after opening.
    // With the fixture's own setting the same flag starts true.
    exec(conn(), "UPDATE vorta_ven.parametros SET layout_exportacao_dados = 3");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_FALSE(d.DataEntrega_OK);
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// Enter moves through the header as it reads, top to bottom: agent, client,
// category, price table, payment condition, charging species, delivery date
// then the delivery date, whatever order the window made
// its controls in; a read-only field is passed over.
TEST_F(OrderDetail, EnterGoesThroughTheHeaderInReadingOrder)
{
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_EQ(d.ActiveControl(), d.DBEdit1);
        // Holds the expected stops in order, ending at the delivery-date tick box. The loop
        // compares each control with its successor, so seven entries give six checks, from DBEdit1
        // to DBEdit4 up to DBEdit11 to CheckBox1. On a failure the name of the control the step
        // started from is printed.
        const vcl::TWinControl* caminho[]
            = {d.DBEdit1, d.DBEdit4, d.DBEdit3, d.DBEdit5, d.DBEdit6, d.DBEdit11, d.CheckBox1};
        for (size_t i = 0; i + 1 < std::size(caminho); ++i)
            EXPECT_EQ(
                d.FindNextControl(const_cast<vcl::TWinControl*>(caminho[i]), true, true), caminho[i + 1])
                << caminho[i]->Name().toStdString();
        // With DBEdit11 read-only, the step from DBEdit6 must land on CheckBox1, one stop further.
        // The state is put back afterwards so that leaving runs with the header as it opened.
        d.DBEdit11->SetReadOnly(true);
        EXPECT_EQ(d.FindNextControl(d.DBEdit6, true, true), d.CheckBox1);
        d.DBEdit11->SetReadOnly(false);
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(OrderDetail, TeamModeShowsTheTeamPanelAndFocusesIt)
{
    // With 'E' the team panel shows and its field takes the first focus; in the region mode of the
    // new-order test the panel is hidden and DBEdit1 has the focus.
    exec(conn(), "UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'E'");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_TRUE(d.Panel_EquipeVenda->Visible());
        EXPECT_EQ(d.ActiveControl(), d.dbEquipeVenda);
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// An incomplete order still opens for editing, but who it belongs to is fixed: client and
// representative are disabled and the client's edit turns from clWindow to clMenu. The category
// stays writable. Nothing is changed here, so no question is scripted before leaving.
TEST_F(OrderDetail, AnOpenOrderIsEditableButItsClientAndRepresentativeAreGrey)
{
    Pedido(5, Tipo::Incompleto);
    // A representative who grants promotional discounts: the discounts tab shows.
    exec(conn(), "UPDATE vorta_fin.representante SET desconto_promocional = 1");
    Altera(5, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(m.State(), data::dsEdit);
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        EXPECT_FALSE(d.DBEdit4->Enabled());
        EXPECT_EQ(d.DBEdit4->Color(), vcl::clMenu);
        EXPECT_FALSE(d.DBEdit1->Enabled());
        EXPECT_FALSE(d.B_Cliente->Enabled());
        EXPECT_TRUE(d.TabSheet1->TabVisible());
        EXPECT_FALSE(d.DBEdit3->ReadOnly());
        // The order has items: its price table stays as it is.
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_EQ(d.txtSituacaoPedido->Color(), vcl::clRed);
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// An approved order locks its header fields through ReadOnly, while the item grid, the
// payment-situation button and the exit stay enabled so it can still be looked through. The
// closing button changes its caption to "&Reabrir" and must stay enabled, as it is the way back to
// an editable order.
TEST_F(OrderDetail, AClosedOrderIsLockedAndOffersToReopen)
{
    Pedido(6, Tipo::Aprovado);
    Altera(6, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Reabrir"));
        EXPECT_TRUE(d.B_FecharPedido->Enabled());
        EXPECT_TRUE(d.DBEdit3->ReadOnly());
        EXPECT_TRUE(d.DBEdit11->ReadOnly());
        EXPECT_TRUE(d.cxGridItens->Enabled());
        EXPECT_TRUE(d.btnSituacaoPagamento->Enabled());
        EXPECT_TRUE(d.B_Sair->Enabled());
        EXPECT_FALSE(d.exibeMensagem);
        EXPECT_EQ(d.txtSituacaoPedido->Color(), vcl::clBlue);
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// The closing button is the one that would also reopen an order, so disabling it shuts off both
// for a cancelled one.
TEST_F(OrderDetail, ACancelledOrderCannotBeClosedOrReopened)
{
    Pedido(7, Tipo::Cancelado);
    Altera(7, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_FALSE(d.B_FecharPedido->Enabled());
        Clica(d.B_Sair);
    });
}

TEST_F(OrderDetail, AnOrderOfATransferOrderIsOnlyShown)
{
    Pedido(8, Tipo::Incompleto);
    // The row ties order 8 to a transfer order. That alone makes the window show its notice and
    // set v_gerado_automatico_ordem_transferencia; the order itself is an ordinary incomplete one.
    exec(conn(), "INSERT INTO vorta_pcp.ordem_transferencia VALUES (1, 8)");
    // The box comes while the window opens.
    AlteraComAviso(8,
        QStringLiteral("Pedido Gerado Automaticamente através do processo de Ordem de Transferência. "
                       "Somente é permitido visualizar os dados"),
        vcl::mtInformation, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
            EXPECT_TRUE(d.v_gerado_automatico_ordem_transferencia);
            EXPECT_TRUE(d.B_Sair->Enabled());
            Clica(d.B_Sair);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// The situation text in the row is derived, not stored as such, so it goes stale when the order
// changes underneath. atualizaSituacao derives it again: fechado = 1 with situacao 'E' turns
// "Incompleto" into "Pendente", and condition and caption colour follow.
TEST_F(OrderDetail, TheSituationIsDerivedAgainAsTheListDerivesIt)
{
    Pedido(9, Tipo::Incompleto);
    Altera(9, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_EQ(Texto(m, "SITUACAO_PED"), QStringLiteral("Incompleto"));
        // Closed meanwhile in the database: the caption follows.
        exec(conn(), "UPDATE vorta_ven.pedido SET fechado = 1, situacao = 'E' WHERE sequencial_pedido = 9");
        d.atualizaSituacao();
        EXPECT_EQ(Texto(m, "SITUACAO_PED"), QStringLiteral("Pendente"));
        EXPECT_EQ(Texto(m, "CONDICAO_PEDIDO"), QStringLiteral("ABERTO"));
        EXPECT_EQ(d.txtSituacaoPedido->Color(), vcl::TColor(16748574));
        // The button follows the row's own FECHADO, which only the closing itself writes.
        EXPECT_EQ(d.B_FecharPedido->Caption(), QStringLiteral("&Fechar"));
        // No user input took place, but the newly derived texts changed the row, so leaving asks.
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// The caption colours by situation (BGR integers); an unknown one keeps the colour.
struct CasoCor
{
    const char* name;
    const char* situacao;
    bool conhecida;
    vcl::TColor cor;
};

// Colours hold blue in the high byte and red in the low one: 16748574 is hex FF901E, so blue 255,
// green 144 and red 30. The 0 in the last row is a filler, as an unknown situation has no colour
// to compare.
const CasoCor kCores[] = {
    {"Pendente", "Pendente", true, vcl::TColor(16748574)},
    {"Incompleto", "Incompleto", true, vcl::clRed},
    {"EmExpedicao", "Em Expedição", true, vcl::TColor(7451452)},
    {"Expedido", "Expedido", true, vcl::clGreen},
    {"Aprovado", "Aprovado", true, vcl::clBlue},
    {"Cancelado", "Cancelado", true, vcl::TColor(9175180)},
    {"Faturado", "Faturado", true, vcl::clGray},
    {"Reprovado", "Reprovado", true, vcl::TColor(2650111)},
    {"Desconhecida", "Outra", false, 0},
};

class SituationColour : public ::testing::TestWithParam<CasoCor>
{
};

// CorSituacao is static and needs neither a window nor a database, so this suite does without the
// orders fixture. The text is read as UTF-8 because of names such as "Em Expedição".
TEST_P(SituationColour, ColoursTheCaption)
{
    const CasoCor& c = GetParam();
    vcl::TColor cor = 0;
    EXPECT_EQ(TF_DigitacaoPedidoDetalhe::CorSituacao(QString::fromUtf8(c.situacao), cor), c.conhecida);
    if (c.conhecida) {
        EXPECT_EQ(cor, c.cor);
    }
}

// GoogleTest accepts only letters, digits and underscores in a case name, so a new row needs a
// plain and unique `name`, as in "EmExpedicao", apart from the accented text in `situacao`.
INSTANTIATE_TEST_SUITE_P(Situations, SituationColour, ::testing::ValuesIn(kCores), testsupport::CaseName());

// The derivation is built once, with a table prefix passed in. The list's form must carry "U." on
// its columns and keep no '@'. The detail's query must contain the text built for "E." word for
// word, so a derivation changed on one side alone fails here.
TEST(OrderStatusDerivation, TheListAndTheDetailShareOneDerivation)
{
    const QString lista = kalder2::SqlSituacaoPedido(QStringLiteral("U."));
    EXPECT_TRUE(lista.contains(QStringLiteral("U.ESPCOB_CLIENTE <> 1")));
    EXPECT_FALSE(lista.contains(QLatin1Char('@')));
    EXPECT_TRUE(kalder2::SqlBuscaSituacaoPedido().contains(kalder2::SqlSituacaoPedido(QStringLiteral("E."))));
}

// Category 2 has the check off with 0, while category 3 has NULL, which counts as on. Number 77,
// which this test does not insert, gives off, yet 0 gives on. A change to the query must keep NULL
// and a missing row apart.
TEST_F(OrderDetail, TheRegistryCheckAppliesByCategory)
{
    exec(conn(),
        "INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, "
        "consulta_sit_cliente_sefaz) "
        "VALUES (2, 1, 0), (3, 1, NULL)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_TRUE(d.ativaConsultaSEFAZ(0));
        EXPECT_FALSE(d.ativaConsultaSEFAZ(2));
        EXPECT_TRUE(d.ativaConsultaSEFAZ(3));
        EXPECT_FALSE(d.ativaConsultaSEFAZ(77));
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// Representative 1 is a member of both teams, so it is the user's single membership that settles
// the answer. The result is the team's code 10, not its id 1, and it is the same for both
// arguments.
TEST_F(OrderDetail, TheUsersOnlyTeamIsTheDefaultTeam)
{
    exec(conn(),
        "INSERT INTO vorta_ven.equipe_venda VALUES (1, 10, 'Equipe A'), (2, 20, 'Equipe B');"
        "INSERT INTO vorta_ven.equipe_venda_usuario VALUES (1, compat.session_user_upper());"
        "INSERT INTO vorta_ven.equipe_venda_membro (id_equipe_venda, codigo_entidade, codigo_representante) "
        "VALUES (1, 901, 1), (2, 901, 1)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_EQ(d.BuscaEquipeVendaUsuario(0), QStringLiteral("10"));
        EXPECT_EQ(d.BuscaEquipeVendaUsuario(1), QStringLiteral("10"));
        // A second membership, added while the window is open, leaves no single team to propose,
        // so the result turns empty. It also shows that the membership is looked up on each call
        // and not kept from opening.
        exec(conn(), "INSERT INTO vorta_ven.equipe_venda_usuario VALUES (2, compat.session_user_upper())");
        EXPECT_EQ(d.BuscaEquipeVendaUsuario(0), QString());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// Client 1002 is created without a link to representative 1, so the client's exit must warn, leave
// Cliente_OK false and put the focus back on the client.
TEST_F(OrderDetail, AClientOfAnotherRepresentativeIsRefused)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';"
        "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) VALUES (1002, 1002, "
        "'Outro', 1);"
        "INSERT INTO vorta_fin.cliente (codigo_cliente, id_entidade, sequencial_regiao_venda) VALUES (1002, "
        "1002, 1)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // The values go straight into the row, as if already typed. The exit handler is then
        // called by hand, which is where the client is checked.
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsInteger(901);
        m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1002);
        Espera(QStringLiteral("Este Cliente não é deste Representante!"), vcl::mtWarning);
        Sai(d, [&] { d.DBEdit4Exit(d.DBEdit4); });
        EXPECT_FALSE(d.Cliente_OK);
        EXPECT_EQ(d.ActiveControl(), d.DBEdit4);
        // The focus rests on the refused client, so a plain exit would run its check again; the
        // helper empties the field first.
        SaiSemCampo(d, m, "CODIGO_ENTIDADE_CLIENTE");
    });
}

// One client exit fills the whole header in a chain: region, category, price table, payment
// condition and species. Each value is proposed because the client has a single choice, and each
// step sets its own _OK flag. The test checks the end of the chain, so a break in an early step
// shows up as several failures.
TEST_F(OrderDetail, TheClientBringsItsRegionAndItsOnlyPriceTableAndCategory)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';"
        "INSERT INTO vorta_fin.cliente_tabela_preco VALUES (1001, 10, 1);");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsInteger(901);
        m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1001);
        // The client completes the header: its species' exit opens the first item.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [](vcl::TForm& j) {
            auto* sair = dynamic_cast<vcl::TSpeedButton*>(j.FindComponent(QStringLiteral("B_Sair")));
            ASSERT_NE(sair, nullptr);
            vcl::Dispatch(sair, [sair] { sair->Click(); });
        });
        Sai(d, [&] { d.DBEdit4Exit(d.DBEdit4); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(d.EspeciePagamento_OK);
        EXPECT_TRUE(d.Cliente_OK);
        EXPECT_EQ(Texto(m, "CODIGO_CLIENTE"), QStringLiteral("1001"));
        EXPECT_EQ(Texto(m, "SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("1"));
        EXPECT_EQ(Texto(m, "REGIAO_VENDA"), QStringLiteral("Centro"));
        EXPECT_EQ(Texto(m, "SEQUENCIAL_CATEGORIA_PEDIDO"), QStringLiteral("1"));
        EXPECT_TRUE(d.Categoria_OK);
        // The client's link row holds 10 and the header shows 100, so the number shown is looked
        // up from the price table and is not the linked key. With only one table to choose from,
        // its edit is shut.
        EXPECT_EQ(Texto(m, "NUMERO_TABELA"), QStringLiteral("100"));
        EXPECT_TRUE(d.TabelaPreco_OK);
        EXPECT_FALSE(d.DBEdit5->Enabled());
        EXPECT_EQ(Texto(m, "CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        // The item button stored the order before opening the item.
        EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido WHERE codigo_cliente = 1001"), "1");
        driver().ExpectMessage(kSemItens, vcl::mrNo);
        Clica(d.B_Sair);
    });
}

// The client's proposal of a payment condition offers only what the
// condition's own check then accepts: a principal condition of another
// company is not proposed, so the order's own condition is and the header
// completes without a refusal.
TEST_F(OrderDetail, TheProposedConditionIsOneTheConditionCheckAccepts)
{
    // Adds condition 2 of another company, links it to the same client situation and makes it the
    // only principal one: the CASE gives 1 to condition 2 and 0 to the rest. A proposal that
    // followed the principal mark alone would pick 2, while 1 is expected.
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';
        INSERT INTO vorta_fin.cliente_tabela_preco VALUES (1001, 10, 1);
        INSERT INTO vorta_ven.condicao_pagamento VALUES (2, 2, 'Outra empresa');
        INSERT INTO vorta_ven.parcela_condicao VALUES (2, 28);
        INSERT INTO vorta_fin.condicao_situacao VALUES (2, 1, 2);
        UPDATE vorta_fin.condicao_situacao SET principal = CASE WHEN sequencial_condicao_pagamento = 2 THEN 1 ELSE 0 END;
    )SQL");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsInteger(901);
        m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1001);
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [](vcl::TForm& j) {
            auto* sair = dynamic_cast<vcl::TSpeedButton*>(j.FindComponent(QStringLiteral("B_Sair")));
            ASSERT_NE(sair, nullptr);
            vcl::Dispatch(sair, [sair] { sair->Click(); });
        });
        Sai(d, [&] { d.DBEdit4Exit(d.DBEdit4); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(Texto(m, "CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        // Runs the condition's own check on the proposed value. It must raise no error and leave 1
        // in place, which shows that proposal and check agree.
        Sai(d, [&] { d.DBEdit6Exit(d.DBEdit6); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(Texto(m, "CODIGO_CONDICAO_PAGAMENTO"), QStringLiteral("1"));
        driver().ExpectMessage(kSemItens, vcl::mrNo);
        Clica(d.B_Sair);
    });
}

TEST_F(OrderDetail, AClientWithoutPostalCodeIsStopped)
{
    // The client is otherwise acceptable; only its entity loses the postal code. The warning is
    // scripted once and the client stays in its field, so leaving asks just about the changed
    // data.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';"
        "UPDATE vorta_ven.entidade SET cep = NULL WHERE id_entidade = 1001");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsInteger(901);
        m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1001);
        Espera(QStringLiteral("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!"),
            vcl::mtWarning);
        Sai(d, [&] { d.DBEdit4Exit(d.DBEdit4); });
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// Two categories are entered in turn in one window, so the second also shows that the first leaves
// no trace. Category 5 has faturamento_produto_falta set, which brings up the return-note panel
// and turns NotaDevolucao_Ok false until a note is given.
TEST_F(OrderDetail, ACategoryThatNeedsAReturnNoteShowsItsPanelAndAnUnknownOneIsRefused)
{
    exec(conn(),
        "INSERT INTO vorta_ven.categoria_pedido (sequencial_categoria_pedido, ativa, descricao, "
        "faturamento_produto_falta) VALUES (5, 1, 'Reposição', 1);"
        "INSERT INTO vorta_ven.categoria_pedido_representante VALUES (5, 1)");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsInteger(5);
        d.DBEdit3->SetText(QStringLiteral("5"));
        Sai(d, [&] { d.DBEdit3Exit(d.DBEdit3); });
        EXPECT_TRUE(d.Categoria_OK);
        EXPECT_TRUE(d.pnlNotaDevolucao->Visible());
        EXPECT_FALSE(d.NotaDevolucao_Ok);
        EXPECT_EQ(Texto(m, "DESCRICAO_CATEGORIA"), QStringLiteral("Reposição"));

        // Number 99 is in no category row of this test. Its refusal must also undo what category 5
        // set up: panel hidden, description emptied and NotaDevolucao_Ok true again, or a hidden
        // panel would go on holding back the order.
        m.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))->SetAsInteger(99);
        d.DBEdit3->SetText(QStringLiteral("99"));
        Espera(QStringLiteral("Categoria não localizada! Verifique se a Categoria pertence a este Cliente ou "
                              "Representante, ou se está ativa!"),
            vcl::mtWarning);
        Sai(d, [&] { d.DBEdit3Exit(d.DBEdit3); });
        EXPECT_FALSE(d.Categoria_OK);
        EXPECT_FALSE(d.pnlNotaDevolucao->Visible());
        EXPECT_TRUE(d.NotaDevolucao_Ok);
        EXPECT_TRUE(Texto(m, "DESCRICAO_CATEGORIA").isEmpty());
        EXPECT_EQ(d.ActiveControl(), d.DBEdit3);
        SaiSemCampo(d, m, "SEQUENCIAL_CATEGORIA_PEDIDO");
    });
}

TEST_F(OrderDetail, AFreightModeOtherThanZeroOrThreeStopsFreightCharging)
{
    exec(conn(), "INSERT INTO vorta_fis.modalidade_frete_nfe VALUES (0, 'CIF'), (1, 'FOB')");
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("COBRAR_FRETE_VENDA"))->SetAsInteger(1);
        m.FieldByName(QStringLiteral("VALOR_FRETE"))->SetAsFloat(80);
        // Choosing 1 shuts the charging box and also resets what was already entered: the mark
        // goes from 1 to 0 and the value from 80 to 0. Going back to 0 opens the box again. The
        // close-up handler is called by hand after each choice, as it does the work.
        d.dblkModalidadeFrete->SetKeyValue(1);
        d.dblkModalidadeFreteCloseUp(d.dblkModalidadeFrete);
        EXPECT_FALSE(d.chkCobrarFrete->Enabled());
        EXPECT_EQ(Texto(m, "COBRAR_FRETE_VENDA"), QStringLiteral("0"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("VALOR_FRETE"))->AsFloat(), 0.0);
        d.dblkModalidadeFrete->SetKeyValue(0);
        d.dblkModalidadeFreteCloseUp(d.dblkModalidadeFrete);
        EXPECT_TRUE(d.chkCobrarFrete->Enabled());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// The order opens with a delivery date, so the box starts ticked. Unticking it from code is enough
// to set DATA_ENTREGA to null and shut the date edit; the row has then changed, so leaving asks.
TEST_F(OrderDetail, UncheckingTheDeliveryDateClearsIt)
{
    Pedido(10, Tipo::Incompleto);
    Altera(10, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        EXPECT_TRUE(d.CheckBox1->Checked());
        EXPECT_TRUE(d.AdrockDBDateTimeEdit1->Enabled());
        d.CheckBox1->SetChecked(false);
        EXPECT_TRUE(m.FieldByName(QStringLiteral("DATA_ENTREGA"))->IsNull());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit1->Enabled());
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// The delivery date stays shut while its box is unticked, so Enter on the
// box passes over it; and an edit that its own entry shuts sends the focus
// on, so nothing typed next lands in a control that takes nothing.
TEST_F(OrderDetail, EnterOnTheUntickedDeliveryBoxNeverRestsOnTheShutDate)
{
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        ASSERT_FALSE(d.CheckBox1->Checked());
        EXPECT_FALSE(d.AdrockDBDateTimeEdit1->Enabled());
        vcl::Dispatch(&d, [&d] { d.CheckBox1->SetFocus(); });
        testsupport::ScriptedUi::Key(
            d.CheckBox1->Widget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        // The control is not null and is enabled, so the focus has a real place to go. The test
        // leaves open which control that is, and rules out only the shut date.
        ASSERT_NE(d.ActiveControl(), nullptr);
        EXPECT_NE(d.ActiveControl(), d.AdrockDBDateTimeEdit1);
        EXPECT_TRUE(d.ActiveControl()->Enabled()) << d.ActiveControl()->Name().toStdString();

        // Reached while open (by a click, or a path that opened it), it shuts and moves on.
        d.AdrockDBDateTimeEdit1->SetEnabled(true);
        // Box unticked but date edit enabled is a state the window does not reach by itself here,
        // so the test forces it. Entering the edit must shut it again and pass the focus on.
        vcl::Dispatch(&d, [&d] { d.AdrockDBDateTimeEdit1->SetFocus(); });
        EXPECT_FALSE(d.AdrockDBDateTimeEdit1->Enabled());
        EXPECT_NE(d.ActiveControl(), d.AdrockDBDateTimeEdit1);
        EXPECT_TRUE(d.ActiveControl()->Enabled()) << d.ActiveControl()->Name().toStdString();
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// Ticked, the box opens the date, and the date is typed as digits alone.
TEST_F(OrderDetail, TheDeliveryDateIsTypedAsDigits)
{
    // The whole path runs on keys: Space ticks the box and opens the date, and Enter moves there.
    // The ASSERTs stop the test if either step fails, as the digits would otherwise go to the
    // wrong control. Typed without separators, 19122026 reads as day 19, month 12, year 2026.
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        vcl::Dispatch(&d, [&d] { d.CheckBox1->SetFocus(); });
        testsupport::ScriptedUi::Key(d.CheckBox1->Widget(), Qt::Key_Space);
        ASSERT_TRUE(d.CheckBox1->Checked());
        testsupport::ScriptedUi::Key(
            d.CheckBox1->Widget(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        ASSERT_EQ(d.ActiveControl(), d.AdrockDBDateTimeEdit1);
        testsupport::ScriptedUi::Type(d.AdrockDBDateTimeEdit1, QStringLiteral("19122026"));
        testsupport::ScriptedUi::Key(
            d.AdrockDBDateTimeEdit1, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_NE(d.ActiveControl(), d.AdrockDBDateTimeEdit1);
        EXPECT_EQ(rtl::DateToStr(m.FieldByName(QStringLiteral("DATA_ENTREGA"))->AsDateTime()),
            QStringLiteral("19/12/2026"));
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// A derived order's buyer number is written at once, as text, inside the
// order's transaction: leaving with "No" undoes it.
TEST_F(OrderDetail, TheBuyersNumberOfADerivedOrderIsWrittenAsTextAndUndoneWithTheOrder)
{
    Pedido(11, Tipo::Incompleto);
    // An origin number is what makes order 11 a derived one, the case in which the buyer's number
    // is written on leaving its field.
    exec(conn(), "UPDATE vorta_ven.pedido SET sequencial_pedido_origem = 5 WHERE sequencial_pedido = 11");
    Altera(11, [&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        m.FieldByName(QStringLiteral("PEDIDO_CLIENTE"))->SetAsString(QStringLiteral("OC-77/A"));
        Sai(d, [&] { d.DBEdit12Exit(d.DBEdit12); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // The window writes through conn(), so this connection sees the new number at once, while
        // visto does not see it before a commit. "OC-77/A" cannot pass as a number, so a write
        // that treated it as one would fail here.
        EXPECT_EQ(scalar(conn(), "SELECT pedido_cliente FROM vorta_ven.pedido WHERE sequencial_pedido = 11"),
            "OC-77/A");
        EXPECT_NE(
            visto("SELECT coalesce(pedido_cliente, '') FROM vorta_ven.pedido WHERE sequencial_pedido = 11"),
            "OC-77/A");
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
    // Asked through conn() itself this time: even the connection that wrote the number no longer
    // sees it, so it was rolled back. The coalesce turns a null into '' so that the comparison has
    // a text to work on.
    EXPECT_NE(scalar(conn(),
                  "SELECT coalesce(pedido_cliente, '') FROM vorta_ven.pedido WHERE sequencial_pedido = 11"),
        "OC-77/A");
}

// The company's default modality is a one-letter text; the register's code is
// a number, so the two are compared as text.
struct CasoFretePadrao
{
    const char* name;
    const char* frete; // SQL value of FRETE_PADRAO
    int padrao; // the modality marked as default, -1 for none
};

// OrderDetail is already a GoogleTest fixture, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class FretePadraoDoDetalhe : public OrderDetail, public ::testing::WithParamInterface<CasoFretePadrao>
{
};

// Only the first row of the query is read, so the default modality has to come first. With '1'
// that is modality 1, although 0 was inserted before it. 'C' matches no code, and NULL matches
// nothing; both must give PADRAO 0 without a conversion error.
TEST_P(FretePadraoDoDetalhe, TheCompanysDefaultModalityIsMarkedByItsText)
{
    exec(conn(),
        std::string("INSERT INTO vorta_fis.modalidade_frete_nfe VALUES (0, 'CIF'), (1, 'FOB');"
                    "UPDATE vorta_ven.parametros SET frete_padrao = ")
            + GetParam().frete);
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        data::TQuery* q = d.Q_ModalidadePadrao;
        // The query is closed before its parameters change and opened again to run with them.
        // Client 999999 is set up nowhere in this test, so the company's default alone decides.
        q->Close();
        q->ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsFloat(999999);
        q->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsFloat(1);
        q->Open();
        EXPECT_EQ(q->FieldByName(QStringLiteral("PADRAO"))->AsInteger(), GetParam().padrao < 0 ? 0 : 1);
        if (GetParam().padrao >= 0)
            EXPECT_EQ(
                q->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger(), GetParam().padrao);
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

INSTANTIATE_TEST_SUITE_P(Modalidades, FretePadraoDoDetalhe,
    ::testing::Values(CasoFretePadrao{"Numeric", "'1'", 1}, CasoFretePadrao{"Letter", "'C'", -1},
        CasoFretePadrao{"None", "NULL", -1}),
    testsupport::CaseName());

// The client resolution of the client lookup and of the client exit: the
// client's sales region, the representatives that serve the client there,
// and the one it brings when the representative field shows one.
struct CasoResolucao
{
    const char* name;
    const char* preparo; // more set-up, or ""
    const char* mostrado; // the representative field's entity beforehand ("" empty)
    const char* mensagem; // nullptr: resolved
    vcl::TMsgDlgType icone;
    const char* representante; // CODIGO_ENTIDADE_REPRESENTANTE afterwards
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CasoResolucao.
// Without it, a failing case would be printed as the raw bytes of the struct.
void PrintTo(const CasoResolucao& c, std::ostream* os)
{
    *os << c.name;
}

const char* const kSemRepresentante = "Não existe Representante relacionado com este cliente!";

// The base set-up leaves client 1001 with one representative, 901, in region 1. A field showing
// 903 is then replaced by 901, but an empty field is left empty. With two candidates, 903 stays,
// as there is no single one to bring. Moving the representatives to region 2 or dating the
// relation as deleted leaves none, which gives the warning. A client without a region stops
// earlier, with an information box.
const CasoResolucao kResolucoes[] = {
    {"OneRepresentativeFillsTheShownField", "", "903", nullptr, vcl::mtWarning, "901"},
    {"AnEmptyFieldStaysEmpty", "", "", nullptr, vcl::mtWarning, ""},
    {"TwoRepresentativesLeaveTheFieldAsItIs",
        "INSERT INTO vorta_fin.cliente_representante VALUES (1001, 3);"
        "INSERT INTO vorta_fin.regiao_representante VALUES (1, 903, 3);",
        "903", nullptr, vcl::mtWarning, "903"},
    {"NoRepresentativeInTheClientsRegion",
        "INSERT INTO vorta_fin.regiao_venda VALUES (2, 'Norte', NULL);"
        "UPDATE vorta_fin.regiao_representante SET sequencial_regiao_venda = 2;",
        "", kSemRepresentante, vcl::mtWarning, ""},
    {"ARelationDeleted", "UPDATE vorta_fin.cliente_representante SET data_exclusao = DATE '2024-01-02';", "",
        kSemRepresentante, vcl::mtWarning, ""},
    {"AClientWithoutARegion", "UPDATE vorta_fin.cliente SET sequencial_regiao_venda = NULL;", "",
        " Este cliente não tem uma região de venda cadastrada.\n Cadastre uma região para o cliente ou "
        "informe uma região \n na tela de seleção de pedidos.",
        vcl::mtInformation, ""},
};

class ClientResolution : public OrderDetail, public ::testing::WithParamInterface<CasoResolucao>
{
};

// Calls the shared resolution directly instead of through the lookup or the client's exit, then
// checks representative, client code and region for each row of kResolucoes.
TEST_P(ClientResolution, FollowsTheClientsRegionAndRepresentatives)
{
    const CasoResolucao& c = GetParam();
    // Adds agent 903 as representative 3 but does not link it to the client. The row's own SQL
    // comes last, because it builds on this: the case with two representatives links number 3 to
    // client 1001.
    exec(conn(),
        std::string("UPDATE vorta_ven.parametros SET filtro_digitacao_pedido = 'X';"
                    "UPDATE vorta_fin.regiao_representante SET codigo_representante = 1;"
                    "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep) VALUES "
                    "(903, 903, 'Agente Tres', 1, '74000-000');"
                    "INSERT INTO vorta_fin.representante VALUES (3, 'Agente Tres', 903);")
            + c.preparo);
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        if (*c.mostrado)
            m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))
                ->SetAsString(QLatin1String(c.mostrado));
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsInteger(1001);
        if (c.mensagem)
            Espera(QString::fromUtf8(c.mensagem), c.icone);
        // The representative brought runs the client's exit, which completes
        // the header and opens the first item.
        const bool abreItem
            = !c.mensagem && *c.mostrado && QLatin1String(c.representante) != QLatin1String(c.mostrado);
        if (abreItem)
            driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [](vcl::TForm& j) {
                auto* sair = dynamic_cast<vcl::TSpeedButton*>(j.FindComponent(QStringLiteral("B_Sair")));
                ASSERT_NE(sair, nullptr);
                vcl::Dispatch(sair, [sair] { sair->Click(); });
            });
        Sai(d, [&] { d.ResolveRegiaoRepresentanteCliente(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // All scripted messages and windows must have been used up by now. Without this check, a
        // message that never came would be taken for a pass, or would be met only on leaving.
        EXPECT_EQ(driver().PendingSteps(), 0);
        EXPECT_EQ(Texto(m, "CODIGO_ENTIDADE_REPRESENTANTE"), QLatin1String(c.representante));
        // The client's code is filled in whatever the outcome, also when no representative is
        // found.
        EXPECT_EQ(Texto(m, "CODIGO_CLIENTE"), QStringLiteral("1001"));
        // The region is settled before the representatives are searched, so the warning cases
        // still carry region 1, "Centro". Only the client without a region skips this check.
        if (!c.mensagem || c.icone == vcl::mtWarning) {
            EXPECT_EQ(Texto(m, "SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("1"));
            EXPECT_EQ(Texto(m, "REGIAO_VENDA"), QStringLiteral("Centro"));
        }
        if (c.mensagem && c.icone == vcl::mtWarning)
            EXPECT_EQ(d.ActiveControl(), d.DBEdit4);
        // When the item window opened, the order had been stored on the way, so leaving also asks
        // about the missing items; `abreItem` passes that on.
        SaiSemCampo(d, m, "CODIGO_ENTIDADE_CLIENTE", abreItem);
    });
}

INSTANTIATE_TEST_SUITE_P(Cases, ClientResolution, ::testing::ValuesIn(kResolucoes), testsupport::CaseName());

// The captions of the item buttons, the mix group and the manual release.
TEST_F(OrderDetail, TheItemButtonsAndGroupsReadAsTheSystemNamesThem)
{
    // Captions are compared as stored, so the "&" that marks the shortcut letter belongs to the
    // expected text, as in "&Habilitar Pedido".
    Novo([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_EQ(d.B_Adiciona->Caption(), QStringLiteral("Inclui Itens Pedido"));
        EXPECT_EQ(d.B_Altera->Caption(), QStringLiteral("Altera Itens Pedido"));
        EXPECT_EQ(d.B_Exclui->Caption(), QStringLiteral("Exclui Itens Pedido"));
        EXPECT_EQ(d.btnLiberarPrecoVenda->Caption(), QStringLiteral("Liberar Preço de Venda"));
        EXPECT_EQ(d.btnHabilitaPedido->Caption(), QStringLiteral("&Habilitar Pedido"));
        EXPECT_EQ(d.gbQtdeNegociadaMixProduto->Caption(),
            QStringLiteral("Quantidade Negociada Por Pedido (Mix de Produtos)"));
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        Clica(d.B_Sair);
    });
}

} // namespace
