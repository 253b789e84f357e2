/*
 * Drives the order detail window against a database and checks what happens when items of an order
 * are added, changed, priced or deleted. A typical test sets up rows, opens the window through
 * Altera, fills the item query, saves it with Grava, then compares the query's state, the order's
 * total in the master table and the stored rows. Expected boxes must be announced before the step
 * that raises them. An accepted item is stored at once while the order's own changes stay pending,
 * so how a test leaves the window depends on whether the total moved.
 */
#include "OrdersFixture.h"

#include "forms/ProtocoloRegistro.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalheProduto.h"

#include "support/CaseName.h"
#include "support/Wire.h"

#include "common/U_VORTA.h"

#include "data/Database.h"
#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Math.h"
#include "vcl/CxGrid.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxHintStyleController.h"
#include "vcl/CxGridColumn.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/CxGridRecord.h"
#include "vcl/CxGridViewData.h"
#include "vcl/DBEdit.h"
#include "vcl/Guard.h"
#include "vcl/Keys.h"
#include "vcl/Label.h"
#include "vcl/MenuItem.h"
#include "vcl/PopupMenu.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTreeView>

#include <functional>
#include <ostream>
#include <vector>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::Tipo;

namespace {

// The question the window asks on leaving while the order has unsaved changes. It must match the
// window's text exactly, as tests announce it in advance together with the answer.
const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Items of order 5 (two stored: 10 x 20.00 and 5 x 30.00 of product 5001)
// posted and deleted through the detail's item query, as the item window's
// record protocol does it: each save commits the item on the session.
class OrderItems : public orderstest::OrdersTest
{
protected:
    using Acao = std::function<void(TF_DigitacaoPedidoDetalhe&, data::TQuery&, data::TQuery&)>;

    // Runs after the base set-up, because it changes product 1 and adds rows that refer to base
    // data, and creates order 5 last, on top of the finished products, lines and prices.
    void SetUp() override
    {
        OrdersTest::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.produto SET sequencial_linha = 1, unidade = 'KG' WHERE sequencial_produto = 1;
            INSERT INTO vorta_ven.linha_representante VALUES (1, 1, 0), (2, 2, 0);
            INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto) VALUES (10, 1), (10, 2), (10, 4);
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido,
                sequencial_linha, unidade)
            VALUES (2, 5002, 'Costela', 'P', 1, 2, 'KG'), (3, 5003, 'Acém', 'P', 1, 1, 'KG'),
                   (4, 5004, 'Bandeja', 'U', 0, 1, 'UN');
        )SQL");
        Pedido(5, Tipo::Incompleto);
    }

    // Opens the detail of order 5 and runs the action while the window is open, handing it the
    // window, the order's master table and the item query. The action has to close the window
    // itself, which is why the tests end theirs with a click on B_Sair or a helper that leaves.
    void Altera(const Acao& acao)
    {
        NoDetalhe(5, [&](TF_DigitacaoPedidoDetalhe& d) { acao(d, *Lista().MainTable, *d.Q_Item_Pedido); });
    }

    // A new item as the item window fills it, saved by the record protocol.
    static void Novo(data::TQuery& itens, int produto, const char* tipo, double quantidade, double preco)
    {
        // Insert must come before the fields, as it opens the new row and fills defaults such as
        // the item's key. It can also be refused, which leaves the query in browse.
        itens.Insert();
        itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(produto);
        itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QLatin1String(tipo));
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(quantidade);
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(preco);
        // The order's total follows this field, so it is filled here, rounded to two decimals: 2 x
        // 12.345678 = 24.691356 becomes 24.69.
        itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(rtl::RoundTo(quantidade * preco, -2));
    }

    // Saves through the record protocol inside a dispatch on the window. A refusal does not end
    // the test: it shows up as the announced box or as text in erros_, and the test goes on to
    // examine the item, which then is still in insert or edit.
    static void Grava(TF_DigitacaoPedidoDetalhe& d, data::TQuery& itens)
    {
        vcl::Dispatch(&d, [&itens] { forms::GravaRegistro(itens, {}); });
    }

    // Reads the order's total from the master table, pending changes included, so it can differ
    // from what is stored.
    static double Total(data::TQuery& m) { return m.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(); }

    // Leaves the window when the order's total has changed. The answer No drops the order's
    // pending changes, but an item already saved by Grava stays stored. Use it just where the
    // order is dirty, since the announced question would otherwise not come.
    void SaiSemGravar(TF_DigitacaoPedidoDetalhe& d)
    {
        // The answer is queued before the click, because the question opens while the click is
        // still running.
        driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    }
};

// Follows one new item from insert to storage and checks the values the post itself alters, along
// with the order's total and weight.
TEST_F(OrderItems, ANewItemIsStoredTruncatedWithoutTheOrdersTableAndAddsToTheOrder)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        // The starting point for the sums below: 10 x 20.00 + 5 x 30.00 = 350.00, and a gross
        // weight of 10 + 5 = 15.
        EXPECT_EQ(itens.RecordCount(), 2);
        EXPECT_DOUBLE_EQ(Total(m), 350.0);
        EXPECT_EQ(itens.FieldByName(QStringLiteral("VALOR_TOTAL_GERAL_PEDIDO"))->DisplayText(),
            QStringLiteral("350,00"));
        EXPECT_EQ(
            d.Q_Peso->FieldByName(QStringLiteral("PESO_BRUTO"))->DisplayText(), QStringLiteral("15,000"));
        Novo(itens, 5001, "P", 2, 12.345678);
        // Sets the same table the order uses. The post is expected to clear it, so the stored
        // column is null although 10 was given.
        itens.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsInteger(10);
        // The key exists before the save, which lets the test find the stored row afterwards
        // without searching by content.
        const QString sequencial = itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsString();
        EXPECT_FALSE(sequencial.isEmpty());
        // Novo does not fill the shipping mode, so this L comes from the insert's defaults.
        EXPECT_EQ(itens.FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString(), QStringLiteral("L"));
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        const std::string item
            = "FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = " + sequencial.toStdString();
        // The price is cut at four decimals, not rounded: 12.345678 is stored as 12.3456, while
        // rounding would give 12.3457.
        EXPECT_EQ(visto("SELECT valor_unitario::text " + item), "12.3456");
        EXPECT_EQ(visto("SELECT coalesce(sequencial_tabela_preco::text, 'nula') " + item), "nula");
        EXPECT_EQ(visto("SELECT tipo_unidade_medida || expedido " + item), "P0");
        // The pending value 24.69 joins the order's total; the weight follows.
        EXPECT_DOUBLE_EQ(Total(m), 374.69);
        // Two more units at a net weight of 1 take the order from 15 to 17.
        EXPECT_DOUBLE_EQ(d.Q_Peso->FieldByName(QStringLiteral("PESO_BRUTO"))->AsFloat(), 17.0);
        SaiSemGravar(d);
    });
}

// A post reads without savepoints around its reads: at most half of the 202
// statements it sent when each read took four. It costs the same at every
// post of a window and on a long order. The first post of a window is not
// counted, as it prepares the statements that repeat.
TEST_F(OrderItems, APostSendsAtMostHalfItsFormerStatementsWhateverCameBefore)
{
    Pedido(6, Tipo::Incompleto);
    // Makes order 6 long with 60 more items. Their keys start at 6001, clear of those the other
    // orders use, such as 501 and 502.
    exec(conn(),
        "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, "
        "codigo_produto, quantidade, valor_unitario, expedido) "
        "SELECT 6000 + g, 6, 1, 5001, 1, 20, 0 FROM generate_series(1, 60) g");
    // Opens the given order, posts one uncounted item, then returns the number of statements each
    // further post sent. It calls NoDetalhe directly, as Altera is tied to order 5.
    auto statementsOfPosts = [&](int pedido, int posts) {
        std::vector<int> statements;
        NoDetalhe(pedido, [&](TF_DigitacaoPedidoDetalhe& d) {
            data::TQuery& itens = *d.Q_Item_Pedido;
            Novo(itens, 5001, "P", 1, 10);
            Grava(d, itens);
            for (int i = 0; i < posts; ++i) {
                // Novo stays outside the measured call, so statements sent by the insert and by
                // filling the fields are not counted. The quantity grows with each round, 2, 3, 4
                // and so on, so the posts carry different values.
                Novo(itens, 5001, "P", 2 + i, 10);
                statements.push_back(
                    testsupport::WireOf(Base().Handle(), [&] { Grava(d, itens); }).Statements);
            }
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            SaiSemGravar(d);
        });
        return statements;
    };
    const std::vector<int> shortOrder = statementsOfPosts(5, 15);
    // Stops here on a short list, since front() on an empty vector is undefined.
    ASSERT_EQ(shortOrder.size(), 15u);
    // Guards against a measurement that caught nothing: a count of 0 would also satisfy the upper
    // bound below.
    EXPECT_GT(shortOrder.front(), 0);
    EXPECT_LE(shortOrder.front(), 101);
    // Compares the whole list with fifteen copies of its first count, so a cost that creeps up
    // from post to post fails even while it is below the bound.
    EXPECT_EQ(shortOrder, std::vector<int>(15, shortOrder.front()));
    // The measured post on order 6 happens with 63 items already there and must still cost exactly
    // what it costs on the short order.
    EXPECT_EQ(statementsOfPosts(6, 1), std::vector<int>{shortOrder.front()});
    // Order 6 begins with 2 items, gets 60 from the insert above, one uncounted post and one
    // counted post: 64.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 6"), "64");
}

// Changes a stored item and checks that the order's total moves by the new value less the old one,
// not by the whole new value.
TEST_F(OrderItems, AChangedItemAddsOnlyItsDifference)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        itens.First();
        itens.Edit();
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(12);
        // Deliberately a fraction of a cent over 12 x 20.00. The old value was 200.00, so the
        // difference is 40.004 and the total goes from 350.00 to 390.00.
        itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(240.004);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(
            visto("SELECT quantidade::text FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 501"),
            "12.000");
        // 40.004 rounds to 40.00 at two decimals.
        EXPECT_DOUBLE_EQ(Total(m), 390.0);
        SaiSemGravar(d);
    });
}

TEST_F(OrderItems, DeletingAnItemTakesItsValueOffTheOrderAndItsExportLines)
{
    // Gives item 502 an export line, which has to disappear together with the item.
    exec(conn(), "INSERT INTO vorta_ven.item_pedido_exportacao VALUES (502)");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        // Item 502 is the one worth 150.00. An assertion is used because deleting whichever item
        // happened to be current would spoil the checks that follow.
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(502)));
        // The item button has stored the order before the delete.
        m.Cancel();
        vcl::Dispatch(&d, [&itens] { forms::ExcluiRegistroCorrente(itens, {}); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // The delete stores the order first, which ends the transaction:
        // the item's delete waits on the session for the order's next save.
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "1");
        // Reads through the session's own connection, as the line above does, because the delete
        // is not committed yet and another connection would still find the rows.
        EXPECT_EQ(scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido_exportacao"), "0");
        // 350.00 less the 150.00 of item 502.
        EXPECT_DOUBLE_EQ(Total(m), 200.0);
        // The window keeps the product key of the deleted item. It is 1, the key behind product
        // code 5001.
        EXPECT_EQ(d.old_sequencial_produto, 1.0);
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// The limit is checked for new items and not for changes, so an order that is already full can
// still be corrected.
TEST_F(OrderItems, TheItemLimitRefusesANewItemButLetsAStoredOneChange)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        // The order already holds 2 items, so the next one is the first above the limit.
        d.limite_itens_pedido = 2;
        Novo(itens, 5001, "P", 1, 10);
        Espera(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), vcl::mtWarning);
        Grava(d, itens);
        // The refused item remains in insert with its values, so the user could correct it. The
        // test has to cancel it before it can move to a stored item.
        EXPECT_EQ(itens.State(), data::dsInsert);
        itens.Cancel();
        itens.First();
        itens.Edit();
        // The quantity changes but VALOR_TOTAL is left alone on purpose. The order therefore stays
        // unchanged, and the window can be left without an answer to the save question.
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(11);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(
            visto("SELECT quantidade::text FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 501"),
            "11.000");
        // Its total was not changed: the order's stays.
        EXPECT_DOUBLE_EQ(Total(m), 350.0);
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Checks a second item limit, the one tied to the invoice, which depends on the company's country
// code and has its own text and an error icon.
TEST_F(OrderItems, AnInvoiceOfCountry5860CarriesAtMostItsItemsButAStoredItemMayChange)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        d.v_codigo_pais_empresa = 5860;
        // Equal to the number of items stored, so a third would exceed it.
        d.v_total_itens_nota = 2;
        Novo(itens, 5001, "P", 1, 10);
        Espera(QStringLiteral("Este pedido excedeu o total de 2 itens! Por favor, gere um novo pedido! "),
            vcl::mtError);
        Grava(d, itens);
        EXPECT_EQ(itens.State(), data::dsInsert);
        itens.Cancel();
        // A refused item adds nothing to the order.
        EXPECT_DOUBLE_EQ(Total(m), 350.0);
        itens.First();
        itens.Edit();
        // As VALOR_TOTAL is not touched, the order's total does not move and leaving the window
        // asks nothing.
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(21);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(
            visto(
                "SELECT valor_unitario::text FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 501"),
            "21.0000");
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Gives item 501 a lot and leaves 502 without one, then checks two guards: the save that changes
// the shipping mode and the check made before a cut.
TEST_F(OrderItems, AnExpeditedItemKeepsItsShippingModeAndCannotBeCut)
{
    // The mode is set to L on both items first, so that B in the test is a real change from a
    // stored value.
    exec(conn(),
        "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 501);"
        "UPDATE vorta_ven.item_pedido SET modo_embarque = 'L' WHERE sequencial_pedido = 5");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        itens.Edit();
        itens.FieldByName(QStringLiteral("MODO_EMBARQUE"))->SetAsString(QStringLiteral("B"));
        Grava(d, itens);
        // This refusal arrives as an error in erros_ and not as an announced box. The size is
        // asserted before first(), which needs a non-empty list.
        ASSERT_EQ(erros_.size(), 1);
        EXPECT_EQ(erros_.first(),
            QStringLiteral("Existe Expedição efetuada para este item!\n"
                           "Faça o estorno para poder alterar a \"Forma de Expedição\"!"));
        itens.Cancel();
        Espera(QStringLiteral("ATENÇÃO: O produto 5001 - Picanha encontra-se em expedição! Não será possível "
                              "realizar o corte de produtos."),
            vcl::mtInformation);
        // Item 501 has a lot, so the check shows the box and returns false. Item 502 has none and
        // passes without a second box being announced.
        EXPECT_FALSE(d.ValidaItemExpedicaoCorte(QString(), QString(), 501));
        EXPECT_TRUE(d.ValidaItemExpedicaoCorte(QString(), QString(), 502));
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Items the post refuses, with the box it shows; nothing is stored.
struct CasoRecusa
{
    // Ends up in the test's name, so it must be unique within its table and hold just ASCII
    // letters, digits or underscores, as GoogleTest requires.
    const char* name;
    int produto;
    double quantidade;
    double preco;
    // UTF-8 text that must match the box exactly, including line breaks and trailing spaces.
    const char* texto;
    vcl::TMsgDlgType icone;
};

// Each row breaks one rule and keeps the rest valid, so the box identifies the rule. The last
// price, 0.00001, is not zero when entered, but at four decimals it is 0.0000 and counts as
// zeroed.
const CasoRecusa kRecusas[] = {
    {"QuantidadeZero", 5001, 0, 10, "Valor inválido para o campo quantidade.\nValor informado: 0",
        vcl::mtWarning},
    {"LinhaNaoLiberada", 5002, 1, 10,
        "Este produto pertence a uma linha que não está liberada para o agente.\n"
        "Verifique as preferências do cadastro do agente.",
        vcl::mtWarning},
    {"SemPesoLiquido", 5004, 1, 10, "Produto sem Peso Líquido Cadastrado!", vcl::mtWarning},
    {"ForaDaTabela", 5003, 1, 10, "Este produto não pertence à esta tabela! ", vcl::mtWarning},
    {"PrecoZerado", 5001, 1, 0.00001, "O item está com o valor unitário zerado. Verifique!", vcl::mtError},
};

// GoogleTest finds this overload through the parameter's type and prints the case name in its
// messages. Without it, the raw bytes of the struct would be printed.
void PrintTo(const CasoRecusa& c, std::ostream* os)
{
    *os << c.name;
}

// Joins the order fixture with a parameter, which TEST_P needs, and adds no behaviour of its own.
class ItemRefusal : public OrderItems, public ::testing::WithParamInterface<CasoRecusa>
{
};

// Checks that a refusal leaves three things as they were: the stored item count, the order's total
// and the item's insert state.
TEST_P(ItemRefusal, StoresNothing)
{
    const CasoRecusa& c = GetParam();
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m, data::TQuery& itens) {
        Novo(itens, c.produto, "P", c.quantidade, c.preco);
        Espera(QString::fromUtf8(c.texto), c.icone);
        Grava(d, itens);
        // These rules answer with a box, so erros_ must stay empty. An entry here would mean that
        // the post failed for another reason.
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(itens.State(), data::dsInsert);
        itens.Cancel();
        EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
        EXPECT_DOUBLE_EQ(Total(m), 350.0);
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

INSTANTIATE_TEST_SUITE_P(Checks, ItemRefusal, ::testing::ValuesIn(kRecusas), testsupport::CaseName());

// The price rules a new item of product 5001 meets, with the table's prices
// switched on; an empty text means the item is stored.
struct CasoPrecoRegra
{
    const char* name;
    const char* precos; // the SET list of its row in the price function
    const char* ajuste; // more set-up, or ""
    double preco;
    const char* texto;
};

void PrintTo(const CasoPrecoRegra& c, std::ostream* os)
{
    *os << c.name;
}

// Price and limits are compared at four decimals. 10.00004 becomes 10.0000, below the minimum of
// 10.0001. 10.00005 is halfway and goes to the even neighbour 10.0000, also refused, while
// 10.00015 goes to 10.0002 and passes. A released price replaces the maximum: with 50 and 55, a
// price of 52 passes and 56 is refused with 55 in the text. The last row stores 1 under a minimum
// of 20 because the parameter permits it.
const CasoPrecoRegra kRegrasPreco[] = {
    {"NotReleasedForSale", "venda_liberada = 0", "", 10,
        "Este produto não está liberado na tabela de preço ! "},
    {"BelowTheMinimum", "preco_minimo = 10.0001", "", 10.00004,
        "Valor unitário não pode ser menor que 10,0001 !"},
    {"HalfRoundsToEvenAndStaysBelow", "preco_minimo = 10.0001", "", 10.00005,
        "Valor unitário não pode ser menor que 10,0001 !"},
    {"HalfRoundsUpToTheMinimum", "preco_minimo = 10.0001", "", 10.00015, ""},
    {"AboveTheMaximum", "preco_maximo = 50", "", 56, "O valor máximo permitido é de R$ 50,0000"},
    {"AboveTheMaximumButNotTheReleasedPrice", "preco_maximo = 50, preco_liberado = 55", "", 52, ""},
    {"AboveTheReleasedPrice", "preco_maximo = 50, preco_liberado = 55", "", 56,
        "O valor máximo permitido é de R$ 55,0000"},
    {"BelowTheTableMayBeAllowed", "preco_minimo = 20",
        "UPDATE vorta_ven.parametros SET item_pedido_abaixo_tabela = 1", 1, ""},
};

class ItemPriceRule : public OrderItems, public ::testing::WithParamInterface<CasoPrecoRegra>
{
};

// Runs one price rule and derives the expected state, item count and way of leaving from whether
// the case has a text.
TEST_P(ItemPriceRule, RefusesOrStores)
{
    const CasoPrecoRegra& c = GetParam();
    // The case's SET list is pasted into an UPDATE without a WHERE, after the row for table 10 and
    // product 1 is inserted, so precos must be a non-empty list of assignments. An empty ajuste
    // adds nothing after the semicolon.
    exec(conn(),
        std::string("UPDATE vorta.config_vorta SET utiliza_tabela_preco = 1;"
                    "INSERT INTO pkg_tabela_preco.preco (sequencial_tabela_preco, sequencial_produto) "
                    "VALUES (10, 1);"
                    "UPDATE pkg_tabela_preco.preco SET ")
            + c.precos + ";" + c.ajuste);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        Novo(itens, 5001, "P", 1, c.preco);
        // Tests the first character, so a case without a text has to use an empty string and not a
        // null pointer.
        const bool recusa = *c.texto != 0;
        if (recusa)
            Espera(QString::fromUtf8(c.texto), vcl::mtWarning);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // A refused item is still being inserted, whereas a stored one has returned the query to
        // browse.
        EXPECT_EQ(itens.State(), recusa ? data::dsInsert : data::dsBrowse);
        if (recusa)
            itens.Cancel();
        EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"),
            recusa ? "2" : "3");
        // A stored item changed the order's total.
        if (recusa)
            vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
        else
            SaiSemGravar(d);
    });
}

INSTANTIATE_TEST_SUITE_P(Prices, ItemPriceRule, ::testing::ValuesIn(kRegrasPreco), testsupport::CaseName());

// The minimum price is looked up for display, and doing so must not turn the item into a changed
// record.
TEST_F(OrderItems, TheGridShowsEachItemsMinimumPriceWithoutEditingIt)
{
    exec(conn(),
        "INSERT INTO pkg_tabela_preco.preco (sequencial_tabela_preco, sequencial_produto, preco_minimo) "
        "VALUES (10, 1, 25.5)");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        vcl::TcxGridColumn* minimo = d.cxGridItensDBTVPRECO_MINIMO;
        const vcl::TcxGridRecord primeiro = d.cxGridItensDBTV->ViewData()->Records(0);
        // The column shows four decimals with a comma, so 25.5 reads as 25,5000.
        EXPECT_EQ(primeiro.DisplayTexts(minimo->Index()), QStringLiteral("25,5000"));
        EXPECT_EQ(itens.State(), data::dsBrowse);
        // If filling the column had edited the record, leaving the window could ask to save
        // changes the user had not made.
        EXPECT_FALSE(itens.UpdatesPending());
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Every summed column's cells read in the format of its footer.
TEST_F(OrderItems, TheItemGridsCellsReadAsTheirFooters)
{
    // The original quantities become 10 + 1224.5 = 1234.5 and 5 + 1224.5 = 1229.5, which add up to
    // 2464. Values above a thousand bring the thousands separator into the comparison.
    exec(conn(), "UPDATE vorta_ven.item_pedido SET quantidade_original = quantidade + 1224.5");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery&) {
        vcl::TcxGridDBTableView* grade = d.cxGridItensDBTV;
        const vcl::TcxGridRecord primeiro = grade->ViewData()->Records(0);
        // Returns the first record's cell and the column's footer as one string, so a difference
        // in decimals or separators shows side by side in a failure.
        auto leitura = [&](const char* campo) {
            vcl::TcxGridColumn* c = grade->GetColumnByFieldName(QLatin1String(campo));
            const QString texto
                = primeiro.DisplayTexts(c->Index()) + QStringLiteral(" / ") + grade->FooterText(c);
            return texto.toStdString();
        };
        EXPECT_EQ(leitura("QUANTIDADE_ORIGINAL"), "1.234,500 / 2.464,000");
        EXPECT_EQ(leitura("PESO_ITEM"), "10,000 / 15,000");
        // The cell is item 501 at 10 x 20.00, and the footer adds the 150.00 of item 502.
        EXPECT_EQ(leitura("VALOR_TOTAL"), "200,00 / 350,00");
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// The "Nº Itens" column explains itself while the mouse is over its cells.
TEST_F(OrderItems, TheNumberOfItemsColumnShowsItsHintOverItsCells)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery&) {
        vcl::TcxGridColumn* itens = d.cxGridItensDBTVUNIDADES_VENDIDAS;
        itens->SetVisible(true);
        // Lets Qt handle the pending layout events after the column is shown, since the cell
        // rectangles below depend on the new layout.
        QCoreApplication::processEvents();
        QTreeView* arvore = d.cxGridItens->Site()->Tree();
        // Sends a plain mouse move to the tree's viewport, where an item view receives its mouse
        // events. The point is in viewport coordinates, and the global position is derived from it
        // because the hint is placed on the screen.
        auto move = [arvore](QPoint p) {
            QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(arvore->viewport()->mapToGlobal(p)),
                Qt::NoButton, Qt::NoButton, Qt::NoModifier);
            QCoreApplication::sendEvent(arvore->viewport(), &e);
        };
        // A reference and not a copy, so each later check reads the controller's current state.
        const vcl::TcxHintStyleController& hint = *d.cxHintStyleController1;
        const QRect primeiro = d.cxGridItensDBTV->CellRect(0, itens);
        const QRect segundo = d.cxGridItensDBTV->CellRect(1, itens);
        // An empty rectangle means the cell is not on view, and its centre would not be a point
        // over the column.
        ASSERT_FALSE(primeiro.isEmpty());
        move(primeiro.center());
        EXPECT_TRUE(hint.HintShown());
        EXPECT_EQ(
            hint.HintText(), QStringLiteral("Base de calculo para variação de preços por unidade vendida"));
        const QPoint mostrado = hint.HintPos();
        EXPECT_EQ(mostrado, arvore->viewport()->mapToGlobal(primeiro.center()));
        // Over the same record the hint stays where it is.
        move(primeiro.center() + QPoint(2, 0));
        EXPECT_EQ(hint.HintPos(), mostrado);
        // Another record shows it again at the mouse.
        move(segundo.center());
        EXPECT_TRUE(hint.HintShown());
        EXPECT_EQ(hint.HintPos(), arvore->viewport()->mapToGlobal(segundo.center()));
        // Another column hides it; so does leaving the rows.
        auto* nome = static_cast<vcl::TcxGridColumn*>(d.FindComponent(QStringLiteral("cxGridItensDBTVNOME")));
        move(d.cxGridItensDBTV->CellRect(0, nome).center());
        EXPECT_FALSE(hint.HintShown());
        // Brings the hint back first, so that the leave event below has something to hide.
        move(primeiro.center());
        EXPECT_TRUE(hint.HintShown());
        QEvent saida(QEvent::Leave);
        QCoreApplication::sendEvent(arvore->viewport(), &saida);
        EXPECT_FALSE(hint.HintShown());
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Compares the item menu's captions, shortcuts and visibility in one string, then opens the item
// window through the menu's Insert shortcut.
TEST_F(OrderItems, TheItemMenuRepeatsTheItemButtonsAndHidesTheCutsWithoutAutomaticCuts)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery&) {
        EXPECT_EQ(d.cxGridItens->PopupMenu(), d.PopupMenu5);
        QStringList menu;
        // Writes each entry as caption, shortcut and 1 or 0 for visible, separated by bars. The
        // separator line therefore reads -||1 and the hidden cut entries end in 0.
        for (vcl::TMenuItem* m :
            {d.Adiciona1, d.Modifica1, d.Exclui1, d.N1, d.ListadeCortesdeProdutos1, d.CortarProduto1})
            menu << m->Caption() + QLatin1Char('|') + vcl::ShortCutToText(m->ShortCut()) + QLatin1Char('|')
                    + (m->isVisible() ? QLatin1Char('1') : QLatin1Char('0'));
        EXPECT_EQ(menu.join(QLatin1Char(' ')),
            QStringLiteral("&Adiciona|Ins|1 &Modifica|Ctrl+Enter|1 Exclui|Ctrl+Del|1 -||1 "
                           "Lista de Cortes de Produtos||0 Cortar Produto||0"));
        // Insert opens the item window on a new item, as "&Adiciona" does.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProduto"), [&](vcl::TForm& j) {
            // Runs while the item window is open, the moment when the new item must already be in
            // insert.
            EXPECT_EQ(d.Q_Item_Pedido->State(), data::dsInsert);
            // Casting to a reference throws if the modal is of another class. The window is then
            // closed from inside the callback, because the shortcut call returns after the modal
            // ends.
            auto& janela = dynamic_cast<kalder2::TF_DigitacaoPedidoDetalheProduto&>(j);
            vcl::Dispatch(janela.B_Sair, [&janela] { janela.B_Sair->Click(); });
        });
        vcl::Dispatch(&d, [&d] { d.PopupMenu5->IsShortCut(vcl::ShortCut(vcl::VK_INSERT)); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // Opening the item window may leave the order in edit. Cancelling it here lets the detail
        // close without the save question.
        if (d.MainTable->State() != data::dsBrowse)
            d.MainTable->Cancel();
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// Changing an item of an order the order grouping made or grouped.
struct CasoAgrupamento
{
    const char* name;
    const char* preparo;
    char acao; // 'Q' the quantity changes, 'V' only the price, 'N' a new item
    const char* mensagem; // nullptr: the item is stored
};

// Put before the set-up of every grouping case, so a case that stores its item does so with the
// platform feature switched on.
const char kPlataforma[] = "UPDATE vorta.config_vorta SET utiliza_pedido_plataforma = '1';";
// Expected when order 5 was taken into a group, as opposed to the next text, which is for an order
// that the grouping itself produced.
const char kAgrupado[]
    = "Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!";
const char kGerado[]
    = "Alteração não permitida! Este Pedido foi gerado pelo Agrupamento de Pedidos. É necessário "
      "Desfazer o Agrupamento para efetuar a alteração!";

// The first case makes order 5 a member of distribution 1, whose order 900 has an invoice. Later
// cases make order 5 the distribution's own order. The same set-up then refuses a quantity change
// but stores a price change or a new item, so what the user does decides as much as the grouping.
const CasoAgrupamento kAgrupamentos[] = {
    {"APlatformOrderGroupedWithItsInvoice",
        "UPDATE vorta_ven.pedido SET pedido_plataforma = 1 WHERE sequencial_pedido = 5;"
        "INSERT INTO vorta_ven.distribuicao_pedido VALUES (1, 900);"
        "INSERT INTO vorta_ven.item_distribuicao_pedido VALUES (1, 5);"
        "INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES (1, "
        "900, 'N')",
        'Q', kAgrupado},
    {"APlatformOrderNotYetDistributed",
        "UPDATE vorta_ven.pedido SET pedido_plataforma = 1 WHERE sequencial_pedido = 5", 'Q', nullptr},
    {"AnOrderTheGroupingMade", "INSERT INTO vorta_ven.distribuicao_pedido VALUES (1, 5)", 'Q', kGerado},
    {"APriceChangeWithoutTheInvoicingCriterion", "INSERT INTO vorta_ven.distribuicao_pedido VALUES (1, 5)",
        'V', nullptr},
    {"ANewItem", "INSERT INTO vorta_ven.distribuicao_pedido VALUES (1, 5)", 'N', nullptr},
};

void PrintTo(const CasoAgrupamento& c, std::ostream* os)
{
    *os << c.name;
}

class ItemGrouping : public OrderItems, public ::testing::WithParamInterface<CasoAgrupamento>
{
};

// Performs the case's action on item 501 or on a new item, then checks item 501 and the item count
// once the window is closed.
TEST_P(ItemGrouping, KeepsTheGroupedItems)
{
    const CasoAgrupamento& c = GetParam();
    exec(conn(), std::string(kPlataforma) + c.preparo);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        if (c.acao == 'N') {
            Novo(itens, 5001, "P", 3, 20);
        } else {
            ASSERT_TRUE(itens.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
            itens.Edit();
            if (c.acao == 'Q')
                itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(12);
            else
                itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(21);
            // Keeps the total in step with the change: 12 x 20.00 = 240 for the quantity and 10 x
            // 21.00 = 210 for the price.
            itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(c.acao == 'Q' ? 240 : 210);
        }
        if (c.mensagem)
            Espera(QString::fromUtf8(c.mensagem), vcl::mtError);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        if (c.mensagem) { // refused: the item stays in edit and the order unchanged
            EXPECT_NE(itens.State(), data::dsBrowse);
            itens.Cancel();
            vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
        } else
            SaiSemGravar(d);
    });
    // What item 501 should hold afterwards. It differs from 10.000 20.00 just when a change to it
    // was accepted; a refusal and a new item both leave it alone.
    const std::string esperado = !c.mensagem && c.acao == 'Q' ? "12.000 20.00"
        : !c.mensagem && c.acao == 'V'                        ? "10.000 21.00"
                                                              : "10.000 20.00";
    EXPECT_EQ(
        visto("SELECT quantidade::text || ' ' || round(valor_unitario, 2)::text FROM vorta_ven.item_pedido "
              "WHERE sequencial_item_pedido = 501"),
        esperado);
    // A new item is accepted in these cases, so the count rises to 3 even though the order's own
    // changes were dropped on leaving.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"),
        c.acao == 'N' ? "3" : "2");
}

INSTANTIATE_TEST_SUITE_P(Grouping, ItemGrouping, ::testing::ValuesIn(kAgrupamentos), testsupport::CaseName());

// Here the refusal comes at the insert and not at the save, so the query is back in browse and
// there is no item to cancel.
TEST_F(OrderItems, AClientBlockedInTheRegistryGetsNoNewItem)
{
    // Set before the window opens, so the order is read with the blocked status.
    exec(conn(), "UPDATE vorta_ven.pedido SET situacao_sintegra = 'B' WHERE sequencial_pedido = 5");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        Espera(QStringLiteral("Operação não permitida! O Cliente está com a Situação Bloqueado na Sefaz"),
            vcl::mtError);
        vcl::Dispatch(&d, [&itens] { itens.Insert(); });
        EXPECT_EQ(itens.State(), data::dsBrowse);
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// The item buttons after a move in the item list: Adiciona, Altera,
// Exclui and the two cut buttons, each "1" enabled or "0" not.
struct CasoBotoes
{
    const char* nome;
    const char* preparo;
    bool inicial; // every control's state before the move
    // One digit per button, in the order of the controls array in the test.
    const char* esperado;
};

void PrintTo(const CasoBotoes& c, std::ostream* os)
{
    *os << c.nome;
}

// Gives each button case a fresh order 5, so one case's closed or copied order does not affect the
// next.
class ItemButtons : public OrderItems, public ::testing::WithParamInterface<CasoBotoes>
{
};

// Puts the buttons in a known state, calls the scroll handler directly and reads back what it
// decided.
TEST_P(ItemButtons, FollowTheOrderAndTheItem)
{
    const CasoBotoes& c = GetParam();
    // The calculation method is set first and the case's SQL follows, so a case such as MetodoC
    // can override it.
    exec(conn(), std::string("UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_M'; ") + c.preparo);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        vcl::TControl* controles[]
            = {d.B_Adiciona, d.B_Altera, d.B_Exclui, d.btnListaCortesProdutos, d.btnCortarProdutoPedido};
        // Starting from the case's state shows that the handler acts: with false, a button that
        // reads 1 was enabled by it, and with true, a button that reads 0 was disabled by it.
        for (vcl::TControl* controle : controles)
            controle->SetEnabled(c.inicial);
        d.Q_Item_PedidoAfterScroll(&itens);
        QString estados;
        for (vcl::TControl* controle : controles)
            estados += controle->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(estados, QLatin1String(c.esperado));
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// A closed, copied or reinvoiced order keeps just the change button. A lot on the item takes away
// delete and both cuts: 11000 against 11111 without lots. With billing form R, an order on a
// sealed shipment gives 01011, while without one the lot rule applies again. The names come from a
// lambda because this struct calls its field nome.
INSTANTIATE_TEST_SUITE_P(Regras, ItemButtons,
    ::testing::Values(CasoBotoes{"PedidoFechado", "UPDATE vorta_ven.pedido SET fechado = 1", true, "01000"},
        CasoBotoes{
            "PedidoCopiado", "UPDATE vorta_ven.pedido SET sequencial_pedido_origem = 4", true, "01000"},
        CasoBotoes{
            "MetodoC", "UPDATE vorta.config_vorta SET calculo_faturamento = 'METODO_C'", false, "00000"},
        CasoBotoes{"Refaturado",
            "INSERT INTO vorta_ven.boletim_pedido_refaturado (sequencial_pedido) VALUES (5)", true, "01000"},
        CasoBotoes{"ItemSemLotes", "", false, "11111"},
        CasoBotoes{"ItemComLotes", "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 501)", true, "11000"},
        CasoBotoes{"LacradoNaExpedicao",
            "UPDATE vorta.config_vorta SET forma_faturamento = 'R';"
            "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, numero_lacre) VALUES (70, 'L-1');"
            "UPDATE vorta_ven.pedido SET sequencial_romaneio = 70",
            false, "01011"},
        CasoBotoes{"SemLacreItemComLotes",
            "UPDATE vorta.config_vorta SET forma_faturamento = 'R';"
            "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 501)",
            true, "11000"}),
    [](const ::testing::TestParamInfo<CasoBotoes>& info) { return std::string(info.param.nome); });

// A mix order of 1,000 expected, whose items reach 15.
class MixOrder : public OrderItems
{
protected:
    // The base set-up must run first, as the updates need order 5 to exist. The price row holds
    // two different minimums, 22 and 21, so the tests can tell which one lands in which field.
    void SetUp() override
    {
        OrderItems::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.tabela_preco SET variacao_unidade_vendida = 1;
            UPDATE vorta_ven.pedido SET tipo_qtde_negociada = 'P', quantidade_prevista = 1000;
            INSERT INTO pkg_tabela_preco.preco (sequencial_tabela_preco, sequencial_produto, preco_minimo,
                preco_minimo_tabela, peso_minimo_negociado) VALUES (10, 1, 22, 21, 0.5);
        )SQL");
    }
    // Shortens reading a numeric field, for the order as well as for its items.
    static double Campo(data::TQuery& q, const char* nome)
    {
        return q.FieldByName(QLatin1String(nome))->AsFloat();
    }
};

// Expects 1000 with just 15 reached and answers Yes: the expected quantity drops to what was
// reached and the items take new prices.
TEST_F(MixOrder, CalcularTakesTheQuantityReachedAndPricesEveryItemAtItsMinimum)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& pedido, data::TQuery& itens) {
        // The exit handler works out what is left to reach, 1000 - 15 = 985, before the button is
        // used.
        vcl::Dispatch(
            d.edtQuantidadePrevista, [&d] { d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista); });
        EXPECT_EQ(Campo(pedido, "RESTANTE_MIX_PRODUTO"), 985);
        // The click is pointless on a disabled button, so the test stops here if the button is not
        // ready.
        ASSERT_TRUE(d.btnCalcular->Enabled());
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral(
                "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                "prevista e prosseguir?\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                "quantidade prevista)."),
            vcl::mrYes));
        vcl::Dispatch(d.btnCalcular, [&d] { d.btnCalcular->Click(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char(';')).toStdString();
        EXPECT_EQ(Campo(pedido, "QUANTIDADE_PREVISTA"), 15);
        // With the expected quantity lowered to 15, nothing remains: 15 - 15 = 0.
        EXPECT_EQ(Campo(pedido, "RESTANTE_MIX_PRODUTO"), 0);
        // Walks through both items, because their old prices of 20 and 30 must each give way to
        // the same minimum.
        for (itens.First(); !itens.Eof(); itens.Next()) {
            EXPECT_EQ(Campo(itens, "VALOR_UNITARIO"), 22);
            EXPECT_EQ(Campo(itens, "VALOR_UNITARIO_TABELA"), 21);
        }
        // Part of the order's work: nobody else sees it before the order is saved.
        EXPECT_EQ(visto("SELECT string_agg(valor_unitario::text, ',' ORDER BY sequencial_item_pedido) "
                        "FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"),
            "20.0000,30.0000");
        SaiSemGravar(d);
    });
    // Repeated after the window is closed: the answer No has undone the new prices, and they were
    // not saved on the way out.
    EXPECT_EQ(visto("SELECT string_agg(valor_unitario::text, ',' ORDER BY sequencial_item_pedido) "
                    "FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"),
        "20.0000,30.0000");
}

// The same start as the previous test, but with the answer No, which must leave the expected
// quantity and the prices as they were.
TEST_F(MixOrder, CalcularAnsweredNoChangesNothing)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& pedido, data::TQuery& itens) {
        vcl::Dispatch(
            d.edtQuantidadePrevista, [&d] { d.edtQuantidadePrevistaExit(d.edtQuantidadePrevista); });
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral(
                "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade "
                "prevista e prosseguir?\n(Obs: O Valor Unitário Mínimo será calculado com base na nova "
                "quantidade prevista)."),
            vcl::mrNo));
        vcl::Dispatch(d.btnCalcular, [&d] { d.btnCalcular->Click(); });
        EXPECT_EQ(Campo(pedido, "QUANTIDADE_PREVISTA"), 1000);
        itens.First();
        EXPECT_EQ(Campo(itens, "VALOR_UNITARIO"), 20);
        // No answer is queued for leaving, since a declined calculation leaves the order without
        // changes to save.
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
}

// The discounts tab of order 5 (issued 2024-03-15, representative 1, client
// 1001 of GO, condition 1) as the order opens.
struct CasoDesconto
{
    const char* nome;
    const char* preparo;
    // Whether the discounts tab is shown. When it is false, the fields from promocional to
    // especial are not checked.
    bool aba;
    const char* promocional; // DESCONTO_PROMOCIONAL after the opening
    bool promocionalEditavel;
    bool suframa; // Label34
    bool especial; // DBEdit7 shown
    // The upper limit for the promotional discount, with 0 where no payment condition sets one. It
    // is checked even when the tab is hidden.
    double teto; // promocional_ate
};

void PrintTo(const CasoDesconto& c, std::ostream* os)
{
    *os << c.nome;
}

class OrderDiscounts : public OrderItems, public ::testing::WithParamInterface<CasoDesconto>
{
};

// Opens the order under one discount set-up and checks the tab, its fields and the ceiling without
// editing anything.
TEST_P(OrderDiscounts, FollowTheRepresentativeTheClientAndTheCondition)
{
    const CasoDesconto& c = GetParam();
    exec(conn(), c.preparo);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& pedido, data::TQuery&) {
        EXPECT_EQ(d.TabSheet1->TabVisible(), c.aba);
        if (c.aba) {
            EXPECT_EQ(pedido.FieldByName(QStringLiteral("DESCONTO_PROMOCIONAL"))->AsString(),
                QLatin1String(c.promocional));
            EXPECT_EQ(d.DBEdit2->Enabled(), c.promocionalEditavel);
            EXPECT_EQ(d.Label34->Visible(), c.suframa);
            EXPECT_EQ(d.DBEdit7->Visible(), c.especial);
        }
        EXPECT_EQ(d.promocional_ate, c.teto);
        // Opening the order can itself fill in a discount and so change the record. The question
        // is announced just when that happened, because the same test serves both kinds of case.
        if (kalder2::RegistroAlterado(&pedido))
            driver().ExpectMessage(testsupport::Message(kDadosAlterados, vcl::mrNo));
        vcl::Dispatch(d.B_Sair, [&d] { d.B_Sair->Click(); });
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QLatin1Char(';')).toStdString();
}

// SELECT 1 stands for no set-up. The condition's discount of 5 is filled in and locked, with a
// ceiling of 8. The dates lie on both sides of the issue date 2024-03-15: valid until 2024-12-31
// gives the discount of 7, expired on 2024-03-14 gives none. The special discount needs both the
// client and the representative, so the client's permission alone leaves the tab hidden.
INSTANTIATE_TEST_SUITE_P(Descontos, OrderDiscounts,
    ::testing::Values(CasoDesconto{"Nenhum", "SELECT 1", false, "", false, false, false, 0},
        CasoDesconto{"PromocionalDoAgente", "UPDATE vorta_fin.representante SET desconto_promocional = 1",
            true, "", true, false, false, 0},
        CasoDesconto{"PromocionalDaCondicao",
            "INSERT INTO pkg_condicao_desconto.desconto (sequencial_condicao_pagamento, "
            "desconto_promocional, "
            "desconto_promocional_ate) VALUES (1, 5, 8)",
            true, "5", false, false, false, 8},
        CasoDesconto{"Suframa",
            "UPDATE vorta_fin.cliente SET suframa = '123', data_validade_suframa = '2024-12-31';"
            "INSERT INTO vorta_ven.grupo_icms VALUES (7);"
            "INSERT INTO vorta_ven.item_grupo_icms (codigo_grupo_icms, destino, sequencial_categoria_pedido, "
            "desconto_suframa) VALUES (7, 'GO', 1, 7)",
            true, "7", false, true, false, 0},
        CasoDesconto{"SuframaVencido",
            "UPDATE vorta_fin.cliente SET suframa = '123', data_validade_suframa = '2024-03-14'", false, "",
            false, false, false, 0},
        CasoDesconto{"Especial",
            "UPDATE vorta_fin.cliente SET permitir_desconto_especial = 1;"
            "UPDATE vorta_fin.representante SET desconto_especial = 1",
            true, "", true, false, true, 0},
        CasoDesconto{"EspecialSoDoCliente", "UPDATE vorta_fin.cliente SET permitir_desconto_especial = 1",
            false, "", false, false, false, 0}),
    [](const ::testing::TestParamInfo<CasoDesconto>& info) { return std::string(info.param.nome); });

} // namespace

namespace {

// Another station closes order 5 or changes item 501 after this window read
// them: the item's write finds nothing to write on and is refused.
struct CasoItemConcorrente
{
    const char* name;
    const char* outraEstacao;
    const char* mensagem;
    // Shows whose value survived: 10.000 is the untouched original, and 2.000 is what the other
    // station wrote. The 12 typed in this window must not appear.
    const char* quantidade; // of item 501 afterwards
};

// One case changes the order and the other the item, and each has its own text. In both the window
// reloads its data.
const CasoItemConcorrente kCasosItemConcorrente[] = {
    {"AnOrderClosedMeanwhile", "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5",
        "Operação não permitida! O pedido 5 foi fechado por outro usuário. Os dados foram recarregados.",
        "10.000"},
    {"AnItemCutMeanwhile",
        "UPDATE vorta_ven.item_pedido SET quantidade = 2 WHERE sequencial_item_pedido = 501",
        "Registro alterado por outro usuário. Os dados foram recarregados.", "2.000"},
};

class ItemConcorrente : public OrderItems, public ::testing::WithParamInterface<CasoItemConcorrente>
{
};

// Lets a second connection commit a change between this window's read and its write, then checks
// that the write is refused instead of replacing the newer row.
TEST_P(ItemConcorrente, TheItemsWriteRereadsTheStoredRows)
{
    PGconn* b = openConnection();
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        // Must run inside the action, when the window has already read its rows. Done earlier, the
        // window would simply load the new state and there would be no conflict.
        exec(b, GetParam().outraEstacao);
        itens.First();
        itens.Edit();
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(12);
        itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(240);
        Espera(QString::fromUtf8(GetParam().mensagem), vcl::mtWarning);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // Nothing left in the queue proves that the announced box really appeared.
        EXPECT_EQ(driver().PendingSteps(), 0);
        DeixaDetalhe(d);
    });
    // Read after the window is closed, so it also shows that leaving did not write the refused
    // quantity.
    EXPECT_EQ(visto("SELECT quantidade::text FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 501"),
        GetParam().quantidade);
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ItemConcorrente, ::testing::ValuesIn(kCasosItemConcorrente), testsupport::CaseName());

// A new item has no stored row of its own that could have changed, so the refusal has to come from
// the state of its order.
TEST_F(OrderItems, AnOrderClosedMeanwhileGetsNoNewItem)
{
    PGconn* b = openConnection();
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&, data::TQuery& itens) {
        // Closes the order before the insert. The window still holds the open order it read, so
        // Novo goes through and the refusal comes at the save.
        exec(b, "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5");
        Novo(itens, 5001, "P", 2, 12);
        itens.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsInteger(10);
        Espera(QStringLiteral("Operação não permitida! O pedido 5 foi fechado por outro usuário. Os dados "
                              "foram recarregados."),
            vcl::mtWarning);
        Grava(d, itens);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        DeixaDetalhe(d);
    });
    // Still the two original items: the refused one was not stored.
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
}

} // namespace
