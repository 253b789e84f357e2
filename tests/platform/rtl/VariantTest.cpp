/*
 * Defines how Variant stores, converts and compares values. The tests first fix which type each
 * constructor yields, then go through the conversions target by target, and end with equality.
 * Null and Unassigned are kept apart throughout: converting Null raises EVariantError, while
 * Unassigned gives the zero or empty value of the target type. Text conversions follow the active
 * format settings, which the expected values assume to be a decimal comma and day/month/year
 * unless a test installs others.
 */
#include "support/QtPrinters.h"

#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/SysUtils.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

#include <limits>

using namespace rtl;

namespace {

// As a number this day is 45356, the value the conversion and comparison tests below rely on.
const TDateTime Day = EncodeDate(2024, 3, 5);

TEST(Variant, KindsOfValue)
{
    // Adding days or a time to a date still gives a date, in either operand order, but subtracting
    // two dates gives a plain number. Integers beyond 32 bits remain Integer. The number inside
    // Currency counts ten-thousandths, so 12345 stands for 1.2345.
    const std::pair<Variant, VarType> cases[] = {
        {Variant(), VarType::Unassigned},
        {Variant::Null(), VarType::Null},
        {Variant(42), VarType::Integer},
        {Variant(qint64(1) << 40), VarType::Integer},
        {Variant(1.5), VarType::Double},
        {Variant(Currency{12345}), VarType::Currency},
        {Variant(QStringLiteral("x")), VarType::String},
        {Variant("x"), VarType::String},
        {Variant(true), VarType::Boolean},
        {Variant(Day), VarType::Date},
        {Variant(Day + 1), VarType::Date},
        {Variant(0.5 + Day), VarType::Date},
        {Variant(Day + EncodeTime(8, 0, 0, 0)), VarType::Date},
        {Variant(Day - Day), VarType::Double}, // a number of days
        {Variant::FromBlob("\x01\x02"), VarType::Blob},
    };
    for (const auto& [value, type] : cases)
        EXPECT_EQ(value.Type(), type) << int(type);
    EXPECT_TRUE(Variant().IsEmpty());
    EXPECT_FALSE(Variant().IsNull());
    EXPECT_TRUE(Variant::Null().IsNull());
    EXPECT_FALSE(Variant::Null().IsEmpty());
    EXPECT_TRUE(VarIsNull(Variant::Null()));
    EXPECT_FALSE(VarIsNull(Variant()));
    EXPECT_TRUE(VarIsEmpty(Variant()));
    // An empty string is a real value and does not count as Unassigned.
    EXPECT_FALSE(VarIsEmpty(Variant(QString())));
    EXPECT_TRUE(Variant(1).IsNumeric());
    EXPECT_TRUE(Variant(1.5).IsNumeric());
    EXPECT_TRUE(Variant(Currency{1}).IsNumeric());
    EXPECT_TRUE(Variant(false).IsNumeric()); // an ordinal type, as Delphi counts it
    EXPECT_FALSE(Variant("1").IsNumeric());
    EXPECT_FALSE(Variant(Day).IsNumeric());
    EXPECT_FALSE(Variant::Null().IsNumeric());
}

// StringListTest.cpp has a different struct of the same name; the unnamed namespaces keep the two
// definitions apart.
struct TextCase
{
    Variant Value;
    const char* Expected;
};

TEST(Variant, VarToStr)
{
    // VarToStr accepts Null and gives an empty string, whereas AsString raises on it. Doubles are
    // shortened, so 0.1 + 0.2 prints as 0,3, and Currency drops trailing zeros: 123400 becomes
    // 12,34. A date at midnight prints without its time.
    const TextCase cases[] = {
        {Variant(), ""},
        {Variant::Null(), ""},
        {Variant(42), "42"},
        {Variant(-7), "-7"},
        {Variant(1.5), "1,5"},
        {Variant(1234.5), "1234,5"},
        {Variant(0.1 + 0.2), "0,3"},
        {Variant(Currency{123400}), "12,34"},
        {Variant(Currency{-5}), "-0,0005"},
        {Variant(Currency{70000}), "7"},
        {Variant(true), "True"},
        {Variant(false), "False"},
        {Variant(Day), "05/03/2024"},
        {Variant(Day + EncodeTime(14, 7, 9, 0)), "05/03/2024 14:07:09"},
        {Variant("ação"), "ação"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(VarToStr(c.Value), QString::fromUtf8(c.Expected));
    }
}

TEST(Variant, VarToStrUsesTheActiveSettings)
{
    TFormatSettings settings;
    settings.DecimalSeparator = u'.';
    settings.ShortDateFormat = QStringLiteral("yyyy-mm-dd");
    settings.DateSeparator = u'-';
    // The scope object needs a name: a temporary would be destroyed at the end of this statement,
    // before the checks run.
    ScopedFormatSettings scope(settings);
    EXPECT_EQ(VarToStr(Variant(1.5)), QStringLiteral("1.5"));
    EXPECT_EQ(VarToStr(Variant(Currency{15000})), QStringLiteral("1.5"));
    EXPECT_EQ(VarToStr(Variant(Day)), QStringLiteral("2024-03-05"));
}

TEST(Variant, NullRaisesOnConversionUnassignedGivesZero)
{
    const Variant null = Variant::Null();
    // Caught by hand instead of with EXPECT_THROW because the message text, which names both
    // types, is part of what is checked.
    try {
        null.AsDouble();
        FAIL() << "no error";
    } catch (const EVariantError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Could not convert variant of type (Null) into type (Double)"));
    }
    EXPECT_THROW(null.AsInteger(), EVariantError);
    EXPECT_THROW(null.AsInt64(), EVariantError);
    EXPECT_THROW(null.AsCurrency(), EVariantError);
    EXPECT_THROW(null.AsBoolean(), EVariantError);
    EXPECT_THROW(null.AsString(), EVariantError);
    EXPECT_THROW(null.AsDateTime(), EVariantError);

    // A default-constructed Variant is Unassigned and converts quietly, blob included.
    const Variant empty;
    EXPECT_EQ(empty.AsInteger(), 0);
    EXPECT_EQ(empty.AsDouble(), 0.0);
    EXPECT_EQ(empty.AsCurrency(), Currency{});
    EXPECT_FALSE(empty.AsBoolean());
    EXPECT_EQ(empty.AsString(), QString());
    EXPECT_EQ(empty.AsDateTime(), 0.0);
    EXPECT_EQ(empty.AsBlob(), QByteArray());
}

struct NumberCase
{
    Variant Value;
    double Expected;
};

TEST(Variant, ToDouble)
{
    // True converts to -1, not 1. Text may have blanks around it and an exponent, so " -2,5e1 " is
    // -2.5 times 10, which is -25.
    const NumberCase cases[] = {
        {Variant(3), 3.0},
        {Variant(2.25), 2.25},
        {Variant(Currency{12345}), 1.2345},
        {Variant(true), -1.0},
        {Variant(false), 0.0},
        {Variant(Day + 0.5), 45356.5},
        {Variant("1,5"), 1.5},
        {Variant(" -2,5e1 "), -25.0},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.Expected);
        EXPECT_EQ(c.Value.AsDouble(), c.Expected);
    }
    // The whole text must be one number with a decimal comma. A thousands dot or trailing letters
    // are refused, and so is empty text, although an Unassigned Variant gives 0.
    for (const char* junk : {"abc", "", "1.234,5", "1,5x"}) {
        SCOPED_TRACE(junk);
        try {
            Variant(junk).AsDouble();
            FAIL() << "no error";
        } catch (const EVariantError& e) {
            EXPECT_EQ(
                e.Message(), QStringLiteral("Could not convert variant of type (String) into type (Double)"));
        }
    }
}

TEST(Variant, ToInteger)
{
    // Fractions are rounded with ties to even, not cut. Currency 25000 is exactly 2.5 and gives 2,
    // but 25001 is just over the tie and gives 3. Dates round as well: 45356.75 becomes 45357.
    // Text may be hexadecimal with a leading "$", and "2,5" is rounded like a number.
    const std::pair<Variant, qint64> cases[] = {
        {Variant(2.5), 2},
        {Variant(3.5), 4},
        {Variant(-2.5), -2},
        {Variant(2.4), 2},
        {Variant(Currency{25000}), 2},
        {Variant(Currency{35000}), 4},
        {Variant(Currency{25001}), 3},
        {Variant(Currency{-25001}), -3},
        {Variant("12"), 12},
        {Variant(" 12"), 12},
        {Variant("2,5"), 2},
        {Variant("$1F"), 31},
        {Variant(true), -1},
        {Variant(Day + 0.75), 45357},
    };
    for (const auto& [value, expected] : cases) {
        SCOPED_TRACE(expected);
        EXPECT_EQ(value.AsInt64(), expected);
        EXPECT_EQ(value.AsInteger(), expected);
    }
    EXPECT_EQ(Variant(qint64(1) << 40).AsInt64(), qint64(1) << 40);
    // Two to the power of 40 fits AsInt64 but not the 32-bit result of AsInteger, which raises
    // instead of dropping the high bits.
    EXPECT_THROW(Variant(qint64(1) << 40).AsInteger(), EVariantError);
    EXPECT_THROW(Variant("abc").AsInteger(), EVariantError);
    EXPECT_THROW(Variant::FromBlob("x").AsInteger(), EVariantError);
}

TEST(Variant, ToBoolean)
{
    // Any non-zero number is true, and 0.1 shows that the value is not rounded to an integer
    // first.
    const std::pair<Variant, bool> cases[] = {
        {Variant(0), false},
        {Variant(2), true},
        {Variant(0.0), false},
        {Variant(0.1), true},
        {Variant(Currency{0}), false},
        {Variant("true"), true},
        {Variant("False"), false},
        {Variant("1"), true},
        {Variant("0"), false},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(value.AsBoolean(), expected) << VarToStr(value).toStdString();
    EXPECT_THROW(Variant("sim").AsBoolean(), EVariantError);
}

TEST(Variant, ToCurrencyHasFourDecimals)
{
    // The second number is the amount in ten-thousandths. 1.00005 scales to 10000.5 and goes to
    // the even 10000, while 1.00015 scales to 10001.5 and goes to 10002. The tie is judged on the
    // decimal digits, as neither input has an exact double.
    const std::pair<double, qint64> cases[] = {
        {1.23456, 12346},
        {1.00005, 10000}, // half to even
        {1.00015, 10002},
        {-1.00015, -10002},
        {0.1 + 0.2, 3000},
        {1234567.89, 12345678900},
        {0, 0},
    };
    for (const auto& [value, scaled] : cases) {
        SCOPED_TRACE(value);
        EXPECT_EQ(Currency::FromDouble(value).Scaled, scaled);
        EXPECT_EQ(Variant(value).AsCurrency().Scaled, scaled);
    }
    EXPECT_EQ(Variant(7).AsCurrency().Scaled, 70000);
    EXPECT_EQ(Variant("2,5").AsCurrency().Scaled, 25000);
    EXPECT_EQ(Currency{12345}.ToDouble(), 1.2345);
    // The scaled amount would not fit in 64 bits. The direct conversion reports this as
    // EConvertError, unlike the Variant conversion of bad text below, which raises EVariantError.
    EXPECT_THROW(Currency::FromDouble(1e300), EConvertError);
    EXPECT_THROW(Variant("x").AsCurrency(), EVariantError);
}

TEST(Variant, ToDateTime)
{
    EXPECT_EQ(Variant(Day).AsDateTime(), Day);
    EXPECT_EQ(Variant(45356.5).AsDateTime(), Day + 0.5);
    EXPECT_EQ(Variant("05/03/2024").AsDateTime(), Day);
    EXPECT_EQ(Variant("05/03/2024 12:00").AsDateTime(), Day + 0.5);
    // The text has the right shape but names a day that does not exist, so it is refused and not
    // carried over into March.
    EXPECT_THROW(Variant("31/02/2024").AsDateTime(), EVariantError);
}

TEST(Variant, Blob)
{
    // The length is given explicitly because the first byte is zero; without it the array would
    // stop there and be empty.
    const QByteArray bytes("\x00\xff\x10", 3);
    EXPECT_EQ(Variant::FromBlob(bytes).AsBlob(), bytes);
    // Text becomes a blob as its UTF-8 bytes, but a blob never becomes text, as the next check
    // shows.
    EXPECT_EQ(Variant("ç").AsBlob(), QByteArray("\xc3\xa7"));
    EXPECT_THROW(Variant::FromBlob(bytes).AsString(), EVariantError);
    EXPECT_THROW(Variant(1).AsBlob(), EVariantError);
}

struct EqualityCase
{
    Variant A;
    Variant B;
    bool Equal;
};

TEST(Variant, Comparison)
{
    // Null and Unassigned equal only themselves, not each other, zero or empty text. Numbers
    // compare by value across types, and text takes part if it reads as a number; "abc" against 0
    // is simply unequal and does not raise. Text against text is case-sensitive. The two large
    // integers differ by one but would become the same double, so integers must be compared as
    // integers. A blob does not equal text with the same bytes.
    const EqualityCase cases[] = {
        {Variant::Null(), Variant::Null(), true},
        {Variant(), Variant(), true},
        {Variant::Null(), Variant(), false},
        {Variant::Null(), Variant(0), false},
        {Variant(), Variant(0), false},
        {Variant(), Variant(""), false},
        {Variant(1), Variant(1.0), true},
        {Variant(1), Variant(2), false},
        {Variant(1), Variant(Currency{10000}), true},
        {Variant(Currency{15000}), Variant(1.5), true},
        {Variant(1), Variant("1"), true},
        {Variant(1.5), Variant("1,5"), true},
        {Variant(0), Variant("abc"), false},
        {Variant("a"), Variant("a"), true},
        {Variant("a"), Variant("A"), false},
        {Variant(true), Variant(true), true},
        {Variant(true), Variant(false), false},
        {Variant(true), Variant(-1), true},
        {Variant(Day), Variant(45356.0), true},
        {Variant(qint64(9007199254740993LL)), Variant(qint64(9007199254740992LL)), false},
        {Variant::FromBlob("ab"), Variant::FromBlob("ab"), true},
        {Variant::FromBlob("ab"), Variant("ab"), false},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        const EqualityCase& c = cases[i];
        EXPECT_EQ(c.A == c.B, c.Equal);
        // Swapping the operands must not change the answer, which matters when the two types
        // differ and one side has to be converted.
        EXPECT_EQ(c.B == c.A, c.Equal);
        EXPECT_EQ(c.A != c.B, !c.Equal);
    }
}

} // namespace
