#include "net/SoapClient.h"

#include "net/HttpClient.h"
#include "net/SoapEnvelope.h"

#include <utility>

namespace net {

SoapClient::SoapClient(HttpClient& http, QString endpoint)
    : http_(http)
    , endpoint_(std::move(endpoint))
{ }

SoapNode SoapClient::Call(const SoapEnvelope& request, const QString& soapAction) const
{
    http_.SetHeader(QStringLiteral("SOAPAction"), u'"' % soapAction % u'"');
    const HttpResponse response
        = http_.Post(endpoint_, request.ToXml(), QStringLiteral("text/xml; charset=utf-8"));
    // Faults come with an error status; any other error body is the status's error.
    if (!response.IsSuccess() && !(response.Status() > 0 && SoapEnvelope::IsFault(response.Body())))
        response.Check();
    return SoapEnvelope::ReadResponse(response.Body());
}

} // namespace net
