#include "net/HttpClient.h"
#include "net/UrlEncoding.h"

#include "support/fakes/FakeServer.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTemporaryFile>

namespace {

using net::HttpClient;
using net::HttpMethod;
using net::TransportFailure;
using testsupport::FakeAnswer;
using testsupport::FakeServer;

// A port nobody listens on: a fake's port after it is gone.
int closedPort()
{
    FakeServer gone;
    return gone.port();
}

class HttpClientTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net::HttpSettings settings;
        settings.ConnectTimeoutMs = 2000;
        settings.TotalTimeoutMs = 5000;
        client.SetSettings(settings);
        server.on(QString(), QStringLiteral("/echo"), FakeAnswer::text(200, "ok"));
    }

    FakeServer server;
    FakeServer otherHost;
    HttpClient client;
};

struct MethodCase
{
    HttpMethod method;
    const char* name;
    QByteArray body;
    bool bodySent;
};

class HttpClientMethodTest : public HttpClientTest, public ::testing::WithParamInterface<MethodCase>
{
};

TEST_P(HttpClientMethodTest, SendsMethodBodyAndContentType)
{
    const MethodCase& c = GetParam();
    const net::HttpResponse response = client.Send(
        c.method, server.url(QStringLiteral("/echo")), c.body, QStringLiteral("application/json"));

    ASSERT_FALSE(response.IsTransportFailure()) << response.ErrorMessage().toStdString();
    EXPECT_EQ(response.Status(), 200);
    const auto request = server.lastRequest();
    EXPECT_EQ(request.method, QString::fromLatin1(c.name));
    EXPECT_EQ(request.body, c.bodySent ? c.body : QByteArray());
    if (c.bodySent) {
        EXPECT_EQ(request.header(QStringLiteral("Content-Type")), QStringLiteral("application/json"));
    }
    EXPECT_FALSE(request.hasHeader(QStringLiteral("Expect")));
}

INSTANTIATE_TEST_SUITE_P(Methods, HttpClientMethodTest,
    ::testing::Values(MethodCase{HttpMethod::Get, "GET", {}, false},
        MethodCase{HttpMethod::Post, "POST", R"({"Type":"Asset"})", true},
        MethodCase{HttpMethod::Post, "POST", {}, true},
        MethodCase{HttpMethod::Put, "PUT", R"j({"name":"Pedido (1)"})j", true},
        MethodCase{HttpMethod::Patch, "PATCH", R"({"a":1})", true},
        MethodCase{HttpMethod::Delete, "DELETE", {}, false},
        MethodCase{HttpMethod::Delete, "DELETE", "{}", true},
        // A large body goes at once, without waiting for "100 Continue".
        MethodCase{HttpMethod::Post, "POST", QByteArray(200000, 'x'), true}));

TEST_F(HttpClientTest, ReturnsStatusHeadersAndBodyOfTheAnswer)
{
    FakeAnswer answer = FakeAnswer::json(201, R"({"id":"abc"})");
    answer.headers.append({QStringLiteral("X-Request-Id"), QStringLiteral("r-17")});
    server.on(QStringLiteral("POST"), QStringLiteral("/links"), answer);

    const auto response
        = client.Post(server.url(QStringLiteral("/links")), "{}", QStringLiteral("application/json"));

    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.Status(), 201);
    EXPECT_EQ(response.Reason(), QStringLiteral("Created"));
    EXPECT_EQ(response.Body(), QByteArray(R"({"id":"abc"})"));
    EXPECT_EQ(response.Header(QStringLiteral("x-request-id")), QStringLiteral("r-17"));
    EXPECT_EQ(
        response.Header(QStringLiteral("Content-Type")), QStringLiteral("application/json; charset=utf-8"));
    EXPECT_NO_THROW(response.Check());
}

TEST_F(HttpClientTest, ErrorStatusIsAnAnswerNotATransportFailure)
{
    server.on(QStringLiteral("GET"), QStringLiteral("/missing"),
        FakeAnswer::json(404, R"({"message":"Link não encontrado."})"));

    const auto response = client.Get(server.url(QStringLiteral("/missing")));

    EXPECT_FALSE(response.IsTransportFailure());
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_EQ(response.Status(), 404);
    EXPECT_EQ(response.Text(), QStringLiteral(R"({"message":"Link não encontrado."})"));
    try {
        response.Check();
        FAIL() << "no exception";
    } catch (const net::EHttpStatusError& e) {
        EXPECT_EQ(e.Status(), 404);
        EXPECT_EQ(e.Body(), response.Body());
        EXPECT_EQ(e.Message(), QStringLiteral("HTTP 404 Not Found"));
    }
}

TEST_F(HttpClientTest, DecodesTheBodyByItsCharset)
{
    const QString text = QStringLiteral("Inscrição Estadual");
    server.on(QStringLiteral("GET"), QStringLiteral("/latin1"),
        FakeAnswer::text(200, text.toLatin1(), QStringLiteral("text/xml; charset=ISO-8859-1")));
    server.on(QStringLiteral("GET"), QStringLiteral("/utf8"),
        FakeAnswer::text(200, text.toUtf8(), QStringLiteral("text/xml")));

    EXPECT_EQ(client.Get(server.url(QStringLiteral("/latin1"))).Text(), text);
    EXPECT_EQ(client.Get(server.url(QStringLiteral("/utf8"))).Text(), text);
}

TEST_F(HttpClientTest, SendsCustomHeadersAndReplacesOneOfTheSameName)
{
    client.SetHeader(QStringLiteral("encode"), QStringLiteral("true"));
    client.SetHeader(QStringLiteral("cnpj"), QStringLiteral("11222333000181"));
    client.SetHeader(QStringLiteral("grupo"), QStringLiteral("old"));
    client.SetHeader(QStringLiteral("Grupo"), QStringLiteral("G1"));

    client.Get(server.url(QStringLiteral("/echo")));

    const auto request = server.lastRequest();
    EXPECT_EQ(request.header(QStringLiteral("encode")), QStringLiteral("true"));
    EXPECT_EQ(request.header(QStringLiteral("cnpj")), QStringLiteral("11222333000181"));
    EXPECT_EQ(request.header(QStringLiteral("grupo")), QStringLiteral("G1"));
    int grupoHeaders = 0;
    for (const auto& h : request.headers)
        grupoHeaders += h.first.compare(u"grupo", Qt::CaseInsensitive) == 0 ? 1 : 0;
    EXPECT_EQ(grupoHeaders, 1);
}

TEST_F(HttpClientTest, ResetForgetsHeadersAndAuthentication)
{
    client.SetHeader(QStringLiteral("cnpj"), QStringLiteral("1"));
    client.SetBasicAuth(QStringLiteral("u"), QStringLiteral("p"));
    client.Reset();

    client.Get(server.url(QStringLiteral("/echo")));

    EXPECT_FALSE(server.lastRequest().hasHeader(QStringLiteral("cnpj")));
    EXPECT_FALSE(server.lastRequest().hasHeader(QStringLiteral("Authorization")));
}

struct BadHeaderCase
{
    const char* label;
    QString name;
    QString value;
};

class HttpClientBadHeaderTest : public HttpClientTest, public ::testing::WithParamInterface<BadHeaderCase>
{
};

TEST_P(HttpClientBadHeaderTest, IsRefusedAndNothingIsSent)
{
    EXPECT_THROW(client.SetHeader(GetParam().name, GetParam().value), net::EInvalidRequest);
    EXPECT_TRUE(client.RequestHeaders().isEmpty());
    client.Get(server.url(QStringLiteral("/echo")));
    EXPECT_FALSE(server.lastRequest().hasHeader(QStringLiteral("X-Injected")));
}

INSTANTIATE_TEST_SUITE_P(Headers, HttpClientBadHeaderTest,
    ::testing::Values(
        BadHeaderCase{"lf_in_value", QStringLiteral("grupo"), QStringLiteral("G1\nX-Injected: 1")},
        BadHeaderCase{"crlf_in_value", QStringLiteral("grupo"), QStringLiteral("G1\r\nX-Injected: 1")},
        BadHeaderCase{"cr_in_value", QStringLiteral("grupo"), QStringLiteral("G1\rX")},
        BadHeaderCase{"nul_in_value", QStringLiteral("grupo"), QStringLiteral("G1") + QChar(0)},
        BadHeaderCase{"crlf_in_name", QStringLiteral("X-Injected\r\nA"), QStringLiteral("1")},
        BadHeaderCase{"colon_in_name", QStringLiteral("X-Injected: 1"), QStringLiteral("1")},
        BadHeaderCase{"empty_name", QString(), QStringLiteral("1")}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(HttpClientTest, BearerTokenWithLineBreakIsRefused)
{
    EXPECT_THROW(client.SetBearerToken(QStringLiteral("abc\r\nX-Injected: 1")), net::EInvalidRequest);
    client.Get(server.url(QStringLiteral("/echo")));
    EXPECT_FALSE(server.lastRequest().hasHeader(QStringLiteral("Authorization")));
    EXPECT_FALSE(server.lastRequest().hasHeader(QStringLiteral("X-Injected")));
}

TEST_F(HttpClientTest, QueryValuesArriveIntactWhateverTheyHold)
{
    const net::QueryItems items = {{QStringLiteral("grupo"), QStringLiteral("G 1&x=2")},
        {QStringLiteral("cnpj"), QStringLiteral("12.345.678/0001-90")},
        {QStringLiteral("CNPJConsCad"), QStringLiteral("a+b%c#d")},
        {QStringLiteral("UF"), QStringLiteral("São")}};

    client.Get(net::WithQuery(server.url(QStringLiteral("/echo")), items));

    const auto request = server.lastRequest();
    EXPECT_EQ(request.params, items);
    EXPECT_EQ(request.rawQuery,
        QStringLiteral(
            "grupo=G%201%26x%3D2&cnpj=12.345.678%2F0001-90&CNPJConsCad=a%2Bb%25c%23d&UF=S%C3%A3o"));
}

TEST_F(HttpClientTest, PathSegmentValueStaysOneSegment)
{
    // The fake decodes the path before matching, so only the target shows the segment.
    server.on(QStringLiteral("GET"), QStringLiteral("/links/.*"), FakeAnswer::text(200, "ok"));

    const auto response = client.Get(server.url(QStringLiteral("/links/")
        + net::EncodePathSegment(QStringLiteral("a/../b?c")) + QStringLiteral("/payments")));

    EXPECT_EQ(response.Status(), 200);
    EXPECT_EQ(server.lastRequest().target, QStringLiteral("/links/a%2F..%2Fb%3Fc/payments"));
}

TEST_F(HttpClientTest, BasicAuthenticationGoesWithTheFirstRequest)
{
    server.on(QStringLiteral("GET"), QStringLiteral("/secure"),
        [](const testsupport::RecordedRequest& r, const QStringList&) {
            if (r.basicUser() == u"edoc" && r.basicPassword() == u"p:ss wörd")
                return FakeAnswer::text(200, "ok");
            FakeAnswer challenge = FakeAnswer::text(401, "denied");
            challenge.headers.append(
                {QStringLiteral("WWW-Authenticate"), QStringLiteral("Basic realm=\"x\"")});
            return challenge;
        });
    client.SetBasicAuth(QStringLiteral("edoc"), QStringLiteral("p:ss wörd"));

    const auto response = client.Get(server.url(QStringLiteral("/secure")));

    EXPECT_EQ(response.Status(), 200);
    EXPECT_EQ(server.requestCount(), 1);
}

TEST_F(HttpClientTest, BearerTokenIsSentAsAuthorizationHeader)
{
    client.SetBearerToken(QStringLiteral("tok-123"));
    client.Get(server.url(QStringLiteral("/echo")));
    EXPECT_EQ(server.lastRequest().header(QStringLiteral("Authorization")), QStringLiteral("Bearer tok-123"));
}

TEST_F(HttpClientTest, BearerTokenFollowsARedirectOnTheSameHost)
{
    server.redirect(QStringLiteral("GET"), QStringLiteral("/old"), server.url(QStringLiteral("/echo")));
    client.SetBearerToken(QStringLiteral("tok-123"));

    const auto response = client.Get(server.url(QStringLiteral("/old")));

    EXPECT_EQ(response.Status(), 200);
    ASSERT_EQ(server.requestsTo(QStringLiteral("/echo")).size(), 1);
    EXPECT_EQ(server.requestsTo(QStringLiteral("/echo")).first().bearerToken(), QStringLiteral("tok-123"));
}

TEST_F(HttpClientTest, CredentialsAreNotForwardedToAnotherHostOnARedirect)
{
    otherHost.on(QString(), QStringLiteral("/landing"), FakeAnswer::text(200, "elsewhere"));
    server.redirect(QString(), QStringLiteral("/start"), otherHost.url(QStringLiteral("/landing")));

    enum class Kind { Bearer, Basic, Header };
    for (Kind kind : {Kind::Bearer, Kind::Basic, Kind::Header}) {
        client.Reset();
        otherHost.clearRequests();
        if (kind == Kind::Bearer)
            client.SetBearerToken(QStringLiteral("tok-123"));
        else if (kind == Kind::Basic)
            client.SetBasicAuth(QStringLiteral("user"), QStringLiteral("secret"));
        else
            client.SetHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer in-a-header"));

        const auto response = client.Get(server.url(QStringLiteral("/start")));

        EXPECT_EQ(response.Body(), QByteArray("elsewhere"));
        EXPECT_TRUE(server.lastRequest().hasHeader(QStringLiteral("Authorization")));
        ASSERT_EQ(otherHost.requestCount(), 1);
        EXPECT_FALSE(otherHost.lastRequest().hasHeader(QStringLiteral("Authorization")))
            << static_cast<int>(kind);
    }
}

struct RedirectCase
{
    int status;
    const char* methodAfter;
    bool bodyKept;
};

class HttpClientRedirectTest : public HttpClientTest, public ::testing::WithParamInterface<RedirectCase>
{
};

TEST_P(HttpClientRedirectTest, PostStaysPostOn301And302)
{
    otherHost.on(QString(), QStringLiteral("/new"), FakeAnswer::text(200, "moved"));
    server.redirect(QStringLiteral("POST"), QStringLiteral("/old"), otherHost.url(QStringLiteral("/new")),
        GetParam().status);

    const auto response
        = client.Post(server.url(QStringLiteral("/old")), R"({"a":1})", QStringLiteral("application/json"));

    EXPECT_EQ(response.Status(), 200);
    const auto request = otherHost.lastRequest();
    EXPECT_EQ(request.method, QString::fromLatin1(GetParam().methodAfter));
    EXPECT_EQ(request.body, GetParam().bodyKept ? QByteArray(R"({"a":1})") : QByteArray());
}

INSTANTIATE_TEST_SUITE_P(Statuses, HttpClientRedirectTest,
    ::testing::Values(RedirectCase{301, "POST", true}, RedirectCase{302, "POST", true},
        RedirectCase{307, "POST", true}, RedirectCase{303, "GET", false}));

TEST_F(HttpClientTest, HeadersAreThoseOfTheFinalAnswer)
{
    FakeAnswer moved = FakeAnswer::text(302, {});
    moved.headers = {{QStringLiteral("Location"), QStringLiteral("/echo")},
        {QStringLiteral("X-Hop"), QStringLiteral("1")}};
    server.on(QStringLiteral("GET"), QStringLiteral("/hop"), moved);

    const auto response = client.Get(server.url(QStringLiteral("/hop")));

    EXPECT_EQ(response.Status(), 200);
    EXPECT_FALSE(response.HasHeader(QStringLiteral("X-Hop")));
}

TEST_F(HttpClientTest, RedirectsCanBeTurnedOff)
{
    server.redirect(QStringLiteral("GET"), QStringLiteral("/old"), server.url(QStringLiteral("/echo")));
    auto settings = client.Settings();
    settings.FollowRedirects = false;
    client.SetSettings(settings);

    const auto response = client.Get(server.url(QStringLiteral("/old")));

    EXPECT_EQ(response.Status(), 302);
    EXPECT_EQ(response.Header(QStringLiteral("Location")), server.url(QStringLiteral("/echo")));
}

TEST_F(HttpClientTest, EndlessRedirectsEndAsTransportFailure)
{
    server.redirect(QStringLiteral("GET"), QStringLiteral("/loop"), server.url(QStringLiteral("/loop")));
    const auto response = client.Get(server.url(QStringLiteral("/loop")));
    EXPECT_EQ(response.Failure(), TransportFailure::TooManyRedirects);
}

TEST_F(HttpClientTest, TotalTimeoutEndsASlowAnswer)
{
    FakeAnswer slow = FakeAnswer::text(200, "late");
    slow.delayMs = 1500;
    server.on(QStringLiteral("GET"), QStringLiteral("/slow"), slow);
    auto settings = client.Settings();
    settings.TotalTimeoutMs = 300;
    client.SetSettings(settings);

    QElapsedTimer clock;
    clock.start();
    const auto response = client.Get(server.url(QStringLiteral("/slow")));

    EXPECT_LT(clock.elapsed(), 1400);
    EXPECT_TRUE(response.IsTransportFailure());
    EXPECT_EQ(response.Failure(), TransportFailure::Timeout);
    EXPECT_EQ(response.ErrorMessage(),
        QStringLiteral("Tempo esgotado aguardando a resposta do servidor 127.0.0.1:%1.").arg(server.port()));
}

TEST_F(HttpClientTest, TheCallerCanCancelAWaitingRequest)
{
    FakeAnswer slow = FakeAnswer::text(200, "late");
    slow.delayMs = 2500;
    server.on(QStringLiteral("GET"), QStringLiteral("/slow"), slow);
    QElapsedTimer clock;
    clock.start();
    int calls = 0;
    auto settings = client.Settings();
    settings.KeepWaiting = [&] {
        ++calls;
        return clock.elapsed() < 200;
    };
    client.SetSettings(settings);

    const auto response = client.Get(server.url(QStringLiteral("/slow")));

    EXPECT_LT(clock.elapsed(), 2000);
    EXPECT_GT(calls, 1);
    EXPECT_EQ(response.Failure(), TransportFailure::Cancelled);
    EXPECT_EQ(response.ErrorMessage(),
        QStringLiteral("Requisição ao servidor 127.0.0.1:%1 cancelada pelo usuário.").arg(server.port()));

    // Waiting on to the end gives the answer.
    settings.KeepWaiting = [] { return true; };
    client.SetSettings(settings);
    EXPECT_EQ(client.Get(server.url(QStringLiteral("/echo"))).Status(), 200);
}

TEST_F(HttpClientTest, ReadTimeoutEndsAnAnswerThatSendsNothing)
{
    server.setDelay(2500);
    auto settings = client.Settings();
    settings.TotalTimeoutMs = 0;
    settings.ReadTimeoutMs = 1000;
    client.SetSettings(settings);

    QElapsedTimer clock;
    clock.start();
    const auto response = client.Get(server.url(QStringLiteral("/echo")));

    EXPECT_LT(clock.elapsed(), 2400);
    EXPECT_EQ(response.Failure(), TransportFailure::Timeout);
}

TEST_F(HttpClientTest, RefusedConnectionIsATransportFailureWithoutSecrets)
{
    const int port = closedPort();
    client.SetBasicAuth(QStringLiteral("edoc"), QStringLiteral("s3cr3t"));

    const auto response
        = client.Get(QStringLiteral("http://edoc:pw-in-url@127.0.0.1:%1/conscad?cnpj=1").arg(port));

    EXPECT_TRUE(response.IsTransportFailure());
    EXPECT_EQ(response.Failure(), TransportFailure::ConnectionRefused);
    EXPECT_EQ(response.Status(), 0);
    EXPECT_EQ(
        response.ErrorMessage(), QStringLiteral("Conexão recusada pelo servidor 127.0.0.1:%1.").arg(port));
    EXPECT_FALSE(response.ErrorMessage().contains(u"s3cr3t"));
    EXPECT_FALSE(response.ErrorMessage().contains(u"pw-in-url"));
    try {
        response.Check();
        FAIL() << "no exception";
    } catch (const net::ETransportError& e) {
        EXPECT_EQ(e.Failure(), TransportFailure::ConnectionRefused);
        EXPECT_EQ(e.Message(), response.ErrorMessage());
    }
}

TEST_F(HttpClientTest, DroppedConnectionIsATransportFailure)
{
    server.on(QStringLiteral("GET"), QStringLiteral("/xml"),
        FakeAnswer::xml(200, "<retConsCad><cStat>111</cStat></retConsCad>"));
    server.setDropConnection(true);

    const auto response = client.Get(server.url(QStringLiteral("/xml")));

    EXPECT_EQ(response.Failure(), TransportFailure::ConnectionDropped);
    EXPECT_EQ(response.ErrorMessage(),
        QStringLiteral("A conexão com o servidor 127.0.0.1:%1 foi interrompida antes do fim da resposta.")
            .arg(server.port()));
}

class HttpClientTlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tls.on(QStringLiteral("GET"), QStringLiteral("/secure"), FakeAnswer::text(200, "tls ok"));
        ASSERT_TRUE(trusted.open());
        trusted.write(tls.certificatePem());
        trusted.close();
    }

    static net::HttpSettings trusting(const QString& caBundle)
    {
        net::HttpSettings settings;
        settings.TotalTimeoutMs = 5000;
        settings.CaBundle = caBundle;
        return settings;
    }

    FakeServer tls{FakeServer::Scheme::Https};
    QTemporaryFile trusted;
};

TEST_F(HttpClientTlsTest, TalksToAServerWhoseCertificateIsTrusted)
{
    HttpClient client(trusting(trusted.fileName()));
    const auto response = client.Get(tls.url(QStringLiteral("/secure")));
    EXPECT_EQ(response.Status(), 200) << response.ErrorMessage().toStdString();
    EXPECT_EQ(response.Body(), QByteArray("tls ok"));
}

TEST_F(HttpClientTlsTest, RefusesAnUntrustedCertificate)
{
    HttpClient client(trusting({}));
    client.SetBasicAuth(QStringLiteral("u"), QStringLiteral("tls-secret"));

    const auto response = client.Get(tls.url(QStringLiteral("/secure")));

    EXPECT_EQ(response.Failure(), TransportFailure::Tls);
    EXPECT_TRUE(response.ErrorMessage().startsWith(
        QStringLiteral("Falha na conexão segura (TLS) com o servidor 127.0.0.1:%1:").arg(tls.port())))
        << response.ErrorMessage().toStdString();
    EXPECT_FALSE(response.ErrorMessage().contains(u"tls-secret"));
    EXPECT_EQ(tls.requestCount(), 0);
}

TEST_F(HttpClientTlsTest, RefusesACertificateForAnotherHostName)
{
    // The certificate names 127.0.0.1 only, not "localhost".
    HttpClient client(trusting(trusted.fileName()));
    const auto response = client.Get(QStringLiteral("https://localhost:%1/secure").arg(tls.port()));
    EXPECT_EQ(response.Failure(), TransportFailure::Tls);
    EXPECT_EQ(tls.requestCount(), 0);
}

TEST_F(HttpClientTlsTest, RedirectNeverLeavesTls)
{
    FakeServer plain;
    plain.on(QString(), QStringLiteral("/landing"), FakeAnswer::text(200, "plain"));
    tls.redirect(QStringLiteral("GET"), QStringLiteral("/down"), plain.url(QStringLiteral("/landing")));
    HttpClient client(trusting(trusted.fileName()));

    const auto response = client.Get(tls.url(QStringLiteral("/down")));

    EXPECT_TRUE(response.IsTransportFailure());
    EXPECT_EQ(plain.requestCount(), 0);
}

TEST_F(HttpClientTest, OnlyHttpAndHttpsAreAccepted)
{
    for (const char* url :
        {"ftp://127.0.0.1/x", "file:///etc/hostname", "http://127.0.0.1/a b", "http://127.0.0.1/\r\nX: 1"}) {
        const auto response = client.Get(QString::fromLatin1(url));
        EXPECT_EQ(response.Failure(), TransportFailure::InvalidUrl) << url;
    }
}

TEST_F(HttpClientTest, FailedServiceCanBeAskedAgainWithTheSameClient)
{
    server.failWith(FakeAnswer::text(503, "indisponível"));
    EXPECT_EQ(client.Get(server.url(QStringLiteral("/echo"))).Status(), 503);
    server.clearFailure();
    EXPECT_EQ(client.Get(server.url(QStringLiteral("/echo"))).Status(), 200);
}

} // namespace
