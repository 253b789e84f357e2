#include "net/HttpClient.h"
#include "net/IPLOVCep.h"
#include "net/NetExceptions.h"

#include "support/fakes/FakeCepService.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using testsupport::FakeAnswer;
using testsupport::FakeCepService;

class IPLOVCepTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        net::HttpSettings settings;
        settings.TotalTimeoutMs = 5000;
        http.SetSettings(settings);
        service.setHash(QStringLiteral("hash-1"));
        service.addAddress(
            {QStringLiteral("3550308"), QStringLiteral("01001000"), QStringLiteral("PRAÇA DA SÉ"),
                QStringLiteral("SP"), QStringLiteral("SÃO PAULO"), QStringLiteral("SÉ")});
        service.addAddress(
            {QStringLiteral("3550308"), QStringLiteral("01310100"), QStringLiteral("AVENIDA PAULISTA"),
                QStringLiteral("SP"), QStringLiteral("SÃO PAULO"), QStringLiteral("BELA VISTA")});
        service.addAddress({QStringLiteral("3304557"), QStringLiteral("20040002"),
            QStringLiteral("AVENIDA RIO BRANCO & CIA <1>"), QStringLiteral("RJ"),
            QStringLiteral("RIO DE JANEIRO"), QStringLiteral("CENTRO")});
    }

    FakeCepService service;
    net::HttpClient http;
    net::IPLOVCep cep{http, service.endpoint()};
};

TEST_F(IPLOVCepTest, ConsultaCepReturnsTheAddressesOfTheCode)
{
    const net::CepStructArray found
        = cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("01001000"), QStringLiteral("info"));

    ASSERT_EQ(found.size(), 1);
    const net::CepStruct expected{QStringLiteral("3550308"), QStringLiteral("01001000"),
        QStringLiteral("PRAÇA DA SÉ"), QStringLiteral("SP"), QStringLiteral("SÃO PAULO"),
        QStringLiteral("SÉ")};
    EXPECT_EQ(found.first(), expected);

    const auto request = service.lastRequest();
    EXPECT_EQ(request.method, QStringLiteral("POST"));
    EXPECT_EQ(request.path, FakeCepService::Path);
    EXPECT_EQ(
        request.header(QStringLiteral("SOAPAction")), QStringLiteral("\"urn:U_PLOV-IPLOVCep#ConsultaCep\""));
    EXPECT_EQ(request.header(QStringLiteral("Content-Type")), QStringLiteral("text/xml; charset=utf-8"));
    const auto call = service.calls().last();
    EXPECT_EQ(call.params.value(QStringLiteral("pInfo")), QStringLiteral("info"));
    EXPECT_EQ(call.params.value(QStringLiteral("cep")), QStringLiteral("01001000"));
}

TEST_F(IPLOVCepTest, UnknownCodeGivesAnEmptyArray)
{
    EXPECT_TRUE(cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("99999999"), {}).isEmpty());
}

TEST_F(IPLOVCepTest, ConsultaEnderecoFiltersAndLimits)
{
    const auto all
        = cep.ConsultaEndereco(QStringLiteral("hash-1"), QStringLiteral("avenida"), {}, {}, {}, 30, {});
    const auto limited
        = cep.ConsultaEndereco(QStringLiteral("hash-1"), QStringLiteral("avenida"), {}, {}, {}, 1, {});
    const auto escaped = cep.ConsultaEndereco(
        QStringLiteral("hash-1"), QStringLiteral("& CIA <1>"), {}, {}, QStringLiteral("RJ"), 30, {});

    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all.at(0).cep, QStringLiteral("01310100"));
    EXPECT_EQ(all.at(1).cep, QStringLiteral("20040002"));
    ASSERT_EQ(limited.size(), 1);
    ASSERT_EQ(escaped.size(), 1);
    EXPECT_EQ(escaped.first().endereco, QStringLiteral("AVENIDA RIO BRANCO & CIA <1>"));
    EXPECT_EQ(service.lastRequest().header(QStringLiteral("SOAPAction")),
        QStringLiteral("\"urn:U_PLOV-IPLOVCep#ConsultaEndereco\""));
}

TEST_F(IPLOVCepTest, ServiceFaultIsRaisedWithItsText)
{
    try {
        cep.ConsultaCep(QStringLiteral("wrong"), QStringLiteral("01001000"), {});
        FAIL() << "no fault";
    } catch (const net::ESoapFault& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Hash de autenticação inválido."));
    }
    service.failWithFault(QStringLiteral("Banco de dados indisponível"));
    EXPECT_THROW(cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("01001000"), {}), net::ESoapFault);
}

TEST_F(IPLOVCepTest, ErrorStatusWithoutFaultIsAnHttpError)
{
    service.failWith(FakeAnswer::text(503, "<html>Service Unavailable</html>", QStringLiteral("text/html")));
    try {
        cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("01001000"), {});
        FAIL() << "no error";
    } catch (const net::EHttpStatusError& e) {
        EXPECT_EQ(e.Status(), 503);
    }
}

TEST_F(IPLOVCepTest, SuccessWithABodyThatIsNoEnvelopeIsAnInvalidResponse)
{
    service.failWith(FakeAnswer::text(200, "<html>login</html>", QStringLiteral("text/html")));
    EXPECT_THROW(
        cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("01001000"), {}), net::EInvalidResponse);
}

TEST_F(IPLOVCepTest, NoAnswerIsATransportError)
{
    for (bool drop : {true, false}) {
        service.setDropConnection(drop);
        service.setDelay(drop ? 0 : 1000);
        auto settings = http.Settings();
        settings.TotalTimeoutMs = 200;
        http.SetSettings(settings);
        try {
            cep.ConsultaCep(QStringLiteral("hash-1"), QStringLiteral("01001000"), {});
            FAIL() << "no error";
        } catch (const net::ETransportError& e) {
            EXPECT_EQ(e.Failure(),
                drop ? net::TransportFailure::ConnectionDropped : net::TransportFailure::Timeout);
        }
    }
}

struct EndpointCase
{
    const char* host;
    const char* endpoint;
};

class IPLOVCepEndpointTest : public ::testing::TestWithParam<EndpointCase>
{
};

TEST_P(IPLOVCepEndpointTest, IsBuiltFromTheServiceHost)
{
    EXPECT_EQ(net::IPLOVCep::DefaultEndpoint(QString::fromLatin1(GetParam().host)),
        QString::fromLatin1(GetParam().endpoint));
}

INSTANTIATE_TEST_SUITE_P(Hosts, IPLOVCepEndpointTest,
    ::testing::Values(
        EndpointCase{"cep.example.com", "http://cep.example.com/WS/ConsultaCepWS.dll/soap/IPLOVCep"},
        EndpointCase{"127.0.0.1:8080/", "http://127.0.0.1:8080/WS/ConsultaCepWS.dll/soap/IPLOVCep"},
        EndpointCase{
            " https://cep.example.com ", "https://cep.example.com/WS/ConsultaCepWS.dll/soap/IPLOVCep"}));

} // namespace
