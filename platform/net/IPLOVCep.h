#pragma once

#include "net/CepStruct.h"
#include "net/SoapEnvelope.h"

#include <QByteArray>
#include <QString>

namespace net {

class HttpClient;

// Client of the postal-code SOAP port type IPLOVCep (operations ConsultaCep
// and ConsultaEndereco). The envelope builders and the answer reader are
// public so that tests and fakes can use the same names.
class IPLOVCep
{
public:
    static const QString Namespace; // "urn:U_PLOV-IPLOVCep"
    static const QString TypeNamespace; // "urn:ActionWebService"
    static const QString SoapPath; // endpoint path on the service host
    static const QString WsdlPath;

    // Endpoint on a configured service host ("host[:port]", or a URL with its scheme).
    static QString DefaultEndpoint(const QString& serviceHost);
    // "urn:U_PLOV-IPLOVCep#" + operation.
    static QString SoapAction(const QString& operation);

    static SoapEnvelope ConsultaCepRequest(const QString& pHashAut, const QString& cep, const QString& pInfo);
    static SoapEnvelope ConsultaEnderecoRequest(const QString& pHashAut, const QString& endereco,
        const QString& bairro, const QString& nome_munic, const QString& uf, int limit, const QString& pInfo);
    // The CepStructArray held by a response element (its first child, the return value).
    static CepStructArray ReadCepStructArray(const SoapNode& response);

    IPLOVCep(HttpClient& http, QString endpoint);

    // Both throw as SoapClient::Call does.
    CepStructArray ConsultaCep(const QString& pHashAut, const QString& cep, const QString& pInfo) const;
    CepStructArray ConsultaEndereco(const QString& pHashAut, const QString& endereco, const QString& bairro,
        const QString& nome_munic, const QString& uf, int limit, const QString& pInfo) const;

private:
    HttpClient& http_;
    QString endpoint_;
};

} // namespace net
