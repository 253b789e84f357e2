/*
 * Turns each postal-code query into a SOAP envelope, sends it and reads the answer into a
 * CepStructArray. Both operations take the same path: a static builder makes the envelope, a
 * SoapClient created for that one call sends it, and ReadCepStructArray unpacks the response
 * element. An object keeps only the HTTP client reference and the endpoint, so nothing carries
 * over from one query to the next here.
 */
#include "net/IPLOVCep.h"

#include "net/NetExceptions.h"
#include "net/SoapClient.h"

#include <utility>

namespace net {

const QString IPLOVCep::Namespace = QStringLiteral("urn:U_PLOV-IPLOVCep");
const QString IPLOVCep::TypeNamespace = QStringLiteral("urn:ActionWebService");
const QString IPLOVCep::SoapPath = QStringLiteral("/WS/ConsultaCepWS.dll/soap/IPLOVCep");
const QString IPLOVCep::WsdlPath = QStringLiteral("/WS/ConsultaCepWS.dll/wsdl/IPLOVCep");

QString IPLOVCep::DefaultEndpoint(const QString& serviceHost)
{
    QString host = serviceHost.trimmed();
    while (host.endsWith(u'/'))
        host.chop(1);
    if (!host.startsWith(u"http://", Qt::CaseInsensitive)
        && !host.startsWith(u"https://", Qt::CaseInsensitive))
        host.prepend(QStringLiteral("http://"));
    return host % SoapPath;
}

QString IPLOVCep::SoapAction(const QString& operation)
{
    return Namespace % u'#' % operation;
}

SoapEnvelope IPLOVCep::ConsultaCepRequest(const QString& pHashAut, const QString& cep, const QString& pInfo)
{
    SoapEnvelope envelope(Namespace, QStringLiteral("ConsultaCep"));
    // These strings are the parameter names put in the request, so they must not be renamed along
    // with the C++ arguments.
    envelope.AddString(QStringLiteral("pHashAut"), pHashAut);
    envelope.AddString(QStringLiteral("cep"), cep);
    envelope.AddString(QStringLiteral("pInfo"), pInfo);
    return envelope;
}

SoapEnvelope IPLOVCep::ConsultaEnderecoRequest(const QString& pHashAut, const QString& endereco,
    const QString& bairro, const QString& nome_munic, const QString& uf, int limit, const QString& pInfo)
{
    SoapEnvelope envelope(Namespace, QStringLiteral("ConsultaEndereco"));
    envelope.AddString(QStringLiteral("pHashAut"), pHashAut);
    envelope.AddString(QStringLiteral("endereco"), endereco);
    envelope.AddString(QStringLiteral("bairro"), bairro);
    envelope.AddString(QStringLiteral("nome_munic"), nome_munic);
    envelope.AddString(QStringLiteral("uf"), uf);
    envelope.AddInt(QStringLiteral("limit"), limit);
    envelope.AddString(QStringLiteral("pInfo"), pInfo);
    return envelope;
}

CepStructArray IPLOVCep::ReadCepStructArray(const SoapNode& response)
{
    // A response with no child at all is an error, while a nil or empty array below is a valid
    // result with no addresses.
    if (response.Children.isEmpty())
        throw EInvalidResponse(QStringLiteral("A resposta de %1 não traz o resultado.").arg(response.Name));
    const SoapNode& array = response.Children.first();
    CepStructArray result;
    if (array.IsNil())
        return result;
    for (const SoapNode& item : array.Children) {
        if (item.IsNil())
            continue;
        // The values are passed by position, so this order must follow the members of CepStruct;
        // all are strings and a swap would still compile.
        result.append({item.ChildText(QStringLiteral("cod_munic")), item.ChildText(QStringLiteral("cep")),
            item.ChildText(QStringLiteral("endereco")), item.ChildText(QStringLiteral("uf")),
            item.ChildText(QStringLiteral("nome_munic")), item.ChildText(QStringLiteral("bairro"))});
    }
    return result;
}

// Keeps a reference to the client, which must outlive this object.
IPLOVCep::IPLOVCep(HttpClient& http, QString endpoint)
    : http_(http)
    , endpoint_(std::move(endpoint))
{ }

CepStructArray IPLOVCep::ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) const
{
    const SoapEnvelope request = ConsultaCepRequest(pHashAut, cep, pInfo);
    // The action takes its operation from the envelope, so the name is written only in the
    // builder.
    return ReadCepStructArray(SoapClient(http_, endpoint_).Call(request, SoapAction(request.Operation())));
}

CepStructArray IPLOVCep::ConsultaEndereco(const QString& pHashAut, const QString& endereco,
    const QString& bairro, const QString& nome_munic, const QString& uf, int limit,
    const QString& pInfo) const
{
    const SoapEnvelope request
        = ConsultaEnderecoRequest(pHashAut, endereco, bairro, nome_munic, uf, limit, pInfo);
    return ReadCepStructArray(SoapClient(http_, endpoint_).Call(request, SoapAction(request.Operation())));
}

} // namespace net
