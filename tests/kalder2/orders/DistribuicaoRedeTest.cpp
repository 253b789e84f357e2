/*
 * Drives the store distribution of an order through its detail window and checks both the screen
 * and the stored rows. The fixture prepares order 5 with a group of stores; a test then opens the
 * detail, works the store picker or the quantity grid, and compares what the window shows with
 * what the database holds. Dialogs are modal, so their scripted steps have to be registered before
 * the click that opens them. Stored values are read in two ways: on the window's own session,
 * which also sees uncommitted work, and as another session sees them, which proves a commit. The
 * last suite needs no window and checks only how a store column's name is built.
 */
#include "OrdersFixture.h"

#include "forms/ProtocoloRegistro.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_DigitacaoPedidoDetalhesRedeLojas.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Database.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "vcl/CheckBox.h"
#include "vcl/CxGridBand.h"
#include "vcl/CxGridDBBandedTableView.h"
#include "vcl/CxGridDBDataController.h"
#include "vcl/CxGridDBTableView.h"
#include "vcl/Guard.h"
#include "vcl/PageControl.h"
#include "vcl/SpeedButton.h"
#include "vcl/TabSheet.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <thread>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using kalder2::TF_DigitacaoPedidoDetalhesRedeLojas;
using orderstest::Tipo;

namespace {

using orderstest::Clica;

// These texts are compared with the messages shown, so a change of wording in the window has to be
// repeated here.
const QString kLimite = QStringLiteral(
    "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique.");
const QString kBloqueado = QStringLiteral("ATENÇÃO! O Cliente está Bloqueado. Por favor verifique.");
const QString kAcima
    = QStringLiteral("Operação não permitida! A quantidade total distribuída não pode ultrapassar a "
                     "quantidade do pedido. Por favor verifique.");

// Order 5 of client 1001, a store of head office 11222333000181 (items 501:
// 10 and 502: 5), distributed; stores 2001 to 2003 of the same head office.
class DistribuicaoRede : public orderstest::OrdersTest
{
protected:
    using Acao = std::function<void(TF_DigitacaoPedidoDetalhe&)>;
    using AcaoLojas = std::function<void(TF_DigitacaoPedidoDetalhesRedeLojas&)>;

    // The base fixture and the order must come first, because the SQL below updates client 1001
    // and order 5 and would otherwise change no row.
    void SetUp() override
    {
        OrdersTest::SetUp();
        Pedido(5, Tipo::Incompleto);
        // Client 1001 and stores 2001 to 2004 share one head office, which makes five stores for
        // the picker. Client 3001 has another registration and no head office, so it must stay out
        // of the list.
        exec(conn(), R"SQL(
            UPDATE vorta_fin.cliente SET cgc_matriz = '11222333000181' WHERE codigo_cliente = 1001;
            UPDATE vorta_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = 5;
            INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, nome_fantazia, cgc, cgc_matriz, uf)
            VALUES (2001, 'Loja A', 'Loja Centro Norte', '11222333000202', '11222333000181', 'GO'),
                   (2002, 'Loja B', 'Loja Sul', '11222333000303', '11222333000181', 'GO'),
                   (2003, 'Loja C', 'Loja Leste', '11222333000404', '11222333000181', 'GO'),
                   (2004, 'Loja D', 'Loja Oeste', '11222333000505', '11222333000181', 'GO'),
                   (3001, 'Outra Rede', 'Outra', '99888777000100', NULL, 'GO');
        )SQL");
    }

    // Runs the steps inside the detail of order 5. Afterwards no scripted step may be left over,
    // which shows that each expected dialog or message really came, and no error may have been
    // collected. A test that expects a refusal therefore has to announce it to the driver
    // beforehand.
    void Abre(const Acao& acao)
    {
        NoDetalhe(5, acao);
        EXPECT_EQ(driver().PendingSteps(), 0);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    }

    // "Destinos" in the open detail, with the store picker driven by `acao`.
    void Lojas(TF_DigitacaoPedidoDetalhe& d, const AcaoLojas& acao)
    {
        // Registered before the click, since the click does not return until the modal picker
        // closes. The cast to a reference throws if the form is of another type. The lambda
        // captures by reference, which holds because it runs while this method is still on the
        // stack.
        driver().ExpectModal(QStringLiteral("TF_DigitacaoPedidoDetalhesRedeLojas"),
            [&](vcl::TForm& f) { acao(dynamic_cast<TF_DigitacaoPedidoDetalhesRedeLojas&>(f)); });
        Clica(d.btnDestinos);
    }

    // Finds the view row of a store by walking the rows as displayed and translating each into its
    // record index, because sorting can make the two differ. A missing store is reported with
    // ADD_FAILURE, since a fatal assertion cannot be used in a function that returns a value; the
    // caller then goes on with row 0.
    static int Linha(TF_DigitacaoPedidoDetalhesRedeLojas& dlg, int cliente)
    {
        auto* dc = dlg.cxGridRedesLojasDBTV->DataController();
        const data::TField* f = dlg.Q_RedesLojas->FieldByName(QStringLiteral("CODIGO_CLIENTE"));
        for (int r = 0; r < dc->RowCount(); ++r)
            if (dc->FieldValue(dc->RecordIndexOfRow(r), f).AsDouble() == cliente)
                return r;
        ADD_FAILURE() << "store " << cliente << " not listed";
        return 0;
    }

    // Sets the tick of a store, 1 for ticked and 0 for unticked, as an edit of the grid cell. The
    // edit runs in vcl::Dispatch, so a refusal is met as a message announced to the driver and not
    // as an exception in the test.
    static void Marca(TF_DigitacaoPedidoDetalhesRedeLojas& dlg, int cliente, int valor)
    {
        vcl::Dispatch(&dlg, [&] {
            dlg.cxGridRedesLojasDBTV->SetCellEditValue(
                Linha(dlg, cliente), dlg.cxGridRedesLojasDBTVSELECIONADO, valor);
        });
    }

    // Column n of both rows, as "a|b" (the host session's view).
    std::string coluna(const std::string& nome)
    {
        // Sorting by item puts 501 before 502, and a NULL reads as "-", so "-|2.500" means nothing
        // for 501 and 2.5 for 502. The table is read without a filter, which is enough as long as
        // order 5 owns its only rows.
        return scalar(conn(),
            "SELECT string_agg(coalesce(" + nome
                + "::text, '-'), '|' ORDER BY sequencial_item_pedido) FROM "
                  "vorta_ven.pedido_distribuicao_rede");
    }

    // Gives both items a distribution row with the same values. The two lists are pasted into the
    // SQL, so they must have the same number of entries in the same order.
    void Distribuido(const std::string& colunas, const std::string& valores)
    {
        exec(conn(),
            "INSERT INTO vorta_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, "
            "sequencial_item_pedido, "
                + colunas + ") VALUES (1001, 501, " + valores + "), (1002, 502, " + valores + ")");
    }
};

// Columns start as 2001 and 2002. Unticking 2002 frees column 2, and the two new stores fill
// columns 2 and 3 as 2003 and 2004, although 2004 was ticked first: the order of ticking does not
// decide the column.
TEST_F(DistribuicaoRede, NewStoresTakeTheFirstFreeColumnsAndAnUntickedOneGivesItsColumnBack)
{
    Distribuido("codigo_cliente_1, codigo_cliente_2, quantidade_2", "2001, 2002, 3");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        EXPECT_TRUE(d.tabDistribuicaoRede->TabVisible());
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            // Only the stores of the order's head office, those in use first.
            EXPECT_EQ(dlg.Q_RedesLojas->RecordCount(), 5);
            // The counter starts from the stores already in use. One tick removed and two added
            // make 2 - 1 + 2 = 3 below.
            EXPECT_EQ(dlg.qtdeAdicionada, 2);
            EXPECT_EQ(Linha(dlg, 2001), 0);
            EXPECT_EQ(Linha(dlg, 2002), 1);
            Marca(dlg, 2002, 0);
            Marca(dlg, 2004, 1);
            Marca(dlg, 2003, 1);
            EXPECT_EQ(dlg.qtdeAdicionada, 3);
            Clica(dlg.B_Adicionar);
        });
        // Committed in one go; the freed column starts from nothing.
        EXPECT_EQ(
            visto(
                "SELECT string_agg(codigo_cliente_1 || '/' || codigo_cliente_2 || '/' || codigo_cliente_3 "
                "|| '/' || coalesce(quantidade_2::text, '-'), ' ') FROM vorta_ven.pedido_distribuicao_rede"),
            "2001/2003/2004/- 2001/2003/2004/-");
        // The picker's result must reach the grid without reopening the detail. Array index 0
        // stands for column 1, so index 2 is the third store and index 3 the first unused column.
        // The caption joins the code and a shortened name: "Loja Centro Norte" appears as "Loja
        // Centro".
        vcl::TcxGridBand* lojas = d.cxGridDistribuicaoRedeDBBTV->Bands()->Items(1);
        EXPECT_TRUE(lojas->Visible());
        EXPECT_EQ(lojas->Width(), 240);
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[0]->Caption(), QStringLiteral("2001\rLoja Centro"));
        EXPECT_TRUE(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[2]->Visible());
        EXPECT_FALSE(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[3]->Visible());
        Clica(d.B_Sair);
    });
}

// Station B confirms store 2002 for order 5 and commits a moment later;
// this window confirms 2003 meanwhile. Each store gets a column of its own.
TEST_F(DistribuicaoRede, TwoStationsConfirmingNewStoresAtOnceTakeDifferentColumns)
{
    // Creates the two rows with no store in them, so that both stations find column 1 free at the
    // start.
    Distribuido("quantidade_1", "NULL");
    PGconn* b = openConnection();
    // The wait allowed for a lock must be longer than the 400 ms station B holds it; otherwise the
    // confirmation would end in a lock error instead of waiting its turn.
    Base().SetLockTimeoutMs(5000);
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            Marca(dlg, 2003, 1);
            // The promise makes this window wait until station B has done its update, so the click
            // below is sure to meet the lock. Without it the order of the two stations would be
            // left to chance.
            std::promise<void> tomou;
            std::atomic<bool> ok{true};
            // Reports success as a bool so that the result can be checked on the main thread after
            // the join. The result is freed on both outcomes, and the connection is used by the
            // station B thread alone while that thread runs.
            auto roda = [b](const char* sql) {
                PGresult* r = PQexec(b, sql);
                const bool bom
                    = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
                PQclear(r);
                return bom;
            };
            std::thread estacaoB([&] {
                ok = roda("BEGIN")
                    && roda("SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 5 FOR UPDATE")
                    && roda("UPDATE vorta_ven.pedido_distribuicao_rede SET codigo_cliente_1 = 2002");
                // Signalled even when a statement above failed, or the main thread would wait
                // forever.
                tomou.set_value();
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
                // COMMIT stands on the left of && so that it runs even after an earlier failure
                // and ends the transaction; the earlier result is still kept in ok.
                ok = roda("COMMIT") && ok;
            });
            tomou.get_future().wait();
            Clica(dlg.B_Adicionar);
            // Joined before ok is read and before the locals the thread refers to go out of scope.
            // Destroying a thread that is still joinable would end the program.
            estacaoB.join();
            EXPECT_TRUE(ok);
        });
        Clica(d.B_Sair);
    });
    // Station B's 2002 stays in column 1 and 2003 goes to column 2. A window that chose its column
    // from what it had read before the wait would have taken column 1 and overwritten 2002.
    EXPECT_EQ(
        visto("SELECT string_agg(codigo_cliente_1 || '/' || coalesce(codigo_cliente_2::text, '-'), ' ') "
              "FROM vorta_ven.pedido_distribuicao_rede"),
        "2002/2003 2002/2003");
}

TEST_F(DistribuicaoRede, TheTabBuildsTheGridOfTheStoresInUse)
{
    Distribuido("codigo_cliente_1, codigo_cliente_2, quantidade_1", "2001, 2002, 1");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        // Switching to the tab is what builds the grid here; the test does not call
        // MontaGradeDistribuicaoRede itself. Errors are checked right away, so a failed build is
        // reported before the checks that depend on it.
        d.PageControl1->setCurrentWidget(d.tabDistribuicaoRede);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->RecordCount(), 2);
        EXPECT_TRUE(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[1]->Visible());
        EXPECT_EQ(d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[1]->Caption(), QStringLiteral("2002\rLoja Sul"));
        Clica(d.B_Sair);
    });
}

// Confirming an empty selection is accepted and clears the stores. The check counts rows that
// still hold a store in column 1, so it does not say whether the rows themselves remain. With no
// store left, the band of store columns is hidden.
TEST_F(DistribuicaoRede, ConfirmingWithEveryStoreUntickedRemovesTheDistribution)
{
    Distribuido("codigo_cliente_1", "2001");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            Marca(dlg, 2001, 0);
            EXPECT_EQ(dlg.qtdeAdicionada, 0);
            Clica(dlg.B_Adicionar);
        });
        EXPECT_EQ(
            visto(
                "SELECT count(*) FROM vorta_ven.pedido_distribuicao_rede WHERE codigo_cliente_1 IS NOT NULL"),
            "0");
        EXPECT_FALSE(d.cxGridDistribuicaoRedeDBBTV->Bands()->Items(1)->Visible());
        Clica(d.B_Sair);
    });
}

TEST_F(DistribuicaoRede, LeavingThePickerWritesNothing)
{
    Distribuido("codigo_cliente_1", "2001");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            Marca(dlg, 2001, 0);
            Marca(dlg, 2002, 1);
            Clica(dlg.B_Sair);
        });
        // Read on the window's own session, where even an uncommitted write would show. Both rows
        // still hold 2001 in column 1 and nothing in column 2.
        EXPECT_EQ(coluna("codigo_cliente_1") + " " + coluna("codigo_cliente_2"), "2001|2001 -|-");
        Clica(d.B_Sair);
    });
}

TEST_F(DistribuicaoRede, FiftyStoresAreAcceptedAndTheFiftyFirstIsTakenBack)
{
    // Adds 47 stores to the five of the fixture, 52 in the list, so that there are stores left to
    // tick once the limit is reached.
    exec(conn(),
        "INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cgc, cgc_matriz, uf) "
        "SELECT 4000 + n, 'Rede ' || lpad(n::text, 2, '0'), '5555' || n, '11222333000181', 'GO' "
        "FROM generate_series(1, 47) n");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            // Three stores of the fixture and the 47 new ones make exactly 50, which must pass
            // without a message.
            QList<int> lojas{1001, 2001, 2002};
            for (int n = 1; n <= 47; ++n)
                lojas << 4000 + n;
            for (int loja : lojas)
                Marca(dlg, loja, 1);
            ASSERT_EQ(dlg.qtdeAdicionada, 50);
            // The next tick is the fifty-first. It must bring the message, leave the counter at 50
            // and reset the tick in the data, so that the confirmation that follows stores only
            // the first fifty.
            driver().ExpectMessage(testsupport::Message(kLimite).Icon(vcl::mtError));
            Marca(dlg, 2003, 1);
            EXPECT_EQ(dlg.qtdeAdicionada, 50);
            ASSERT_TRUE(dlg.Q_RedesLojas->Locate(QStringLiteral("CODIGO_CLIENTE"), rtl::Variant(2003)));
            EXPECT_EQ(dlg.Q_RedesLojas->FieldByName(QStringLiteral("SELECIONADO"))->AsInteger(), 0);
            Clica(dlg.B_Adicionar);
        });
        // A count of 2 means that both item rows have their first and last store columns filled.
        // The query after it looks for 2003 in three sample columns, not in all fifty.
        EXPECT_EQ(
            visto("SELECT count(*) FROM vorta_ven.pedido_distribuicao_rede WHERE codigo_cliente_50 IS NOT "
                  "NULL AND codigo_cliente_1 IS NOT NULL"),
            "2");
        EXPECT_EQ(
            visto("SELECT count(*) FROM vorta_ven.pedido_distribuicao_rede WHERE 2003 IN (codigo_cliente_1, "
                  "codigo_cliente_25, codigo_cliente_50)"),
            "0");
        Clica(d.B_Sair);
    });
}

TEST_F(DistribuicaoRede, ABlockedStoreCannotBeTickedAndOneUnblockedSinceCan)
{
    // The latest entry of the history decides, and on the same date the higher id: 2002 has a 'D'
    // and a 'B' on 2024-02-01, and the 'B' with id 3 blocks it. 2003 was blocked in January and
    // released in February, so it can be ticked.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES
            (1, '2024-01-01', 'D', 2002), (2, '2024-02-01', 'D', 2002), (3, '2024-02-01', 'B', 2002),
            (4, '2024-01-01', 'B', 2003), (5, '2024-02-01', 'D', 2003);
    )SQL");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        Lojas(d, [&](TF_DigitacaoPedidoDetalhesRedeLojas& dlg) {
            driver().ExpectMessage(testsupport::Message(kBloqueado).Icon(vcl::mtError));
            Marca(dlg, 2002, 1);
            Marca(dlg, 2003, 1);
            // Only 2003 counts, since the tick of 2002 was refused. Being the only store, 2003
            // lands in column 1 of both rows and column 2 stays empty.
            EXPECT_EQ(dlg.qtdeAdicionada, 1);
            Clica(dlg.B_Adicionar);
        });
        EXPECT_EQ(
            visto(
                "SELECT string_agg(coalesce(codigo_cliente_1::text, '-') || coalesce(codigo_cliente_2::text, "
                "'-'), ' ') FROM vorta_ven.pedido_distribuicao_rede"),
            "2003- 2003-");
        Clica(d.B_Sair);
    });
}

// A typed quantity of a store column against the item's quantity (501: 10),
// with what the row's other store column holds.
struct CasoQuantidade
{
    const char* name;
    // Typed as a user would, with a comma as the decimal separator.
    const char* digitado;
    const char* outra; // QUANTIDADE_2 stored
    bool aceita;
};

// The limit is inclusive: 7 + 3 = 10 passes and 7.001 + 3 = 10.001 does not. An empty cell adds
// nothing, so 0 + 10 is still accepted.
const CasoQuantidade kCasosQuantidade[] = {
    {"TheWholeQuantity", "10", "NULL", true},
    {"ExactlyTheRestOfTheItem", "7", "3", true},
    {"AThousandthMore", "7,001", "3", false},
    {"AnEmptyCellCountsAsNothing", "", "10", true},
    {"AboveAlone", "10,5", "NULL", false},
};

// The parameter comes in through WithParamInterface because the fixture is already a gtest Test;
// TestWithParam would bring in a second Test base.
class QuantidadeCasos : public DistribuicaoRede, public ::testing::WithParamInterface<CasoQuantidade>
{
};

TEST_P(QuantidadeCasos, TheDistributedTotalNeverExceedsTheItem)
{
    const CasoQuantidade& caso = GetParam();
    Distribuido("codigo_cliente_1, codigo_cliente_2, quantidade_2", std::string("2001, 2002, ") + caso.outra);
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        d.MontaGradeDistribuicaoRede();
        ASSERT_TRUE(
            d.Q_ItemDistribuicaoRede->Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(501)));
        QString erro;
        // The edit is made outside vcl::Dispatch, so a refusal arrives here as an exception and
        // its text can be compared.
        try {
            d.cxGridDistribuicaoRedeDBBTV->SetCellEditText(
                0, d.cxGridDistribuicaoRedeDBBTVQUANTIDADE[0], QString::fromUtf8(caso.digitado));
        } catch (const rtl::Exception& e) {
            erro = e.Message();
        }
        if (caso.aceita) {
            EXPECT_EQ(erro, QString());
            EXPECT_EQ(d.Q_ItemDistribuicaoRede->State(), data::dsBrowse);
        } else
            EXPECT_EQ(erro, kAcima);
        // What was accepted waits on the session for the order's save.
        const std::string gravado = coluna("quantidade_1");
        // The part before '|' belongs to item 501. The expected text adds ".000" to what was
        // typed, so 7 becomes "7.000"; an accepted case with decimals would need another way to
        // build it.
        EXPECT_EQ(gravado.substr(0, gravado.find('|')),
            caso.aceita && *caso.digitado
                ? QString::fromUtf8(caso.digitado).replace(',', '.').toStdString() + ".000"
                : std::string("-"));
        // A refused quantity leaves the row in edit, so it is cancelled before the window is left.
        if (d.Q_ItemDistribuicaoRede->State() == data::dsEdit)
            d.Q_ItemDistribuicaoRede->Cancel();
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo));
        // Unticking the box changes the order itself, so the question on leaving comes in the
        // refused cases too, where no quantity was stored. Answering no discards the change.
        d.ckbDistribuicaoRede->SetChecked(false);
        Clica(d.B_Sair);
    });
}

INSTANTIATE_TEST_SUITE_P(
    Casos, QuantidadeCasos, ::testing::ValuesIn(kCasosQuantidade), testsupport::CaseName());

TEST_F(DistribuicaoRede, APostAboveTheItemIsRefusedAndTheRowStaysInEdit)
{
    Distribuido("codigo_cliente_1, codigo_cliente_2", "2001, 2002");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        d.MontaGradeDistribuicaoRede();
        data::TQuery& q = *d.Q_ItemDistribuicaoRede;
        ASSERT_TRUE(q.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), rtl::Variant(502)));
        q.Edit();
        // Item 502 has a quantity of 5. 2.5 + 2.501 = 5.001 is refused, while 2.5 + 2.5 = 5.0
        // below is accepted.
        q.FieldByName(QStringLiteral("QUANTIDADE_1"))->SetAsFloat(2.5);
        q.FieldByName(QStringLiteral("QUANTIDADE_2"))->SetAsFloat(2.501);
        driver().ExpectMessage(testsupport::Message(kAcima).Icon(vcl::mtError));
        // Inside vcl::Dispatch the refusal becomes the message announced above. The row must stay
        // in edit so that the user can correct the figure and post again without retyping the
        // rest.
        vcl::Dispatch(&d, [&q] { q.Post(); });
        EXPECT_EQ(q.State(), data::dsEdit);
        q.FieldByName(QStringLiteral("QUANTIDADE_2"))->SetAsFloat(2.5);
        vcl::Dispatch(&d, [&q] { q.Post(); });
        EXPECT_EQ(q.State(), data::dsBrowse);
        EXPECT_DOUBLE_EQ(q.FieldByName(QStringLiteral("TOTAL_DISTRIBUIDO"))->AsFloat(), 5.0);
        EXPECT_EQ(coluna("quantidade_2"), "-|2.500");
        // Leaving without saving undoes the quantities with the order.
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo));
        Clica(d.B_Sair);
    });
    // Read after leaving on the same session that held the 2.500, so the empty value shows that
    // the quantity was undone and not merely hidden from others.
    EXPECT_EQ(coluna("quantidade_2"), "-|-");
}

// Rows for items added after the stores were chosen, and their stores.
struct CasoLinhas
{
    const char* name;
    const char* situacao;
    const char* lojas; // codigo_cliente_1 of 501|502
};

// Item 502 starts without a row. Building the grid copies store 2001 to it while the order is in
// situation 'A'; for 'C' the row is still made, but without a store.
const CasoLinhas kCasosLinhas[] = {
    {"AnOpenOrderSpreadsItsStores", "A", "2001|2001"},
    {"ACancelledOrderGetsRowsWithoutStores", "C", "2001|-"},
};

class LinhasCasos : public DistribuicaoRede, public ::testing::WithParamInterface<CasoLinhas>
{
};

TEST_P(LinhasCasos, BuildingTheGridMakesARowForEveryItem)
{
    exec(conn(),
        std::string("UPDATE vorta_ven.pedido SET situacao = '") + GetParam().situacao
            + "' WHERE sequencial_pedido = 5;"
              "INSERT INTO vorta_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, "
              "sequencial_item_pedido, codigo_cliente_1) VALUES (1001, 501, 2001)");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        d.MontaGradeDistribuicaoRede();
        EXPECT_EQ(d.Q_ItemDistribuicaoRede->RecordCount(), 2);
        EXPECT_EQ(coluna("codigo_cliente_1"), GetParam().lojas);
        // Two distinct ids show that the added row received one of its own and did not reuse 1001.
        EXPECT_EQ(scalar(conn(),
                      "SELECT count(DISTINCT id_pedido_distribuicao_rede) FROM "
                      "vorta_ven.pedido_distribuicao_rede"),
            "2");
        Clica(d.B_Sair);
    });
}

INSTANTIATE_TEST_SUITE_P(Casos, LinhasCasos, ::testing::ValuesIn(kCasosLinhas), testsupport::CaseName());

TEST_F(DistribuicaoRede, UntickingTheBoxHidesTheTabAndKeepsTheRowsUntilTheOrderIsSaved)
{
    Distribuido("codigo_cliente_1", "2001");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        ASSERT_TRUE(d.ckbDistribuicaoRede->Enabled());
        d.ckbDistribuicaoRede->SetChecked(false);
        EXPECT_FALSE(d.tabDistribuicaoRede->TabVisible());
        EXPECT_EQ(Lista().MainTable->FieldByName(QStringLiteral("DISTRIBUICAO_REDE"))->AsInteger(), 0);
        // The rows are still there after the unticking; only the save, answered with yes below,
        // removes them together with the flag on the order.
        EXPECT_EQ(coluna("codigo_cliente_1"), "2001|2001");
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrYes));
        Clica(d.B_Sair);
    });
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.pedido_distribuicao_rede"), "0");
    EXPECT_EQ(visto("SELECT distribuicao_rede FROM vorta_ven.pedido WHERE sequencial_pedido = 5"), "0");
}

TEST_F(DistribuicaoRede, AnItemStoredWhileTheOrderIsDistributedGetsItsRowWithTheItem)
{
    // Prepares product 1 with a line, a unit and a price entry, the data behind the item inserted
    // below.
    exec(conn(), R"SQL(
        UPDATE vorta_ven.produto SET sequencial_linha = 1, unidade = 'KG' WHERE sequencial_produto = 1;
        INSERT INTO vorta_ven.linha_representante VALUES (1, 1, 0);
        INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto) VALUES (10, 1);
    )SQL");
    Abre([&](TF_DigitacaoPedidoDetalhe& d) {
        data::TQuery& itens = *d.Q_Item_Pedido;
        itens.Insert();
        itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(5001);
        itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(2);
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(20);
        itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(40);
        // The key is already filled in before the save, so it can be read here and used to find
        // the item's distribution row.
        const std::string item
            = itens.FieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))->AsString().toStdString();
        vcl::Dispatch(&d, [&itens] { forms::GravaRegistro(itens, {}); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // Counted as another session sees it, so the item's row is already committed at this
        // point, before the order itself is saved or left.
        EXPECT_EQ(
            visto("SELECT count(*) FROM vorta_ven.pedido_distribuicao_rede WHERE sequencial_item_pedido = "
                + item),
            "1");
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("Dados alterados. Deseja gravar o registro?"), vcl::mrNo));
        Clica(d.B_Sair);
    });
}

// Column numbers are the one part of the statements that is not a bound
// value: only 1 to 50 get through.
struct CasoColuna
{
    const char* name;
    int coluna;
    bool valida;
};

// Tests both sides of each limit: 0 and 1, 50 and 51. The negative number covers a value far below
// the range.
const CasoColuna kCasosColuna[] = {{"First", 1, true}, {"Last", 50, true}, {"Zero", 0, false},
    {"FiftyFirst", 51, false}, {"Negative", -7, false}};

class ColunaCasos : public ::testing::TestWithParam<CasoColuna>
{
};

// An accepted number is simply appended to the prefix, so 50 gives "CODIGO_CLIENTE_50". Others
// must throw, so that no malformed name gets into a statement.
TEST_P(ColunaCasos, OnlyTheFiftyStoreColumnsHaveANameForSql)
{
    const CasoColuna& caso = GetParam();
    if (caso.valida)
        EXPECT_EQ(kalder2::ColunaDistribuicao("CODIGO_CLIENTE_", caso.coluna),
            QStringLiteral("CODIGO_CLIENTE_") + QString::number(caso.coluna));
    else
        EXPECT_THROW(kalder2::ColunaDistribuicao("CODIGO_CLIENTE_", caso.coluna), rtl::Exception);
}

INSTANTIATE_TEST_SUITE_P(Casos, ColunaCasos, ::testing::ValuesIn(kCasosColuna), testsupport::CaseName());

} // namespace
