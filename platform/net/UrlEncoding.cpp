/*
 * Escapes text for use in URLs. EncodeUrlComponent does the byte work, and the query and path
 * helpers pass their values through it, so callers must hand over raw values: an encoded "%20"
 * would come out as "%2520".
 */
#include "net/UrlEncoding.h"

#include "net/NetExceptions.h"

namespace net {

namespace {

bool isUnreserved(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.'
        || c == '_' || c == '~';
}

} // namespace

QString EncodeUrlComponent(const QString& value)
{
    static const char hex[] = "0123456789ABCDEF";
    const QByteArray utf8 = value.toUtf8();
    QByteArray out;
    out.reserve(utf8.size() * 3);
    for (const char c : utf8) {
        if (isUnreserved(c)) {
            out.append(c);
        } else {
            // Unsigned, because a negative char would index outside hex. "é" is the UTF-8 bytes C3
            // A9 and becomes "%C3%A9".
            const auto b = static_cast<unsigned char>(c);
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return QString::fromLatin1(out);
}

QString BuildQuery(const QueryItems& items)
{
    QString query;
    for (const auto& [key, value] : items) {
        if (!query.isEmpty())
            query += u'&';
        query += EncodeUrlComponent(key) % u'=' % EncodeUrlComponent(value);
    }
    return query;
}

QString WithQuery(const QString& url, const QueryItems& items)
{
    if (items.isEmpty())
        return url;
    if (url.endsWith(u'?') || url.endsWith(u'&'))
        return url % BuildQuery(items);
    const QChar separator = url.contains(u'?') ? u'&' : u'?';
    return url % separator % BuildQuery(items);
}

QString EncodePathSegment(const QString& value)
{
    // Checked before encoding because dots are unreserved and would pass through unchanged.
    if (value.isEmpty() || value == u"." || value == u"..")
        throw EInvalidRequest(
            QStringLiteral("Valor inválido para um segmento de endereço: \"%1\".").arg(value));
    return EncodeUrlComponent(value);
}

} // namespace net
