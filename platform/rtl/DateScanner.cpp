// The date and time scanner behind StrToDate, StrToTime and StrToDateTime.
#include "rtl/SysUtils.h"

#include "rtl/DateTime.h"
#include "rtl/SysUtilsParts.h"

#include <QStringList>

namespace rtl {

namespace {

using sysutils::ConvertError;
using sysutils::IsBlank;

// Reads the numbers of a date or time from left to right, as Delphi's scanner.
struct Scanner
{
    // A reference, so the scanned string must outlive the scanner.
    const QString& Text;
    qsizetype Pos = 0;

    bool AtEnd() const { return Pos >= Text.size(); }
    void SkipBlanks()
    {
        while (!AtEnd() && Text.at(Pos) == u' ')
            ++Pos;
    }
    // Moves on only when c matches, so the caller can try something else at the same place after a
    // false.
    bool Char(QChar c)
    {
        if (!AtEnd() && Text.at(Pos) == c) {
            ++Pos;
            return true;
        }
        return false;
    }
    // Up to four digits.
    bool Number(int& value, int& digits)
    {
        value = 0;
        digits = 0;
        // The limit of four digits keeps value at 9999 or less. Of "12345" it reads 1234 and
        // leaves the 5, which the next separator or end check then meets.
        while (!AtEnd() && digits < 4 && Text.at(Pos).unicode() >= u'0' && Text.at(Pos).unicode() <= u'9') {
            value = value * 10 + (Text.at(Pos).unicode() - u'0');
            ++digits;
            ++Pos;
        }
        return digits > 0;
    }
};

// Order of day, month and year in the short date format, as "DMY".
QString DateOrder(const QString& shortDateFormat)
{
    QString order;
    for (const QChar c : shortDateFormat) {
        const QChar up = c.toUpper();
        // The first appearance of each letter sets the order and repeats are skipped: "yyyy-mm-dd"
        // gives "YMD".
        if ((up == u'D' || up == u'M' || up == u'Y') && !order.contains(up))
            order += up;
    }
    // A format that lacks one of the three letters falls back to day, month, year.
    return order.size() == 3 ? order : QStringLiteral("DMY");
}

// Reads two or three numbers and assigns them by the order of the short date format. It stops
// right after the date, so the caller decides whether the rest may be a time or must be blank.
// After a failure the position may have moved, so a new attempt needs a new Scanner.
bool ScanDate(Scanner& scan, TDateTime& result, const TFormatSettings& settings)
{
    int n[3] = {};
    int digits[3] = {};
    scan.SkipBlanks();
    if (!scan.Number(n[0], digits[0]) || !scan.Char(settings.DateSeparator) || !scan.Number(n[1], digits[1]))
        return false;
    int count = 2;
    // Remembered so that a second separator with no number behind it can be given back; it then
    // stays unread for the caller to judge.
    const qsizetype afterTwo = scan.Pos;
    if (scan.Char(settings.DateSeparator)) {
        if (scan.Number(n[2], digits[2]))
            count = 3;
        else
            scan.Pos = afterTwo;
    }
    QString order = DateOrder(settings.ShortDateFormat);
    int year = 0, month = 0, day = 0, yearDigits = 4;
    // Two numbers are day and month in the format's order: "MDY" becomes "MD" and "YMD" also "MD".
    // The current year is filled in below.
    if (count == 2)
        order.remove(u'Y');
    for (int i = 0; i < count; ++i) {
        switch (order.at(i).unicode()) {
        case u'D':
            day = n[i];
            break;
        case u'M':
            month = n[i];
            break;
        default:
            year = n[i];
            yearDigits = digits[i];
            break;
        }
    }
    const int currentYear = DecodeDate(Now()).Year;
    if (count == 2)
        year = currentYear;
    else if (yearDigits <= 2) {
        // Delphi's window: the century that puts the year within 50 years of now.
        const int windowStart = currentYear - 50;
        // If the current year is 2025, the window starts at 1975 and 1900 is added first: 80 gives
        // 1980, while 30 gives 1930, which lies before the window and becomes 2030.
        year += windowStart / 100 * 100;
        if (year < windowStart)
            year += 100;
    }
    // Day and month were not range-checked above; the outcome of this call is the result of the
    // scan.
    return TryEncodeDate(year, month, day, result);
}

// Hour and minute are required, seconds and the part after the decimal separator optional. A
// separator once read must be followed by its number, unlike the second date separator, which is
// given back.
bool ScanTime(Scanner& scan, TDateTime& result, const TFormatSettings& settings)
{
    int hour = 0, minute = 0, second = 0, msec = 0, digits = 0;
    scan.SkipBlanks();
    if (!scan.Number(hour, digits) || !scan.Char(settings.TimeSeparator) || !scan.Number(minute, digits))
        return false;
    if (scan.Char(settings.TimeSeparator)) {
        if (!scan.Number(second, digits))
            return false;
        // The digits are taken as a count of milliseconds, not as a fraction: with '.' as
        // separator, "10:20:30.5" means 5 ms. Four digits can be read, but the check below refuses
        // values over 999.
        if (scan.Char(settings.DecimalSeparator) && !scan.Number(msec, digits))
            return false;
    }
    if (hour > 23 || minute > 59 || second > 59 || msec > 999)
        return false;
    result = EncodeTime(hour, minute, second, msec);
    return true;
}

// Accepts trailing blanks only; with anything else left over, the callers reject the whole text.
bool ScanEnd(Scanner& scan)
{
    while (!scan.AtEnd() && IsBlank(scan.Text.at(scan.Pos)))
        ++scan.Pos;
    return scan.AtEnd();
}

} // namespace

bool TryStrToDate(const QString& text, TDateTime& value, const TFormatSettings& settings)
{
    // Scans into a local, so value is untouched when the text is refused, even if a valid date
    // came before the unwanted rest.
    Scanner scan{text};
    TDateTime date;
    if (!ScanDate(scan, date, settings) || !ScanEnd(scan))
        return false;
    value = date;
    return true;
}

TDateTime StrToDate(const QString& text, const TFormatSettings& settings)
{
    TDateTime value;
    if (!TryStrToDate(text, value, settings))
        ConvertError(text, "date");
    return value;
}

TDateTime StrToDateDef(const QString& text, TDateTime defaultValue, const TFormatSettings& settings)
{
    TDateTime value;
    // Empty text also ends here with the default, since the scan finds no first number.
    return TryStrToDate(text, value, settings) ? value : defaultValue;
}

bool TryStrToTime(const QString& text, TDateTime& value, const TFormatSettings& settings)
{
    Scanner scan{text};
    TDateTime time;
    if (!ScanTime(scan, time, settings) || !ScanEnd(scan))
        return false;
    value = time;
    return true;
}

TDateTime StrToTime(const QString& text, const TFormatSettings& settings)
{
    TDateTime value;
    if (!TryStrToTime(text, value, settings))
        ConvertError(text, "time");
    return value;
}

bool TryStrToDateTime(const QString& text, TDateTime& value, const TFormatSettings& settings)
{
    Scanner scan{text};
    TDateTime date;
    // Text that doesn't begin with a date is read again from its start as a time alone, so "10:30"
    // is accepted when ':' is the time separator.
    if (!ScanDate(scan, date, settings))
        return TryStrToTime(text, value, settings);
    // This may already have passed the blanks between date and time, which does no harm as
    // ScanTime skips blanks itself.
    if (ScanEnd(scan)) {
        value = date;
        return true;
    }
    TDateTime time;
    if (!ScanTime(scan, time, settings) || !ScanEnd(scan))
        return false;
    // In a negative TDateTime the fraction still counts forward within the day, so the time is
    // subtracted: day -2 at 06:00 is -2.25, whereas adding would give -1.75, another day.
    value = date.Value >= 0 ? date.Value + time.Value : date.Value - time.Value;
    return true;
}

TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings)
{
    TDateTime value;
    if (!TryStrToDateTime(text, value, settings))
        ConvertError(text, "date and time");
    return value;
}

TDateTime StrToDateTimeDef(const QString& text, TDateTime defaultValue, const TFormatSettings& settings)
{
    TDateTime value;
    // The default stands in only when the text is neither a date, a time, nor both.
    return TryStrToDateTime(text, value, settings) ? value : defaultValue;
}

} // namespace rtl
