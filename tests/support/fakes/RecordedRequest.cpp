/*
 * Looks up headers, query parameters, credentials and JSON in a request already recorded. Searches
 * run in stored order and return the first match, ignoring case for header names but not for
 * parameter names. Whatever is missing comes back empty, so only hasHeader and hasParam can tell
 * absent from empty.
 */
#include "support/fakes/RecordedRequest.h"

#include <QJsonDocument>

namespace testsupport {

namespace {

// Splits at the first colon, since a password may contain more: "u:p:q" gives user u and password
// "p:q". Text without a colon is all user name.
QPair<QString, QString> basicCredentials(const QString& authorization)
{
    if (!authorization.startsWith(u"Basic ", Qt::CaseInsensitive))
        return {};
    const QString decoded
        = QString::fromUtf8(QByteArray::fromBase64(authorization.mid(6).trimmed().toLatin1()));
    const qsizetype colon = decoded.indexOf(u':');
    if (colon < 0)
        return {decoded, {}};
    return {decoded.left(colon), decoded.mid(colon + 1)};
}

} // namespace

QString RecordedRequest::header(const QString& name) const
{
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

bool RecordedRequest::hasHeader(const QString& name) const
{
    for (const auto& h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QString RecordedRequest::param(const QString& name) const
{
    for (const auto& [key, value] : params) {
        if (key == name)
            return value;
    }
    return {};
}

bool RecordedRequest::hasParam(const QString& name) const
{
    for (const auto& p : params) {
        if (p.first == name)
            return true;
    }
    return false;
}

QString RecordedRequest::basicUser() const
{
    return basicCredentials(header(QStringLiteral("Authorization"))).first;
}

QString RecordedRequest::basicPassword() const
{
    return basicCredentials(header(QStringLiteral("Authorization"))).second;
}

QString RecordedRequest::bearerToken() const
{
    const QString authorization = header(QStringLiteral("Authorization"));
    if (!authorization.startsWith(u"Bearer ", Qt::CaseInsensitive))
        return {};
    // 7 is the length of "Bearer " with its space.
    return authorization.mid(7).trimmed();
}

QJsonObject RecordedRequest::json() const
{
    // Invalid JSON, or a body whose top level is an array, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

} // namespace testsupport
