/*
 * Converts between day numbers and calendar dates or times, keeping the arithmetic right on both
 * sides of day zero. Split turns a value into a whole day and milliseconds, the functions work on
 * those parts, and Combine joins them again. QDate does the calendar work through Julian day
 * numbers. Now prefers the test clock over the system clock, and Date and Time follow it.
 */
#include "rtl/DateTime.h"

#include "rtl/Exceptions.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

#include <cmath>
#include <optional>

namespace rtl {

namespace {

constexpr qint64 MSecsPerDay = 86400000;
constexpr qint64 JulianDayOfZero = 2415019; // 1899-12-30

std::optional<double> testClock;

// Whole days and the time of day in milliseconds; before 1899 the day counts
// backwards while the time still runs forwards from midnight (-1.25 is
// 1899-12-29 06:00).
struct DayAndTime
{
    qint64 Day = 0;
    qint64 MSec = 0;
};

DayAndTime Split(TDateTime value)
{
    // Rounding to milliseconds before dividing lets a carry reach the day: 0.9999999999 becomes
    // day 1 at 0 ms, not a time of 24:00. For -1.25 the remainder is -21600000, so abs is needed
    // to get 06:00.
    const qint64 total = std::llround(value.Value * double(MSecsPerDay));
    return {total / MSecsPerDay, std::abs(total % MSecsPerDay)};
}

TDateTime Combine(qint64 day, qint64 msec)
{
    const double fraction = double(msec) / double(MSecsPerDay);
    // Mirrors Split: day -1 at 21600000 ms becomes -1.25.
    return day >= 0 ? double(day) + fraction : double(day) - fraction;
}

QDate ToQDate(qint64 day)
{
    return QDate::fromJulianDay(day + JulianDayOfZero);
}

} // namespace

TDateTime Now()
{
    if (testClock)
        return *testClock;
    const QDateTime now = QDateTime::currentDateTime();
    return Combine(now.date().toJulianDay() - JulianDayOfZero, now.time().msecsSinceStartOfDay());
}

TDateTime Date()
{
    return DateOf(Now());
}

TDateTime Time()
{
    return TimeOf(Now());
}

void SetTestClock(TDateTime at)
{
    testClock = at.Value;
}

void ClearTestClock()
{
    testClock.reset();
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// On failure result keeps its earlier value.
bool TryEncodeDate(int year, int month, int day, TDateTime& result)
{
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        return false;
    result = double(QDate(year, month, day).toJulianDay() - JulianDayOfZero);
    return true;
}

TDateTime EncodeDate(int year, int month, int day)
{
    TDateTime result;
    if (!TryEncodeDate(year, month, day, result))
        throw EConvertError(QStringLiteral("Invalid argument to date encode"));
    return result;
}

TDateTime EncodeTime(int hour, int minute, int second, int msec)
{
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || msec < 0
        || msec > 999)
        throw EConvertError(QStringLiteral("Invalid argument to time encode"));
    return double(((hour * 60 + minute) * 60 + second) * qint64(1000) + msec) / double(MSecsPerDay);
}

TDecodedDate DecodeDate(TDateTime value)
{
    const QDate date = ToQDate(Split(value).Day);
    return {date.year(), date.month(), date.day()};
}

TDecodedTime DecodeTime(TDateTime value)
{
    const qint64 msec = Split(value).MSec;
    return {int(msec / 3600000), int(msec / 60000 % 60), int(msec / 1000 % 60), int(msec % 1000)};
}

TDateTime IncDay(TDateTime value, int days)
{
    // Adding to the raw value would shift the time when crossing day zero: -1.25 plus 2 would read
    // 18:00, while this gives 1.25, still 06:00.
    const DayAndTime parts = Split(value);
    return Combine(parts.Day + days, parts.MSec);
}

TDateTime IncMonth(TDateTime value, int months)
{
    const DayAndTime parts = Split(value);
    const TDecodedDate date = DecodeDate(value);
    // Counting in months makes the carry into the year a plain division: 2024-01-31 plus one month
    // gives index 24289, so year 2024, month 2, and the day is clipped to 29. EncodeDate throws
    // when the year leaves 1 to 9999.
    const int index = date.Year * 12 + (date.Month - 1) + months;
    const int year = index / 12;
    const int month = index % 12 + 1;
    const int day = std::min(date.Day, DaysInMonth(year, month));
    const TDateTime encoded = EncodeDate(year, month, day);
    return Combine(qint64(encoded.Value), parts.MSec);
}

int DayOfWeek(TDateTime value)
{
    // QDate numbers Monday 1 to Sunday 7; the remainder moves Sunday to 1 and Saturday to 7.
    return ToQDate(Split(value).Day).dayOfWeek() % 7 + 1;
}

TDateTime DateOf(TDateTime value)
{
    return double(Split(value).Day);
}

TDateTime TimeOf(TDateTime value)
{
    return double(Split(value).MSec) / double(MSecsPerDay);
}

} // namespace rtl
