#pragma once

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"

#include <QFlags>
#include <QString>

namespace rtl {

// Conversions and string routines under their Delphi names. Without explicit
// settings they use the active format settings. Invalid text raises
// EConvertError; the Def variants return the default and the Try variants
// report failure instead.

enum TFloatFormat { ffGeneral, ffExponent, ffFixed, ffNumber };

// Delphi masks: '0' digit, '#' optional digit, '.' decimal point, ',' turns on
// thousands grouping, "..." / '...' literals, E+ / E- scientific, ';' separates
// the sections for positive;negative;zero. Rounds half away from zero on the
// decimal digits of the value. An empty mask formats as FloatToStr.
QString FormatFloat(
    const QString& format, double value, const TFormatSettings& settings = ActiveFormatSettings());
QString FloatToStrF(double value, TFloatFormat format, int precision, int digits,
    const TFormatSettings& settings = ActiveFormatSettings());
// Up to 15 significant digits, no trailing zeros.
QString FloatToStr(double value, const TFormatSettings& settings = ActiveFormatSettings());

// d dd m mm (minutes right after h/hh) yy yyyy h hh n nn s ss z zzz, t tt, c,
// ddddd (short date), "/" date separator, ":" time separator, quoted literals.
QString FormatDateTime(
    const QString& format, TDateTime value, const TFormatSettings& settings = ActiveFormatSettings());
QString DateToStr(TDateTime value, const TFormatSettings& settings = ActiveFormatSettings());
QString TimeToStr(TDateTime value, const TFormatSettings& settings = ActiveFormatSettings());
// The short date, then the long time unless it is midnight.
QString DateTimeToStr(TDateTime value, const TFormatSettings& settings = ActiveFormatSettings());

// The active decimal separator, a sign, an exponent; no thousands separators.
double StrToFloat(const QString& text, const TFormatSettings& settings = ActiveFormatSettings());
double StrToFloatDef(
    const QString& text, double defaultValue, const TFormatSettings& settings = ActiveFormatSettings());
bool TryStrToFloat(
    const QString& text, double& value, const TFormatSettings& settings = ActiveFormatSettings());

// Day, month and year in the order of the short date format; the year may be
// left out (this year) or given with two digits (within 50 years of now).
TDateTime StrToDate(const QString& text, const TFormatSettings& settings = ActiveFormatSettings());
TDateTime StrToDateDef(
    const QString& text, TDateTime defaultValue, const TFormatSettings& settings = ActiveFormatSettings());
bool TryStrToDate(
    const QString& text, TDateTime& value, const TFormatSettings& settings = ActiveFormatSettings());
// hh:nn[:ss[.zzz]]
TDateTime StrToTime(const QString& text, const TFormatSettings& settings = ActiveFormatSettings());
bool TryStrToTime(
    const QString& text, TDateTime& value, const TFormatSettings& settings = ActiveFormatSettings());
// A date, a date and a time, or a time.
TDateTime StrToDateTime(const QString& text, const TFormatSettings& settings = ActiveFormatSettings());
TDateTime StrToDateTimeDef(
    const QString& text, TDateTime defaultValue, const TFormatSettings& settings = ActiveFormatSettings());
bool TryStrToDateTime(
    const QString& text, TDateTime& value, const TFormatSettings& settings = ActiveFormatSettings());

// Decimal, or hexadecimal after "$" or "0x"; leading blanks allowed.
int StrToInt(const QString& text);
int StrToIntDef(const QString& text, int defaultValue);
bool TryStrToInt(const QString& text, int& value);
qint64 StrToInt64(const QString& text);
qint64 StrToInt64Def(const QString& text, qint64 defaultValue);
bool TryStrToInt64(const QString& text, qint64& value);
QString IntToStr(qint64 value);
QString IntToHex(int value, int digits);
QString IntToHex(qint64 value, int digits);

// "True"/"False" in any case, or a number (non-zero is true).
bool StrToBool(const QString& text);
bool StrToBoolDef(const QString& text, bool defaultValue);
bool TryStrToBool(const QString& text, bool& value);
// As Delphi: "-1"/"0", or "True"/"False" when useBoolStrs.
QString BoolToStr(bool value, bool useBoolStrs = false);

// Removes every character up to and including the space (#32).
QString Trim(const QString& text);
QString TrimLeft(const QString& text);
QString TrimRight(const QString& text);
// ASCII letters only.
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
// Every letter, one character to one character (as the database's upper()).
QString AnsiUpperCase(const QString& text);
QString AnsiLowerCase(const QString& text);

int Length(const QString& text);
// 1-based; an index below 1 acts as 1, a count past the end is clipped.
QString Copy(const QString& text, int index, int count);
// 1-based position of sub in text from offset, 0 when absent.
int Pos(const QString& sub, const QString& text, int offset = 1);

enum TReplaceFlag { rfReplaceAll = 0x1, rfIgnoreCase = 0x2 };
Q_DECLARE_FLAGS(TReplaceFlags, TReplaceFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(TReplaceFlags)
QString StringReplace(
    const QString& text, const QString& oldPattern, const QString& newPattern, TReplaceFlags flags = {});
// Between single quotes, the quotes inside doubled.
QString QuotedStr(const QString& text);
QString StringOfChar(QChar c, int count);

} // namespace rtl
