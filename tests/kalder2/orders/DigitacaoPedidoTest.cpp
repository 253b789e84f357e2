/*
 * Drives the order list window, TF_DigitacaoPedido, against a real database and checks what its
 * searches list, what its controls allow and what it hands to the windows it opens. The fixture
 * seeds orders, a test may bend the rows with SQL, then sets the search controls, runs Pesquisa
 * and reads the result from MainTable, the grid view or the message list erros_. Messages and
 * modal windows are scripted, so each expected one has to be registered before the click that
 * raises it. Two parameterised suites run from tables: the period arithmetic, which needs no
 * window, and the refusals to move an order.
 */
#include "OrdersFixture.h"

#include "orders/U_DigitacaoPedido.h"
#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"

#include "support/ScriptedUi.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "vcl/Button.h"
#include "vcl/CheckBox.h"
#include "vcl/ComboBox.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/DBLookupComboBox.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::OrdersTest;
using orderstest::Tipo;

namespace {

using orderstest::Clica;

// A user's click on a check box: the state turns, then its handler runs.
void Marca(vcl::TCheckBox* caixa)
{
    // The state is flipped, not set, so the effect of a call depends on the state before it: a
    // second call on the same box undoes the first.
    vcl::Dispatch(caixa, [caixa] { caixa->SetChecked(!caixa->Checked()); });
}

// --- the period of ComboPeriodo's items

struct CasoPeriodo
{
    // Becomes part of the generated test's name, so it may hold just letters, digits and
    // underscores, and must be unique within the table.
    const char* nome;
    int item;
    // Dates are held as year, month, day, the argument order of EncodeDate.
    int hoje[3];
    int inicio[3];
    int fim[3];
};

class Periodo : public ::testing::TestWithParam<CasoPeriodo>
{
};

TEST_P(Periodo, GivesTheDaysOfTheChosenPeriod)
{
    const CasoPeriodo& c = GetParam();
    rtl::TDateTime inicio = 0;
    rtl::TDateTime fim = 0;
    // Adding 0.75 makes the moment 18:00 of the given day, because the whole part of a TDateTime
    // counts days. Periodo has to drop that time: for item 0 on 2024-03-15 both bounds must equal
    // midnight of the 15th exactly, as the comparisons below have no tolerance.
    TF_DigitacaoPedido::Periodo(c.item, rtl::EncodeDate(c.hoje[0], c.hoje[1], c.hoje[2]) + 0.75, inicio, fim);
    EXPECT_EQ(inicio, rtl::EncodeDate(c.inicio[0], c.inicio[1], c.inicio[2]));
    EXPECT_EQ(fim, rtl::EncodeDate(c.fim[0], c.fim[1], c.fim[2]));
}

// Weeks run from Monday to Sunday, and the current week and month end today, not on their last
// day. Sunday 2024-03-17 therefore still belongs to the week begun on the 11th, and its previous
// week is the 4th to the 10th, the same as seen from Monday the 11th. The other edges are the day
// before 1 March in a leap year, January stepping back into the previous year, and 31 March, whose
// day number does not exist in February.
const CasoPeriodo kPeriodos[] = {
    {"Hoje", 0, {2024, 3, 15}, {2024, 3, 15}, {2024, 3, 15}},
    {"Ontem", 1, {2024, 3, 1}, {2024, 2, 29}, {2024, 2, 29}},
    {"EstaSemanaNumaSexta", 2, {2024, 3, 15}, {2024, 3, 11}, {2024, 3, 15}},
    {"EstaSemanaNumDomingo", 2, {2024, 3, 17}, {2024, 3, 11}, {2024, 3, 17}},
    {"SemanaPassadaNumaSegunda", 3, {2024, 3, 11}, {2024, 3, 4}, {2024, 3, 10}},
    {"SemanaPassadaNumDomingo", 3, {2024, 3, 17}, {2024, 3, 4}, {2024, 3, 10}},
    {"EsteMes", 4, {2024, 3, 15}, {2024, 3, 1}, {2024, 3, 15}},
    {"MesPassadoEmJaneiro", 5, {2024, 1, 20}, {2023, 12, 1}, {2023, 12, 31}},
    {"MesPassadoEmMarcoDeAnoBissexto", 5, {2024, 3, 31}, {2024, 2, 1}, {2024, 2, 29}},
};
// The name generator replaces the default numeric suffixes, so a failing case shows up by its
// nome.
INSTANTIATE_TEST_SUITE_P(Itens, Periodo, ::testing::ValuesIn(kPeriodos),
    [](const ::testing::TestParamInfo<CasoPeriodo>& i) { return std::string(i.param.nome); });

// --- the search

class OrderList : public OrdersTest
{
protected:
    // Seeds one order for each of eight statuses, numbered 101 to 108, plus one outside the period
    // most searches use. The tests count on these numbers: a further order dated in March 2024
    // would change the expected counts and totals. They also count on sequencial_pedido and
    // numero_pedido being equal here, since they update by the first and read back the second.
    void SetUp() override
    {
        // An override replaces the base version, so the base setup has to be called by hand, and
        // before the first order is added.
        OrdersTest::SetUp();
        Pedido(101, Tipo::Incompleto);
        Pedido(102, Tipo::Pendente);
        Pedido(103, Tipo::Aprovado);
        Pedido(104, Tipo::EmExpedicao);
        Pedido(105, Tipo::Expedido);
        Pedido(106, Tipo::Faturado);
        Pedido(107, Tipo::Cancelado);
        Pedido(108, Tipo::Reprovado);
        // Dated well before March 2024, so it turns up only when a search ignores the period.
        Pedido(90, Tipo::Aprovado, "2023-06-01");
    }

    // Gives one "number=status" entry per listed row, in list order, for example "103=Aprovado".
    // It walks MainTable itself and leaves the cursor at the end, so a caller that needs a certain
    // row must position it again.
    QStringList Situacoes()
    {
        QStringList s;
        data::TQuery* q = Lista().MainTable;
        for (q->First(); !q->Eof(); q->Next())
            s << q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() + QLatin1Char('=')
                    + q->FieldByName(QStringLiteral("SITUACAO_PED"))->AsString();
        return s;
    }
};

TEST_F(OrderList, ListsThePeriodsOrdersNewestFirstWithTheirDerivedStatus)
{
    Pesquisa("2024-03-01", "2024-03-31");
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Situacoes(),
        QStringList({QStringLiteral("108=Reprovado"), QStringLiteral("107=Cancelado"),
            QStringLiteral("106=Faturado"), QStringLiteral("105=Expedido"),
            QStringLiteral("104=Em Expedição"), QStringLiteral("103=Aprovado"),
            QStringLiteral("102=Pendente"), QStringLiteral("101=Incompleto")}));
    data::TQuery* q = Lista().MainTable;
    // Situacoes left the cursor at the end of the list; go back to a known row before reading
    // fields.
    q->First();
    // 10 x 20 + 5 x 30 per order, over the eight orders.
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 350.0);
    // The grand total is repeated on the row: 8 x 350 = 2800, next to the order's own 350.
    EXPECT_DOUBLE_EQ(q->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->AsFloat(), 8 * 350.0);
    EXPECT_EQ(q->FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString(), QStringLiteral("Cliente Um"));
}

TEST_F(OrderList, TheStatusBoxesKeepOnlyTheirStatusesWhileTheTotalsCountEveryOrder)
{
    TF_DigitacaoPedido& l = Lista();
    // The boxes start checked, so a single click on "Todas" clears them, and the two clicks that
    // follow turn on just those two statuses.
    Marca(l.cbSituacoes); // all off
    EXPECT_FALSE(l.cbPendentes->Checked());
    Marca(l.cbPendentes);
    Marca(l.cbFaturados);
    EXPECT_FALSE(l.cbSituacoes->Checked());
    Pesquisa("2024-03-01", "2024-03-31");
    ASSERT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Situacoes(), QStringList({QStringLiteral("106=Faturado"), QStringLiteral("102=Pendente")}));
    // Two rows are listed, yet the field still holds the sum over the period's eight orders. No
    // First is needed after Situacoes, because the value is the same whichever listed row is
    // current.
    EXPECT_DOUBLE_EQ(l.MainTable->FieldByName(QStringLiteral("VALOR_TOTAL_GERAL"))->AsFloat(), 8 * 350.0);
    // The footer counts the listed rows.
    EXPECT_EQ(l.view_Pedido->FooterText(l.view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO"))),
        QStringLiteral("2 Pedidos"));
    // The footer under this column does not repeat the field: it shows 2 x 350 = 700 for the
    // listed rows, while the cells show 2800.
    EXPECT_EQ(
        l.view_Pedido->FooterText(l.view_Pedido->GetColumnByFieldName(QStringLiteral("VALOR_TOTAL_GERAL"))),
        QStringLiteral("700,00"));
    // The cells read as the footers do.
    const int total = l.view_Pedido->GetColumnByFieldName(QStringLiteral("VALOR_TOTAL_GERAL"))->Index();
    // Display texts use the Brazilian format, with a dot for thousands and a comma for decimals.
    EXPECT_EQ(l.view_Pedido->ViewData()->Rows(0).DisplayTexts(total), QStringLiteral("2.800,00"));
}

TEST_F(OrderList, NoBoxOrEveryBoxMeansNoStatusCondition)
{
    TF_DigitacaoPedido& l = Lista();
    Pesquisa("2024-03-01", "2024-03-31");
    EXPECT_EQ(Numeros().size(), 8);
    // From every box checked to none; the same eight orders must come back, as an empty choice
    // does not mean an empty list.
    Marca(l.cbSituacoes);
    Pesquisa("2024-03-01", "2024-03-31");
    EXPECT_EQ(Numeros().size(), 8);
    // Checking the eighth box again checks "Todas" as well.
    for (vcl::TCheckBox* c : {l.cbIncompletos, l.cbPendentes, l.cbAprovados, l.cbEmExpedicao, l.cbFaturados,
             l.cbCancelados, l.cbReprovados, l.cbExpedidos})
        Marca(c);
    EXPECT_TRUE(l.cbSituacoes->Checked());
}

TEST_F(OrderList, AnEmptyListShowsNoCountInTheFooter)
{
    // Earlier than any seeded order, the oldest being from June 2023.
    Pesquisa("2020-01-01", "2020-01-31");
    TF_DigitacaoPedido& l = Lista();
    EXPECT_TRUE(Numeros().isEmpty());
    EXPECT_EQ(l.view_Pedido->FooterText(l.view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO"))),
        QString());
    // Without a current order there is nothing to cancel, so the button must be off.
    EXPECT_FALSE(l.B_Cancela->Enabled());
}

// "Localiza" leaves the focus on the orders found, where the arrows move
// through them, not on the window, where they do nothing.
TEST_F(OrderList, LocalizaLeavesTheFocusOnTheOrdersForTheArrows)
{
    TF_DigitacaoPedido& l = Lista();
    // Put the focus somewhere else first; otherwise the grid might have held it already and the
    // check below would prove nothing about the search.
    vcl::Dispatch(&l, [&l] { l.ComboEmpresa->SetFocus(); });
    Pesquisa("2024-03-01", "2024-03-31");
    ASSERT_EQ(l.ActiveControl(), l.grd_Pedido);
    // The Down key can change the current order only if there is a second row to move to.
    ASSERT_GE(l.MainTable->RecordCount(), 2);
    const QString primeiro = l.MainTable->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
    testsupport::ScriptedUi::Key(l.grd_Pedido->FocusWidget(), Qt::Key_Down);
    EXPECT_NE(l.MainTable->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString(), primeiro);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// Tab from the company reaches the orders in a few steps: from the search
// word it goes to the grid, past the status boxes, which Shift+Tab from the
// grid still reaches.
TEST_F(OrderList, TabFromTheCompanyReachesTheOrdersInAFewSteps)
{
    TF_DigitacaoPedido& l = Lista();
    Pesquisa("2024-03-01", "2024-03-31");
    vcl::Dispatch(&l, [&l] { l.ComboEmpresa->SetFocus(); });
    QStringList caminho;
    // The bound of 20 ends the loop should Tab go round without meeting the grid. The trail
    // records where each Tab landed, the grid included, so its length is the number of Tabs
    // pressed and its names explain a failure.
    for (int i = 0; i < 20 && l.ActiveControl() != l.grd_Pedido; ++i) {
        testsupport::ScriptedUi::Key(l.ActiveControl()->FocusWidget(), Qt::Key_Tab);
        caminho << l.ActiveControl()->Name();
    }
    EXPECT_EQ(l.ActiveControl(), l.grd_Pedido) << caminho.join(QLatin1Char(' ')).toStdString();
    EXPECT_LE(caminho.size(), 8) << caminho.join(QLatin1Char(' ')).toStdString();
    testsupport::ScriptedUi::Key(l.grd_Pedido->FocusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_NE(l.ActiveControl(), nullptr);
    // The box's parent is compared, not one particular box, so the order of the boxes inside the
    // group may change freely.
    EXPECT_EQ(l.ActiveControl()->Parent(), l.gbSituacoes) << l.ActiveControl()->Name().toStdString();
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

TEST_F(OrderList, ANumberSearchIgnoresPeriodAndStatusAndDisablesThem)
{
    TF_DigitacaoPedido& l = Lista();
    Marca(l.cbSituacoes);
    Marca(l.cbPendentes);
    l.ComboCampo->SetItemIndex(0);
    testsupport::ScriptedUi::Type(l.Word_Search, QStringLiteral("90"));
    // Checked before Pesquisa runs: the controls must go off as soon as the word is typed, not
    // when the search is made.
    EXPECT_FALSE(l.gbSituacoes->Enabled());
    EXPECT_FALSE(l.ComboPeriodo->Enabled());
    Pesquisa("2024-03-01", "2024-03-31");
    // Order 90 is approved and from 2023, so either the March period or the "Pendentes" box would
    // have removed it had it been applied.
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("90")}));
}

TEST_F(OrderList, ContainingSearchesTheNumberAsText)
{
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(0);
    l.ComboOperador->SetItemIndex(1); // Iniciado
    l.Word_Search->SetText(QStringLiteral("10"));
    Pesquisa("2024-03-01", "2024-03-31");
    // The text "10" begins each of 101 to 108 but not 90. A comparison by value would find
    // nothing, as no order has the number 10.
    EXPECT_EQ(Numeros().size(), 8);
}

TEST_F(OrderList, AClientSearchKeepsThePeriodAndTheStatusBoxes)
{
    // An approved order in the period that will belong to another client: it passes the status and
    // the date, so only the client condition can keep it out.
    Pedido(109, Tipo::Aprovado);
    exec(conn(),
        "UPDATE vorta_ven.pedido SET codigo_cliente = 1002 WHERE sequencial_pedido = 109;"
        "INSERT INTO vorta_ven.entidade (id_entidade, codigo_entidade, ativa) VALUES (1002, 1002, 1);"
        "INSERT INTO vorta_fin.cliente (codigo_cliente, nome_fantazia, id_entidade, "
        "sequencial_situacao_cliente) "
        "VALUES (1002, 'Outro', 1002, 1)");
    TF_DigitacaoPedido& l = Lista();
    Marca(l.cbSituacoes);
    Marca(l.cbAprovados);
    l.ComboCampo->SetItemIndex(3);
    l.Word_Search->SetText(QStringLiteral("1001"));
    Pesquisa("2024-03-01", "2024-03-31");
    ASSERT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Each condition removes something: the client drops 109, the period drops 90, which is
    // approved too, and the status box drops the other March orders.
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("103")}));
}

TEST_F(OrderList, AComparisonWithAWordThatIsNoNumberIsRefusedForNumericFields)
{
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(3); // Cliente
    l.Word_Search->SetText(QStringLiteral("ABC"));
    Pesquisa("2024-03-01", "2024-03-31");
    ASSERT_EQ(erros_.size(), 1);
    EXPECT_TRUE(erros_.first().startsWith(QStringLiteral("A pesquisa por \"Cliente\" procura um número")))
        << erros_.first().toStdString();
    // The refusal comes before the query is opened, so no result is left behind for the grid.
    EXPECT_FALSE(l.MainTable->Active());
}

// The order number is compared as the text typed, but a word that is no
// number gets the window's refusal, never the database's own text.
TEST_F(OrderList, AnOrderNumberThatIsNoNumberIsRefusedBeforeTheDatabase)
{
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(0); // Nº Pedido
    // The three words cover digits followed by a letter, letters alone, and a decimal number:
    // "1,5" is refused as well, since just digits are accepted.
    for (const QString& palavra : {QStringLiteral("12A"), QStringLiteral("abc"), QStringLiteral("1,5")}) {
        // Emptied for each word, so that the count of one below belongs to this search and not to
        // an earlier one.
        erros_.clear();
        l.ComboOperador->SetItemIndex(3); // =
        l.Word_Search->SetText(palavra);
        Pesquisa("2024-03-01", "2024-03-31");
        ASSERT_EQ(erros_.size(), 1) << palavra.toStdString();
        // The message quotes the word in capitals, so "abc" is expected back as "ABC".
        EXPECT_EQ(erros_.first(),
            QStringLiteral(
                "A pesquisa por \"Número Pedido\" procura um número, e \"%1\" não é um número. Digite "
                "somente algarismos e pesquise de novo.")
                .arg(palavra.toUpper()));
        EXPECT_FALSE(l.MainTable->Active());
    }
    // A refusal must not leave the window stuck: the same window then accepts a proper number.
    erros_.clear();
    l.Word_Search->SetText(QStringLiteral("90"));
    Pesquisa("2024-03-01", "2024-03-31");
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(Numeros(), QStringList({QStringLiteral("90")}));
}

TEST_F(OrderList, AnOrderWithTwoInvoicesIsListedTwice)
{
    exec(conn(),
        "INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) "
        "VALUES (1, 106, 'I'), (2, 106, 'C')");
    Pesquisa("2024-03-01", "2024-03-31");
    // The list has one row per invoice, not per order. An order number is therefore no unique key
    // of the listed rows, and counting rows is not the same as counting orders.
    EXPECT_EQ(Numeros().count(QStringLiteral("106")), 2);
}

TEST_F(OrderList, AUserWithoutAnEmployeeRowSeesNoOrderWithoutATeam)
{
    // With no employee row the user has no team to compare. The orders have none either, and two
    // missing values must not count as a match, so the list stays empty instead of showing
    // everything.
    exec(conn(), "DELETE FROM vorta_rh.funcionario");
    Pesquisa("2024-03-01", "2024-03-31");
    EXPECT_TRUE(Numeros().isEmpty());
}

TEST_F(OrderList, ThePermissionRowIsTheUsersOwnEvenWithAnUnderscoreInTheName)
{
    // In an SQL LIKE pattern an underscore stands for any one character, so 'ANA_B' would also
    // match 'ANAXB' and could bring that user's rights. The two rows differ in cancelar_pedido to
    // show whose row was read.
    exec(conn(),
        "INSERT INTO vorta_rh.funcionario (codigo_funcionario, username, cancelar_pedido) "
        "VALUES (7, 'ANA_B', 0), (8, 'ANAXB', 1)");
    data::TQuery* q = Lista().Q_VerificaPermissao;
    q->Close();
    q->ParamByName(QStringLiteral("USUARIO"))->SetAsString(QStringLiteral("ANA_B"));
    q->Open();
    ASSERT_EQ(q->RecordCount(), 1);
    EXPECT_EQ(q->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger(), 0);
}

TEST_F(OrderList, TheItemsOfTheListedOrdersAreLoadedAndKeyTwoHoldsTheListedOrders)
{
    Pesquisa("2024-03-01", "2024-03-31");
    TF_DigitacaoPedido& l = Lista();
    ASSERT_TRUE(l.Q_ItemPedido->Active());
    // Eight orders with two items each, the 10 x 20 and 5 x 30 that make up an order's 350.
    EXPECT_EQ(l.Q_ItemPedido->RecordCount(), 16);
    // The search leaves the listed orders in this table under key 2; printing later replaces them
    // there with the orders to print.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta.clausula_in_rows WHERE chave = 2"), "8");
}

TEST_F(OrderList, MovingThroughTheListReadsNoPermissionsAndTheButtonsFollowTheRow)
{
    Pesquisa("2024-03-01", "2024-03-31");
    TF_DigitacaoPedido& l = Lista();
    data::TQuery* q = l.MainTable;
    // Taken from the query and not assumed, so the expectations below hold whether or not the
    // fixture's user may cancel.
    const bool podeCancelar
        = l.Q_VerificaPermissao->FieldByName(QStringLiteral("CANCELAR_PEDIDO"))->AsInteger() == 1;
    // The permissions of the window's user were read with the search.
    int leituras = 0;
    // Counts how often the permission query is opened from here on. The handler holds a reference
    // to a local variable, so it must be removed again before the test ends.
    l.Q_VerificaPermissao->AfterOpen = [&leituras](data::TDataSet*) { ++leituras; };
    QStringList cancela;
    // Each step of the cursor has to refresh the button by itself; its state is read right after
    // the move, with no new search between.
    for (q->First(); !q->Eof(); q->Next())
        cancela << q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() + QLatin1Char('=')
                + (l.B_Cancela->Enabled() ? QLatin1Char('1') : QLatin1Char('0'));
    l.Q_VerificaPermissao->AfterOpen = nullptr;
    EXPECT_EQ(leituras, 0);
    const QString sim = podeCancelar ? QStringLiteral("1") : QStringLiteral("0");
    EXPECT_EQ(cancela.value(0), QStringLiteral("108=") + sim);
    // A cancelled order cannot be cancelled again, whatever the user's right; its neighbours 108
    // and 106 follow the right alone.
    EXPECT_EQ(cancela.value(1), QStringLiteral("107=0"));
    EXPECT_EQ(cancela.value(2), QStringLiteral("106=") + sim);
}

// --- the selection column

TEST_F(OrderList, TickingOrdersNeverBecomesAnUpdateOfTheOrders)
{
    Pesquisa("2024-03-01", "2024-03-31");
    TF_DigitacaoPedido& l = Lista();
    Clica(l.b_SelecionarTodos);
    // The tick is a field of the same dataset as the order, so a pending update here would mean
    // that selecting rows could be written back as a change to the orders.
    EXPECT_FALSE(l.MainTable->UpdatesPending());
    int marcados = 0;
    // A ticked row holds 1 in SELECIONA, so the sum is the number of ticked rows.
    for (l.MainTable->First(); !l.MainTable->Eof(); l.MainTable->Next())
        marcados += l.MainTable->FieldByName(QStringLiteral("SELECIONA"))->AsInteger();
    EXPECT_EQ(marcados, 8);
    Clica(l.b_InverterSelecao);
    EXPECT_FALSE(l.MainTable->UpdatesPending());
    l.MainTable->First();
    EXPECT_EQ(l.MainTable->FieldByName(QStringLiteral("SELECIONA"))->AsInteger(), 0);
}

TEST_F(OrderList, PrintingHandsOverTheTickedOrdersOrElseTheCurrentOne)
{
    Pesquisa("2024-03-01", "2024-03-31");
    TF_DigitacaoPedido& l = Lista();
    // Nothing is ticked yet, so the current order is the one that must be handed over.
    l.MainTable->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), 104);
    // The print window opens on the orders handed over; here it is only closed.
    auto fecha = [](vcl::TForm& f) { f.Close(); };
    // Registered ahead of the click, because the click does not return until the modal window has
    // closed.
    driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"), fecha);
    Clica(l.B_Print);
    EXPECT_EQ(scalar("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vorta.clausula_in_rows WHERE "
                     "chave = 2"),
        "104");
    // Rows count from 0 in list order, newest first: row 0 is 108 and row 2 is 106, with 107
    // between them left unticked.
    l.view_Pedido->SetCellEditValue(0, l.view_Pedido->GetColumnByFieldName(QStringLiteral("SELECIONA")), 1);
    l.view_Pedido->SetCellEditValue(2, l.view_Pedido->GetColumnByFieldName(QStringLiteral("SELECIONA")), 1);
    EXPECT_FALSE(l.MainTable->UpdatesPending());
    driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoParametroRelatorio"), fecha);
    Clica(l.B_Print);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Once something is ticked, the ticks alone decide, and the 104 of the first printing must be
    // gone from key 2.
    EXPECT_EQ(scalar("SELECT string_agg(numero::text, ',' ORDER BY numero) FROM vorta.clausula_in_rows WHERE "
                     "chave = 2"),
        "106,108");
}

// --- the list actions' gates

TEST_F(OrderList, ChangingAnExpeditedOrderNeedsTheRight)
{
    exec(conn(), "UPDATE vorta_rh.funcionario SET alterar_pedidos = 0");
    // The load list has expedido 0, yet the warning is expected: the order is already on a load
    // list, and that is enough for the right to be asked.
    exec(conn(),
        "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, expedido) VALUES (5, 0);"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 5 WHERE sequencial_pedido = 103");
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(0);
    l.Word_Search->SetText(QStringLiteral("103"));
    Pesquisa("2024-03-01", "2024-03-31");
    ASSERT_EQ(Numeros(), QStringList({QStringLiteral("103")}));
    // Set up before the double click, which has to find its answer waiting.
    Espera(QStringLiteral(
               "ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
               "funcionário!"),
        vcl::mtWarning);
    // A double click asks the same as the button; no detail window opens.
    l.view_Pedido->DblClickCell(0, l.view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO")));
}

TEST_F(OrderList, AnOrderUnderContractCannotBeChangedEvenByADoubleClick)
{
    // The contract is the one thing changed on an otherwise ordinary approved order.
    exec(conn(), "UPDATE vorta_ven.pedido SET id_contrato = 1 WHERE sequencial_pedido = 103");
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(0);
    l.Word_Search->SetText(QStringLiteral("103"));
    Pesquisa("2024-03-01", "2024-03-31");
    // No detail window is expected: the script fails on one.
    l.view_Pedido->DblClickCell(0, l.view_Pedido->GetColumnByFieldName(QStringLiteral("NUMERO_PEDIDO")));
    // The disabled button and the ignored double click must agree, as a double click does not pass
    // through the button's enabled state.
    EXPECT_FALSE(l.B_Altera->Enabled());
}

TEST_F(OrderList, BuildingALoadListNeedsTheRightAndHandsOverEveryShownOrder)
{
    TF_DigitacaoPedido& l = Lista();
    Pesquisa("2024-03-01", "2024-03-31");
    // Changed after the search and followed by no new one, here and again below: the right has to
    // be read at the click, not remembered from the search.
    exec(conn(), "UPDATE vorta_rh.funcionario SET permite_gerar_rom_tela_pedido = 0");
    // Enabled by hand so that the click reaches the handler, whose own check is what is tested.
    l.B_Carregamento->SetEnabled(true);
    Espera(QStringLiteral("Atenção! Usuário sem permissão para gerar romaneio! Verifique!"), vcl::mtWarning);
    Clica(l.B_Carregamento);
    exec(conn(), "UPDATE vorta_rh.funcionario SET permite_gerar_rom_tela_pedido = 1");
    // Filters the grid view, not the query: MainTable's search still stands for eight orders while
    // the grid shows just 103, and the grid is what must be handed over.
    l.view_Pedido->FilterColumn(
        l.view_Pedido->GetColumnByFieldName(QStringLiteral("SITUACAO_PED")), QStringLiteral("Aprovado"));
    // The company keeps no loading order: the free window, its candidates
    // only the orders the list shows.
    QStringList candidatos;
    auto leCandidatos = [&](vcl::TForm& form) {
        // The cast is unchecked and the same reader serves both windows below, so the second
        // window's class must derive from this one.
        auto& romaneio = static_cast<kalder2::TF_AdicionaPedidoRomaneio&>(form);
        EXPECT_EQ(romaneio.vFiltro_digitacao_pedido, QStringLiteral("R"));
        data::TQuery* q = romaneio.Q_Pedidos;
        for (q->First(); !q->Eof(); q->Next())
            candidatos << q->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString();
        form.Close();
        form.CheckModalResult();
    };
    driver().ExpectModal(QStringLiteral("TF_AdicionaPedidoRomaneio"), leCandidatos);
    Clica(l.B_Carregamento);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(candidatos, QStringList({QStringLiteral("103")}));

    // With a loading order: the other window, which the pick does not restrict.
    exec(conn(), "UPDATE vorta_ven.parametros SET utiliza_ordem_carregamento = 1");
    // The open dataset still holds the old row; without reopening it the window would go on as if
    // no loading order were kept.
    l.Q_Parametros->Close();
    l.Q_Parametros->Open();
    // The reader appends, so the 103 of the first window has to be cleared before the second fills
    // the list.
    candidatos.clear();
    driver().ExpectModal(QStringLiteral("TF_AdicionaPedidoRomaneioCarregamento"), leCandidatos);
    Clica(l.B_Carregamento);
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(candidatos.size(), 7) << candidatos.join(QLatin1Char(',')).toStdString();
    // A window that never opened would leave its step waiting, so zero shows that both scripted
    // windows came up.
    EXPECT_EQ(driver().PendingSteps(), 0);
}

struct CasoMover
{
    const char* nome;
    // SQL run on top of the seeded orders before the search; an empty text means that the seed
    // already gives the situation.
    const char* preparo;
    int pedido;
    const char* mensagem;
};

// OrderList is already a test fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would add a second ::testing::Test base.
class MoveGate : public OrderList, public ::testing::WithParamInterface<CasoMover>
{
};

TEST_P(MoveGate, RefusesWithItsWarning)
{
    const CasoMover& c = GetParam();
    if (*c.preparo)
        exec(conn(), c.preparo);
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(0);
    l.Word_Search->SetText(QString::number(c.pedido));
    Pesquisa("2024-03-01", "2024-03-31");
    // The button acts on the current row, so the warning can be pinned to the case only if exactly
    // one order is listed.
    ASSERT_EQ(Numeros().size(), 1);
    Espera(QString::fromUtf8(c.mensagem), vcl::mtWarning);
    Clica(l.B_MoverPedido);
}

// The cancelled and open cases use the seeded 107 and 101 as they are. The last one adds a second
// order numbered 103, under sequencial 9103, with company 2 and codigo_empresa_movido 3: the
// search must still list a single row, and the warning must name 3 as the origin and 2 as the
// present company.
const CasoMover kMover[] = {
    {"NoRomaneio",
        "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, expedido) VALUES (77, 0);"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 77 WHERE sequencial_pedido = 103",
        103,
        "Atenção! Não é possível mover este pedido pois o mesmo já foi adicionado no Romaneio 77! Por favor "
        "verifique."},
    {"Cancelado", "", 107,
        "Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."},
    {"Aberto", "", 101,
        "Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."},
    {"MovidoDeOutraEmpresa",
        "INSERT INTO vorta_fis.empresa (codigo_empresa, razao_social) VALUES (2, 'Outra');"
        "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, "
        "codigo_empresa_movido) "
        "VALUES (9103, 103, 2, 3)",
        103,
        "Atenção, este pedido foi movido da Empresa 3 para a empresa 2. Desfaça a movimentação inicial para "
        "que seja "
        "possível movê-lo para outra empresa."},
};
INSTANTIATE_TEST_SUITE_P(Casos, MoveGate, ::testing::ValuesIn(kMover),
    [](const ::testing::TestParamInfo<CasoMover>& i) { return std::string(i.param.nome); });

TEST_F(OrderList, TheTeamAndRegionWordsForTheLoadLists)
{
    TF_DigitacaoPedido& l = Lista();
    l.ComboCampo->SetItemIndex(5);
    l.Word_Search->SetText(QString());
    // The search field chosen decides which function passes the word on; the other one answers
    // "0". An empty result and "0" thus differ: the first is the right field with no word, the
    // second is another field.
    EXPECT_EQ(l.EqpVenda(), QString());
    EXPECT_EQ(l.RegVenda(), QStringLiteral("0"));
    l.ComboCampo->SetItemIndex(6);
    l.Word_Search->SetText(QStringLiteral(" 12 "));
    // Surrounding blanks are trimmed, so " 12 " gives "12".
    EXPECT_EQ(l.RegVenda(), QStringLiteral("12"));
    EXPECT_EQ(l.EqpVenda(), QStringLiteral("0"));
}

TEST_F(OrderList, ALoadListWithoutOrdersPassesTheFreightCheckAndMixedModalitiesDoNot)
{
    exec(conn(), "UPDATE vorta_ven.parametros SET validar_tipo_frete_romaneio = 1");
    TF_DigitacaoPedido& l = Lista();
    // The setting was changed behind an open dataset, so it is read again before the load list
    // window is built.
    l.Q_Parametros->Close();
    l.Q_Parametros->Open();
    kalder2::TF_AdicionaPedidoRomaneio romaneio(&l, l.FiltroRomaneio());
    // No order is on load list 55 yet, and with nothing to compare the check must pass without a
    // message.
    EXPECT_TRUE(romaneio.ValidaTipoFretePedidoRomaneio(55));
    // The remainder by 2 gives order 102 modality 0 and order 103 modality 1, so the load list now
    // holds two different ones.
    exec(conn(),
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 55, codigo_modalidade_frete = sequencial_pedido % "
        "2 "
        "WHERE sequencial_pedido IN (102, 103)");
    vcl::ScriptedUiDriver::MessageAnswer m;
    m.Text = QStringLiteral(
        "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
        "diferentes. Verifique!");
    m.Answer = vcl::mrOk;
    driver().ExpectMessage(m);
    EXPECT_FALSE(romaneio.ValidaTipoFretePedidoRomaneio(55));
}

} // namespace
