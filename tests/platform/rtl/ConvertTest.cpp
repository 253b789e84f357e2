/*
 * Checks the functions that turn text into floats, dates, times, integers and booleans, and the
 * ones that write integers and booleans back. Most parsers come in three forms, and the table
 * tests hold them to the same verdict: the Try form returns false, the plain form throws
 * EConvertError and the Def form returns the given default. Floats and dates follow the active or
 * given format settings, whose defaults are a decimal comma and day/month/year. The date tests
 * also fix the clock, because a short or missing year is completed from it.
 */
#include "support/QtPrinters.h"

#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>

using namespace rtl;

namespace {

struct FloatParseCase
{
    const char* Text;
    std::optional<double> Expected; // nullopt: rejected
};

TEST(StrToFloat, AcceptsTheActiveDecimalSeparatorOnly)
{
    // Blanks, tabs and line ends around the number are skipped, but a blank inside it is an error.
    // The thousand separator is refused on input, so "1.234,5" fails although it is how the number
    // would be printed. "1e999" is well formed but too large for a double and is rejected rather
    // than read as infinity.
    const FloatParseCase cases[] = {
        {"1,5", 1.5},
        {" 1,5 ", 1.5},
        {"\t-1,5\r\n", -1.5},
        {"+2", 2.0},
        {"0", 0.0},
        {"1e3", 1000.0},
        {"1,5E-2", 0.015},
        {"-2,5e+1", -25.0},
        {",5", 0.5},
        {"5,", 5.0},
        {"0,1", 0.1},
        {"", std::nullopt},
        {"   ", std::nullopt},
        {"1.234,5", std::nullopt},
        {"1.5", std::nullopt},
        {"1 000", std::nullopt},
        {"abc", std::nullopt},
        {"1,5x", std::nullopt},
        {"e5", std::nullopt},
        {"1e", std::nullopt},
        {",", std::nullopt},
        {"--1", std::nullopt},
        {"+-1", std::nullopt},
        {"1,2,3", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const FloatParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        // A value that no case expects, to show that a failed parse leaves the variable as it was.
        double value = -99.0;
        EXPECT_EQ(TryStrToFloat(text, value), c.Expected.has_value());
        if (c.Expected) {
            // An exact comparison: the parser must reach the same double as the compiler does for
            // the literal.
            EXPECT_EQ(value, *c.Expected);
            EXPECT_EQ(StrToFloat(text), *c.Expected);
        } else {
            EXPECT_EQ(value, -99.0);
            EXPECT_THROW(StrToFloat(text), EConvertError);
            EXPECT_EQ(StrToFloatDef(text, 7.25), 7.25);
        }
    }
}

TEST(StrToFloat, OtherSettingsAndMessage)
{
    TFormatSettings english;
    english.DecimalSeparator = u'.';
    english.ThousandSeparator = u',';
    EXPECT_EQ(StrToFloat(QStringLiteral("1.5"), english), 1.5);
    // The comma is now the thousand separator, and "1,5" is refused instead of being read as 15.
    EXPECT_THROW(StrToFloat(QStringLiteral("1,5"), english), EConvertError);
    try {
        StrToFloat(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'abc' is not a valid floating point value"));
    }
}

struct DateParseCase
{
    const char* Text;
    // Zero can mark a rejected text because the calendar here starts at year 1.
    int Year; // 0: rejected
    int Month;
    int Day;
};

class StrToDateTest : public ::testing::Test
{
protected:
    // The two-digit window depends on the year of the clock.
    void SetUp() override { SetTestClock(EncodeDate(2026, 7, 15) + 0.5); }
    // The test clock stays set until it is cleared, and later tests would otherwise see July 2026.
    void TearDown() override { ClearTestClock(); }

    static void Check(const DateParseCase& c, const TFormatSettings& settings)
    {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        // Stands for 29 December 1899, a date that no case uses, so an unwanted write on failure
        // would show.
        TDateTime value = -1.0;
        EXPECT_EQ(TryStrToDate(text, value, settings), c.Year != 0);
        if (c.Year != 0) {
            EXPECT_EQ(value, EncodeDate(c.Year, c.Month, c.Day));
            EXPECT_EQ(StrToDate(text, settings), EncodeDate(c.Year, c.Month, c.Day));
        } else {
            EXPECT_EQ(value, -1.0);
            EXPECT_THROW(StrToDate(text, settings), EConvertError);
            EXPECT_EQ(StrToDateDef(text, 3.0, settings), 3.0);
        }
    }
};

TEST_F(StrToDateTest, StrictDayMonthYear)
{
    // The years 75 and 76 sit on the two edges of the window: 75 gives 2075 and 76 gives 1976.
    // "05/03" has no year and takes 2026 from the clock. Single digits are accepted for day and
    // month, while an impossible day is an error and does not roll over into the next month.
    const DateParseCase cases[] = {
        {"05/03/2024", 2024, 3, 5},
        {"5/3/2024", 2024, 3, 5},
        {" 31/12/1999 ", 1999, 12, 31},
        {"29/02/2024", 2024, 2, 29},
        {"01/01/0001", 1, 1, 1},
        {"05/03/24", 2024, 3, 5},
        {"05/03/75", 2075, 3, 5},
        {"05/03/76", 1976, 3, 5},
        {"05/03/00", 2000, 3, 5},
        {"05/03", 2026, 3, 5},
        {"31/02/2024", 0, 0, 0},
        {"29/02/2023", 0, 0, 0},
        {"32/01/2024", 0, 0, 0},
        {"00/01/2024", 0, 0, 0},
        {"01/13/2024", 0, 0, 0},
        {"01/00/2024", 0, 0, 0},
        {"", 0, 0, 0},
        {"abc", 0, 0, 0},
        {"01-01-2024", 0, 0, 0},
        {"01/01/2024 10:00", 0, 0, 0},
        {"1/1/2024x", 0, 0, 0},
        {"01//2024", 0, 0, 0},
        {"12345/01/2024", 0, 0, 0},
    };
    for (const DateParseCase& c : cases)
        Check(c, ActiveFormatSettings());
}

TEST_F(StrToDateTest, FollowsTheOrderAndSeparatorOfTheShortDateFormat)
{
    // The format gives the order of the fields and DateSeparator the character between them, so
    // both have to be set for dates such as 2024-03-05.
    TFormatSettings iso;
    iso.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    iso.DateSeparator = u'-';
    Check({"2024-03-05", 2024, 3, 5}, iso);
    Check({"2024-02-30", 0, 0, 0}, iso);
    Check({"05/03/2024", 0, 0, 0}, iso);

    TFormatSettings american;
    american.ShortDateFormat = QStringLiteral("mm/dd/yyyy");
    Check({"03/05/2024", 2024, 3, 5}, american);
    // The separator is still the default slash, and only the order has changed. 13 cannot be a
    // month, and the parser must not swap the fields to rescue the date.
    Check({"13/05/2024", 0, 0, 0}, american);
}

TEST_F(StrToDateTest, MessageNamesTheText)
{
    try {
        StrToDate(QStringLiteral("31/02/2024"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'31/02/2024' is not a valid date"));
    }
}

TEST_F(StrToDateTest, DateTimeAndTime)
{
    const TDateTime day = EncodeDate(2024, 3, 5);
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024")), day);
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024 14:07")), day + EncodeTime(14, 7, 0, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral(" 05/03/2024  14:07:09 ")), day + EncodeTime(14, 7, 9, 0));
    EXPECT_EQ(StrToDateTime(QStringLiteral("05/03/2024 14:07:09,250")), day + EncodeTime(14, 7, 9, 250));
    // A time alone is accepted and gives a pure fraction, which places it on day zero.
    EXPECT_EQ(StrToDateTime(QStringLiteral("14:07")), EncodeTime(14, 7, 0, 0));
    EXPECT_EQ(StrToTime(QStringLiteral("23:59:59")), EncodeTime(23, 59, 59, 0));
    // After a date the time needs at least hours and minutes, so a lone "10" fails. The date has
    // to come first, and a bad half spoils the whole text.
    const char* rejected[] = {"05/03/2024 25:00", "05/03/2024 10", "05/03/2024 10:60", "31/02/2024 10:00",
        "10:00 05/03/2024", "", "x"};
    for (const char* text : rejected) {
        SCOPED_TRACE(text);
        EXPECT_THROW(StrToDateTime(QString::fromUtf8(text)), EConvertError);
        EXPECT_EQ(StrToDateTimeDef(QString::fromUtf8(text), 9.0), 9.0);
    }
    EXPECT_THROW(StrToTime(QStringLiteral("24:00")), EConvertError);
    TDateTime time;
    EXPECT_FALSE(TryStrToTime(QStringLiteral("12"), time));
}

struct IntParseCase
{
    const char* Text;
    std::optional<qint64> Expected;
};

TEST(StrToInt, DecimalHexAndRange)
{
    // Unlike the float parser, this one accepts a leading blank but not a trailing one. Both $ and
    // 0x introduce hexadecimal digits, and a sign goes before the prefix: "-$10" is -16. Leading
    // zeros do not mean octal. 2147483648 is one more than an int can hold and must fail, not wrap
    // to a negative number.
    const IntParseCase cases[] = {
        {"42", 42},
        {" 42", 42},
        {"-7", -7},
        {"+7", 7},
        {"007", 7},
        {"$FF", 255},
        {"$ff", 255},
        {"0x10", 16},
        {"-$10", -16},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483648LL},
        {"2147483648", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"-", std::nullopt},
        {"$", std::nullopt},
        {"4 2", std::nullopt},
        {"42 ", std::nullopt},
        {"1,5", std::nullopt},
        {"1.000", std::nullopt},
        {"abc", std::nullopt},
        {"12a", std::nullopt},
    };
    for (const IntParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        int value = -99;
        EXPECT_EQ(TryStrToInt(text, value), c.Expected.has_value());
        if (c.Expected) {
            EXPECT_EQ(value, *c.Expected);
            EXPECT_EQ(StrToInt(text), *c.Expected);
        } else {
            EXPECT_EQ(value, -99);
            EXPECT_THROW(StrToInt(text), EConvertError);
            EXPECT_EQ(StrToIntDef(text, 5), 5);
        }
    }
}

TEST(StrToInt, SixtyFourBits)
{
    EXPECT_EQ(StrToInt64(QStringLiteral("9223372036854775807")), std::numeric_limits<qint64>::max());
    EXPECT_EQ(StrToInt64(QStringLiteral("-9223372036854775808")), std::numeric_limits<qint64>::min());
    EXPECT_EQ(StrToInt64(QStringLiteral("2147483648")), 2147483648LL);
    // One above the largest 64-bit value, so it must be reported as an error.
    EXPECT_THROW(StrToInt64(QStringLiteral("9223372036854775808")), EConvertError);
    EXPECT_EQ(StrToInt64Def(QStringLiteral("x"), -1), -1);
    try {
        StrToInt(QStringLiteral("12a"));
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("'12a' is not a valid integer value"));
    }
}

TEST(IntToStr, DecimalAndHex)
{
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(-42), QStringLiteral("-42"));
    // This is 2^53 + 1, which a double cannot hold. A detour through floating point would print a
    // final 2.
    EXPECT_EQ(IntToStr(9007199254740993LL), QStringLiteral("9007199254740993"));
    EXPECT_EQ(IntToHex(255, 4), QStringLiteral("00FF"));
    // The second argument is a minimum width: five digits stay five digits when two are asked for.
    EXPECT_EQ(IntToHex(0x1ABCD, 2), QStringLiteral("1ABCD"));
    // A negative number prints as its two's complement, so the argument type decides the length: 8
    // digits for an int, 16 for a qint64.
    EXPECT_EQ(IntToHex(-1, 8), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(IntToHex(qint64(-1), 1), QStringLiteral("FFFFFFFFFFFFFFFF"));
}

struct BoolParseCase
{
    const char* Text;
    std::optional<bool> Expected;
};

TEST(StrToBool, WordsAndNumbers)
{
    // Besides the two words in any case, a number counts, and it is true unless it is zero. "0,0"
    // shows that fractions are read too, with the active decimal separator.
    const BoolParseCase cases[] = {
        {"True", true},
        {"true", true},
        {"TRUE", true},
        {"False", false},
        {"fALSE", false},
        {"1", true},
        {"0", false},
        {"-1", true},
        {"2", true},
        {"0,0", false},
        {"yes", std::nullopt},
        {"", std::nullopt},
        {"T", std::nullopt},
    };
    for (const BoolParseCase& c : cases) {
        SCOPED_TRACE(c.Text);
        const QString text = QString::fromUtf8(c.Text);
        bool value = false;
        EXPECT_EQ(TryStrToBool(text, value), c.Expected.has_value());
        if (c.Expected) {
            EXPECT_EQ(value, *c.Expected);
            EXPECT_EQ(StrToBool(text), *c.Expected);
        } else {
            EXPECT_THROW(StrToBool(text), EConvertError);
            // Both defaults are tried, since a fixed result would match one of them by chance.
            EXPECT_TRUE(StrToBoolDef(text, true));
            EXPECT_FALSE(StrToBoolDef(text, false));
        }
    }
}

TEST(BoolToStr, NumbersOrWords)
{
    // True is written as -1, which StrToBool reads back as true.
    EXPECT_EQ(BoolToStr(true), QStringLiteral("-1"));
    EXPECT_EQ(BoolToStr(false), QStringLiteral("0"));
    EXPECT_EQ(BoolToStr(true, true), QStringLiteral("True"));
    EXPECT_EQ(BoolToStr(false, true), QStringLiteral("False"));
}

} // namespace
