#pragma once

#include <QtGlobal>

namespace rtl {

// Delphi's Round: half to even on the binary value (Round(2.5) = 2, Round(3.5) = 4).
qint64 Round(double value);
qint64 Trunc(double value);
double Frac(double value);
double Int(double value);

// Rounds at 10^digit (-2: hundredths), half to even on the decimal digits of
// the value: RoundTo(1.235, -2) = 1.24, RoundTo(1.225, -2) = 1.22.
double RoundTo(double value, int digit);
// The same, half away from zero: SimpleRoundTo(1.225) = 1.23.
double SimpleRoundTo(double value, int digit = -2);
// Cuts to four decimals (unit prices): 1.23456 -> 1.2345, -1.23456 -> -1.2345.
double TruncTo4(double value);
double Power(double base, double exponent);

} // namespace rtl
