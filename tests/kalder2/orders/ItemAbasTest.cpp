/*
 * Drives an order item's window through its buttons and edit fields and checks the messages, the
 * control states and the rows left in the database. The tests cover shipping criteria, export
 * lines, the sales order link, the slaughter destination and invoicing. Fixtures derive from
 * ItemWindow and add their own SQL on top of its SetUp, so the data exists before NaJanela opens
 * the window. Inside the callback, a test registers each expected dialog or message before the
 * click or exit that raises it, because those run while the call is in progress. Leaving through
 * Sai closes the window normally, so the data must by then satisfy the checks made on closing.
 */
#include "ItemWindowFixture.h"

#include "orders/U_DigitacaoPedidoDetalheProdutoCriterioExpedicao.h"
#include "orders/U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "forms/C_PesquisaGlobal5.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Param.h"
#include "data/Query.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "vcl/DBDateEdit.h"
#include "vcl/DBEdit.h"
#include "vcl/DBGrid.h"
#include "vcl/DBCheckBox.h"
#include "vcl/DBGridColumns.h"
#include "vcl/DBRadioGroup.h"
#include "vcl/GroupBox.h"
#include "vcl/Guard.h"
#include "vcl/Panel.h"
#include "vcl/RadioButton.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <string>

using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalheProduto;
using kalder2::TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;
using orderstest::ItemWindow;

namespace {

using Dialogo = TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao;

// Item 501 of order 5 (product 5001, 10 units), whose product holds two
// trays a unit: the criteria may add up to 20.
class ItemCriteria : public ItemWindow
{
protected:
    // The limit of 20 comes from the item and the composition row together: 10 units of product 1,
    // each holding 2 of product 2. The base SetUp has to run first, since the UPDATE needs item
    // 501 to exist. The sequence moves to 1000 so that a criterion added by the window gets an id
    // above the fixed 901 and 902, and therefore sorts after them in criterios().
    void SetUp() override
    {
        ItemWindow::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = 'U' WHERE sequencial_item_pedido = 501;
            INSERT INTO vorta_ven.composicao (sequencial_produto, sequencial_produto_composicao, quantidade)
            VALUES (1, 2, 2);
            SELECT setval('vorta_ven.sq_criterio_expedicao', 1000);
        )SQL");
    }

    // Stores a criterion directly, bypassing the dialog's checks. Every row carries batch 'A', no
    // dates and automatico 0, so a later change by the window shows up as a different batch, and
    // the row counts as entered by hand. Call it before NaJanela, so that the row is there when
    // the window opens.
    void Criterio(int id, double quantidade, const char* criterio = "L")
    {
        exec(conn(),
            "INSERT INTO vorta_ven.criterio_expedicao (id_criterio_expedicao, sequencial_item_pedido, "
            "quantidade, "
            "numero_lote, criterio, automatico) VALUES ("
                + std::to_string(id) + ", 501, " + std::to_string(quantidade) + ", 'A', '" + criterio
                + "', 0)");
    }

    // Runs `noDialogo` in the criterion dialog that `botao` of item 501's window opens.
    void NoDialogo(vcl::TSpeedButton* TF_DigitacaoPedidoDetalheProduto::*botao,
        const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& antes,
        const std::function<void(TF_DigitacaoPedidoDetalheProduto&, Dialogo&, data::TQuery&)>& noDialogo,
        const std::function<void(TF_DigitacaoPedidoDetalheProduto&)>& depois = {})
    {
        // The order window's own B_Altera opens item 501. Its query argument goes unused because
        // the criterion dialog edits j.Q_CriterioExpedicao, the query handed to noDialogo instead.
        NaJanela(
            "B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
                // Runs with the item window open and the dialog not yet there: the place to pick a
                // row or a criterion kind that the click will act on.
                antes(j);
                // Registered before the click because the modal dialog runs inside it. The cast to
                // a reference throws std::bad_cast if a form of another class turns up under this
                // name.
                driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalheProdutoCriterioExpedicao"),
                    [&](vcl::TForm& f) { noDialogo(j, dynamic_cast<Dialogo&>(f), *j.Q_CriterioExpedicao); });
                vcl::TSpeedButton* b = j.*botao;
                vcl::Dispatch(b, [b] { b->Click(); });
                // By the time the click returns the window must have cleared its pointer to the
                // dialog, whether the dialog saved or was abandoned.
                EXPECT_EQ(j.F_DigitacaoPedidoDetalheProdutoCriterioExpedicao, nullptr);
                // depois is optional, and calling an empty std::function would throw
                // std::bad_function_call.
                if (depois)
                    depois(j);
                Sai(j);
            });
    }

    static void Grava(Dialogo& d)
    {
        vcl::Dispatch(d.B_Grava, [&d] { d.B_Grava->Click(); });
    }

    // Leaves a refused dialog without its row.
    static void Desiste(Dialogo& d, data::TQuery& criterios)
    {
        // The pending insert or edit is cancelled before closing, so the dialog closes with no
        // unsaved row behind it.
        vcl::Dispatch(&d, [&] {
            criterios.Cancel();
            d.Close();
        });
    }

    // Flattens the item's criteria into one comparable string, in id order:
    // quantity:kind:batch:start-end, joined by commas. A null becomes '-', so a row without dates
    // ends in '---', which is the dash for the start, the separator and the dash for the end. A
    // production-date row reads 4.000:P:-:10/03-10/03. With no rows string_agg yields null, which
    // coalesce turns into an empty string.
    std::string criterios()
    {
        return scalar(conn(),
            "SELECT coalesce(string_agg(quantidade::numeric::text || ':' || criterio || ':' || "
            "coalesce(numero_lote, "
            "'-') || ':' || coalesce(to_char(data_inicial, 'DD/MM'), '-') || '-' || "
            "coalesce(to_char(data_final, "
            "'DD/MM'), '-'), ',' ORDER BY id_criterio_expedicao), '') FROM vorta_ven.criterio_expedicao "
            "WHERE sequencial_item_pedido = 501");
    }
};

// The units of a criterion against the item's, composition counted.
struct CasoQuantidade
{
    const char* name;
    const char* unidade;
    // Quantities of the rows stored as 901 and 902, in that order.
    double guardados[2];
    // An index into guardados, added to 901 to find the row.
    int alterado; // the stored criterion changed (its index), -1 to add one
    double digitado;
    const char* recusa; // the total the message names; nullptr when accepted
};

// Against the limit of 20: 10 + 8 + 3 = 21 is refused and 10 + 8 + 2 = 20 is accepted, so the
// limit itself is allowed. For a change the old quantity must leave the sum: 13 + 7 = 20 passes,
// whereas counting the stored 5 as well would give 25. 13 + 8 = 21 is refused. With unit 'P' the
// limit does not apply, so 10 + 8 + 300 goes through.
const CasoQuantidade kQuantidades[] = {
    {"AThirdBringingEighteenToTwentyOneIsRefused", "U", {10, 8}, -1, 3, "21"},
    {"AThirdReachingTheCompositionIsAccepted", "U", {10, 8}, -1, 2, nullptr},
    {"ChangingFiveToSevenCountsTheOldQuantityOnce", "U", {13, 5}, 1, 7, nullptr},
    {"ChangingFiveToEightIsRefused", "U", {13, 5}, 1, 8, "21"},
    {"KilosAcceptAnyQuantity", "P", {10, 8}, -1, 300, nullptr},
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// output, instead of dumping the struct's bytes. The other case structs have one for the same
// reason.
void PrintTo(const CasoQuantidade& c, std::ostream* os)
{
    *os << c.name;
}

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class CriterionQuantity : public ItemCriteria, public ::testing::WithParamInterface<CasoQuantidade>
{
};

TEST_P(CriterionQuantity, StaysWithinTheItemsUnits)
{
    const CasoQuantidade& c = GetParam();
    // Replaces the 'U' that SetUp stored, so the same two criteria can be tried with an item sold
    // by weight.
    exec(conn(),
        std::string("UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = '") + c.unidade
            + "' WHERE sequencial_item_pedido = 501");
    Criterio(901, c.guardados[0]);
    Criterio(902, c.guardados[1]);
    NoDialogo(
        c.alterado < 0 ? &TF_DigitacaoPedidoDetalheProduto::B_Adiciona
                       : &TF_DigitacaoPedidoDetalheProduto::B_Altera,
        [&](TF_DigitacaoPedidoDetalheProduto& j) {
            // Moves the window's query to the row that B_Altera will open: index 1 gives id 902. A
            // failed ASSERT returns from this lambda only; the click still follows.
            if (c.alterado >= 0) {
                ASSERT_TRUE(j.Q_CriterioExpedicao->Locate(
                    QStringLiteral("ID_CRITERIO_EXPEDICAO"), rtl::Variant(901 + c.alterado)));
            }
        },
        [&](TF_DigitacaoPedidoDetalheProduto&, Dialogo& d, data::TQuery& q) {
            // The kind here is a batch criterion, which has no use for the date panel.
            EXPECT_FALSE(d.pnlData->Visible());
            // Batch B marks the row the dialog wrote, since both stored rows carry A.
            q.FieldByName(QStringLiteral("NUMERO_LOTE"))->SetAsString(QStringLiteral("B"));
            q.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(c.digitado);
            if (c.recusa) {
                // The message quotes both the attempted total and the limit with the composition
                // counted in, so a wrong sum fails here even if the save is refused.
                Espera(QStringLiteral("Quantidade do critério(") + QLatin1String(c.recusa)
                        + QStringLiteral(") deve ser menor ou igual a quantidade do Pedido(20)!!\n\n"
                                         "Obs: Aqui é considerado a quantidade da composição do produto."),
                    vcl::mtWarning);
                Grava(d);
                // The dialog stays on its row.
                EXPECT_TRUE(q.State() == data::dsInsert || q.State() == data::dsEdit);
                // The row is still being inserted or edited after the refusal, so it has to be
                // dropped for the dialog to close and NoDialogo to go on.
                Desiste(d, q);
            } else {
                Grava(d);
            }
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // The stored rows as criterios() renders them: 10 and 8 become 10.000:L:A:---,8.000:L:A:---.
    // Casting to int is exact because the table holds whole quantities.
    const std::string antes = std::to_string(int(c.guardados[0])) + ".000:L:A:---,"
        + std::to_string(int(c.guardados[1])) + ".000:L:A:---";
    // A refusal must leave both rows untouched. A change keeps the first row and replaces the
    // second, so this branch fits cases whose alterado is 1. An addition comes last because its id
    // is drawn from the sequence above 902.
    if (c.recusa)
        EXPECT_EQ(criterios(), antes);
    else if (c.alterado >= 0)
        EXPECT_EQ(criterios(),
            std::to_string(int(c.guardados[0])) + ".000:L:A:---," + std::to_string(int(c.digitado))
                + ".000:L:B:---");
    else
        EXPECT_EQ(criterios(), antes + "," + std::to_string(int(c.digitado)) + ".000:L:B:---");
}

INSTANTIATE_TEST_SUITE_P(
    Criteria, CriterionQuantity, ::testing::ValuesIn(kQuantidades), testsupport::CaseName());

// The date window of a production-date criterion.
struct CasoDatas
{
    const char* name;
    // A pointer rather than a number, so that nullptr can stand for a date left empty.
    const int* inicial; // the day of March 2024
    const int* final;
    const char* recusa; // nullptr when accepted
};

// Named constants because the table below needs addresses to point at.
const int kDez = 10;
const int kOnze = 11;

// Equal days pass, so 10 to 10 is a valid window of one day, while 11 to 10 is refused. Each empty
// end has its own message.
const CasoDatas kDatas[] = {
    {"TheSameDayIsAccepted", &kDez, &kDez, nullptr},
    {"AFinalDateBeforeTheInitialIsRefused", &kOnze, &kDez, "Data Inicial Deve Ser Menor Que a Data Final"},
    {"AnEmptyInitialDateIsRefused", nullptr, &kDez, "Data Inicial Deve Ser Preenchida."},
    {"AnEmptyFinalDateIsRefused", &kDez, nullptr, "Data Final Deve Ser Preenchida."},
};

void PrintTo(const CasoDatas& c, std::ostream* os)
{
    *os << c.name;
}

class CriterionDates : public ItemCriteria, public ::testing::WithParamInterface<CasoDatas>
{
};

TEST_P(CriterionDates, AreInOrder)
{
    const CasoDatas& c = GetParam();
    // Turns a day into a date in March 2024, and nullptr into a Null variant that empties the
    // field.
    auto data
        = [](const int* d) { return d ? rtl::Variant(rtl::EncodeDate(2024, 3, *d)) : rtl::Variant::Null(); };
    NoDialogo(
        &TF_DigitacaoPedidoDetalheProduto::B_Adiciona,
        [](TF_DigitacaoPedidoDetalheProduto& j) {
            // With no criterion stored yet the kind is still open to choice. It is chosen before
            // the click on B_Adiciona, since that is what makes the dialog open with its date
            // panel.
            EXPECT_TRUE(j.RBDataProducao->Enabled());
            vcl::Dispatch(j.RBDataProducao, [&j] { j.RBDataProducao->SetChecked(true); });
        },
        [&](TF_DigitacaoPedidoDetalheProduto&, Dialogo& d, data::TQuery& q) {
            EXPECT_TRUE(d.pnlData->Visible());
            // A new criterion starts on today.
            EXPECT_FALSE(d.AdrockDBDateTimeEdit1->IsEmptyDate());
            // Comparing the two editors with each other keeps the test independent of the day it
            // runs on.
            EXPECT_EQ(d.AdrockDBDateTimeEdit1->Text(), d.AdrockDBDateTimeEdit2->Text());
            // Overwrites the dates the dialog proposed. Without this the empty-date cases would
            // still hold today's date and be accepted.
            q.FieldByName(QStringLiteral("DATA_INICIAL"))->SetValue(data(c.inicial));
            q.FieldByName(QStringLiteral("DATA_FINAL"))->SetValue(data(c.final));
            // Typed into the batch field too: a date criterion stores no batch.
            q.FieldByName(QStringLiteral("NUMERO_LOTE"))->SetAsString(QStringLiteral("X"));
            // Well under the limit of 20, so that a refusal can come from the dates alone.
            q.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(4);
            if (c.recusa) {
                Espera(QLatin1String(c.recusa), vcl::mtInformation);
                Grava(d);
                Desiste(d, q);
            } else {
                Grava(d);
            }
        },
        [&](TF_DigitacaoPedidoDetalheProduto& j) {
            // Leaves this callback only. A refused criterion was cancelled, so there is no first
            // row to fix the kind.
            if (c.recusa)
                return;
            // The first criterion fixes the kind of the others.
            EXPECT_FALSE(j.RBDataProducao->Enabled());
            EXPECT_FALSE(j.RbDataValidade->Enabled());
            EXPECT_TRUE(j.RBDataProducao->Checked());
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // The accepted case runs from 10 to 10 March, hence the fixed text. The '-' in third place
    // shows that the batch X typed above was not stored, and P is the production-date kind.
    EXPECT_EQ(criterios(), c.recusa ? "" : "4.000:P:-:10/03-10/03");
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriterionDates, ::testing::ValuesIn(kDatas), testsupport::CaseName());

// Checks the state the window derives from a stored row on opening, without a click: both kind
// buttons locked, with the validity one checked to match the stored 'V'.
TEST_F(ItemCriteria, AStoredValidityCriterionFixesTheKindAndShowsTheDates)
{
    Criterio(901, 4, "V");
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        EXPECT_FALSE(j.RBDataProducao->Enabled());
        EXPECT_FALSE(j.RbDataValidade->Enabled());
        EXPECT_TRUE(j.RbDataValidade->Checked());
        EXPECT_FALSE(j.RBDataProducao->Checked());
        // Gathers the field names of the visible columns in grid order. The comparison is exact,
        // so a batch column left visible, or the two dates swapped, would fail.
        QStringList visiveis;
        for (int i = 0; i < j.DBGrid1->Columns()->Count(); ++i)
            if (j.DBGrid1->Columns()->Items(i)->Visible())
                visiveis << j.DBGrid1->Columns()->Items(i)->FieldName();
        EXPECT_EQ(visiveis, (QStringList{"DATA_INICIAL", "DATA_FINAL"}));
        Sai(j);
    });
}

// A refused save must leave the dialog open on the same row, so the test corrects the batch and
// saves again in the same dialog. The date set along the way is there to show that a batch
// criterion drops it.
TEST_F(ItemCriteria, ABatchNumberOfBlanksIsRefusedAndABatchStoresNoDates)
{
    NoDialogo(
        &TF_DigitacaoPedidoDetalheProduto::B_Adiciona, [](TF_DigitacaoPedidoDetalheProduto&) {},
        [&](TF_DigitacaoPedidoDetalheProduto&, Dialogo& d, data::TQuery& q) {
            EXPECT_FALSE(d.pnlData->Visible());
            // Three blanks rather than an empty text: the check has to look past spaces.
            q.FieldByName(QStringLiteral("NUMERO_LOTE"))->SetAsString(QStringLiteral("   "));
            q.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(4);
            q.FieldByName(QStringLiteral("DATA_INICIAL"))
                ->SetValue(rtl::Variant(rtl::EncodeDate(2024, 3, 1)));
            Espera(QStringLiteral("Número do Lote dev ser Preenchido."), vcl::mtInformation);
            Grava(d);
            q.FieldByName(QStringLiteral("NUMERO_LOTE"))->SetAsString(QStringLiteral("L7"));
            // No message is registered for this second save, because it is expected to go through.
            Grava(d);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // The 1 March date set in the dialog is gone, as the trailing dashes show, and one row was
    // stored for the two clicks on save.
    EXPECT_EQ(criterios(), "4.000:L:L7:---");
}

// Rows the window may not change or delete, and items it may not add to.
struct CasoBloqueio
{
    const char* name;
    // A pointer to member lets the table name a button before any window exists; the test applies
    // it to the open window.
    vcl::TSpeedButton* TF_DigitacaoPedidoDetalheProduto::*botao;
    // SQL run after the criterion is stored and before the window opens.
    const char* preparo;
    const char* mensagem;
};

// The first two cases flag the stored criterion as automatic, and changing and deleting then give
// different texts. The third leaves the criterion alone and puts the item itself in a FIFO
// campaign, which blocks adding.
const CasoBloqueio kBloqueios[] = {
    {"AnAutomaticCriterionIsNotChanged", &TF_DigitacaoPedidoDetalheProduto::B_Altera,
        "UPDATE vorta_ven.criterio_expedicao SET automatico = 1",
        "Critério de Expedição incluido automaticamente, não será possível Alterar !"},
    {"AnAutomaticCriterionIsNotDeleted", &TF_DigitacaoPedidoDetalheProduto::B_Exclui,
        "UPDATE vorta_ven.criterio_expedicao SET automatico = 1",
        "Critério de Expedição incluido automaticamente, não será possível Excluir !"},
    {"AFifoCampaignItemGetsNoCriterion", &TF_DigitacaoPedidoDetalheProduto::B_Adiciona,
        "UPDATE vorta_ven.item_pedido SET id_campanha_fifo = 7 WHERE sequencial_item_pedido = 501",
        "Para a campanha FIFO o critério de Expedição será incluido automaticamente!"},
};

void PrintTo(const CasoBloqueio& c, std::ostream* os)
{
    *os << c.name;
}

class CriterionLocked : public ItemCriteria, public ::testing::WithParamInterface<CasoBloqueio>
{
};

TEST_P(CriterionLocked, IsRefusedWithItsWarning)
{
    const CasoBloqueio& c = GetParam();
    Criterio(901, 4);
    // Has to follow Criterio, since the updates of automatico need a row to act on.
    exec(conn(), c.preparo);
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        // Registered before the click that raises it. The accented text is stored as UTF-8, hence
        // fromUtf8.
        driver().ExpectMessage(
            testsupport::Message(QString::fromUtf8(c.mensagem), vcl::mrYes).Icon(vcl::mtWarning));
        // Member access binds tighter than the pointer-to-member operator, so this reads as
        // j.*(c.botao).
        vcl::TSpeedButton* b = j.*c.botao;
        vcl::Dispatch(b, [b] { b->Click(); });
        Sai(j);
    });
    // The same expectation serves the three cases: nothing changed, nothing deleted and nothing
    // added.
    EXPECT_EQ(criterios(), "4.000:L:A:---");
}

INSTANTIATE_TEST_SUITE_P(Criteria, CriterionLocked, ::testing::ValuesIn(kBloqueios), testsupport::CaseName());

// One row in item_pedido_lote is what makes the item count as shipped. The window then disables
// all three criterion buttons at once, so there is no message to expect.
TEST_F(ItemCriteria, AShippedItemGetsNoNewCriteria)
{
    exec(conn(), "INSERT INTO vorta_ven.item_pedido_lote VALUES (1, 501)");
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        for (vcl::TSpeedButton* b : {j.B_Adiciona, j.B_Altera, j.B_Exclui})
            EXPECT_FALSE(b->Enabled()) << b->Name().toStdString();
        Sai(j);
    });
}

TEST_F(ItemCriteria, DeletingACriterionAsksFirst)
{
    Criterio(901, 4);
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        // Answers yes, so the deletion goes ahead.
        driver().ExpectMessage(testsupport::Message(QStringLiteral("Deseja excluir registro?"), vcl::mrYes));
        vcl::Dispatch(j.B_Exclui, [&j] { j.B_Exclui->Click(); });
        EXPECT_TRUE(j.Q_CriterioExpedicao->IsEmpty());
        // Once the last criterion is gone the kind is free again, the reverse of the lock that the
        // first criterion sets.
        EXPECT_TRUE(j.RBDataProducao->Enabled());
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(criterios(), "");
}

// --- the export tab

// Item 501 of 1,000 kg on an export order with indirect export.
class ItemExport : public ItemWindow
{
protected:
    // Puts the item in the state where the export tab shows and its lines are checked: sold by
    // weight, 1,000 kg, in an export category with indirect sale. Note the sense of
    // utiliza_exportacao: 0 leaves the tab on and 1 switches it off, as the cases of kAbas show.
    void SetUp() override
    {
        ItemWindow::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.item_pedido SET tipo_unidade_medida = 'P', quantidade = 1000
             WHERE sequencial_item_pedido = 501;
            UPDATE vorta_ven.categoria_pedido SET sub_operacao = 'EXP', venda_exportacao_indireta = 1;
            UPDATE vorta.config_vorta SET utiliza_exportacao = 0;
        )SQL");
    }

    void Linhas(const std::string& quantidades)
    {
        exec(conn(),
            "INSERT INTO vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao, "
            "sequencial_item_pedido, sequencial_nota_entrada, quantidade_exportada, numero_re) "
            "SELECT n, 501, 70 + n, q::numeric, 'RE' || n FROM unnest(string_to_array('"
                + quantidades + "', ',')) WITH ORDINALITY u(q, n)");
    }
};

// Which tab the category and the configuration show.
struct CasoAba
{
    const char* name;
    // Value for utiliza_exportacao, where 1 hides the tab.
    int utiliza;
    const char* subOperacao;
    int indireta;
    bool aba;
    // Whether the group box for indirect export shows inside the tab.
    bool grupo;
};

// The tab needs the 'EXP' sub-operation and the configuration at 0; the group box needs indirect
// sale on top of both. The last two rows keep indireta at 1 to show that it is not enough by
// itself.
const CasoAba kAbas[] = {
    {"IndirectExport", 0, "EXP", 1, true, true},
    {"DirectExport", 0, "EXP", 0, true, false},
    {"NotAnExportCategory", 0, "VEN", 1, false, false},
    {"SwitchedOffByTheConfiguration", 1, "EXP", 1, false, false},
};

void PrintTo(const CasoAba& c, std::ostream* os)
{
    *os << c.name;
}

class ExportTab : public ItemExport, public ::testing::WithParamInterface<CasoAba>
{
};

TEST_P(ExportTab, FollowsTheCategory)
{
    const CasoAba& c = GetParam();
    // Matches the item's 1,000 kg, so leaving the window passes the check on the sum of the lines.
    Linhas("1000");
    // Runs after SetUp and overrides the category and configuration it stored.
    exec(conn(),
        "UPDATE vorta.config_vorta SET utiliza_exportacao = " + std::to_string(c.utiliza)
            + "; UPDATE vorta_ven.categoria_pedido SET sub_operacao = '" + c.subOperacao
            + "', venda_exportacao_indireta = " + std::to_string(c.indireta));
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        EXPECT_EQ(j.TabSheetExport->TabVisible(), c.aba);
        EXPECT_EQ(j.GroupBoxExp->Visible(), c.grupo);
        if (c.grupo) {
            // Indirect export ships by hand.
            EXPECT_EQ(j.AdrockDBRadioGroup2->ItemIndex(), 1);
            // The user cannot pick another mode while the indirect rule holds.
            EXPECT_FALSE(j.AdrockDBRadioGroup2->Enabled());
        }
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Export, ExportTab, ::testing::ValuesIn(kAbas), testsupport::CaseName());

// A new item's shipping mode: the product's default, except under indirect
// export, which ships by hand.
struct CasoModo
{
    const char* name;
    int indireta;
    // Expected MODO_EMBARQUE: 'B' is shipping by hand, 'L' by the reader.
    const char* modo;
};

const CasoModo kModos[] = {
    {"IndirectExportShipsByHand", 1, "B"},
    {"DirectExportKeepsTheProductsReader", 0, "L"},
};

void PrintTo(const CasoModo& c, std::ostream* os)
{
    *os << c.name;
}

class ExportShippingMode : public ItemExport, public ::testing::WithParamInterface<CasoModo>
{
};

TEST_P(ExportShippingMode, OfANewItem)
{
    const CasoModo& c = GetParam();
    Linhas("1000"); // item 501 exports in full, so leaving passes its check
    // The product's default is 'L' in both cases, so a 'B' in the result can only come from the
    // indirect-export rule.
    exec(conn(),
        "UPDATE vorta_ven.produto SET forma_expedicao_padrao = 'L' WHERE codigo_produto = 5001; "
        "UPDATE vorta_ven.categoria_pedido SET venda_exportacao_indireta = "
            + std::to_string(c.indireta));
    NaJanela("B_Adiciona",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // The mode is read after the product is entered, because the default belongs to the
            // product.
            Produto(j, itens, 5001);
            // Checked inside the window too, so that an error raised while entering the product is
            // reported ahead of the mode comparison.
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_EQ(itens.FieldByName(QStringLiteral("MODO_EMBARQUE"))->AsString(), QLatin1String(c.modo));
            Sai(j);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Export, ExportShippingMode, ::testing::ValuesIn(kModos), testsupport::CaseName());

// The export lines against the item's 1,000 kg, as the database rounds them.
struct CasoSoma
{
    const char* name;
    const char* linhas;
    const char* mensagem; // nullptr when they add up
};

const CasoSoma kSomas[] = {
    {"RoundedToThreePlacesTheyAddUp", "600,399.9995", nullptr},
    {"ExactlyTheItem", "1000", nullptr},
    {"LessIsRefused", "600,399",
        "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade "
        "do item "
        "do Pedido! Quantidade exportada:999, Quantidade do pedido:1000.  Por Favor verifique!"},
    {"JustBelowTheRoundingIsRefused", "600,399.9994",
        "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a quantidade "
        "do item "
        "do Pedido! Quantidade exportada:999,999, Quantidade do pedido:1000.  Por Favor verifique!"},
    {"MoreIsRefused", "600,500",
        "Atenção! Na aba exportação, a quantidade informada que será exportada está maior que a quantidade "
        "do item "
        "do Pedido! Quantidade exportada:1100, Quantidade do pedido:1000.  Por Favor verifique!"},
};

void PrintTo(const CasoSoma& c, std::ostream* os)
{
    *os << c.name;
}

class ExportSum : public ItemExport, public ::testing::WithParamInterface<CasoSoma>
{
};

TEST_P(ExportSum, MustMatchTheItemEvenToClose)
{
    const CasoSoma& c = GetParam();
    Linhas(c.linhas);
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        ASSERT_TRUE(j.GroupBoxExp->Visible());
        // Closing asks the lines first.
        bool recusou = false;
        // Exactly one of the two messages is due. A sum that does not match stops the close before
        // the question about saving; a matching sum lets that question appear.
        if (c.mensagem)
            Espera(QString::fromUtf8(c.mensagem), vcl::mtError);
        else // past the check, the usual question; cancelling keeps the window
            driver().ExpectMessage(testsupport::Message(
                QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrCancel));
        vcl::Dispatch(&j, [&] {
            vcl::TCloseAction acao = vcl::caHide;
            try {
                // The handler is called directly so that the refusal can be seen as an EAbort.
                // Cancelling the save question raises none, so recusou tells the sum check apart
                // from an ordinary cancel.
                j.FormClose(&j, acao);
            } catch (const rtl::EAbort&) {
                recusou = true;
            }
        });
        EXPECT_EQ(recusou, c.mensagem != nullptr);
        // Replaces the lines with a single one for the full 1,000 kg. Otherwise Sai would meet the
        // same refusal and the window could not be left.
        if (recusou)
            exec(conn(),
                "DELETE FROM vorta_ven.item_pedido_exportacao; "
                "INSERT INTO vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao, "
                "sequencial_item_pedido, quantidade_exportada, numero_re) VALUES (9, 501, 1000, 'RE')");
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Export, ExportSum, ::testing::ValuesIn(kSomas), testsupport::CaseName());

// The entry notes item 501 can export from: note 71 (1,000 kg of material
// 77, 50 exported on a service note, 300 on order 6's item and 200 on
// cancelled order 7's), note 72 (exported whole) and note 73 (an operation
// that is not an export purchase).
class ItemExportLines : public ItemExport
{
protected:
    // Note 71 is left with 1000 - 50 - 300 = 650 kg: the 200 kg on the cancelled order do not
    // count, or the balance would be 450. The item is cut to 650 kg so that one line for the whole
    // balance passes the closing check. Note 72 ends at 100 - 100 = 0. The orders are created
    // before the SQL because it cancels order 7 and refers to items 601, 602 and 701. The sequence
    // moves past the fixed line ids 1 to 3.
    void SetUp() override
    {
        ItemExport::SetUp();
        Pedido(6, orderstest::Tipo::Incompleto);
        Pedido(7, orderstest::Tipo::Cancelado);
        exec(conn(), R"SQL(
            UPDATE vorta_ven.item_pedido SET quantidade = 650 WHERE sequencial_item_pedido = 501;
            UPDATE vorta_ven.produto SET codigo_material = 77 WHERE sequencial_produto = 1;
            UPDATE vorta_ven.pedido SET situacao = 'C' WHERE sequencial_pedido = 7;
            INSERT INTO vorta_nfe.nota_fiscal (sequencial_nota_saida, id_nota_fiscal) VALUES (0, 1), (0, 2), (0, 3);
            INSERT INTO vorta_mat.fornecedor VALUES (5, 'Frigo Sul');
            INSERT INTO vorta_mat.nota_entrada (sequencial_nota_entrada, nota_entrada, especie, serie, data_entrada,
                id_nota_fiscal, codigo_fornecedor)
            VALUES (71, 1234, 'NFE', '1', TIMESTAMP '2024-03-01', 1, 5), (72, 1235, 'NFE', '1', TIMESTAMP '2024-03-02', 2, 5),
                   (73, 1236, 'NFE', '1', TIMESTAMP '2024-03-03', 3, 5);
            INSERT INTO vorta_mat.item_entrada (sequencial_nota_entrada, codigo_material, quantidade, codigo_unidade_medida,
                codigo_natureza_operacao)
            VALUES (71, 77, 1000, 'KG', 1501), (72, 77, 100, 'KG', 2501), (73, 77, 500, 'KG', 5101);
            INSERT INTO vorta_mat.nota_saida (sequencial_nota_saida, situacao) VALUES (81, 'I');
            INSERT INTO vorta_mat.item_nota_servico VALUES (810, 81);
            INSERT INTO vorta_mat.item_nota_exportacao VALUES (810, 71, 77, 50);
            INSERT INTO vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido,
                sequencial_nota_entrada, codigo_material, quantidade_exportada, numero_re)
            VALUES (1, 601, 71, 77, 300, 'RE1'), (2, 701, 71, 77, 200, 'RE2'), (3, 602, 72, 77, 100, 'RE3');
            SELECT setval('vorta_ven.sq_item_pedido_exportacao', 100);
        )SQL");
        // The search form is created here with the application as its owner, so the test does not
        // delete it. The tests read this same instance while its modal is running.
        pesquisa_ = new forms::TF_PesquisaGlobal5(&app());
        pesquisa_->SetName(QStringLiteral("F_PesquisaGlobal5"));
    }

    forms::TF_PesquisaGlobal5* pesquisa_ = nullptr;
};

TEST_F(ItemExportLines, TheNoteLookupOffersTheBalanceOfTheProductsMaterialAndTheLineNeedsItsNumbers)
{
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        // Two dialogs nest here: the export line dialog opens from the window, and its note button
        // opens the search. The inner expectation is therefore registered inside the outer
        // callback, before btnNE is clicked.
        driver().ExpectModal(
            QStringLiteral("TF_DigitacaoPedidoDetalheProdutoExportacao"), [&](vcl::TForm& f) {
                auto& d = dynamic_cast<kalder2::TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                // The dialog edits the window's own query, so fields set through linha belong to
                // the row the dialog will save.
                data::TQuery& linha = *j.Q_ItemPedidoExportacao;
                driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
                    data::TQuery& q = *pesquisa_->Query;
                    // Of the three notes just 71 is offered: 72 has no balance left and 73 is not
                    // an export purchase.
                    ASSERT_EQ(q.RecordCount(), 1);
                    EXPECT_EQ(q.Fields(0)->AsString(), QStringLiteral("71"));
                    EXPECT_EQ(q.FieldByName(QStringLiteral("Saldo"))->AsFloat(), 650.0);
                    vcl::Dispatch(pesquisa_->B_OK, [&] { pesquisa_->B_OK->Click(); });
                });
                vcl::Dispatch(d.btnNE, [&d] { d.btnNE->Click(); });
                // Picking the note fills the whole line: the note's number, the supplier as code
                // and name, and the material.
                EXPECT_EQ(
                    linha.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(), QStringLiteral("1234"));
                EXPECT_EQ(linha.FieldByName(QStringLiteral("FORNECEDOR"))->AsString(),
                    QStringLiteral("5-Frigo Sul"));
                EXPECT_EQ(
                    linha.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsString(), QStringLiteral("77"));
                auto grava = [&d] { vcl::Dispatch(d.B_Grava, [&d] { d.B_Grava->Click(); }); };
                // The full balance, with the export registration number still missing, so the
                // first refusal concerns that number.
                linha.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(650);
                Espera(
                    QStringLiteral(
                        "Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor "
                        "verifique!"),
                    vcl::mtError);
                grava();
                linha.FieldByName(QStringLiteral("NUMERO_RE"))->SetAsString(QStringLiteral("RE-77"));
                // With the number now filled in, a quantity of zero brings out the second check.
                // The dialog stays on its row through both refusals.
                linha.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(0);
                Espera(QStringLiteral(
                           "Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"),
                    vcl::mtError);
                grava();
                linha.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA"))->SetAsFloat(650);
                // The third save has both values and no message registered. The 650 kg equal the
                // item's quantity, which also lets Sai pass the closing check.
                grava();
            });
        vcl::Dispatch(j.btnincluiNEEXP, [&j] { j.btnincluiNEEXP->Click(); });
        EXPECT_EQ(j.Q_ItemPedidoExportacao->RecordCount(), 1);
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    EXPECT_EQ(
        scalar(conn(),
            "SELECT sequencial_nota_entrada || ':' || codigo_material || ':' || quantidade_exportada "
            "|| ':' || numero_re FROM vorta_ven.item_pedido_exportacao WHERE sequencial_item_pedido = 501"),
        "71:77:650:RE-77");
}

TEST_F(ItemExportLines, AnUnknownNoteIsRefused)
{
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        driver().ExpectModal(
            QStringLiteral("TF_DigitacaoPedidoDetalheProdutoExportacao"), [&](vcl::TForm& f) {
                auto& d = dynamic_cast<kalder2::TF_DigitacaoPedidoDetalheProdutoExportacao&>(f);
                data::TQuery& linha = *j.Q_ItemPedidoExportacao;
                // Note 73 holds no export purchase.
                linha.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsInteger(73);
                Espera(QStringLiteral("Atenção, nota não encontrada no sistema ou já foi exportado todo o "
                                      "saldo deste item! "
                                      "Por favor verifique!"),
                    vcl::mtWarning);
                // Setting the field from code does not move the focus, so the exit handler that
                // looks the note up is called by hand.
                vcl::Dispatch(&d, [&d] { d.DBEditnotaExit(d.DBEditnota); });
                EXPECT_TRUE(linha.FieldByName(QStringLiteral("NOTA_ENTRADA"))->IsNull());
                // Drops the refused row before closing, which is why the window's list is empty
                // afterwards.
                vcl::Dispatch(&d, [&] {
                    linha.Cancel();
                    d.Close();
                });
            });
        vcl::Dispatch(j.btnincluiNEEXP, [&j] { j.btnincluiNEEXP->Click(); });
        EXPECT_TRUE(j.Q_ItemPedidoExportacao->IsEmpty());
        // Closing asks the lines: none for 650 kg.
        Espera(
            QStringLiteral(
                "Atenção! Na aba exportação, a quantidade informada que será exportada está menor que a "
                "quantidade do item do Pedido! Quantidade exportada:0, Quantidade do pedido:650.  Por Favor "
                "verifique!"),
            vcl::mtError);
        // Unlike in ExportSum there is no catch here: the message registered above is the evidence
        // that closing was refused.
        vcl::Dispatch(&j, [&] {
            vcl::TCloseAction acao = vcl::caHide;
            j.FormClose(&j, acao);
        });
        // Adds a line for the full 650 kg behind the window's back, so that the close made by Sai
        // finds matching quantities.
        exec(conn(),
            "INSERT INTO vorta_ven.item_pedido_exportacao (id_item_pedido_exportacao, "
            "sequencial_item_pedido, "
            "quantidade_exportada, numero_re) VALUES (9, 501, 650, 'RE')");
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// --- sales order, slaughter destination and invoicing criterion

// Item 501 of a product classified 'CCO', with two destinations (2 inactive),
// a sales order of its product and a unit conversion of its material.
class ItemOtherTabs : public ItemWindow
{
protected:
    // Two parallel sets of data, so that a lookup on the wrong product gives a visibly different
    // result. Product 1, the item's, has material 77, unit CX and sales order 31. Product 2 has
    // material 78, unit PC and sales order 32. The last column of destino_abate is the active
    // flag, 1 for Europa and 0 for China.
    void SetUp() override
    {
        ItemWindow::SetUp();
        exec(conn(), R"SQL(
            UPDATE vorta_ven.produto SET tipo_classificacao = 'CCO', codigo_material = 77 WHERE sequencial_produto = 1;
            UPDATE vorta_ven.produto SET codigo_material = 78 WHERE sequencial_produto = 2;
            INSERT INTO vorta_pec.destino_abate VALUES (1, 'Europa', 'EU', 1), (2, 'China', 'CN', 0);
            INSERT INTO vorta_ven.ordem_venda VALUES (31, 'Contrato Março'), (32, 'Contrato de outro produto');
            INSERT INTO vorta_ven.ordem_venda_item VALUES (31, 1), (32, 2);
            INSERT INTO vorta_mat.unidade_medida VALUES ('CX', 'Caixa'), ('PC', 'Peça');
            INSERT INTO vorta_mat.conversao_unidade VALUES (77, 'CX'), (78, 'PC');
        )SQL");
        pesquisa_ = new forms::TF_PesquisaGlobal5(&app());
        pesquisa_->SetName(QStringLiteral("F_PesquisaGlobal5"));
    }

    // Field names go through QLatin1String, so campo must be plain ASCII.
    static QString Texto(data::TQuery& itens, const char* campo)
    {
        return itens.FieldByName(QLatin1String(campo))->AsString();
    }

    forms::TF_PesquisaGlobal5* pesquisa_ = nullptr;
};

TEST_F(ItemOtherTabs, TheSalesOrderLookupOffersTheOrdersOfTheItemsProduct)
{
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            driver().ExpectModal(QStringLiteral("TF_PesquisaGlobal5"), [&](vcl::TForm&) {
                data::TQuery& q = *pesquisa_->Query;
                // The lookup filters by the product's internal key, 1, and not by its code 5001.
                EXPECT_EQ(q.ParamByName(QStringLiteral("sequencial_produto"))->AsFloat(), 1.0);
                // Order 32 belongs to product 2 and must not be offered.
                ASSERT_EQ(q.RecordCount(), 1);
                vcl::Dispatch(pesquisa_->B_OK, [&] { pesquisa_->B_OK->Click(); });
            });
            vcl::Dispatch(j.b_OrdemVenda, [&j] { j.b_OrdemVenda->Click(); });
            EXPECT_EQ(Texto(itens, "ID_ORDEM_VENDA"), QStringLiteral("31"));
            EXPECT_EQ(Texto(itens, "DESC_ORDEM_VENDA"), QStringLiteral("Contrato Março"));
            // Switching the link off empties it.
            vcl::Dispatch(j.DBCheckBox2, [&j] { j.DBCheckBox2->SetChecked(true); });
            EXPECT_TRUE(itens.FieldByName(QStringLiteral("ID_ORDEM_VENDA"))->IsNull());
            EXPECT_FALSE(j.b_OrdemVenda->Enabled());
            Sai(j);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

// A destination typed into its field.
struct CasoDestino
{
    const char* name;
    int destino;
    const char* descricao; // nullptr when refused
};

// An inactive destination and one that does not exist are treated alike, with the same message and
// the field cleared.
const CasoDestino kDestinos[] = {
    {"AnActiveOneIsShown", 1, "Europa"},
    {"AnInactiveOneIsRefusedAndCleared", 2, nullptr},
    {"AnUnknownOneIsRefusedAndCleared", 9, nullptr},
};

void PrintTo(const CasoDestino& c, std::ostream* os)
{
    *os << c.name;
}

class SlaughterDestination : public ItemOtherTabs, public ::testing::WithParamInterface<CasoDestino>
{
};

TEST_P(SlaughterDestination, MustBeActive)
{
    const CasoDestino& c = GetParam();
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // SetUp classified the product 'CCO', which makes the destination field show.
            EXPECT_TRUE(j.dbedtDestinoAbate->Visible());
            itens.FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->SetAsInteger(c.destino);
            if (!c.descricao)
                Espera(QStringLiteral("Destino Abate não cadastrado ou inativo!"), vcl::mtWarning);
            // The field was set from code, so the exit handler that validates it is called
            // directly.
            vcl::Dispatch(&j, [&j] { j.dbedtDestinoAbateExit(j.dbedtDestinoAbate); });
            if (c.descricao) {
                EXPECT_EQ(Texto(itens, "DESCRICAO_DESTINO_ABATE"), QString::fromUtf8(c.descricao));
            } else {
                // The rejected number must not stay behind, or it could be saved with the item.
                EXPECT_TRUE(itens.FieldByName(QStringLiteral("ID_DESTINO_ABATE"))->IsNull());
            }
            Sai(j);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Destinations, SlaughterDestination, ::testing::ValuesIn(kDestinos), testsupport::CaseName());

// The field depends on the product's class: with 'MIU' in place of 'CCO' both the edit and its
// button are hidden.
TEST_F(ItemOtherTabs, AProductOfAnotherClassHidesTheDestination)
{
    exec(conn(), "UPDATE vorta_ven.produto SET tipo_classificacao = 'MIU' WHERE sequencial_produto = 1");
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        EXPECT_FALSE(j.dbedtDestinoAbate->Visible());
        EXPECT_FALSE(j.btnDestinoAbate->Visible());
        Sai(j);
    });
}

// The invoicing unit against the conversions of the invoicing product (or
// of the item's own when none is set).
struct CasoUnidade
{
    const char* name;
    const char* produto; // the invoicing product's code, empty for none
    const char* unidade;
    const char* descricao; // nullptr when refused
};

// Unit CX converts for material 77, which is the item's product, and PC for material 78, which is
// product 5002. Setting an invoicing product replaces the item's own rather than adding to it, so
// CX is refused once 5002 is set, and PC is refused without it.
const CasoUnidade kUnidades[] = {
    {"OfTheItemsProduct", "", "CX", "Caixa"},
    {"OfTheInvoicingProduct", "5002", "PC", "Peça"},
    {"NotConvertedForTheInvoicingProduct", "5002", "CX", nullptr},
    {"NotConvertedForTheItemsProduct", "", "PC", nullptr},
};

void PrintTo(const CasoUnidade& c, std::ostream* os)
{
    *os << c.name;
}

class InvoicingUnit : public ItemOtherTabs, public ::testing::WithParamInterface<CasoUnidade>
{
};

TEST_P(InvoicingUnit, NeedsAConversion)
{
    const CasoUnidade& c = GetParam();
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            // With no code given the field stays as it was, which makes the check fall back to the
            // item's own product.
            if (*c.produto)
                itens.FieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"))
                    ->SetAsString(QLatin1String(c.produto));
            itens.FieldByName(QStringLiteral("UNIDADE_MEDIDA_FATURAMENTO"))
                ->SetAsString(QLatin1String(c.unidade));
            if (!c.descricao)
                Espera(QStringLiteral(
                           "Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas "
                           "conversões de unidade do cadastro de produto."),
                    vcl::mtWarning);
            vcl::Dispatch(&j, [&j] { j.DBEdit6Exit(j.DBEdit6); });
            // A refusal leaves the description empty, so one comparison covers both outcomes.
            EXPECT_EQ(
                Texto(itens, "DESC_UNIDADE_MEDIDA_FAT"), QString::fromUtf8(c.descricao ? c.descricao : ""));
            Sai(j);
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Invoicing, InvoicingUnit, ::testing::ValuesIn(kUnidades), testsupport::CaseName());

TEST_F(ItemOtherTabs, TheInvoicingCriterionIsStoredWithItsProductsKeyAndTotal)
{
    NaJanela("B_Altera",
        [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery& itens) {
            itens.FieldByName(QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"))
                ->SetAsString(QStringLiteral("5002"));
            // Leaving the code field resolves code 5002 into the product's name, and into the key
            // that the final query finds stored.
            vcl::Dispatch(&j, [&j] { j.DBEdit4Exit(j.DBEdit4); });
            EXPECT_EQ(Texto(itens, "NOME_PRODUTO_FATURAMENTO"), QStringLiteral("Costela"));
            itens.FieldByName(QStringLiteral("QUANTIDADE_FATURAMENTO"))->SetAsFloat(2.5);
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO_FATURAMENTO"))->SetAsFloat(3.3333);
            vcl::Dispatch(&j, [&j] { j.CalculaValorFaturamento(); });
            // The total is held unrounded: 2.5 * 3.3333 = 8.33325. EXPECT_DOUBLE_EQ allows for the
            // last bits of the product.
            EXPECT_DOUBLE_EQ(
                itens.FieldByName(QStringLiteral("VALOR_TOTAL_FATURAMENTO"))->AsFloat(), 2.5 * 3.3333);
            // Saves through the window's own button instead of leaving through Sai, because the
            // test needs the values in the table.
            vcl::Dispatch(j.B_Grava, [&j] { j.B_Grava->Click(); });
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // The row keeps the product's key 2, not the code 5002 that was typed. The cast to float8
    // drops trailing zeros, so the quantity reads 2.5 whatever the scale of its column.
    EXPECT_EQ(scalar(conn(),
                  "SELECT sequencial_produto_faturamento || ':' || quantidade_faturamento::float8 || ':' || "
                  "valor_unitario_faturamento FROM vorta_ven.item_pedido WHERE sequencial_item_pedido = 501"),
        "2:2.5:3.3333");
}

} // namespace
