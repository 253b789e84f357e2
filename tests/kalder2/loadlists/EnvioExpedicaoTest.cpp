/*
 * Sends a load list to dispatch from the window that builds it and checks what ends up in the
 * database and on screen. The fixture creates three approved orders, and a helper puts them on a
 * new list before each send. Case tables cover sends that go through, with or without reversing
 * the loading order, and sends that are refused. The last two tests look at transactions: a send
 * inside the caller's transaction leaves the commit to the caller, and a failed write undoes the
 * send but keeps the list.
 */
#include "RomaneioFixture.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"
#include "orders/U_DigitacaoPedido.h"

#include "data/Database.h"
#include "data/DatabaseRegistry.h"
#include "data/Query.h"
#include "vcl/DBGrid.h"
#include "vcl/Edit.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

using kalder2::TF_AdicionaPedidoRomaneio;

namespace loadliststest {
namespace {

class EnvioTest : public RomaneioTest
{
protected:
    // Three orders on a new list of the window, positions 1, 2, 3.
    std::string TresNaLista(TF_AdicionaPedidoRomaneio& j)
    {
        // The order of selection gives the positions: 11 gets 1, 12 gets 2 and 13 gets 3. The
        // list's number is then looked up through order 11.
        Seleciona(j.DBGrid1, {11, 12, 13});
        Clica(j.b_Adiciona);
        return RomaneioDe(11);
    }
    void SetUp() override
    {
        RomaneioTest::SetUp();
        for (int p : {11, 12, 13})
            Pedido(p, orderstest::Tipo::Aprovado);
    }
    data::TDatabase* Base() { return data::FindDatabaseRegistry(&app())->Find(QStringLiteral("Data_Base")); }
    // The word that closes a send that went through.
    void EsperaEnviado(const std::string& romaneio)
    {
        // Only registers the expected message, so it has to be called before the click on send.
        Espera(QStringLiteral("Romaneio ") + QString::fromStdString(romaneio)
                + QStringLiteral(" enviado para a expedição."),
            vcl::mtInformation);
    }
};

// Sending: the free window reverses the loading order when the company
// delivers in reverse; the window with loading order never does.
struct CasoEnvio
{
    const char* nome;
    bool carregamento;
    int ordemEntrega;
    // Pairs of order and loading position, sorted by order: "11:3" means that order 11 is loaded
    // third.
    std::string posicoes;
};

class EnvioCasos : public EnvioTest, public ::testing::WithParamInterface<CasoEnvio>
{
};

TEST_P(EnvioCasos, SendingMarksTheListSentWithItsObservationsAndCommits)
{
    const CasoEnvio& caso = GetParam();
    // Set before the window is opened, so that the window starts with this company setting.
    exec(conn(),
        "UPDATE vorta_ven.parametros SET utiliza_ordem_entrega = " + std::to_string(caso.ordemEntrega));
    TF_AdicionaPedidoRomaneio& j = Janela(caso.carregamento);
    const std::string romaneio = TresNaLista(j);
    j.Edit1->SetText(QStringLiteral("Carga refrigerada"));
    EsperaEnviado(romaneio);
    Clica(j.b_enviar);
    EXPECT_EQ(erros_, QStringList());
    // Read with visto, which doesn't see uncommitted work, as the transaction test below shows.
    // Finding the values here therefore proves the commit as well.
    EXPECT_EQ(
        visto("SELECT expedido || '|' || observacoes FROM vorta_ven.romaneio WHERE sequencial_romaneio = "
            + romaneio),
        "1|Carga refrigerada");
    EXPECT_EQ(visto("SELECT string_agg(sequencial_pedido || ':' || ordem_carregamento, ',' ORDER BY "
                    "sequencial_pedido) FROM vorta_ven.pedido WHERE sequencial_romaneio = "
                  + romaneio),
        caso.posicoes);
    // The no-list state, its totals empty like its grid; no pending list of the user remains.
    EXPECT_FALSE(j.Q_Pedido_Romaneio->Active());
    EXPECT_EQ(j.GroupBox2->Caption(), QStringLiteral("Romaneio"));
    EXPECT_EQ(j.Label4->Caption(), QStringLiteral("0"));
    EXPECT_EQ(j.Label5->Caption(), QStringLiteral("0,000"));
    EXPECT_TRUE(j.B_Sair->Enabled());
    EXPECT_FALSE(j.b_enviar->Enabled());
    EXPECT_FALSE(j.b_Romaneio->Visible());
    EXPECT_EQ(j.Edit1->Text(), QString());
    // Nothing scripted is left over, so the closing message did appear.
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// Reversing three orders turns position p into 4 - p: 1, 2, 3 becomes 3, 2, 1. The third case has
// the company setting on and still expects the original order, because there the window kind
// decides.
INSTANTIATE_TEST_SUITE_P(Janelas, EnvioCasos,
    ::testing::Values(CasoEnvio{"FreeWindowReverses", false, 1, "11:3,12:2,13:1"},
        CasoEnvio{"FreeWindowKeeps", false, 0, "11:1,12:2,13:3"},
        CasoEnvio{"LoadingOrderNeverReverses", true, 1, "11:1,12:2,13:3"}),
    [](const ::testing::TestParamInfo<CasoEnvio>& info) { return std::string(info.param.nome); });

// The refusals write nothing and leave the list pending and shown.
struct CasoRecusa
{
    const char* nome;
    const char* preparo;
    QString mensagem;
};

class RecusaCasos : public EnvioTest, public ::testing::WithParamInterface<CasoRecusa>
{
};

TEST_P(RecusaCasos, ARefusedSendWritesNothing)
{
    const CasoRecusa& caso = GetParam();
    TF_AdicionaPedidoRomaneio& j = Janela();
    const std::string romaneio = TresNaLista(j);
    // Runs after the list is built, so that the refusal comes from the send and not from adding
    // the orders.
    exec(conn(), caso.preparo);
    // An open query keeps the rows it has read; closing and opening it brings in the parameters
    // just changed.
    Lista().Q_Parametros->Close();
    Lista().Q_Parametros->Open();
    driver().ExpectMessage(caso.mensagem);
    Clica(j.b_enviar);
    EXPECT_EQ(scalar("SELECT expedido FROM vorta_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
    // The freight case also switches on the reversed order, so positions written before the
    // refusal would read 11:3,12:2,13:1.
    EXPECT_EQ(Posicoes(romaneio), "11:1,12:2,13:3");
    EXPECT_TRUE(j.Q_Pedido_Romaneio->Active());
    EXPECT_TRUE(j.b_enviar->Enabled());
    EXPECT_EQ(driver().PendingSteps(), 0);
}

// The freight case copies the order number into the freight mode, so 11, 12 and 13 each get a
// different one. The other case empties the parameters table, so no row says which order to use.
INSTANTIATE_TEST_SUITE_P(Recusas, RecusaCasos,
    ::testing::Values(
        CasoRecusa{"MixedFreight",
            "UPDATE vorta_ven.parametros SET validar_tipo_frete_romaneio = 1, utiliza_ordem_entrega = 1;"
            "UPDATE vorta_ven.pedido SET codigo_modalidade_frete = sequencial_pedido",
            QStringLiteral(
                "Atenção!\rNão podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete "
                "diferentes. Verifique!")},
        CasoRecusa{"NoSalesParameters", "DELETE FROM vorta_ven.parametros",
            QStringLiteral(
                "É necessário configurar o tipo da ordem do romaneio \rno programa de parâmetros de "
                "vendas. ")}),
    [](const ::testing::TestParamInfo<CasoRecusa>& info) { return std::string(info.param.nome); });

TEST_F(EnvioTest, InsideTheCallersTransactionTheSendNeitherCommitsNorRollsItBack)
{
    TF_AdicionaPedidoRomaneio& j = Janela();
    const std::string romaneio = TresNaLista(j);
    data::TDatabase* base = Base();
    // Opened by the caller, so the send has to work inside it and leave it open.
    base->StartTransaction();
    EsperaEnviado(romaneio);
    Clica(j.b_enviar);
    EXPECT_EQ(erros_, QStringList());
    EXPECT_TRUE(base->InTransaction());
    // scalar sees the flag already set, while visto on the next line doesn't even find the list:
    // the send has written but nothing is committed.
    EXPECT_EQ(scalar("SELECT expedido FROM vorta_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.romaneio"), "0");
    base->Commit();
    // Visible to visto only now, after the caller's own commit.
    EXPECT_EQ(visto("SELECT expedido FROM vorta_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "1");
}

TEST_F(EnvioTest, AFailedWriteUndoesOnlyTheSend)
{
    TF_AdicionaPedidoRomaneio& j = Janela();
    const std::string romaneio = TresNaLista(j);
    // Longer than the column: the update fails.
    j.Edit1->SetText(QString(4100, QLatin1Char('x')));
    Clica(j.b_enviar);
    // One error reaches the user, and the reads below still work, so the failure leaves the
    // connection usable.
    EXPECT_EQ(erros_.size(), 1);
    EXPECT_EQ(scalar("SELECT expedido FROM vorta_ven.romaneio WHERE sequencial_romaneio = " + romaneio), "0");
    // The list built before the send is still there, shown and pending.
    EXPECT_EQ(Posicoes(romaneio), "11:1,12:2,13:3");
    EXPECT_TRUE(j.Q_Pedido_Romaneio->Active());
    EXPECT_TRUE(j.b_enviar->Enabled());
}

} // namespace
} // namespace loadliststest
