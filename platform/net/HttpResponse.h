#pragma once

#include "net/NetExceptions.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace net {

using HttpHeaders = QList<QPair<QString, QString>>;

// What one request gave: either an HTTP answer (any status) or a transport
// failure with its message. Messages never hold credentials or full URLs.
class HttpResponse
{
public:
    HttpResponse() = default;
    static HttpResponse Answer(int status, QString reason, HttpHeaders headers, QByteArray body);
    static HttpResponse Failure(TransportFailure failure, QString message);

    // True when no HTTP answer came.
    bool IsTransportFailure() const { return failure_ != TransportFailure::None; }
    // True for an answer with status 200..299.
    bool IsSuccess() const { return !IsTransportFailure() && status_ >= 200 && status_ <= 299; }

    TransportFailure Failure() const { return failure_; }
    // The transport failure's message, or for an answer "HTTP <status> <reason>".
    const QString& ErrorMessage() const { return errorMessage_; }

    int Status() const { return status_; }
    // The reason phrase of the status line ("Not Found"); may be empty.
    const QString& Reason() const { return reason_; }
    // Headers of the final answer (after redirects), in the order received.
    const HttpHeaders& Headers() const { return headers_; }
    // First header of that name, compared without regard to case; empty when absent.
    QString Header(const QString& name) const;
    bool HasHeader(const QString& name) const;
    const QByteArray& Body() const { return body_; }
    // The body decoded by the charset of Content-Type (ISO-8859-1 / Windows-1252
    // as Latin-1, anything else as UTF-8); a body that starts with a UTF-8
    // byte-order mark is UTF-8, without the mark.
    QString Text() const;

    // Throws ETransportError for a transport failure and EHttpStatusError for a
    // status outside 200..299; does nothing for a successful answer.
    void Check() const;

private:
    TransportFailure failure_ = TransportFailure::None;
    QString errorMessage_;
    int status_ = 0;
    QString reason_;
    HttpHeaders headers_;
    QByteArray body_;
};

} // namespace net
