/*
 * Checks date arithmetic on TDateTime, a double whose whole part counts days from 30 December 1899
 * and whose fraction is the time of day. Encoding and decoding are compared with known day numbers
 * and then with each other over the years 1 to 9999. Later tests build on that pair to check moves
 * by days and months, the calendar helpers and the replaceable clock. Negative values get special
 * attention, because there the day counts backwards while the time still runs forward.
 */
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"

#include <QDate>
#include <QDateTime>

#include <gtest/gtest.h>

using namespace rtl;

namespace {

struct DayNumberCase
{
    int Year;
    int Month;
    int Day;
    double Number;
};

TEST(DateTime, DaysSince18991230)
{
    // 1 January 1900 is day 2, and the 31 days of January and 28 of February bring 1 March to 61.
    // A calendar that took 1900 for a leap year would give 62. The last two rows are the ends of
    // the supported range.
    const DayNumberCase cases[] = {
        {1899, 12, 30, 0},
        {1899, 12, 31, 1},
        {1900, 1, 1, 2},
        {1900, 3, 1, 61},
        {2024, 1, 1, 45292},
        {2024, 2, 29, 45351},
        {1899, 12, 29, -1},
        {1800, 1, 1, -36522},
        {1, 1, 1, -693593},
        {9999, 12, 31, 2958465},
    };
    for (const DayNumberCase& c : cases) {
        SCOPED_TRACE(c.Number);
        EXPECT_EQ(EncodeDate(c.Year, c.Month, c.Day), c.Number);
        const TDecodedDate decoded = DecodeDate(c.Number);
        EXPECT_EQ(decoded.Year, c.Year);
        EXPECT_EQ(decoded.Month, c.Month);
        EXPECT_EQ(decoded.Day, c.Day);
    }
}

TEST(DateTime, EncodeDecodeRoundTripsAcrossTheRange)
{
    // A step of 97 days samples about 37,650 of the 3,652,059 days. Whole numbers of this size are
    // exact in a double, so the sum does not drift.
    for (double day = -693593; day <= 2958465; day += 97) {
        const TDecodedDate d = DecodeDate(day);
        ASSERT_EQ(EncodeDate(d.Year, d.Month, d.Day), day);
    }
}

TEST(DateTime, EncodeRejectsInvalidDatesAndTimes)
{
    // 1900 is divisible by 4 but is not a leap year. Years 0 and 10000 lie just outside the range.
    const int invalid[][3] = {{2024, 2, 30}, {2023, 2, 29}, {1900, 2, 29}, {2024, 4, 31}, {2024, 13, 1},
        {2024, 0, 1}, {2024, 1, 0}, {0, 1, 1}, {10000, 1, 1}};
    for (const auto& d : invalid) {
        SCOPED_TRACE(std::to_string(d[0]) + "-" + std::to_string(d[1]) + "-" + std::to_string(d[2]));
        EXPECT_THROW(EncodeDate(d[0], d[1], d[2]), EConvertError);
        TDateTime result = 7.0;
        EXPECT_FALSE(TryEncodeDate(d[0], d[1], d[2], result));
        EXPECT_EQ(result, 7.0);
    }
    EXPECT_EQ(EncodeDate(2000, 2, 29), 36585);
    EXPECT_THROW(EncodeTime(24, 0, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 60, 0, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeTime(0, 0, 0, 1000), EConvertError);
}

TEST(DateTime, TimeIsTheFraction)
{
    EXPECT_EQ(EncodeTime(12, 0, 0, 0), 0.5);
    EXPECT_EQ(EncodeTime(6, 0, 0, 0), 0.25);
    // The sum cannot hold this time exactly, so decoding has to round to the nearest millisecond.
    // Cutting off the rest could give 998.
    const TDecodedTime t = DecodeTime(EncodeDate(2024, 3, 5) + EncodeTime(23, 59, 59, 999));
    EXPECT_EQ(t.Hour, 23);
    EXPECT_EQ(t.Minute, 59);
    EXPECT_EQ(t.Second, 59);
    EXPECT_EQ(t.MSec, 999);
    // A value a hair below midnight is the next day at 00:00.
    const TDateTime almost = 45292.0 - 1e-10;
    // 1e-10 of a day is under 9 microseconds and rounds up to midnight. The date has to move along
    // with the time, or the result would be 31 December at 00:00, a whole day early.
    EXPECT_EQ(DecodeDate(almost).Day, 1);
    EXPECT_EQ(DecodeTime(almost).Hour, 0);
}

TEST(DateTime, BeforeZeroTheTimeRunsForwardFromMidnight)
{
    // -1.25 is 1899-12-29 06:00: the day counts back, the fraction is the time.
    const TDecodedDate d = DecodeDate(-1.25);
    EXPECT_EQ(d.Year, 1899);
    EXPECT_EQ(d.Month, 12);
    EXPECT_EQ(d.Day, 29);
    EXPECT_EQ(DecodeTime(-1.25).Hour, 6);
    // The whole part of -0.75 is zero, so this is still 30 December, at 18:00.
    EXPECT_EQ(DecodeDate(-0.75).Day, 30);
    EXPECT_EQ(DecodeTime(-0.75).Hour, 18);
    // The day comes from cutting towards zero. Rounding down would give -2.
    EXPECT_EQ(DateOf(-1.25), -1.0);
    EXPECT_EQ(TimeOf(-1.25), 0.25);
    EXPECT_EQ(DateOf(45292.75), 45292.0);
    EXPECT_EQ(TimeOf(45292.75), 0.75);
}

TEST(DateTime, IncDayKeepsTheTime)
{
    EXPECT_EQ(IncDay(EncodeDate(2024, 2, 28)), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncDay(EncodeDate(2024, 3, 1), -1), EncodeDate(2024, 2, 29));
    EXPECT_EQ(IncDay(EncodeDate(2024, 3, 1) + 0.5, 30), EncodeDate(2024, 3, 31) + 0.5);
    // Across day zero the time stays 06:00.
    const TDateTime next = IncDay(-1.25, 1);
    EXPECT_EQ(next, 0.25);
    // Plain subtraction would give -0.75, which reads as 18:00 on day zero. The day and the time
    // have to be split, moved and joined again.
    EXPECT_EQ(IncDay(0.25, -1), -1.25);
}

struct IncMonthCase
{
    int Year, Month, Day, Months;
    int ExpectedYear, ExpectedMonth, ExpectedDay;
};

TEST(DateTime, IncMonthClampsToMonthEnd)
{
    // The day is cut to the length of the target month: 31 May plus 13 months lands in June 2025
    // and becomes the 30th. Going back 27 months from March 2024 is two years and three months,
    // which crosses a year boundary twice more than the month number shows and ends in December
    // 2021.
    const IncMonthCase cases[] = {
        {2024, 1, 31, 1, 2024, 2, 29},
        {2023, 1, 31, 1, 2023, 2, 28},
        {2024, 3, 31, -1, 2024, 2, 29},
        {2024, 5, 31, 1, 2024, 6, 30},
        {2024, 12, 15, 1, 2025, 1, 15},
        {2024, 1, 15, -1, 2023, 12, 15},
        {2024, 5, 31, 13, 2025, 6, 30},
        {2024, 2, 29, 12, 2025, 2, 28},
        {2024, 2, 29, -24, 2022, 2, 28},
        {2024, 8, 10, 0, 2024, 8, 10},
        {2024, 3, 10, -27, 2021, 12, 10},
    };
    for (const IncMonthCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Year) + "-" + std::to_string(c.Month) + "-" + std::to_string(c.Day)
            + " " + std::to_string(c.Months));
        EXPECT_EQ(IncMonth(EncodeDate(c.Year, c.Month, c.Day), c.Months),
            EncodeDate(c.ExpectedYear, c.ExpectedMonth, c.ExpectedDay));
    }
    // Without a count the step is one month, and the time of day is kept.
    EXPECT_EQ(IncMonth(EncodeDate(2024, 1, 31) + 0.75), EncodeDate(2024, 2, 29) + 0.75);
}

TEST(DateTime, CalendarHelpers)
{
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 3)), 1); // Sunday
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 4)), 2);
    // Late in the evening it is still Saturday, so the fraction must not round up to the next day.
    EXPECT_EQ(DayOfWeek(EncodeDate(2024, 3, 9) + 0.9), 7);
    EXPECT_EQ(DayOfWeek(0), 7); // 1899-12-30 was a Saturday
    // This is noon on 29 December 1899, a Friday. Rounding down to -2 would give Thursday.
    EXPECT_EQ(DayOfWeek(-1.5), 6);
    // Century years are leap years only when 400 divides them.
    const std::pair<int, bool> years[]
        = {{1900, false}, {2000, true}, {2023, false}, {2024, true}, {2100, false}};
    for (const auto& [year, leap] : years)
        EXPECT_EQ(IsLeapYear(year), leap) << year;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 2), 28);
    EXPECT_EQ(DaysInMonth(2024, 4), 30);
    EXPECT_EQ(DaysInMonth(2024, 12), 31);
}

TEST(DateTime, TestClockOverridesNowDateAndTime)
{
    const TDateTime at = EncodeDate(2024, 5, 6) + EncodeTime(18, 30, 0, 0);
    SetTestClock(at);
    EXPECT_EQ(Now(), at);
    EXPECT_EQ(Date(), EncodeDate(2024, 5, 6));
    EXPECT_EQ(Time(), EncodeTime(18, 30, 0, 0));
    // The override holds for the whole process until this call, after which Now() follows the
    // system clock again.
    ClearTestClock();
    const TDecodedDate today = DecodeDate(Now());
    const QDate qtToday = QDateTime::currentDateTime().date();
    // Tolerates the test running across midnight.
    EXPECT_LE(std::abs(QDate(today.Year, today.Month, today.Day).daysTo(qtToday)), 1);
}

} // namespace
