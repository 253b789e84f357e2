/*
 * Converts text between code page 1252 and Unicode over one table, High: decoding indexes it by
 * byte, encoding searches it. Values outside 0x80..0x9F are the same on both sides. Each byte
 * survives a round trip because High has no duplicates and none of its entries lies in the ranges
 * ToByte passes straight through.
 */
#include "rtl/CodePage.h"

#include <QList>

namespace rtl {

namespace {

// 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr char16_t High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98
};

char ToByte(char32_t codePoint)
{
    if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
        return char(codePoint);
    // U+20AC is found at index 0 and becomes 0x80; U+0080 is not in the table and becomes '?'.
    for (int i = 0; i < 32; ++i) {
        if (High[i] == codePoint)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString Cp1252ToUnicode(const QByteArray& bytes)
{
    QString result;
    result.reserve(bytes.size());
    for (const char byte : bytes) {
        // Plain char may be signed, which would make bytes from 0x80 up negative and break the
        // comparison and the index.
        const auto b = static_cast<unsigned char>(byte);
        result += QChar(b >= 0x80 && b < 0xA0 ? High[b - 0x80] : char16_t(b));
    }
    return result;
}

QByteArray UnicodeToCp1252(const QString& text)
{
    QByteArray result;
    result.reserve(text.size());
    // UCS-4 joins surrogate pairs, so a character beyond U+FFFF gives one '?' instead of two.
    const QList<uint> codePoints = text.toUcs4();
    for (const uint codePoint : codePoints)
        result += ToByte(char32_t(codePoint));
    return result;
}

} // namespace rtl
