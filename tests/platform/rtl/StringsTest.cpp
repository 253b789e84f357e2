/*
 * Covers the string helpers for trimming, case mapping, copying, searching, replacing and quoting.
 * Positions start at 1 and 0 means not found, unlike QString's own indexes. Out-of-range arguments
 * give clipped or empty results instead of errors.
 */
#include "support/QtPrinters.h"

#include "rtl/SysUtils.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(Trim, RemovesEveryCharacterUpToSpace)
{
    // Control characters such as #1 and #31 are trimmed like blanks, but only at the ends; the
    // space between a and b stays.
    const QString text = QStringLiteral(" \t\x01 a b \r\n\x1f");
    EXPECT_EQ(Trim(text), QStringLiteral("a b"));
    EXPECT_EQ(TrimLeft(text), QStringLiteral("a b \r\n\x1f"));
    EXPECT_EQ(TrimRight(text), QStringLiteral(" \t\x01 a b"));
    EXPECT_EQ(Trim(QStringLiteral(" \n ")), QString());
    // A non-breaking space is above #32 and stays.
    EXPECT_EQ(Trim(QStringLiteral("\u00a0x ")), QStringLiteral("\u00a0x"));
}

TEST(CaseMapping, AsciiOnlyOrEveryLetter)
{
    // UpperCase and LowerCase change only the ASCII letters, so "ç" and "ã" keep their case; the
    // Ansi versions map accented letters too.
    EXPECT_EQ(UpperCase(QStringLiteral("ação abc")), QStringLiteral("AçãO ABC"));
    EXPECT_EQ(LowerCase(QStringLiteral("AÇÃO ABC")), QStringLiteral("aÇÃo abc"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("ação")), QStringLiteral("AÇÃO"));
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("éèêëíóôõúüñ")), QStringLiteral("ÉÈÊËÍÓÔÕÚÜÑ"));
    EXPECT_EQ(AnsiLowerCase(QStringLiteral("AÇÃO É")), QStringLiteral("ação é"));
    // One character to one, as the database's upper(): no "SS".
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("straße")), QStringLiteral("STRAßE"));
    // U+1D41A takes two UTF-16 units in a QString. Mapping unit by unit must leave the pair whole.
    EXPECT_EQ(AnsiUpperCase(QStringLiteral("x\U0001D41Ay")), QStringLiteral("X\U0001D41AY"));
}

struct CopyCase
{
    int Index;
    int Count;
    const char* Expected;
};

TEST(Copy, OneBasedAndClipped)
{
    // An index below 1 is treated as 1 without shortening the count, so (0, 2) gives "ab" and not
    // "a". An index past the end, or a count of zero or less, gives an empty string. The largest
    // int as count must not overflow when it is combined with the index.
    const CopyCase cases[] = {
        {1, 3, "abc"},
        {2, 3, "bcd"},
        {0, 2, "ab"},
        {-5, 2, "ab"},
        {5, 10, "ef"},
        {6, 1, "f"},
        {7, 1, ""},
        {2, 0, ""},
        {2, -1, ""},
        {1, 2147483647, "abcdef"},
    };
    for (const CopyCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Index) + "," + std::to_string(c.Count));
        EXPECT_EQ(Copy(QStringLiteral("abcdef"), c.Index, c.Count), QString::fromUtf8(c.Expected));
    }
    EXPECT_EQ(Copy(QStringLiteral("ação"), 2, 2), QStringLiteral("çã"));
}

TEST(Pos, OneBasedZeroWhenAbsent)
{
    EXPECT_EQ(Pos(QStringLiteral("cd"), QStringLiteral("abcdef")), 3);
    EXPECT_EQ(Pos(QStringLiteral("a"), QStringLiteral("abc")), 1);
    EXPECT_EQ(Pos(QStringLiteral("x"), QStringLiteral("abc")), 0);
    EXPECT_EQ(Pos(QStringLiteral("A"), QStringLiteral("abc")), 0);
    // An empty search text is never found, so the result is 0 and not 1.
    EXPECT_EQ(Pos(QString(), QStringLiteral("abc")), 0);
    EXPECT_EQ(Pos(QStringLiteral("abcd"), QStringLiteral("abc")), 0);
    // The third argument is the position where the search starts, but the result still counts from
    // the start of the text: searching "abca" from 2 gives 4. A start of 0 is out of range and
    // finds nothing.
    EXPECT_EQ(Pos(QStringLiteral("a"), QStringLiteral("abca"), 2), 4);
    EXPECT_EQ(Pos(QStringLiteral("a"), QStringLiteral("abca"), 0), 0);
    EXPECT_EQ(Pos(QStringLiteral("ã"), QStringLiteral("ação")), 3);
    EXPECT_EQ(Length(QStringLiteral("ação")), 4);
}

struct ReplaceCase
{
    const char* Text;
    const char* Old;
    const char* New;
    TReplaceFlags Flags;
    const char* Expected;
};

TEST(StringReplace, Flags)
{
    // Without rfReplaceAll only the first match changes. Inserted text is not searched again,
    // otherwise "a" to "aa" would never end, and matches do not overlap, so "aaaa" holds two of
    // "aa". An empty search text leaves the input as it is. Ignoring case also covers accented
    // letters.
    const ReplaceCase cases[] = {
        {"a-b-c", "-", "+", {}, "a+b-c"},
        {"a-b-c", "-", "+", rfReplaceAll, "a+b+c"},
        {"aXbxc", "x", "_", rfReplaceAll, "aXb_c"},
        {"aXbxc", "x", "_", rfReplaceAll | rfIgnoreCase, "a_b_c"},
        {"aXbxc", "x", "_", {rfIgnoreCase}, "a_bxc"},
        {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},
        {"aaaa", "aa", "b", rfReplaceAll, "bb"},
        {"abc", "", "x", rfReplaceAll, "abc"},
        {"abc", "abc", "", {}, ""},
        {"it's", "'", "''", rfReplaceAll, "it''s"},
        {"AÇÃO ação", "ação", "x", rfReplaceAll | rfIgnoreCase, "x x"},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.Text);
        EXPECT_EQ(StringReplace(
                      QString::fromUtf8(c.Text), QString::fromUtf8(c.Old), QString::fromUtf8(c.New), c.Flags),
            QString::fromUtf8(c.Expected));
    }
}

TEST(QuotedStr, DoublesQuotes)
{
    EXPECT_EQ(QuotedStr(QStringLiteral("abc")), QStringLiteral("'abc'"));
    EXPECT_EQ(QuotedStr(QStringLiteral("O'Brien")), QStringLiteral("'O''Brien'"));
    EXPECT_EQ(QuotedStr(QString()), QStringLiteral("''"));
    // Each of the two quotes is doubled to make four, and the enclosing pair brings the total to
    // six.
    EXPECT_EQ(QuotedStr(QStringLiteral("''")), QStringLiteral("''''''"));
}

TEST(StringOfChar, RepeatsOrEmpty)
{
    EXPECT_EQ(StringOfChar(u'-', 3), QStringLiteral("---"));
    EXPECT_EQ(StringOfChar(u'ç', 2), QStringLiteral("çç"));
    EXPECT_EQ(StringOfChar(u'x', 0), QString());
    // A negative count is treated like zero.
    EXPECT_EQ(StringOfChar(u'x', -2), QString());
}

} // namespace
