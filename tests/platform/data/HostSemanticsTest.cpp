/*
 * Asks the database, through the data layer, questions written in Oracle's SQL dialect and checks
 * that the answers are Oracle's where PostgreSQL's own would differ. Most checks are rows in
 * tables: a statement, its bound values and the expected text of the first field. One
 * parameterized test runs them all, with the server clock frozen so that sysdate has a known
 * value. Separate tests cover quoted aliases, values passed through anonymous blocks and rownum
 * inside a block.
 */
#include "DataFixture.h"
#include "support/CaseName.h"

#include "data/Field.h"
#include "data/Param.h"
#include "rtl/Exceptions.h"
#include "rtl/Variant.h"

#include <gtest/gtest.h>

#include <vector>

// The host database's answers to its own idioms, asked through the data layer
// (translation and binding), with the session date format DD/MM/YYYY.
namespace {

using datatest::DataTest;
using rtl::Variant;

// A value for one named parameter, the name given without its colon.
struct Bound
{
    const char* name;
    Variant value;
};

struct SemanticsCase
{
    const char* name;
    const char* sql;
    // One entry serves every place where the name occurs; the optional filters use :p twice and
    // bind it once.
    std::vector<Bound> params;
    // The first field of the first row as AsString gives it (Brazilian
    // settings: "3,5"); "<null>" for NULL.
    const char* expected;
};

// GoogleTest calls this to describe the parameter in its output; without it the struct would
// appear as raw bytes.
void PrintTo(const SemanticsCase& c, std::ostream* os)
{
    *os << c.name;
}

// Adds two things to the base tables: public.conv for the conversion cases and a fixed clock for
// the ones that use sysdate.
class HostSemantics : public DataTest, public ::testing::WithParamInterface<SemanticsCase>
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec(conn(), "create table public.conv (codigo varchar(10), valor numeric)");
        // The leading zero in '07' is what tells the two kinds of comparison apart: as a number it
        // equals 7, as text it does not equal '7'.
        exec(conn(), "insert into public.conv values ('07', 7), ('10', 10)");
        // Sysdate now reads 05/03/2024 10:00, which the sysdate cases have built into their
        // expected values.
        exec(conn(), "select compat.set_server_clock('2024-03-05 10:00:00')");
    }
    // The clock is reset first, while the base fixture still has its connection open.
    void TearDown() override
    {
        exec(conn(), "select compat.reset_server_clock()");
        DataTest::TearDown();
    }
};

// Runs one case from the tables below. The statement goes through query(), so translation and
// binding both take part in the answer.
TEST_P(HostSemantics, GiveTheHostsAnswer)
{
    const SemanticsCase& c = GetParam();
    // Texts such as "Feijão" are UTF-8 in the source, so names and statements are converted
    // explicitly.
    data::TQuery* q = query(QString::fromUtf8(c.sql));
    for (const Bound& p : c.params)
        q->ParamByName(QString::fromUtf8(p.name))->SetValue(p.value);
    q->Open();
    // Must stop here when there is no row, because the next lines read a field of the first one.
    ASSERT_FALSE(q->IsEmpty()) << c.sql;
    const data::TField* f = q->Fields(0);
    // AsString alone could not tell a null from an empty text, so a null is spelled out as
    // "<null>".
    EXPECT_EQ(f->IsNull() ? std::string("<null>") : f->AsString().toStdString(), c.expected) << c.sql;
}

// Item 1 is dated 05/03/2024 10:20:30, item 3 31/01/2024, and item 2 has no date. 31/01 has no
// month-first reading at all, while 05/03 read month first would be 3 May and match nothing. The
// between case works the same way: up to 1 February it includes item 3, up to 2 January it would
// not. The last cases go the other way, from date to text, and expect the session format without
// the time.
const SemanticsCase dateCases[] = {
    {"literal_reads_day_first", "select count(*) from public.item where trunc(data) = '05/03/2024'", {}, "1"},
    {"literal_day_31", "select id from public.item where trunc(data) = '31/01/2024'", {}, "3"},
    {"literal_compared_with_column", "select id from public.item where data > '01/03/2024'", {}, "1"},
    {"literal_with_time", "select id from public.item where data = '05/03/2024 10:20:30'", {}, "1"},
    {"bound_text_reads_day_first", "select id from public.item where trunc(data) = :p",
        {{"p", Variant(QStringLiteral("05/03/2024"))}}, "1"},
    {"bound_text_day_31", "select id from public.item where trunc(data) = :p",
        {{"p", Variant(QStringLiteral("31/01/2024"))}}, "3"},
    {"bound_text_between", "select count(*) from public.item where data between :a and :b",
        {{"a", Variant(QStringLiteral("01/01/2024"))}, {"b", Variant(QStringLiteral("01/02/2024"))}}, "1"},
    {"concatenated_date_in_session_format", "select data || '' from public.item where id = 1", {},
        "05/03/2024"},
    {"date_after_text", "select 'em ' || data from public.item where id = 3", {}, "em 31/01/2024"},
    {"to_char_without_format", "select to_char(data) from public.item where id = 1", {}, "05/03/2024"},
};
INSTANTIATE_TEST_SUITE_P(DatesAsText, HostSemantics, ::testing::ValuesIn(dateCases), testsupport::CaseName());

// PostgreSQL divides integers to an integer, so 7/2 would give 3 instead of 3,5, and 1/24 would
// give 0 and leave sysdate at 10:00 instead of 09:00. An exact quotient must still read "2", with
// no trailing zeros. In the last case the branch with 1/0 is not taken and must raise nothing; the
// other one gives 4/8 = 0,5.
const SemanticsCase divisionCases[] = {
    {"whole_numbers", "select 7/2 from dual", {}, "3,5"},
    {"exact_quotient_stays_whole", "select 6/3 from dual", {}, "2"},
    {"count_over_three_rows", "select count(*)/2 from public.item", {}, "1,5"},
    {"integer_column", "select qtde/4 from public.item where id = 1", {}, "2,5"},
    {"bound_integers", "select :a / :b from dual", {{"a", Variant(qint64(7))}, {"b", Variant(qint64(2))}},
        "3,5"},
    {"sysdate_minus_one_hour", "select to_char(sysdate - 1/24, 'DD/MM/YYYY HH24:MI') from dual", {},
        "05/03/2024 09:00"},
    {"date_plus_half_day", "select to_char(trunc(data) + 1/2, 'HH24:MI') from public.item where id = 3", {},
        "12:00"},
    {"division_by_zero_in_case_not_taken", "select case when 1 = 0 then 1/0 else 4/8 end from dual", {},
        "0,5"},
};
INSTANTIATE_TEST_SUITE_P(
    NumberDivision, HostSemantics, ::testing::ValuesIn(divisionCases), testsupport::CaseName());

// The difference of two dates is a number of days with the time as a fraction. For item 1,
// 10:20:30 is 37230 seconds, and 37230 / 86400 rounds to 0,430903. From 31/01 to 05/03/2024 there
// are 34 days, as February has 29, plus that same fraction. The frozen clock gives (10:00 - 00:00)
// * 24 = 10 hours.
const SemanticsCase dateDifferenceCases[] = {
    {"days_with_time_as_fraction", "select round(data - trunc(data), 6) from public.item where id = 1", {},
        "0,430903"},
    {"whole_days", "select a.data - b.data from public.item a, public.item b where a.id = 1 and b.id = 3", {},
        "34,4309027777778"},
    {"hours_from_days", "select round((sysdate - trunc(sysdate)) * 24) from dual", {}, "10"},
    {"same_date_is_zero", "select data - data from public.item where id = 3", {}, "0"},
    {"null_date_gives_null", "select data - sysdate from public.item where id = 2", {}, "<null>"},
};
INSTANTIATE_TEST_SUITE_P(
    DateMinusDate, HostSemantics, ::testing::ValuesIn(dateDifferenceCases), testsupport::CaseName());

// An empty text counts as null, so '' = '' is not true and the count is 0. Wrapping a result in
// nvl(..., 'nulo') or nvl(..., -1) makes the null visible as a value. A null next to real text
// simply disappears: 'a' || null || 'b' is "ab". Greatest and least must give null as soon as one
// argument is null, whereas PostgreSQL skips nulls and would answer 3 and 5 in the two cases here.
const SemanticsCase emptyTextCases[] = {
    {"empty_literal_is_null", "select case when '' is null then 'sim' else 'nao' end from dual", {}, "sim"},
    {"empty_literal_not_equal_to_itself", "select count(*) from dual where '' = ''", {}, "0"},
    {"null_concatenated_with_null", "select nvl(null || null, 'nulo') from dual", {}, "nulo"},
    {"empty_concatenated_with_empty", "select nvl('' || '', 'nulo') from dual", {}, "nulo"},
    {"null_column_concatenated",
        "select nvl(to_char(data) || to_char(qtde), 'nulo') from public.item where id = 2", {}, "nulo"},
    {"text_beside_null_kept", "select 'a' || null || 'b' from dual", {}, "ab"},
    {"substr_past_the_end", "select nvl(substr('abc', 5), 'nulo') from dual", {}, "nulo"},
    {"substr_inside", "select substr('abcdef', 2, 3) from dual", {}, "bcd"},
    {"substr_to_the_end", "select substr(nome, 7) from public.item where id = 3", {}, "integral"},
    {"substr_of_a_number", "select substr(valor, 1, 2) from public.item where id = 1", {}, "12"},
    {"greatest_with_null", "select nvl(greatest(1, null, 3), -1) from dual", {}, "-1"},
    {"least_with_null", "select nvl(least(qtde, 5), -1) from public.item where id = 2", {}, "-1"},
    {"greatest_of_numbers", "select greatest(2, 5.5, 3) from dual", {}, "5,5"},
    {"least_of_texts", "select least('b', 'a', 'c') from dual", {}, "a"},
    {"greatest_of_dates",
        "select to_char(greatest(data, '01/04/2024'), 'DD/MM/YYYY') from public.item "
        "where id = 1",
        {}, "01/04/2024"},
    {"length_of_empty", "select nvl(length(''), -1) from dual", {}, "-1"},
    {"bound_empty_is_null", "select case when :p is null then 'sim' else 'nao' end from dual",
        {{"p", Variant(QString())}}, "sim"},
};
INSTANTIATE_TEST_SUITE_P(
    EmptyTextIsNull, HostSemantics, ::testing::ValuesIn(emptyTextCases), testsupport::CaseName());

// A parameter inside nvl or beside "is null" gives the server no column to take a type from. In
// the optional filters, a null or empty :p switches the condition off and all 3 items count; a
// given value leaves 1. The text "2" must still compare with a numeric id, and "31/01/2024" with a
// date, day first.
const SemanticsCase untypedCases[] = {
    {"nvl_of_bound_text", "select nvl(:p, 'x') from dual", {{"p", Variant(QStringLiteral("abc"))}}, "abc"},
    {"nvl_of_bound_empty", "select nvl(:p, 'x') from dual", {{"p", Variant(QString())}}, "x"},
    {"nvl_of_bound_null", "select nvl(:p, 'x') from dual", {{"p", Variant::Null()}}, "x"},
    {"nvl_of_null_literal", "select nvl(null, 'x') from dual", {}, "x"},
    {"nvl_of_column_kept", "select nvl(nome, 'x') from public.item where id = 2", {}, "Feijão"},
    {"nvl_of_number_column", "select nvl(qtde, 0) from public.item where id = 2", {}, "0"},
    {"optional_filter_given", "select count(*) from public.item where (:p is null or nome = :p)",
        {{"p", Variant(QStringLiteral("Arroz"))}}, "1"},
    {"optional_filter_empty", "select count(*) from public.item where (:p is null or nome = :p)",
        {{"p", Variant(QString())}}, "3"},
    {"optional_filter_null", "select count(*) from public.item where (:p is null or nome = :p)",
        {{"p", Variant::Null()}}, "3"},
    {"optional_filter_on_number", "select count(*) from public.item where (:p is null or id = :p)",
        {{"p", Variant(QStringLiteral("2"))}}, "1"},
    {"optional_filter_on_date", "select id from public.item where (:p is null or trunc(data) = :p)",
        {{"p", Variant(QStringLiteral("31/01/2024"))}}, "3"},
    {"optional_filter_not_null_form", "select count(*) from public.item where (:p is not null and nome = :p)",
        {{"p", Variant(QStringLiteral("Feijão"))}}, "1"},
};
INSTANTIATE_TEST_SUITE_P(
    UntypedText, HostSemantics, ::testing::ValuesIn(untypedCases), testsupport::CaseName());

// When text meets a number, the text is converted: 7 finds '07', and codigo > 8 finds only '10'.
// Compared as text, both '07' and '10' sort before '8' and the count would be 0. With like, upper
// or to_char it is the number or date that becomes text, so 10 matches '1%' and item 3's date
// matches '%/01/2024'. A null matches no pattern, not even '%', which leaves 2 of the 3 items.
const SemanticsCase conversionCases[] = {
    {"text_column_with_bound_integer", "select count(*) from public.conv where codigo = :p",
        {{"p", Variant(qint64(7))}}, "1"},
    {"text_column_with_bound_float", "select count(*) from public.conv where codigo = :p",
        {{"p", Variant(10.0)}}, "1"},
    {"text_column_with_number_literal", "select count(*) from public.conv where codigo = 7", {}, "1"},
    {"text_column_ordered_as_number", "select count(*) from public.conv where codigo > 8", {}, "1"},
    {"number_column_with_bound_text", "select count(*) from public.conv where valor = :p",
        {{"p", Variant(QStringLiteral("7"))}}, "1"},
    {"number_with_text_column", "select count(*) from public.conv where valor = codigo", {}, "2"},
    {"text_of_number_with_bound_integer", "select count(*) from public.item where to_char(id) = :p",
        {{"p", Variant(qint64(2))}}, "1"},
    {"upper_of_number", "select count(*) from public.conv where upper(valor) like '%0%'", {}, "1"},
    {"number_like_text", "select count(*) from public.conv where valor like '1%'", {}, "1"},
    {"integer_like_text", "select id from public.item where qtde like '%0'", {}, "1"},
    {"date_like_text", "select id from public.item where data like '%/01/2024'", {}, "3"},
    {"null_number_matches_no_pattern", "select count(*) from public.item where valor like '%'", {}, "2"},
    {"null_date_matches_no_pattern", "select count(*) from public.item where data like '%'", {}, "2"},
};
INSTANTIATE_TEST_SUITE_P(
    ImplicitConversions, HostSemantics, ::testing::ValuesIn(conversionCases), testsupport::CaseName());

// Rownum caps the rows that pass the other conditions, wherever it stands among them. With :n = 5
// the cap is not reached, and valor > 1 alone leaves 2. Outside an ordered view the cap acts after
// the sort, so the highest id, 3, comes first. In the subquery the name filter acts before the
// cap; otherwise the single row kept might be one that does not begin with F.
const SemanticsCase rownumCases[] = {
    {"first_row", "select count(*) from (select id from public.item where rownum = 1)", {}, "1"},
    {"at_most_n", "select count(*) from (select id from public.item where rownum <= 2)", {}, "2"},
    {"fewer_than_n", "select count(*) from (select id from public.item where rownum < 3)", {}, "2"},
    {"with_other_conditions",
        "select count(*) from (select id from public.item where valor > 1 and rownum <= :n and id > 0)",
        {{"n", Variant(qint64(5))}}, "2"},
    {"top_of_an_ordered_view",
        "select id from (select id from public.item order by id desc) where rownum = 1", {}, "3"},
    {"in_a_subquery",
        "select nome from public.item where id = (select id from public.item where rownum = 1 "
        "and nome like 'F%')",
        {}, "Feijão"},
};
INSTANTIATE_TEST_SUITE_P(Rownum, HostSemantics, ::testing::ValuesIn(rownumCases), testsupport::CaseName());

// A quoted alias names its field as written; FieldByName still ignores case,
// and SQL that quotes the name back finds the column.
TEST_F(HostSemantics, QuotedAliasesKeepTheirSpelling)
{
    data::TQuery* q
        = query("select nome \"Nome do Cliente\", valor \"Descrição\", qtde \"QTDE\", id from public.item "
                "where id = 1");
    q->Open();
    // The unquoted id is reported in upper case, while the quoted names keep their case, spaces
    // and accents.
    EXPECT_EQ(q->FieldNames(), QStringList({"Nome do Cliente", "Descrição", "QTDE", "ID"}));
    EXPECT_EQ(q->FieldByName("NOME DO CLIENTE"), q->Fields(0));
    // Ignoring case has to work for accented letters too, not just for ASCII.
    EXPECT_EQ(q->FieldByName("descrição"), q->Fields(1));

    // Puts the reported field name back between quotes, as code that builds a filter or an order
    // by from a field would. A name changed in any letter would find no column.
    data::TQuery* back
        = query(QStringLiteral("select * from (select nome \"Nome do Cliente\" from public.item) "
                               "where \"%1\" = 'Arroz' order by \"%1\"")
                    .arg(q->Fields(0)->FieldName()));
    back->Open();
    EXPECT_EQ(back->RecordCount(), 1);
    EXPECT_EQ(back->FieldByName("Nome do Cliente")->AsString(), "Arroz");
}

// Any value is storable through an anonymous block, its dollar quote included.
class BlockValues : public DataTest, public ::testing::WithParamInterface<const char*>
{
};

// Passes a value through a block and compares it character by character with what was stored.
TEST_P(BlockValues, AreStoredAsGiven)
{
    const QString value = QString::fromUtf8(GetParam());
    // The block commits by itself, which lets seen() find the row from outside this session.
    data::TQuery* q = query("BEGIN INSERT INTO public.item (id, nome) VALUES (9, :nome); COMMIT; END;");
    q->ParamByName("nome")->SetAsString(value);
    q->ExecSQL();
    EXPECT_EQ(seen("select nome from public.item where id = 9"), value.toStdString());
}

// PostgreSQL ends a dollar-quoted body at the next occurrence of its tag, so a value holding the
// same tag would cut the block short. These values hold tags of that form, bare $$ and text that
// looks like the end of a block. Test names may contain only letters, digits and underscores, so
// the cases are named by index: value_0, value_1 and so on.
INSTANTIATE_TEST_SUITE_P(Quotes, BlockValues,
    ::testing::Values(
        "a $velmoro$ b", "$velmoro$", "x $velmoro_q1$ $velmoro$ y", "it's $$ ; END; $x$", "$velmoro1$"),
    [](const ::testing::TestParamInfo<const char*>& info) { return "value_" + std::to_string(info.index); });

TEST_F(HostSemantics, RownumInABlockTakesTheFirstRow)
{
    // The table has three items, and the block needs a single one for v. The condition must
    // therefore be translated inside the block body as well, not just in plain queries.
    data::TQuery* q = query("DECLARE v NUMBER; BEGIN SELECT id INTO v FROM public.item WHERE ROWNUM = 1; "
                            "INSERT INTO public.conv (codigo, valor) VALUES ('r', v); END;");
    q->ExecSQL();
    // The block has no COMMIT, so the row is counted with scalar(), which also sees what this
    // session has pending.
    EXPECT_EQ(scalar("select count(*) from public.conv where codigo = 'r'"), "1");
}

} // namespace
