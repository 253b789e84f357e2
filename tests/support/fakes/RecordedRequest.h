#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QPair>
#include <QString>

namespace testsupport {

using FakeHeaders = QList<QPair<QString, QString>>;

// One request as a fake service received it.
struct RecordedRequest
{
    QString method;
    QString path; // decoded
    QString target; // path and query exactly as sent, still percent-encoded
    QString rawQuery; // the part after "?", still encoded
    FakeHeaders params; // decoded query pairs, in order
    FakeHeaders headers;
    QByteArray body;

    // First value of that name (headers without regard to case); empty when absent.
    QString header(const QString& name) const;
    bool hasHeader(const QString& name) const;
    QString param(const QString& name) const;
    bool hasParam(const QString& name) const;

    // Credentials of "Authorization: Basic ..."; empty when the request had none.
    QString basicUser() const;
    QString basicPassword() const;
    // Token of "Authorization: Bearer ..."; empty when the request had none.
    QString bearerToken() const;
    // The body as a JSON object (empty when it is not one).
    QJsonObject json() const;
};

} // namespace testsupport
