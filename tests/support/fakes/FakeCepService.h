#pragma once

#include "support/fakes/FakeServer.h"

#include <QList>
#include <QMap>

namespace testsupport {

// The postal-code SOAP service (port type IPLOVCep, SOAP 1.1 section 5
// encoding) at /WS/ConsultaCepWS.dll/soap/IPLOVCep: ConsultaCep answers the
// addresses of one eight-digit code, ConsultaEndereco the addresses matching
// street, district and city (contained, without regard to case) and state,
// at most "limit". A wrong SOAPAction, an unknown operation, a bad envelope or
// a wrong pHashAut is answered with a Fault and status 500.
class FakeCepService : public FakeServer
{
public:
    static const QString Path;
    static const QString Namespace;

    struct Address
    {
        QString cod_munic;
        QString cep; // eight digits
        QString endereco;
        QString uf;
        QString nome_munic;
        QString bairro;
    };

    // One call as the service read it from the envelope.
    struct Call
    {
        QString soapAction; // header value, quotes removed
        QString operation;
        QString operationNamespace;
        QMap<QString, QString> params;
        QMap<QString, QString> types; // xsi:type of each parameter
    };

    FakeCepService();
    ~FakeCepService() override;

    // The SOAP endpoint's URL.
    QString endpoint() const { return url(Path); }
    // Only this pHashAut is accepted; empty accepts any.
    void setHash(const QString& pHashAut);
    void addAddress(const Address& address);
    // Every call answered with a Fault of this text.
    void failWithFault(
        const QString& faultString, const QString& faultCode = QStringLiteral("SOAP-ENV:Server"));
    void clearFault();

    QList<Call> calls() const;
    // Reads a recorded request's envelope; operation empty when it is not one.
    static Call readCall(const RecordedRequest& request);
    // A Fault envelope, as the service writes it.
    static QByteArray faultEnvelope(const QString& faultCode, const QString& faultString);

private:
    FakeAnswer answer(const RecordedRequest& request);
    QByteArray responseEnvelope(const QString& operation, const QList<Address>& addresses) const;

    QString hash_;
    QList<Address> addresses_;
    QString faultString_;
    QString faultCode_;
};

} // namespace testsupport
