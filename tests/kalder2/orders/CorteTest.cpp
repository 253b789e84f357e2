/*
 * Exercises cutting quantities from an order's items and bringing them back, through the order
 * detail, the cut dialog and the list of cuts. A cut lowers the quantity of an item and adds to
 * its cut total; a recovery raises an item of the open order and records on the cut item how much
 * was taken back, and the difference between those two totals is what stays pending. The helpers
 * nest: the detail is opened first, then the list or the dialog inside it, each queued before the
 * click that opens it. Stock, credit and cuts of other orders are written by SQL beforehand, and
 * the results are read back from the database rather than from the grids wherever they must have
 * been saved.
 */
#include "OrdersFixture.h"

#include "common/NumEdit.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoCorteProduto.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoListaCortesProdutos.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/Guard.h"
#include "vcl/Memo.h"
#include "vcl/MenuItem.h"
#include "vcl/RadioGroup.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <string>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoCorteProduto;
using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoListaCortesProdutos;
using orderstest::Tipo;

namespace {

// Order 5 of client 1001 opened in the detail, with the company's automatic
// cuts on. Product 1 (5001) is material 77, product 2 (5002) material 78,
// both sold by the kilogram; the stock of each is set per test.
class Corte : public orderstest::OrdersTest
{
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.parametros SET corte_automatico_pedido = 1;
            UPDATE vorta_ven.produto SET codigo_material = 77, codigo_unidade_medida = 'KG', unidade = 'KG'
             WHERE sequencial_produto = 1;
            INSERT INTO vorta_ven.produto (sequencial_produto, codigo_produto, descricao, tipo_unidade, peso_liquido,
                codigo_material, codigo_unidade_medida, unidade)
            VALUES (2, 5002, 'Costela', 'P', 1, 78, 'KG', 'KG');
        )SQL");
        Pedido(5, Tipo::Incompleto);
        // There is no WHERE, so every item present at this point becomes a weight item of 2.5 kg a
        // box with its current quantity as the original. Items inserted later bring their own
        // values.
        exec(conn(),
            "UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = 'P', quantidade_original = quantidade, "
            "peso_medio_estoque = 2.5, modo_embarque = 'L'");
    }

    // Boxes and kilograms are stored separately and need not agree. Tests of weight items depend
    // on the kilograms: 3 boxes with 6 kg lets 6 kg come back.
    void Estoque(int material, double caixas, double peso)
    {
        exec(conn(),
            "INSERT INTO pkg_saldo_estoque.saldo VALUES (0, " + std::to_string(material) + ", "
                + std::to_string(caixas) + ", " + std::to_string(peso) + ")");
    }

    // A cut item of another order of the client: its unit kind, what was cut
    // and taken back, at 20.00 the unit.
    void Cortado(int sequencial, int pedido, int produto, const char* tipo, double corte,
        double resgatado = 0, const char* descarte = "NULL")
    {
        // The item is wholly cut: its quantity is 0 and its original quantity equals the cut. The
        // discard date is pasted as SQL, so pass NULL or a quoted date; the discarding user is
        // filled in exactly when a date is given. The price of 20 differs from the table price of
        // 18, which shows whether the two get mixed up.
        exec(conn(),
            "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
            "sequencial_produto, "
            "codigo_produto, quantidade, quantidade_original, valor_unitario, valor_unitario_tabela, "
            "tipo_unidade_medida, peso_medio_estoque, modo_embarque, quantidade_corte, quantidade_resgatada, "
            "data_corte, usuario_corte, justificativa_corte, data_descarte, usuario_descarte) VALUES ("
                + std::to_string(sequencial) + ", " + std::to_string(pedido) + ", " + std::to_string(produto)
                + ", " + std::to_string(5000 + produto) + ", 0, " + std::to_string(corte) + ", 20, 18, '"
                + tipo + "', 2.5, 'L', " + std::to_string(corte) + ", " + std::to_string(resgatado)
                + ", '2024-03-10', 'VENDAS', 'Sem estoque', " + descarte + ", "
                + (std::string(descarte) == "NULL" ? "NULL" : "'VENDAS'") + ")");
    }

    // A failed ASSERT in the action returns from the action only, so the detail is still left
    // properly afterwards.
    void Detalhe(const std::function<void(TF_DigitacaoPedidoDetalhe&)>& acao)
    {
        NoDetalhe(5, [&](TF_DigitacaoPedidoDetalhe& d) {
            acao(d);
            DeixaDetalhe(d);
        });
    }

    // The list of cuts opened from the detail's button.
    void Cortes(
        const std::function<void(TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos&)>& acao)
    {
        // Nothing here closes the list, so the action must do so, with Fecha or through a recovery
        // that succeeds. The error check waits until the list has closed.
        Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"),
                [&](vcl::TForm& f) { acao(d, dynamic_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f)); });
            vcl::Dispatch(d.btnListaCortesProdutos, [&d] { d.btnListaCortesProdutos->Click(); });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        });
    }

    // Clicks the exit button only when the list is still open, because a recovery may have closed
    // it already.
    static void Fecha(TF_DigitacaoPedidoListaCortesProdutos& l)
    {
        if (l.ModalResult() == vcl::mrNone)
            vcl::Dispatch(l.B_Sair, [&l] { l.B_Sair->Click(); });
    }

    // Marks the row through the dataset, as a user's tick in the grid would. The result is false
    // when the item is not pending, so callers assert on it rather than go on with nothing marked.
    // Post is needed for the flag to count.
    static bool Marca(TF_DigitacaoPedidoListaCortesProdutos& l, int item)
    {
        if (!l.Q_Pendentes->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(item)))
            return false;
        l.Q_Pendentes->Edit();
        l.Q_Pendentes->FieldByName(QStringLiteral("FLAG"))->SetAsInteger(1);
        l.Q_Pendentes->Post();
        return true;
    }

    // Follows the order of the query and leaves the cursor past the last row, so a caller must
    // locate a row again before reading fields.
    static QStringList Itens(data::TQuery& q)
    {
        QStringList itens;
        for (q.First(); !q.Eof(); q.Next())
            itens << q.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsString();
        return itens;
    }

    // Reads the stored row, so it shows what was written and not what a grid holds. The second
    // argument may be any SQL expression.
    std::string Item(int item, const char* colunas)
    {
        return visto(std::string("SELECT ") + colunas
            + " FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = " + std::to_string(item));
    }
};

// --- the cut dialog

struct CasoCorte
{
    const char* name;
    const char* tipo; // the item's stored unit kind
    // The first three are stored on the item before the dialog opens; the last is typed into it. A
    // cut may exceed neither the original less what was already cut, nor the current quantity.
    double quantidade, original, cortado, cortar;
    const char* justificativa;
    const char* mensagem; // nullptr: the cut is made
    // Used only when a message is expected; the two accepted cuts carry a value merely to fill the
    // field.
    vcl::TMsgDlgType icone;
    const char* depois; // quantity, cut, taken back and shipped flag afterwards
};

// A justification of blanks counts as empty. In the third case 20 - 15 leaves 5, so 6 is refused
// although the item holds 10; in the fourth 20 would allow 10, but the item holds 8. Cutting all 8
// leaves 0 and sets the shipped flag. The last case gives 10.5 - 2.25 = 8.25 left and 2 + 2.25 =
// 4.25 cut. The dash means that the taken back quantity is still NULL; a cut that is made turns it
// into zero.
const CasoCorte kCortes[] = {
    {"NothingToCutIsRefused", "P", 10, 20, 0, 0, "Falta", "A quantidade à cortar deve ser maior que zero!",
        vcl::mtInformation, "10.000 0.000 - 0"},
    {"AJustificationIsRequired", "P", 10, 20, 0, 2, "  ", "A Justificativa deve ser preenchida!",
        vcl::mtInformation, "10.000 0.000 - 0"},
    {"NoMoreThanTheOriginalLessWhatWasCut", "P", 10, 20, 15, 6, "Falta",
        "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade Original do item "
        "do "
        "pedido!",
        vcl::mtWarning, "10.000 15.000 - 0"},
    {"NoMoreThanTheItemHolds", "U", 8, 20, 0, 10, "Falta",
        "Operação não permitida! A Quantidade de Corte não pode ser maior que a Quantidade atual do item do "
        "pedido!",
        vcl::mtWarning, "8.000 0.000 - 0"},
    {"CuttingAllOfAUnitItemShipsIt", "U", 8, 20, 0, 8, "Falta", nullptr, vcl::mtInformation,
        "0.000 8.000 0.000 1"},
    {"PartOfAWeightItemAddsToWhatWasCut", "P", 10.5, 20, 2, 2.25, "Falta", nullptr, vcl::mtInformation,
        "8.250 4.250 0.000 0"},
};

// Adds the case parameter to the fixture without a second Test base.
class CorteItem : public Corte, public ::testing::WithParamInterface<CasoCorte>
{
};

TEST_P(CorteItem, FollowsTheRulesOfTheItemsUnit)
{
    const CasoCorte& c = GetParam();
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = '" + std::string(c.tipo) + "', quantidade = "
            + std::to_string(c.quantidade) + ", quantidade_original = " + std::to_string(c.original)
            + ", quantidade_corte = " + std::to_string(c.cortado) + " WHERE sequencial_item_pedido = 501");
    Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        // The cut button works on the detail's current item, so item 501 has to be made current
        // first.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        EXPECT_TRUE(d.btnCortarProdutoPedido->Enabled());
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoCorteProduto"), [&](vcl::TForm& f) {
            auto& j = dynamic_cast<TF_DigitacaoPedidoCorteProduto&>(f);
            const bool peso = std::string(c.tipo) == "P";
            // Weight items take three decimals and unit items none, both in the dialog's edit box
            // and in the detail's column.
            EXPECT_EQ(j.nedtQtdeCortar->Decimals(), peso ? 3 : 0);
            EXPECT_EQ(d.Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE"))->DisplayFormat(),
                peso ? QStringLiteral("###,##0.000") : QStringLiteral("###,##0"));
            j.nedtQtdeCortar->SetValue(c.cortar);
            j.mmJustificativa->SetText(QString::fromUtf8(c.justificativa));
            // Queued before the click, since the message is shown while the click is being
            // handled.
            if (c.mensagem)
                driver().ExpectMessage(testsupport::Message(QString::fromUtf8(c.mensagem)).Icon(c.icone));
            vcl::Dispatch(j.btnCortarProduto, [&j] { j.btnCortarProduto->Click(); });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // A refused cut leaves the dialog open; a cut closes it.
            EXPECT_EQ(j.ModalResult() == vcl::mrNone, c.mensagem != nullptr);
            // After a refusal the dialog has to be left by its exit button, or the click that
            // opened it would never return.
            if (j.ModalResult() == vcl::mrNone)
                vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
        });
        vcl::Dispatch(d.btnCortarProdutoPedido, [&d] { d.btnCortarProdutoPedido->Click(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    });
    // Compared as text, so the three decimals of the column are part of the expected values.
    EXPECT_EQ(Item(501,
                  "quantidade::text || ' ' || coalesce(quantidade_corte::text, '0') || ' ' || "
                  "coalesce(quantidade_resgatada::text, '-') || ' ' || coalesce(expedido::text, '0')"),
        c.depois);
    // A cut that is made must also record why, by whom and when. The user is asked from the
    // database, so the test does not depend on the account it runs under.
    if (!c.mensagem) {
        EXPECT_EQ(
            Item(501,
                "justificativa_corte || ' ' || usuario_corte || ' ' || to_char(data_corte, 'YYYY-MM-DD')"),
            "Falta " + visto("SELECT " + usuario()) + " 2024-03-15");
    }
    // The mode must read 0 both after a cut and after a refusal; if it stayed changed, later work
    // on this connection would run under it.
    EXPECT_EQ(scalar(conn(), "SELECT compat.state_get('pkg_rpl.replication_mode')"), "0");
}

INSTANTIATE_TEST_SUITE_P(Units, CorteItem, ::testing::ValuesIn(kCortes), testsupport::CaseName());

TEST_F(Corte, TheItemMenuOpensTheCutListAndTheCutDialog)
{
    Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.ListadeCortesdeProdutos1->isVisible());
        EXPECT_TRUE(d.CortarProduto1->isVisible());
        // The captions are collected in opening order and compared at the end, so one check shows
        // that each menu entry opened its own window.
        QStringList abertas;
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"), [&](vcl::TForm& f) {
            abertas << f.Caption();
            Fecha(dynamic_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f));
        });
        vcl::Dispatch(&d, [&d] { d.ListadeCortesdeProdutos1->Click(); });
        // Needed again before the second entry, because the cut dialog works on the current item.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoCorteProduto"), [&](vcl::TForm& f) {
            abertas << f.Caption();
            auto& j = dynamic_cast<TF_DigitacaoPedidoCorteProduto&>(f);
            vcl::Dispatch(j.B_Sair, [&j] { j.B_Sair->Click(); });
        });
        vcl::Dispatch(&d, [&d] { d.CortarProduto1->Click(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(abertas.join(QStringLiteral(" | ")),
            QStringLiteral("Lista de Cortes de Produtos | Cortar Produto do Pedido"));
    });
}

TEST_F(Corte, AnItemInExpeditionIsNotCut)
{
    // A lot row pointing to item 501 is what marks it as being in expedition.
    exec(conn(),
        "INSERT INTO vorta_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido) VALUES (1, "
        "501)");
    Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        // Only a message is queued and no dialog, because the refusal must come before the cut
        // dialog opens.
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral("ATENÇÃO: O produto 5001 - Picanha encontra-se em expedição! Não será "
                           "possível realizar o corte de produtos."))
                                   .Icon(vcl::mtInformation));
        vcl::Dispatch(d.btnCortarProdutoPedido, [&d] { d.btnCortarProdutoPedido->Click(); });
    });
}

// --- the list

TEST_F(Corte, TheListShowsWhatIsStillToComeBackInBoxesAndKilograms)
{
    Pedido(6, Tipo::Pendente);
    // The stock is zero, yet the cuts below must be listed: stock limits what can be recovered,
    // not what is pending.
    Estoque(77, 0, 0);
    Cortado(611, 6, 1, "P", 10);
    Cortado(612, 6, 1, "P", 10.1);
    Cortado(613, 6, 1, "U", 4);
    // 10 cut less 6 taken back leaves 4 kg, which is 1.6 boxes and so shows as 2, worth 4 x 20 =
    // 80.
    Cortado(614, 6, 1, "P", 10, 6);
    // Wholly taken back, so it must appear in neither list. The next item is discarded and is the
    // one row expected in the other list.
    Cortado(615, 6, 1, "P", 10, 10);
    Cortado(616, 6, 1, "P", 10, 0, "'2024-03-12'");
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        data::TQuery& p = *l.Q_Pendentes;
        EXPECT_EQ(Itens(p),
            (QStringList{
                QStringLiteral("611"), QStringLiteral("612"), QStringLiteral("613"), QStringLiteral("614")}));
        // Moves the cursor to the item and joins boxes, weight, unit and value. DisplayText is
        // used where the formatted decimals matter, AsString where the plain value does.
        auto linha = [&p](int item) -> QString {
            EXPECT_TRUE(p.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(item)));
            return p.FieldByName(QStringLiteral("QTDE_CORTE"))->AsString() + QLatin1Char(' ')
                + p.FieldByName(QStringLiteral("PESO_CORTE"))->DisplayText() + QLatin1Char(' ')
                + p.FieldByName(QStringLiteral("CODIGO_UNIDADE_MEDIDO"))->AsString() + QLatin1Char(' ')
                + p.FieldByName(QStringLiteral("VALOR_TOTAL_ITEM"))->DisplayText();
        };
        // 10 kg at 2.5 kg a box is 4 boxes; 10.1 kg rounds up to 5.
        EXPECT_EQ(linha(611), QStringLiteral("4 10,000 KG 200,00"));
        EXPECT_EQ(linha(612), QStringLiteral("5 10,100 KG 202,00"));
        // For a unit item the count is kept and the weight is derived: 4 units at 2.5 kg are 10
        // kg. The value follows the weight, 10 x 20 = 200, and not the 4 units.
        EXPECT_EQ(linha(613), QStringLiteral("4 10,000 UN 200,00"));
        // What was taken back is no longer pending.
        EXPECT_EQ(linha(614), QStringLiteral("2 4,000 KG 80,00"));
        EXPECT_EQ(l.Q_Descartados->RecordCount(), 1);
        EXPECT_TRUE(l.btnRecuperar->Enabled());
        // "Meu Pedido": the cuts of this order only, of which it has none.
        vcl::Dispatch(l.rdgTipoFiltro, [&l] { l.rdgTipoFiltro->SetItemIndex(1); });
        // The filter refreshes the same dataset, so the reference taken above now sees the
        // narrowed list. With no rows, the buttons that act on rows must be disabled.
        EXPECT_TRUE(p.IsEmpty());
        EXPECT_FALSE(l.btnRecuperar->Enabled());
        EXPECT_FALSE(l.btnDescartar->Enabled());
        EXPECT_FALSE(l.btnSelecionarTodos->Enabled());
        Fecha(l);
    });
}

TEST_F(Corte, TheSelectionButtonsMarkEveryRowTheGridShows)
{
    Pedido(6, Tipo::Pendente);
    Estoque(77, 0, 0);
    Cortado(611, 6, 1, "P", 10);
    Cortado(612, 6, 1, "P", 5);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        // Joins the flags in row order, so "01" means that item 611 is unmarked and item 612 is
        // marked. It leaves the cursor past the end, hence the Locate that follows.
        auto marcas = [&l] {
            QString m;
            for (l.Q_Pendentes->First(); !l.Q_Pendentes->Eof(); l.Q_Pendentes->Next())
                m += l.Q_Pendentes->FieldByName(QStringLiteral("FLAG"))->AsString();
            return m;
        };
        vcl::Dispatch(l.btnSelecionarTodos, [&l] { l.btnSelecionarTodos->Click(); });
        EXPECT_EQ(marcas(), QStringLiteral("11"));
        ASSERT_TRUE(l.Q_Pendentes->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(612)));
        // Unmarking one row gives "10", which makes the inversion below visible: it must yield
        // "01". From a uniform selection, inverting could not be told from marking or clearing
        // all.
        l.Q_Pendentes->Edit();
        l.Q_Pendentes->FieldByName(QStringLiteral("FLAG"))->SetAsInteger(0);
        l.Q_Pendentes->Post();
        vcl::Dispatch(l.btnInverterSelecao, [&l] { l.btnInverterSelecao->Click(); });
        EXPECT_EQ(marcas(), QStringLiteral("01"));
        vcl::Dispatch(l.btnDesmarcarTodos, [&l] { l.btnDesmarcarTodos->Click(); });
        EXPECT_EQ(marcas(), QStringLiteral("00"));
        Fecha(l);
    });
}

TEST_F(Corte, DiscardingAsksAndMovesTheCutToTheDiscardedList)
{
    Pedido(6, Tipo::Pendente);
    Estoque(77, 0, 0);
    Cortado(611, 6, 1, "P", 10);
    Cortado(612, 6, 1, "P", 5);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        // The first click has nothing marked, so it must warn and not ask the question.
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Não há itens selecionados para realizar o descarte!"))
                .Icon(vcl::mtWarning));
        vcl::Dispatch(l.btnDescartar, [&l] { l.btnDescartar->Click(); });
        ASSERT_TRUE(Marca(l, 612));
        const QString pergunta
            = QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como "
                             "corte a ser resgatado. Confirma Operação?");
        // Answering no must write nothing. The mark has to survive the answer, because the third
        // click discards the same row without marking it again.
        driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrNo).Icon(vcl::mtConfirmation));
        vcl::Dispatch(l.btnDescartar, [&l] { l.btnDescartar->Click(); });
        EXPECT_EQ(Item(612, "coalesce(usuario_descarte, 'nenhum')"), "nenhum");
        driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrYes));
        vcl::Dispatch(l.btnDescartar, [&l] { l.btnDescartar->Click(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(Item(612, "usuario_descarte || ' ' || to_char(data_descarte, 'YYYY-MM-DD')"),
            visto("SELECT " + usuario()) + " 2024-03-15");
        // The discarded cut leaves one list and appears in the other, without the window being
        // reopened.
        EXPECT_EQ(Itens(*l.Q_Pendentes), QStringList{QStringLiteral("611")});
        EXPECT_EQ(l.Q_Descartados->RecordCount(), 1);
        Fecha(l);
    });
}

// --- recovering

class Recupera : public Corte
{
protected:
    // Turns on the credit check for both the client and the order category, with a limit of 10000
    // that the ordinary recoveries stay under. Order 6 must exist before a test hangs cut items on
    // it.
    void SetUp() override
    {
        Corte::SetUp();
        Pedido(6, Tipo::Pendente);
        exec(conn(), R"SQL(
            UPDATE vorta_fin.cliente SET bloqueio_limite = 1 WHERE codigo_cliente = 1001;
            UPDATE vorta_ven.categoria_pedido SET bloqueio_por_limite = 1;
            INSERT INTO pkg_cliente.credito (codigo_cliente, limite_credito, valor_debito, pedidos_pendentes)
            VALUES (1001, 10000, 0, 0);
        )SQL");
    }

    // Ends in an underscore because a member function cannot bear the name of its class.
    void Recupera_(TF_DigitacaoPedidoListaCortesProdutos& l)
    {
        vcl::Dispatch(l.btnRecuperar, [&l] { l.btnRecuperar->Click(); });
    }
};

TEST_F(Recupera, WhatComesBackIsWhatTheStockHoldsAndIsRecordedSoNothingComesBackTwice)
{
    // The stock holds 6 kg while 10 were cut, so only 6 can come back and 4 stay pending.
    Estoque(77, 3, 6);
    Cortado(611, 6, 1, "P", 10);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        ASSERT_TRUE(Marca(l, 611));
        Recupera_(l);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // A recovery that succeeds closes the list itself, so Fecha is not called here.
        EXPECT_NE(l.ModalResult(), vcl::mrNone);
    });
    // Six kilograms join the order's first item of that product and unit, and are recorded.
    EXPECT_EQ(Item(501, "quantidade::text || ' ' || expedido"), "16.000 0");
    // The second item must stay at 5, or the recovered weight would have been added to the wrong
    // row.
    EXPECT_EQ(Item(502, "quantidade::text"), "5.000");
    EXPECT_EQ(Item(611, "quantidade_resgatada::text"), "6.000");
    // With plenty of stock, the only limit left is what is still pending. If the first recovery
    // had not been recorded, 10 kg would come back now instead of 4.
    exec(conn(), "UPDATE pkg_saldo_estoque.saldo SET quantidade = 100, peso = 100");
    // Written out instead of using Cortes, because the detail has to be checked after the list has
    // closed and before the detail does.
    Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoListaCortesProdutos"), [&](vcl::TForm& f) {
            auto& l = dynamic_cast<TF_DigitacaoPedidoListaCortesProdutos&>(f);
            EXPECT_EQ(l.Q_Pendentes->FieldByName(QStringLiteral("PESO_CORTE"))->AsFloat(), 4.0);
            ASSERT_TRUE(Marca(l, 611));
            Recupera_(l);
        });
        vcl::Dispatch(d.btnListaCortesProdutos, [&d] { d.btnListaCortesProdutos->Click(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // The detail reads its items again once the list closes.
        ASSERT_TRUE(d.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        // 16 from the first recovery plus the remaining 4 gives 20, seen in the detail without
        // opening it anew.
        EXPECT_DOUBLE_EQ(d.Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE"))->AsFloat(), 20.0);
    });
    EXPECT_EQ(Item(501, "quantidade::text"), "20.000");
    EXPECT_EQ(Item(611, "quantidade_resgatada::text"), "10.000");
    // Opened a third time: 10 cut and 10 taken back leave nothing to offer, even though stock
    // remains.
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        EXPECT_TRUE(l.Q_Pendentes->IsEmpty());
        Fecha(l);
    });
    EXPECT_EQ(scalar(conn(), "SELECT compat.state_get('pkg_rpl.replication_mode')"), "0");
}

TEST_F(Recupera, AProductTheOrderLacksBecomesANewItemOfTheCutsUnit)
{
    // Order 5 has no item of product 2, so there is no row for the quantity to join and one must
    // be created.
    Estoque(78, 10, 10);
    Cortado(621, 6, 2, "U", 3);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        ASSERT_TRUE(Marca(l, 621));
        Recupera_(l);
    });
    // The new item takes its unit kind, both prices and the shipping mode from the cut, and its
    // original quantity equals the 3 recovered.
    EXPECT_EQ(visto("SELECT quantidade || ' ' || quantidade_original || ' ' || tipo_unidade_medida || ' ' || "
                    "valor_unitario || ' ' || valor_unitario_tabela || ' ' || "
                    "modo_embarque || ' ' || codigo_produto FROM vorta_ven.item_pedido "
                    "WHERE sequencial_pedido = 5 AND sequencial_produto = 2"),
        "3 3 U 20 18 L 5002");
    EXPECT_EQ(Item(621, "quantidade_resgatada::text"), "3.000");
}

TEST_F(Recupera, OverTheCreditLimitNothingIsWritten)
{
    // The cut is worth 10 x 20.00 = 200.00, one cent more than this limit, so it is over by itself
    // whatever else is counted.
    exec(conn(), "UPDATE pkg_cliente.credito SET limite_credito = 199.99");
    Estoque(77, 10, 10);
    Cortado(611, 6, 1, "P", 10);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        ASSERT_TRUE(Marca(l, 611));
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"))
                                   .Caption(QStringLiteral(".:: Advertência ::.")));
        Recupera_(l);
        // After the refusal the list stays open, and it is left with its exit button.
        EXPECT_EQ(l.ModalResult(), vcl::mrNone);
        Fecha(l);
    });
    // Both sides are checked: neither the receiving item nor the cut item may have changed.
    EXPECT_EQ(Item(501, "quantidade::text"), "10.000");
    EXPECT_EQ(Item(611, "quantidade_resgatada::text"), "0.000");
}

TEST_F(Recupera, OverThePerDayLimitNothingIsWritten)
{
    // The limit is 1000 and the day already holds 700. At the price of 40 set below, the 10 kg are
    // worth 400 and bring it to 1100; at the usual 20 they would bring it to 900 and fit.
    exec(conn(),
        "UPDATE vorta_fin.cliente SET tipo_limite_pedido = 'D', limite_pedido = 1000 "
        "WHERE codigo_cliente = 1001");
    Estoque(77, 10, 10);
    Cortado(611, 6, 1, "P", 10);
    // The day already holds orders 5 and 6 (350.00 each) of the client.
    exec(conn(), "UPDATE vorta_ven.item_pedido SET valor_unitario = 40 WHERE sequencial_item_pedido = 611");
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        ASSERT_TRUE(Marca(l, 611));
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Valor do Pedido Ultrapassou o limite por Dia do Cliente !"))
                .Caption(QStringLiteral(".:: Advertência ::.")));
        Recupera_(l);
        Fecha(l);
    });
    EXPECT_EQ(Item(611, "quantidade_resgatada::text"), "0.000");
}

TEST_F(Recupera, NothingSelectedIsSaidAndOnlyRowsWithoutStockChangeNothing)
{
    Estoque(77, 0, 0);
    Cortado(611, 6, 1, "P", 10);
    Cortes([&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoListaCortesProdutos& l) {
        // With nothing marked, the click must warn and keep the list open for another try.
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Não há itens selecionados para recuperar!"))
                .Icon(vcl::mtWarning));
        Recupera_(l);
        EXPECT_EQ(l.ModalResult(), vcl::mrNone);
        ASSERT_TRUE(Marca(l, 611));
        // A marked row without stock is no error: the list closes as after a normal recovery, but
        // both quantities stay as they were.
        Recupera_(l);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_NE(l.ModalResult(), vcl::mrNone);
    });
    EXPECT_EQ(Item(501, "quantidade::text"), "10.000");
    EXPECT_EQ(Item(611, "quantidade_resgatada::text"), "0.000");
}

} // namespace

namespace {

// Item 501 (10 of 20 ordered) cut in the dialog after the detail read it.
class CorteConcorrente : public Corte
{
protected:
    void CortaNoDialogo(double cortar, const QString& mensagem)
    {
        // The dialog is not closed here, so it has to close itself both after a cut and after the
        // message that the data was reloaded.
        Detalhe([&](TF_DigitacaoPedidoDetalhe& d) {
            ASSERT_TRUE(d.Q_Item_Pedido->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
            // Runs after the detail has read the item and before the dialog opens, which places
            // the change of the other station between the reading and the writing.
            if (antes_)
                antes_();
            driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoCorteProduto"), [&](vcl::TForm& f) {
                auto& j = dynamic_cast<TF_DigitacaoPedidoCorteProduto&>(f);
                j.nedtQtdeCortar->SetValue(cortar);
                j.mmJustificativa->SetText(QStringLiteral("Falta"));
                if (!mensagem.isEmpty())
                    driver().ExpectMessage(testsupport::Message(mensagem).Icon(vcl::mtWarning));
                vcl::Dispatch(j.btnCortarProduto, [&j] { j.btnCortarProduto->Click(); });
            });
            vcl::Dispatch(d.btnCortarProdutoPedido, [&d] { d.btnCortarProdutoPedido->Click(); });
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            // Shows that the dialog opened and that an expected message was really given.
            EXPECT_EQ(driver().PendingSteps(), 0);
        });
    }
    // Left empty when nothing happens in between; an empty function tests as false and is skipped.
    std::function<void()> antes_;
};

TEST_F(CorteConcorrente, ACutMadeMeanwhileByAnotherStationIsNeverExceeded)
{
    // The original quantity of 20 leaves room for a further cut, so the refusal cannot come from
    // that rule.
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET quantidade_original = 20 WHERE sequencial_item_pedido = 501");
    // A second connection stands for the other station: its update is committed on its own and
    // seen by the tested one.
    PGconn* b = openConnection();
    antes_ = [&] {
        exec(b,
            "UPDATE vorta_ven.item_pedido SET quantidade = 2, quantidade_corte = 8 WHERE "
            "sequencial_item_pedido "
            "= 501");
    };
    // By the figures the detail has read, 8 of 10 would be a valid cut. By the stored ones only 2
    // are left, so the cut must be refused and the other station's 2 and 8 kept.
    CortaNoDialogo(8, QStringLiteral("Registro alterado por outro usuário. Os dados foram recarregados."));
    EXPECT_EQ(Item(501, "quantidade::text || ' ' || quantidade_corte::text"), "2.000 8.000");
    EXPECT_EQ(scalar(conn(), "SELECT compat.state_get('pkg_rpl.replication_mode')"), "0");
}

TEST_F(CorteConcorrente, AnOrderClosedMeanwhileIsNotCut)
{
    PGconn* b = openConnection();
    // Only the order changes, not the item. A cut of 2 out of 10 would otherwise pass, so the
    // refusal rests on the closed flag alone.
    antes_ = [&] { exec(b, "UPDATE vorta_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 5"); };
    CortaNoDialogo(2,
        QStringLiteral("Operação não permitida! O pedido 5 foi fechado por outro usuário. Os dados foram "
                       "recarregados."));
    EXPECT_EQ(Item(501, "quantidade::text || ' ' || coalesce(quantidade_corte::text, '0')"), "10.000 0");
}

// A cut wholly taken back stays taken back: a new cut of the same item
// makes only its own quantity pending.
TEST_F(CorteConcorrente, ACutTakenBackIsNotOfferedAgainByTheNextCut)
{
    // Begins with 4 cut and 4 taken back, so nothing is pending.
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET quantidade_original = 20, quantidade_corte = 4, "
        "quantidade_resgatada = 4 WHERE sequencial_item_pedido = 501");
    CortaNoDialogo(2, QString());
    // The new cut adds to the total, 4 + 2 = 6, and leaves the 4 taken back untouched, so 2 are
    // pending. Resetting the latter to zero would offer all 6 again.
    EXPECT_EQ(Item(501, "quantidade_corte::text || ' ' || quantidade_resgatada::text"), "6.000 4.000");
}

} // namespace
