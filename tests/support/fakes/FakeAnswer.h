#pragma once

#include "support/fakes/RecordedRequest.h"

#include <QByteArray>
#include <QString>

namespace testsupport {

// What a fake service answers to one request.
struct FakeAnswer
{
    int status = 200;
    QByteArray body;
    QString contentType = QStringLiteral("text/plain; charset=utf-8");
    FakeHeaders headers;
    // Answer only after this long (keep it to a second or so; a stopping server cuts it short).
    int delayMs = 0;
    // Send the status line, the headers and part of the body, then close the connection.
    bool drop = false;
    // Send the body a byte at a time with this pause between bytes.
    int dripMs = 0;
    // Send the body again and again, with no declared length, until this
    // many bytes went or the client left (an answer that never ends, bounded
    // so that a client without a limit still comes back).
    qint64 repeatUpToBytes = 0;

    static FakeAnswer text(int status, const QByteArray& body,
        const QString& contentType = QStringLiteral("text/plain; charset=utf-8"))
    {
        FakeAnswer a;
        a.status = status;
        a.body = body;
        a.contentType = contentType;
        return a;
    }
    static FakeAnswer json(int status, const QByteArray& body)
    {
        return text(status, body, QStringLiteral("application/json; charset=utf-8"));
    }
    static FakeAnswer xml(int status, const QByteArray& body)
    {
        return text(status, body, QStringLiteral("text/xml; charset=utf-8"));
    }
};

} // namespace testsupport
