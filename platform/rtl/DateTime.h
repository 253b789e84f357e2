#pragma once

#include <QString>

#include <type_traits>

namespace rtl {

// Days since 1899-12-30, the time of day as the fraction.
struct TDateTime
{
    double Value = 0.0;

    constexpr TDateTime() = default;
    constexpr TDateTime(double value)
        : Value(value)
    { }
    constexpr operator double() const { return Value; }
    constexpr TDateTime& operator+=(double days)
    {
        Value += days;
        return *this;
    }
    constexpr TDateTime& operator-=(double days)
    {
        Value -= days;
        return *this;
    }
};

// Date arithmetic stays a date, so that Variant(Date() + 1) is a date variant;
// the difference of two dates is a plain number of days.
template <typename Days>
requires std::is_arithmetic_v<Days>
constexpr TDateTime operator+(TDateTime value, Days days)
{
    return value.Value + double(days);
}
template <typename Days>
requires std::is_arithmetic_v<Days>
constexpr TDateTime operator+(Days days, TDateTime value)
{
    return double(days) + value.Value;
}
template <typename Days>
requires std::is_arithmetic_v<Days>
constexpr TDateTime operator-(TDateTime value, Days days)
{
    return value.Value - double(days);
}
constexpr TDateTime operator+(TDateTime date, TDateTime time)
{
    return date.Value + time.Value;
}

struct TDecodedDate
{
    int Year = 0;
    int Month = 0;
    int Day = 0;
};

struct TDecodedTime
{
    int Hour = 0;
    int Minute = 0;
    int Second = 0;
    int MSec = 0;
};

// The workstation's clock; tests set it, and clear it afterwards.
TDateTime Now();
TDateTime Date();
TDateTime Time();
void SetTestClock(TDateTime at);
void ClearTestClock();

TDateTime EncodeDate(int year, int month, int day); // EConvertError when invalid
TDateTime EncodeTime(int hour, int minute, int second, int msec);
bool TryEncodeDate(int year, int month, int day, TDateTime& result);
TDecodedDate DecodeDate(TDateTime value);
TDecodedTime DecodeTime(TDateTime value);
TDateTime IncDay(TDateTime value, int days = 1);
TDateTime IncMonth(TDateTime value, int months = 1);
int DayOfWeek(TDateTime value); // 1 = Sunday
int DaysInMonth(int year, int month);
bool IsLeapYear(int year);
TDateTime DateOf(TDateTime value);
TDateTime TimeOf(TDateTime value);

} // namespace rtl
