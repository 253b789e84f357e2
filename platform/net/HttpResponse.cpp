/*
 * Builds the two kinds of response and reads them back. Answer and Failure fill separate fields: a
 * failure keeps status 0 and an answer keeps TransportFailure::None. Check relies on this to
 * choose which exception to throw, and both kinds pass it errorMessage_.
 */
#include "net/HttpResponse.h"

#include <utility>

namespace net {

HttpResponse HttpResponse::Answer(int status, QString reason, HttpHeaders headers, QByteArray body)
{
    HttpResponse r;
    r.status_ = status;
    r.reason_ = std::move(reason);
    r.headers_ = std::move(headers);
    r.body_ = std::move(body);
    // Reads r.reason_ because the parameter has already been moved from. 404 with "Not Found"
    // gives "HTTP 404 Not Found", with no reason "HTTP 404".
    r.errorMessage_ = r.reason_.isEmpty() ? QStringLiteral("HTTP %1").arg(status)
                                          : QStringLiteral("HTTP %1 %2").arg(status).arg(r.reason_);
    return r;
}

HttpResponse HttpResponse::Failure(TransportFailure failure, QString message)
{
    HttpResponse r;
    r.failure_ = failure;
    r.errorMessage_ = std::move(message);
    return r;
}

QString HttpResponse::Header(const QString& name) const
{
    for (const auto& [key, value] : headers_) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

// Tells a header sent with an empty value from an absent one; Header returns an empty string for
// both.
bool HttpResponse::HasHeader(const QString& name) const
{
    for (const auto& header : headers_) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString HttpResponse::Text() const
{
    // A UTF-8 byte-order mark says the body's encoding, whatever the header says.
    if (body_.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(body_.mid(3));
    const QString type = Header(QStringLiteral("Content-Type")).toLower();
    const qsizetype at = type.indexOf(u"charset=");
    if (at >= 0) {
        // The value runs to the next semicolon, quotes dropped: charset="ISO-8859-1"; x=y gives
        // iso-8859-1, already in lower case.
        QString charset = type.mid(at + 8).section(u';', 0, 0).trimmed();
        charset.remove(u'"');
        if (charset == u"iso-8859-1" || charset == u"latin1" || charset == u"latin-1"
            || charset == u"windows-1252")
            return QString::fromLatin1(body_);
    }
    return QString::fromUtf8(body_);
}

void HttpResponse::Check() const
{
    // Must come first: a transport failure has status 0 and would otherwise be thrown as
    // EHttpStatusError.
    if (IsTransportFailure())
        throw ETransportError(failure_, errorMessage_);
    if (status_ < 200 || status_ > 299)
        throw EHttpStatusError(status_, body_, errorMessage_);
}

} // namespace net
