/*
 * Exercises the card checkout, from creating a payment link to capture and void, against a fake
 * card API and a real test database. Each operation takes the order's key, obtains a bearer token,
 * sends one request and, on a usable answer, moves the order and adds a history row; it returns OK
 * or a message for the user. The tests compare what the fake received with what the tables hold
 * afterwards. The later groups cover answers that cannot be read, redirects, slow or failing
 * servers, and links created at the operator but never recorded on the order.
 */
#include "ServicesFixture.h"

#include "rtl/DateTime.h"
#include "services/Cielo.API.Checkout.h"
#include "services/VelmoroCheckout.API.Conn.h"
#include "support/CaseName.h"
#include "support/fakes/FakeCardApi.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProgressDialog>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <functional>

#include <libpq-fe.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

using kalder2::TCieloCheckout;
using testsupport::FakeAnswer;
using testsupport::FakeCardApi;

namespace servicestest {
namespace {

// Resource names as the checkout looks them up. SetUp gives them ids 2 to 9, after the Token
// resource, which has id 1.
const char* const kResources[] = {"CriarLinkPagamento", "AtualizarLinkPagamento", "ConsultarLinkPagamento",
    "ExcluirLinkPagamento", "ConsultarPagamentoIDLink", "ConsultarPagamentoCheckoutOrderNumber",
    "CapturarTransacao", "CancelarTransacao"};

// Base of the checkout tests: one API registration, two kinds of charge and one order with two
// items. Derived fixtures add their own server, connection or child process. The helpers write and
// read the tables directly, so a check does not depend on the code under test.
class CieloTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        api_.setClientCredentials(QStringLiteral("client-id"), QStringLiteral("client-secret"));
        // The stored address ends in a slash because the resource paths inserted below begin
        // without one. The credentials match those given to the fake; a test that wants a refused
        // token changes only the stored password.
        insertApi(1, api_.baseUrl() + QLatin1Char('/'), QStringLiteral("client-id"),
            QStringLiteral("client-secret"));
        insertRecurso(1, 1, QStringLiteral("Token"), QStringLiteral("api/v1/token"));
        int id = 2;
        for (const char* name : kResources) {
            const QString n = QString::fromLatin1(name);
            // Capture, void and the query by order number go to the orders path; the other five
            // names contain neither word and go to products.
            const QString path
                = n.contains(QLatin1String("Transacao")) || n.contains(QLatin1String("OrderNumber"))
                ? QStringLiteral("api/v1/orders")
                : QStringLiteral("api/v1/products");
            insertRecurso(id++, 1, n, path);
        }
        // Kind 1 has the integration switched on and is the one the order uses. Kind 2 differs
        // only in tipo_integracao_api = 0, and the NotConfigured case moves the order to it.
        exec(conn(),
            "INSERT INTO vorta_fin.especie_cobranca (id_especie_cobranca, tipo, tipo_integracao_api, "
            "id_integracao_api) VALUES (1, 'CT', 1, 1), (2, 'CT', 0, 1)");
        // The first description is longer than the link description shows, and the second product
        // has no weight and is sold by the litre. Together they cover name shortening and the
        // weight fallback of one kilogram a litre.
        exec(conn(),
            "INSERT INTO vorta_mat.produto (codigo_produto, descricao, tipo_unidade, peso_liquido) VALUES "
            "(10, 'Queijo Minas Frescal Especial', 'U', 0.5), (11, 'Leite', 'L', NULL)");
        // The pre-authorised 150 is the amount the link must carry, sent as 15000 cents. The items
        // come to nearly the same, 4 x 25 + 3 x 16.6667 = 150.0001, so the amount sent is a round
        // one only when it is taken or rounded to cents.
        exec(conn(),
            "INSERT INTO vorta_ven.pedido (sequencial_pedido, numero_pedido, id_especie_cobranca, "
            "data_entrega, valor_pre_autorizacao) VALUES (100, 5001, 1, localtimestamp + interval '5 days', "
            "150)");
        exec(conn(),
            "INSERT INTO vorta_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, codigo_produto, "
            "quantidade, valor_unitario) VALUES (1, 100, 10, 4, 25), (2, 100, 11, 3, 16.6667)");
        // The total limit of 3000 ms lies below the 4000 ms delay used by the slow-server tests,
        // so an unanswered request ends by itself.
        net::HttpSettings settings;
        settings.ConnectTimeoutMs = 2000;
        settings.TotalTimeoutMs = 3000;
        checkout_ = new TCieloCheckout(owner());
        checkout_->SetHttpSettings(settings);
    }

    // Takes the SET list as raw SQL, so a test can change several columns of order 100 in one
    // call.
    void setOrder(const std::string& assignments)
    {
        exec(conn(), "UPDATE vorta_ven.pedido SET " + assignments + " WHERE sequencial_pedido = 100");
    }
    // The argument may be any SQL expression, not only a column. Joining with || gives NULL as
    // soon as one operand is NULL, which is why checks on cleared columns wrap them in coalesce.
    std::string order(const std::string& column)
    {
        return scalar("SELECT " + column + " FROM vorta_ven.pedido WHERE sequencial_pedido = 100");
    }
    // Reads from the newest history row, by id. A test that adds a row and then runs an operation
    // sees the operation's row, if it wrote one.
    std::string history(const std::string& column)
    {
        return scalar("SELECT " + column
            + " FROM vorta_ven.historico_transacao_cartao ORDER BY id_historico_transacao_cartao DESC LIMIT "
              "1");
    }
    std::string historyCount() { return scalar("SELECT count(*) FROM vorta_ven.historico_transacao_cartao"); }
    // Adds an earlier event with status 1 for order 100, by default an authorisation that holds
    // for another day. Ids come from the table's own sequence, so rows written later by the
    // checkout sort after it.
    void addHistory(double valor, const std::string& op = "A",
        const std::string& vigencia = "localtimestamp + interval '1 day'")
    {
        exec(conn(),
            "INSERT INTO vorta_ven.historico_transacao_cartao (id_historico_transacao_cartao, "
            "sequencial_pedido, operacao, valor, status, vigencia_autorizacao) VALUES "
            "(nextval('vorta_ven.sq_historico_transacao_cartao'), 100, '"
                + op + "', " + std::to_string(valor) + ", 1, " + vigencia + ")");
    }
    // Gives fake and database the same token with an hour left, so the test's request goes
    // straight to its resource and no token request mixes into the counts.
    void validToken()
    {
        api_.acceptToken(QStringLiteral("stored-token"));
        exec(conn(),
            "UPDATE vorta_mat.integracao_api SET token = 'stored-token', "
            "validade_token = localtimestamp + interval '1 hour'");
    }
    // Counts by prefix, so the products path also covers its sub-paths such as
    // products/lnk-1/payments.
    int requestsTo(const QString& prefix)
    {
        int n = 0;
        for (const auto& r : api_.requests())
            if (r.path.startsWith(prefix))
                ++n;
        return n;
    }

    FakeCardApi api_;
    TCieloCheckout* checkout_ = nullptr;
    QString retorno_;
};

TEST_F(CieloTest, CreateLinkFetchesTokenSendsLinkAndRecords)
{
    // The token, the link id and the expiry are fixed here so that they can be traced into the
    // tables below.
    api_.setNextToken(QStringLiteral("fresh-token"), 1200);
    api_.setNextLinkId(QStringLiteral("lnk-1"));
    api_.setLinkExpiration(QStringLiteral("2030-01-31T10:20:30"));

    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");

    const auto token = api_.requestsTo(api_.paths().token);
    ASSERT_EQ(token.size(), 1);
    EXPECT_EQ(token[0].basicUser(), "client-id");
    EXPECT_EQ(token[0].basicPassword(), "client-secret");
    EXPECT_EQ(scalar("SELECT token FROM vorta_mat.integracao_api"), "fresh-token");
    // The token lasts 1200 seconds, which is 20 minutes. Asking for more than 19 leaves a minute
    // for the time the test itself takes.
    EXPECT_EQ(
        scalar(
            "SELECT validade_token > localtimestamp + interval '19 minutes' FROM vorta_mat.integracao_api"),
        "t");

    const auto created = api_.requestsTo(api_.paths().products);
    ASSERT_EQ(created.size(), 1);
    EXPECT_EQ(created[0].method, "POST");
    // The request must carry the token fetched a moment before, not an older stored one.
    EXPECT_EQ(created[0].bearerToken(), "fresh-token");
    const QJsonObject body = created[0].json();
    EXPECT_EQ(body.value(QStringLiteral("Type")).toString(), "Asset");
    EXPECT_EQ(body.value(QStringLiteral("name")).toString(), "Pedido (5001)");
    // The descriptor is the link name without its space and brackets.
    EXPECT_EQ(body.value(QStringLiteral("SoftDescriptor")).toString(), "Pedido5001");
    EXPECT_EQ(body.value(QStringLiteral("showDescription")).toString(), "true");
    // The price travels as text in cents: 150.00 becomes 15000.
    EXPECT_EQ(body.value(QStringLiteral("price")).toString(), "15000");
    // 4 units of 0.5 kg plus 3 litres.
    EXPECT_EQ(body.value(QStringLiteral("weight")).toString(), "5000");
    EXPECT_EQ(
        body.value(QStringLiteral("shipping")).toObject().value(QStringLiteral("type")).toString(), "Free");
    // The product name Queijo Minas Frescal Especial is cut after its first 20 characters, which
    // ends it at Frescal.
    const QString description = body.value(QStringLiteral("description")).toString();
    EXPECT_TRUE(description.startsWith(QLatin1String("Queijo Minas Frescal - ")))
        << description.toStdString();
    // Each of the two items ends in a bar, and no comma may follow one.
    EXPECT_EQ(description.count(QLatin1Char('|')), 2);
    EXPECT_FALSE(description.contains(QLatin1String("|,")));

    // From here the checks follow the answer into the database: link and state on the order, then
    // one history row, one notification and one log entry. cartao_situacao P marks a link still
    // waiting for payment.
    EXPECT_EQ(order("id_link"), "lnk-1");
    EXPECT_EQ(order("url_link"), "https://pay.example/lnk-1");
    EXPECT_EQ(order("situacao"), "E");
    EXPECT_EQ(order("cartao_situacao"), "P");
    EXPECT_EQ(history("operacao"), "A");
    EXPECT_EQ(history("status"), "1");
    EXPECT_EQ(history("valor"), "150.00");
    EXPECT_EQ(history("link_preautorizacao"), "https://pay.example/lnk-1");
    EXPECT_EQ(history("vigencia_autorizacao"), "2030-01-31 10:20:30");
    EXPECT_EQ(
        scalar("SELECT count(*) FROM vorta_ven.notificacao_link_pgto WHERE sequencial_pedido = 100"), "1");
    EXPECT_EQ(scalar("SELECT identificador || ' ' || chave || ' ' || situacao FROM vorta_mat.integracao_log"),
        "INCLUSÃO 100 Integração Concluida");

    // The stored token serves the next operation.
    ASSERT_EQ(checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    // Still one token after two operations: the second read it from the database.
    EXPECT_EQ(api_.tokensIssued(), 1);
    EXPECT_EQ(api_.lastRequest().method, "GET");
    EXPECT_EQ(api_.lastRequest().path, api_.paths().products + "/lnk-1");
}

TEST_F(CieloTest, LinkWithoutExpirationHoldsFifteenDays)
{
    validToken();
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    // 15 days x 24 = 360 hours. The rounding absorbs the small gap between the two times being
    // taken.
    EXPECT_EQ(history("round((vigencia_autorizacao - data) * 24)"), "360");
}

TEST_F(CieloTest, TokenValidUntilExactlyNowIsRenewed)
{
    api_.acceptToken(QStringLiteral("old"));
    exec(conn(),
        "UPDATE vorta_mat.integracao_api SET token = 'old', validade_token = timestamp '2030-05-01 "
        "12:00:00'");
    // The clock is set to the very second at which the token ends, to pin the boundary: a token is
    // used only while its end lies in the future.
    rtl::SetTestClock(rtl::EncodeDate(2030, 5, 1) + rtl::EncodeTime(12, 0, 0, 0));
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.tokensIssued(), 1);
    // The new end is counted from the set clock: 12:00:00 plus 20 minutes.
    EXPECT_EQ(scalar("SELECT validade_token FROM vorta_mat.integracao_api"), "2030-05-01 12:20:00");

    // One second before, the stored token is used.
    exec(conn(),
        "UPDATE vorta_mat.integracao_api SET token = 'old', validade_token = timestamp '2030-05-01 "
        "12:00:01'");
    ASSERT_EQ(checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    // The counter covers the whole test, so 1 means that no further token was issued for the
    // query.
    EXPECT_EQ(api_.tokensIssued(), 1);
    EXPECT_EQ(api_.lastRequest().bearerToken(), "old");
}

TEST_F(CieloTest, TokenFailuresEndTheOperationWithoutRequest)
{
    // Wrong credentials, then no token resource at all.
    exec(conn(), "UPDATE vorta_mat.integracao_api SET senha = 'wrong'");
    // The fake refuses the wrong password. The second half removes the token resource, so there is
    // no address to ask; both give the user the same sentence.
    EXPECT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "Falha ao gerar novo token.");
    exec(conn(), "UPDATE vorta_mat.integracao_api SET senha = 'client-secret'");
    exec(conn(), "DELETE FROM vorta_mat.integracao_recurso WHERE nome_recurso = 'Token'");
    EXPECT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "Falha ao gerar novo token.");
    EXPECT_EQ(requestsTo(api_.paths().products), 0);
    EXPECT_EQ(historyCount(), "0");
    // The order's card state was never set, and a failed token must leave it that way.
    EXPECT_EQ(order("cartao_situacao"), "");
}

// A check that stops an operation early: SQL that brings the order into the refused state, the
// operation to run and the exact message expected.
struct RefusalCase
{
    const char* name;
    const char* setup;
    std::string (*op)(TCieloCheckout&, QString&);
    const char* message;
};

// These wrappers give the operations one plain signature, so that a table row can name them
// through a function pointer.
std::string Create(TCieloCheckout& c, QString& r)
{
    return c.CriarLinkPagamento(QStringLiteral("100"), r).toStdString();
}
std::string Delete(TCieloCheckout& c, QString& r)
{
    return c.ExcluirLinkPagamento(QStringLiteral("100"), r).toStdString();
}
std::string ByOrder(TCieloCheckout& c, QString& r)
{
    return c.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), r).toStdString();
}
std::string Void(TCieloCheckout& c, QString& r)
{
    return c.CancelarTransacao(QStringLiteral("100"), r).toStdString();
}
// The key is not a number; it must read as an order that was not found and not surface as a
// database error.
std::string Missing(TCieloCheckout& c, QString& r)
{
    return c.CriarLinkPagamento(QStringLiteral("abc"), r).toStdString();
}

class CieloRefusalTest : public CieloTest, public ::testing::WithParamInterface<RefusalCase>
{
};

TEST_P(CieloRefusalTest, RefusesWithoutRequestOrRecord)
{
    validToken();
    exec(conn(), GetParam().setup);
    EXPECT_EQ(GetParam().op(*checkout_, retorno_), GetParam().message);
    // The prefix /api/v1/p covers the products routes, and the second count covers the orders.
    // Token requests are left out, as they say nothing about the refusal.
    EXPECT_EQ(requestsTo(QStringLiteral("/api/v1/p")) + requestsTo(api_.paths().orders), 0);
    EXPECT_EQ(historyCount(), "0");
    // The log stays empty too: the refusal comes before anything is logged as an integration.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_mat.integracao_log"), "0");
}

// The setup is run for each case, so SELECT 1 stands where nothing needs changing. NoLink stores
// two blanks, which must count as no link at all. InvoiceAboveSent links a receivable of 200 to an
// order that pre-authorised 150.
INSTANTIATE_TEST_SUITE_P(Checks, CieloRefusalTest,
    ::testing::Values(RefusalCase{"NotConfigured", "UPDATE vorta_ven.pedido SET id_especie_cobranca = 2",
                          Create, "Espécie de Cobrança não configurada para Checkout Cielo, Verifique."},
        RefusalCase{"NoOrder", "SELECT 1", Missing, "Pedido não foi encontrado, Verifique."},
        RefusalCase{"NoLink", "UPDATE vorta_ven.pedido SET id_link = '  '", Delete,
            "ID Link Checkout Cielo não localizado, Verifique."},
        RefusalCase{
            "NoOrderNumber", "SELECT 1", ByOrder, "Order Number Link não gerado para o pedido, Verifique."},
        RefusalCase{"AlreadyVoided",
            "UPDATE vorta_ven.pedido SET cartao_situacao = 'C', order_number_link = 'o1'", Void,
            "A Transação já está cancelado no sistema Cielo, Verifique."},
        RefusalCase{"InvoiceAboveSent",
            "INSERT INTO vorta_fin.titulo_receber VALUES (1, 200); "
            "INSERT INTO vorta_fin.relacionamento_titulo_receber VALUES (1, 100); "
            "UPDATE vorta_ven.pedido SET order_number_link = 'o1'",
            Void,
            "O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, "
            "Verifique."},
        RefusalCase{"ResourceMissing",
            "DELETE FROM vorta_mat.integracao_recurso WHERE nome_recurso = 'ExcluirLinkPagamento'; "
            "UPDATE vorta_ven.pedido SET id_link = 'lnk-1'",
            Delete, "Recurso ExcluirLinkPagamento não configurado para a integração, Verifique."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CieloTest, DeleteClearsLinkAndRecordsCancellation)
{
    validToken();
    // The space in the identifier is there to be encoded: sent raw it would break the request
    // line.
    api_.addLink(QStringLiteral("lnk 7"));
    setOrder("id_link = 'lnk 7', url_link = 'https://pay.example/x', situacao = 'E', cartao_situacao = 'P'");

    ASSERT_EQ(checkout_->ExcluirLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    const auto sent = api_.lastRequest();
    EXPECT_EQ(sent.method, "DELETE");
    // The identifier stays one path segment.
    EXPECT_EQ(sent.target, api_.paths().products + "/lnk%207");
    // Both columns must be NULL, not merely blank, and the coalesce makes that visible.
    EXPECT_EQ(order("coalesce(id_link, 'null') || coalesce(url_link, 'null')"), "nullnull");
    EXPECT_EQ(order("situacao"), "E");
    EXPECT_EQ(order("cartao_situacao"), "C");
    // Operation C with status 5 and no amount; the dash stands for the NULL valor. Only the card
    // state of the order becomes C, while situacao keeps its E.
    EXPECT_EQ(history("operacao || status || coalesce(valor::text, '-')"), "C5-");
    EXPECT_EQ(scalar("SELECT identificador FROM vorta_mat.integracao_log"), "EXCLUSÃO");
}

TEST_F(CieloTest, FailedRequestReturnsConnectorErrorAndRecordsNothing)
{
    validToken();
    // This link was never added to the fake, so the delete is answered with 404.
    setOrder("id_link = 'unknown'");
    const QString result = checkout_->ExcluirLinkPagamento(QStringLiteral("100"), retorno_);
    // The user reads what happened; the operator's answer is in the log.
    EXPECT_EQ(result,
        QStringLiteral(
            "A Cielo não encontrou o link ou o pagamento pedido (HTTP 404). Os detalhes estão no log de "
            "integração."));
    // After a failed delete the order must keep its link, or it could not be tried again.
    EXPECT_EQ(order("id_link"), "unknown");
    EXPECT_EQ(historyCount(), "0");
    EXPECT_EQ(scalar("SELECT situacao FROM vorta_mat.integracao_log"), "Integração Pendente (Cliente)");
}

// A status word from the operator with what it must do to the order: the new situacao and
// cartao_situacao, and the operation and status number of the history row. Number 0 marks a status
// that changes nothing.
struct PaymentCase
{
    const char* status;
    const char* situacao;
    const char* cartao;
    const char* operacao;
    int number;
};

class CieloPaymentTest : public CieloTest, public ::testing::WithParamInterface<PaymentCase>
{
};

TEST_P(CieloPaymentTest, PaymentStatusMovesTheOrder)
{
    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    FakeCardApi::Payment payment;
    payment.status = QString::fromLatin1(GetParam().status);
    // Prices in the fake are in cents, so 15000 must come out as 150.00 in the history.
    payment.price = 15000;
    payment.orderNumber = QStringLiteral("ord-9");
    api_.setPayment(QStringLiteral("lnk-1"), payment);
    setOrder("id_link = 'lnk-1', situacao = 'E', cartao_situacao = 'P'");

    ASSERT_EQ(checkout_->ConsultarPagamentoIDLink(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.lastRequest().path, api_.paths().products + "/lnk-1/payments");
    // For an unsettled payment the query itself succeeds, but the order keeps E and P and gets no
    // history row. The checks after the return apply only to statuses that move the order.
    if (GetParam().number == 0) {
        EXPECT_EQ(order("situacao || cartao_situacao"), "EP");
        EXPECT_EQ(historyCount(), "0");
        return;
    }
    EXPECT_EQ(order("situacao"), GetParam().situacao);
    EXPECT_EQ(order("cartao_situacao"), GetParam().cartao);
    EXPECT_EQ(order("order_number_link"), "ord-9");
    EXPECT_EQ(order("data_alteracao IS NOT NULL"), "t");
    EXPECT_EQ(history("operacao"), GetParam().operacao);
    EXPECT_EQ(history("status"), std::to_string(GetParam().number));
    EXPECT_EQ(history("valor"), "150.00");
    EXPECT_EQ(history("data_evento"), "2024-05-10 14:30:00");
}

// Paid and Authorized both approve the order and differ only in the number recorded, 2 or 7.
// Denied is the one status that sets the card state to R; the remaining final ones set C. No name
// generator is given, so the cases are numbered and a status may contain a space.
INSTANTIATE_TEST_SUITE_P(Statuses, CieloPaymentTest,
    ::testing::Values(PaymentCase{"Paid", "A", "A", "P", 2}, PaymentCase{"Authorized", "A", "A", "P", 7},
        PaymentCase{"Denied", "C", "R", "C", 3}, PaymentCase{"Expired", "C", "C", "C", 4},
        PaymentCase{"Voided", "C", "C", "C", 5}, PaymentCase{"Chargeback", "C", "C", "C", 8},
        PaymentCase{"Pending", "", "", "", 0}, PaymentCase{"Not Finished", "", "", "", 0}));

TEST_F(CieloTest, PaidOrderIsNeverMovedBack)
{
    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    FakeCardApi::Payment payment;
    payment.status = QStringLiteral("Denied");
    api_.setPayment(QStringLiteral("lnk-1"), payment);
    // The order is already approved. A late Denied for the same link is read without error and
    // then ignored.
    setOrder("id_link = 'lnk-1', situacao = 'A', cartao_situacao = 'A'");

    EXPECT_EQ(checkout_->ConsultarPagamentoIDLink(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(order("situacao || cartao_situacao"), "AA");
    EXPECT_EQ(historyCount(), "0");
}

TEST_F(CieloTest, UnknownLinkAfterValidityPassedIsExpired)
{
    validToken();
    // The fake does not know this link, so the query is answered as not found. Whether that means
    // expired depends on the validity in the history.
    setOrder("id_link = 'gone', order_number_link = 'ord-1', situacao = 'E', cartao_situacao = 'P'");
    // The authorisation ended two days ago, so the missing link is taken as expired: status 4,
    // amount 0, and the order is cancelled.
    addHistory(150, "A", "localtimestamp - interval '2 days'");

    ASSERT_EQ(checkout_->ConsultarPagamentoIDLink(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(order("situacao || cartao_situacao"), "CC");
    EXPECT_EQ(order("order_number_link"), "ord-1");
    EXPECT_EQ(history("status"), "4");
    EXPECT_EQ(history("valor"), "0.00");

    // While the authorisation holds, the same answer is an error.
    exec(conn(), "DELETE FROM vorta_ven.historico_transacao_cartao");
    setOrder("situacao = 'E', cartao_situacao = 'P'");
    // The earlier rows were deleted, so only this authorisation counts, and it still has two days
    // to run. The same not-found answer must now be reported, with the order left as it was.
    addHistory(150, "A", "localtimestamp + interval '2 days'");
    EXPECT_NE(checkout_->ConsultarPagamentoIDLink(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(order("situacao || cartao_situacao"), "EP");
}

TEST_F(CieloTest, VoidPartOrAllOfTheAmount)
{
    validToken();
    setOrder("order_number_link = 'ord-1', cartao_situacao = 'A'");
    // 1500 was authorised and the linked receivable is 1200, so the void names its amount in
    // cents: 1200.00 becomes amount=120000.
    addHistory(1500);
    exec(conn(), "INSERT INTO vorta_fin.titulo_receber VALUES (1, 1200)");
    exec(conn(), "INSERT INTO vorta_fin.relacionamento_titulo_receber VALUES (1, 100)");
    FakeCardApi::Order o;
    o.orderNumber = QStringLiteral("ord-1");
    api_.addOrder(o);

    ASSERT_EQ(checkout_->CancelarTransacao(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.lastRequest().method, "PUT");
    EXPECT_EQ(api_.lastRequest().target, api_.paths().orders + "/ord-1/void?amount=120000");
    EXPECT_EQ(order("cartao_situacao"), "C");
    EXPECT_EQ(history("operacao || ' ' || status"), "C 5");
    EXPECT_EQ(history("valor"), "1200.00");

    // The whole amount: no amount in the path.
    exec(conn(), "DELETE FROM vorta_fin.relacionamento_titulo_receber");
    // The first void left the card state at C, which would now be refused as already voided.
    setOrder("cartao_situacao = 'A'");
    // The newest history row is the void just made, so a fresh authorisation is added for the
    // second one. With no receivable linked, the full 1500 is voided.
    addHistory(1500);
    ASSERT_EQ(checkout_->CancelarTransacao(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.lastRequest().target, api_.paths().orders + "/ord-1/void");
    EXPECT_EQ(history("valor"), "1500.00");
}

TEST_F(CieloTest, VoidNotConfirmedRecordsNothing)
{
    validToken();
    setOrder("order_number_link = 'ord-1', cartao_situacao = 'A'");
    addHistory(100);
    FakeCardApi::Order o;
    o.orderNumber = QStringLiteral("ord-1");
    api_.addOrder(o);
    // The fake answers the void normally but reports status 2, which does not confirm a
    // cancellation. An HTTP success alone must not be recorded.
    api_.setTransactionStatus(QStringLiteral("ord-1"), 2);

    EXPECT_EQ(checkout_->CancelarTransacao(QStringLiteral("100"), retorno_),
        "Erro ao cancelar a transação: status 2");
    EXPECT_EQ(order("cartao_situacao"), "A");
    // The single row is the one the test added itself.
    EXPECT_EQ(historyCount(), "1");
}

TEST_F(CieloTest, CaptureRefusedRecordsNothing)
{
    validToken();
    setOrder("order_number_link = 'ord-1', cartao_situacao = 'P'");
    addHistory(100);
    FakeCardApi::Order o;
    o.orderNumber = QStringLiteral("ord-1");
    api_.addOrder(o);
    // Status 3 has wording of its own in the message, where other refused states are shown by
    // number.
    api_.setTransactionStatus(QStringLiteral("ord-1"), 3);

    EXPECT_EQ(checkout_->CapturarTransacao(QStringLiteral("100"), retorno_),
        "Erro ao capturar a transação: Transação não autorizada");
    EXPECT_EQ(order("cartao_situacao"), "P");
    EXPECT_EQ(historyCount(), "1");

    // The same order is then captured with status 2: the earlier refusal left nothing behind that
    // would block a second attempt.
    api_.setTransactionStatus(QStringLiteral("ord-1"), 2);
    ASSERT_EQ(checkout_->CapturarTransacao(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.lastRequest().target, api_.paths().orders + "/ord-1/capture");
    EXPECT_EQ(order("cartao_situacao"), "A");
    EXPECT_EQ(history("operacao || status"), "V2");
}

TEST_F(CieloTest, PaymentByOrderNumberRecordsBrandAndCode)
{
    validToken();
    setOrder("order_number_link = 'ord-1', cartao_situacao = 'P'");
    FakeCardApi::Order o;
    o.orderNumber = QStringLiteral("ord-1");
    // Only number and price are set here; brand and authorisation code come from the fake's
    // defaults. 9990 cents is recorded as 99.90.
    o.unitPrice = 9990;
    api_.addOrder(o);

    ASSERT_EQ(checkout_->ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(order("cartao_situacao"), "A");
    EXPECT_EQ(history("operacao || ' ' || bandeira || ' ' || codigo_autorizacao"), "F Visa 123456");
    EXPECT_EQ(history("valor"), "99.90");
    EXPECT_EQ(history("vigencia_autorizacao"), "2024-05-25 14:31:10");
}

TEST(CieloJson, FieldSearchAndStatusWords)
{
    const QString answer = QStringLiteral(
        R"({"id":"x","orders":[{"orderNumber":"o-1","payment":{"status":"Paid","price":15000}},{"orderNumber":"o-2"}],"name":"Ação"})");
    // The field name is trimmed and compared without regard to case, and the search goes down into
    // the first element of the orders array.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, QStringLiteral(" ORDERNUMBER ")), "o-1");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, QStringLiteral("price")), "15000");
    // Each character outside ASCII comes back as one question mark, so the two accented letters
    // give two.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, QStringLiteral("name")), "A??o");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, QStringLiteral("none")), "");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(
                  QStringLiteral(R"({"orders":[]})"), QStringLiteral("orderNumber")),
        "");
    // An array at the top level holds no named fields, so the result is empty and not an error.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral("[1]"), QStringLiteral("x")), "");

    // Words are matched without regard to case, in English and Portuguese, and an unknown word
    // gives 0. The two spellings of NÃO FINALIZADO differ on purpose: in upper case it is 6, in
    // lower case 0, as the case of the accented letter is not folded.
    const QList<QPair<QString, int>> words
        = {{QStringLiteral("pending"), 1}, {QStringLiteral("Pago"), 2}, {QStringLiteral("DENIED"), 3},
            {QStringLiteral("expirado"), 4}, {QStringLiteral("Voided"), 5}, {QStringLiteral("anulado"), 5},
            {QStringLiteral("NÃO FINALIZADO"), 6}, {QStringLiteral("not finished"), 6},
            {QStringLiteral("Authorized"), 7}, {QStringLiteral("chargeback"), 8},
            {QStringLiteral("Refunded"), 0}, {QStringLiteral("não finalizado"), 0}};
    for (const auto& [word, number] : words)
        EXPECT_EQ(TCieloCheckout::RetornaCodigoStatus(word), number) << word.toStdString();
}

// An answer that cannot be read, or that does not say the thing was done, is a
// message: nothing is recorded and the order stays as it was.
using Operacao = std::function<QString(TCieloCheckout&, QString&)>;

// One unusable answer: the operation that receives it, the route on which the fake serves it, the
// raw body and the message the user must see.
struct CasoIlegivel
{
    const char* nome;
    Operacao operacao;
    const char* metodo;
    QString caminho; // below the API's paths, as the fake serves it
    QByteArray corpo;
    const char* mensagem;
};

const char* const kSemLink = "Retorno da API sem o link de pagamento (id e shortUrl). Por favor verifique.";
const char* const kIlegivel = "Retorno da API ilegível. Por favor verifique.";
const char* const kCancelar = "Erro ao cancelar a transação: ";
const char* const kCapturar = "Erro ao capturar a transação: ";

// Each of these functions returns a callable already bound to order 100, so a table row states
// which operation it runs by a plain call.
Operacao Cria()
{
    return [](TCieloCheckout& c, QString& r) { return c.CriarLinkPagamento(QStringLiteral("100"), r); };
}
Operacao ConsultaLink()
{
    return [](TCieloCheckout& c, QString& r) { return c.ConsultarLinkPagamento(QStringLiteral("100"), r); };
}
Operacao Pagamento()
{
    return [](TCieloCheckout& c, QString& r) { return c.ConsultarPagamentoIDLink(QStringLiteral("100"), r); };
}
Operacao PorOrderNumber()
{
    return [](TCieloCheckout& c, QString& r) {
        return c.ConsultarPagamentoCheckoutOrderNumber(QStringLiteral("100"), r);
    };
}
Operacao Cancela()
{
    return [](TCieloCheckout& c, QString& r) { return c.CancelarTransacao(QStringLiteral("100"), r); };
}
Operacao Captura()
{
    return [](TCieloCheckout& c, QString& r) { return c.CapturarTransacao(QStringLiteral("100"), r); };
}

class CieloIlegivel : public CieloTest, public ::testing::WithParamInterface<CasoIlegivel>
{
};

TEST_P(CieloIlegivel, GivesAMessageAndRecordsNothing)
{
    const CasoIlegivel& c = GetParam();
    validToken();
    // The five columns compared below are filled in first. They are joined with ||, so a single
    // NULL would blank out the whole snapshot and hide a change in the others.
    setOrder("id_link = 'lnk-1', url_link = 'https://pay.example/lnk-1', order_number_link = 'ord-1', "
             "situacao = 'E', cartao_situacao = 'P'");
    // Gives capture and void an authorised amount to work from, and sets the history count at 1
    // before the operation.
    addHistory(150);
    const std::string estado = "situacao || cartao_situacao || id_link || url_link || order_number_link";
    const std::string antes = order(estado);
    // Overrides the one route the operation uses; the answer has status 200, so only the body can
    // make it fail.
    api_.on(QString::fromLatin1(c.metodo), QStringLiteral("/api/v1/") + c.caminho,
        FakeAnswer::text(200, c.corpo));

    EXPECT_EQ(c.operacao(*checkout_, retorno_), QString::fromUtf8(c.mensagem));
    // The raw body is still handed back to the caller, even though it could not be used.
    EXPECT_EQ(retorno_, QString::fromUtf8(c.corpo));
    EXPECT_EQ(order(estado), antes);
    EXPECT_EQ(historyCount(), "1");
}

// Three kinds of body are covered: one that is not JSON, such as an error page; JSON cut off in
// the middle; and valid JSON that lacks the link or the status. A void answered with status 7 and
// a capture answered with 7 or 0 are readable, but do not say that the thing was done.
INSTANTIATE_TEST_SUITE_P(Respostas, CieloIlegivel,
    ::testing::Values(CasoIlegivel{"CreateHtmlPage", Cria(), "POST", QStringLiteral("products"),
                          "<html><body>Manutenção</body></html>", kIlegivel},
        CasoIlegivel{"CreateCutShort", Cria(), "POST", QStringLiteral("products"),
            R"({"id":"lnk-9","shortUrl":"https://pay)", kIlegivel},
        CasoIlegivel{"CreateGarbage", Cria(), "POST", QStringLiteral("products"), "\x01\x02OK", kIlegivel},
        CasoIlegivel{"CreateWithoutLink", Cria(), "POST", QStringLiteral("products"), "{}", kSemLink},
        CasoIlegivel{
            "CreateIdOnly", Cria(), "POST", QStringLiteral("products"), R"({"id":"lnk-9"})", kSemLink},
        CasoIlegivel{
            "QueryLinkHtml", ConsultaLink(), "GET", QStringLiteral("products/lnk-1"), "<html/>", kIlegivel},
        CasoIlegivel{"PaymentsHtml", Pagamento(), "GET", QStringLiteral("products/lnk-1/payments"),
            "<html><body>502</body></html>", kIlegivel},
        CasoIlegivel{"PaymentsCutShort", Pagamento(), "GET", QStringLiteral("products/lnk-1/payments"),
            R"({"orders":[{"payment":{"status":"Paid")", kIlegivel},
        CasoIlegivel{
            "OrderNumberGarbage", PorOrderNumber(), "GET", QStringLiteral("orders/ord-1"), "OK", kIlegivel},
        CasoIlegivel{"VoidHtml", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"), "<html/>", kIlegivel},
        CasoIlegivel{"VoidCutShort", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"),
            R"({"success":true,"sta)", kIlegivel},
        CasoIlegivel{"VoidWithoutStatus", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"),
            R"({"success":true})", "Erro ao cancelar a transação: status não informado no retorno da API."},
        CasoIlegivel{"VoidStatusNotANumber", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"),
            R"({"status":"anulado"})",
            "Erro ao cancelar a transação: status não informado no retorno da API."},
        CasoIlegivel{"VoidAuthorised", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"),
            R"({"status":7})", "Erro ao cancelar a transação: status 7"},
        CasoIlegivel{
            "CaptureHtml", Captura(), "PUT", QStringLiteral("orders/ord-1/capture"), "<html/>", kIlegivel},
        CasoIlegivel{"CaptureWithoutStatus", Captura(), "PUT", QStringLiteral("orders/ord-1/capture"),
            R"({"status":null})", "Erro ao capturar a transação: status não informado no retorno da API."},
        CasoIlegivel{"CaptureOnlyAuthorised", Captura(), "PUT", QStringLiteral("orders/ord-1/capture"),
            R"({"status":7})", "Erro ao capturar a transação: status 7"},
        CasoIlegivel{"CaptureUnknownStatus", Captura(), "PUT", QStringLiteral("orders/ord-1/capture"),
            R"({"status":0})", "Erro ao capturar a transação: status 0"}),
    [](const ::testing::TestParamInfo<CasoIlegivel>& info) { return std::string(info.param.nome); });

// A redirect from the operator is an error with its status: no route follows
// it, so another server's link or payment never reaches the order.
struct CasoRedirect
{
    const char* name;
    Operacao operacao;
    const char* metodo;
    QString caminho; // below the API's paths
    int status;
};

Operacao Atualiza()
{
    return [](TCieloCheckout& c, QString& r) { return c.AtualizarLinkPagamento(QStringLiteral("100"), r); };
}
Operacao Exclui()
{
    return [](TCieloCheckout& c, QString& r) { return c.ExcluirLinkPagamento(QStringLiteral("100"), r); };
}

// Adds a second server as the target of the redirect. Its request count is the proof that nothing
// was followed.
class CieloRedirect : public CieloTest, public ::testing::WithParamInterface<CasoRedirect>
{
protected:
    testsupport::FakeServer outro_;
};

TEST_P(CieloRedirect, IsAnErrorWithItsStatus)
{
    const CasoRedirect& c = GetParam();
    validToken();
    setOrder("id_link = 'lnk-1', url_link = 'https://pay.example/lnk-1', order_number_link = 'ord-1', "
             "situacao = 'E', cartao_situacao = 'P'");
    addHistory(150);
    const std::string estado = "situacao || cartao_situacao || id_link || url_link || order_number_link";
    const std::string antes = order(estado);
    // The foreign answer carries what the different operations look for: a link, a paid payment
    // and status 5. Had a redirect been followed, the order or its history would have changed, and
    // the comparison below would show it.
    const QByteArray alheio
        = R"({"id":"alheio","shortUrl":"https://outro.example/x","price":"15000",)"
          R"("orders":[{"orderNumber":"alheio","payment":{"status":"Paid","price":15000}}],)"
          R"("payment":{"status":"Paid","createdDate":"2024-05-10T14:30:00"},"status":5})";
    // This server answers on whatever path it is asked, so a followed redirect could not go
    // unnoticed as a 404.
    outro_.on(QString(), QStringLiteral(".*"), FakeAnswer::json(200, alheio));
    api_.redirect(QString::fromLatin1(c.metodo), QStringLiteral("/api/v1/") + c.caminho,
        outro_.url(QStringLiteral("/api/v1/") + c.caminho), c.status);

    const QString result = c.operacao(*checkout_, retorno_);
    // The status must appear in the sentence, since 302 and 307 are both reported through the same
    // wording.
    EXPECT_TRUE(result.contains(QStringLiteral("HTTP %1").arg(c.status))) << result.toStdString();
    EXPECT_TRUE(
        result.contains(QStringLiteral("redirecionamento (HTTP %1), que não é seguido").arg(c.status)))
        << result.toStdString();
    EXPECT_EQ(outro_.requestCount(), 0);
    EXPECT_EQ(order(estado), antes);
    EXPECT_EQ(historyCount(), "1");
}

// Both kinds of redirect are used because clients treat them differently: 307 repeats method and
// body, while after 302 many turn a POST into a GET.
INSTANTIATE_TEST_SUITE_P(Rotas, CieloRedirect,
    ::testing::Values(CasoRedirect{"CreateLink307", Cria(), "POST", QStringLiteral("products"), 307},
        CasoRedirect{"CreateLink302", Cria(), "POST", QStringLiteral("products"), 302},
        CasoRedirect{"UpdateLink307", Atualiza(), "PUT", QStringLiteral("products/lnk-1"), 307},
        CasoRedirect{"QueryLink302", ConsultaLink(), "GET", QStringLiteral("products/lnk-1"), 302},
        CasoRedirect{"DeleteLink307", Exclui(), "DELETE", QStringLiteral("products/lnk-1"), 307},
        CasoRedirect{"LinkPayment302", Pagamento(), "GET", QStringLiteral("products/lnk-1/payments"), 302},
        CasoRedirect{"PaymentByOrderNumber307", PorOrderNumber(), "GET", QStringLiteral("orders/ord-1"), 307},
        CasoRedirect{"Capture307", Captura(), "PUT", QStringLiteral("orders/ord-1/capture"), 307},
        CasoRedirect{"Void302", Cancela(), "PUT", QStringLiteral("orders/ord-1/void"), 302}),
    testsupport::CaseName());

// The token route: a redirect gives no token, and no request leaves for the other server.
TEST_F(CieloTest, TokenRedirectGivesNoToken)
{
    // No valid token is stored here, so the query must first ask for one, and that request is the
    // one redirected.
    setOrder("id_link = 'lnk-1'");
    testsupport::FakeServer outro;
    outro.on(QString(), QStringLiteral(".*"),
        FakeAnswer::json(200, R"({"access_token":"alheio","token_type":"bearer","expires_in":1200})"));
    api_.redirect(QStringLiteral("POST"), QStringLiteral("/api/v1/token"),
        outro.url(QStringLiteral("/api/v1/token")), 307);
    EXPECT_EQ(
        checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_), "Falha ao gerar novo token.");
    EXPECT_EQ(outro.requestCount(), 0);
    // The token offered by the other server must not have been stored either.
    EXPECT_EQ(scalar("SELECT coalesce(token, '') FROM vorta_mat.integracao_api"), "");
}

// A slow operator: the wait cursor at once, after a second a box whose
// "Cancelar" ends the request; nothing is recorded and the cursor comes back.
TEST_F(CieloTest, ASlowOperatorShowsAWaitBoxThatCancels)
{
    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    setOrder("id_link = 'lnk-1', situacao = 'E', cartao_situacao = 'P'");
    // The delay is longer than both the one second before the box appears and the 3000 ms limit,
    // so the answer cannot arrive first.
    api_.setDelay(4000);
    QElapsedTimer relogio;
    qint64 mostrada = -1;
    QString texto;
    bool cursorDeEspera = false;
    // Called once the box is on screen. It notes the time, text and cursor while the request is
    // still running, and then cancels as the user would.
    checkout_->OnEsperaMostrada = [&](QProgressDialog& caixa) {
        mostrada = relogio.elapsed();
        texto = caixa.labelText();
        cursorDeEspera
            = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
        caixa.cancel();
    };
    relogio.start();
    const QString result = checkout_->ExcluirLinkPagamento(QStringLiteral("100"), retorno_);
    const qint64 total = relogio.elapsed();
    // The delay is removed before the checks, so it is gone even if one of them fails.
    api_.setDelay(0);

    EXPECT_GE(mostrada, 1000);
    EXPECT_LT(total, 3500) << "the request ended when the user cancelled";
    EXPECT_EQ(texto, "Aguardando a resposta da operadora de cartão...");
    EXPECT_TRUE(cursorDeEspera);
    // Override cursors form a stack in Qt; a null pointer means that each one set was also
    // restored.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The wording tells a cancel from the 3000 ms limit, which would also have ended the wait. The
    // order must still be waiting for payment, with no history.
    EXPECT_TRUE(result.contains(QStringLiteral("cancelada pelo usuário"))) << result.toStdString();
    EXPECT_EQ(order("cartao_situacao"), "P");
    EXPECT_EQ(historyCount(), "0");
}

// Each request is bounded by the API's own limit, else by a default a clerk can wait for.
TEST_F(CieloTest, EachRequestIsBoundedByTheApisTimeLimit)
{
    // The connector is examined by itself first: its default limit is the published constant, at
    // most 30 seconds, and redirects are off.
    kalder2::TVelmoroCheckoutConn conector;
    EXPECT_EQ(conector.HttpSettings().TotalTimeoutMs, kalder2::TVelmoroCheckoutConn::kTempoLimitePadraoMs);
    EXPECT_LE(kalder2::TVelmoroCheckoutConn::kTempoLimitePadraoMs, 30000);
    EXPECT_FALSE(conector.HttpSettings().FollowRedirects);
    net::HttpSettings seguindo;
    seguindo.FollowRedirects = true;
    // Even settings that ask for redirects do not switch them on; the connector keeps its own
    // value for that one field.
    conector.SetHttpSettings(seguindo);
    EXPECT_FALSE(conector.HttpSettings().FollowRedirects);

    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    setOrder("id_link = 'lnk-1'");
    // The limit stored with the API must win over the 10000 ms given through the settings. The
    // answer takes 4000 ms, so ending below 3000 ms is possible only if the stored limit is in
    // force.
    exec(conn(), "UPDATE vorta_mat.integracao_api SET tempo_limite = 1");
    net::HttpSettings longo;
    longo.TotalTimeoutMs = 10000;
    checkout_->SetHttpSettings(longo);
    api_.setDelay(4000);
    QElapsedTimer relogio;
    relogio.start();
    const QString result = checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_);
    EXPECT_LT(relogio.elapsed(), 3000);
    api_.setDelay(0);
    EXPECT_TRUE(result.contains(QLatin1String("Tempo esgotado"))) << result.toStdString();
}

TEST_F(CieloTest, LinkQueryNeverMovesAPaidOrderBack)
{
    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    // The order is approved and its link still exists at the operator. Querying the link returns
    // the answer but must not write P over the approval, nor add history or a notification.
    setOrder(
        "id_link = 'lnk-1', url_link = 'https://pay.example/lnk-1', situacao = 'A', cartao_situacao = 'A'");

    EXPECT_EQ(checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    EXPECT_FALSE(retorno_.isEmpty());
    EXPECT_EQ(order("situacao || cartao_situacao"), "AA");
    EXPECT_EQ(historyCount(), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_ven.notificacao_link_pgto"), "0");

    // An order not yet paid takes the link again.
    setOrder("situacao = 'E', cartao_situacao = 'P'");
    EXPECT_EQ(checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    // With the order waiting again, the same query records the link as creation does: operation A,
    // status 1.
    EXPECT_EQ(history("operacao || status"), "A1");
}

TEST_F(CieloTest, LinkObjectGoesOutInItsOrder)
{
    validToken();
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    // The order is checked on the raw text, because a parsed QJsonObject sorts its keys and would
    // lose it.
    const QString body = QString::fromUtf8(api_.requestsTo(api_.paths().products).at(0).body);
    QStringList nomes;
    for (const char* nome :
        {"Type", "name", "description", "showDescription", "price", "weight", "shipping", "SoftDescriptor"})
        nomes << QStringLiteral("\"%1\":").arg(QLatin1String(nome));
    // Each name is searched for only after the place where the previous one was found. A missing
    // or misplaced name gives -1, which is never above at - 1, so the check fails for it.
    qsizetype at = 0;
    for (const QString& nome : nomes) {
        const qsizetype found = body.indexOf(nome, at);
        EXPECT_GT(found, at - 1) << nome.toStdString() << " in " << body.toStdString();
        at = found + 1;
    }
    EXPECT_TRUE(body.startsWith(QLatin1String(R"j({"Type":"Asset","name":"Pedido (5001)")j")))
        << body.toStdString();
    // The request's own reference closes it, so that the link can be found again.
    EXPECT_TRUE(body.contains(
        QLatin1String(R"("shipping":{"type":"Free"},"SoftDescriptor":"Pedido5001","reference":")")));
    // The reference sent must be the one stored with the request, as the two are matched later to
    // find a link whose answer was lost.
    EXPECT_EQ(
        api_.requestsTo(api_.paths().products).at(0).json().value(QStringLiteral("reference")).toString(),
        QString::fromStdString(scalar("SELECT referencia FROM vorta_ven.pedido_link_solicitacao")));
}

// The item weight in the description follows the packed-as-L condition; the link's weight does not.
TEST_F(CieloTest, DescriptionWeightOfAnExpeditedItemPackedAsL)
{
    validToken();
    // The item now has a shipped quantity of 4 and a weighed 2.2 kg, against a catalogue weight of
    // 4 x 0.5 = 2 kg. The two figures differ so that the text shows which one was used.
    exec(conn(),
        "UPDATE vorta_ven.item_pedido SET quantidade_expedido = 4, quantidade_peso = 2.2 "
        "WHERE sequencial_item_pedido = 1");
    // Takes the last request apart: the first item's text, up to the bar, and the total weight of
    // the link.
    auto primeiro = [&] {
        const QJsonObject body = api_.lastRequest().json();
        return std::make_pair(body.value(QStringLiteral("description")).toString().section(u'|', 0, 0),
            body.value(QStringLiteral("weight")).toString());
    };
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    const auto [semEmbalagem, pesoSem] = primeiro();
    // Without the packing the description shows the catalogue weight, 2.000. The pattern accepts a
    // point or a comma, as the decimal sign may follow the locale.
    EXPECT_TRUE(semEmbalagem.contains(QRegularExpression(QStringLiteral(" 2[.,]000\\(KG\\)"))))
        << semEmbalagem.toStdString();

    exec(conn(), "UPDATE vorta_ven.item_pedido SET embalagem = 'L' WHERE sequencial_item_pedido = 1");
    // Updating needs the link stored by the creation above, so the two calls cannot be swapped.
    ASSERT_EQ(checkout_->AtualizarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    const auto [comEmbalagem, pesoCom] = primeiro();
    EXPECT_TRUE(comEmbalagem.contains(QRegularExpression(QStringLiteral(" 2[.,]200\\(KG\\)"))))
        << comEmbalagem.toStdString();
    // 2.2 kg weighed plus 3 litres, with or without the packing.
    EXPECT_EQ(pesoSem, "5200");
    EXPECT_EQ(pesoCom, "5200");
}

TEST(CieloJson, PairsAreVisitedInTheDocumentsOrder)
{
    // An object is searched before the pairs after it; an earlier pair wins over a later object.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(
                  QStringLiteral(R"({"b":{"id":"inner"},"id":"outer"})"), QStringLiteral("id")),
        "inner");
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(
                  QStringLiteral(R"({"id":"first","a":{"id":"nested"}})"), QStringLiteral("id")),
        "first");
    // An empty match does not stop the search; arrays give their first element only.
    EXPECT_EQ(
        TCieloCheckout::getCamposJsonString(
            QStringLiteral(R"({"z":"","y":[{"n":1},{"z":"second"}],"x":{"z":"deep"}})"), QStringLiteral("z")),
        "deep");
    // Text that is not JSON gives an empty result here too, without an exception.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral("<html/>"), QStringLiteral("id")), "");
}

} // namespace
} // namespace servicestest

namespace servicestest {
namespace {

// Notices the checkout leaves in AvisoAcerto after settling an earlier request. They are compared
// as a whole, so a change of wording has to be made here and in the table of settlement cases as
// well.
const QString kAvisoRegistrado = QStringLiteral(
    "O link de pagamento pedido antes à Cielo para este pedido, cuja resposta não chegou a ser registrada, "
    "foi localizado na Cielo e registrado no pedido. Nenhum link novo foi gerado.");
const QString kAvisoCancelado = QStringLiteral(
    "Um link de pagamento pedido antes à Cielo para este pedido, que não chegou a ser registrado, foi "
    "cancelado na Cielo porque não vale o valor atual do pedido. Um novo link foi gerado.");

// The life of a link whose answer never reaches the order: what ends the
// close, and what the next close does with the link left at the operator.
class LinkPendente : public CieloTest
{
protected:
    void SetUp() override
    {
        CieloTest::SetUp();
        // The lookup by reference needs a resource of its own. Id 20 lies outside the range used
        // by the base fixture, and a settlement case deletes the row by that id.
        insertRecurso(20, 1, QStringLiteral("ConsultarLinkPagamentoReferencia"),
            QStringLiteral("api/v1/products/reference"));
        validToken();
        locker_ = openConnection();
    }
    void TearDown() override
    {
        // A test that stops at a failed assertion may leave its child running. It is ended before
        // the base teardown, so that its session and locks do not outlive the test.
        if (child_ > 0) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        CieloTest::TearDown();
    }

    // The close's link step in a second process, on a session of its own.
    void CriaEmOutroProcesso()
    {
        // Output still buffered at the fork would be written by both processes, so it is flushed
        // first.
        std::fflush(nullptr);
        child_ = fork();
        ASSERT_GE(child_, 0);
        if (child_ == 0) {
            TCieloCheckout outro(owner());
            net::HttpSettings settings;
            settings.ConnectTimeoutMs = 2000;
            settings.TotalTimeoutMs = 3000;
            outro.SetHttpSettings(settings);
            QString retorno;
            outro.CriarLinkPagamento(QStringLiteral("100"), retorno);
            // Leaves without running destructors or exit handlers, which in the child would act on
            // connections and servers inherited from the test process.
            _exit(0);
        }
    }
    // Waits until the other process's session waits for a row lock; its pid.
    std::string SessaoEsperando()
    {
        // Polls for at most 500 x 20 ms = 10 seconds. A session waiting for a lock is the sign
        // that the child has reached the step the test has blocked.
        for (int i = 0; i < 500; ++i) {
            const std::string pid = scalar(conn(),
                "SELECT coalesce(min(pid)::text, '') FROM pg_stat_activity WHERE datname = "
                "current_database() "
                "AND wait_event_type = 'Lock'");
            if (!pid.empty())
                return pid;
            usleep(20 * 1000);
        }
        // The helper reports the failure itself and returns an empty pid.
        ADD_FAILURE() << "the other process never waited for the lock";
        return {};
    }
    void EsperaPedidoAoOperador()
    {
        // Polls for up to 10 seconds as well, then insists on exactly one request, so that the
        // kill falls between the request and its answer.
        for (int i = 0; i < 500 && requestsTo(api_.paths().products) == 0; ++i)
            usleep(20 * 1000);
        ASSERT_EQ(requestsTo(api_.paths().products), 1);
    }
    // SIGKILL gives the child no chance to clean up, as in a crash. It is then reaped, and child_
    // goes back to 0 so that TearDown does not signal a pid that no longer belongs to the test.
    void Mata()
    {
        ASSERT_GT(child_, 0);
        kill(child_, SIGKILL);
        waitpid(child_, nullptr, 0);
        child_ = 0;
    }
    // For a child that lost only its database session: it runs on to its own end and is waited for
    // here.
    void EsperaFim()
    {
        ASSERT_GT(child_, 0);
        int status = 0;
        waitpid(child_, &status, 0);
        child_ = 0;
    }
    // Opens a transaction and leaves it open, so the row lock taken by the statement holds until
    // Solta rolls it back. Trava and Solta must come in pairs on the same connection.
    void Trava(const std::string& sql)
    {
        exec(locker_, "BEGIN");
        exec(locker_, sql);
    }
    void Solta() { exec(locker_, "ROLLBACK"); }
    // Counts requests by state. In the tests below S is one still open, R recorded on the order, N
    // not found at the operator and C cancelled there.
    std::string solicitacoes(const std::string& situacao)
    {
        return scalar(
            "SELECT count(*) FROM vorta_ven.pedido_link_solicitacao WHERE situacao = '" + situacao + "'");
    }
    // Counts only the POSTs to the products path, so queries and deletes do not pass for a new
    // link.
    int criacoes()
    {
        int n = 0;
        for (const auto& r : api_.requestsTo(api_.paths().products))
            n += r.method == u"POST";
        return n;
    }

    PGconn* locker_ = nullptr;
    pid_t child_ = 0;
};

// How the first close is interrupted: the whole process is killed, or only its database session is
// ended while the process lives on.
enum class Fim { Sigkill, SessaoEncerrada };

// Where and how the first close dies. The value of trava selects the branch in the test: operadora
// waits for the request, log and pedido wait for a blocked row.
struct CasoMorte
{
    const char* name;
    // Where the other process stops: at the operator, in the log, in the recording.
    const char* trava;
    Fim fim;
};

class LinkPendenteMorte : public LinkPendente, public ::testing::WithParamInterface<CasoMorte>
{
};

TEST_P(LinkPendenteMorte, TheNextCloseRecordsTheLinkLeftAtTheOperator)
{
    const CasoMorte& c = GetParam();
    if (std::string(c.trava) == "operadora") {
        // The 900 ms hold the answer back long enough to kill the child after its request arrived,
        // yet stay below the 3000 ms limit.
        api_.setDelay(900);
        CriaEmOutroProcesso();
        EsperaPedidoAoOperador();
        Mata();
        api_.setDelay(0);
    } else {
        // Blocks either the resource row, at which the logging step stops, or the order row, at
        // which the recording stops. The lock must be taken before the child starts, or it could
        // pass the point unseen.
        Trava(std::string(c.trava) == "log"
                ? "SELECT 1 FROM vorta_mat.integracao_recurso WHERE nome_recurso = 'CriarLinkPagamento' FOR "
                  "UPDATE"
                : "SELECT 1 FROM vorta_ven.pedido WHERE sequencial_pedido = 100 FOR UPDATE");
        CriaEmOutroProcesso();
        const std::string pid = SessaoEsperando();
        if (c.fim == Fim::Sigkill)
            Mata();
        else
            exec(conn(), "SELECT pg_terminate_backend(" + pid + ")");
        // Released only after the process or session has ended; an earlier release would let the
        // child finish recording. A surviving child is then waited for, so it cannot touch the
        // tables during the second close.
        Solta();
        if (child_ > 0)
            EsperaFim();
    }
    // The operator has a payable link that the order does not know.
    ASSERT_EQ(api_.linkCount(), 1);
    EXPECT_EQ(order("coalesce(id_link, '')"), "");

    // The second close finds the open request, looks its reference up and adopts the link. The
    // link count and the single POST show that the customer is not left with two payable links.
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.linkCount(), 1);
    EXPECT_EQ(criacoes(), 1);
    EXPECT_EQ(order("id_link"), "link-1");
    EXPECT_EQ(order("cartao_situacao"), "P");
    EXPECT_EQ(checkout_->AvisoAcerto, kAvisoRegistrado);
    // The open request was turned into a recorded one; no row stays open to be settled again.
    EXPECT_EQ(solicitacoes("S"), "0");
    EXPECT_EQ(solicitacoes("R"), "1");
    EXPECT_EQ(historyCount(), "1");
}

INSTANTIATE_TEST_SUITE_P(Passos, LinkPendenteMorte,
    ::testing::Values(CasoMorte{"KilledWhileTheOperatorAnswers", "operadora", Fim::Sigkill},
        CasoMorte{"KilledWhileTheAnswerIsLogged", "log", Fim::Sigkill},
        CasoMorte{"KilledWhileTheAnswerIsRecorded", "pedido", Fim::Sigkill},
        CasoMorte{"SessionEndedWhileTheAnswerIsLogged", "log", Fim::SessaoEncerrada},
        CasoMorte{"SessionEndedWhileTheAnswerIsRecorded", "pedido", Fim::SessaoEncerrada}),
    testsupport::CaseName());

// The session ends while the operator answers, in this same process: the
// close says the link was made and not recorded, and the next one records it.
TEST_F(LinkPendente, SessionEndedWhileTheOperatorAnswersIsToldAndSettledNext)
{
    // The sessions are ended from a connection of their own, since the hook runs while the test's
    // thread is inside the checkout call.
    PGconn* matador = openConnection();
    // Backends to spare: the test's own connections, including the one that does the ending. What
    // remains in this database is the session the checkout works on.
    const std::string meus = std::to_string(PQbackendPID(conn())) + ","
        + std::to_string(PQbackendPID(locker_)) + "," + std::to_string(PQbackendPID(matador)) + ","
        + std::to_string(PQbackendPID(other()));
    // Runs when the fake creates the link, so the session is already gone when the answer comes to
    // be recorded.
    api_.setOnLinkCreated([&](const QString&) {
        PQclear(PQexec(matador,
            ("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = current_database() "
             "AND pid NOT IN ("
                + meus + ")")
                .c_str()));
    });
    const QString result = checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_);
    // The hook is removed before the second close, which would otherwise lose its session too. It
    // also refers to local variables of this test.
    api_.setOnLinkCreated({});
    EXPECT_TRUE(result.startsWith(QStringLiteral("O link de pagamento foi gerado na Cielo, mas não pôde ser "
                                                 "registrado no pedido")))
        << result.toStdString();
    EXPECT_TRUE(
        result.endsWith(QStringLiteral("Ele será localizado e registrado no próximo fechamento do pedido.")));
    ASSERT_EQ(api_.linkCount(), 1);
    EXPECT_EQ(order("coalesce(id_link, '')"), "");

    // Nothing was restarted in between: the same checkout object must get a working session again
    // and settle the open request.
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    EXPECT_EQ(api_.linkCount(), 1);
    EXPECT_EQ(order("id_link"), "link-1");
    EXPECT_EQ(checkout_->AvisoAcerto, kAvisoRegistrado);
}

// The request goes out only once its intent is committed, and carries its reference.
TEST_F(LinkPendente, TheIntentIsCommittedBeforeTheRequest)
{
    // A separate session sees only committed rows, so what it reads during the creation proves
    // that the request was committed before it was sent.
    PGconn* outra = openConnection();
    std::string visto;
    api_.setOnLinkCreated([&](const QString& id) {
        const QString ref = api_.link(id).value(QStringLiteral("reference")).toString();
        PGresult* r = PQexec(outra,
            ("SELECT situacao || ' ' || valor || ' ' || sequencial_pedido FROM "
             "vorta_ven.pedido_link_solicitacao WHERE referencia = '"
                + ref.toStdString() + "'")
                .c_str());
        // The row is copied out as state, amount and order key; none means that no single row
        // carried the reference.
        visto = PQntuples(r) == 1 ? PQgetvalue(r, 0, 0) : "none";
        PQclear(r);
    });
    ASSERT_EQ(checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_), "OK");
    api_.setOnLinkCreated({});
    // State S, amount 150, order 100: the intent as it stood while the operator was creating the
    // link. Only afterwards does the row become R and receive the link id.
    EXPECT_EQ(visto, "S 150 100");
    EXPECT_EQ(solicitacoes("R"), "1");
    EXPECT_EQ(scalar("SELECT id_link FROM vorta_ven.pedido_link_solicitacao"), "link-1");
    // A plain creation settles nothing, so there is no notice to show.
    EXPECT_EQ(checkout_->AvisoAcerto, "");
}

// A request left open before this close, and what the operator says of it.
struct CasoAcerto
{
    const char* name;
    // The link the operator holds for the open request: none, or its price in cents.
    qint64 precoNaOperadora;
    bool operadoraFora;
    bool semRecurso;
    const char* resultado; // start of the close's result
    int linksDepois;
    const char* aviso;
    const char* solicitacoes; // situations of the rows, in order
};

class LinkPendenteAcerto : public LinkPendente, public ::testing::WithParamInterface<CasoAcerto>
{
};

TEST_P(LinkPendenteAcerto, SettlesBeforeANewLink)
{
    const CasoAcerto& c = GetParam();
    // Leaves an open request for 150, the order's current amount, as an interrupted close would
    // have done.
    exec(conn(),
        "INSERT INTO vorta_ven.pedido_link_solicitacao (id_solicitacao, sequencial_pedido, referencia, "
        "valor, "
        "data_solicitacao, situacao) VALUES (nextval('vorta_ven.sq_pedido_link_solicitacao'), 100, "
        "'ref-old', "
        "150, localtimestamp, 'S')");
    // A negative price means that the operator holds no link for the reference. Otherwise the fake
    // gets one under ref-old, and its price decides whether it can be adopted.
    if (c.precoNaOperadora >= 0)
        api_.addLink(QStringLiteral("old"),
            QJsonObject{{QStringLiteral("reference"), QStringLiteral("ref-old")},
                {QStringLiteral("price"), double(c.precoNaOperadora)}});
    // Only the lookup by reference fails with 503; creation would still work, so the absence of a
    // new link is a decision of the checkout.
    if (c.operadoraFora)
        api_.on(QStringLiteral("GET"), QStringLiteral("/api/v1/products/reference/.*"),
            FakeAnswer::json(503, FakeCardApi::errorBody(QStringLiteral("Service Unavailable"))));
    if (c.semRecurso)
        exec(conn(), "DELETE FROM vorta_mat.integracao_recurso WHERE id_integracao_recurso = 20");

    const QString result = checkout_->CriarLinkPagamento(QStringLiteral("100"), retorno_);
    EXPECT_TRUE(result.startsWith(QString::fromUtf8(c.resultado))) << result.toStdString();
    EXPECT_EQ(api_.linkCount(), c.linksDepois);
    EXPECT_EQ(checkout_->AvisoAcerto, QString::fromUtf8(c.aviso));
    // One letter for each request, oldest first. CR reads as the old one cancelled and a new one
    // recorded, NR as the old one not found and a new one recorded.
    EXPECT_EQ(scalar("SELECT string_agg(situacao, '' ORDER BY id_solicitacao) FROM "
                     "vorta_ven.pedido_link_solicitacao"),
        c.solicitacoes);
}

// The order is worth 15000 cents, so the link of 9900 is cancelled and replaced, which again
// leaves one link. When the operator cannot be asked, the count of 1 is the old link alone:
// creating another without knowing could leave two to be paid, so the request stays at S.
INSTANTIATE_TEST_SUITE_P(Casos, LinkPendenteAcerto,
    ::testing::Values(
        CasoAcerto{"SameAmountIsRecorded", 15000, false, false, "OK", 1,
            "O link de pagamento pedido antes à Cielo para este pedido, cuja resposta não chegou a "
            "ser registrada, foi localizado na Cielo e registrado no pedido. Nenhum link novo foi "
            "gerado.",
            "R"},
        CasoAcerto{"AnotherAmountIsCancelledThere", 9900, false, false, "OK", 1,
            "Um link de pagamento pedido antes à Cielo para este pedido, que não chegou a ser registrado, "
            "foi "
            "cancelado na Cielo porque não vale o valor atual do pedido. Um novo link foi gerado.",
            "CR"},
        CasoAcerto{"NoneAtTheOperatorMakesANewOne", -1, false, false, "OK", 1, "", "NR"},
        CasoAcerto{"OperatorThatCannotTellMakesNone", 15000, true, false,
            "Não foi possível confirmar na Cielo se o link de pagamento pedido antes", 1, "", "S"},
        CasoAcerto{"WithoutTheLookupMakesNone", 15000, false, true,
            "Não foi possível confirmar na Cielo se o link de pagamento pedido antes", 1, "", "S"}),
    testsupport::CaseName());

// A failed request reads as a sentence; the connector's error object stays in the log.
struct CasoFalha
{
    const char* name;
    std::function<void(FakeCardApi&)> prepara;
    const char* inicio;
};

class CieloFalha : public CieloTest, public ::testing::WithParamInterface<CasoFalha>
{
};

// The same query is run against each failure; the user's sentence must contain no JSON and no
// errorCode, while the log keeps the error object.
TEST_P(CieloFalha, IsASentenceAndTheDetailIsLogged)
{
    validToken();
    api_.addLink(QStringLiteral("lnk-1"));
    setOrder("id_link = 'lnk-1'");
    GetParam().prepara(api_);
    const QString result = checkout_->ConsultarLinkPagamento(QStringLiteral("100"), retorno_);
    // Lifts the delay set by the TimeOut case; for the others it changes nothing.
    api_.setDelay(0);
    EXPECT_TRUE(result.startsWith(QString::fromUtf8(GetParam().inicio))) << result.toStdString();
    EXPECT_FALSE(result.contains(QLatin1Char('{'))) << result.toStdString();
    EXPECT_FALSE(result.contains(QLatin1String("errorCode"))) << result.toStdString();
    const std::string logged = scalar("SELECT json_retorno FROM vorta_mat.integracao_log");
    EXPECT_NE(logged.find("\"status\":\"Erro\""), std::string::npos) << logged;
}

// TimeOut waits 4000 ms against the limit of 3000. AnswerTooLarge returns 2 MiB with status 200,
// so it is the size and not the status that ends it, and it is reported as a failure of
// communication. The HTTP errors are worded by class: 400 as a refusal, 503 as trouble at the
// operator.
INSTANTIATE_TEST_SUITE_P(Casos, CieloFalha,
    ::testing::Values(CasoFalha{"TimeOut", [](FakeCardApi& a) { a.setDelay(4000); },
                          "A comunicação com a Cielo falhou: Tempo esgotado"},
        CasoFalha{"CutConnection", [](FakeCardApi& a) { a.setDropConnection(true); },
            "A comunicação com a Cielo falhou: A conexão com o servidor"},
        CasoFalha{"BadRequest",
            [](FakeCardApi& a) {
                a.failWith(
                    FakeAnswer::json(400, FakeCardApi::errorBody(QStringLiteral("The request is invalid."))));
            },
            "A Cielo recusou a requisição (HTTP 400)."},
        CasoFalha{"ServiceDown",
            [](FakeCardApi& a) {
                a.failWith(FakeAnswer::json(503, FakeCardApi::errorBody(QStringLiteral("Down"))));
            },
            "A Cielo está com problemas e não atendeu a requisição (HTTP 503)."},
        CasoFalha{"AnswerTooLarge",
            [](FakeCardApi& a) { a.failWith(FakeAnswer::json(200, QByteArray(2 * 1024 * 1024, 'x'))); },
            "A comunicação com a Cielo falhou: A resposta do servidor"}),
    testsupport::CaseName());

} // namespace
} // namespace servicestest
