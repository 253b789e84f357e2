/*
 * Checks both directions of the SOAP layer: requests built by IPLOVCep are written as XML and
 * parsed again by the fake service, and response texts written by hand are fed to
 * SoapEnvelope::ReadResponse. Good responses come back as a SoapNode tree, which IPLOVCep can turn
 * into addresses. Faults must raise ESoapFault, and texts that hold no response must raise
 * EInvalidResponse. IsFault is asked about the same bytes in both kinds of failure, so the two
 * functions have to agree.
 */
#include "net/IPLOVCep.h"
#include "net/NetExceptions.h"
#include "net/SoapEnvelope.h"

#include "support/fakes/FakeCepService.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

using net::SoapEnvelope;

// The SOAP-ENV, SOAP-ENC, xsi and xsd prefixes are declared here, so a body may use xsi:type or
// xsi:nil freely. NS1 and NS2 are not, so a body that uses them has to bring its own xmlns
// attribute to be well formed.
const QByteArray envelopeStart = R"(<?xml version="1.0" encoding="utf-8"?>
<SOAP-ENV:Envelope xmlns:SOAP-ENV="http://schemas.xmlsoap.org/soap/envelope/"
  xmlns:SOAP-ENC="http://schemas.xmlsoap.org/soap/encoding/"
  xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
<SOAP-ENV:Body>)";
const QByteArray envelopeEnd = "</SOAP-ENV:Body></SOAP-ENV:Envelope>";

QByteArray envelope(const QByteArray& body)
{
    return envelopeStart + body + envelopeEnd;
}

// Reads the request with the fake service's parser instead of comparing XML text, so these checks
// don't hang on spacing or attribute order.
testsupport::FakeCepService::Call readBack(const SoapEnvelope& request)
{
    testsupport::RecordedRequest recorded;
    recorded.body = request.ToXml();
    return testsupport::FakeCepService::readCall(recorded);
}

TEST(SoapEnvelopeTest, WritesOperationInItsNamespaceWithTypedParametersInOrder)
{
    const SoapEnvelope request = net::IPLOVCep::ConsultaEnderecoRequest(QStringLiteral("h"),
        QStringLiteral("RUA A"), QStringLiteral("CENTRO"), QStringLiteral("SAO PAULO"), QStringLiteral("SP"),
        30, QStringLiteral("i"));

    const auto call = readBack(request);

    EXPECT_EQ(call.operation, QStringLiteral("ConsultaEndereco"));
    EXPECT_EQ(call.operationNamespace, QStringLiteral("urn:U_PLOV-IPLOVCep"));
    EXPECT_EQ(call.params.value(QStringLiteral("endereco")), QStringLiteral("RUA A"));
    EXPECT_EQ(call.params.value(QStringLiteral("limit")), QStringLiteral("30"));
    EXPECT_EQ(call.types.value(QStringLiteral("limit")), QStringLiteral("xsd:int"));
    EXPECT_EQ(call.types.value(QStringLiteral("uf")), QStringLiteral("xsd:string"));
    // Looking parameters up by name says nothing about their order, so the raw XML is searched as
    // well.
    const QByteArray xml = request.ToXml();
    const QList<QByteArray> order
        = {"<pHashAut", "<endereco", "<bairro", "<nome_munic", "<uf", "<limit", "<pInfo"};
    qsizetype at = 0;
    for (const QByteArray& tag : order) {
        const qsizetype next = xml.indexOf(tag, at);
        // Each search starts at the previous hit. A tag that is missing or stands before that
        // point gives -1, which isn't greater than at, so a wrong order fails here.
        EXPECT_GT(next, at) << tag.constData();
        at = next;
    }
}

TEST(SoapEnvelopeTest, EscapesMarkupInValues)
{
    const QString hostile = QStringLiteral("R. <A> & \"B\" 'C' </cep><injected/>");
    const SoapEnvelope request
        = net::IPLOVCep::ConsultaCepRequest(hostile, QStringLiteral("01001000"), QStringLiteral("ç"));

    const QByteArray xml = request.ToXml();
    const auto call = readBack(request);

    EXPECT_FALSE(xml.contains("<injected"));
    EXPECT_TRUE(xml.contains("&lt;A&gt; &amp;"));
    EXPECT_EQ(call.params.value(QStringLiteral("pHashAut")), hostile);
    EXPECT_EQ(call.params.value(QStringLiteral("pInfo")), QStringLiteral("ç"));
    // Just the three arguments arrive: the closing tag and the element inside the first value
    // stayed text.
    EXPECT_EQ(call.params.size(), 3);
}

TEST(SoapEnvelopeTest, ReadsTheResponseElement)
{
    const QByteArray xml = envelope(R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_PLOV-IPLOVCep">
      <return xsi:type="SOAP-ENC:Array"><item><cep>01001000</cep><endereco>PRAÇA DA SÉ &amp; CIA</endereco></item></return>
    </NS1:ConsultaCepResponse>)");

    const net::SoapNode response = SoapEnvelope::ReadResponse(xml);

    EXPECT_EQ(response.Name, QStringLiteral("ConsultaCepResponse"));
    EXPECT_EQ(response.NamespaceUri, QStringLiteral("urn:U_PLOV-IPLOVCep"));
    ASSERT_EQ(response.Children.size(), 1);
    const net::SoapNode& item = response.Children.first().Children.first();
    EXPECT_EQ(item.ChildText(QStringLiteral("endereco")), QStringLiteral("PRAÇA DA SÉ & CIA"));
}

TEST(SoapEnvelopeTest, ResolvesReferencedValues)
{
    // The answer is spread over siblings in the Body: return points to id 1, the array, whose item
    // points to id 2, the struct with the fields. Both hops must be followed to reach cep
    // 01310100.
    const QByteArray xml = envelope(R"(<NS1:ConsultaCepResponse xmlns:NS1="urn:U_PLOV-IPLOVCep">
      <return href="#1"/></NS1:ConsultaCepResponse>
      <NS2:CepStructArray id="1" xsi:type="SOAP-ENC:Array" xmlns:NS2="urn:ActionWebService"><item href="#2"/></NS2:CepStructArray>
      <NS2:CepStruct id="2" xmlns:NS2="urn:ActionWebService"><cep>01310100</cep><uf>SP</uf></NS2:CepStruct>)");

    const auto addresses = net::IPLOVCep::ReadCepStructArray(SoapEnvelope::ReadResponse(xml));

    ASSERT_EQ(addresses.size(), 1);
    EXPECT_EQ(addresses.first().cep, QStringLiteral("01310100"));
    EXPECT_EQ(addresses.first().uf, QStringLiteral("SP"));
}

TEST(SoapEnvelopeTest, NilOrEmptyArrayGivesNoAddress)
{
    // An explicit nil and an array of length zero both mean an empty list, not an error.
    for (const QByteArray& result : {QByteArray(R"(<return xsi:nil="true"/>)"),
             QByteArray(R"(<return xsi:type="SOAP-ENC:Array" SOAP-ENC:arrayType="NS2:CepStruct[0]"/>)")}) {
        const QByteArray xml = envelope("<NS1:ConsultaCepResponse xmlns:NS1=\"urn:U_PLOV-IPLOVCep\">" + result
            + "</NS1:ConsultaCepResponse>");
        EXPECT_TRUE(net::IPLOVCep::ReadCepStructArray(SoapEnvelope::ReadResponse(xml)).isEmpty())
            << result.constData();
    }
}

struct FaultCase
{
    // Becomes the end of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* label;
    QByteArray xml;
    const char* code;
    const char* text;
};

class SoapFaultTest : public ::testing::TestWithParam<FaultCase>
{
};

TEST_P(SoapFaultTest, IsRaisedWithItsText)
{
    try {
        SoapEnvelope::ReadResponse(GetParam().xml);
        FAIL() << "no fault raised";
    } catch (const net::ESoapFault& e) {
        EXPECT_EQ(e.FaultCode(), QString::fromUtf8(GetParam().code));
        EXPECT_EQ(e.Message(), QString::fromUtf8(GetParam().text));
    }
    EXPECT_TRUE(SoapEnvelope::IsFault(GetParam().xml));
}

// The 1.2 case uses another envelope namespace and nests the code and the text one level deeper,
// in Value and Text. Without any text the message is built from the fault code, so the user never
// gets a blank error.
INSTANTIATE_TEST_SUITE_P(Faults, SoapFaultTest,
    ::testing::Values(
        FaultCase{"soap11",
            envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode>"
                     "<faultstring>Hash de autenticação inválido.</faultstring></SOAP-ENV:Fault>"),
            "SOAP-ENV:Server", "Hash de autenticação inválido."},
        FaultCase{"soap12",
            R"(<env:Envelope xmlns:env="http://www.w3.org/2003/05/soap-envelope"><env:Body><env:Fault>
                     <env:Code><env:Value>env:Receiver</env:Value></env:Code>
                     <env:Reason><env:Text xml:lang="pt">CEP inválido</env:Text></env:Reason></env:Fault></env:Body></env:Envelope>)",
            "env:Receiver", "CEP inválido"},
        FaultCase{"no_text",
            envelope("<SOAP-ENV:Fault><faultcode>SOAP-ENV:Server</faultcode></SOAP-ENV:Fault>"),
            "SOAP-ENV:Server", "Falha SOAP sem descrição (SOAP-ENV:Server)."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SoapEnvelopeTest, TextThatIsNoEnvelopeIsAnInvalidResponse)
{
    // In turn: well-formed markup that is no envelope, plain text, an envelope cut off after an
    // opening tag, a complete envelope with nothing in its Body, and no bytes at all.
    for (const QByteArray& text :
        {QByteArray("<html><body>502 Bad Gateway</body></html>"), QByteArray("not xml at all"),
            QByteArray(envelopeStart + "<NS1:ConsultaCepResponse>"), envelope(""), QByteArray()}) {
        EXPECT_THROW(SoapEnvelope::ReadResponse(text), net::EInvalidResponse) << text.constData();
        EXPECT_FALSE(SoapEnvelope::IsFault(text));
    }
}

} // namespace
