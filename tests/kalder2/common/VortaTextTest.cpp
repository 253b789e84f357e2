/*
 * Checks text replacement, line joining, two ways of rounding and a conditional that picks one of
 * two variants. Tables feed the first four, each through its own parameterized test, and the
 * conditional has a plain test that also covers the conditions it refuses. The helper types live
 * in an unnamed namespace, so names such as RoundCase can be used again in other tests of the same
 * program.
 */
#include "common/U_VORTA.h"

#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace kalder2;

// Readable and single-line in test names.
std::string Shown(const QString& text)
{
    QString shown = text;
    shown.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
    shown.replace(u'\t', QStringLiteral("\\t")).replace(u'"', QStringLiteral("'"));
    return '\'' + shown.toStdString() + '\'';
}

struct ReplaceCase
{
    QString texto;
    QString antigo;
    QString novo;
    QString expected;
};

void PrintTo(const ReplaceCase& c, std::ostream* os)
{
    *os << Shown(c.texto) << " " << Shown(c.antigo);
}

class SubstituiTextoCases : public ::testing::TestWithParam<ReplaceCase>
{
};

TEST_P(SubstituiTextoCases, ReplacesLeftToRightWithoutRescanning)
{
    const ReplaceCase& c = GetParam();
    EXPECT_EQ(SubstituiTexto(c.texto, c.antigo, c.novo), c.expected);
}

// The search goes on behind each match: in "aaa" the first two letters become b and the single a
// left over stays. Inserted text is not searched, so replacing a by aa comes to an end.
INSTANTIATE_TEST_SUITE_P(U_VORTA, SubstituiTextoCases,
    ::testing::Values(
        // A letter doubled: each occurrence exactly once.
        ReplaceCase{"banana", "a", "aa", "baanaanaa"},
        ReplaceCase{"/*FILTRO*/ and /*FILTRO*/", "/*FILTRO*/", "x = 1", "x = 1 and x = 1"},
        ReplaceCase{"aaa", "aa", "b", "ba"}, ReplaceCase{"Abc abc", "abc", "x", "Abc x"}, // case-sensitive
        ReplaceCase{"texto", "", "x", "texto"}, // empty pattern: unchanged
        ReplaceCase{"texto", "zz", "x", "texto"}, ReplaceCase{"", "a", "b", ""},
        ReplaceCase{"a-b-c", "-", "", "abc"}));

struct JoinCase
{
    QString texto;
    QString expected;
};

void PrintTo(const JoinCase& c, std::ostream* os)
{
    *os << Shown(c.texto);
}

class JuntaLinhasCases : public ::testing::TestWithParam<JoinCase>
{
};

TEST_P(JuntaLinhasCases, JoinsTrimmedLinesWithOneBlank)
{
    const JoinCase& c = GetParam();
    EXPECT_EQ(JuntaLinhas(c.texto), c.expected);
}

// A carriage return with a line feed is one break, and either alone is one too. "  a  ", "" and
// "b" are trimmed and joined with two blanks, so the empty line shows as "a  b"; empty lines at
// the ends leave nothing.
INSTANTIATE_TEST_SUITE_P(U_VORTA, JuntaLinhasCases,
    ::testing::Values(
        // An empty line adds one more blank between its neighbours.
        JoinCase{"  a  \n\nb", "a  b"}, JoinCase{"a\r\nb\rc\nd", "a b c d"}, JoinCase{"a\r\n\r\nb", "a  b"},
        JoinCase{"\tlinha um \t\n  linha dois", "linha um linha dois"}, JoinCase{"", ""},
        JoinCase{"\n\n", ""}, JoinCase{"só uma", "só uma"}, JoinCase{"a\n", "a"}));

struct RoundCase
{
    double valor;
    int expected;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.valor;
}

class ArredondaInteiroCases : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(ArredondaInteiroCases, RoundsHalfUpOnlyAboveZero)
{
    const RoundCase& c = GetParam();
    EXPECT_EQ(ArredondaInteiro(rtl::Currency::FromDouble(c.valor)), c.expected) << c.valor;
}

// Above zero a half goes up, 2.5 to 3, while below zero the fraction is dropped: -1.5 gives -1 and
// -2.7 gives -2. It is therefore not symmetric around zero.
INSTANTIATE_TEST_SUITE_P(U_VORTA, ArredondaInteiroCases,
    ::testing::Values(RoundCase{1.5, 2}, RoundCase{-1.5, -1}, RoundCase{2.4999, 2}, RoundCase{2.5, 3},
        RoundCase{-2.7, -2}, RoundCase{0.0, 0}, RoundCase{0.4999, 0}, RoundCase{0.5, 1}, RoundCase{7.0, 7},
        RoundCase{-0.5, 0}, RoundCase{123456.9999, 123457}));

struct CasasCase
{
    const char* name;
    double valor;
    int casas;
    double expected;
};

void PrintTo(const CasasCase& c, std::ostream* os)
{
    *os << c.name;
}

class ArredondaCasasCases : public ::testing::TestWithParam<CasasCase>
{
};

TEST_P(ArredondaCasasCases, RoundsTheDecimalFigureHalfToEven)
{
    const CasasCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ArredondaCasas(c.valor, c.casas), c.expected);
}

// The double nearest to 2.675 lies slightly below it, so rounding the binary value would give
// 2.67. Taken as the decimal figure it is a tie, and the even neighbour is 2.68. The lambda makes
// the names into test names, which may not contain blanks.
INSTANTIATE_TEST_SUITE_P(U_VORTA, ArredondaCasasCases,
    ::testing::Values(CasasCase{"HalfDownToEvenAt4", 1.03125, 4, 1.0312},
        CasasCase{"HalfUpToEvenAt4", 1.09375, 4, 1.0938}, CasasCase{"HalfDownToEvenAt2", 10.125, 2, 10.12},
        CasasCase{"HalfUpToEvenAt2", 10.375, 2, 10.38}, CasasCase{"BinaryNoiseIsNoHalf", 2.675, 2, 2.68},
        CasasCase{"AboveHalf", 1.23456, 4, 1.2346}, CasasCase{"Negative", -10.375, 2, -10.38},
        CasasCase{"Exact", 12.5, 4, 12.5}),
    [](const ::testing::TestParamInfo<CasasCase>& i) { return std::string(i.param.name); });

TEST(U_VORTA, IIfChoosesByTheConditionAndRefusesWhatIsNoBoolean)
{
    EXPECT_EQ(IIf(true, rtl::Variant(1), rtl::Variant("x")), rtl::Variant(1));
    EXPECT_EQ(IIf(false, rtl::Variant(1), rtl::Variant("x")), rtl::Variant("x"));
    // Null is fine as a result but not as a condition: the next check shows that it throws and
    // does not count as false.
    EXPECT_TRUE(IIf(rtl::Variant(false), rtl::Variant(1), rtl::Variant::Null()).IsNull());
    EXPECT_THROW(IIf(rtl::Variant::Null(), rtl::Variant(1), rtl::Variant(2)), rtl::EVariantError);
    EXPECT_THROW(IIf(rtl::Variant("talvez"), rtl::Variant(1), rtl::Variant(2)), rtl::Exception);
}

} // namespace
