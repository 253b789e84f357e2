#include "RomaneioFixture.h"
#include "support/CaseName.h"

#include "loadlists/U_Adiciona_Pedido_Romaneio.h"

#include "data/Database.h"
#include "data/Query.h"
#include "support/CaseName.h"
#include "vcl/DBGrid.h"
#include "vcl/GroupBox.h"
#include "vcl/Label.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>

#include <QString>

#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

using kalder2::TF_AdicionaPedidoRomaneio;
using testsupport::Clica;

namespace {

// Two stations on one load list: the window here and another session.
class RomaneioConcorrencia : public loadliststest::RomaneioTest
{
protected:
    // List 900 of this user, pending, with these orders at positions 1, 2, ...
    void Lista900(std::initializer_list<int> pedidos)
    {
        exec(conn(),
            "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, data, "
            "sequencial_regiao_venda, "
            "usuario_visto, expedido) VALUES (900, 1, '2024-03-14', 1, compat.session_user_upper(), 0)");
        int ordem = 0;
        for (int p : pedidos)
            exec(conn(),
                "UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = "
                    + std::to_string(++ordem) + " WHERE sequencial_pedido = " + std::to_string(p));
    }
    // The statement of another session, without failing the test from its thread.
    static bool Roda(PGconn* c, const std::string& sql)
    {
        PGresult* r = PQexec(c, sql.c_str());
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
        PQclear(r);
        return ok;
    }
};

TEST_F(RomaneioConcorrencia, AnOrderTakenMeanwhileByAnotherListIsRefusedNamingIt)
{
    for (int p : {11, 12})
        Pedido(p, orderstest::Tipo::Aprovado);
    TF_AdicionaPedidoRomaneio& j = Janela();
    ASSERT_EQ(j.Q_Pedidos->RecordCount(), 2);
    PGconn* b = openConnection();
    exec(b,
        "INSERT INTO vorta_ven.romaneio (sequencial_romaneio, codigo_empresa, expedido) VALUES (800, 1, 0);"
        "UPDATE vorta_ven.pedido SET sequencial_romaneio = 800, ordem_carregamento = 1 WHERE "
        "sequencial_pedido = 11");
    Seleciona(j.DBGrid1, {11, 12});
    Espera(
        QStringLiteral("Operação não permitida! O Pedido (11) já foi adicionado a outro romaneio. Os dados "
                       "foram recarregados."),
        vcl::mtWarning);
    Clica(j.b_Adiciona);
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(driver().PendingSteps(), 0);
    // Nothing of the click stays: order 12 is on no list either.
    EXPECT_EQ(RomaneioDe(11), "800");
    EXPECT_EQ(RomaneioDe(12), "");
    EXPECT_EQ(Posicoes("800"), "11:1");
    // The candidates were read again.
    EXPECT_EQ(j.Q_Pedidos->RecordCount(), 1);
}

TEST_F(RomaneioConcorrencia, AnOrderIsNotTakenOffAListSentMeanwhile)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    Lista900({11, 12});
    TF_AdicionaPedidoRomaneio& j = Janela();
    EscolheNoSeletor(900);
    Seleciona(j.DBGrid1, {13});
    Clica(j.b_Adiciona);
    ASSERT_EQ(Posicoes("900"), "11:1,12:2,13:3");
    Base().Commit();
    // Station A sends the list; this window still shows it pending.
    PGconn* a = openConnection();
    exec(a, "UPDATE vorta_ven.romaneio SET expedido = 1 WHERE sequencial_romaneio = 900");
    Seleciona(j.DBGrid2, {11});
    Espera(
        QStringLiteral("Operação não permitida! O Pedido (11) não está mais neste romaneio ou o romaneio já "
                       "foi enviado para a expedição. Os dados foram recarregados."),
        vcl::mtWarning);
    Clica(j.b_Remove);
    EXPECT_EQ(erros_, QStringList());
    EXPECT_EQ(driver().PendingSteps(), 0);
    EXPECT_EQ(Posicoes("900"), "11:1,12:2,13:3");
}

// Station B adds order 14 to list 900 and commits a moment later; this
// window adds 13 meanwhile. Positions are taken with the list locked.
TEST_F(RomaneioConcorrencia, TwoAddsAtOnceTakeDistinctPositions)
{
    for (int p : {11, 12, 13, 14})
        Pedido(p, orderstest::Tipo::Aprovado);
    Lista900({11, 12});
    PGconn* b = openConnection();
    Base().SetLockTimeoutMs(5000);
    TF_AdicionaPedidoRomaneio& j = Janela();
    std::promise<void> tomou;
    std::future<void> tomouF = tomou.get_future();
    std::atomic<bool> ok{true};
    std::thread estacaoB([&] {
        ok = Roda(b, "BEGIN")
            && Roda(b, "SELECT 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = 900 FOR UPDATE")
            && Roda(b,
                "UPDATE vorta_ven.pedido SET sequencial_romaneio = 900, ordem_carregamento = (SELECT "
                "max(ordem_carregamento) + 1 FROM vorta_ven.pedido WHERE sequencial_romaneio = 900) "
                "WHERE sequencial_pedido = 14 AND sequencial_romaneio IS NULL");
        tomou.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        ok = Roda(b, "COMMIT") && ok;
    });
    tomouF.wait();
    EscolheNoSeletor(900);
    Seleciona(j.DBGrid1, {13});
    Clica(j.b_Adiciona);
    estacaoB.join();
    EXPECT_TRUE(ok);
    EXPECT_EQ(erros_, QStringList());
    Base().Commit();
    EXPECT_EQ(visto("SELECT string_agg(sequencial_pedido || ':' || ordem_carregamento, ',' ORDER BY "
                    "sequencial_pedido) FROM vorta_ven.pedido WHERE sequencial_romaneio = 900"),
        "11:1,12:2,13:4,14:3");
}

// Another station holds an order or the list while this window adds or
// removes: the wait ends in a message that names the order or the list and
// the user who holds it, nothing of the click stays (not even the new list
// it began, which the next commit would otherwise store), and both grids
// show what is stored.
struct CasoEmUso
{
    const char* name;
    // The window shows list 900 with orders 11 and 12 (else no list yet).
    bool listaAberta;
    // What the other station holds, in one open transaction.
    const char* outraEstacao;
    char acao; // 'A' adds order 13, 'R' removes order 12
    const char* texto; // the message, "%1" the other station's user
    const char* posicoes; // list 900 afterwards, once this session commits
};

const CasoEmUso kCasosEmUso[] = {
    {"AnOrderAddedToANewList", false,
        "SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 13 FOR UPDATE", 'A',
        "O pedido 13 está sendo alterado por %1. Tente novamente.", ""},
    {"AnOrderAddedToTheOpenList", true,
        "SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 13 FOR UPDATE", 'A',
        "O pedido 13 está sendo alterado por %1. Tente novamente.", "11:1,12:2"},
    {"TheOpenListItself", true, "SELECT 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = 900 FOR UPDATE",
        'A', "O romaneio 900 está sendo alterado por %1. Tente novamente.", "11:1,12:2"},
    // The holder added orders: its list's lock row carries several lockers
    // (one per statement, as the program's savepoints leave them).
    {"TheOpenListAfterTheHolderAddedOrders", true,
        "SAVEPOINT a; SELECT 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = 900 FOR SHARE; "
        "RELEASE a; SAVEPOINT b; SELECT 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = 900 FOR "
        "UPDATE; RELEASE b",
        'A', "O romaneio 900 está sendo alterado por %1. Tente novamente.", "11:1,12:2"},
    {"AnOrderRemovedFromTheList", true,
        "SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 12 FOR UPDATE", 'R',
        "O pedido 12 está sendo alterado por %1. Tente novamente.", "11:1,12:2"},
};

void PrintTo(const CasoEmUso& c, std::ostream* os)
{
    *os << c.name;
}

class EmUsoPorOutraEstacao : public RomaneioConcorrencia, public ::testing::WithParamInterface<CasoEmUso>
{
};

TEST_P(EmUsoPorOutraEstacao, EndsNamingTheHolderAndLeavesNothingOfTheClick)
{
    const CasoEmUso& c = GetParam();
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    const bool comLista = c.listaAberta;
    if (comLista)
        Lista900({11});
    TF_AdicionaPedidoRomaneio& j = Janela();
    if (comLista) {
        // The list opened as the user does it: chosen for a first add, then
        // stored, so only this click is pending when it is refused.
        EscolheNoSeletor(900);
        Seleciona(j.DBGrid1, {12});
        Clica(j.b_Adiciona);
        ASSERT_EQ(erros_, QStringList());
        Base().Commit();
        ASSERT_EQ(Posicoes("900"), "11:1,12:2");
    }
    const std::string romaneios = scalar("SELECT count(*) FROM vorta_ven.romaneio");
    PGconn* b = openConnection();
    const QString usuarioB = QString::fromStdString(scalar(b, "SELECT upper(session_user)"));
    exec(b, "BEGIN");
    exec(b, c.outraEstacao);
    Base().SetLockTimeoutMs(300);
    if (c.acao == 'A') {
        Seleciona(j.DBGrid1, {13});
        Clica(j.b_Adiciona);
    } else {
        Seleciona(j.DBGrid2, {12});
        Clica(j.b_Remove);
    }
    exec(b, "ROLLBACK");
    EXPECT_EQ(erros_.join(QStringLiteral("; ")).toStdString(),
        QString::fromUtf8(c.texto).arg(usuarioB).toStdString());
    EXPECT_EQ(driver().PendingSteps(), 0);
    // The grids show what is stored, as before the click.
    EXPECT_TRUE(j.Q_Pedidos->Active());
    EXPECT_EQ(j.Q_Pedidos->RecordCount(), comLista ? 1 : 3);
    EXPECT_EQ(j.Q_Pedido_Romaneio->Active(), comLista);
    EXPECT_EQ(j.GroupBox2->Caption(),
        comLista ? QStringLiteral(" Romaneio Número - 900") : QStringLiteral("Romaneio"));
    if (comLista)
        EXPECT_EQ(j.Q_Pedido_Romaneio->RecordCount(), 2);
    else
        EXPECT_FALSE(j.b_enviar->Enabled());
    // The next commit stores nothing of the refused click.
    Base().Commit();
    EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.romaneio"), romaneios);
    EXPECT_EQ(Posicoes("900"), c.posicoes);
    EXPECT_EQ(RomaneioDe(13), "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EmUsoPorOutraEstacao, ::testing::ValuesIn(kCasosEmUso), testsupport::CaseName());

// Up and down moves of two stations on one list at the same time: the
// positions stay 1..n without a repeat.
TEST_F(RomaneioConcorrencia, OverlappingMovesKeepThePositionsOneToN)
{
    for (int p : {11, 12, 13, 14, 15})
        Pedido(p, orderstest::Tipo::Aprovado);
    Lista900({11, 12, 13, 14, 15});
    PGconn* estacoes[] = {openConnection(), openConnection()};
    std::atomic<int> falhas{0};
    auto move = [&](PGconn* c, int semente) {
        for (int i = 0; i < 60; ++i) {
            const int pedido = 11 + (i * 7 + semente) % 5;
            const char* rotina = (i + semente) % 2 ? "pkg_pedido.adianta_ordem_carregamento"
                                                   : "pkg_pedido.retarda_ordem_carregamento";
            if (!Roda(c, std::string("SELECT ") + rotina + "(900, " + std::to_string(pedido) + ")"))
                ++falhas;
        }
    };
    std::thread a(move, estacoes[0], 0);
    std::thread b(move, estacoes[1], 3);
    a.join();
    b.join();
    EXPECT_EQ(falhas.load(), 0);
    EXPECT_EQ(visto("SELECT string_agg(ordem_carregamento::text, ',' ORDER BY ordem_carregamento) FROM "
                    "vorta_ven.pedido WHERE sequencial_romaneio = 900"),
        "1,2,3,4,5");
}

// Station A holds list 900 in its open transaction; this window's add
// waits a bounded time and names the list and A's user. The row may also
// carry a multixact: locked by a foreign-key check of a third session.
struct CasoRomaneioEmUso
{
    const char* name;
    bool chaveEstrangeira;
};

const CasoRomaneioEmUso kCasosRomaneioEmUso[] = {
    {"HeldByOneSession", false},
    {"HeldByASessionAndAForeignKeyCheck", true},
};

class RomaneioEmUso : public RomaneioConcorrencia, public ::testing::WithParamInterface<CasoRomaneioEmUso>
{
};

TEST_P(RomaneioEmUso, AnAddWaitingForAnotherStationNamesTheListAndItsUser)
{
    for (int p : {11, 12, 13})
        Pedido(p, orderstest::Tipo::Aprovado);
    Lista900({11, 12});
    PGconn* chave = openConnection();
    if (GetParam().chaveEstrangeira) {
        exec(chave, "BEGIN");
        exec(chave, "SELECT 1 FROM vorta_ven.romaneio WHERE sequencial_romaneio = 900 FOR KEY SHARE");
    }
    PGconn* a = openConnection();
    exec(a, "BEGIN");
    exec(a, "UPDATE vorta_ven.romaneio SET data = data WHERE sequencial_romaneio = 900");
    if (GetParam().chaveEstrangeira) {
        // Seen by a third session: the row as it was, its xmax the multixact.
        ASSERT_EQ(visto("SELECT count(*) FROM pg_get_multixact_members((SELECT xmax FROM vorta_ven.romaneio "
                        "WHERE sequencial_romaneio = 900))"),
            "2");
    }
    const std::string usuarioA = scalar(a, "SELECT upper(session_user)");
    Base().SetLockTimeoutMs(300);
    TF_AdicionaPedidoRomaneio& j = Janela();
    EscolheNoSeletor(900);
    Seleciona(j.DBGrid1, {13});
    Clica(j.b_Adiciona);
    EXPECT_EQ(erros_,
        QStringList{QString::fromStdString(
            "O romaneio 900 está sendo alterado por " + usuarioA + ". Tente novamente.")});
    exec(a, "COMMIT");
    if (GetParam().chaveEstrangeira)
        exec(chave, "COMMIT");
    EXPECT_EQ(RomaneioDe(13), "");
}

INSTANTIATE_TEST_SUITE_P(
    Casos, RomaneioEmUso, ::testing::ValuesIn(kCasosRomaneioEmUso), testsupport::CaseName());

} // namespace
