/*
 * Checks how numbers and dates are turned into text, by mask and by fixed style. The tables pair a
 * mask or a set of options with a value and the exact expected string, mostly under the default
 * settings with a decimal comma and a dot between thousands. Commas, dots, slashes and colons in a
 * mask are placeholders, and the printed character comes from the settings passed in or, without
 * them, from the active ones. Other tests change those settings to show that separators and names
 * follow.
 */
#include "support/CaseName.h"
#include "support/QtPrinters.h"

#include "rtl/DateTime.h"
#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rtl;

namespace {

struct FloatCase
{
    const char* Format;
    double Value;
    const char* Expected;
};

TEST(FormatFloat, MasksOfTheSystem)
{
    // A comma among the digits of the mask turns on grouping wherever it stands, so ",0" and
    // "###,###,##0" both print 1.234. Zeros are a minimum width and a larger number is never cut:
    // "00" prints 123 in full. Halves round away from zero, as 2.5 to 3 and -2.5 to -3. Rounding
    // works on the decimal value, so 2.675 gives 2,68 although the nearest double lies slightly
    // below it. The minus sign goes before leading text, as in -R$5,00.
    const FloatCase cases[] = {
        {",0.000", 1234.5, "1.234,500"},
        {",0.000", 0, "0,000"},
        {",0.00", 1234567.891, "1.234.567,89"},
        {",0.00", -1234.5, "-1.234,50"},
        {",0.00", 999.995, "1.000,00"},
        {"00", 5, "05"},
        {"00", 123, "123"},
        {"00", 12345, "12345"},
        {"00", 5.5, "06"},
        {"00", 4.5, "05"},
        {"##0.00", 0.5, "0,50"},
        {"##0.00", 1234.567, "1234,57"},
        {"R$###,###,##0.00", 1234.5, "R$1.234,50"},
        {"R$###,###,##0.00", 0, "R$0,00"},
        {"R$###,###,##0.00", 1234567890.12, "R$1.234.567.890,12"},
        {"R$###,###,##0.00", -5, "-R$5,00"},
        {"###,###,##0", 1234567, "1.234.567"},
        {"###,###,##0", 0.4, "0"},
        {"###,###,##0", 999999999999.0, "999.999.999.999"},
        {"###,###,##0.000", 1234.5678, "1.234,568"},
        {"Total:,0", 1234, "Total:1.234"},
        {"Total:,0", 12, "Total:12"},
        {"0", 1234, "1234"},
        {"0", 2.5, "3"},
        {"0", -2.5, "-3"},
        {"0", 0.4, "0"},
        {"0", 0.5, "1"},
        {"0.00", 1234, "1234,00"},
        {"0.00", 2.675, "2,68"},
        {"0.00", 1.005, "1,01"},
        {"0.00", -1.005, "-1,01"},
        {"0.00", 9.995, "10,00"},
        {"0.00", 0.125, "0,13"},
        {"#,##0.00", 1234567.5, "1.234.567,50"},
        {"#,##0.00", 0, "0,00"},
        {"#,##0.00", 0.5, "0,50"},
        {"#,##0.00", -1234, "-1.234,00"},
        {"0.0000", 1.23456, "1,2346"},
        {"0.0000", 0.00005, "0,0001"},
        {"0.0000", 12.5, "12,5000"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(std::string(c.Format) + " " + std::to_string(c.Value));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value), QString::fromUtf8(c.Expected));
    }
}

// Semicolons split a mask into parts for positive, negative and zero values. The part is picked
// after rounding: 0.001 under "0.00;(0.00);zero" rounds to nothing and prints "zero". An explicit
// negative part brings its own marks and drops the minus sign, while an empty one falls back to
// the first part with the sign. Quotes protect characters that would otherwise count as mask, such
// as a semicolon or a hash.
TEST(FormatFloat, GeneralMaskRules)
{
    // A hash prints a digit only when there is one, so zero under "#" leaves an empty string. Text
    // between placeholders keeps its place among the digits: 12 under "0-0" is 1-2. In scientific
    // masks the placeholders before the dot set how many digits stand there, so 12345 under
    // "00.0E+0" becomes 12,3E+3. E+ writes the sign of the exponent in both directions, E- only
    // when it is negative.
    const FloatCase cases[] = {
        // optional digits
        {"#.##", 1234, "1234"},
        {"#.##", 0.5, ",5"},
        {"#.##", 0, ""},
        {"0.##", 5, "5"},
        {"0.##", 1.5, "1,5"},
        {"0.0#", 1.5, "1,5"},
        {"0.0#", 1, "1,0"},
        {"0.0#", 1.25, "1,25"},
        {"0.0#", 1.555, "1,56"},
        {"#", 0, ""},
        {".00", 0.5, ",50"},
        {".00", 12.5, "12,50"},
        // a rounded-away negative has no sign
        {"0.00", -0.001, "0,00"},
        // sections positive;negative;zero
        {"#,##0.00;(#,##0.00)", -1234, "(1.234,00)"},
        {"#,##0.00;(#,##0.00)", 1234, "1.234,00"},
        {"#,##0.00;;Zero", -1234, "-1.234,00"},
        {"#,##0.00;;Zero", 0, "Zero"},
        {"0.00;(0.00);zero", 0.001, "zero"},
        {"0.00;(0.00);zero", -0.001, "zero"},
        {"0.00;(0.00);zero", -2, "(2,00)"},
        {"0.00;", -2, "-2,00"},
        // literals
        {"\"R$ \"0.00", 5, "R$ 5,00"},
        {"0.00' kg'", 5, "5,00 kg"},
        {"\"a;b\"0", 5, "a;b5"},
        {"'#0.'0", 7, "#0.7"},
        {"0-0", 12, "1-2"},
        // scientific
        {"0.000E+00", 1234, "1,234E+03"},
        {"0.000E+00", -1234, "-1,234E+03"},
        {"0.000E+00", 0.5, "5,000E-01"},
        {"0.000E+00", 0, "0,000E+00"},
        {"0.000E+00", 1234.565, "1,235E+03"},
        {"#.###E-0", 1234, "1,234E3"},
        {"#.###E-0", 0.5, "5E-1"},
        {"#.###E-0", 0, "0E0"},
        {"00.0E+0", 12345, "12,3E+3"},
    };
    for (const FloatCase& c : cases) {
        SCOPED_TRACE(std::string(c.Format) + " " + std::to_string(c.Value));
        EXPECT_EQ(FormatFloat(QString::fromUtf8(c.Format), c.Value), QString::fromUtf8(c.Expected));
    }
}

TEST(FormatFloat, EmptyMaskFormatsAsFloatToStr)
{
    EXPECT_EQ(FormatFloat(QString(), 1.5), QStringLiteral("1,5"));
    // With no mask the thousands are not grouped.
    EXPECT_EQ(FormatFloat(QString(), -1234.25), QStringLiteral("-1234,25"));
}

TEST(FormatFloat, UsesTheGivenOrActiveSeparators)
{
    TFormatSettings english;
    english.DecimalSeparator = u'.';
    english.ThousandSeparator = u',';
    EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), 1234.5, english), QStringLiteral("1,234.50"));
    // The same mask as above, now with the active settings, swaps both separators in the output.
    EXPECT_EQ(FormatFloat(QStringLiteral(",0.00"), 1234.5), QStringLiteral("1.234,50"));
    {
        ScopedFormatSettings scope(english);
        EXPECT_EQ(FormatFloat(QStringLiteral("#,##0.00"), 1234.5), QStringLiteral("1,234.50"));
        EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1.5"));
    }
    EXPECT_EQ(FloatToStr(1.5), QStringLiteral("1,5"));
}

TEST(FormatFloat, NonFiniteValues)
{
    // Values that are not finite ignore the mask and print as a word, with a minus sign for
    // negative infinity.
    EXPECT_EQ(
        FormatFloat(QStringLiteral("0.00"), std::numeric_limits<double>::quiet_NaN()), QStringLiteral("NAN"));
    EXPECT_EQ(FormatFloat(QStringLiteral("0.00"), -std::numeric_limits<double>::infinity()),
        QStringLiteral("-INF"));
    EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), QStringLiteral("INF"));
}

struct ToStrCase
{
    double Value;
    const char* Expected;
};

TEST(FloatToStr, FifteenSignificantDigitsWithoutTrailingZeros)
{
    // Fifteen digits hide the noise of binary fractions: 0.1 + 0.2 is stored as slightly more than
    // 0.3 and prints 0,3. A whole part of 15 digits is still written out, while 1e15 needs 16 and
    // switches to an exponent. On the small side the switch comes between 0.00001 and 0.000001.
    const ToStrCase cases[] = {
        {0, "0"},
        {1.5, "1,5"},
        {-2.5, "-2,5"},
        {100, "100"},
        {1234.5, "1234,5"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {2.0 / 3.0, "0,666666666666667"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {1234567890123456789.0, "1,23456789012346E18"},
        {0.0001, "0,0001"},
        {0.00001, "0,00001"},
        {0.000001, "1E-6"},
        {1.23e-10, "1,23E-10"},
        {-1.5e20, "-1,5E20"},
    };
    for (const ToStrCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToStr(c.Value), QString::fromUtf8(c.Expected));
    }
}

struct ToStrFCase
{
    double Value;
    TFloatFormat Format;
    // Significant digits, applied before the decimals are laid out.
    int Precision;
    // Decimal places for ffFixed and ffNumber, but the minimum number of exponent digits for
    // ffGeneral and ffExponent.
    int Digits;
    const char* Expected;
};

TEST(FloatToStrF, FixedNumberGeneralAndExponent)
{
    // With a precision of 4, 123.456 first becomes 123.5 and is then padded to 123,50. A whole
    // part longer than the precision forces an exponent, as with 1e20 at 15 digits or 1234.5 at 3
    // in the general style. A carry can add a group: 999.999 turns into 1.000,00.
    const ToStrFCase cases[] = {
        {1234.5678, ffFixed, 15, 2, "1234,57"},
        {1234.5678, ffNumber, 15, 2, "1.234,57"},
        {-1234.5, ffNumber, 15, 2, "-1.234,50"},
        {1234567.891, ffNumber, 15, 0, "1.234.568"},
        {0, ffFixed, 15, 2, "0,00"},
        {0.5, ffFixed, 15, 0, "1"},
        {2.675, ffFixed, 15, 2, "2,68"},
        {-0.001, ffFixed, 15, 2, "0,00"},
        {0.05, ffNumber, 15, 1, "0,1"},
        {123.456, ffFixed, 4, 2, "123,50"},
        {999.999, ffNumber, 15, 2, "1.000,00"},
        {1e20, ffFixed, 15, 2, "1E20"},
        {1234.5, ffGeneral, 15, 0, "1234,5"},
        {1234.5, ffGeneral, 3, 0, "1,23E3"},
        {1234.5, ffGeneral, 3, 2, "1,23E03"},
        {1234.5, ffExponent, 4, 2, "1,235E+03"},
        {-0.00123, ffExponent, 3, 0, "-1,23E-3"},
    };
    for (const ToStrFCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(FloatToStrF(c.Value, c.Format, c.Precision, c.Digits), QString::fromUtf8(c.Expected));
    }
}

struct DateCase
{
    const char* Format;
    const char* Expected;
};

TEST(FormatDateTime, PatternLetters)
{
    // Hour, minute, second, month and day all differ, so a mixed-up field shows in the result.
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 9, 45);
    // The letter m means month, except after an hour, where it means minutes: "mm/yyyy" starts
    // with 03 but "hh:mm" ends with 07. The letter n is minutes in either place. Upper and lower
    // case are equal, and quoted letters are copied as they are. The masks ddddd, c, t and tt
    // stand for whole formats.
    const DateCase cases[] = {
        {"dd/mm/yyyy", "05/03/2024"},
        {"DD", "05"},
        {"DD/MM/YYYY", "05/03/2024"},
        {"YYYY", "2024"},
        {"YY", "24"},
        {"yy", "24"},
        {"d", "5"},
        {"m", "3"},
        {"mm", "03"},
        {"d/m/yy", "5/3/24"},
        {"yyyy-mm-dd", "2024-03-05"},
        {"yyyymmdd", "20240305"},
        {"mm/yyyy", "03/2024"},
        {"hh:nn", "14:07"},
        {"hh:nn:ss", "14:07:09"},
        {"hh:mm", "14:07"},
        {"hh:mm:ss", "14:07:09"},
        {"hhmm", "1407"},
        {"h:n:s", "14:7:9"},
        {"hh:nn:ss.zzz", "14:07:09.045"},
        {"dd/mm/yyyy hh:nn", "05/03/2024 14:07"},
        {"\"Dia\" dd", "Dia 05"},
        {"'at' hh:nn", "at 14:07"},
        {"\"mm\"mm", "mm03"},
        {"ddddd", "05/03/2024"},
        {"c", "05/03/2024 14:07:09"},
        {"t", "14:07"},
        {"tt", "14:07:09"},
    };
    for (const DateCase& c : cases) {
        SCOPED_TRACE(c.Format);
        EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.Format), value), QString::fromUtf8(c.Expected));
    }
}

struct NamedDateCase
{
    const char* name;
    int Hour;
    int Minute;
    const char* Format;
    const char* Expected;
};

// Google Test finds this overload through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const NamedDateCase& c, std::ostream* os)
{
    *os << c.name;
}

class FormatDateTimeNames : public ::testing::TestWithParam<NamedDateCase>
{
};

// Tuesday 5 March 2024 at the case's time, in the Brazilian settings.
TEST_P(FormatDateTimeNames, ComeFromTheSettingsAsDelphiPrintsThem)
{
    const NamedDateCase& c = GetParam();
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(c.Hour, c.Minute, 9, 0);
    EXPECT_EQ(FormatDateTime(QString::fromUtf8(c.Format), value), QString::fromUtf8(c.Expected));
}

// An am/pm marker after the hour switches that hour to the 12-hour clock, so the formatter has to
// look ahead before it prints: 14 becomes 2, and 0 becomes 12. A marker before the hour or inside
// quotes leaves 14 alone. The case of am/pm and a/p follows the mask, while ampm takes its text
// from the settings.
INSTANTIATE_TEST_SUITE_P(FormatDateTime, FormatDateTimeNames,
    ::testing::Values(NamedDateCase{"short_day", 14, 7, "ddd", "ter"},
        NamedDateCase{"long_day", 14, 7, "dddd", "terça-feira"},
        NamedDateCase{"short_month", 14, 7, "mmm", "mar"},
        NamedDateCase{"long_month", 14, 7, "MMMM", "março"},
        NamedDateCase{"sentence", 14, 7, "dddd, d 'de' mmmm", "terça-feira, 5 de março"},
        NamedDateCase{"long_date_format", 14, 7, "dddddd", "terça-feira, 5 de março de 2024"},
        NamedDateCase{"day_names_with_a", 14, 7, "aaa aaaa", "ter terça-feira"},
        NamedDateCase{"am_pm_lower", 14, 7, "hh:nn am/pm", "02:07 pm"},
        NamedDateCase{"am_pm_upper", 14, 7, "h:nn AM/PM", "2:07 PM"},
        NamedDateCase{"a_p", 14, 7, "h a/p", "2 p"}, NamedDateCase{"a_p_upper_morning", 9, 7, "h A/P", "9 A"},
        NamedDateCase{"ampm_from_settings", 14, 7, "hh ampm", "02 PM"},
        NamedDateCase{"midnight_is_twelve_am", 0, 30, "h:nn am/pm", "12:30 am"},
        NamedDateCase{"noon_is_twelve_pm", 12, 0, "h am/pm", "12 pm"},
        NamedDateCase{"am_pm_before_the_hour_keeps_24_hours", 14, 7, "am/pm hh", "pm 14"},
        NamedDateCase{"quoted_am_pm_does_not_count", 14, 7, "hh 'am/pm'", "14 am/pm"},
        NamedDateCase{"minutes_after_hour_not_month", 14, 7, "hh:mm dd/mmm", "14:07 05/mar"}),
    testsupport::CaseName());

TEST(FormatDateTime, NamesFollowTheGivenSettings)
{
    // The name arrays start at zero with Sunday and January, so index 2 is Tuesday here and March
    // below.
    TFormatSettings settings;
    settings.ShortDayNames[2] = QStringLiteral("Tue");
    settings.LongMonthNames[2] = QStringLiteral("March");
    settings.TimePMString = QStringLiteral("p.m.");
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(15, 0, 0, 0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("ddd, mmmm d, h ampm"), value, settings),
        QStringLiteral("Tue, March 5, 3 p.m."));
}

TEST(FormatDateTime, SeparatorsComeFromTheSettings)
{
    TFormatSettings settings;
    settings.DateSeparator = u'-';
    settings.TimeSeparator = u'.';
    const TDateTime value = EncodeDate(2024, 3, 5) + EncodeTime(14, 7, 0, 0);
    EXPECT_EQ(FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn"), value, settings),
        QStringLiteral("05-03-2024 14.07"));
    // Inside quotes the slash is plain text and stays a slash.
    EXPECT_EQ(FormatDateTime(QStringLiteral("'dd/mm'"), value, settings), QStringLiteral("dd/mm"));
}

TEST(FormatDateTime, DateToStrTimeToStrAndDateTimeToStr)
{
    const TDateTime date = EncodeDate(2024, 12, 31);
    EXPECT_EQ(DateToStr(date), QStringLiteral("31/12/2024"));
    EXPECT_EQ(TimeToStr(date + EncodeTime(8, 5, 3, 0)), QStringLiteral("08:05:03"));
    // At exactly midnight the time is left out, so a pure date prints without 00:00:00.
    EXPECT_EQ(DateTimeToStr(date), QStringLiteral("31/12/2024"));
    EXPECT_EQ(DateTimeToStr(date + EncodeTime(8, 5, 3, 0)), QStringLiteral("31/12/2024 08:05:03"));
    // Day numbers before 1899 are negative, and subtracting 0.25 there means 06:00 on the same
    // day, not the evening before.
    EXPECT_EQ(DateToStr(EncodeDate(1850, 6, 1) - 0.25), QStringLiteral("01/06/1850"));
}

} // namespace
