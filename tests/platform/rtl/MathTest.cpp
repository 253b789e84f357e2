/*
 * Pins the rounding rules of the numeric helpers through tables of inputs and exact results. Round
 * and RoundTo send ties to the even neighbour, SimpleRoundTo sends them away from zero, and Trunc,
 * Int, Frac and TruncTo4 cut toward zero.
 */
#include "rtl/Math.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

struct RoundCase
{
    double Value;
    qint64 Expected;
};

TEST(Round, HalfToEven)
{
    // 0.49999999999999994 is the largest double below 0.5; adding 0.5 and flooring would wrongly
    // give 1. The 4503599627370497 case is already whole and must not move.
    const RoundCase cases[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {0.5, 0},
        {1.5, 2},
        {-0.5, 0},
        {2.4, 2},
        {2.6, 3},
        {-2.6, -3},
        {-2.4, -2},
        {0.49999999999999994, 0},
        {4503599627370497.0, 4503599627370497},
        {1e15 + 0.5, 1000000000000000},
    };
    for (const RoundCase& c : cases) {
        SCOPED_TRACE(c.Value);
        EXPECT_EQ(Round(c.Value), c.Expected);
    }
}

TEST(Trunc, FracAndIntTowardZero)
{
    EXPECT_EQ(Trunc(2.7), 2);
    EXPECT_EQ(Trunc(-2.7), -2);
    EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
    EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
    EXPECT_EQ(Int(-2.7), -2.0);
    EXPECT_EQ(Int(2.7), 2.0);
    EXPECT_EQ(Power(2, 10), 1024.0);
    EXPECT_EQ(Power(9, 0.5), 3.0);
}

struct RoundToCase
{
    double Value;
    int Digit;
    double Expected;
};

TEST(RoundTo, HalfToEvenOnTheDecimalDigits)
{
    // Digit is a power of ten: -2 keeps two decimals, 2 rounds to hundreds, so 1250 gives 1200 and
    // 1350 gives 1400. Ties follow the decimal digits, although 1.235 has no exact double.
    const RoundToCase cases[] = {
        {1.235, -2, 1.24},
        {1.225, -2, 1.22},
        {1.245, -2, 1.24},
        {2.675, -2, 2.68},
        {-1.235, -2, -1.24},
        {1.2351, -2, 1.24},
        {1.2249, -2, 1.22},
        {1234.5, 0, 1234},
        {1235.5, 0, 1236},
        {1250, 2, 1200},
        {1350, 2, 1400},
        {0.0049, -2, 0},
        {9.995, -2, 10},
    };
    for (const RoundToCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value) + " " + std::to_string(c.Digit));
        EXPECT_EQ(RoundTo(c.Value, c.Digit), c.Expected);
    }
}

TEST(SimpleRoundTo, HalfAwayFromZero)
{
    const RoundToCase cases[] = {
        {1.235, -2, 1.24},
        {1.225, -2, 1.23},
        {-1.225, -2, -1.23},
        {1.005, -2, 1.01},
        {2.5, 0, 3},
        {-2.5, 0, -3},
        {1234.5678, -3, 1234.568},
        {1250, 2, 1300},
        {0.1 + 0.2, -2, 0.3},
    };
    for (const RoundToCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Value) + " " + std::to_string(c.Digit));
        EXPECT_EQ(SimpleRoundTo(c.Value, c.Digit), c.Expected);
    }
    // The digit defaults to -2, two decimals.
    EXPECT_EQ(SimpleRoundTo(10.555), 10.56);
}

TEST(TruncTo4, CutsAtFourDecimals)
{
    // 0.1 + 0.2 is slightly above 0.3 and is cut back to it, while 1.1 must stay 1.1 and not slip
    // to 1.0999.
    const std::pair<double, double> cases[] = {
        {1.23456, 1.2345},
        {-1.23456, -1.2345},
        {1.99999, 1.9999},
        {0.1 + 0.2, 0.3},
        {2.675, 2.675},
        {1.1, 1.1},
        {5, 5},
        {0.00009, 0},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(TruncTo4(value), expected);
    }
}

} // namespace
