/*
 * Pins down how net turns text into parts of a URL: single components, whole queries, a query
 * joined to an existing URL, and path segments. Expected values are written out in full, so a
 * change in which characters get escaped shows up at once.
 */
#include "net/NetExceptions.h"
#include "net/UrlEncoding.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct EncodingCase
{
    const char* value;
    const char* encoded;
};

class EncodeUrlComponentTest : public ::testing::TestWithParam<EncodingCase>
{
};

TEST_P(EncodeUrlComponentTest, EncodesAllButUnreserved)
{
    EXPECT_EQ(
        net::EncodeUrlComponent(QString::fromUtf8(GetParam().value)), QString::fromUtf8(GetParam().encoded));
}

// Bytes are escaped after conversion to UTF-8, so the single letter ã becomes %C3%A3. A space
// becomes %20 and a real plus sign %2B, which keeps the two apart even for servers that read + as
// a space.
INSTANTIATE_TEST_SUITE_P(Values, EncodeUrlComponentTest,
    ::testing::Values(EncodingCase{"12.345.678/0001-90", "12.345.678%2F0001-90"},
        EncodingCase{"a b", "a%20b"}, EncodingCase{"a+b", "a%2Bb"}, EncodingCase{"k=v&x=y", "k%3Dv%26x%3Dy"},
        EncodingCase{"?#%", "%3F%23%25"}, EncodingCase{"São Paulo", "S%C3%A3o%20Paulo"},
        EncodingCase{"-._~AZaz09", "-._~AZaz09"}, EncodingCase{"\r\n", "%0D%0A"}, EncodingCase{"", ""}));

TEST(UrlEncodingTest, BuildsQueryInOrderWithKeysAndValuesEncoded)
{
    const net::QueryItems items = {{QStringLiteral("grupo"), QStringLiteral("G 1")},
        {QStringLiteral("cnpj"), QStringLiteral("12.345/0001")}, {QStringLiteral("a&b"), QStringLiteral("")}};
    // An empty value keeps its equals sign.
    EXPECT_EQ(net::BuildQuery(items), QStringLiteral("grupo=G%201&cnpj=12.345%2F0001&a%26b="));
}

TEST(UrlEncodingTest, AppendsQueryToUrlWithOrWithoutOne)
{
    const net::QueryItems items = {{QStringLiteral("UF"), QStringLiteral("SP")}};
    EXPECT_EQ(net::WithQuery(QStringLiteral("http://h/p"), items), QStringLiteral("http://h/p?UF=SP"));
    EXPECT_EQ(
        net::WithQuery(QStringLiteral("http://h/p?a=1"), items), QStringLiteral("http://h/p?a=1&UF=SP"));
    // A URL that already ends in ? gets no & before the first item.
    EXPECT_EQ(net::WithQuery(QStringLiteral("http://h/p?"), items), QStringLiteral("http://h/p?UF=SP"));
    EXPECT_EQ(net::WithQuery(QStringLiteral("http://h/p"), {}), QStringLiteral("http://h/p"));
}

TEST(UrlEncodingTest, PathSegmentKeepsSeparatorsInsideTheValue)
{
    EXPECT_EQ(net::EncodePathSegment(QStringLiteral("ab/../c?d#e")), QStringLiteral("ab%2F..%2Fc%3Fd%23e"));
    EXPECT_EQ(net::EncodePathSegment(QStringLiteral("3f1c-9a")), QStringLiteral("3f1c-9a"));
}

TEST(UrlEncodingTest, PathSegmentRefusesValuesThatNameAnotherResource)
{
    // Dots are unreserved, so escaping would leave "." and ".." as they are, and URL resolution
    // would then step to another path. They are refused instead, as is an empty segment.
    for (const char* value : {"", ".", ".."})
        EXPECT_THROW(net::EncodePathSegment(QString::fromLatin1(value)), net::EInvalidRequest) << value;
}

} // namespace
