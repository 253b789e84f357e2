/*
 * Tests the plain window that puts orders on a load list, through clicks, keys and closing, from
 * choosing candidates to sending the list. Tests store orders, open the window with Janela, select
 * rows, queue the dialogs they expect and click, then compare stored positions with the captions
 * and buttons shown. The parameterised suites cover Marchant orders, removal of the last order and
 * the answers to the closing question. Dialogs must be queued before the action that raises them,
 * in the order they appear, and PendingSteps at 0 shows that none was left over.
 */
#include "RomaneioFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "orders/U_DigitacaoPedido.h"
#include "loadlists/U_DigitacaoPedidoSelecionaRomaneio.h"

#include "common/NumEdit.h"
#include "forms/C_PesquisaGlobal5.h"
#include "rtl/DateTime.h"
#include "vcl/CheckBox.h"
#include "vcl/DateTimePicker.h"
#include "data/Field.h"
#include "data/Query.h"
#include "vcl/ComboBox.h"
#include "vcl/Edit.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>

#include <string>
#include <vector>

using kalder2::TF_AdicionaPedidoRomaneio;

namespace loadliststest {
namespace {

TEST_F(RomaneioTest, AddsSelectedOrdersToANewListInOrder)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    ASSERT_EQ(j.Q_Pedidos->RecordCount(), 3);
    Seleciona(j.DBGrid1, {11, 13});
    Clica(j.b_Adiciona);
    EXPECT_EQ(erros_, QStringList());
    const std::string romaneio = RomaneioDe(11);
    // An assertion that stops the test, because Posicoes cannot build its query from an empty key.
    ASSERT_FALSE(romaneio.empty());
    // Positions count the orders added, not the rows of the grid: 12 was not selected, so 13
    // follows 11 directly at position 2.
    EXPECT_EQ(Posicoes(romaneio), "11:1,13:2");
    EXPECT_EQ(j.Q_Pedidos->RecordCount(), 1);
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("2"));
    // Two orders of 30 kg each.
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("60,000 KG"));
    EXPECT_EQ(
        j.GroupBox2->Caption(), QStringLiteral(" Romaneio Número - ") + QString::fromStdString(romaneio));
    // While a pending list is open the exit button is off and the send button on; removing the
    // last order turns both round.
    EXPECT_FALSE(j.B_Sair->Enabled());
    EXPECT_TRUE(j.b_enviar->Enabled());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// Alt and a button's letter: Qt clicks the button once it has shown it
// pressed, a moment later.
void Letra(QWidget* alvo, int tecla)
{
    testsupport::ScriptedUi::Key(alvo, tecla, Qt::AltModifier);
    QElapsedTimer relogio;
    relogio.start();
    // Runs the event loop for the full 400 ms rather than once, so that the delayed click and what
    // it sets off are finished before the caller looks at the result.
    while (relogio.elapsed() < 400)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

// A clerk without the mouse: Space chooses candidates, which
// show chosen; Alt+A adds them, Tab leaves the grid, Alt+E sends, and the
// window says which list went and empties its totals with its grid.
TEST_F(RomaneioTest, AListIsBuiltAndSentByKeyboardAlone)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    using testsupport::ScriptedUi;
    // The window in front, as its modal showing puts it: its letters are the ones that work.
    j.activateWindow();
    QElapsedTimer relogio;
    relogio.start();
    // Activation arrives through the event loop, so wait for it, at most two seconds. The
    // assertion after the loop stops the test if it did not come, since the Alt letters would then
    // not reach this window.
    while (QApplication::activeWindow() != &j && relogio.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(QApplication::activeWindow(), &j);
    j.DBGrid1->SetFocus();
    ASSERT_EQ(j.ActiveControl(), j.DBGrid1);
    // Space marks the current row 0, two Down keys go to row 2 and Space marks that one too.
    // Moving must not drop the first mark, which gives rows 0 and 2, orders 11 and 13.
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Down);
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Down);
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    EXPECT_EQ(j.DBGrid1->SelectedRows(), (QList<int>{0, 2}));
    // Chosen rows must be painted with the brush of an active selection. The loop expects it for
    // rows 0 and 2 and expects row 1 not to have it, hence the comparison with linha != 1.
    const QBrush selecao = j.DBGrid1->palette().brush(QPalette::Active, QPalette::Highlight);
    for (int linha = 0; linha < 3; ++linha)
        EXPECT_EQ(j.DBGrid1->model()->data(j.DBGrid1->model()->index(linha, 1), Qt::BackgroundRole)
                == QVariant(selecao),
            linha != 1)
            << "row " << linha;

    // Must give the same list as a click on b_Adiciona with 11 and 13 selected: positions 1 and 2,
    // and 60 kg.
    Letra(j.DBGrid1, Qt::Key_A);
    EXPECT_EQ(erros_, QStringList());
    const std::string romaneio = RomaneioDe(11);
    ASSERT_FALSE(romaneio.empty());
    EXPECT_EQ(Posicoes(romaneio), "11:1,13:2");
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("2"));
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("60,000 KG"));

    // Tab and Shift+Tab go from grid to grid; neither keeps the focus.
    j.DBGrid1->SetFocus();
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Tab);
    EXPECT_EQ(j.ActiveControl(), j.DBGrid2);
    ScriptedUi::Key(j.DBGrid2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(j.ActiveControl(), j.DBGrid1);
    // Ctrl+Tab leaves the grid as well, just as plain Tab does.
    ScriptedUi::Key(j.DBGrid1, Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(j.ActiveControl(), j.DBGrid2);

    // Queued first, because the notice appears while Letra is still running the event loop.
    Espera(QStringLiteral("Romaneio ") + QString::fromStdString(romaneio)
            + QStringLiteral(" enviado para a expedição."),
        vcl::mtInformation);
    Letra(j.DBGrid2, Qt::Key_E);
    EXPECT_EQ(scalar("SELECT expedido FROM vorta_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
    // Sending makes the window let go of the list: caption and totals go back to their empty
    // state, and the next add starts a new list.
    EXPECT_EQ(j.GroupBox2->Caption(), QStringLiteral("Romaneio"));
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("0"));
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("0,000"));

    // The one left: Alt+T takes every candidate to a new list.
    Letra(j.DBGrid1, Qt::Key_T);
    // Order 12 was the one candidate left. Its list must differ from the first, since a list that
    // has been sent takes no more orders from this window.
    EXPECT_NE(RomaneioDe(12), "");
    EXPECT_NE(RomaneioDe(12), romaneio);
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("1"));
    EXPECT_EQ(driver().PendingSteps(), 0);
}

} // namespace
} // namespace loadliststest

namespace loadliststest {
namespace {

// The spaces at both ends and before the exclamation mark are part of the text. The notice for a
// mixed selection is worded without the inner space, so it is spelled out separately in the test.
const QString kUmMarchant
    = QStringLiteral(" É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant ! ");

// Adding to a new list: the Marchant orders among the selection.
struct CasoMarchant
{
    // Used as the name of the test case, so it may hold letters, digits and underscores but no
    // spaces.
    const char* nome;
    std::vector<int> normais;
    std::vector<int> marchants;
    bool aviso; // the information that leaves the Marchant orders out
    bool erro; // the refusal of several Marchant orders alone
    // What Posicoes must return for the new list; empty when the click must not make a list at
    // all.
    std::string naLista;
};

class MarchantCasos : public RomaneioTest, public ::testing::WithParamInterface<CasoMarchant>
{
};

// Selects every candidate and clicks once. With normal orders present the Marchant orders are left
// out and named in a notice; a single Marchant order gets its own list; several of them alone are
// refused with an error.
TEST_P(MarchantCasos, AMarchantOrderTravelsOnAListOfItsOwn)
{
    const CasoMarchant& caso = GetParam();
    for (int p : caso.normais)
        Pedido(p, orderstest::Tipo::Aprovado);
    for (int p : caso.marchants)
        PedidoMarchant(p);
    TF_AdicionaPedidoRomaneio& j = Janela();
    std::vector<int> todos = caso.normais;
    todos.insert(todos.end(), caso.marchants.begin(), caso.marchants.end());
    j.DBGrid1->ClearSelection();
    for (int i = 0; i < j.Q_Pedidos->RowCount(); ++i)
        j.DBGrid1->SelectRow(i, true);
    if (caso.aviso) {
        // Each number carries its own comma and space, the last one too, so order 21 gives "21, "
        // directly before the rest of the sentence.
        QString texto;
        for (int p : caso.marchants)
            texto += QString::number(p) + QStringLiteral(", ");
        Espera(QStringLiteral(
                   " É necessário criar um Romaneio para cada Pedido de Representante do tipo Marchant! "
                   "Os pedidos: ")
                + texto + QStringLiteral("não serão incluidos no romaneio!"),
            vcl::mtInformation);
    }
    if (caso.erro)
        Espera(kUmMarchant, vcl::mtError);
    Clica(j.b_Adiciona);
    EXPECT_EQ(driver().PendingSteps(), 0);
    // The database holds no list before the click, so the highest key is the list just made, and
    // an empty text means that none was made.
    const std::string romaneio
        = scalar("SELECT coalesce(max(sequencial_romaneio)::text, '') FROM vorta_ven.romaneio");
    // A refused click must leave no list row behind, and the lower grid stays closed.
    if (caso.naLista.empty()) {
        EXPECT_EQ(romaneio, "");
        EXPECT_FALSE(j.Q_Pedido_Romaneio->Active());
    } else {
        EXPECT_EQ(Posicoes(romaneio), caso.naLista);
    }
}

INSTANTIATE_TEST_SUITE_P(NovoRomaneio, MarchantCasos,
    ::testing::Values(CasoMarchant{"TwoNormalOneMarchant", {11, 12}, {21}, true, false, "11:1,12:2"},
        CasoMarchant{"MarchantAlone", {}, {21}, false, false, "21:1"},
        CasoMarchant{"TwoMarchantsAlone", {}, {21, 22}, false, true, ""}),
    [](const ::testing::TestParamInfo<CasoMarchant>& info) { return std::string(info.param.nome); });

// The rule also holds the other way round: once an open list has a Marchant order, a normal order
// is turned away with a notice and stays on no list.
TEST_F(RomaneioTest, AnOpenListHoldingAMarchantOrderTakesNoOther)
{
    PedidoMarchant(21);
    Pedido(11, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    Seleciona(j.DBGrid1, {21});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(21);
    Seleciona(j.DBGrid1, {11});
    Espera(QStringLiteral("O Romaneio já possui um representante Marchant. Crie um novo Romaneio!! "),
        vcl::mtInformation);
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes(romaneio), "21:1");
    EXPECT_EQ(RomaneioDe(11), "");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

TEST_F(RomaneioTest, NothingSelectedIsRefused)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    // Clears the selection but not the current record, so a row that is merely current does not
    // count as selected.
    j.DBGrid1->ClearSelection();
    Espera(QStringLiteral(
               "Selecione o(s) pedido(s) mantendo a tecla CTRL pressionada e clicando na linha desejada !"),
        vcl::mtError);
    Clica(j.b_Adiciona);
    EXPECT_EQ(RomaneioDe(11), "");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// ">>" into a list chosen in the picker: each order is checked and stamped
// as ">" does, and its position follows the list's highest, once.
TEST_F(RomaneioTest, AddAllIntoAChosenListChecksEachOrderAndContinuesThePositions)
{
    for (int p : {11, 12, 13, 14})
        Pedido(p, orderstest::Tipo::Aprovado);
    // List 900 starts with orders 11 and 12 at positions 1 and 2. The client check is switched on
    // and client 1001, to whom 13 and 14 belong, gets a title due on 2024-03-01, so both remaining
    // candidates raise the question.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_regiao_venda,
            usuario_visto, expedido) VALUES (900, 1, '2024-03-14', 1, compat.session_user_upper(), 0);
        UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = sequencial_pedido - 10
         WHERE sequencial_pedido IN (11, 12);
        UPDATE vorta_ven.parametros SET valida_cliente_dev_romaneio = 1;
        INSERT INTO vorta_fin.titulo_receber (id_titulo_receber, valor, codigo_empresa_local, codigo_cliente,
            numero_titulo, data_vencimento, id_especie_cobranca) VALUES (1, 100, 1, 1001, 'T1', '2024-03-01', 1);
    )SQL");
    TF_AdicionaPedidoRomaneio& j = Janela();
    ASSERT_EQ(j.Q_Pedidos->RecordCount(), 2);
    // The due date 2024-03-01 appears as day, month and year in the question.
    const QString pergunta = QStringLiteral("O cliente \"1001 - Cliente Um Ltda\" possui título vencido "
                                            "desde 01/03/2024. Confirma a inclusão deste "
                                            "pedido no Romaneio?");
    // Comes before the questions about the client, as the list is chosen before its orders are
    // checked.
    EscolheNoSeletor(900);
    // The first order's client is refused at the question, the second one at the login.
    driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrNo));
    driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrYes));
    // Yes alone is not enough: a login must confirm it. Closing that window without logging in
    // counts as a refusal, so order 14 stays off as well.
    driver().ExpectModal(QStringLiteral("TF_Login_Confirmacao"), [](vcl::TForm& form) {
        form.Close();
        form.CheckModalResult();
    });
    Clica(j.b_Adiciona_Todos);
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(driver().PendingSteps(), 0);
    // Refused both times: nothing is on the list and no position is kept.
    EXPECT_EQ(Posicoes("900"), "11:1,12:2");
    // Order 13 was refused before it got a position, so none is stored; had one been used up, the
    // next add would leave a gap.
    EXPECT_EQ(scalar("SELECT coalesce(ordem_carregamento::text, '-') FROM vorta_ven.pedido WHERE "
                     "sequencial_pedido = 13"),
        "-");

    exec(conn(), "UPDATE vorta_ven.parametros SET valida_cliente_dev_romaneio = 0");
    // No dialog is queued for this click: list 900 is still the open one, and with the check off
    // the question about the client does not come. Orders 13 and 14 follow the highest position,
    // 2, and take 3 and 4.
    Clica(j.b_Adiciona_Todos);
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(Posicoes("900"), "11:1,12:2,13:3,14:4");
    // Both added orders must carry the user and the date of inclusion, so the count is 2; orders
    // 11 and 12 were put on the list by SQL and are left out.
    EXPECT_EQ(
        scalar(
            "SELECT count(*) FROM vorta_ven.pedido WHERE sequencial_romaneio = 900 AND "
            "usuario_inclusao_romaneio = compat.session_user_upper() AND data_inclusao_romaneio IS NOT NULL "
            "AND sequencial_pedido IN (13, 14)"),
        "2");
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("4"));
    // Four orders of 30 kg, the two already on the list included.
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("120,000 KG"));
}

// Removing: an invoiced order stops the whole removal; the last order's
// removal deletes the list only for its creator.
struct CasoRemocao
{
    const char* nome;
    // True leaves the session's user as the creator in usuario_visto; false changes it to another
    // name before the last removal.
    bool dono;
};

class RemocaoCasos : public RomaneioTest, public ::testing::WithParamInterface<CasoRemocao>
{
};

TEST_P(RemocaoCasos, RemovingTheLastOrderDeletesTheListOnlyForItsCreator)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    // An invoiced order can still be added to a list; it is taking it off again that is refused.
    Pedido(12, orderstest::Tipo::Faturado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    Seleciona(j.DBGrid1, {11, 12});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    ASSERT_EQ(Posicoes(romaneio), "11:1,12:2");

    Seleciona(j.DBGrid2, {11, 12});
    Espera(QStringLiteral("Operação não Permitida! O Pedido (12), está Faturado!"), vcl::mtError);
    Clica(j.b_Remove);
    // Order 11 was selected too and could have been removed, but it stays because 12 stops the
    // whole click.
    EXPECT_EQ(Posicoes(romaneio), "11:1,12:2");

    exec(conn(), "UPDATE vorta_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 12");
    Seleciona(j.DBGrid2, {11});
    Clica(j.b_Remove);
    // Removing 11 closes the gap, so 12 moves from position 2 to 1. The loading window leaves the
    // remaining position as it was.
    EXPECT_EQ(Posicoes(romaneio), "12:1");
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("1"));
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("30,000 KG"));
    // An order taken off gets position 0, not null, unlike one that was never put on a list.
    EXPECT_EQ(scalar("SELECT ordem_carregamento FROM vorta_ven.pedido WHERE sequencial_pedido = 11"), "0");

    // Changed just before the last removal, so that the earlier steps run the same in both cases.
    if (!GetParam().dono)
        exec(conn(), "UPDATE vorta_ven.romaneio SET usuario_visto = 'OUTRO'");
    Seleciona(j.DBGrid2, {12});
    Clica(j.b_Remove);
    EXPECT_EQ(Posicoes(romaneio), "");
    // The order leaves the list in both cases. The list row itself is deleted for its creator and
    // stays, without orders, for another user.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.romaneio"), GetParam().dono ? "0" : "1");
    EXPECT_FALSE(j.Q_Pedido_Romaneio->Active());
    EXPECT_EQ(j.GroupBox2->Caption(), QStringLiteral("Romaneio"));
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("0"));
    // The empty total is shown without the unit, unlike the weight of a list with orders.
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("0,000"));
    EXPECT_TRUE(j.B_Sair->Enabled());
    EXPECT_FALSE(j.b_enviar->Enabled());
    // Key 0 is left empty.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in_rows WHERE chave = 0"), "0");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Dono, RemocaoCasos,
    ::testing::Values(CasoRemocao{"Creator", true}, CasoRemocao{"AnotherUser", false}),
    [](const ::testing::TestParamInfo<CasoRemocao>& info) { return std::string(info.param.nome); });

TEST_F(RomaneioTest, UpAndDownMoveOnePositionAndCommit)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    Seleciona(j.DBGrid1, {11, 12, 13});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    // Moving to a record updates the buttons: the first cannot go up and the last cannot go down.
    j.Q_Pedido_Romaneio->First();
    EXPECT_FALSE(j.b_Sobe->Enabled());
    EXPECT_TRUE(j.b_Desce->Enabled());
    Clica(j.b_Desce);
    // Order 11 trades places with its neighbour 12, while 13 is not touched.
    EXPECT_EQ(Posicoes(romaneio), "11:2,12:1,13:3");
    // The order moved stays current; the move committed the session's work.
    EXPECT_EQ(j.Q_Pedido_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsInteger(), 11);
    // Read by another session, which sees the new position only if the move was committed.
    EXPECT_EQ(visto("SELECT ordem_carregamento FROM vorta_ven.pedido WHERE sequencial_pedido = 11"), "2");
    j.Q_Pedido_Romaneio->Last();
    EXPECT_TRUE(j.b_Sobe->Enabled());
    EXPECT_FALSE(j.b_Desce->Enabled());
    // Order 13 is last at position 3 and trades with 11, which stood at 2 after the first move;
    // hence 11:3 and 13:2.
    Clica(j.b_Sobe);
    EXPECT_EQ(Posicoes(romaneio), "11:3,12:1,13:2");
}

TEST_F(RomaneioTest, BatchesOnAnyOrderStopRemoving)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(12, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    Seleciona(j.DBGrid1, {11, 12});
    Clica(j.b_Adiciona);
    EXPECT_TRUE(j.b_Remove->Enabled());
    // Item 1201 belongs to order 12. The row is written behind the window's back, so the buttons
    // change when the list is loaded again.
    exec(conn(), "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 1201)");
    Clica(j.b_Sobe); // reloads the list
    j.Q_Pedido_Romaneio->First();
    EXPECT_FALSE(j.b_Remove->Enabled());
    // One order with a batch is enough to block both ways of removing for the whole list, where
    // the loading window decides by order.
    EXPECT_FALSE(j.b_Remove_Todos->Enabled());
}

TEST_F(RomaneioTest, AListTakenOverByARoutingSystemNeedsTheRight)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(12, orderstest::Tipo::Aprovado);
    // Order 11 is on list 900 and has an integration row, and an export layout is set. In this
    // state the user needs the extra right to change the list.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_regiao_venda,
            usuario_visto, expedido) VALUES (900, 1, '2024-03-14', 1, compat.session_user_upper(), 0);
        UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = 1 WHERE sequencial_pedido = 11;
        INSERT INTO vorta_ven.pedido_integracao VALUES (11, 'E');
        UPDATE vorta_ven.parametros SET layout_exportacao_dados = 3;
    )SQL");
    TF_AdicionaPedidoRomaneio& j = Janela();
    // Needed before both clicks: after the refusal list 900 is not left open, so the second click
    // asks for the list again.
    auto escolhe = [this] { EscolheNoSeletor(900); };
    escolhe();
    Espera(QStringLiteral(
               "Atenção! Usuário sem permissão para alterar a carga de um romaneio que já foi integrado no "
               "Pathfind! Verifique!"),
        vcl::mtWarning);
    Seleciona(j.DBGrid1, {12});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes("900"), "11:1");

    // Set before choosing the list again, because EscolheNoSeletor closes the permission query and
    // so lets the new right be read.
    exec(conn(), "UPDATE vorta_rh.funcionario SET permite_alterar_rom_integrado = 1");
    escolhe();
    Seleciona(j.DBGrid1, {12});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes("900"), "11:1,12:2");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// Closing with orders on the list asks whether to send it.
struct CasoFechamento
{
    const char* nome;
    vcl::TModalResult resposta;
    bool freteMisturado; // the send is refused
    bool fecha;
    std::string expedido; // EXPEDIDO of the list afterwards; "" when it was deleted
};

class FechamentoCasos : public RomaneioTest, public ::testing::WithParamInterface<CasoFechamento>
{
};

// Closes the window with two orders on a pending list and answers the question. Yes sends the list
// and closes, No takes the orders off, deletes the list and closes, and a send that is refused
// leaves both the list and the window as they were.
TEST_P(FechamentoCasos, TheCloseQuestionSendsOrEmptiesTheList)
{
    const CasoFechamento& caso = GetParam();
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(12, orderstest::Tipo::Aprovado);
    // Using the order key as modality gives 11 and 12 different ones, which the check, switched on
    // here, does not accept on one list.
    if (caso.freteMisturado)
        exec(conn(),
            "UPDATE vorta_ven.parametros SET validar_tipo_frete_romaneio = 1;"
            "UPDATE vorta_ven.pedido SET codigo_modalidade_frete = sequencial_pedido");
    TF_AdicionaPedidoRomaneio& j = Janela();
    // Reopened so that the order list works with the parameters just written and not with values
    // read earlier.
    Lista().Q_Parametros->Close();
    Lista().Q_Parametros->Open();
    Seleciona(j.DBGrid1, {11, 12});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    driver().ExpectMessage(testsupport::Message(
        QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"), caso.resposta));
    // This message follows the question, so it is queued second. After No there is none.
    if (caso.freteMisturado)
        driver().ExpectMessage(
            QStringLiteral("Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com "
                           "Modalidades de Frete diferentes. Verifique!"));
    else if (caso.resposta == vcl::mrYes)
        Espera(QStringLiteral("Romaneio ") + QString::fromStdString(romaneio)
                + QStringLiteral(" enviado para a expedição."),
            vcl::mtInformation);
    j.Close();
    EXPECT_EQ(j.Visible(), !caso.fecha);
    // With the list deleted there is no row to take the maximum of, which gives the empty text;
    // "0" is a list still pending and "1" one that was sent.
    EXPECT_EQ(scalar("SELECT coalesce(max(expedido)::text, '') FROM vorta_ven.romaneio"), caso.expedido);
    EXPECT_EQ(Posicoes(romaneio), caso.expedido.empty() ? "" : "11:1,12:2");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

INSTANTIATE_TEST_SUITE_P(Respostas, FechamentoCasos,
    ::testing::Values(CasoFechamento{"YesSends", vcl::mrYes, false, true, "1"},
        CasoFechamento{"NoEmptiesAndDeletes", vcl::mrNo, false, true, ""},
        CasoFechamento{"RefusedSendKeepsTheWindowOpen", vcl::mrYes, true, false, "0"}),
    [](const ::testing::TestParamInfo<CasoFechamento>& info) { return std::string(info.param.nome); });

TEST_F(RomaneioTest, ARegionThatIsNoNumberSaysSo)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pesquisa("2024-03-01", "2024-03-31");
    Lista().ComboCampo->SetItemIndex(6);
    Lista().Word_Search->SetText(QStringLiteral("Centro"));
    // Built here and not by Janela, which searches and takes the filter in one go: the field and
    // the text must be set between those two steps. Keeping it in janela_ lets TearDown delete it.
    janela_ = new TF_AdicionaPedidoRomaneio(&app(), Lista().FiltroRomaneio());
    Espera(
        QStringLiteral("A Região de Venda informada na pesquisa (CENTRO) não é um número válido. Verifique!"),
        vcl::mtWarning);
    // Shown through Dispatch because showing is what raises the warning. The text typed as Centro
    // appears there in capitals.
    vcl::Dispatch(janela_, [this] { janela_->Show(); });
    EXPECT_EQ(driver().PendingSteps(), 0);
}

} // namespace
} // namespace loadliststest

namespace loadliststest {
namespace {

// Gives the order numbers in the order of the dataset, so it checks sorting as well as filtering.
// It leaves the query at its end, not on the record that was current.
QStringList Candidatos(TF_AdicionaPedidoRomaneio& j)
{
    QStringList n;
    for (j.Q_Pedidos->First(); !j.Q_Pedidos->Eof(); j.Q_Pedidos->Next())
        n << j.Q_Pedidos->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    return n;
}

TEST_F(RomaneioTest, MyOrdersAndTheDeliveryDateNarrowTheCandidates)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    // Order 12 gets a delivery date of its own and 13 another user, so the two filters leave out
    // different orders.
    exec(conn(),
        "UPDATE vorta_ven.pedido SET data_entrega = '2024-03-20' WHERE sequencial_pedido = 12;"
        "UPDATE vorta_ven.pedido SET usuario_digitacao = 'OUTRO' WHERE sequencial_pedido = 13");
    TF_AdicionaPedidoRomaneio& j = Janela();
    EXPECT_EQ(Candidatos(j), QStringList({"11", "12", "13"}));
    EXPECT_TRUE(j.chkMeusPedidos->Enabled());
    EXPECT_FALSE(j.B_Filtrar->Enabled());
    Marca(j.chkMeusPedidos);
    EXPECT_EQ(Candidatos(j), QStringList({"11", "12"}));
    Marca(j.CHK_FiltroData);
    EXPECT_TRUE(j.B_Filtrar->Enabled());
    // Both ends of the range belong to it: from the 20th to the 20th still finds order 12.
    j.EDT_DataInicial->SetDate(rtl::EncodeDate(2024, 3, 20));
    j.EDT_DataFinal->SetDate(rtl::EncodeDate(2024, 3, 20));
    Clica(j.B_Filtrar);
    EXPECT_EQ(Candidatos(j), QStringList({"12"}));
    // The box brings back the plain text.
    Marca(j.chkMeusPedidos);
    // Unticking brings back all three orders, the date range included, although the test has not
    // unticked the date box.
    EXPECT_EQ(Candidatos(j), QStringList({"11", "12", "13"}));
    EXPECT_EQ(erros_, QStringList());
}

TEST_F(RomaneioTest, AUserWhoSeesOnlyOwnOrdersCannotUncheckTheBox)
{
    Pedido(11, orderstest::Tipo::Aprovado);
    Pedido(13, orderstest::Tipo::Aprovado);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET usuario_digitacao = 'OUTRO' WHERE sequencial_pedido = 13;"
        "UPDATE vorta_rh.funcionario SET visualiza_pedidos_usuario = 1");
    Pesquisa("2024-03-01", "2024-03-31");
    // Makes the order list read the permission again, so that the flag set above counts when
    // Janela opens the window.
    Lista().Q_VerificaPermissao->Close();
    TF_AdicionaPedidoRomaneio& j = Janela();
    EXPECT_TRUE(j.chkMeusPedidos->Checked());
    // The box is ticked and locked, so the order of the other user cannot be brought into view.
    EXPECT_FALSE(j.chkMeusPedidos->Enabled());
    EXPECT_EQ(Candidatos(j), QStringList({"11"}));
}

TEST_F(RomaneioTest, ATitleClickSortsTheCandidatesByThatColumn)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    // Numbers run against the keys, 11 to 89 and 13 to 87, so sorting by number gives a visibly
    // different order from the one the window opens with.
    exec(conn(), "UPDATE vorta_ven.pedido SET numero_pedido = 100 - sequencial_pedido");
    TF_AdicionaPedidoRomaneio& j = Janela();
    EXPECT_EQ(Candidatos(j), QStringList({"89", "88", "87"}));
    j.DBGrid1->TitleClick(j.DBGrid1->Columns()->Items(0));
    EXPECT_EQ(Candidatos(j), QStringList({"87", "88", "89"}));
    EXPECT_EQ(erros_, QStringList());
}

TEST_F(RomaneioTest, APendingListOfTheUserOpensFromItsButton)
{
    for (int p : {11, 12})
        Pedido(p, orderstest::Tipo::Aprovado);
    // Two lists of the same user that differ in expedido: 900 is pending, 901 has been sent and
    // must not be offered.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_regiao_venda,
            usuario_visto, expedido) VALUES (900, 1, '2024-03-14', 1, compat.session_user_upper(), 0),
            (901, 1, '2024-03-14', 1, compat.session_user_upper(), 1);
        UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = 1 WHERE sequencial_pedido = 11;
    )SQL");
    TF_AdicionaPedidoRomaneio& j = Janela();
    EXPECT_TRUE(j.b_Romaneio->Visible());
    QStringList listas;
    driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm& form) {
        auto& pesquisa = static_cast<forms::TF_PesquisaGlobal5&>(form);
        for (pesquisa.Query->First(); !pesquisa.Query->Eof(); pesquisa.Query->Next())
            listas << pesquisa.Query->FieldByName(QStringLiteral("Romaneio"))->AsString();
        // The loop has run past the last row; going back to the first makes list 900 the current
        // one, which OK then takes.
        pesquisa.Query->First();
        pesquisa.B_OK->Click();
        form.CheckModalResult();
    });
    Clica(j.b_Romaneio);
    // Only the pending one is offered.
    EXPECT_EQ(listas, QStringList({"900"}));
    EXPECT_EQ(j.GroupBox2->Caption(), QStringLiteral(" Romaneio Número - 900"));
    EXPECT_EQ(j.Q_Pedido_Romaneio->RecordCount(), 1);
    EXPECT_FALSE(j.B_Sair->Enabled());
    EXPECT_TRUE(j.b_enviar->Enabled());
    // Orders added now continue after its highest position.
    Seleciona(j.DBGrid1, {12});
    Clica(j.b_Adiciona);
    EXPECT_EQ(Posicoes("900"), "11:1,12:2");
    EXPECT_EQ(driver().PendingSteps(), 0);
}

} // namespace
// On a small screen the short columns take the width of their values, never
// less than their captions.
TEST_F(RomaneioTest, OnASmallScreenTheShortColumnsKeepTheirCaptionsWhole)
{
    for (int p = 11; p <= 14; ++p)
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    // Puts one order in the lower grid, so that both grids are measured with data in them.
    Seleciona(j.DBGrid1, {11});
    Clica(j.b_Adiciona);
    ASSERT_EQ(j.Q_Pedido_Romaneio->RecordCount(), 1);
    // Leaves the maximised state first, as a maximised window would not keep the size asked for.
    // The events run next let the layout follow before the columns are measured.
    j.setWindowState(Qt::WindowNoState);
    j.resize(800, 600);
    QCoreApplication::processEvents();
    for (vcl::TDBGrid* grade : {j.DBGrid1, j.DBGrid2}) {
        const QHeaderView* titulos = grade->horizontalHeader();
        for (int i = 0; i < grade->Columns()->Count(); ++i) {
            const QString titulo = grade->Columns()->Items(i)->Title()->Caption();
            EXPECT_GT(titulos->sectionSize(i), grade->fontMetrics().horizontalAdvance(titulo))
                << grade->Name().toStdString() << " " << titulo.toStdString();
        }
        // The value column is no wider than ten digits.
        vcl::TColumn* valor = grade->Columns()->Items(3);
        // Confirms that column 3 is the value column in both grids, so the width limit is checked
        // on the right one.
        EXPECT_EQ(valor->Title()->Caption(), QStringLiteral("Valor"));
        EXPECT_LE(titulos->sectionSize(3), grade->CharWidth(10));
    }
    EXPECT_EQ(erros_, QStringList());
}

// The order has no modality of its own, so the new list takes the company's default, a letter and
// not a number. Closing then sends the list, which shows that a letter does not get in the way
// there either.
TEST_F(RomaneioTest, ANewListTakesTheCompanysLetterModalityForAnOrderWithoutOne)
{
    // Set before the window opens, so that the default is in place when the list is made.
    exec(conn(), "UPDATE vorta_ven.parametros SET frete_padrao = 'C'");
    Pedido(11, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    Seleciona(j.DBGrid1, {11});
    Clica(j.b_Adiciona);
    const std::string romaneio = RomaneioDe(11);
    EXPECT_EQ(scalar("SELECT codigo_modalidade_frete FROM vorta_ven.romaneio WHERE sequencial_romaneio = "
                  + romaneio),
        "C");
    driver().ExpectMessage(
        testsupport::Message(QStringLiteral("Deseja enviar o romaneio gerado para expedição ?"), vcl::mrYes));
    driver().ExpectMessage(QStringLiteral("Romaneio ") + QString::fromStdString(romaneio)
        + QStringLiteral(" enviado para a expedição."));
    j.Close();
    EXPECT_EQ(driver().PendingSteps(), 0);
}

} // namespace loadliststest
