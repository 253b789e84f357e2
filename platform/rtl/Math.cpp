/*
 * Rounds and cuts doubles in two ways. Round, Trunc, Frac and Int work on the binary value, while
 * RoundTo, SimpleRoundTo and TruncTo4 share RoundDecimal and differ in the mode they pass.
 */
#include "rtl/Math.h"

#include "rtl/DecimalNumber.h"

#include <cmath>

namespace rtl {

namespace {

double RoundDecimal(double value, int decimals, RoundMode mode)
{
    if (!std::isfinite(value))
        return value;
    DecimalNumber number = DecimalNumber::FromDouble(value);
    number.RoundToDecimals(decimals, mode);
    return number.ToDouble();
}

} // namespace

qint64 Round(double value)
{
    const double floor = std::floor(value);
    const double diff = value - floor;
    double result = floor;
    // On an exact half the even neighbour wins: -2.5 has floor -3, which is odd, so the result is
    // -2.
    if (diff > 0.5 || (diff == 0.5 && std::fmod(floor, 2.0) != 0.0))
        result = floor + 1.0;
    return qint64(result);
}

qint64 Trunc(double value)
{
    return qint64(std::trunc(value));
}

double Frac(double value)
{
    return value - std::trunc(value);
}

double Int(double value)
{
    return std::trunc(value);
}

double RoundTo(double value, int digit)
{
    // digit is a power of ten and decimals a count of places, hence the changed sign.
    return RoundDecimal(value, -digit, RoundMode::HalfEven);
}

double SimpleRoundTo(double value, int digit)
{
    return RoundDecimal(value, -digit, RoundMode::HalfAwayFromZero);
}

double TruncTo4(double value)
{
    return RoundDecimal(value, 4, RoundMode::TowardZero);
}

double Power(double base, double exponent)
{
    return std::pow(base, exponent);
}

} // namespace rtl
