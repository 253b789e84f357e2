/*
 * Tests how an order's detail window guards its money rules: client credit, per-order and per-day
 * limits, the minimum value of a charging species, and the checks on payment condition and
 * species. The tests prepare rows in SQL, open order 5 through Altera(), call a check or handler
 * of the detail inside vcl::Dispatch, and then compare results, fields and rows. Table-driven
 * cases cover the exact boundaries, and single tests cover whole dialogues. Expected messages are
 * registered with the driver before the call that raises them, and errors gather in the shared
 * erros_ list. Each action must leave the order in a state that can be closed, because Altera()
 * leaves the detail afterwards.
 */
#include "OrdersFixture.h"

#include "forms/ProtocoloRegistro.h"
#include "orders/U_DigitacaoPedido.h"
#include "orders/U_DigitacaoPedidoDetalhe.h"
#include "orders/U_Solicita_Alteracao_Limite_Credito_Detalhe.h"

#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Query.h"
#include "rtl/Exceptions.h"
#include "rtl/Math.h"
#include "vcl/DBEdit.h"
#include "vcl/Guard.h"
#include "vcl/Label.h"
#include "vcl/Panel.h"
#include "vcl/SpeedButton.h"

#include <gtest/gtest.h>

#include <QPointer>

#include <functional>
#include <string>

using kalder2::TF_DigitacaoPedido;
using kalder2::TF_DigitacaoPedidoDetalhe;
using orderstest::Tipo;

namespace {

const QString kDadosAlterados = QStringLiteral("Dados alterados. Deseja gravar o registro?");

// Order 5 of client 1001 (two items, 350.00 in all) opened in the detail.
// The client and its category are subject to the credit block; the finance
// area gives the client a limit of 1,000.00, a debt of 200.00 and 300.00 of
// pending orders, so 500.00 is available.
class Credito : public orderstest::OrdersTest
{
protected:
    using Acao = std::function<void(TF_DigitacaoPedidoDetalhe&, data::TQuery&)>;

    // Builds the common starting point. The tests then adjust single columns with further SQL
    // before opening the order, or between two calls while it is open.
    void SetUp() override
    {
        // The base set-up has to come first: the UPDATE statements below change rows that must
        // already exist, and an UPDATE that matches no row changes nothing without raising an
        // error.
        OrdersTest::SetUp();
        // The cgc_matriz given to client 1001 is the cgc that the limit tests later give to client
        // 2001, which is what makes 2001 its head office. The category update has no WHERE, so
        // every category gets the block and a zero tolerance.
        exec(conn(), R"SQL(
            UPDATE vorta_fin.cliente SET bloqueio_limite = 1, limite_pedido = 0, cgc_matriz = '99888777000100'
             WHERE codigo_cliente = 1001;
            UPDATE vorta_ven.categoria_pedido SET bloqueio_por_limite = 1, tolerancia = 0;
            INSERT INTO pkg_cliente.credito (codigo_cliente, limite_credito, valor_debito, pedidos_pendentes)
            VALUES (1001, 1000, 200, 300);
            UPDATE vorta_ven.produto SET sequencial_linha = 1, unidade = 'KG' WHERE sequencial_produto = 1;
            INSERT INTO vorta_ven.linha_representante VALUES (1, 1, 0);
            INSERT INTO vorta_ven.item_preco (sequencial_tabela_preco, sequencial_produto) VALUES (10, 1);
        )SQL");
        Pedido(5, Tipo::Incompleto);
    }

    // Opens order 5, hands the action the detail and the list's main table, and then leaves the
    // detail. An ASSERT_ that fails inside the action returns only from the action, so
    // DeixaDetalhe() still runs. Tests that edit the row therefore cancel it before returning, and
    // tests that raise the minimum lower it again.
    void Altera(const Acao& acao)
    {
        NoDetalhe(5, [&](TF_DigitacaoPedidoDetalhe& d) {
            acao(d, *Lista().MainTable);
            DeixaDetalhe(d);
        });
    }

    // A client of the same network: its own register, head office or branch.
    void Cliente(int codigo, const char* cgc, const char* matriz, double limitePedido)
    {
        // A null matriz is stored as NULL, which is how the head office itself is registered; a
        // branch passes the head office's cgc. The texts are pasted into the statement without
        // escaping, so they must not contain a quote.
        exec(conn(),
            "INSERT INTO vorta_fin.cliente (codigo_cliente, razao_social, cgc, cgc_matriz, limite_pedido) "
            "VALUES ("
                + std::to_string(codigo) + ", 'Rede', '" + cgc + "', "
                + (matriz ? "'" + std::string(matriz) + "'" : "NULL") + ", " + std::to_string(limitePedido)
                + ")");
    }

    // An order of one item worth `valor` for a client on a day.
    void OutroPedido(
        int sequencial, int cliente, const char* emissao, double valor, const char* situacao = "A")
    {
        // The order number also forms the item key by appending 01, so order 60 gets item 6001.
        // Each call therefore needs a number not yet in use. With a quantity of 1, the unit value
        // is the order's whole value.
        const std::string s = std::to_string(sequencial);
        exec(conn(),
            "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, data_emissao, "
            "codigo_cliente, situacao) VALUES ("
                + s + ", " + s + ", 1, '" + emissao + "', " + std::to_string(cliente) + ", '" + situacao
                + "');"
                  "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, "
                  "sequencial_produto, "
                  "codigo_produto, quantidade, valor_unitario) VALUES ("
                + s + "01, " + s + ", 1, 5001, 1, " + std::to_string(valor) + ")");
    }
};

// --- the credit check

struct CasoCredito
{
    const char* name;
    // An empty string means no extra SQL. It must not be null, because the test reads its first
    // character.
    const char* preparo; // SQL run before the order opens
    // The amount about to be added, passed to the check as it stands.
    double pendente;
    bool ultrapassa;
};

const CasoCredito kCreditos[] = {
    {"EqualToTheAvailablePasses", "", 500, false},
    {"ACentMoreIsRefused", "", 500.01, true},
    {"TheCategoryToleranceIsGrantedOnTop", "UPDATE vorta_ven.categoria_pedido SET tolerancia = 10", 600,
        false},
    {"ACentOverTheTolerance", "UPDATE vorta_ven.categoria_pedido SET tolerancia = 10", 600.01, true},
    {"ACategoryWithoutTheBlockNeverRefuses", "UPDATE vorta_ven.categoria_pedido SET bloqueio_por_limite = 0",
        100000, false},
    {"AClientWithoutTheBlockNeverRefuses", "UPDATE vorta_fin.cliente SET bloqueio_limite = 0", 100000, false},
    {"ACardOrderIsNeverRefused", "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT'", 100000, false},
    {"NoCreditLeftRefusesAnyValue", "UPDATE pkg_cliente.credito SET valor_debito = 700", 0.01, true},
};

class LimiteCredito : public Credito, public ::testing::WithParamInterface<CasoCredito>
{
};

// Runs one row of kCreditos: the extra SQL goes in before the detail opens, so that the order is
// loaded under the changed conditions.
TEST_P(LimiteCredito, ComparesThePendingValueWithTheAvailableCredit)
{
    const CasoCredito& c = GetParam();
    if (*c.preparo)
        exec(conn(), c.preparo);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        // Starts as false, the value that a check ending in an exception would also leave behind.
        // That is why erros_ must be empty before the result means anything.
        bool ultrapassa = false;
        vcl::Dispatch(&d, [&] { ultrapassa = d.UltrapassouLimiteCredito(c.pendente, false); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(ultrapassa, c.ultrapassa);
    });
}

// The last argument generates the test names. gtest needs them unique within the suite and made of
// letters, digits and underscores, so a new row's name must follow that.
INSTANTIATE_TEST_SUITE_P(Credit, LimiteCredito, ::testing::ValuesIn(kCreditos), testsupport::CaseName());

// --- the per-order limit

struct CasoPedido
{
    const char* name;
    // Limits stored for client 1001 and for its head office 2001. Zero on the client falls back to
    // the head office, a negative value lifts the limit without falling back, and zero on both
    // means no limit.
    double limiteCliente, limiteMatriz;
    bool cartao;
    // Added to the 350.00 already in the order: 350.00 + 650.00 reaches a limit of 1,000.00
    // exactly and passes, and 350.00 + 4,650.00 does the same for the head office's 5,000.00. One
    // cent more is refused.
    double pendente;
    bool ultrapassa;
};

// The order already holds 350.00.
const CasoPedido kPedidos[] = {
    {"TheClientsOwnLimitLetsTheOrderReachIt", 1000, 0, false, 650, false},
    {"ACentOverTheClientsLimit", 1000, 0, false, 650.01, true},
    {"TheClientsOwnLimitBeatsTheHeadOffices", 1000, 5000, false, 650.01, true},
    {"WithoutItsOwnTheHeadOfficesLimitApplies", 0, 5000, false, 4650, false},
    {"ACentOverTheHeadOfficesLimit", 0, 5000, false, 4650.01, true},
    {"ANegativeLimitMeansNoLimitEvenWithAHeadOffice", -1, 5000, false, 100000, false},
    {"NoLimitAnywhereMeansNoLimit", 0, 0, false, 100000, false},
    {"ACardOrderHasNoPerOrderLimit", 1000, 0, true, 100000, false},
};

class LimitePedido : public Credito, public ::testing::WithParamInterface<CasoPedido>
{
};

// Checks the limit on the size of one order, where the order's stored total counts together with
// the pending value. Unlike the per-day limit, this one does not apply to card orders.
TEST_P(LimitePedido, AddsThePendingValueToTheOrdersTotal)
{
    const CasoPedido& c = GetParam();
    exec(conn(),
        "UPDATE vorta_fin.cliente SET limite_pedido = " + std::to_string(c.limiteCliente)
            + " WHERE codigo_cliente = 1001");
    // Client 2001 is inserted even when its limit is zero, so the fallback finds a head office
    // without a limit rather than no head office.
    Cliente(2001, "99888777000100", nullptr, c.limiteMatriz);
    if (c.cartao)
        exec(conn(), "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT'");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // Confirms the base amount first; if the order did not total 350.00, the boundary values
        // in kPedidos would test nothing useful.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 350.0);
        bool ultrapassa = false;
        vcl::Dispatch(&d, [&] { ultrapassa = d.UltrapassouLimitePedido(c.pendente); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(ultrapassa, c.ultrapassa);
    });
}

INSTANTIATE_TEST_SUITE_P(PerOrder, LimitePedido, ::testing::ValuesIn(kPedidos), testsupport::CaseName());

// --- the per-day limit

struct CasoDia
{
    const char* name;
    // As for the single order, but the client's own limit and the network's limit also decide
    // whose orders are counted: with the network's limit, those of head office and branch; with
    // the client's own, only those of client 1001.
    double limiteCliente, limiteMatriz;
    // Each amount becomes one order, and zero creates none. In the first case 10,000.00 less
    // 4,000.00 and 3,000.00 leaves 3,000.00; the open order takes 350.00 of it, and 2,650.00
    // remains. With the client's own limit the sum is 10,000.00 less 7,000.00 of its own orders
    // less 350.00, again 2,650.00, while the network's 7,000.00 is ignored.
    double matriz, filial, cancelado, outroDia, doProprio; // other orders of the day
    bool cartao;
    double pendente;
    bool ultrapassa;
};

// The network: head office 2001, branch 3001 and the client 1001; the order
// itself holds 350.00, so 2,650.00 more makes an order of 3,000.00.
const CasoDia kDias[] = {
    {"TheNetworksOrdersOfTheDayLeaveTheRest", 0, 10000, 4000, 3000, 0, 0, 0, false, 2650, false},
    {"ACentOverWhatTheDayLeaves", 0, 10000, 4000, 3000, 0, 0, 0, false, 2650.01, true},
    {"CancelledOrdersAndOtherDaysDoNotCount", 0, 10000, 4000, 3000, 5000, 5000, 0, false, 2650, false},
    {"ADayUsedUpRefusesAnyValue", 0, 10000, 7000, 3000, 0, 0, 0, false, 0.01, true},
    {"TheClientsOwnOrdersCountWithoutANetworkLimit", 10000, 0, 4000, 3000, 0, 0, 7000, false, 2650, false},
    {"WithoutANetworkLimitOnlyTheClientsOwnCount", 10000, 0, 4000, 3000, 0, 0, 7000, false, 2650.01, true},
    {"ACardOrderStillHasTheDaysLimit", 0, 10000, 4000, 3000, 0, 0, 0, true, 2650.01, true},
    {"NoLimitMeansNoLimit", 0, 0, 4000, 3000, 0, 0, 7000, false, 100000, false},
};

class LimiteDia : public Credito, public ::testing::WithParamInterface<CasoDia>
{
};

// Builds a network of three clients with orders around the day of order 5 and checks which of them
// use up the daily limit.
TEST_P(LimiteDia, CountsTheDaysOtherOrders)
{
    const CasoDia& c = GetParam();
    // Only client 1001 is switched to 'D'. Cliente() does not set tipo_limite_pedido, so the head
    // office and the branch keep the column's default.
    exec(conn(),
        "UPDATE vorta_fin.cliente SET tipo_limite_pedido = 'D', limite_pedido = "
            + std::to_string(c.limiteCliente) + " WHERE codigo_cliente = 1001");
    Cliente(2001, "99888777000100", nullptr, c.limiteMatriz);
    Cliente(3001, "55444333000122", "99888777000100", 0);
    // Numbers start well away from order 5 and advance only when an order is really inserted.
    int n = 60;
    auto pedido = [&](double valor, int cliente, const char* dia, const char* situacao) {
        if (valor > 0)
            OutroPedido(n++, cliente, dia, valor, situacao);
    };
    // The head office's and the branch's orders carry different times on the same date, so the day
    // must be compared by date and not by exact timestamp. Situations 'A' and 'E' both count
    // towards the limit.
    pedido(c.matriz, 2001, "2024-03-15 08:00", "A");
    pedido(c.filial, 3001, "2024-03-15 17:30", "E");
    // Excluded by its situation 'C' although its date matches; the next order is excluded by its
    // date although its situation matches. Together they add 10,000.00 that would break the case
    // if either were counted.
    pedido(c.cancelado, 3001, "2024-03-15", "C");
    pedido(c.outroDia, 2001, "2024-03-14", "A");
    pedido(c.doProprio, 1001, "2024-03-15", "A");
    if (c.cartao)
        exec(conn(), "UPDATE vorta_fin.especie_cobranca SET tipo = 'CT'");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        bool ultrapassa = false;
        vcl::Dispatch(&d, [&] { ultrapassa = d.UltrapassouLimiteDia(c.pendente); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(ultrapassa, c.ultrapassa);
    });
}

INSTANTIATE_TEST_SUITE_P(PerDay, LimiteDia, ::testing::ValuesIn(kDias), testsupport::CaseName());

// --- failing closed and the item post

TEST_F(Credito, ALimitThatCannotBeReadRefusesTheItemInsteadOfLiftingTheLimit)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        data::TQuery& itens = *d.Q_Item_Pedido;
        itens.Insert();
        itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(5001);
        itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
        itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(1);
        itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(1);
        itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(1);
        // Switched on only after the detail has opened and the row is filled, so that the post is
        // the step that meets the failure.
        exec(conn(), "UPDATE pkg_cliente.credito SET falha = 'servidor financeiro indisponível'");
        // Posts as the form would. The error raised on the way ends in erros_ instead of escaping
        // from the test.
        vcl::Dispatch(&d, [&itens] { forms::GravaRegistro(itens, {}); });
        ASSERT_FALSE(erros_.isEmpty());
        EXPECT_TRUE(
            erros_.join(QStringLiteral("; ")).contains(QStringLiteral("servidor financeiro indisponível")))
            << erros_.join(QStringLiteral("; ")).toStdString();
        // A refused post leaves the new row in insert state, so the user's entry is not lost. It
        // must be cancelled before going on.
        EXPECT_EQ(itens.State(), data::dsInsert);
        vcl::Dispatch(&d, [&itens] { itens.Cancel(); });
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
        // Cleared so that the count below covers only the two direct checks.
        erros_.clear();
        // The failed statement took the test's change with it.
        exec(conn(), "UPDATE pkg_cliente.credito SET falha = 'servidor financeiro indisponível'");
        for (const auto& verifica : std::initializer_list<std::function<void()>>{
                 [&] { d.UltrapassouLimitePedido(0); }, [&] { d.UltrapassouLimiteDia(0); }}) {
            // Closing the credit query keeps a check from answering with figures it has already
            // fetched. Each of the two then has to read again and report the failure, which gives
            // exactly two errors.
            d.Q_Credito_Cliente->Close();
            vcl::Dispatch(&d, verifica);
        }
        EXPECT_EQ(erros_.size(), 2) << erros_.join(QStringLiteral("; ")).toStdString();
        // The failure is lifted before the action returns, since leaving the detail works with the
        // same data.
        exec(conn(), "UPDATE pkg_cliente.credito SET falha = NULL");
        erros_.clear();
    });
}

// Takes the boundary of the credit check through the item post itself: 500.01 is refused with a
// message, then 500.00 is stored and the order's total follows.
TEST_F(Credito, AnItemOverTheCreditIsRefusedWithTheLimitsMessageAndAnItemWithinIsStored)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        data::TQuery& itens = *d.Q_Item_Pedido;
        // Inserts an item and posts it. With a quantity of 1, the unit value and the total are
        // both the requested amount, and that amount is what the limit sees.
        auto novo = [&](double valor) {
            itens.Insert();
            itens.FieldByName(QStringLiteral("CODIGO_PRODUTO"))->SetAsInteger(5001);
            itens.FieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA"))->SetAsString(QStringLiteral("P"));
            itens.FieldByName(QStringLiteral("QUANTIDADE"))->SetAsFloat(1);
            itens.FieldByName(QStringLiteral("VALOR_UNITARIO"))->SetAsFloat(valor);
            itens.FieldByName(QStringLiteral("VALOR_TOTAL"))->SetAsFloat(valor);
            vcl::Dispatch(&d, [&itens] { forms::GravaRegistro(itens, {}); });
        };
        // Only one message is registered, for the first attempt; the second item has to pass
        // without any.
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral("Valor do Pedido Ultrapassou o limite de Crédito do Cliente !"))
                                   .Caption(QStringLiteral(".:: Advertência ::.")));
        novo(500.01);
        EXPECT_EQ(itens.State(), data::dsInsert);
        // Drops the refused row. The total is then still 350.00, which shows that the rejected
        // amount did not leak into the order.
        itens.Cancel();
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 350.0);
        novo(500);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "3");
        // 350.00 already stored plus the accepted 500.00.
        EXPECT_DOUBLE_EQ(m.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat(), 850.0);
    });
}

// Compares the two sources of the credit panel: the figures read live and those kept in the
// history table. Both receive the category's tolerance, but each starts from different amounts.
TEST_F(Credito, ThePanelShowsTheLiveFiguresAndTheReplicatedOnesWhenAsked)
{
    // Two history rows for the same client: the older one holds much larger figures, so picking
    // the wrong row would show at once. The extra instalment at 30 days gives the order a second
    // due date.
    exec(conn(), R"SQL(
        UPDATE vorta_ven.categoria_pedido SET tolerancia = 10;
        INSERT INTO vorta_ven.parcela_condicao VALUES (1, 30);
        INSERT INTO vorta_ven.historico_limite_credito_rpl (id_historico_limite_credito, codigo_cliente,
            data_atualizacao, valor_credito_total, valor_debito_financeiro, valor_debito_pedidos_pendentes,
            valor_disponivel, observacao, situacao)
        VALUES (1, 1001, '2024-03-15 09:00', 2000, 100, 400, 1500, 'Atualizado', 1),
               (2, 1001, '2024-03-14 09:00', 9000, 0, 0, 9000, 'Antigo', 1);
    )SQL");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        data::TQuery& c = *d.Q_Credito_Cliente;
        auto valor = [&c](const char* campo) { return c.FieldByName(QLatin1String(campo))->AsFloat(); };
        ASSERT_TRUE(c.Active());
        // From the live source: the tolerance is 10 percent of 1,000.00, the available value is
        // 500.00 + 100.00, and the total debt is 200.00 + 300.00.
        EXPECT_DOUBLE_EQ(valor("VALOR_CREDITO_TOTAL"), 1000.0);
        EXPECT_DOUBLE_EQ(valor("VALOR_TOLERANCIA_CTG"), 100.0);
        EXPECT_DOUBLE_EQ(valor("VALOR_DISPONIVEL"), 600.0);
        EXPECT_DOUBLE_EQ(valor("VALOR_DEBITO_TOTAL"), 500.0);
        // The due dates are counted from 15 March 2024: the day itself, and 30 days later, 14
        // April.
        EXPECT_EQ(c.FieldByName(QStringLiteral("VENCIMENTOS"))->AsString(),
            QStringLiteral("15/03/2024 - 14/04/2024"));
        EXPECT_EQ(c.FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->DisplayText(), QStringLiteral("600,00"));
        // Selects the history table as the source; the figures change only when
        // AtualizaCreditoCliente() runs again.
        d.vUtilizaLimiteCreditoRpl = 1;
        vcl::Dispatch(&d, [&d] { d.AtualizaCreditoCliente(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(d.vExecutouAtualizacaoLimiteCredCliente);
        // The latest refresh, its tolerance on top; the order on screen leaves the total debt.
        EXPECT_DOUBLE_EQ(valor("VALOR_CREDITO_TOTAL"), 2000.0);
        // 1,500.00 from the newer row plus 10 percent of its 2,000.00 limit. The debt below is
        // 100.00 + 400.00 less the 350.00 of the open order, which would otherwise be counted as
        // pending.
        EXPECT_DOUBLE_EQ(valor("VALOR_DISPONIVEL"), 1700.0);
        EXPECT_DOUBLE_EQ(valor("VALOR_DEBITO_TOTAL"), 150.0);
        EXPECT_EQ(c.FieldByName(QStringLiteral("OBSERVACAO_ATUALIZACAO"))->AsString(),
            QStringLiteral("Atualizado"));
        EXPECT_TRUE(d.btnAtualizaLimiteCredito->Visible());
        // Open in replicated mode the credit check uses the figures as they are.
        exec(conn(), "UPDATE vorta_ven.historico_limite_credito_rpl SET valor_disponivel = 0");
        // Starts as true so that a call which never finishes cannot pass. The stored value is now
        // 0, yet 1,700.00 is accepted, so the check used the figures already open in the panel and
        // did not read the table again.
        bool ultrapassa = true;
        vcl::Dispatch(&d, [&] { ultrapassa = d.UltrapassouLimiteCredito(1700, false); });
        EXPECT_FALSE(ultrapassa);
    });
}

// Follows the request button through three states: usable, visible but disabled without
// permission, and hidden when the client's analysis is done outside.
TEST_F(Credito, TheRequestButtonFollowsTheCompanysControlAndAnOutsideAnalysisShowsItsLogoInstead)
{
    exec(conn(),
        "UPDATE vorta_ven.parametros SET ativar_controle_anali_credito = 1;"
        "INSERT INTO vorta_ven.permissao_analise_credito VALUES (compat.session_user_upper(), 1);"
        "INSERT INTO vorta_fin.tipo_analise_credito VALUES (2, 'Externa', NULL)");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_TRUE(d.B_SolicitaCredito->Enabled());
        EXPECT_FALSE(d.pnlLogoAnaliseCredito->Visible());
        // Withdrawing the permission takes effect at the next refresh; the button stays in view
        // but cannot be pressed.
        NaSessao("UPDATE vorta_ven.permissao_analise_credito SET solicitar_credito = 0");
        vcl::Dispatch(&d, [&d] { d.AtualizaCreditoCliente(); });
        EXPECT_TRUE(d.B_SolicitaCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Enabled());
        // Analysis form 2 is the one registered as 'Externa' above. It replaces both credit
        // buttons with the logo panel and opens the logo query.
        NaSessao("UPDATE vorta_fin.cliente SET forma_analise_credito = 2 WHERE codigo_cliente = 1001");
        vcl::Dispatch(&d, [&d] { d.AtualizaCreditoCliente(); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(d.pnlLogoAnaliseCredito->Visible());
        EXPECT_FALSE(d.B_SolicitaCredito->Visible());
        EXPECT_FALSE(d.btnAtualizaLimiteCredito->Visible());
        EXPECT_TRUE(d.Q_LogoAnaliseCredito->Active());
    });
}

// --- the credit-limit request

TEST_F(Credito, ACreditRequestOfTheOrdersClientIsSavedAndItsWindowsGoWithIt)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // A QPointer becomes null when its object is destroyed, which is how the check after the
        // call can tell that the window was freed and not just hidden.
        QPointer<vcl::TForm> janela;
        // Registered before the button is pressed, because the callback runs while the modal
        // window is open and the outer call is still waiting.
        driver().ExpectModal(
            QStringLiteral("TF_Solicita_Alteracao_Limite_Credito_Detalhe"), [&](vcl::TForm& f) {
                // Casting to a reference throws if a different form opened, so the checks below
                // cannot run on the wrong window.
                auto& s = dynamic_cast<kalder2::TF_Solicita_Alteracao_Limite_Credito_Detalhe&>(f);
                janela = &f;
                data::TCustomQuery& r = *s.MainTable;
                EXPECT_EQ(r.State(), data::dsInsert);
                EXPECT_EQ(r.FieldByName(QStringLiteral("CGC"))->AsString(), QStringLiteral("11222333000181"));
                EXPECT_EQ(r.FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString(),
                    QStringLiteral("Cliente Um Ltda"));
                EXPECT_EQ(r.FieldByName(QStringLiteral("ORIGEM"))->AsString(), QStringLiteral("PD"));
                EXPECT_EQ(
                    r.FieldByName(QStringLiteral("INFO_SITUACAO"))->AsString(), QStringLiteral("Pendente"));
                EXPECT_EQ(s.LBL_CNPJ->Caption(), QStringLiteral("CNPJ "));
                // The client comes from the order, so its code cannot be changed here, nor can
                // another request be started.
                EXPECT_FALSE(s.DBE_Codigo->Enabled());
                EXPECT_FALSE(s.B_Novo->Enabled());
                // The same 1,000.00 less 200.00 less 300.00 that the order itself works with.
                EXPECT_EQ(
                    s.Q_Situacao_Cliente->FieldByName(QStringLiteral("VALOR_DISPONIVEL"))->AsFloat(), 500.0);
                r.FieldByName(QStringLiteral("VALOR_SOLICITADO"))->SetAsFloat(5000);
                r.FieldByName(QStringLiteral("MOTIVO"))->SetAsString(QStringLiteral("Compras de Páscoa"));
                vcl::Dispatch(s.B_Grava, [&s] { s.B_Grava->Click(); });
                EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
                // If saving did not set a modal result, the window is still open and has to be
                // left by its exit button; otherwise the modal call would not return.
                if (s.ModalResult() == vcl::mrNone)
                    vcl::Dispatch(s.B_Sair, [&s] { s.B_Sair->Click(); });
            });
        vcl::Dispatch(&d, [&d] { d.B_SolicitaCreditoClick(d.B_SolicitaCredito); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(janela.isNull());
        // Read with visto(), which does not see changes still pending on the session, so the
        // request must have been committed. Situation 'P' is what the window showed as "Pendente".
        EXPECT_EQ(visto("SELECT codigo_cliente || ' ' || valor_solicitado || ' ' || situacao || ' ' || "
                        "origem || ' ' || "
                        "motivo || ' ' || to_char(data, 'YYYY-MM-DD') FROM vorta_fin.limite_solicitacao"),
            "1001 5000 P PD Compras de Páscoa 2024-03-15");
        // Without a client there is nothing to ask for.
        m.Edit();
        // Removes the client only in the edited row; the Cancel() below restores it before the
        // detail is left.
        m.FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->Clear();
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("É Necessário Selecionar um Cliente Para Solicitar Crédito"))
                .Icon(vcl::mtInformation));
        vcl::Dispatch(&d, [&d] { d.B_SolicitaCreditoClick(d.B_SolicitaCredito); });
        m.Cancel();
    });
}

// --- the minimum order value of the species

class PedidoMinimo : public Credito
{
protected:
    // There is no WHERE, so every representative's species gets this minimum. Zero lets any order
    // through.
    void Minimo(double valor)
    {
        exec(conn(), "UPDATE vorta_fin.especie_cobranca_repres SET pedido_minimo = " + std::to_string(valor));
    }
    // Runs the check as saving, closing or leaving does; true when it refused.
    bool Valida(TF_DigitacaoPedidoDetalhe& d, bool& resultado)
    {
        // Assumes refusal and is cleared only when ValidaPedidoMinimo() returns normally. A
        // refusal leaves by an exception that Dispatch absorbs, so resultado then keeps the value
        // it had before.
        bool recusou = true;
        vcl::Dispatch(&d, [&] {
            resultado = d.ValidaPedidoMinimo();
            recusou = false;
        });
        return recusou;
    }
    static QString Texto(const char* minimo)
    {
        // The minimum is passed as it is displayed, with a point for thousands and a comma for
        // decimals. The species number is fixed at 1, that of order 5.
        return QStringLiteral("O Valor do pedido está abaixo do valor mínimo ( ") + QLatin1String(minimo)
            + QStringLiteral(" ) para a Espécie Pagamento ( 1 )!");
    }
};

// 350.00 against a minimum of 1,000.00. Besides the message, the refusal must reset the flags that
// describe the action in progress, or the window would go on as if the save were still running.
TEST_F(PedidoMinimo, SavingBelowTheMinimumIsRefusedWithTheMinimumAndTheSpecies)
{
    Minimo(1000);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        d.GravandoPedido = true;
        // Set to true beforehand so that its change to false can be seen; the test at the minimum
        // starts from false for the same reason.
        d.permiteFechar = true;
        driver().ExpectMessage(testsupport::Message(Texto("1.000,00")).Icon(vcl::mtError));
        bool resultado = false;
        EXPECT_TRUE(Valida(d, resultado));
        EXPECT_FALSE(d.GravandoPedido);
        EXPECT_FALSE(d.permiteFechar);
        EXPECT_FALSE(d.FechandoPedido);
        EXPECT_FALSE(d.exibeMensagem);
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        // Leaving runs the check again: the fixture's order may go.
        Minimo(0);
    });
}

TEST_F(PedidoMinimo, AtTheMinimumTheOrderGoesOn)
{
    // Exactly the order's total: the minimum itself is accepted.
    Minimo(350);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        d.FechandoPedido = true;
        d.permiteFechar = false;
        bool resultado = false;
        EXPECT_FALSE(Valida(d, resultado));
        EXPECT_TRUE(resultado);
        EXPECT_TRUE(d.permiteFechar);
        EXPECT_FALSE(d.exibeMensagem);
    });
}

TEST_F(PedidoMinimo, AnOrderWhoseItemsAreAllCancelledIsBelowAnyMinimum)
{
    // One cent is enough, because cancelled items add nothing and the order counts as 0.00.
    Minimo(0.01);
    // Marked before the detail opens, so the items are already cancelled when they are loaded.
    exec(conn(), "UPDATE vorta_ven.item_pedido SET rotulo = 'CANCELADO' WHERE sequencial_pedido = 5");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        d.GravandoPedido = true;
        driver().ExpectMessage(testsupport::Message(Texto("0,01")).Icon(vcl::mtError));
        bool resultado = false;
        EXPECT_TRUE(Valida(d, resultado));
        Minimo(0);
    });
}

TEST_F(PedidoMinimo, AnItemShippedAtZeroQuantityNeverRefuses)
{
    // The order's 350.00 is far below this minimum, so passing can only come from the shipped item
    // and not from the value.
    Minimo(1000);
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET expedido = 1, quantidade_expedido = 0 WHERE sequencial_item_pedido "
        "= 501");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        d.GravandoPedido = true;
        bool resultado = false;
        EXPECT_FALSE(Valida(d, resultado));
        EXPECT_TRUE(resultado);
        // A single item shipped at quantity zero is enough to waive the check for the whole order.
        EXPECT_EQ(d.qtd_item_expedido, 1);
        EXPECT_TRUE(d.permiteFechar);
    });
}

TEST_F(PedidoMinimo, AClientWithItsOwnSpeciesIsNotChecked)
{
    Minimo(1000);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        d.GravandoPedido = true;
        // Marks the client as having its own species, which skips the minimum. exibeMensagem stays
        // true here, whereas the tests that do check the value end with it false.
        d.especie_pagamento_cliente = 1;
        bool resultado = false;
        EXPECT_FALSE(Valida(d, resultado));
        EXPECT_TRUE(resultado);
        EXPECT_TRUE(d.exibeMensagem);
    });
}

// When the user is leaving, the refusal also asks whether to go on typing. OK means staying, so
// the exit is called off and the items are kept.
TEST_F(PedidoMinimo, LeavingAndGoingOnTypingKeepsTheWindowAndTheItems)
{
    Minimo(1000);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        // The sair flag is what adds the question to the message; saving alone shows just the
        // text.
        d.GravandoPedido = d.sair = true;
        driver().ExpectMessage(testsupport::Message(
            Texto("1.000,00") + QStringLiteral("\nDeseja continuar digitando o pedido?"), vcl::mrOk)
                                   .Buttons({vcl::mbOK, vcl::mbCancel}));
        bool resultado = false;
        EXPECT_TRUE(Valida(d, resultado));
        EXPECT_FALSE(d.sair);
        EXPECT_FALSE(d.permiteFechar);
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
        Minimo(0);
    });
}

// Covers the two-step exit: Cancel on the first message only leads to a plain question, and the
// items are deleted only after a Yes to that.
TEST_F(PedidoMinimo, LeavingWithCancelAsksPlainlyBeforeTheItemsGo)
{
    Minimo(1000);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        const QString pergunta = QStringLiteral(
            "Os itens deste pedido serão excluídos. Confirma a exclusão dos itens e a saída do pedido?");
        // Saying no to the plain question keeps everything.
        d.GravandoPedido = d.sair = true;
        // Two messages are expected, in this order. The first answer is Cancel, the second No,
        // which counts as a refusal like staying does.
        driver().ExpectMessage(testsupport::Message(
            Texto("1.000,00") + QStringLiteral("\nDeseja continuar digitando o pedido?"), vcl::mrCancel));
        driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrNo).Icon(vcl::mtConfirmation));
        bool resultado = false;
        EXPECT_TRUE(Valida(d, resultado));
        EXPECT_FALSE(d.permiteFechar);
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
        // Other work pending on the session stays pending.
        NaSessao("UPDATE vorta_fin.cliente SET fone = '6299999' WHERE codigo_cliente = 1001");
        // Set again because the refused attempt has reset the state of leaving.
        d.GravandoPedido = d.sair = true;
        driver().ExpectMessage(testsupport::Message(
            Texto("1.000,00") + QStringLiteral("\nDeseja continuar digitando o pedido?"), vcl::mrCancel));
        driver().ExpectMessage(testsupport::Message(pergunta, vcl::mrYes));
        // This time the check returns normally with true: once the items are gone, the order may
        // be left even though it does not reach the minimum.
        EXPECT_FALSE(Valida(d, resultado));
        EXPECT_TRUE(resultado);
        EXPECT_TRUE(d.permiteFechar);
        EXPECT_FALSE(d.FechandoPedido);
        EXPECT_EQ(
            scalar(conn(), "SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "0");
        // The deletion is visible on conn() but not to visto(), so it is still uncommitted. The
        // phone change made just before is in the same position, which shows that deleting the
        // items did not commit unrelated work.
        EXPECT_EQ(visto("SELECT count(*) FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5"), "2");
        EXPECT_EQ(visto("SELECT coalesce(fone, 'nenhum') FROM vorta_fin.cliente WHERE codigo_cliente = 1001"),
            "nenhum");
        EXPECT_TRUE(d.Q_Item_Pedido->IsEmpty());
    });
}

// --- payment condition and charging species

TEST_F(Credito, AConditionIsCheckedForTheClientItsInstalmentsAndThePriceTable)
{
    // Condition 2 belongs to situation 1 and condition 4 to situation 2, so only the first can
    // suit the client. Price table 10 accepts condition 1 alone at this point, which leaves
    // condition 2 authorised for the client but not for the table.
    exec(conn(), R"SQL(
        INSERT INTO vorta_ven.condicao_pagamento VALUES (2, 2, 'Trinta dias'), (4, 4, 'Outra situação');
        INSERT INTO vorta_ven.parcela_condicao VALUES (2, 30), (4, 30);
        INSERT INTO vorta_fin.condicao_situacao VALUES (2, 1, NULL), (4, 2, NULL);
        UPDATE vorta_ven.tabela_preco SET tipo_preco = 'CA';
        INSERT INTO vorta_ven.tabela_preco_condicao (sequencial_tabela_preco, sequencial_condicao_pagamento)
        VALUES (10, 1);
    )SQL");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        auto digita = [&](const char* codigo) {
            m.Edit();
            m.FieldByName(QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"))->SetAsString(QLatin1String(codigo));
            // Calls the exit handler directly, since setting the field from code does not move the
            // focus.
            vcl::Dispatch(&d, [&d] { d.DBEdit6Exit(d.DBEdit6); });
        };
        // Of another situation, unknown and "0".
        for (const char* codigo : {"4", "99"}) {
            driver().ExpectMessage(testsupport::Message(
                QStringLiteral("Esta Condição de Pagamento não é autorizada para este Cliente!"))
                                       .Icon(vcl::mtError));
            digita(codigo);
        }
        // A refused condition is cleared from the row.
        for (const char* c :
            {"CODIGO_CONDICAO_PAGAMENTO", "DESCRICAO_CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            EXPECT_TRUE(m.FieldByName(QLatin1String(c))->IsNull()) << c;
        EXPECT_FALSE(d.CondicaoPagamento_OK);
        m.Cancel();
        // Zero is a code like any other and finds the condition with key 1; it must not be treated
        // as an empty entry.
        digita("0");
        EXPECT_EQ(
            m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsString(), QStringLiteral("1"));
        m.Cancel();
        // Authorised, but not a condition of the order's price table.
        driver().ExpectMessage(testsupport::Message(
            QStringLiteral(
                "Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"))
                                   .Icon(vcl::mtWarning));
        digita("2");
        EXPECT_TRUE(m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->IsNull());
        m.Cancel();
        // Adding condition 2 to the price table is the only change before the same code is typed
        // again, so the earlier refusal came from the table alone.
        exec(conn(),
            "INSERT INTO vorta_ven.tabela_preco_condicao (sequencial_tabela_preco, "
            "sequencial_condicao_pagamento) VALUES (10, 2)");
        digita("2");
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_TRUE(d.CondicaoPagamento_OK);
        EXPECT_EQ(
            m.FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsString(), QStringLiteral("2"));
        EXPECT_EQ(m.FieldByName(QStringLiteral("DESCRICAO_CONDICAO_PAGAMENTO"))->AsString(),
            QStringLiteral("Trinta dias"));
        m.Cancel();
    });
}

struct CasoEspecie
{
    const char* name;
    const char* preparo;
    // With 0 the species is looked up in the representative's list, with 1 in the client's own.
    int especieCliente; // especie_pagamento_cliente
    const char* aviso; // nullptr: accepted
};

// Every case enters species 2 under condition 1. In "NotInTheClientsOwnList" the representative
// does have species 2, yet it is refused: the client's list replaces the representative's and does
// not add to it. In the last case the representative's entry is deleted, but the setting of 1
// turns the list check off.
const CasoEspecie kEspecies[] = {
    {"TheRepresentativesSpecies", "", 0, nullptr},
    {"NotAllowedWithTheCondition", "INSERT INTO pkg_especie_cobranca.recusa VALUES (2, 1)", 0,
        "Essa Espécie Cobrança não localizada ou não permitida para a Condição de Pagamento!"},
    {"NotTheRepresentatives", "DELETE FROM vorta_fin.especie_cobranca_repres WHERE id_especie_cobranca = 2",
        0, "Essa Espécie Cobrança não é deste Representante!"},
    {"NotInTheClientsOwnList", "", 1, "Essa Espécie Cobrança não é autorizada para este Cliente!"},
    {"InTheClientsOwnList",
        "INSERT INTO vorta_fin.especie_cobranca_cliente VALUES (1, 1001, 1), (2, 1001, 0)", 1, nullptr},
    {"ListsUncheckedWhenTheClientChoosesTheSpecies",
        "UPDATE vorta_ven.parametros SET busca_especie_cobranca_venda = 1;"
        "DELETE FROM vorta_fin.especie_cobranca_repres WHERE id_especie_cobranca = 2",
        0, nullptr},
};

class EspecieCobranca : public Credito, public ::testing::WithParamInterface<CasoEspecie>
{
};

TEST_P(EspecieCobranca, IsCheckedAgainstTheConditionAndItsList)
{
    const CasoEspecie& c = GetParam();
    // Runs before the case's own SQL, so that a case can delete the representative's entry or turn
    // busca_especie_cobranca_venda back on.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, valida_minimo_parcelas,
            valor_minimo_parcela) VALUES (2, 'Cartão', 'CT', 1, 1234.5);
        INSERT INTO vorta_fin.especie_cobranca_repres VALUES (2, 1, 0);
        UPDATE vorta_ven.parametros SET busca_especie_cobranca_venda = 0;
    )SQL");
    if (*c.preparo)
        exec(conn(), c.preparo);
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery& m) {
        // Set by hand on the open window, so the case decides which list applies whatever was
        // loaded.
        d.especie_pagamento_cliente = c.especieCliente;
        m.Edit();
        m.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->SetAsInteger(2);
        if (c.aviso)
            driver().ExpectMessage(testsupport::Message(QString::fromUtf8(c.aviso)).Icon(vcl::mtWarning));
        vcl::Dispatch(&d, [&d] { d.DBEdit11Exit(d.DBEdit11); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
        EXPECT_EQ(d.EspeciePagamento_OK, c.aviso == nullptr);
        if (!c.aviso) {
            EXPECT_EQ(
                m.FieldByName(QStringLiteral("TIPO_ESPECIE_COBRANCA"))->AsString(), QStringLiteral("CT"));
            // An accepted species also fills the fields that depend on it; the minimum instalment
            // of 1234.5 is shown with separators and two decimals.
            EXPECT_EQ(m.FieldByName(QStringLiteral("DESCR_VALOR_MIN_PARCELA"))->AsString(),
                QStringLiteral("1.234,50"));
            EXPECT_TRUE(d.pnlSituacaoPagamento->Visible());
        }
        m.Cancel();
    });
}

INSTANTIATE_TEST_SUITE_P(Species, EspecieCobranca, ::testing::ValuesIn(kEspecies), testsupport::CaseName());

// Refusing species 1 under condition 1 leaves the lookup with nothing to offer. The message names
// the representative or the client, depending on which list was used.
TEST_F(Credito, TheSpeciesLookupSaysWhenTheListHasNoSpeciesForTheCondition)
{
    exec(conn(), R"SQL(
        UPDATE vorta_ven.parametros SET busca_especie_cobranca_venda = 0;
        INSERT INTO pkg_especie_cobranca.recusa VALUES (1, 1);
    )SQL");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("As Espécies de Cobrança permitidas neste "
                                                "Representante não estão cadastradas na Condição, "
                                                "verifique!"))
                .Icon(vcl::mtWarning));
        vcl::Dispatch(&d, [&d] { d.B_EspeciePagamentoClick(d.B_EspeciePagamento); });
        d.especie_pagamento_cliente = 1;
        driver().ExpectMessage(
            testsupport::Message(QStringLiteral("As Espécies de Cobrança permitidas neste Cliente "
                                                "não estão cadastradas na Condição, verifique!"))
                .Icon(vcl::mtWarning));
        vcl::Dispatch(&d, [&d] { d.B_EspeciePagamentoClick(d.B_EspeciePagamento); });
        EXPECT_TRUE(erros_.isEmpty()) << erros_.join(QStringLiteral("; ")).toStdString();
    });
}

// Checks the order of preference for the default species by adding better sources one at a time
// and asking again.
TEST_F(Credito, TheDefaultSpeciesIsTheClientsMarkedOneElseTheLastInvoicedElseTheCompanys)
{
    // Order 71 is the latest with situation 'F' and carries species 3. Order 72 is newer but has
    // situation 'A', so its species 1 must not be taken.
    exec(conn(), R"SQL(
        INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, descricao, tipo)
        VALUES (2, 'Dois', 'CA'), (3, 'Três', 'CH'), (4, 'Quatro', 'AV');
        UPDATE vorta_ven.parametros SET id_especie_cobranca_padrao = 4;
        INSERT INTO vorta_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
            situacao, data_criacao, id_especie_cobranca)
        VALUES (70, 1, 1001, 1, 'F', '2024-01-01', 2), (71, 1, 1001, 1, 'F', '2024-02-01', 3),
               (72, 1, 1001, 1, 'A', '2024-03-01', 1);
    )SQL");
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        auto padrao = [&d](double categoria) {
            // A value that no expectation uses, so a lookup that fails cannot look like a result.
            double especie = -1;
            vcl::Dispatch(&d, [&] { especie = d.buscaEspecieCobrancaPadrao(1, 1001, categoria, 1); });
            return especie;
        };
        EXPECT_EQ(padrao(1), 3.0);
        // Category 9 has no earlier orders, so the search falls through to the company's default,
        // species 4.
        EXPECT_EQ(padrao(9), 4.0);
        // Species 1 is the marked one in the client's list and now wins over the 3 taken from past
        // orders.
        exec(conn(), "INSERT INTO vorta_fin.especie_cobranca_cliente VALUES (2, 1001, 0), (1, 1001, 1)");
        EXPECT_EQ(padrao(1), 1.0);
        exec(conn(), "INSERT INTO pkg_especie_cobranca.recusa VALUES (1, 1)");
        // With the marked species refused for the condition, the client's other listed species is
        // used, still ahead of the 3 from past orders.
        EXPECT_EQ(padrao(1), 2.0);
    });
}

// The two stored items lock both the field and its search button, and removing them unlocks both.
TEST_F(Credito, TheConditionIsLockedOnceTheOrderHasAStoredItem)
{
    Altera([&](TF_DigitacaoPedidoDetalhe& d, data::TQuery&) {
        vcl::Dispatch(&d, [&d] { d.HabilitaCondicaoPagamento(); });
        EXPECT_FALSE(d.DBEdit6->Enabled());
        EXPECT_FALSE(d.B_CondicaoPagamento->Enabled());
        // Deletes the rows in the database and not through Q_Item_Pedido, so the lock has to
        // follow what is stored.
        NaSessao("DELETE FROM vorta_ven.item_pedido WHERE sequencial_pedido = 5");
        vcl::Dispatch(&d, [&d] { d.HabilitaCondicaoPagamento(); });
        EXPECT_TRUE(d.DBEdit6->Enabled());
        EXPECT_TRUE(d.B_CondicaoPagamento->Enabled());
    });
}

} // namespace
