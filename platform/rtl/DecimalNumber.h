#pragma once

#include <QByteArray>

namespace rtl {

enum class RoundMode { HalfAwayFromZero, HalfEven, TowardZero };

// A finite double as the decimal digits of its shortest round-trip text, so
// that rounding works on the number a user typed (1.005 stays 1.005, not
// 1.00499999...). Value = 0.Digits x 10^Exponent.
struct DecimalNumber
{
    bool Negative = false;
    QByteArray Digits; // significant digits without leading or trailing zeros; empty for zero
    int Exponent = 0; // the count of integer digits when positive

    static DecimalNumber FromDouble(double value);
    bool IsZero() const { return Digits.isEmpty(); }

    // Keeps `decimals` digits after the point (negative: rounds to tens, hundreds...).
    void RoundToDecimals(int decimals, RoundMode mode);
    void RoundToSignificant(int count, RoundMode mode);

    // The digits before the point, "" when below one.
    QByteArray IntegerDigits() const;
    // Exactly `count` digits after the point, zero padded.
    QByteArray FractionDigits(int count) const;
    double ToDouble() const;

private:
    void RoundKeeping(int keep, RoundMode mode);
};

} // namespace rtl
