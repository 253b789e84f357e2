/*
 * Turns PostgreSQL's result text into Variants, and Variants back into bound parameters or SQL
 * literals. On the way in, a type OID or category letter is mapped to a field type, and Parse
 * picks the matching parser by it. On the way out, ToParam settles the type, the bytes and the
 * null flag, and ToLiteral builds on that result, so both routes follow one set of conversion
 * rules. Dates in both directions share the calendar helpers and the day-zero constant, so parsing
 * and formatting have to change together.
 */
#include "data/PgValue.h"

#include "lang/DataMessages.h"
#include "rtl/Exceptions.h"

#include <charconv>
#include <cstdlib>
#include <cmath>
#include <cstring>

namespace data {

namespace {

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
qint64 daysFromCivil(qint64 y, unsigned m, unsigned d)
{
    // January and February count as months 10 and 11 of the year before, which puts a leap day at
    // the end of the counted year. For 1970-01-01, y becomes 1969, era 4, yoe 369, doy 306 and doe
    // 135080, and 4 * 146097 + 135080 - 719468 gives 0.
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

// Inverse of daysFromCivil. For z = -25569 it finds era 4, doe 109511, yoe 299, doy 304 and mp 9,
// which is 1899-12-30.
void civilFromDays(qint64 z, qint64& y, unsigned& m, unsigned& d)
{
    z += 719468;
    // Integer division truncates toward zero, so a negative z is shifted first to get the floor;
    // doe then stays within 0 to 146096 and suits the unsigned arithmetic.
    const qint64 era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = qint64(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y += m <= 2;
}

// Day zero of TDateTime, -25569 days from 1970-01-01.
const qint64 delphiEpoch = daysFromCivil(1899, 12, 30);

// Moves p past the digits it reads and stops early at end or at another character. With no digits
// it returns 0 and leaves p where it was.
int digits(const char*& p, const char* end, int count)
{
    int value = 0;
    for (int i = 0; i < count && p < end && *p >= '0' && *p <= '9'; ++i, ++p)
        value = value * 10 + (*p - '0');
    return value;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace

TFieldType PgValue::BuiltinFieldType(Oid type)
{
    switch (type) {
    case 16: // bool
        return ftBoolean;
    case 17: // bytea
        return ftBlob;
    case 20: // int8
    case 21: // int2
    case 23: // int4
    case 26: // oid
        return ftInteger;
    case 700: // float4
    case 701: // float8
    case 1700: // numeric
    case 790: // money
        return ftFloat;
    case 18: // char
    case 19: // name
    case 25: // text
    case 1042: // bpchar
    case 1043: // varchar
        return ftString;
    case 1082: // date
    case 1114: // timestamp
    case 1184: // timestamptz
        return ftDateTime;
    default:
        return ftUnknown;
    }
}

TFieldType PgValue::CategoryFieldType(char category, Oid baseType)
{
    // The base type goes first because it is more exact: a domain over int4 (23) becomes
    // ftInteger, where its letter N alone would give ftFloat.
    if (baseType != 0) {
        const TFieldType builtin = BuiltinFieldType(baseType);
        if (builtin != ftUnknown)
            return builtin;
    }
    switch (category) {
    case 'N':
        return ftFloat;
    case 'D':
        return ftDateTime;
    case 'B':
        return ftBoolean;
    default:
        return ftString;
    }
}

double PgValue::ParseDouble(const char* text, int length)
{
    double value = 0;
    // A failed from_chars leaves value untouched, so text that is neither a number nor a special
    // value gives 0.
    const auto r = std::from_chars(text, text + length, value);
    if (r.ec != std::errc()) {
        // NaN and Infinity are spelled differently from from_chars' forms.
        if (length > 0 && (text[0] == 'N'))
            return std::nan("");
        if (std::strstr(text, "Infinity"))
            return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    }
    return value;
}

qint64 PgValue::ParseInteger(const char* text, int length)
{
    // Stays 0 when the text starts with no integer or the number does not fit 64 bits.
    qint64 value = 0;
    std::from_chars(text, text + length, value);
    return value;
}

rtl::TDateTime PgValue::ParseDateTime(const char* text, int length)
{
    const char* p = text;
    const char* end = text + length;
    // Nine digits still fit an int and allow years beyond 9999. Text with no dash after them, such
    // as "infinity", gives 0.
    const int year = digits(p, end, 9);
    if (p >= end || *p != '-')
        return 0;
    ++p;
    const int month = digits(p, end, 2);
    ++p;
    const int day = digits(p, end, 2);
    int hour = 0, minute = 0, second = 0;
    double fraction = 0;
    if (p < end && (*p == ' ' || *p == 'T')) {
        ++p;
        hour = digits(p, end, 2);
        ++p;
        minute = digits(p, end, 2);
        ++p;
        second = digits(p, end, 2);
        // The digits add up as tenths, hundredths and so on. An offset such as +01 after them is
        // not applied, so the clock time stays as written.
        if (p < end && *p == '.') {
            ++p;
            double scale = 0.1;
            while (p < end && *p >= '0' && *p <= '9') {
                fraction += (*p - '0') * scale;
                scale /= 10;
                ++p;
            }
        }
    }
    qint64 y = year;
    // The day arithmetic has a year 0, which the BC notation lacks: 1 BC becomes 0 and 44 BC
    // becomes -43.
    if (length >= 3 && std::strncmp(end - 3, " BC", 3) == 0)
        y = 1 - y;
    const qint64 days = daysFromCivil(y, unsigned(month), unsigned(day)) - delphiEpoch;
    const double time = (hour * 3600.0 + minute * 60.0 + second + fraction) / 86400.0;
    // Before day zero the time still counts away from zero: 1899-12-29 06:00 is day -1 and time
    // 0.25, so -1.25 and not -0.75. FormatDateTime relies on this when it splits with trunc and
    // fabs.
    return days >= 0 ? double(days) + time : double(days) - time;
}

QByteArray PgValue::ParseBytea(const char* text, int length)
{
    QByteArray out;
    if (length >= 2 && text[0] == '\\' && text[1] == 'x') {
        out.resize((length - 2) / 2);
        for (int i = 0; i < out.size(); ++i)
            out[i] = char(hexValue(text[2 + 2 * i]) * 16 + hexValue(text[3 + 2 * i]));
        return out;
    }
    // The older escape form.
    for (int i = 0; i < length; ++i) {
        if (text[i] == '\\' && i + 1 < length && text[i + 1] == '\\') {
            out += '\\';
            ++i;
        } else if (text[i] == '\\' && i + 3 < length) {
            // Three octal digits make one byte: \101 is 64 + 0 + 1 = 65, the letter A.
            out += char((text[i + 1] - '0') * 64 + (text[i + 2] - '0') * 8 + (text[i + 3] - '0'));
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

rtl::Variant PgValue::Parse(TFieldType type, const char* text, int length)
{
    switch (type) {
    case ftInteger:
    case ftSmallint:
    case ftLargeint:
        return rtl::Variant(ParseInteger(text, length));
    case ftFloat:
        return rtl::Variant(ParseDouble(text, length));
    case ftBoolean:
        return rtl::Variant(length > 0 && text[0] == 't');
    case ftDateTime:
        return rtl::Variant(ParseDateTime(text, length));
    case ftBlob:
        return rtl::Variant::FromBlob(ParseBytea(text, length));
    default:
        return rtl::Variant(QString::fromUtf8(text, length));
    }
}

QByteArray PgValue::FormatDateTime(rtl::TDateTime value)
{
    double v = value.Value;
    double days = std::trunc(v);
    double time = std::fabs(v - days);
    // Rounding absorbs the binary error of a day fraction; truncating could turn 10:20:30 into
    // 10:20:29.999.
    qint64 ms = qint64(std::llround(time * 86400000.0));
    if (ms >= 86400000) {
        ms -= 86400000;
        days += v >= 0 ? 1 : -1;
    }
    qint64 y;
    unsigned m, d;
    civilFromDays(qint64(days) + delphiEpoch, y, m, d);
    char buffer[64];
    const int hour = int(ms / 3600000), minute = int(ms / 60000 % 60), second = int(ms / 1000 % 60),
              milli = int(ms % 1000);
    // Reverses the year shift in ParseDateTime: year 0 prints as 0001 with BC, year -43 as 0044
    // with BC.
    const bool bc = y <= 0;
    std::snprintf(buffer, sizeof buffer, "%04lld-%02u-%02u %02d:%02d:%02d.%03d%s", bc ? 1 - y : y, m, d, hour,
        minute, second, milli, bc ? " BC" : "");
    return QByteArray(buffer);
}

QByteArray PgValue::FormatDouble(double value)
{
    char buffer[64];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no terminating NUL, so the length has to come from r.ptr.
    return QByteArray(buffer, int(r.ptr - buffer));
}

PgParam PgValue::ToParam(const rtl::Variant& value)
{
    // Starts out as a null of type 0, so the early returns below bind NULL; cases that break out
    // of the switch get IsNull cleared at the end.
    PgParam p;
    switch (value.Type()) {
    case rtl::VarType::Unassigned:
    case rtl::VarType::Null:
        return p;
    case rtl::VarType::Integer:
        p.Type = 20;
        p.Value = QByteArray::number(value.AsInt64());
        break;
    case rtl::VarType::Double:
        p.Type = 1700;
        p.Value = FormatDouble(value.AsDouble());
        break;
    case rtl::VarType::Currency: {
        const qint64 scaled = value.AsCurrency().Scaled;
        const qint64 whole = scaled / 10000;
        const qint64 part = std::llabs(scaled % 10000);
        p.Type = 1700;
        // Division drops the sign when the whole part is 0, so it is put back by hand: -5000 gives
        // "-0.5000". The padding keeps the decimal places: 10500 gives "1.0500", not "1.500".
        p.Value = (scaled < 0 && whole == 0 ? QByteArray("-") : QByteArray()) + QByteArray::number(whole)
            + '.' + QByteArray::number(part).rightJustified(4, '0');
        break;
    }
    case rtl::VarType::Boolean:
        p.Value = value.AsBoolean() ? "1" : "0";
        break;
    case rtl::VarType::String: {
        const QString s = value.AsString();
        if (s.isEmpty())
            return p;
        // The server's text ends at a NUL: refused, never cut.
        if (s.contains(QChar(u'\0')))
            throw rtl::EDatabaseError(
                lang::DataMessage(lang::TDataMessage::TextWithNul), QStringLiteral("22021"));
        p.Value = s.toUtf8();
        break;
    }
    case rtl::VarType::Date:
        p.Type = 1114;
        p.Value = FormatDateTime(value.AsDateTime());
        break;
    case rtl::VarType::Blob:
        p.Type = 17;
        p.Value = value.AsBlob();
        p.Binary = true;
        break;
    }
    p.IsNull = false;
    return p;
}

QString PgValue::ToLiteral(const rtl::Variant& value, PGconn* conn)
{
    const PgParam p = ToParam(value);
    if (p.IsNull)
        return QStringLiteral("NULL");
    QByteArray text = p.Value;
    if (p.Type == 17) {
        // Raw bytes may contain NULs, which a literal cannot carry, so a blob is written in the
        // hex form that ParseBytea also reads.
        QByteArray hex = "\\x" + p.Value.toHex();
        text = hex;
    }
    char* quoted = PQescapeLiteral(conn, text.constData(), size_t(text.size()));
    if (!quoted)
        throw rtl::EDatabaseError(QString::fromUtf8(PQerrorMessage(conn)).trimmed());
    QString literal = QString::fromUtf8(quoted);
    PQfreemem(quoted);
    // A literal has no type OID beside it, so the cast carries what ToParam chose: 5 becomes
    // '5'::bigint. Type 0 gets no cast and is left to the server to infer.
    switch (p.Type) {
    case 20:
        return literal + QStringLiteral("::bigint");
    case 1700:
        return literal + QStringLiteral("::numeric");
    case 1114:
        return literal + QStringLiteral("::timestamp");
    case 17:
        return literal + QStringLiteral("::bytea");
    default:
        return literal;
    }
}

} // namespace data
