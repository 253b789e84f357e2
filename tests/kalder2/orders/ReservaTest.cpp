/*
 * Drives the pallet and box reservation pickers of an order item against a PostgreSQL database,
 * and checks both the rows they write and the captions the user sees. ItemReservations seeds the
 * stock, opens item 501 and runs a test's action inside the picker; what is left to reserve is
 * copied out before the item window closes. The parameterized classes add cases for a reservation
 * lost to another workstation, for the remaining quantity and for deletion. Message boxes and
 * modal windows are announced to the driver before the click that raises them, because they have
 * to be answered while the click is still running.
 */
#include "ItemWindowFixture.h"

#include "orders/SelecaoReserva.h"
#include "orders/U_DigitacaoPedidoDetalheReservaCaixa.h"
#include "orders/U_DigitacaoPedidoDetalheReservaPallet.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Query.h"
#include "vcl/Edit.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <string>

using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalheProduto;
using kalder2::TSelecaoReserva;
using orderstest::Clica;
using orderstest::ItemWindow;

namespace {

// Item 501 (product 5001, 10 units) and what can be reserved of its product:
// pallets 901 (3 units), 902 (5) and 903 (2) in chamber 1, each a batch of
// boxes numbered 1201.., 3401.., 5601..; pallet 904 sits in the separation
// chamber and pallet 905 is open, so neither is offered.
class ItemReservations : public ItemWindow
{
protected:
    // The base class runs first, because the UPDATEs below change rows of product and parameters
    // that are already there.
    void SetUp() override
    {
        ItemWindow::SetUp();
        // Each pallet p gets two boxes with id p * 10 + c and number n * 100 + c, so pallet 901
        // with n = 12 holds ids 9011 and 9012, numbered 1201 and 1202. The closing UPDATE empties
        // the second box of each pallet, which keeps a pallet's total equal to the quantity in its
        // VALUES row: 3 + 0 for pallet 901.
        exec(conn(), R"SQL(
            UPDATE vorta_ven.produto SET principal = 1, tempo_incubacao = 12, forma_movimentacao = 'L'
             WHERE sequencial_produto = 1;
            UPDATE vorta_ven.parametros SET id_camara_separacao = 2 WHERE codigo_empresa = 1;
            INSERT INTO vorta_mat.almoxarifado (id_almoxarifado, codigo_almoxarifado, codigo_empresa)
            VALUES (70, 70, 1);
            INSERT INTO vorta_mat.camara (id_camara, codigo_camara, descricao, id_almoxarifado)
            VALUES (1, 1, 'Resfriados', 70), (2, 2, 'Separação', 70);
            INSERT INTO vorta_mat.endereco_almoxarifado VALUES (11, 'Rua A', 1), (21, 'Doca', 2);
            INSERT INTO vorta_pcp.pallet VALUES (901, 'C', 11), (902, 'I', 11), (903, 'C', 11), (904, 'C', 21),
                (905, 'A', 11);
            INSERT INTO vorta_pcp.lote_entrada (id_lote_entrada, sequencial_produto, numero_caixa, id_pallet,
                data_producao, quantidade)
            SELECT p * 10 + c, 1, n * 100 + c, p, TIMESTAMP '2024-03-10 06:00', q
              FROM (VALUES (901, 12, 3), (902, 34, 5), (903, 56, 2), (904, 78, 1), (905, 90, 1)) v(p, n, q),
                   generate_series(1, 2) c;
            UPDATE vorta_pcp.lote_entrada SET quantidade = 0 WHERE id_lote_entrada % 10 = 2;
        )SQL");
    }

    // Runs `acao` in the picker that `botao` of item 501's window opens.
    template <class Picker>
    void NoSeletor(vcl::TSpeedButton* TF_DigitacaoPedidoDetalheProduto::*botao, const char* classe,
        const std::function<void(Picker&)>& acao)
    {
        NaJanela(
            "B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
                // `classe` has to name the same class as Picker: the cast to a reference throws
                // std::bad_cast when another form opens, so `acao` is not run on the wrong window.
                driver().ExpectModal(
                    QLatin1String(classe), [&](vcl::TForm& f) { acao(dynamic_cast<Picker&>(f)); });
                vcl::TSpeedButton* b = j.*botao;
                vcl::Dispatch(b, [b] { b->Click(); });
                // Read after the picker has closed and before the item window does. The tests look
                // at faltam_ when both are gone and the label is out of reach.
                faltam_ = j.lblFaltamValor->Caption();
                Sai(j);
            });
    }

    // Walks the picker's query from the first row to the last, so the strings come in query order,
    // and leaves the cursor past the last row.
    static QStringList Linhas(TSelecaoReserva& s, const char* campo)
    {
        QStringList linhas;
        s.Q_Selecao->First();
        while (!s.Q_Selecao->Eof()) {
            linhas << s.Q_Selecao->FieldByName(QLatin1String(campo))->AsString();
            s.Q_Selecao->Next();
        }
        return linhas;
    }

    // Answers Yes to the confirmation. Its callers do not click B_Sair afterwards, since the
    // picker closes by itself after a Yes that meets no refusal.
    void Reservar(TSelecaoReserva& s, const char* pergunta)
    {
        driver().ExpectMessage(
            testsupport::Message(QString::fromUtf8(pergunta), vcl::mrYes).Icon(vcl::mtConfirmation));
        Clica(s.B_Grava);
    }

    // Lists a column, or an SQL expression over the row, of item 501's reservations as
    // comma-separated text. The order is that of the text, not of the number, and coalesce turns
    // "no rows" into an empty string. Cancelled rows would be listed too, since data_cancelamento
    // is not looked at.
    std::string reservas(const char* tabela, const char* coluna)
    {
        return scalar(conn(),
            std::string("SELECT coalesce(string_agg(") + coluna + "::text, ',' ORDER BY " + coluna
                + "::text), '') FROM vorta_ven." + tabela + " WHERE sequencial_item_pedido = 501");
    }

    // What was left to reserve when the picker closed, as the caption showed it; set by NoSeletor.
    QString faltam_;
};

TEST_F(ItemReservations, ThePalletPickerOffersOnlyPalletsInStockOutsideTheSeparationChamber)
{
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaPallet>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaPallet, "TF_DigitacaoPedidoDetalheReservaPallet",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaPallet& s) {
            EXPECT_EQ(s.Caption(), QStringLiteral("Detalhe - Seleção de Pallet"));
            EXPECT_EQ(Linhas(s, "ID_PALLET"), (QStringList{"901", "902", "903"}));
            // Totals over both boxes of a pallet, for example 5 + 0 for pallet 902.
            EXPECT_EQ(Linhas(s, "QUANTIDADE"), (QStringList{"3", "5", "2"}));
            Clica(s.B_Sair);
        });
}

TEST_F(ItemReservations, TickedPalletsAreReservedInTheQueryOrderUpToWhatIsLeft)
{
    // Six of the ten units are reserved already.
    exec(conn(),
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
        "VALUES (501, 999, 6)");
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaPallet>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaPallet, "TF_DigitacaoPedidoDetalheReservaPallet",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaPallet& s) {
            Clica(s.b_SelecionarTodos);
            Reservar(s, "Deseja incluir os Pallet's selecionados na reserva?");
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Four units are left, 10 - 6. Pallet 901 comes first and gives all its 3, 902 gives 1 of its
    // 5, and 903 gets no row because nothing remains.
    EXPECT_EQ(reservas("item_reserva_pallet", "id_pallet || '=' || quantidade_reservada"),
        "901=3.000,902=1.000,999=6.000");
    EXPECT_EQ(faltam_, QStringLiteral("0"));
}

TEST_F(ItemReservations, AFullyReservedItemReservesNoPallet)
{
    exec(conn(),
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
        "VALUES (501, 999, 10)");
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaPallet>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaPallet, "TF_DigitacaoPedidoDetalheReservaPallet",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaPallet& s) {
            Clica(s.b_SelecionarTodos);
            Reservar(s, "Deseja incluir os Pallet's selecionados na reserva?");
        });
    // All three pallets were ticked and confirmed, but 10 - 10 leaves 0, so none gets a row, not
    // even one with quantity zero.
    EXPECT_EQ(reservas("item_reserva_pallet", "id_pallet"), "999");
}

TEST_F(ItemReservations, AnswerNoReservesNothing)
{
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaCaixa>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixa, "TF_DigitacaoPedidoDetalheReservaCaixa",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaCaixa& s) {
            Clica(s.b_SelecionarTodos);
            driver().ExpectMessage(testsupport::Message(
                QStringLiteral("Deseja incluir as Caixas selecionados na reserva?"), vcl::mrNo));
            Clica(s.B_Grava);
            // After a No the picker stays open, so the test has to leave it itself.
            Clica(s.B_Sair);
        });
    EXPECT_EQ(reservas("item_reserva_caixa", "id_lote_entrada"), "");
}

TEST_F(ItemReservations, ASearchKeepsTheBoxesWhoseNumberHoldsItAndTickAllTicksOnlyThose)
{
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaCaixa>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixa, "TF_DigitacaoPedidoDetalheReservaCaixa",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaCaixa& s) {
            // Before the search all six boxes are listed, the emptied ones such as 1202 included.
            EXPECT_EQ(
                Linhas(s, "NUMERO_CAIXA"), (QStringList{"1201", "1202", "3401", "3402", "5601", "5602"}));
            s.Word_Search->SetText(QStringLiteral("12"));
            Clica(s.B_Pesquisa);
            EXPECT_EQ(Linhas(s, "NUMERO_CAIXA"), (QStringList{"1201", "1202"}));
            Clica(s.b_SelecionarTodos);
            Reservar(s, "Deseja incluir as Caixas selecionados na reserva?");
        });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Boxes 1201 and 1202 have the ids 9011 and 9012. Each counts as one unit whatever it holds:
    // 9012 has quantity 0 and is still taken off the ten.
    EXPECT_EQ(reservas("item_reserva_caixa", "id_lote_entrada"), "9011,9012");
    // Boxes are not capped by the item: 10 - 2.
    EXPECT_EQ(faltam_, QStringLiteral("08"));
}

TEST_F(ItemReservations, ASearchTextReachesTheQueryOnlyBound)
{
    NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaCaixa>(
        &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixa, "TF_DigitacaoPedidoDetalheReservaCaixa",
        [&](kalder2::TF_DigitacaoPedidoDetalheReservaCaixa& s) {
            // Pasted into the SQL, the quotes would end the literal and change the condition.
            // Bound as a parameter, it is plain text that no box number contains, so the list
            // comes back empty and no error is recorded.
            s.Word_Search->SetText(QStringLiteral("1' OR '1' = '1"));
            Clica(s.B_Pesquisa);
            EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
            EXPECT_TRUE(Linhas(s, "NUMERO_CAIXA").isEmpty());
            Clica(s.B_Sair);
        });
}

// A box or pallet that another workstation reserved after the search.
struct CasoConcorrente
{
    const char* name;
    // Chooses the picker and its question: pallets when true, boxes when false.
    bool pallet;
    const char* outra; // the other workstation's reservation
    const char* mensagem;
    // True if the picker closes itself after the refusal; otherwise the test has to click B_Sair.
    bool fecha;
};

// The other reservation, for item 502, takes a row that is not the first one ticked. Pallet 902
// comes after 901, and box 9021 (number 3401) after 9011 and 9012, so a save that kept the rows
// before the conflict would show up under item 501.
const CasoConcorrente kConcorrentes[] = {
    {"Pallet", true,
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
        "VALUES (502, 902, 5)",
        "Outra estação reservou um dos pallets selecionados. Nenhum pallet foi reservado: pesquise e "
        "selecione "
        "novamente.",
        true},
    {"Box", false,
        "INSERT INTO vorta_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada) VALUES (502, "
        "9021)",
        "Outra estação reservou uma das caixas selecionadas. Nenhuma caixa foi reservada: pesquise e "
        "selecione "
        "novamente.",
        false},
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of its type. Without it a failing case would be printed as raw bytes.
void PrintTo(const CasoConcorrente& c, std::ostream* os)
{
    *os << c.name;
}

class ConcurrentReservation : public ItemReservations, public ::testing::WithParamInterface<CasoConcorrente>
{
};

TEST_P(ConcurrentReservation, IsRefusedWholeWithAClearMessage)
{
    const CasoConcorrente& c = GetParam();
    // Takes the common base class of the two pickers, so one body serves both kinds of case.
    auto corre = [&](TSelecaoReserva& s) {
        // Ticked before the other reservation is written: the picker must still hold the row that
        // is about to be taken, or there would be no conflict to refuse.
        Clica(s.b_SelecionarTodos);
        // Committed by the other session between the search and the click.
        exec(conn(), c.outra);
        driver().ExpectMessage(testsupport::Message(
            QString::fromUtf8(c.pallet ? "Deseja incluir os Pallet's selecionados na reserva?"
                                       : "Deseja incluir as Caixas selecionados na reserva?"),
            vcl::mrYes));
        // The second box of the same click: the question is answered first, then the save is
        // refused with this warning.
        Espera(QString::fromUtf8(c.mensagem), vcl::mtWarning);
        Clica(s.B_Grava);
        // The box picker stays open for another choice; the pallet picker closes.
        if (!c.fecha)
            Clica(s.B_Sair);
    };
    // Picker is a template argument and must be fixed at compile time, so the flag selects between
    // two instantiations.
    if (c.pallet)
        NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaPallet>(
            &TF_DigitacaoPedidoDetalheProduto::btnReservaPallet, "TF_DigitacaoPedidoDetalheReservaPallet",
            [&](auto& s) { corre(s); });
    else
        NoSeletor<kalder2::TF_DigitacaoPedidoDetalheReservaCaixa>(
            &TF_DigitacaoPedidoDetalheProduto::btnReservaCaixa, "TF_DigitacaoPedidoDetalheReservaCaixa",
            [&](auto& s) { corre(s); });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Nothing of this item: the rows before the refused one were undone too.
    EXPECT_EQ(reservas("item_reserva_pallet", "id_pallet"), "");
    // The other workstation's row does not appear here, because `reservas` reads item 501 only and
    // that row belongs to 502.
    EXPECT_EQ(reservas("item_reserva_caixa", "id_lote_entrada"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Reservations, ConcurrentReservation, ::testing::ValuesIn(kConcorrentes), testsupport::CaseName());

TEST_F(ItemReservations, TheDatabaseRefusesASecondActiveReservationOfAPallet)
{
    exec(conn(),
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet) VALUES (501, 901)");
    // The DO block catches the unique_violation, so only the failed INSERT is undone and the
    // SELECT after it can still run. A count of 1 means that item 501's row stands alone.
    EXPECT_EQ(scalar(conn(),
                  "DO $$ BEGIN INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet) "
                  "VALUES (502, 901); EXCEPTION WHEN unique_violation THEN RAISE NOTICE 'refused'; END $$; "
                  "SELECT count(*) FROM vorta_ven.item_reserva_pallet WHERE id_pallet = 901"),
        "1");
    // A cancelled reservation frees it.
    exec(conn(), "UPDATE vorta_ven.item_reserva_pallet SET data_cancelamento = now() WHERE id_pallet = 901");
    // This can be accepted only if the uniqueness rule leaves out rows with data_cancelamento set,
    // since the row of item 501 is still in the table.
    exec(conn(),
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet) VALUES (502, 901)");
}

// What is still to reserve of an item of 12 units.
struct CasoFaltam
{
    const char* name;
    const char* paletes; // reserved quantities
    // Number of boxes; each counts as one unit.
    int caixas;
    // The caption as shown: padded to two digits, but a single "0" when nothing is left.
    const char* faltam;
};

// 5 + 4 + 1 = 10 leaves 2 of the 12 units. 5 + 4 + 4 = 13 is more than the item holds and is shown
// as 0, not as -1.
const CasoFaltam kFaltam[] = {
    {"TwoPalletsAndABoxLeaveTwo", "5,4", 1, "02"},
    {"MoreThanTheItemLeavesZero", "5,4", 4, "0"},
    {"NothingReservedLeavesAll", "", 0, "12"},
};

void PrintTo(const CasoFaltam& c, std::ostream* os)
{
    *os << c.name;
}

class ItemStillToReserve : public ItemReservations, public ::testing::WithParamInterface<CasoFaltam>
{
};

TEST_P(ItemStillToReserve, ShowsWhatIsLeft)
{
    const CasoFaltam& c = GetParam();
    // Written before the window opens, so that its captions are worked out from 12 units instead
    // of the fixture's 10.
    exec(conn(), "UPDATE vorta_ven.item_pedido SET quantidade = 12 WHERE sequencial_item_pedido = 501");
    const std::string paletes = c.paletes;
    // WITH ORDINALITY numbers the quantities: "5,4" becomes pallet 991 with 5 and pallet 992 with
    // 4. Each row needs its own pallet, as a pallet can have only one active reservation.
    if (!paletes.empty())
        exec(conn(),
            "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, "
            "quantidade_reservada) SELECT 501, 990 + n, q::numeric FROM unnest(string_to_array('"
                + paletes + "', ',')) WITH ORDINALITY u(q, n)");
    if (c.caixas > 0)
        exec(conn(),
            "INSERT INTO vorta_ven.item_reserva_caixa (sequencial_item_pedido, id_lote_entrada) "
            "SELECT 501, 8000 + g FROM generate_series(1, "
                + std::to_string(c.caixas) + ") g");
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        EXPECT_EQ(j.lblFaltamValor->Caption(), QLatin1String(c.faltam));
        // The total stays at 12 even where the reservations add up to 13.
        EXPECT_EQ(j.lblTotalDoITemValor->Caption(), QStringLiteral("12"));
        Sai(j);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Reservations, ItemStillToReserve, ::testing::ValuesIn(kFaltam), testsupport::CaseName());

// Deleting a reservation asks first.
struct CasoExclusao
{
    const char* name;
    vcl::TModalResult resposta;
    // Pallets still reserved afterwards, in the form `reservas` returns.
    const char* restam;
    const char* faltam;
};

// Pallet 901 holds 3 of the 10 units: deleting its reservation leaves all 10 to reserve, keeping
// it leaves 7.
const CasoExclusao kExclusoes[] = {
    {"YesDeletesIt", vcl::mrYes, "", "10"},
    {"NoKeepsIt", vcl::mrNo, "901", "07"},
};

void PrintTo(const CasoExclusao& c, std::ostream* os)
{
    *os << c.name;
}

class ReservationDelete : public ItemReservations, public ::testing::WithParamInterface<CasoExclusao>
{
};

TEST_P(ReservationDelete, FollowsTheAnswer)
{
    const CasoExclusao& c = GetParam();
    exec(conn(),
        "INSERT INTO vorta_ven.item_reserva_pallet (sequencial_item_pedido, id_pallet, quantidade_reservada) "
        "VALUES (501, 901, 3)");
    NaJanela("B_Altera", [&](TF_DigitacaoPedidoDetalhe&, TF_DigitacaoPedidoDetalheProduto& j, data::TQuery&) {
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Deseja excluir o Pallet da reserva?"), c.resposta)
                .Icon(vcl::mtConfirmation));
        Clica(j.btnExcluiReservaPallet);
        // The caption has to follow in the open window, without the item being opened again.
        EXPECT_EQ(j.lblFaltamValor->Caption(), QLatin1String(c.faltam));
        // Another workstation sees it at once, whatever becomes of the item.
        EXPECT_EQ(reservas("item_reserva_pallet", "id_pallet"), c.restam);
        Sai(j);
    });
    EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    // Checked again after the window has closed: leaving the item must neither bring back a
    // deleted reservation nor drop a kept one.
    EXPECT_EQ(reservas("item_reserva_pallet", "id_pallet"), c.restam);
}

INSTANTIATE_TEST_SUITE_P(
    Reservations, ReservationDelete, ::testing::ValuesIn(kExclusoes), testsupport::CaseName());

} // namespace
