/*
 * Converts numbers, dates and booleans to and from text and does basic string work with Delphi's
 * conventions. Floating-point output goes through a DecimalNumber that is rounded first and laid
 * out afterwards. Parsing is done by the TryStrTo functions, which report failure in their return
 * value; the raising and defaulting variants wrap them. FormatDateTime walks a format string and
 * calls itself for the formats named in the settings.
 */
#include "rtl/SysUtils.h"

#include "rtl/DecimalNumber.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtilsParts.h"

#include <QList>
#include <QStringList>

#include <charconv>
#include <cmath>
#include <limits>

namespace rtl {

namespace sysutils {

// Meant for NaN and the infinities alone: a finite value would come out as INF or -INF, so
// FloatToStrF tests for that first.
QString NonFinite(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString ExponentText(int exponent, bool alwaysSign, int minDigits)
{
    // The sign is kept out of the padding: exponent 5 with alwaysSign and minDigits 3 gives +005.
    QString result = exponent < 0 ? QStringLiteral("-") : (alwaysSign ? QStringLiteral("+") : QString());
    QString digits = QString::number(std::abs(exponent));
    if (digits.size() < minDigits)
        digits.prepend(QString(minDigits - digits.size(), u'0'));
    return result + digits;
}

void ConvertError(const QString& text, const char* what)
{
    // Always throws, so a caller gets to its return statement only with a parsed value.
    throw EConvertError(u'\'' + text + QStringLiteral("' is not a valid ") + QString::fromLatin1(what));
}

} // namespace sysutils

namespace {

using sysutils::ConvertError;
using sysutils::ExponentText;
using sysutils::IsBlank;
using sysutils::MaxPrecision;
using sysutils::NonFinite;

// Integer digits with a separator between each group of three.
QString Grouped(const QByteArray& digits, QChar separator)
{
    QString result;
    const qsizetype length = digits.size();
    for (qsizetype i = 0; i < length; ++i) {
        result += QChar::fromLatin1(digits.at(i));
        // left counts the digits still to come. For 1234567 a separator follows the 1 (6 left) and
        // the 4 (3 left), and none follows the last digit.
        const qsizetype left = length - 1 - i;
        if (left > 0 && left % 3 == 0)
            result += separator;
    }
    return result;
}

// d[,ddd]E[-]x with trailing zeros of the mantissa removed.
QString GeneralScientific(const DecimalNumber& number, int exponentDigits, const TFormatSettings& settings)
{
    // Needs at least one digit, so zero has to be handled by the caller.
    QString result = QChar::fromLatin1(number.Digits.at(0));
    if (number.Digits.size() > 1)
        result += settings.DecimalSeparator + QString::fromLatin1(number.Digits.mid(1));
    // The decimal point of a DecimalNumber stands before its first digit; here it stands after
    // that digit, so the exponent drops by one.
    return result + u'E' + ExponentText(number.Exponent - 1, false, exponentDigits);
}

// Lays out the magnitude only; FloatToStrF puts the minus sign in front afterwards.
QString FixedText(const DecimalNumber& number, int decimals, bool grouping, const TFormatSettings& settings)
{
    QByteArray integer = number.IntegerDigits();
    if (integer.isEmpty())
        integer = "0";
    QString result = grouping ? Grouped(integer, settings.ThousandSeparator) : QString::fromLatin1(integer);
    if (decimals > 0)
        result += settings.DecimalSeparator + QString::fromLatin1(number.FractionDigits(decimals));
    return result;
}

// ---- FormatDateTime ---------------------------------------------------------

QString Padded(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

bool StartsWithAt(const QString& format, qsizetype i, QLatin1StringView what)
{
    // mid() stops at the end of the format, so a pattern cut off there does not match and nothing
    // is read past the end.
    return format.mid(i, what.size()).compare(what, Qt::CaseInsensitive) == 0;
}

// An hour is on the 12-hour clock when an am/pm, a/p or ampm comes after it
// before the next hour (quoted text skipped), as Delphi reads the format.
bool TwelveHourClock(const QString& format, qsizetype from)
{
    QChar quote;
    for (qsizetype k = from; k < format.size(); ++k) {
        const QChar c = format.at(k);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        // The first h or a outside quotes settles the answer, so in "h aaa am/pm" the day name
        // comes first and the hour stays on the 24-hour clock.
        if (c == u'"' || c == u'\'')
            quote = c;
        else if (c == u'h' || c == u'H')
            return false;
        else if (c == u'a' || c == u'A')
            return StartsWithAt(format, k, QLatin1StringView("am/pm"))
                || StartsWithAt(format, k, QLatin1StringView("a/p"))
                || StartsWithAt(format, k, QLatin1StringView("ampm"));
    }
    return false;
}

// Splits the format into runs of one repeated character, and the length of a run picks the form:
// d, dd, ddd and dddd give the day number, the padded number, the short name and the long name.
// The cases for a and for quotes measure their own text, move i themselves and continue; the
// others share the step at the bottom.
void AppendDateTime(
    QString& out, const QString& format, TDateTime value, const TFormatSettings& settings, int depth)
{
    // Stops formats that refer to themselves, such as a ShortDateFormat holding ddddd. Depths 0, 1
    // and 2 are written and a deeper level adds nothing.
    if (depth > 2)
        return;
    const TDecodedDate date = DecodeDate(value);
    const TDecodedTime time = DecodeTime(value);
    QChar lastToken = u' ';
    const qsizetype length = format.size();
    qsizetype i = 0;
    while (i < length) {
        const QChar starter = format.at(i);
        QChar token = starter.toUpper();
        qsizetype count = 1;
        // A run needs the same letter in the same case, so "dD" is two runs and writes the day
        // twice.
        while (i + count < length && format.at(i + count) == starter)
            ++count;
        if (token.unicode() >= u'A' && token.unicode() <= u'Z') {
            // An m run is minutes when the last letter run before it was an hour. Separators and
            // quoted text leave lastToken alone, so the mm in "hh:mm" is minutes, while in "mm:ss"
            // it is the month.
            if (token == u'M' && lastToken == u'H')
                token = u'N';
            // Stored after the change to N, so a second m run, as in "h:mm mm", is the month
            // again.
            lastToken = token;
        }
        switch (token.unicode()) {
        case u'Y':
            // 2024 gives 24 for one or two letters and 2024 for three or more.
            out += count <= 2 ? Padded(date.Year % 100, 2) : Padded(date.Year, 4);
            break;
        case u'M':
            if (count <= 2)
                out += count == 1 ? QString::number(date.Month) : Padded(date.Month, 2);
            else
                out += (count == 3 ? settings.ShortMonthNames : settings.LongMonthNames)[date.Month - 1];
            break;
        case u'D':
            // Up to four letters write the day itself; five bring in the whole ShortDateFormat and
            // six or more the LongDateFormat, one level deeper.
            if (count <= 2)
                out += count == 1 ? QString::number(date.Day) : Padded(date.Day, 2);
            else if (count <= 4)
                out += (count == 3 ? settings.ShortDayNames : settings.LongDayNames)[DayOfWeek(value) - 1];
            else
                AppendDateTime(out, count == 5 ? settings.ShortDateFormat : settings.LongDateFormat, value,
                    settings, depth + 1);
            break;
        case u'H': {
            int hour = time.Hour;
            // The search starts behind this hour run, or its own h would end it. On the 12-hour
            // clock 0 becomes 12, 13 becomes 1 and 12 stays.
            if (TwelveHourClock(format, i + count))
                hour = hour == 0 ? 12 : (hour > 12 ? hour - 12 : hour);
            out += count == 1 ? QString::number(hour) : Padded(hour, 2);
            break;
        }
        case u'A': {
            // am/pm and a/p keep the letters' case as written; ampm takes the settings' words.
            const bool pm = time.Hour >= 12;
            if (StartsWithAt(format, i, QLatin1StringView("am/pm"))) {
                // The second half of the pattern starts three characters on, so "AM/PM" gives PM
                // in the afternoon and "am/pm" gives pm.
                out += format.mid(pm ? i + 3 : i, 2);
                i += 5;
            } else if (StartsWithAt(format, i, QLatin1StringView("a/p"))) {
                out += format.at(pm ? i + 2 : i);
                i += 3;
            } else if (StartsWithAt(format, i, QLatin1StringView("ampm"))) {
                out += pm ? settings.TimePMString : settings.TimeAMString;
                i += 4;
            } else if (StartsWithAt(format, i, QLatin1StringView("aaaa"))) {
                // This has to be tested before aaa, which would match the first three of the four
                // letters.
                out += settings.LongDayNames[DayOfWeek(value) - 1];
                i += 4;
            } else if (StartsWithAt(format, i, QLatin1StringView("aaa"))) {
                out += settings.ShortDayNames[DayOfWeek(value) - 1];
                i += 3;
            } else {
                // Copies one character and not the whole run, so a pattern starting later in it is
                // still found: "aam/pm" gives an a and then am or pm.
                out += starter;
                i += 1;
            }
            // i already stands behind the pattern; adding count as well would skip part of the
            // format.
            continue;
        }
        case u'N':
            out += count == 1 ? QString::number(time.Minute) : Padded(time.Minute, 2);
            break;
        case u'S':
            out += count == 1 ? QString::number(time.Second) : Padded(time.Second, 2);
            break;
        case u'Z':
            // 7 milliseconds give 7 for z or zz and 007 for zzz.
            out += count < 3 ? QString::number(time.MSec) : Padded(time.MSec, 3);
            break;
        case u'T':
            AppendDateTime(out, count == 1 ? settings.ShortTimeFormat : settings.LongTimeFormat, value,
                settings, depth + 1);
            break;
        case u'C':
            AppendDateTime(out, settings.ShortDateFormat, value, settings, depth + 1);
            // At exactly midnight the date stands alone, without a blank or a time.
            if (TimeOf(value) != 0.0) {
                out += u' ';
                AppendDateTime(out, settings.LongTimeFormat, value, settings, depth + 1);
            }
            break;
        case u'/':
            out += QString(count, settings.DateSeparator);
            break;
        case u':':
            out += QString(count, settings.TimeSeparator);
            break;
        case u'"':
        case u'\'': {
            const qsizetype end = format.indexOf(starter, i + 1);
            // Without a closing mark the rest of the format is literal text, and i then lands past
            // the end, which stops the loop.
            const qsizetype stop = end < 0 ? length : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        default:
            out += QString(count, starter);
            break;
        }
        i += count;
    }
}

} // namespace

QString FloatToStrF(
    double value, TFloatFormat format, int precision, int digits, const TFormatSettings& settings)
{
    if (!std::isfinite(value))
        return NonFinite(value);
    precision = std::clamp(precision, 1, MaxPrecision);
    DecimalNumber number = DecimalNumber::FromDouble(value);
    QString text;
    switch (format) {
    case ffGeneral:
        // Rounding has to come before the choice of layout because it can raise the exponent:
        // 999.6 at precision 3 becomes 1000, whose Exponent 4 is above 3, and is written as 1E3.
        number.RoundToSignificant(precision, RoundMode::HalfAwayFromZero);
        if (number.IsZero())
            text = QStringLiteral("0");
        else if (number.Exponent > precision || number.Exponent < -4)
            text = GeneralScientific(number, std::clamp(digits, 0, 4), settings);
        else {
            // Digits 125 with Exponent 1 is 1.25 and needs two decimals. For 1200 (Digits 12,
            // Exponent 4) the difference is negative, so it is held at 0.
            const int decimals = std::max(0, int(number.Digits.size()) - number.Exponent);
            text = FixedText(number, decimals, false, settings);
        }
        break;
    case ffExponent: {
        number.RoundToSignificant(precision, RoundMode::HalfAwayFromZero);
        QByteArray mantissa = number.IsZero() ? QByteArray("0") : number.Digits;
        // Trailing zeros are put back up to the precision: 1.5 at precision 4 with two exponent
        // digits reads 1.500E+00.
        if (mantissa.size() < precision)
            mantissa.append(QByteArray(precision - mantissa.size(), '0'));
        text = QChar::fromLatin1(mantissa.at(0));
        if (precision > 1)
            text += settings.DecimalSeparator + QString::fromLatin1(mantissa.mid(1));
        text
            += u'E' + ExponentText(number.IsZero() ? 0 : number.Exponent - 1, true, std::clamp(digits, 0, 4));
        break;
    }
    case ffFixed:
    case ffNumber:
        digits = std::clamp(digits, 0, MaxPrecision);
        // Both limits are applied in one step, since rounding twice could carry a value over a
        // half. 1234.567 has Exponent 4, so with digits 2 and precision 15 it keeps six
        // significant digits and becomes 1234.57.
        if (!number.IsZero())
            number.RoundToSignificant(
                std::min(precision, number.Exponent + digits), RoundMode::HalfAwayFromZero);
        // A value with more integer digits than the precision allows turns scientific even in the
        // fixed formats: 1234567 at precision 3 gives 1.23E6.
        if (number.Exponent > precision)
            text = GeneralScientific(number, 0, settings);
        else
            text = FixedText(number, digits, format == ffNumber, settings);
        break;
    }
    // Tested after rounding, so a small negative value that rounded to zero is written without a
    // minus sign.
    if (number.Negative && !number.IsZero())
        text.prepend(u'-');
    return text;
}

QString FloatToStr(double value, const TFormatSettings& settings)
{
    // A double carries any 15 significant decimal digits faithfully, and stopping there hides
    // binary noise: 0.1 + 0.2 prints as 0.3.
    return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

QString FormatDateTime(const QString& format, TDateTime value, const TFormatSettings& settings)
{
    QString result;
    AppendDateTime(result, format, value, settings, 0);
    return result;
}

QString DateToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(settings.ShortDateFormat, value, settings);
}

QString TimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(settings.LongTimeFormat, value, settings);
}

QString DateTimeToStr(TDateTime value, const TFormatSettings& settings)
{
    return FormatDateTime(QStringLiteral("c"), value, settings);
}

// Checks the syntax itself while it copies the text into an ASCII string with a dot as decimal
// point, then has from_chars convert that. The result so depends on the settings and not on the
// process locale. Thousand separators and words such as INF are refused, and value is written only
// on success.
bool TryStrToFloat(const QString& text, double& value, const TFormatSettings& settings)
{
    const QString trimmed = Trim(text);
    std::string ascii;
    ascii.reserve(trimmed.size());
    qsizetype i = 0;
    const qsizetype length = trimmed.size();
    auto isDigit = [&](qsizetype at) {
        return at < length && trimmed.at(at).unicode() >= u'0' && trimmed.at(at).unicode() <= u'9';
    };
    if (i < length && (trimmed.at(i) == u'+' || trimmed.at(i) == u'-')) {
        // from_chars accepts a leading minus but no leading plus, so a plus is skipped and not
        // copied.
        if (trimmed.at(i) == u'-')
            ascii += '-';
        ++i;
    }
    int mantissaDigits = 0;
    while (isDigit(i)) {
        ascii += char(trimmed.at(i++).unicode());
        ++mantissaDigits;
    }
    if (i < length && trimmed.at(i) == settings.DecimalSeparator) {
        ascii += '.';
        ++i;
        while (isDigit(i)) {
            ascii += char(trimmed.at(i++).unicode());
            ++mantissaDigits;
        }
    }
    // Digits may stand on either side of the separator: with a dot, ".5" and "5." pass, while "."
    // or a lone sign does not.
    if (mantissaDigits == 0)
        return false;
    if (i < length && (trimmed.at(i) == u'E' || trimmed.at(i) == u'e')) {
        ascii += 'e';
        ++i;
        if (i < length && (trimmed.at(i) == u'+' || trimmed.at(i) == u'-')) {
            if (trimmed.at(i) == u'-')
                ascii += '-';
            ++i;
        }
        // An exponent needs at least one digit, so "1E" and "1E+" fail.
        if (!isDigit(i))
            return false;
        while (isDigit(i))
            ascii += char(trimmed.at(i++).unicode());
    }
    if (i != length)
        return false;
    double parsed = 0.0;
    const auto [end, ec] = std::from_chars(ascii.data(), ascii.data() + ascii.size(), parsed);
    // The syntax is settled by now; this catches values outside the range of a double, such as
    // 1E999.
    if (ec != std::errc() || end != ascii.data() + ascii.size())
        return false;
    value = parsed;
    return true;
}

double StrToFloat(const QString& text, const TFormatSettings& settings)
{
    double value = 0.0;
    if (!TryStrToFloat(text, value, settings))
        ConvertError(text, "floating point value");
    return value;
}

double StrToFloatDef(const QString& text, double defaultValue, const TFormatSettings& settings)
{
    double value = 0.0;
    return TryStrToFloat(text, value, settings) ? value : defaultValue;
}

// Takes leading spaces, an optional sign and then decimal digits, or hex digits after $ or 0x:
// "-$1F" gives -31. A trailing space makes the text fail, and value stays untouched on failure.
bool TryStrToInt64(const QString& text, qint64& value)
{
    qsizetype i = 0;
    const qsizetype length = text.size();
    while (i < length && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < length && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    int base = 10;
    if (i < length && text.at(i) == u'$') {
        base = 16;
        ++i;
    } else if (i + 1 < length && text.at(i) == u'0' && (text.at(i + 1) == u'x' || text.at(i + 1) == u'X')) {
        base = 16;
        i += 2;
    }
    // A sign or a prefix alone, such as "-", "$" or "0x", is not a number.
    if (i >= length)
        return false;
    quint64 magnitude = 0;
    // The negative range reaches one further, so -9223372036854775808 is accepted and the same
    // digits without the minus are not.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    for (; i < length; ++i) {
        int hex = -1;
        const char16_t c = text.at(i).unicode();
        if (c >= u'0' && c <= u'9')
            hex = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            hex = c - u'a' + 10;
        else if (base == 16 && c >= u'A' && c <= u'F')
            hex = c - u'A' + 10;
        if (hex < 0)
            return false;
        // Tested before multiplying, because the product could wrap around unnoticed. On the
        // positive side 922337203685477580 followed by an 8 is refused, as the largest magnitude
        // that leaves room for an 8 is 922337203685477579.
        if (magnitude > (limit - quint64(hex)) / quint64(base))
            return false;
        magnitude = magnitude * quint64(base) + quint64(hex);
    }
    // The subtraction is unsigned, where it is well defined even for the magnitude of the smallest
    // qint64, which has no positive counterpart.
    value = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}

qint64 StrToInt64(const QString& text)
{
    qint64 value = 0;
    if (!TryStrToInt64(text, value))
        ConvertError(text, "integer value");
    return value;
}

qint64 StrToInt64Def(const QString& text, qint64 defaultValue)
{
    qint64 value = 0;
    return TryStrToInt64(text, value) ? value : defaultValue;
}

bool TryStrToInt(const QString& text, int& value)
{
    qint64 wide = 0;
    // The range is checked on the 64-bit value, so "$FFFFFFFF" is 4294967295 and fails; it is not
    // read as -1.
    if (!TryStrToInt64(text, wide) || wide < std::numeric_limits<int>::min()
        || wide > std::numeric_limits<int>::max())
        return false;
    value = int(wide);
    return true;
}

int StrToInt(const QString& text)
{
    int value = 0;
    if (!TryStrToInt(text, value))
        ConvertError(text, "integer value");
    return value;
}

int StrToIntDef(const QString& text, int defaultValue)
{
    int value = 0;
    return TryStrToInt(text, value) ? value : defaultValue;
}

QString IntToStr(qint64 value)
{
    return QString::number(value);
}

// The unsigned cast shows a negative value in two's complement, and digits is a minimum width that
// cuts nothing: IntToHex(-1, 4) gives FFFFFFFF.
QString IntToHex(int value, int digits)
{
    return QStringLiteral("%1").arg(quint32(value), digits, 16, QLatin1Char('0')).toUpper();
}

// The argument's type decides the width of a negative value: -1 gives sixteen F here and eight in
// the int overload.
QString IntToHex(qint64 value, int digits)
{
    return QStringLiteral("%1").arg(quint64(value), digits, 16, QLatin1Char('0')).toUpper();
}

bool TryStrToBool(const QString& text, bool& value)
{
    // The words have to match whole. Other text counts if it parses as a number, and any number
    // but zero is true, so "-1" and "0.5" are true.
    if (text.compare(u"True", Qt::CaseInsensitive) == 0) {
        value = true;
        return true;
    }
    if (text.compare(u"False", Qt::CaseInsensitive) == 0) {
        value = false;
        return true;
    }
    double number = 0.0;
    if (!TryStrToFloat(text, number))
        return false;
    value = number != 0.0;
    return true;
}

bool StrToBool(const QString& text)
{
    bool value = false;
    if (!TryStrToBool(text, value))
        ConvertError(text, "boolean value");
    return value;
}

bool StrToBoolDef(const QString& text, bool defaultValue)
{
    bool value = false;
    return TryStrToBool(text, value) ? value : defaultValue;
}

QString BoolToStr(bool value, bool useBoolStrs)
{
    if (useBoolStrs)
        return value ? QStringLiteral("True") : QStringLiteral("False");
    // TryStrToBool reads these back as numbers, with -1 as true because it is not zero.
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString Trim(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && IsBlank(text.at(start)))
        ++start;
    // Stopping at start makes an all-blank text come out empty and keeps the length below from
    // going negative.
    while (end > start && IsBlank(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

QString TrimLeft(const QString& text)
{
    qsizetype start = 0;
    while (start < text.size() && IsBlank(text.at(start)))
        ++start;
    return text.mid(start);
}

QString TrimRight(const QString& text)
{
    qsizetype end = text.size();
    while (end > 0 && IsBlank(text.at(end - 1)))
        --end;
    return text.left(end);
}

QString UpperCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        // Upper and lower case lie 32 apart in ASCII. Letters such as ä stay as they are;
        // AnsiUpperCase covers those.
        if (c.unicode() >= u'a' && c.unicode() <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return result;
}

QString LowerCase(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return result;
}

namespace {

// Simple case mapping code point by code point: no "SS" for "ß", as the
// database's upper() in a C.UTF-8 database.
template <typename Map> QString MapCodePoints(const QString& text, Map map)
{
    QString result;
    result.reserve(text.size());
    // Whole code points are needed here: in UTF-16 a character above U+FFFF is two surrogates,
    // which have no case mapping of their own.
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints) {
        const char32_t mapped = map(char32_t(codePoint));
        // A mapped character above U+FFFF does not fit one QChar and goes back as a surrogate
        // pair.
        if (QChar::requiresSurrogates(mapped)) {
            result += QChar(QChar::highSurrogate(mapped));
            result += QChar(QChar::lowSurrogate(mapped));
        } else
            result += QChar(char16_t(mapped));
    }
    return result;
}

} // namespace

QString AnsiUpperCase(const QString& text)
{
    return MapCodePoints(text, [](char32_t c) { return QChar::toUpper(c); });
}

QString AnsiLowerCase(const QString& text)
{
    // Qt leaves U+0130 (capital I with dot) alone because its full mapping
    // has two characters; the simple mapping, as the database has it, is 'i'.
    return MapCodePoints(text, [](char32_t c) { return c == 0x130 ? U'i' : QChar::toLower(c); });
}

int Length(const QString& text)
{
    // Counts UTF-16 units, so a character above U+FFFF counts as two.
    return int(text.size());
}

QString Copy(const QString& text, int index, int count)
{
    // Positions start at 1. A lower index is moved up without shortening count, so Copy("abcdef",
    // 0, 2) gives "ab"; a count past the end is cut by mid().
    if (index < 1)
        index = 1;
    if (count <= 0 || index > text.size())
        return {};
    return text.mid(index - 1, count);
}

int Pos(const QString& sub, const QString& text, int offset)
{
    if (sub.isEmpty() || offset < 1 || offset > text.size())
        return 0;
    // indexOf counts from 0 and gives -1 for no match, so adding one yields a position from 1, or
    // 0 when sub is absent.
    return int(text.indexOf(sub, offset - 1)) + 1;
}

QString StringReplace(
    const QString& text, const QString& oldPattern, const QString& newPattern, TReplaceFlags flags)
{
    // An empty pattern matches everywhere without moving from, so with rfReplaceAll the loop would
    // never end.
    if (oldPattern.isEmpty())
        return text;
    const Qt::CaseSensitivity cs = flags.testFlag(rfIgnoreCase) ? Qt::CaseInsensitive : Qt::CaseSensitive;
    QString result;
    qsizetype from = 0;
    while (true) {
        const qsizetype found = text.indexOf(oldPattern, from, cs);
        if (found < 0)
            break;
        result += QStringView(text).mid(from, found - from);
        result += newPattern;
        // The search goes on in the source text behind the match, so inserted text is not searched
        // again and replacing "a" with "aa" comes to an end.
        from = found + oldPattern.size();
        if (!flags.testFlag(rfReplaceAll))
            break;
    }
    result += QStringView(text).mid(from);
    return result;
}

QString QuotedStr(const QString& text)
{
    QString inner = text;
    // Inner quotes are doubled so that they do not end the literal: it's becomes 'it''s'.
    inner.replace(u'\'', QStringLiteral("''"));
    return u'\'' + inner + u'\'';
}

QString StringOfChar(QChar c, int count)
{
    // A count of zero or less gives an empty string, so no negative size reaches QString.
    return count > 0 ? QString(count, c) : QString();
}

} // namespace rtl
