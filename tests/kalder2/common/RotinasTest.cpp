/*
 * Checks a set of free routines that filter, trim, pad and justify text, name months, take dates
 * apart and round numbers. Where one rule has many inputs, the cases sit in a table and a single
 * parameterized test runs them; the rest are plain tests. The routines are called with values and
 * judged by their results, so no test depends on another or on an order.
 */
#include "common/Rotinas.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using namespace kalder2;

// Readable and single-line in test names.
std::string Shown(const QString& text)
{
    // Backslashes must be doubled first: done later, the one in a newly written \n would be
    // doubled too, and a line break could no longer be told from typed text.
    QString shown = text;
    shown.replace(u'\\', QStringLiteral("\\\\"))
        .replace(u'\r', QStringLiteral("\\r"))
        .replace(u'\n', QStringLiteral("\\n"));
    shown.replace(u'\t', QStringLiteral("\\t")).replace(u'"', QStringLiteral("'"));
    return '\'' + shown.toStdString() + '\'';
}

struct TextCase
{
    const char* name;
    // The routine under test is part of the case, so one test body serves every routine that maps
    // a text to a text.
    QString (*routine)(const QString&);
    QString input;
    QString expected;
};

void PrintTo(const TextCase& c, std::ostream* os)
{
    *os << c.name;
}

class TextRoutines : public ::testing::TestWithParam<TextCase>
{
};

TEST_P(TextRoutines, GiveTheExpectedText)
{
    const TextCase& c = GetParam();
    EXPECT_EQ(c.routine(c.input), c.expected) << c.name;
}

// The Arabic-Indic three counts as a digit in Unicode, so its case shows that just 0 to 9 are
// kept. Trimming removes the blank character alone: a tab stops it, and blanks between words stay.
INSTANTIATE_TEST_SUITE_P(Rotinas, TextRoutines,
    ::testing::Values(
        TextCase{"digits kept in order", SomenteNumeros, "12.345.678/0001-90", "12345678000190"},
        TextCase{"no digits", SomenteNumeros, "abc", ""},
        TextCase{"non-ASCII digits dropped", SomenteNumeros, QString::fromUtf8("1٣2"), "12"},
        TextCase{"left: three blanks then a word", RemoveEspacosEsquerda, "   word", "word"},
        TextCase{"left: trailing blanks stay", RemoveEspacosEsquerda, " a b ", "a b "},
        TextCase{"left: tab is no blank", RemoveEspacosEsquerda, "\t a", "\t a"},
        TextCase{"right: trailing blanks", RemoveEspacosDireita, " a b   ", " a b"},
        TextCase{"right: tab stays", RemoveEspacosDireita, "a\t ", "a\t"},
        TextCase{"both ends", RemoveEspacos, "  a  b  ", "a  b"},
        TextCase{"only blanks", RemoveEspacos, "    ", ""}, TextCase{"empty", RemoveEspacos, "", ""}));

struct SizedCase
{
    QString texto;
    int tamanho;
    QString expected;
};

void PrintTo(const SizedCase& c, std::ostream* os)
{
    *os << Shown(c.texto) << " " << c.tamanho;
}

class AlinhaDireitaCases : public ::testing::TestWithParam<SizedCase>
{
};

TEST_P(AlinhaDireitaCases, PadsOnTheUntrimmedLength)
{
    const SizedCase& c = GetParam();
    EXPECT_EQ(AlinhaDireita(c.texto, c.tamanho), c.expected);
}

// The padding is the width less the full length: "carne  " has 7 characters, so 10 - 7 = 3 blanks
// go before the trimmed word and the result has 8. A negative width pads nothing.
INSTANTIATE_TEST_SUITE_P(Rotinas, AlinhaDireitaCases,
    ::testing::Values(SizedCase{"12,50", 8, "   12,50"},
        // Blanks at the ends count for the padding, so the result is shorter.
        SizedCase{"carne  ", 10, "   carne"}, SizedCase{"  x", 5, "  x"},
        // Longer than the width: trimmed, never cut.
        SizedCase{" abcdefgh ", 4, "abcdefgh"}, SizedCase{"abc", 3, "abc"}, SizedCase{"", 3, "   "},
        SizedCase{"abc", -1, "abc"}));

class JustificaTextoCases : public ::testing::TestWithParam<SizedCase>
{
};

TEST_P(JustificaTextoCases, WidensTheGapsFromTheLeft)
{
    const SizedCase& c = GetParam();
    EXPECT_EQ(JustificaTexto(c.texto, c.tamanho), c.expected);
}

// "aa bb cc" has 8 characters, so width 12 leaves 4 extra blanks: one for each of the two gaps and
// the last two before cc, making gaps of 2 and 4. With width 9 the single extra goes to the first
// gap.
INSTANTIATE_TEST_SUITE_P(Rotinas, JustificaTextoCases,
    ::testing::Values(
        // One extra blank per gap, then the rest before the last word.
        SizedCase{"aa bb cc", 12, "aa  bb    cc"}, SizedCase{"aa bb cc", 9, "aa  bb cc"},
        SizedCase{"aa bb cc", 10, "aa  bb  cc"}, SizedCase{"a b", 6, "a    b"},
        // At least as long as the width: cut to it.
        SizedCase{"aa bb cc", 8, "aa bb cc"}, SizedCase{"aa bb cc", 5, "aa bb"}, SizedCase{"aa bb cc", 0, ""},
        // No blank at all: unchanged, shorter than the width.
        SizedCase{"abcdef", 10, "abcdef"},
        // A trailing blank takes the first extra; the rest go at the end.
        SizedCase{"ab ", 6, "ab    "}));

TEST(Rotinas, RepeatsCharactersAndTexts)
{
    EXPECT_EQ(RepeteCaractere(u'x', 5), "xxxxx");
    EXPECT_EQ(RepeteCaractere(u'x', 120).size(), 120);
    EXPECT_EQ(RepeteCaractere(u'x', 0), "");
    EXPECT_EQ(RepeteCaractere(u'x', -3), "");
    EXPECT_EQ(RepeteTexto("ab", 3), "ababab");
    EXPECT_EQ(RepeteTexto("ab", 0), "");
    EXPECT_EQ(RepeteTexto("ab", -1), "");
    EXPECT_EQ(RepeteTexto("", 4), "");
}

TEST(Rotinas, NomeMesNamesTheTwelveMonthsAndNothingElse)
{
    const char* const names[] = {"Janeiro", "Fevereiro", "Março", "Abril", "Maio", "Junho", "Julho", "Agosto",
        "Setembro", "Outubro", "Novembro", "Dezembro"};
    for (int month = 1; month <= 12; ++month)
        EXPECT_EQ(NomeMes(std::uint8_t(month)), QString::fromUtf8(names[month - 1])) << month;
    // The values on both sides of the valid range and the largest a byte can hold give an empty
    // text, not an error.
    for (int outside : {0, 13, 255})
        EXPECT_EQ(NomeMes(std::uint8_t(outside)), "") << outside;
}

TEST(Rotinas, DecompoeDataHoraGivesEveryPart)
{
    // A date-time is a double counting days, in which a millisecond is about 0.00000001; the 250
    // shows that splitting the fraction does not lose one. The date is a leap day.
    const rtl::TDateTime at = rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(13, 45, 7, 250);
    const TDataHora d = DecompoeDataHora(at);
    EXPECT_EQ(d.Ano, 2024);
    EXPECT_EQ(d.Mes, 2);
    EXPECT_EQ(d.Dia, 29);
    EXPECT_EQ(d.Hora, 13);
    EXPECT_EQ(d.Minuto, 45);
    EXPECT_EQ(d.Segundo, 7);
    EXPECT_EQ(d.Milissegundo, 250);

    const TDataHora midnight = DecompoeDataHora(rtl::EncodeDate(1999, 12, 31));
    EXPECT_EQ(midnight.Ano, 1999);
    EXPECT_EQ(midnight.Mes, 12);
    EXPECT_EQ(midnight.Dia, 31);
    EXPECT_EQ(midnight.Hora, 0);
    EXPECT_EQ(midnight.Milissegundo, 0);
}

TEST(Rotinas, PrimeiroDiaMesIsTheFirstAtMidnight)
{
    const rtl::TDateTime at = rtl::EncodeDate(2024, 3, 17) + rtl::EncodeTime(18, 30, 0, 0);
    // Comparing the whole number and not just the day shows that the 18:30 is gone as well.
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(at), double(rtl::EncodeDate(2024, 3, 1)));
    EXPECT_DOUBLE_EQ(PrimeiroDiaMes(rtl::EncodeDate(2023, 1, 1)), double(rtl::EncodeDate(2023, 1, 1)));
}

struct RoundCase
{
    double valor;
    int casas;
    double expected;
};

void PrintTo(const RoundCase& c, std::ostream* os)
{
    *os << c.valor << " " << c.casas;
}

class ArredondaDecimaisCases : public ::testing::TestWithParam<RoundCase>
{
};

TEST_P(ArredondaDecimaisCases, RoundsTiesToEven)
{
    const RoundCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ArredondaDecimais(c.valor, std::uint8_t(c.casas)), c.expected);
}

// 0.125 and 0.375 are exact in binary, so they are true ties: 12.5 hundredths go to the even 12
// and 37.5 to the even 38. The sign does not matter, as -2.5 gives -2.
INSTANTIATE_TEST_SUITE_P(Rotinas, ArredondaDecimaisCases,
    ::testing::Values(RoundCase{0.125, 2, 0.12}, RoundCase{0.375, 2, 0.38}, RoundCase{2.5, 0, 2.0},
        RoundCase{3.5, 0, 4.0}, RoundCase{-2.5, 0, -2.0}, RoundCase{-0.125, 2, -0.12},
        RoundCase{1.23456, 2, 1.23}, RoundCase{1.23556, 3, 1.236}, RoundCase{1234.5678, 0, 1235.0},
        RoundCase{10.0, 2, 10.0}));

} // namespace
