#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace net {

using QueryItems = QList<QPair<QString, QString>>;

// Percent-encodes a value as UTF-8, leaving only the unreserved characters
// (letters, digits, "-", ".", "_", "~"): safe in a query and in a path segment.
QString EncodeUrlComponent(const QString& value);

// "k1=v1&k2=v2" with keys and values encoded, in the order given.
QString BuildQuery(const QueryItems& items);

// The URL with the encoded query appended after "?" (or "&" when it already has one).
QString WithQuery(const QString& url, const QueryItems& items);

// A value put into a URL path as one segment: encoded, so "/" "?" "#" cannot
// change the path; empty, "." and ".." are refused with EInvalidRequest because
// they would name another resource.
QString EncodePathSegment(const QString& value);

} // namespace net
