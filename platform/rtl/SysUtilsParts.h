#pragma once

#include <QString>

// What the files behind SysUtils.h share; not for use elsewhere.
namespace rtl::sysutils {

// Digits a double carries, as Delphi's FloatToStr shows them.
constexpr int MaxPrecision = 18;

// Blank as the runtime's scanners and Trim see it: any control character or space.
inline bool IsBlank(QChar c)
{
    return c.unicode() <= u' ';
}
// "NAN", "INF" or "-INF".
QString NonFinite(double value);
// The exponent with its sign ("-" always, "+" when asked) and at least minDigits digits.
QString ExponentText(int exponent, bool alwaysSign, int minDigits);
// Raises EConvertError "'<text>' is not a valid <what>".
[[noreturn]] void ConvertError(const QString& text, const char* what);

} // namespace rtl::sysutils
