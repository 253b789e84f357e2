// The fakes answer as the outside services do; these checks go through the
// client the way the services' callers will.
#include "net/HttpClient.h"
#include "net/UrlEncoding.h"

#include "support/fakes/FakeCardApi.h"
#include "support/fakes/FakeNfeMiddleware.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using testsupport::FakeCardApi;
using testsupport::FakeNfeMiddleware;

// A body that is not a JSON object gives an empty object, so later lookups return default values
// and the expectations on them fail instead of the test crashing.
QJsonObject jsonOf(const net::HttpResponse& response)
{
    return QJsonDocument::fromJson(response.Body()).object();
}

// Starts each test with a client the fake accepts: the same credentials on both sides and the
// headers a complete request carries. A test that wants a refusal spoils just one of these.
class NfeMiddlewareTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        middleware.setCredentials(QStringLiteral("edoc"), QStringLiteral("senha"));
        client.SetBasicAuth(QStringLiteral("edoc"), QStringLiteral("senha"));
        client.SetHeader(QStringLiteral("encode"), QStringLiteral("true"));
        client.SetHeader(QStringLiteral("cnpj"), QStringLiteral("99888777000166"));
        client.SetHeader(QStringLiteral("grupo"), QStringLiteral("G1"));
        // The settings are copied, changed and handed back, so whatever is not set here keeps its
        // current value.
        auto settings = client.Settings();
        settings.ReadTimeoutMs = 12000;
        settings.TotalTimeoutMs = 5000;
        client.SetSettings(settings);
    }

    // Sends grupo and cnpj in the address as well as in the headers from SetUp. The fixed cnpj
    // stays the same in every query; the one being looked up travels as CNPJConsCad.
    net::HttpResponse query(const QString& cnpj, const QString& uf)
    {
        return client.Get(net::WithQuery(middleware.url(FakeNfeMiddleware::Path),
            {{QStringLiteral("grupo"), QStringLiteral("G1")},
                {QStringLiteral("cnpj"), QStringLiteral("99888777000166")},
                {QStringLiteral("CNPJConsCad"), cnpj}, {QStringLiteral("UF"), uf}}));
    }

    // Declared before the client, so it is destroyed after it and outlives any connection the
    // client still holds.
    FakeNfeMiddleware middleware;
    net::HttpClient client;
};

TEST_F(NfeMiddlewareTest, AnswersTheScriptedRegistration)
{
    // The name contains an ampersand and angle brackets so that the XML escaping shows in the
    // answer. xFant is not filled in, and the answer must then leave the element out.
    FakeNfeMiddleware::Registration r;
    r.cnpj = QStringLiteral("11222333000181");
    r.ie = QStringLiteral("110042490114");
    r.xNome = QStringLiteral("A & B <COMÉRCIO>");
    // The answer is stored for this CNPJ and state together, so the query below has to ask for
    // both.
    middleware.setAnswer(r.cnpj, QStringLiteral("SP"), FakeNfeMiddleware::enabledAnswer(r));

    const auto response = query(QStringLiteral("11222333000181"), QStringLiteral("SP"));

    EXPECT_EQ(response.Status(), 200);
    const QString xml = response.Text();
    EXPECT_TRUE(xml.contains(u"<cStat>111</cStat>"));
    EXPECT_TRUE(xml.contains(u"<cSit>1</cSit>"));
    EXPECT_TRUE(xml.contains(u"<xNome>A &amp; B &lt;COMÉRCIO&gt;</xNome>"));
    EXPECT_FALSE(xml.contains(u"<xFant>"));
    const auto request = middleware.lastRequest();
    EXPECT_EQ(request.header(QStringLiteral("grupo")), QStringLiteral("G1"));
    EXPECT_EQ(request.param(QStringLiteral("CNPJConsCad")), QStringLiteral("11222333000181"));
}

TEST_F(NfeMiddlewareTest, OtherQueriesGetARejectionForTheirCnpj)
{
    // Nothing was scripted, so the built-in rejection answers. The number is sent with its
    // punctuation and must come back unchanged, which also takes its slash through the address
    // encoding.
    const QString xml = query(QStringLiteral("12.345.678/0001-90"), QStringLiteral("MG")).Text();
    EXPECT_TRUE(xml.contains(u"<cStat>259</cStat>"));
    EXPECT_TRUE(xml.contains(u"<CNPJ>12.345.678/0001-90</CNPJ>"));
    EXPECT_FALSE(xml.contains(u"<infCad>"));
}

TEST_F(NfeMiddlewareTest, SeveralRegistrationsComeAsOneInfCadEach)
{
    // Both registrations share the CNPJ and differ only in cSit, 0 and then 1, so the position of
    // those two values in the text shows whether the order was kept.
    FakeNfeMiddleware::Registration first;
    first.cnpj = QStringLiteral("1");
    first.cSit = QStringLiteral("0");
    FakeNfeMiddleware::Registration second = first;
    second.cSit = QStringLiteral("1");
    middleware.setDefaultAnswer(
        FakeNfeMiddleware::severalAnswer(QStringLiteral("SP"), QStringLiteral("1"), {first, second}));

    const QString xml = query(QStringLiteral("1"), QStringLiteral("SP")).Text();

    EXPECT_TRUE(xml.contains(u"<cStat>112</cStat>"));
    EXPECT_EQ(xml.count(u"<infCad>"), 2);
    EXPECT_LT(xml.indexOf(u"<cSit>0</cSit>"), xml.indexOf(u"<cSit>1</cSit>"));
}

TEST_F(NfeMiddlewareTest, RefusesWrongCredentialsAndIncompleteRequests)
{
    client.SetBasicAuth(QStringLiteral("edoc"), QStringLiteral("errada"));
    EXPECT_EQ(query(QStringLiteral("1"), QStringLiteral("SP")).Status(), 401);

    // The right password is restored first, so the missing encode header is the only thing wrong
    // and the status moves from 401 to 400.
    client.SetBasicAuth(QStringLiteral("edoc"), QStringLiteral("senha"));
    client.RemoveHeader(QStringLiteral("encode"));
    const auto response = query(QStringLiteral("1"), QStringLiteral("SP"));
    EXPECT_EQ(response.Status(), 400);
    EXPECT_TRUE(response.Text().startsWith(u"EspdManNFeException|"));
}

TEST_F(NfeMiddlewareTest, ErrorTextCanComeWithSuccess)
{
    // The failure arrives with status 200, so a caller cannot rely on the status alone and has to
    // look for the "EspdManNFeException|" prefix. The message is placed between that prefix and a
    // closing semicolon.
    middleware.setDefaultAnswer(FakeNfeMiddleware::exceptionAnswer(QStringLiteral("Timeout na SEFAZ")));
    const auto response = query(QStringLiteral("1"), QStringLiteral("SP"));
    EXPECT_EQ(response.Status(), 200);
    EXPECT_EQ(response.Text(), QStringLiteral("EspdManNFeException|Timeout na SEFAZ;"));
}

// Sets the fake's client credentials and next token but leaves the client without authorization,
// so each test chooses how it identifies itself.
class CardApiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        api.setClientCredentials(QStringLiteral("client-id"), QStringLiteral("client-secret"));
        api.setNextToken(QStringLiteral("tok-A"), 1200);
        auto settings = client.Settings();
        settings.TotalTimeoutMs = 5000;
        client.SetSettings(settings);
    }

    // Leaves the client on basic authentication: the caller must pass the result to SetBearerToken
    // before using the other addresses.
    QString obtainToken()
    {
        client.SetBasicAuth(QStringLiteral("client-id"), QStringLiteral("client-secret"));
        const auto response
            = client.Post(api.url(api.paths().token), "{}", QStringLiteral("application/json"));
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and cannot be used
        // in a function that returns a QString.
        EXPECT_TRUE(response.IsSuccess());
        return jsonOf(response).value(QStringLiteral("access_token")).toString();
    }

    FakeCardApi api;
    net::HttpClient client;
};

TEST_F(CardApiTest, IssuesTokensOnlyForItsClient)
{
    client.SetBasicAuth(QStringLiteral("client-id"), QStringLiteral("wrong"));
    EXPECT_EQ(
        client.Post(api.url(api.paths().token), "{}", QStringLiteral("application/json")).Status(), 401);

    // The refused attempt must not have used up the scripted token or been counted, so this one
    // still gets "tok-A" and the total is 1.
    EXPECT_EQ(obtainToken(), QStringLiteral("tok-A"));
    EXPECT_EQ(api.tokensIssued(), 1);
    // The fake keeps the last request, so this checks that the "{}" body arrived as a JSON object.
    const auto answer = QJsonDocument::fromJson(api.lastRequest().body);
    EXPECT_TRUE(answer.isObject());
}

TEST_F(CardApiTest, LinkLifeCycleWithABearerToken)
{
    client.SetBearerToken(obtainToken());
    api.setNextLinkId(QStringLiteral("9c1b2f"));

    // The raw string needs the delimiter j because the name "Pedido (77)" contains a closing
    // parenthesis followed by a quote, which would end a plain raw string.
    const QByteArray link
        = R"j({"Type":"Asset","name":"Pedido (77)","description":"x","showDescription":"true",)j"
          R"("price":"123450","weight":"2500","shipping":{"type":"Free"},"SoftDescriptor":"Pedido77"})";
    const auto created = client.Post(api.url(api.paths().products), link, QStringLiteral("application/json"));
    // An ASSERT, since the rest of the test works on the link created here.
    ASSERT_EQ(created.Status(), 201);
    EXPECT_EQ(jsonOf(created).value(QStringLiteral("id")).toString(), QStringLiteral("9c1b2f"));
    EXPECT_EQ(jsonOf(created).value(QStringLiteral("shortUrl")).toString(),
        QStringLiteral("https://pay.example/9c1b2f"));
    EXPECT_EQ(jsonOf(created).value(QStringLiteral("price")).toDouble(), 123450.0);

    const QString linkUrl = api.url(api.paths().products + QStringLiteral("/9c1b2f"));
    // A link nobody has paid is not an error: the status is 200 with an empty orders list. That
    // differs from the 404 of a deleted link further down.
    const auto noPayment = client.Get(linkUrl + QStringLiteral("/payments"));
    EXPECT_EQ(noPayment.Status(), 200);
    EXPECT_TRUE(jsonOf(noPayment).value(QStringLiteral("orders")).toArray().isEmpty());

    api.setPayment(QStringLiteral("9c1b2f"), {QStringLiteral("ord-1"), QStringLiteral("Paid"), 123450});
    const auto paid = jsonOf(client.Get(linkUrl + QStringLiteral("/payments")));
    const QJsonObject order = paid.value(QStringLiteral("orders")).toArray().first().toObject();
    EXPECT_EQ(order.value(QStringLiteral("orderNumber")).toString(), QStringLiteral("ord-1"));
    EXPECT_EQ(order.value(QStringLiteral("payment")).toObject().value(QStringLiteral("status")).toString(),
        QStringLiteral("Paid"));

    // Deleting answers 204, and the fake itself is then asked whether the link is gone, apart from
    // what the client sees.
    EXPECT_EQ(client.Delete(linkUrl, "{}", QStringLiteral("application/json")).Status(), 204);
    EXPECT_FALSE(api.hasLink(QStringLiteral("9c1b2f")));
    const auto gone = client.Get(linkUrl + QStringLiteral("/payments"));
    EXPECT_EQ(gone.Status(), 404);
    // There is no JSON to read in this 404, so a caller must decide by the status.
    EXPECT_TRUE(gone.Body().isEmpty());
}

TEST_F(CardApiTest, RefusesRequestsWithoutAValidToken)
{
    // Put straight into the fake, so the link exists before the client has any token and the
    // refusals below cannot be due to a missing link.
    api.addLink(QStringLiteral("L1"));
    const QString url = api.url(api.paths().products + QStringLiteral("/L1"));

    EXPECT_EQ(client.Get(url).Status(), 401);
    // A token the fake never issued gets the same 401 as no token at all, here with a message in
    // the body.
    client.SetBearerToken(QStringLiteral("expired"));
    const auto refused = client.Get(url);
    EXPECT_EQ(refused.Status(), 401);
    EXPECT_FALSE(jsonOf(refused).value(QStringLiteral("message")).toString().isEmpty());

    // Makes the fake accept a token it did not issue, as when a caller reuses one kept from
    // before. Address and client are unchanged, so the token alone turns 401 into 200.
    api.acceptToken(QStringLiteral("stored"));
    client.SetBearerToken(QStringLiteral("stored"));
    EXPECT_EQ(client.Get(url).Status(), 200);
}

TEST_F(CardApiTest, CaptureAndVoidAnswerTheScriptedStatus)
{
    client.SetBearerToken(obtainToken());
    // Added directly to the fake, so no link or payment has to be created first. The amount is
    // what unitPrice must show at the end.
    api.addOrder({QStringLiteral("ord-9"), QStringLiteral("Authorized"), 150000});
    api.setTransactionStatus(QStringLiteral("ord-9"), 3);
    const QString orderUrl = api.url(api.paths().orders + QStringLiteral("/ord-9"));

    // The three requests run before anything is checked, and their order matters: the checks below
    // find them by their position in the fake's list.
    const auto capture
        = client.Put(orderUrl + QStringLiteral("/capture"), "{}", QStringLiteral("application/json"));
    const auto partialVoid = client.Put(
        orderUrl + QStringLiteral("/void?amount=120000"), "{}", QStringLiteral("application/json"));
    const auto byNumber = jsonOf(client.Get(orderUrl));

    EXPECT_EQ(jsonOf(capture).value(QStringLiteral("status")).toInt(), 3);
    EXPECT_EQ(partialVoid.Status(), 200);
    EXPECT_EQ(api.lastRequest().method, QStringLiteral("GET"));
    // The GET is the last request, so the void is the one before it, at requestCount() - 2. Its
    // amount travels in the address and not in the "{}" body.
    EXPECT_EQ(
        api.requests().at(api.requestCount() - 2).param(QStringLiteral("amount")), QStringLiteral("120000"));
    // The order still shows 150000 after the void of 120000: the fake does not subtract the voided
    // amount from the item's price.
    EXPECT_EQ(byNumber.value(QStringLiteral("cart"))
                  .toObject()
                  .value(QStringLiteral("items"))
                  .toArray()
                  .first()
                  .toObject()
                  .value(QStringLiteral("unitPrice"))
                  .toDouble(),
        150000.0);
    // The token is still valid, so the 404 comes from the unknown order number.
    EXPECT_EQ(client
                  .Put(api.url(api.paths().orders + QStringLiteral("/nope/void")), "{}",
                      QStringLiteral("application/json"))
                  .Status(),
        404);
}

} // namespace
