/*
 * Checks the conversion between Windows-1252 bytes and Unicode text in both directions. A round
 * trip over the full byte range shows that decoding loses nothing, a table then pins exact values,
 * and the last test covers text that has no byte in the code page.
 */
#include "support/QtPrinters.h"

#include "rtl/CodePage.h"

#include <gtest/gtest.h>

using namespace rtl;

namespace {

TEST(CodePage, EveryByteRoundTrips)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int b = 0; b < 256; ++b) {
        const QByteArray byte(1, char(b));
        const QString text = Cp1252ToUnicode(byte);
        ASSERT_EQ(text.size(), 1) << b;
        EXPECT_EQ(UnicodeToCp1252(text), byte) << b;
    }
}

TEST(CodePage, TheWindowsRange)
{
    const std::pair<unsigned char, char16_t> cases[] = {
        {0x41, u'A'},
        {0x80, u'€'},
        {0x81, 0x0081},
        {0x8A, u'Š'},
        {0x8D, 0x008D},
        {0x93, u'“'},
        {0x96, u'–'},
        {0x99, u'™'},
        {0x9F, u'Ÿ'},
        {0xA0, 0x00A0},
        {0xC7, u'Ç'},
        {0xE3, u'ã'},
        {0xFF, u'ÿ'},
    };
    for (const auto& [byte, unicode] : cases) {
        SCOPED_TRACE(int(byte));
        EXPECT_EQ(Cp1252ToUnicode(QByteArray(1, char(byte))), QString(QChar(unicode)));
    }
    EXPECT_EQ(Cp1252ToUnicode("Jo\xe3o"), QStringLiteral("João"));
    EXPECT_EQ(UnicodeToCp1252(QStringLiteral("€ ação")), QByteArray("\x80 a\xe7\xe3o"));
}

TEST(CodePage, UnmappableBecomesQuestionMark)
{
    EXPECT_EQ(UnicodeToCp1252(QStringLiteral("a→b")), QByteArray("a?b"));
    EXPECT_EQ(UnicodeToCp1252(QStringLiteral("日本")), QByteArray("??"));
    // The emoji is a surrogate pair, two QChars, yet must give a single question mark.
    EXPECT_EQ(UnicodeToCp1252(QStringLiteral("x\U0001F600y")), QByteArray("x?y"));
    // The C1 controls that the code page replaced with printable characters.
    EXPECT_EQ(UnicodeToCp1252(QString(QChar(0x0080))), QByteArray("?"));
    EXPECT_EQ(UnicodeToCp1252(QString(QChar(0x009F))), QByteArray("?"));
}

} // namespace
