/*
 * Exercises TStringList as a plain list, as multi-line text, as name=value pairs and as comma
 * text. Several cases feed the output of one form back into its setter, because writing and
 * reading must agree. Searches by item or by name ignore case.
 */
#include "support/QtPrinters.h"

#include "rtl/StringList.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(StringList, AddInsertDeleteIndexOf)
{
    TStringList list;
    EXPECT_EQ(list.Add(QStringLiteral("um")), 0);
    EXPECT_EQ(list.Add(QStringLiteral("Dois")), 1);
    list.Insert(0, QStringLiteral("zero"));
    EXPECT_EQ(list.Lines(), QStringList({"zero", "um", "Dois"}));
    EXPECT_EQ(list.IndexOf(QStringLiteral("DOIS")), 2);
    EXPECT_EQ(list.IndexOf(QStringLiteral("três")), -1);
    list.Delete(1);
    EXPECT_EQ(list.Lines(), QStringList({"zero", "Dois"}));
    list[0] = QStringLiteral("0");
    EXPECT_EQ(list.Strings(0), QStringLiteral("0"));
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
}

TEST(StringList, AddOfATextWithLineBreaksStaysOneItem)
{
    TStringList list;
    // Add stores the text untouched; only SetText splits at line breaks.
    list.Add(QStringLiteral("a\r\nb\nc"));
    EXPECT_EQ(list.Count(), 1);
    EXPECT_EQ(list[0], QStringLiteral("a\r\nb\nc"));
}

struct TextCase
{
    const char* Text;
    QStringList Lines;
};

TEST(StringList, SetTextSplitsOnEveryLineBreak)
{
    // A "\r\n" pair is one break, while a lone "\r" or "\n" is also one, so "a\n\r\nb" has two
    // breaks and an empty line between them. A break at the end closes the last line without
    // adding another: "a\n" has one item, and "\n" has one empty item.
    const TextCase cases[] = {
        {"a\r\nb\nc\rd", {"a", "b", "c", "d"}},
        {"a\n", {"a"}},
        {"a\r\n", {"a"}},
        {"", {}},
        {"\n", {""}},
        {"a\n\nb", {"a", "", "b"}},
        {"a\r\rb", {"a", "", "b"}},
        {"a\n\r\nb", {"a", "", "b"}},
        {"single", {"single"}},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TStringList list;
        list.SetText(QString::fromUtf8(c.Text));
        EXPECT_EQ(list.Lines(), c.Lines);
    }
}

TEST(StringList, TextEndsEachLineWithALineFeed)
{
    EXPECT_EQ((TStringList{"a", "b"}).Text(), QStringLiteral("a\nb\n"));
    EXPECT_EQ(TStringList().Text(), QString());
    TStringList list;
    list.SetText(QStringLiteral("x\r\ny"));
    TStringList copy;
    copy.SetText(list.Text());
    EXPECT_EQ(copy, list);
}

TEST(StringList, NameValuePairs)
{
    // Two lines share a name in different case, one has an empty value, one has no "=", and one
    // has two. Lookups take the first match and split at the first "=", so "a=b=c" has the value
    // "b=c".
    TStringList list{"Nome=Ana", "nome=Bia", "Cidade=", "sem sinal", "a=b=c"};
    EXPECT_EQ(list.Values(QStringLiteral("NOME")), QStringLiteral("Ana"));
    EXPECT_EQ(list.Values(QStringLiteral("cidade")), QString());
    EXPECT_EQ(list.Values(QStringLiteral("sem sinal")), QString());
    EXPECT_EQ(list.Values(QStringLiteral("faltando")), QString());
    EXPECT_EQ(list.Values(QStringLiteral("a")), QStringLiteral("b=c"));
    EXPECT_EQ(list.IndexOfName(QStringLiteral("CIDADE")), 2);
    // A line without "=" has no name, so it cannot be found by its text.
    EXPECT_EQ(list.IndexOfName(QStringLiteral("sem sinal")), -1);
    EXPECT_EQ(list.Names(0), QStringLiteral("Nome"));
    EXPECT_EQ(list.Names(3), QString());
    EXPECT_EQ(list.ValueFromIndex(4), QStringLiteral("b=c"));
    EXPECT_EQ(list.ValueFromIndex(3), QString());

    // The whole first matching line is rewritten, name included, so "Nome" becomes "nome". The
    // later duplicate stays as it was.
    list.SetValues(QStringLiteral("nome"), QStringLiteral("Eva"));
    EXPECT_EQ(list[0], QStringLiteral("nome=Eva"));
    EXPECT_EQ(list[1], QStringLiteral("nome=Bia"));
    list.SetValues(QStringLiteral("Idade"), QStringLiteral("30"));
    EXPECT_EQ(list[list.Count() - 1], QStringLiteral("Idade=30"));
    // An empty value removes the line, as Delphi.
    list.SetValues(QStringLiteral("NOME"), QString());
    // Only the first match was removed, so the lookup now reaches the duplicate. The count is 5
    // again: five lines at first, one added, one removed.
    EXPECT_EQ(list.Values(QStringLiteral("nome")), QStringLiteral("Bia"));
    EXPECT_EQ(list.Count(), 5);
}

struct CommaCase
{
    QStringList Items;
    const char* Text;
};

TEST(StringList, CommaTextQuotesWhatNeedsIt)
{
    // Blanks, tabs, commas and quotes force quoting, and inner quotes are doubled. A single empty
    // item is written as "" because empty text already means an empty list; between two commas an
    // empty item needs no quotes.
    const CommaCase cases[] = {
        {{"a", "b"}, "a,b"},
        {{"a b", "c"}, "\"a b\",c"},
        {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
        {{"a,b"}, "\"a,b\""},
        {{"tab\there"}, "\"tab\there\""},
        {{""}, "\"\""},
        {{"a", "", "b"}, "a,,b"},
        {{}, ""},
        {{"ação"}, "ação"},
    };
    for (const CommaCase& c : cases) {
        SCOPED_TRACE(c.Text);
        TStringList list;
        for (const QString& item : c.Items)
            list.Add(item);
        EXPECT_EQ(list.CommaText(), QString::fromUtf8(c.Text));
        TStringList back;
        back.SetCommaText(list.CommaText());
        EXPECT_EQ(back.Lines(), c.Items);
    }
}

TEST(StringList, SetCommaTextSplitsOnCommasAndBlanksOutsideQuotes)
{
    // Blanks around a comma belong to that one separator, but two commas enclose an empty item and
    // a comma at either end adds one. A closing quote ends its item even when no separator
    // follows, so "x y"z gives two items. An unclosed quote runs to the end of the text.
    const CommaCase cases[] = {
        {{"a", "b", "c"}, "a,b,c"},
        {{"a", "b", "c"}, "a b c"},
        {{"a", "b"}, "a, b"},
        {{"a", "b"}, "  a  ,  b  "},
        {{"a b", "c"}, "\"a b\",c"},
        {{"a", "", "b"}, "a,,b"},
        {{"a", ""}, "a,"},
        {{"", "a"}, ",a"},
        {{}, ""},
        {{}, "   "},
        {{"x y", "z"}, "\"x y\"z"},
        {{"open"}, "\"open"},
        {{"um", "dois três"}, "um \"dois três\""},
    };
    for (const CommaCase& c : cases) {
        SCOPED_TRACE(c.Text);
        // The old item must vanish, even when the new text yields no items.
        TStringList list{"old"};
        list.SetCommaText(QString::fromUtf8(c.Text));
        EXPECT_EQ(list.Lines(), c.Items);
    }
}

} // namespace
