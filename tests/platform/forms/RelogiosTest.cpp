#include "support/CaseName.h"

#include "forms/Relogios.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The server's and the workstation's clocks as the list window's opening
// reads them, in day numbers; the caller sets both, so any pair can be tried.
struct CasoRelogio
{
    const char* name;
    double local;
    double adiantamento; // server minus workstation, in milliseconds
    bool concordam;
};

void PrintTo(const CasoRelogio& c, std::ostream* os)
{
    *os << c.name;
}

constexpr double kDia = 86400000.0;
constexpr double kTresHoras = 3 * 3600 * 1000.0;

class RelogiosConcordam : public testing::TestWithParam<CasoRelogio>
{
};

TEST_P(RelogiosConcordam, WithinThreeHoursEitherWay)
{
    const CasoRelogio& c = GetParam();
    const double servidor = c.local + c.adiantamento / kDia;
    EXPECT_EQ(forms::RelogiosConcordam(servidor, c.local), c.concordam);
}

// 45000.0 is a whole day; 45123.4 and 45678.123456 have fractions no double
// holds exactly, so exactly three hours only passes when compared in whole
// milliseconds.
const CasoRelogio kRelogios[] = {
    {"SameInstant", 45000.0, 0, true},
    {"ServerAheadByThreeHours", 45000.0, kTresHoras, true},
    {"ServerBehindByThreeHours", 45000.0, -kTresHoras, true},
    {"ServerAheadByThreeHoursOnAnInexactDay", 45123.4, kTresHoras, true},
    {"ServerBehindByThreeHoursOnAnInexactDay", 45123.4, -kTresHoras, true},
    {"ExactlyThreeHoursAfterAnInexactTime", 45678.123456, kTresHoras, true},
    {"ExactlyThreeHoursBeforeAnInexactTime", 45678.123456, -kTresHoras, true},
    {"OneSecondPastThreeHoursAhead", 45123.4, kTresHoras + 1000, false},
    {"OneSecondPastThreeHoursBehind", 45123.4, -kTresHoras - 1000, false},
    {"TwoMillisecondsPastThreeHours", 45000.0, kTresHoras + 2, false},
    {"JustInsideThreeHours", 45123.4, kTresHoras - 1000, true},
    {"AcrossMidnight", 45000.95, kTresHoras, true},
    {"ADayApart", 45000.0, kDia, false},
    {"ADayBehind", 45000.0, -kDia, false},
};

INSTANTIATE_TEST_SUITE_P(Relogios, RelogiosConcordam, testing::ValuesIn(kRelogios), testsupport::CaseName());

TEST(Relogios, TheRuleIsTheSameWhicheverClockIsAhead)
{
    for (const CasoRelogio& c : kRelogios) {
        const double servidor = c.local + c.adiantamento / kDia;
        EXPECT_EQ(forms::RelogiosConcordam(servidor, c.local), forms::RelogiosConcordam(c.local, servidor))
            << c.name;
    }
}

} // namespace
