/*
 * Answers SOAP address lookups from a list kept in memory. A POST to Path goes to answer, which
 * reads the envelope with readCall, checks it step by step and sends back either a fault or the
 * addresses found, wrapped in a response envelope. calls parses the recorded requests with the
 * same readCall, so a test sees a request just as the service read it. The addresses, the hash and
 * the fault are shared with the server's thread and are reached under lock().
 */
#include "support/fakes/FakeCepService.h"

#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace testsupport {

const QString FakeCepService::Path = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IPLOVCep");
const QString FakeCepService::Namespace = QStringLiteral("urn:U_PLOV-IPLOVCep");

namespace {

const QString soapEnv = QStringLiteral("http://schemas.xmlsoap.org/soap/envelope/");
const QString soapEnc = QStringLiteral("http://schemas.xmlsoap.org/soap/encoding/");
const QString xsd = QStringLiteral("http://www.w3.org/2001/XMLSchema");
const QString xsi = QStringLiteral("http://www.w3.org/2001/XMLSchema-instance");
const QString typesNs = QStringLiteral("urn:ActionWebService");

void startEnvelope(QXmlStreamWriter& xml)
{
    // Namespaces declared before an element is open go to the next one started, here Envelope, so
    // the prefixes hold for the whole document. Values such as "SOAP-ENC:Array" and "xsd:string"
    // spell these prefixes out as plain text, so a prefix changed here must change there too.
    xml.writeStartDocument();
    xml.writeNamespace(soapEnv, QStringLiteral("SOAP-ENV"));
    xml.writeNamespace(soapEnc, QStringLiteral("SOAP-ENC"));
    xml.writeNamespace(xsd, QStringLiteral("xsd"));
    xml.writeNamespace(xsi, QStringLiteral("xsi"));
    xml.writeStartElement(soapEnv, QStringLiteral("Envelope"));
    xml.writeStartElement(soapEnv, QStringLiteral("Body"));
}

void endEnvelope(QXmlStreamWriter& xml)
{
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
}

bool contains(const QString& value, const QString& filter)
{
    // An empty filter lets every value through. Case is ignored but accents are not: "sao" does
    // not find "São".
    return filter.isEmpty() || value.contains(filter, Qt::CaseInsensitive);
}

} // namespace

FakeCepService::FakeCepService()
{
    on(QStringLiteral("POST"), QRegularExpression::escape(Path),
        [this](const RecordedRequest& request, const QStringList&) { return answer(request); });
}

FakeCepService::~FakeCepService()
{
    // The handler uses members of this class, which go before the base class does, so the server
    // stops first.
    stop();
}

void FakeCepService::setHash(const QString& pHashAut)
{
    auto guard = lock();
    hash_ = pHashAut;
}

void FakeCepService::addAddress(const Address& address)
{
    auto guard = lock();
    addresses_.append(address);
}

void FakeCepService::failWithFault(const QString& faultString, const QString& faultCode)
{
    // An active fault is known by its non-empty text, so an empty faultString switches nothing on.
    // A fault stays in force until clearFault or another call here.
    auto guard = lock();
    faultString_ = faultString;
    faultCode_ = faultCode;
}

void FakeCepService::clearFault()
{
    auto guard = lock();
    faultString_.clear();
}

QList<FakeCepService::Call> FakeCepService::calls() const
{
    QList<Call> found;
    for (const RecordedRequest& request : requestsTo(Path))
        found.append(readCall(request));
    return found;
}

FakeCepService::Call FakeCepService::readCall(const RecordedRequest& request)
{
    Call call;
    call.soapAction = request.header(QStringLiteral("SOAPAction"));
    // The action may come in quotes, which are taken off so that answer can compare the bare
    // value.
    call.soapAction.remove(u'"');
    QXmlStreamReader xml(request.body);
    // Envelope > Body > operation > parameters
    int depth = 0;
    bool inBody = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            if (depth == 2 && xml.name() == u"Body" && xml.namespaceUri() == soapEnv) {
                inBody = true;
            } else if (inBody && depth == 3) {
                call.operation = xml.name().toString();
                call.operationNamespace = xml.namespaceUri().toString();
            } else if (inBody && depth == 4) {
                const QString name = xml.name().toString();
                call.types.insert(name, xml.attributes().value(xsi, QStringLiteral("type")).toString());
                call.params.insert(name, xml.readElementText(QXmlStreamReader::IncludeChildElements));
                // readElementText has already read the parameter's end tag, so the branch below
                // does not see it and the depth is lowered here. Without this the next parameter
                // would count as depth 5 and be missed.
                --depth;
            }
        } else if (xml.isEndElement()) {
            if (depth == 2)
                inBody = false;
            --depth;
        }
    }
    // A broken document drops whatever was read before the error, and the empty operation then
    // makes answer refuse it.
    if (xml.hasError())
        return Call{call.soapAction, {}, {}, {}, {}};
    return call;
}

QByteArray FakeCepService::faultEnvelope(const QString& faultCode, const QString& faultString)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startEnvelope(xml);
    xml.writeStartElement(soapEnv, QStringLiteral("Fault"));
    xml.writeTextElement(QStringLiteral("faultcode"), faultCode);
    xml.writeTextElement(QStringLiteral("faultstring"), faultString);
    xml.writeEndElement();
    endEnvelope(xml);
    return out;
}

QByteArray FakeCepService::responseEnvelope(const QString& operation, const QList<Address>& addresses) const
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    startEnvelope(xml);
    // Body is still the open element here, so this attribute and the two namespaces land on it;
    // they must be written before the next element starts.
    xml.writeAttribute(soapEnv, QStringLiteral("encodingStyle"), soapEnc);
    xml.writeNamespace(Namespace, QStringLiteral("NS1"));
    xml.writeNamespace(typesNs, QStringLiteral("NS2"));
    xml.writeStartElement(Namespace, operation + u"Response");
    xml.writeStartElement(QStringLiteral("return"));
    xml.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("SOAP-ENC:Array"));
    xml.writeAttribute(
        soapEnc, QStringLiteral("arrayType"), QStringLiteral("NS2:CepStruct[%1]").arg(addresses.size()));
    for (const Address& a : addresses) {
        xml.writeStartElement(QStringLiteral("item"));
        xml.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("NS2:CepStruct"));
        const QList<QPair<QString, QString>> members
            = {{QStringLiteral("cod_munic"), a.cod_munic}, {QStringLiteral("cep"), a.cep},
                {QStringLiteral("endereco"), a.endereco}, {QStringLiteral("uf"), a.uf},
                {QStringLiteral("nome_munic"), a.nome_munic}, {QStringLiteral("bairro"), a.bairro}};
        for (const auto& [name, value] : members) {
            xml.writeStartElement(name);
            xml.writeAttribute(xsi, QStringLiteral("type"), QStringLiteral("xsd:string"));
            xml.writeCharacters(value);
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndElement();
    endEnvelope(xml);
    return out;
}

FakeAnswer FakeCepService::answer(const RecordedRequest& request)
{
    auto guard = lock();
    auto fault = [](const QString& code, const QString& text) {
        return FakeAnswer::xml(500, faultEnvelope(code, text));
    };
    if (!faultString_.isEmpty())
        return fault(faultCode_, faultString_);
    const Call call = readCall(request);
    if (call.operation.isEmpty())
        return fault(QStringLiteral("SOAP-ENV:Client"), QStringLiteral("Envelope SOAP inválido."));
    if (call.operationNamespace != Namespace
        || (call.operation != u"ConsultaCep" && call.operation != u"ConsultaEndereco"))
        return fault(QStringLiteral("SOAP-ENV:Client"), u"Operação desconhecida: " % call.operation);
    if (call.soapAction != Namespace % u'#' % call.operation)
        return fault(QStringLiteral("SOAP-ENV:Client"), u"SOAPAction inválida: " % call.soapAction);
    // With no hash set, any pHashAut passes, and so does a missing one.
    if (!hash_.isEmpty() && call.params.value(QStringLiteral("pHashAut")) != hash_)
        return fault(QStringLiteral("SOAP-ENV:Server"), QStringLiteral("Hash de autenticação inválido."));

    QList<Address> found;
    if (call.operation == u"ConsultaCep") {
        const QString cep = call.params.value(QStringLiteral("cep"));
        for (const Address& a : addresses_) {
            // The code must match exactly: 01310-100 does not find a stored 01310100. No match is
            // not a fault but a 200 with an empty array.
            if (a.cep == cep)
                found.append(a);
        }
    } else {
        // A missing or non-numeric limit reads as 0, which means no limit. With limit 2 and five
        // matches, the loop stops once the first two are found, in the order they were added.
        const int limit = call.params.value(QStringLiteral("limit")).toInt();
        for (const Address& a : addresses_) {
            if (limit > 0 && found.size() >= limit)
                break;
            // The three text filters match part of a value, while uf has to be equal apart from
            // case; with all four empty, each address matches.
            if (contains(a.endereco, call.params.value(QStringLiteral("endereco")))
                && contains(a.bairro, call.params.value(QStringLiteral("bairro")))
                && contains(a.nome_munic, call.params.value(QStringLiteral("nome_munic")))
                && (call.params.value(QStringLiteral("uf")).isEmpty()
                    || a.uf.compare(call.params.value(QStringLiteral("uf")), Qt::CaseInsensitive) == 0))
                found.append(a);
        }
    }
    return FakeAnswer::xml(200, responseEnvelope(call.operation, found));
}

} // namespace testsupport
