/*
 * Rounds doubles in decimal, on the digits of their text form. FromDouble fills Digits and
 * Exponent, the two public rounding methods turn their argument into a count of digits to keep,
 * and RoundKeeping does the work. FromDouble and RoundKeeping both strip trailing zeros, which
 * half-even rounding relies on.
 */
#include "rtl/DecimalNumber.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace rtl {

// Infinity and NaN come back as zero, so a caller that must tell them apart tests first.
DecimalNumber DecimalNumber::FromDouble(double value)
{
    DecimalNumber result;
    if (value == 0.0 || !std::isfinite(value))
        return result;
    char buffer[64] = {}; // zeroed: to_chars writes no terminator
    // Shortest representation that reads back as the same double.
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    if (ec != std::errc())
        return result;
    const char* p = buffer;
    if (*p == '-') {
        result.Negative = true;
        ++p;
    }
    while (p < end && *p != 'e') {
        if (*p != '.')
            result.Digits.append(*p);
        ++p;
    }
    int exponent = 0;
    if (p < end && *p == 'e')
        exponent = std::atoi(p + 1);
    // The text has its point after the first digit, this type before it: 1234.5 is written
    // 1.2345e+03 and becomes 12345 with Exponent 4.
    result.Exponent = exponent + 1;
    while (result.Digits.endsWith('0'))
        result.Digits.chop(1);
    return result;
}

void DecimalNumber::RoundToDecimals(int decimals, RoundMode mode)
{
    // For 1234.5 and decimals -2 this keeps 4 - 2 = 2 digits, giving 1200.
    if (!IsZero())
        RoundKeeping(Exponent + decimals, mode);
}

void DecimalNumber::RoundToSignificant(int count, RoundMode mode)
{
    if (!IsZero())
        RoundKeeping(count, mode);
}

void DecimalNumber::RoundKeeping(int keep, RoundMode mode)
{
    if (keep >= Digits.size())
        return;
    if (keep < 0) {
        *this = DecimalNumber();
        return;
    }
    const char first = Digits.at(keep);
    bool up = false;
    switch (mode) {
    case RoundMode::TowardZero:
        break;
    case RoundMode::HalfAwayFromZero:
        up = first >= '5';
        break;
    case RoundMode::HalfEven: {
        const bool restNonZero = Digits.size() > keep + 1; // trailing zeros are stripped
        if (first > '5' || (first == '5' && restNonZero))
            up = true;
        else if (first == '5') {
            // With no digit kept the one before counts as 0, which is even, so 0.5 goes to 0.
            const int previous = keep > 0 ? Digits.at(keep - 1) - '0' : 0;
            up = previous % 2 == 1;
        }
        break;
    }
    }
    Digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && Digits.at(i) == '9') {
            Digits[i] = '0';
            --i;
        }
        if (i >= 0)
            Digits[i] = char(Digits.at(i) + 1);
        else {
            // The kept digits were all 9, or none were kept: 9.99 to one decimal becomes 10, and
            // 0.005 to two decimals, half away from zero, becomes 0.01.
            Digits.prepend('1');
            ++Exponent;
        }
    }
    while (Digits.endsWith('0'))
        Digits.chop(1);
    // The reset also clears Negative, so no minus zero remains.
    if (Digits.isEmpty())
        *this = DecimalNumber();
}

QByteArray DecimalNumber::IntegerDigits() const
{
    if (IsZero() || Exponent <= 0)
        return {};
    QByteArray result = Digits.left(Exponent);
    if (result.size() < Exponent)
        result.append(QByteArray(Exponent - result.size(), '0'));
    return result;
}

QByteArray DecimalNumber::FractionDigits(int count) const
{
    QByteArray result;
    result.reserve(count);
    for (int i = 0; i < count; ++i) {
        // For 0.05, Digits is 5 and Exponent -1: index -1 gives a padding 0, index 0 the 5.
        const int index = Exponent + i; // digit at 10^-(i+1)
        result.append(index >= 0 && index < Digits.size() ? Digits.at(index) : '0');
    }
    return result;
}

double DecimalNumber::ToDouble() const
{
    if (IsZero())
        return 0.0;
    std::string text = "0." + Digits.toStdString() + "e" + std::to_string(Exponent);
    double value = 0.0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return Negative ? -value : value;
}

} // namespace rtl
