#include "net/Json.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

using net::ParseJSONValue;
using net::TJSONValue;

TEST(Json, ObjectsKeepTheirPairsInTheDocumentsOrder)
{
    const QString text = QStringLiteral(R"({"z":1,"b":{"y":"é","a":[true,null,-1.5e3]},"a":""})");
    const auto v = ParseJSONValue(text);
    ASSERT_TRUE(v);
    ASSERT_EQ(v->Pairs().size(), 3u);
    EXPECT_EQ(v->Pairs()[0].Name, "z");
    EXPECT_EQ(v->Pairs()[1].Name, "b");
    EXPECT_EQ(v->Pairs()[2].Name, "a");
    // Numbers keep their text; written back the document is the same.
    EXPECT_EQ(v->Find(QStringLiteral("b"))->Find(QStringLiteral("a"))->Items()[2].Value(), "-1.5e3");
    EXPECT_EQ(v->ToJSON(), text);
}

TEST(Json, BuiltObjectsWriteTheirPairsInTheOrderAdded)
{
    TJSONValue inner = TJSONValue::Object();
    inner.AddPair(QStringLiteral("type"), QStringLiteral("Free"));
    TJSONValue list = TJSONValue::Array();
    list.Add(TJSONValue::Number(QStringLiteral("2"))).Add(TJSONValue::Boolean(false)).Add(TJSONValue());
    TJSONValue v = TJSONValue::Object();
    v.AddPair(QStringLiteral("Type"), QStringLiteral("Asset"))
        .AddPair(QStringLiteral("name"), QStringLiteral("a \"b\" \\ \n\t\x01/ç"))
        .AddPair(QStringLiteral("shipping"), std::move(inner))
        .AddPair(QStringLiteral("list"), std::move(list));
    const QString text = v.ToJSON();
    EXPECT_EQ(text,
        QStringLiteral(
            R"({"Type":"Asset","name":"a \"b\" \\ \n\t\u0001/ç","shipping":{"type":"Free"},"list":[2,false,null]})"));
    const auto back = ParseJSONValue(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->Find(QStringLiteral("name"))->Value(), QStringLiteral("a \"b\" \\ \n\t\x01/ç"));
}

TEST(Json, EscapesAreRead)
{
    const auto v = ParseJSONValue(QStringLiteral(R"(["\u00e7\ud83d\ude00\/\b\f\r"])"));
    ASSERT_TRUE(v);
    EXPECT_EQ(v->Items()[0].Value(), QStringLiteral("ç\U0001F600/\b\f\r"));
}

// A hostile answer cannot exhaust the stack.
TEST(Json, NestingIsLimited)
{
    auto nested = [](int depth) -> QString { return QString(depth, QLatin1Char('[')) + QString(depth, QLatin1Char(']')); };
    EXPECT_TRUE(ParseJSONValue(nested(200)));
    EXPECT_FALSE(ParseJSONValue(nested(300)));
}

struct NotJson
{
    const char* name;
    const char* text;
};

class JsonRefused : public ::testing::TestWithParam<NotJson>
{
};

TEST_P(JsonRefused, IsNotAValue)
{
    EXPECT_FALSE(ParseJSONValue(QString::fromUtf8(GetParam().text)));
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonRefused,
    ::testing::Values(NotJson{"Empty", ""}, NotJson{"Spaces", "  "},
        NotJson{"HtmlPage", "<html><body>Login</body></html>"}, NotJson{"CutShort", R"({"id":"abc","short)"},
        NotJson{"MissingBrace", R"({"a":1)"}, NotJson{"TrailingText", R"({"a":1} x)"},
        NotJson{"TrailingComma", R"({"a":1,})"}, NotJson{"SingleQuotes", "{'a':1}"},
        NotJson{"BareWord", "OK"}, NotJson{"LeadingZero", "01"}, NotJson{"LoneMinus", "-"},
        NotJson{"BadEscape", R"(["\x"])"}, NotJson{"ShortUnicode", R"(["\u12"])"},
        NotJson{"ControlInString", "[\"a\nb\"]"}, NotJson{"NameNotString", "{a:1}"}),
    [](const ::testing::TestParamInfo<NotJson>& info) { return std::string(info.param.name); });

} // namespace
