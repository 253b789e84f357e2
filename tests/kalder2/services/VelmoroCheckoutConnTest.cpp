/*
 * Drives the payment link connector against a local HTTP fake and a test database. A test inserts
 * an API row and usually a resource row, gives server_ an answer, calls request(), then compares
 * four things: the returned text, status_ and retorno_, the request received and the newest log
 * row. The API row supplies address and credentials, while the resource row decides whether
 * anything is logged. status_ and retorno_ live across calls within a test, so a test that sends
 * more than one request may have to reset them.
 */
#include "ServicesFixture.h"

#include "data/FDConnection.h"
#include "services/VelmoroCheckout.API.Conn.h"
#include "support/fakes/FakeServer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <memory>

using kalder2::TAutenticacao;
using kalder2::TVelmoroCheckoutConn;
using testsupport::FakeAnswer;
using testsupport::FakeServer;

namespace servicestest {
namespace {

// Text that is not a JSON object gives an empty object, so a failed lookup shows up as an empty
// string in the comparison and not as a crash.
QJsonObject Parse(const QString& text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

// Holds the connector together with the two variables it fills through reference parameters.
class ConnTest : public ServicesTest
{
protected:
    void SetUp() override
    {
        ServicesTest::SetUp();
        conn_ = std::make_unique<TVelmoroCheckoutConn>(owner());
        net::HttpSettings settings;
        settings.ConnectTimeoutMs = 2000;
        settings.TotalTimeoutMs = 2000;
        conn_->SetHttpSettings(settings);
    }
    void TearDown() override
    {
        // The connector goes first, because it works on the database and owner that the base class
        // then tears down.
        conn_.reset();
        ServicesTest::TearDown();
    }

    // One request with the usual arguments of a card operation.
    QString request(const QString& operacao, const QString& servico, const QString& parametro = {},
        const net::TJSONValue& body = {}, TAutenticacao auth = TAutenticacao::OAUTH2, bool verifica = false,
        bool vigente = true)
    {
        // No body given: an empty object, as the card operations send.
        const net::TJSONValue sent
            = body.Type() == net::TJSONValue::Kind::Null ? net::TJSONValue::Object() : body;
        // The operation is passed twice, once as the operation and once in the later argument. The
        // "77" is the key that shows up in the log's chave column, and "1" is the API row the
        // tests insert.
        return conn_->RequestJson(QStringLiteral("1"), operacao, servico,
            QStringLiteral("CriarLinkPagamento"), QStringLiteral("77"), sent, parametro, status_, retorno_,
            operacao, auth, verifica, vigente);
    }

    std::string logCount() { return scalar("SELECT count(*) FROM vorta_mat.integracao_log"); }
    // Takes any SQL expression and not just a column name, for example length(json_retorno), and
    // reads it from the newest row.
    std::string logColumn(const std::string& column)
    {
        return scalar(
            "SELECT " + column + " FROM vorta_mat.integracao_log ORDER BY id_integracao_log DESC LIMIT 1");
    }

    FakeServer server_;
    std::unique_ptr<TVelmoroCheckoutConn> conn_;
    // Goes in as well as out: when no answer arrives, the value set by the caller stays and
    // decides the log's wording.
    int status_ = 0;
    QString retorno_;
};

TEST_F(ConnTest, SendsToBaseWithoutTrailingSlashAndLogsSuccess)
{
    // The slash at the end of the base and the blanks around the token are deliberate. Both have
    // to go: the target becomes /api/links/abc without a double slash, and the token is sent as
    // "tok-1".
    insertApi(1, server_.url(QStringLiteral("/api/")), {}, {}, QStringLiteral(" tok-1 "));
    // Written in lower case while request() asks for CriarLinkPagamento, so the resource has to be
    // found whatever the case.
    insertRecurso(10, 1, QStringLiteral("criarlinkpagamento"), QStringLiteral("links"));
    server_.on(
        QStringLiteral("POST"), QStringLiteral("/api/links/abc"), FakeAnswer::json(201, R"({"id":"abc"})"));

    const net::TJSONValue body
        = net::TJSONValue::Object().AddPair(QStringLiteral("name"), QStringLiteral("Pedido (5)"));
    EXPECT_EQ(request(QStringLiteral("I"), QStringLiteral("links"), QStringLiteral("abc"), body), "OK");

    EXPECT_EQ(status_, 201);
    EXPECT_EQ(retorno_, R"({"id":"abc"})");
    const auto sent = server_.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/api/links/abc");
    EXPECT_EQ(sent.bearerToken(), "tok-1");
    EXPECT_TRUE(sent.header(QStringLiteral("Content-Type")).startsWith(QLatin1String("application/json")));
    EXPECT_EQ(QString::fromUtf8(sent.body), body.ToJSON());

    EXPECT_EQ(logCount(), "1");
    EXPECT_EQ(logColumn("situacao"), "Integração Concluida");
    EXPECT_EQ(logColumn("resolve_integracao"), "0");
    EXPECT_EQ(logColumn("identificador"), "INCLUSÃO");
    EXPECT_EQ(logColumn("chave"), "77");
    EXPECT_EQ(logColumn("id_integracao_recurso"), "10");
    // The j delimiter is needed because the text contains a closing parenthesis followed by a
    // quote, which would end an ordinary raw string.
    EXPECT_EQ(logColumn("json_envio"), R"j({"name":"Pedido (5)"})j");
    EXPECT_EQ(logColumn("json_retorno"), R"({"id":"abc"})");
    EXPECT_EQ(logColumn("mensagem_retorno"), R"({"id":"abc"})");
    EXPECT_EQ(logColumn("timestamp_log IS NOT NULL"), "t");
    // Besides the log row, the resource row itself keeps the last outcome and its time.
    EXPECT_EQ(scalar("SELECT ultima_mensagem FROM vorta_mat.integracao_recurso"), "Integração OK");
    EXPECT_EQ(scalar("SELECT ponteiro_integracao IS NOT NULL FROM vorta_mat.integracao_recurso"), "t");
}

struct MethodCase
{
    const char* operacao;
    const char* method;
    const char* identificador;
};

class ConnMethodTest : public ConnTest, public ::testing::WithParamInterface<MethodCase>
{
};

// Only the first letter of the operation counts, in either case: "update" gives PUT and "d" gives
// DELETE. A letter outside the known ones, such as X, falls through to PATCH, which is also the
// word logged.
TEST_P(ConnMethodTest, FirstLetterChoosesMethodAndLogWord)
{
    insertApi(1, server_.baseUrl(), QStringLiteral("u"), QStringLiteral("p"));
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    // The empty method matches every verb, so a wrong one shows up in the comparison below and not
    // as a missing route.
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));

    EXPECT_EQ(request(QString::fromLatin1(GetParam().operacao), QStringLiteral("links"), {},
                  net::TJSONValue::Object().AddPair(QStringLiteral("a"), QStringLiteral("b")),
                  TAutenticacao::BASIC),
        "OK");
    const auto sent = server_.lastRequest();
    EXPECT_EQ(sent.method, GetParam().method);
    EXPECT_EQ(sent.basicUser(), "u");
    EXPECT_EQ(sent.basicPassword(), "p");
    EXPECT_EQ(logColumn("identificador"), GetParam().identificador);
}

INSTANTIATE_TEST_SUITE_P(Letters, ConnMethodTest,
    ::testing::Values(MethodCase{"I", "POST", "INCLUSÃO"}, MethodCase{"update", "PUT", "ALTERAÇÃO"},
        MethodCase{"G", "GET", "CONSULTA"}, MethodCase{"d", "DELETE", "EXCLUSÃO"},
        MethodCase{"X", "PATCH", "PATCH"}));

// One status with its body and the words expected in the log row, in the resource row and in the
// flag for a pending problem.
struct StatusCase
{
    int status;
    const char* body;
    const char* situacao;
    const char* ultima;
    const char* resolve;
};

class ConnStatusTest : public ConnTest, public ::testing::WithParamInterface<StatusCase>
{
};

// The result text, the log and the resource's mark all follow from the HTTP status. The body does
// not change the outcome; on failure it only becomes part of the message.
TEST_P(ConnStatusTest, StatusDecidesOutcomeAndLog)
{
    const StatusCase& c = GetParam();
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(c.status, c.body));

    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));

    EXPECT_EQ(status_, c.status);
    EXPECT_EQ(retorno_, QString::fromUtf8(c.body));
    // 299 is the last success. On success the log keeps the server's body; on failure it keeps the
    // error object built for the caller.
    if (c.status <= 299) {
        EXPECT_EQ(result, "OK");
        EXPECT_EQ(logColumn("json_retorno"), c.body);
    } else {
        const QJsonObject error = Parse(result);
        // The code is the answer's own status, never one made up.
        EXPECT_EQ(error.value(QStringLiteral("errorCode")).toString(), QString::number(c.status));
        EXPECT_EQ(error.value(QStringLiteral("status")).toString(), "Erro");
        EXPECT_EQ(error.value(QStringLiteral("message")).toString(),
            "Erro ao executar " + QString::fromUtf8(c.body));
        EXPECT_EQ(logColumn("json_retorno"), s(result));
    }
    EXPECT_EQ(logColumn("situacao"), c.situacao);
    EXPECT_EQ(logColumn("resolve_integracao"), c.resolve);
    EXPECT_EQ(scalar("SELECT ultima_mensagem FROM vorta_mat.integracao_recurso"), c.ultima);
}

// The rows sit on the edges of the ranges: 299 still succeeds, 414 is the last status blamed on
// the client and 415 already unknown, 511 the last blamed on the server and 512 unknown. An
// unknown status still leaves the problem flag at 1.
INSTANTIATE_TEST_SUITE_P(Statuses, ConnStatusTest,
    ::testing::Values(StatusCase{200, R"({"ok":1})", "Integração Concluida", "Integração OK", "0"},
        StatusCase{201, "{}", "Integração Concluida", "Integração OK", "0"},
        StatusCase{299, "", "Integração Concluida", "Integração OK", "0"},
        StatusCase{
            400, R"({"message":"bad"})", "Integração Pendente (Cliente)", "Integração com pendências", "1"},
        StatusCase{
            404, R"({"message":"no"})", "Integração Pendente (Cliente)", "Integração com pendências", "1"},
        StatusCase{414, "x", "Integração Pendente (Cliente)", "Integração com pendências", "1"},
        StatusCase{415, "x", "ERRO DESCONHECIDO", "Integração com pendências", "1"},
        StatusCase{500, "boom", "Integração Pendente (Servidor)", "Integração com pendências", "1"},
        StatusCase{511, "", "Integração Pendente (Servidor)", "Integração com pendências", "1"},
        StatusCase{512, "", "ERRO DESCONHECIDO", "Integração com pendências", "1"}));

// A 404 counts as an expired link only when three things meet: the check is asked for, the
// validity has passed and the body is empty. The caller then gets "OK" and a made-up order with
// the payment status EXPIRED.
TEST_F(ConnTest, ExpiredLinkIsOkOnlyForEmptyNotFoundWithValidityPassed)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/p/empty"), FakeAnswer::json(404, ""));
    server_.on({}, QStringLiteral("/p/body"), FakeAnswer::json(404, R"({"message":"x"})"));

    EXPECT_EQ(request(QStringLiteral("G"), QStringLiteral("p"), QStringLiteral("empty"), {},
                  TAutenticacao::OAUTH2, true, false),
        "OK");
    // The status is left as received; only the return value and retorno_ are replaced.
    EXPECT_EQ(status_, 404);
    const QJsonObject expired = Parse(retorno_);
    EXPECT_EQ(expired.value(QStringLiteral("$id")).toString(), "1");
    const QJsonObject order = expired.value(QStringLiteral("orders")).toArray().at(0).toObject();
    EXPECT_EQ(order.value(QStringLiteral("orderNumber")).toString(), "");
    const QJsonObject payment = order.value(QStringLiteral("payment")).toObject();
    EXPECT_EQ(payment.value(QStringLiteral("status")).toString(), "EXPIRED");
    EXPECT_EQ(payment.value(QStringLiteral("price")).toString(), "0");
    EXPECT_TRUE(payment.value(QStringLiteral("createdDate")).toString().endsWith(QLatin1Char('Z')));
    // The pairs keep their order, as the host's writer keeps them.
    EXPECT_TRUE(retorno_.startsWith(QLatin1String(R"({"$id":"1","productId":"","createdDate":")")));
    // The log keeps to the 404, even though the caller was told "OK".
    EXPECT_EQ(logColumn("situacao"), "Integração Pendente (Cliente)");

    // Validity still running, or a body: an ordinary failure.
    status_ = 0;
    // Only the validity argument differs from the first call, and the same empty 404 is now a
    // failure.
    EXPECT_NE(request(QStringLiteral("G"), QStringLiteral("p"), QStringLiteral("empty"), {},
                  TAutenticacao::OAUTH2, true, true),
        "OK");
    EXPECT_NE(request(QStringLiteral("G"), QStringLiteral("p"), QStringLiteral("body"), {},
                  TAutenticacao::OAUTH2, true, false),
        "OK");
    EXPECT_EQ(retorno_, R"({"message":"x"})");
    // Each of the three requests left a row, the expired one included.
    EXPECT_EQ(logCount(), "3");
}

TEST_F(ConnTest, NoAnswerKeepsCallersStatus)
{
    int port = 0;
    {
        // Destroyed at the end of the block, this server leaves behind a port on which nothing
        // listens.
        FakeServer gone;
        port = gone.port();
    }
    insertApi(1, QStringLiteral("http://127.0.0.1:%1").arg(port));
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));

    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));
    // The cause follows the words, so the log and the caller tell what failed.
    EXPECT_TRUE(Parse(result)
                    .value(QStringLiteral("message"))
                    .toString()
                    .startsWith(QStringLiteral("Erro ao executar Conexão recusada")))
        << result.toStdString();
    EXPECT_EQ(status_, 0);
    EXPECT_EQ(retorno_, "");
    // No answer came, so status_ is still 0, a value outside the client and server ranges; the log
    // therefore says unknown.
    EXPECT_EQ(logColumn("situacao"), "ERRO DESCONHECIDO");
    EXPECT_EQ(logColumn("json_retorno"), s(result));
}

TEST_F(ConnTest, SlowAnswerTimesOut)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));
    // The answer comes after 1500 ms, while the settings below allow 300 ms in all in place of the
    // fixture's 2000.
    server_.setDelay(1500);
    net::HttpSettings settings;
    settings.TotalTimeoutMs = 300;
    conn_->SetHttpSettings(settings);

    // Set beforehand to show that the time-out does not touch it. The log words follow this value,
    // so they speak of a refused connection, while the message names the time-out.
    status_ = 10061;
    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));
    EXPECT_TRUE(Parse(result)
                    .value(QStringLiteral("message"))
                    .toString()
                    .startsWith(QLatin1String("Erro ao executar Tempo esgotado")))
        << result.toStdString();
    EXPECT_EQ(logColumn("situacao"), "Conexão Recusada (Servidor não está online)");
    EXPECT_EQ(scalar("SELECT ultima_mensagem FROM vorta_mat.integracao_recurso"), "Não Houve Integração");
}

// A long answer is the caller's whole, and the log's only as a marked excerpt;
// one past the API's size limit is refused before it is kept.
TEST_F(ConnTest, AnswersAreBoundedInTheLogAndBySize)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    // 6 characters before the filler, 100000 of filler and 2 after it give the 100008 that the
    // log's marker must state.
    const QByteArray longa = "{\"a\":\"" + QByteArray(100000, 'x') + "\"}";
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, longa));

    EXPECT_EQ(request(QStringLiteral("I"), QStringLiteral("links")), "OK");
    EXPECT_EQ(retorno_.size(), longa.size());
    // 16000 characters of excerpt, with 100 to spare for the marker text.
    EXPECT_LE(std::stoi(logColumn("length(json_retorno)")), 16100);
    EXPECT_NE(logColumn("json_retorno").find("[... trecho de 16000 de 100008 caracteres"), std::string::npos);
    EXPECT_LE(std::stoi(logColumn("length(mensagem_retorno)")), 16100);

    exec(conn(), "DELETE FROM vorta_mat.integracao_log");
    // The limit is counted in units of 1024 bytes: 64 gives 65536, less than the 100008 bytes of
    // the same answer, which passed before.
    exec(conn(), "UPDATE vorta_mat.integracao_api SET tamanho_limite = 64");
    status_ = 0;
    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));
    EXPECT_TRUE(Parse(result)
                    .value(QStringLiteral("message"))
                    .toString()
                    .contains(QStringLiteral("passou do tamanho aceito (65536 bytes)")))
        << result.toStdString();
    // Refusing the answer leaves status_ at 0, so there is no code to report and the field stays
    // empty.
    EXPECT_EQ(Parse(result).value(QStringLiteral("errorCode")).toString(), "");
    EXPECT_EQ(retorno_, "");
    EXPECT_LE(std::stoi(logColumn("length(json_retorno)")), 1000);
}

TEST_F(ConnTest, DroppedConnectionIsAFailure)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));
    // The fake takes the connection and closes it without an answer, a different failure from a
    // refused connection.
    server_.setDropConnection(true);

    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));
    EXPECT_TRUE(Parse(result)
                    .value(QStringLiteral("message"))
                    .toString()
                    .startsWith(QStringLiteral("Erro ao executar A conexão com o servidor")))
        << result.toStdString();
    EXPECT_EQ(logColumn("situacao"), "ERRO DESCONHECIDO");
}

TEST_F(ConnTest, MissingUrlIsStatus500WithoutRequest)
{
    // A null text is stored as NULL, so the row exists but has no address.
    insertApi(1, QString());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));

    const QString result = request(QStringLiteral("I"), QStringLiteral("links"));
    EXPECT_EQ(Parse(result).value(QStringLiteral("message")).toString(), "URL API não informado.");
    // The connector sets this 500 itself, as nothing was sent. That is also why the log blames the
    // server side.
    EXPECT_EQ(status_, 500);
    EXPECT_EQ(Parse(retorno_).value(QStringLiteral("message")).toString(), "URL API não informado.");
    EXPECT_EQ(logColumn("situacao"), "Integração Pendente (Servidor)");

    // Also for an API that does not exist at all (no resource either: no log).
    status_ = 0;
    // Calls the connector directly because the helper is tied to API 1.
    EXPECT_EQ(Parse(conn_->RequestJson(QStringLiteral("9"), QStringLiteral("I"), QStringLiteral("x"),
                        QStringLiteral("CriarLinkPagamento"), QStringLiteral("1"), {}, {}, status_, retorno_,
                        QStringLiteral("I"), TAutenticacao::OAUTH2))
                  .value(QStringLiteral("message"))
                  .toString(),
        "URL API não informado.");
    EXPECT_EQ(status_, 500);
    // The single row is from the first request; API 9 has no resource row to log under.
    EXPECT_EQ(logCount(), "1");
}

// Logging hangs on the resource row, sending does not: the request goes out and succeeds, and only
// the log stays empty.
TEST_F(ConnTest, WithoutResourceRowSendsButDoesNotLog)
{
    insertApi(1, server_.baseUrl());
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));

    EXPECT_EQ(request(QStringLiteral("I"), QStringLiteral("links")), "OK");
    EXPECT_EQ(server_.requestCount(), 1);
    EXPECT_EQ(logCount(), "0");
}

TEST_F(ConnTest, SecretsStayOutOfLogAndMessages)
{
    insertApi(
        1, server_.baseUrl(), QStringLiteral("user"), QStringLiteral("s3cret-pass"), QStringLiteral("tok-9"));
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(401, R"({"message":"Unauthorized"})"));

    const QString result
        = request(QStringLiteral("I"), QStringLiteral("links"), {}, {}, TAutenticacao::BASIC);
    EXPECT_FALSE(result.contains(QLatin1String("s3cret-pass")));
    // In PostgreSQL the columns are joined before LIKE is applied, so the first pattern searches
    // all three at once.
    EXPECT_EQ(scalar("SELECT count(*) FROM vorta_mat.integracao_log WHERE json_envio || json_retorno || "
                     "mensagem_retorno LIKE '%s3cret%' OR json_retorno LIKE '%tok-9%'"),
        "0");
    // A token with a line break never becomes a header.
    exec(conn(), "UPDATE vorta_mat.integracao_api SET token = E'a\\r\\nX-Evil: 1'");
    // This call uses the token, as OAUTH2 is the helper's default. The count stays at 1, the
    // request made before, so nothing was sent.
    EXPECT_NE(request(QStringLiteral("I"), QStringLiteral("links")), "OK");
    EXPECT_EQ(server_.requestCount(), 1);
}

TEST_F(ConnTest, LogCommitsOnItsOwnSession)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));

    EXPECT_EQ(request(QStringLiteral("I"), QStringLiteral("links")), "OK");
    // Another session sees the row while the connector is still open.
    PGconn* other = openConnection();
    EXPECT_EQ(scalar(other, "SELECT count(*) FROM vorta_mat.integracao_log"), "1");
    // Also no session on this database may be left inside an open transaction, since that would
    // keep locks and old row versions alive.
    EXPECT_EQ(scalar(other,
                  "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                  "AND state LIKE 'idle in transaction%'"),
        "0");
}

TEST_F(ConnTest, LockHeldByHostDoesNotHangTheConnector)
{
    insertApi(1, server_.baseUrl());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("x"));
    server_.on({}, QStringLiteral("/links"), FakeAnswer::json(200, "{}"));
    // Far shorter than a user would wait, so the test ends quickly when the lock is not released.
    conn_->SetLockTimeoutMs(200);
    PGconn* host = openConnection();
    exec(host, "BEGIN");
    // Inside the open transaction this update keeps the resource rows locked until the ROLLBACK,
    // and the connector has to update one of them.
    exec(host, "UPDATE vorta_mat.integracao_recurso SET frequencia = 1");

    // The resource's mark cannot be written; the request and its log row still stand.
    EXPECT_EQ(request(QStringLiteral("I"), QStringLiteral("links")), "OK");
    EXPECT_EQ(logCount(), "1");
    exec(host, "ROLLBACK");
    // After the rollback the mark is still empty: the connector gave up on it and did not write it
    // late.
    EXPECT_EQ(scalar("SELECT ultima_mensagem IS NULL FROM vorta_mat.integracao_recurso"), "t");
}

TEST_F(ConnTest, WithoutDataModuleConnectingFails)
{
    // The fixture's connector has to be gone before the database is dropped below.
    conn_.reset();
    // Without an owner of the library, and after the library's database went.
    TVelmoroCheckoutConn semDono;
    unloadLibrary();
    TVelmoroCheckoutConn semBase(owner());
    // One connector never had an owner, the other has one whose library database is gone. Both
    // must report the missing connection as a message and not fail in some other way.
    for (TVelmoroCheckoutConn* conn : {&semDono, &semBase}) {
        int status = 0;
        QString retorno;
        const QString result = conn->RequestJson(QStringLiteral("1"), QStringLiteral("I"),
            QStringLiteral("x"), {}, QStringLiteral("1"), net::TJSONValue::Object(), {}, status, retorno,
            QStringLiteral("I"), TAutenticacao::OAUTH2);
        EXPECT_EQ(Parse(result).value(QStringLiteral("message")).toString(),
            "Não foi possível conectar ao banco de dados.");
    }
}

// API 2 has a resource but no address, which separates the two conditions: its resource does not
// count as enabled, and its service name falls back to the name asked for instead of the stored
// "other".
TEST_F(ConnTest, ResourceLookups)
{
    insertApi(1, server_.baseUrl());
    insertApi(2, QString());
    insertRecurso(10, 1, QStringLiteral("CriarLinkPagamento"), QStringLiteral("api/v1/products"));
    insertRecurso(11, 2, QStringLiteral("CriarLinkPagamento"), QStringLiteral("other"));

    EXPECT_TRUE(conn_->RecursoHabilitado(QStringLiteral("1"), QStringLiteral("CRIARLINKPAGAMENTO")));
    EXPECT_FALSE(conn_->RecursoHabilitado(QStringLiteral("1"), QStringLiteral("Token")));
    EXPECT_FALSE(conn_->RecursoHabilitado(QStringLiteral("2"), QStringLiteral("CriarLinkPagamento")));
    EXPECT_EQ(conn_->RetornaNomeServico(QStringLiteral("1"), QStringLiteral("criarlinkpagamento")),
        "api/v1/products");
    EXPECT_EQ(conn_->RetornaNomeServico(QStringLiteral("2"), QStringLiteral("CriarLinkPagamento")),
        "CriarLinkPagamento");
    EXPECT_EQ(TVelmoroCheckoutConn::RetornaOperacao(QStringLiteral("Delete")), "delete");
    EXPECT_EQ(TVelmoroCheckoutConn::RetornaOperacao(QStringLiteral("i")), "insert");
    // RetornaOperacao has its own rule: G ends up as "update" here, although a request with G is
    // sent as GET.
    EXPECT_EQ(TVelmoroCheckoutConn::RetornaOperacao(QStringLiteral("G")), "update");
}

} // namespace
} // namespace servicestest
