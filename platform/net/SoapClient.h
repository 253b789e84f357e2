#pragma once

#include "net/SoapNode.h"

#include <QString>

namespace net {

class HttpClient;
class SoapEnvelope;

// Posts SOAP 1.1 requests to one endpoint through an HttpClient (whose
// time-outs and authentication apply).
class SoapClient
{
public:
    SoapClient(HttpClient& http, QString endpoint);

    const QString& Endpoint() const { return endpoint_; }

    // Sends the envelope with its SOAPAction and returns the answer's response
    // element. Throws ETransportError when no answer came, ESoapFault for a
    // Fault (whatever the status), EHttpStatusError for another error status
    // and EInvalidResponse for a body that is not a SOAP envelope.
    SoapNode Call(const SoapEnvelope& request, const QString& soapAction) const;

private:
    HttpClient& http_;
    QString endpoint_;
};

} // namespace net
