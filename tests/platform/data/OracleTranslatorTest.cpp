/*
 * Checks the translation of Oracle statements into PostgreSQL on two levels: the exact text and
 * flags that come out, and what that text does when a server runs it. The table-driven suites pass
 * one row at a time to TranslateStatement and compare the result character by character, so a
 * change in blanks or letter case counts as a failure. Further tests cover parameter numbering,
 * the cutting of blocks into pieces and the cache. The last fixture sends translated text to a
 * live database and compares the values that come back, which catches a rewrite that looks right
 * but means something else.
 */
#include "data/OracleTranslator.h"
#include "support/CaseName.h"
#include "rtl/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using data::OracleTranslator;
using data::Translate;

// One input with its exact expected output, shared by the statement table and the block table. The
// pointers refer to string literals, so rows can be copied freely without any question of
// ownership.
struct RewriteCase
{
    const char* name;
    // Read as UTF-8 by the tests, which matters for rows with accented aliases such as "Número".
    const char* oracle;
    // Compared byte for byte. Leftover blanks belong to the expectation: removing "rownum <= :n
    // and" leaves two blanks after "where".
    const char* postgres;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RewriteCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const RewriteCase& c, std::ostream* os)
{
    *os << c.name;
}

// Carries no state of its own. TranslatorBlock derives from it to reuse the parameter type with
// another table.
class TranslatorRewrite : public ::testing::TestWithParam<RewriteCase>
{
};

TEST_P(TranslatorRewrite, GivesThePostgreSqlText)
{
    const RewriteCase& c = GetParam();
    // The left side is a std::string, so the comparison with the char pointer is by content and
    // not by address.
    EXPECT_EQ(
        OracleTranslator::TranslateStatement(QString::fromUtf8(c.oracle)).Text.toStdString(), c.postgres);
}

// Rows with equal input and output guard against rewriting too much, such as a column that merely
// begins with a function's name. DECODE becomes CASE with IS NOT DISTINCT FROM because DECODE
// treats two nulls as equal; each argument keeps its leading blank, so "decode(a, 1" yields "(
// 1)". A row limit moves to the end of its own query: "rownum < 4" lets rows 1 to 3 through and
// gives LIMIT 3, while "rownum < :n" has to leave the subtraction to the server. Beside a UNION
// both halves need parentheses, or LIMIT would apply to the combined result.
const RewriteCase rewriteCases[] = {
    {"package_three_parts_adds_parens", "SELECT VORTA.PKG_VORTA.get_NO_INSERT FROM DUAL",
        "SELECT PKG_VORTA.get_NO_INSERT() FROM DUAL"},
    {"package_call_inside_nvl",
        "SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT, NVL(vorta.pkg_vorta.get_NO_UPDATE,0) "
        "NO_UPDATE from DUAL",
        "SELECT NVL(pkg_vorta.get_NO_INSERT(),0) NO_INSERT, NVL(pkg_vorta.get_NO_UPDATE(),0) NO_UPDATE from "
        "DUAL"},
    {"package_with_arguments_keeps_them", "select vorta.pkg_erro.mensagem_erro(:1) MSG from dual",
        "select pkg_erro.mensagem_erro(:1) MSG from dual"},
    {"package_two_parts", "select PKG_VORTA.Get_Empresa EMPRESA from dual",
        "select PKG_VORTA.Get_Empresa() EMPRESA from dual"},
    {"package_as_column_alias_source", "select VORTA.PKG_VORTA.Get_Empresa EMPRESA from dual",
        "select PKG_VORTA.Get_Empresa() EMPRESA from dual"},
    {"schema_table_column_untouched", "SELECT P.CODIGO_EMPRESA FROM VORTA_VEN.PEDIDO P",
        "SELECT P.CODIGO_EMPRESA FROM VORTA_VEN.PEDIDO P"},
    {"sysdate", "SELECT SYSDATE \"Data\" FROM DUAL", "SELECT compat.sysdate() \"Data\" FROM DUAL"},
    {"sysdate_arithmetic", "delete VORTA.CACHE_CADASTRO where data <= trunc(sysdate-2)",
        "delete FROM VORTA.CACHE_CADASTRO where data <= trunc(compat.sysdate()-2)"},
    {"user_and_quoted_alias", "select user \"USER\" from dual",
        "select compat.session_user_upper() \"user\" from dual"},
    {"uid", "select uid \"CODIGO_USER\" from dual", "select compat.session_uid() \"codigo_user\" from dual"},
    {"user_in_condition", "SELECT P.PREFERENCIA FROM VORTA.PREFERENCIA_USUARIO P WHERE P.USERNAME = USER",
        "SELECT P.PREFERENCIA FROM VORTA.PREFERENCIA_USUARIO P WHERE P.USERNAME = "
        "compat.session_user_upper()"},
    {"column_named_like_function_after_dot", "select t.user_id, x.sysdate_col from t, x",
        "select t.user_id, x.sysdate_col from t, x"},
    {"nextval", "SELECT VORTA.SQ_PREFERENCIA_USUARIO.NEXTVAL SEQUENCIAL FROM DUAL",
        "SELECT nextval('vorta.sq_preferencia_usuario') SEQUENCIAL FROM DUAL"},
    {"currval_without_schema", "select sq_x.currval from dual", "select currval('sq_x') from dual"},
    {"delete_without_from", "DELETE VORTA.CLAUSULA_IN WHERE CHAVE = :Chave",
        "DELETE FROM VORTA.CLAUSULA_IN WHERE CHAVE = :Chave"},
    {"delete_with_from_untouched", "delete from t where a = 1", "delete from t where a = 1"},
    {"delete_in_foreign_key_untouched", "alter table t add foreign key (a) references u on delete cascade",
        "alter table t add foreign key (a) references u on delete cascade"},
    {"inline_view_gets_alias", "SELECT * FROM ( SELECT A FROM T ) WHERE A > 1",
        "SELECT * FROM ( SELECT A FROM T ) velmoro_v1 WHERE A > 1"},
    {"inline_view_at_end", "select * from (select 1 a from dual)",
        "select * from (select 1 a from dual) velmoro_v1"},
    {"inline_view_after_comma", "select * from t, (select 1 a from dual) order by 1",
        "select * from t, (select 1 a from dual) velmoro_v1 order by 1"},
    {"inline_view_close_to_the_next_word", "select * from(select 1 a from dual)order by a",
        "select * from(select 1 a from dual) velmoro_v1 order by a"},
    {"inline_view_with_alias_kept", "SELECT * FROM (SELECT A FROM T) TMP WHERE TMP.A > 1",
        "SELECT * FROM (SELECT A FROM T) TMP WHERE TMP.A > 1"},
    {"nested_inline_views", "SELECT * FROM( SELECT V.* FROM( SELECT 1 X FROM DUAL ) V )",
        "SELECT * FROM( SELECT V.* FROM( SELECT 1 X FROM DUAL ) V ) velmoro_v1"},
    {"subquery_in_where_untouched", "select a from t where b in (select b from u)",
        "select a from t where b in (select b from u)"},
    {"comma_in_select_list_untouched", "select a, (select 1 from dual) b from t",
        "select a, (select 1 from dual) b from t"},
    {"quoted_upper_case_to_lower", "SELECT \"NOME\" FROM T ORDER BY \"NUMERO_PEDIDO\"",
        "SELECT \"nome\" FROM T ORDER BY \"numero_pedido\""},
    {"quoted_mixed_case_kept", "SELECT 1 \"Data\", 2 \"Número\" FROM DUAL",
        "SELECT 1 \"Data\", 2 \"Número\" FROM DUAL"},
    {"rowid_selected", "SELECT ROWID, T.NOME FROM T", "SELECT ctid AS rowid, T.NOME FROM T"},
    {"rowid_qualified", "select t.rowid from t where t.rowid = :r",
        "select t.ctid AS rowid from t where t.ctid = :r"},
    {"decode_as_case", "select decode(a, 1, 'um', 2, 'dois', 'outro') from t",
        "select CASE WHEN (a) IS NOT DISTINCT FROM ( 1) THEN  'um' WHEN (a) IS NOT DISTINCT FROM ( 2) THEN  "
        "'dois' "
        "ELSE  'outro' END from t"},
    {"decode_nested", "select decode(a, decode(b, 1, 2), 3) from t",
        "select CASE WHEN (a) IS NOT DISTINCT FROM ( CASE WHEN (b) IS NOT DISTINCT FROM ( 1) THEN  2 END) "
        "THEN  3 "
        "END from t"},
    {"minus", "select a from t minus select a from u", "select a from t EXCEPT select a from u"},
    {"trailing_semicolon_dropped", "select 1 from dual;", "select 1 from dual"},
    {"strings_and_comments_untouched", "select 'SYSDATE USER' /* SYSDATE */ from dual -- USER",
        "select 'SYSDATE USER' /* SYSDATE */ from dual -- USER"},
    {"program_tag_kept", "SELECT /*PRG# 0263*/ A FROM T", "SELECT /*PRG# 0263*/ A FROM T"},
    {"set_role_without_password", "SET ROLE VORTA_USER IDENTIFIED BY ABC123", "SET ROLE VORTA_USER "},
    {"cast_to_number", "select cast(a as number(10,2)) from t", "select cast(a as numeric(10,2)) from t"},
    {"empty_text_is_null", "select nvl(a, '') from t where b = '' or c = 'it''s' or d = ' '",
        "select nvl(a, NULL) from t where b = NULL or c = 'it''s' or d = ' '"},
    {"null_aware_functions", "select substr(a, 1, 2), greatest(b, c), LEAST(d, e), x.substr(f) from t",
        "select compat.substr(a, 1, 2), compat.greatest(b, c), compat.least(d, e), x.substr(f) from t"},
    {"rownum_first_row", "select a from t where rownum = 1", "select a from t LIMIT 1"},
    {"rownum_with_and_after", "select a from t where rownum <= :n and b = 1",
        "select a from t where  b = 1 LIMIT :n"},
    {"rownum_with_and_before", "select a from t where b = 1 and rownum < 4",
        "select a from t where b = 1 LIMIT 3"},
    {"rownum_less_than_a_value", "select a from t where b = 1 and rownum < :n",
        "select a from t where b = 1 LIMIT (:n - 1)"},
    {"rownum_before_for_update", "select a from t where rownum = 1 for update",
        "select a from t LIMIT 1 for update"},
    {"rownum_top_of_ordered_view", "select * from (select a from t order by a) where rownum <= 10",
        "select * from (select a from t order by a) velmoro_v1 LIMIT 10"},
    {"rownum_in_subquery", "select a from t where b = (select b from u where rownum = 1)",
        "select a from t where b = (select b from u LIMIT 1)"},
    {"rownum_beside_union", "select a from t where rownum = 1 union select a from u where rownum <= 2",
        "(select a from t LIMIT 1) union (select a from u LIMIT 2)"},
    {"table_function_in_from",
        "SELECT PPL.* FROM TABLE(VORTA_VEN.PKG_TABELA_PRECO.PPL_TABELA_PRECO(:A, :B)) PPL",
        "SELECT PPL.* FROM PKG_TABELA_PRECO.PPL_TABELA_PRECO(:A, :B) PPL"},
    {"table_function_after_comma", "select x.a from t, table(pkg_x.f(t.id)) x",
        "select x.a from t, pkg_x.f(t.id) x"},
};

// The prefix is reused by the other suites in this namespace; the fixture name after it keeps the
// full test names distinct.
INSTANTIATE_TEST_SUITE_P(
    Rules, TranslatorRewrite, ::testing::ValuesIn(rewriteCases), testsupport::CaseName());

// Anonymous blocks turn into DO statements. The dollar-quoted body lets quotes inside it stand
// without doubling. A bare procedure call needs PERFORM in PL/pgSQL, while an assignment must not
// get it. SQL%ROWCOUNT has no direct counterpart, so the count is stored right after the DELETE
// and before ":n := 0", in a variable the translation declares itself. A loop over a query
// likewise needs a declared record, placed in the outermost DECLARE even when the loop sits in an
// inner block. INTO gains STRICT so that a missing row raises an error as it does in Oracle.
const RewriteCase blockCases[] = {
    {"package_procedure_call", "BEGIN VORTA.PKG_VORTA.SET_EMPRESA(:empresa); END;",
        "DO $velmoro$BEGIN PERFORM PKG_VORTA.SET_EMPRESA(:empresa); END;$velmoro$"},
    {"schema_procedure_without_parens", "BEGIN VORTA.SET_NLS_PARAMETERS; END;",
        "DO $velmoro$BEGIN PERFORM VORTA.SET_NLS_PARAMETERS(); END;$velmoro$"},
    {"sql_notfound",
        "BEGIN UPDATE T SET A = 1 WHERE B = :B; IF SQL%NOTFOUND THEN INSERT INTO T VALUES (1); END IF; END;",
        "DO $velmoro$BEGIN UPDATE T SET A = 1 WHERE B = :B; IF NOT FOUND THEN INSERT INTO T VALUES (1); END "
        "IF; "
        "END;$velmoro$"},
    {"sql_rowcount", "BEGIN DELETE T; :n := 0; IF SQL%ROWCOUNT > 1 THEN NULL; END IF; END;",
        "DO $velmoro$DECLARE velmoro_rowcount integer; BEGIN DELETE FROM T; GET DIAGNOSTICS velmoro_rowcount "
        "= "
        "ROW_COUNT; :n := 0; IF velmoro_rowcount > 1 THEN NULL; END IF; END;$velmoro$"},
    {"declare_types", "DECLARE V_ERRO VARCHAR2(250); N NUMBER := 1; D DATE; BEGIN NULL; END;",
        "DO $velmoro$DECLARE V_ERRO varchar(250); N numeric := 1; D DATE; BEGIN NULL; END;$velmoro$"},
    {"commit_done_by_the_layer", "begin delete t where a = :a; commit; end;",
        "DO $velmoro$begin delete FROM t where a = :a; NULL; end;$velmoro$"},
    {"cursor_for_loop_declares_record",
        "BEGIN DECLARE v NUMBER := 1; BEGIN FOR reg IN ( SELECT a FROM t ) LOOP UPDATE t SET b = v WHERE a = "
        "reg.a; "
        "v := v + 1; END LOOP; END; END;",
        "DO $velmoro$DECLARE reg record; BEGIN DECLARE v numeric := 1; BEGIN FOR reg IN ( SELECT a FROM t ) "
        "LOOP "
        "UPDATE t SET b = v WHERE a = reg.a; v := v + 1; END LOOP; END; END;$velmoro$"},
    {"select_into_is_strict", "DECLARE x NUMBER; BEGIN SELECT a INTO x FROM t; END;",
        "DO $velmoro$DECLARE x numeric; BEGIN SELECT a INTO STRICT x FROM t; END;$velmoro$"},
    {"raise_application_error_is_a_call",
        "BEGIN IF 1 = 1 THEN RAISE_APPLICATION_ERROR(-20001, 'x'); END IF; END;",
        "DO $velmoro$BEGIN IF 1 = 1 THEN PERFORM RAISE_APPLICATION_ERROR(-20001, 'x'); END IF; "
        "END;$velmoro$"},
    {"exception_names", "BEGIN INSERT INTO t VALUES (1); EXCEPTION WHEN DUP_VAL_ON_INDEX THEN NULL; END;",
        "DO $velmoro$BEGIN INSERT INTO t VALUES (1); EXCEPTION WHEN unique_violation THEN NULL; "
        "END;$velmoro$"},
    {"assignment_is_no_call", "DECLARE a NUMBER; BEGIN a := 1; END;",
        "DO $velmoro$DECLARE a numeric; BEGIN a := 1; END;$velmoro$"},
};

// A separate class is needed because GoogleTest ties tests and tables together by fixture. Block
// rows added to the parent's suite would run without the IsBlock check.
class TranslatorBlock : public TranslatorRewrite
{
};

TEST_P(TranslatorBlock, BecomesADoBlock)
{
    const RewriteCase& c = GetParam();
    // The whole result is kept because both the flag and the text are examined.
    const data::TranslatedSql t = OracleTranslator::TranslateStatement(QString::fromUtf8(c.oracle));
    // Checked apart from the text: a correct DO statement would still compare equal if the flag
    // were left unset.
    EXPECT_TRUE(t.IsBlock);
    EXPECT_EQ(t.Text.toStdString(), c.postgres);
}

INSTANTIATE_TEST_SUITE_P(Rules, TranslatorBlock, ::testing::ValuesIn(blockCases), testsupport::CaseName());

// COMMIT inside a block is replaced by NULL in the text, so this flag is the one trace left that a
// commit was asked for. Whoever runs the block has to act on it.
TEST(Translator, MarksTheCommitOfABlockAndNothingElse)
{
    EXPECT_TRUE(OracleTranslator::TranslateStatement("begin update t set a = 1; commit; end;").CommitAfter);
    EXPECT_FALSE(OracleTranslator::TranslateStatement("begin update t set a = 1; end;").CommitAfter);
    // Here the word and its semicolon stand inside a string literal, so a plain text search would
    // give the wrong answer.
    EXPECT_FALSE(OracleTranslator::TranslateStatement("select 'commit;' from dual").CommitAfter);
}

// The rewrite table covers the text of the same command, where the IDENTIFIED BY part is dropped.
// This covers the flag that sets it apart from an ordinary query.
TEST(Translator, SetRoleIsASessionCommand)
{
    EXPECT_TRUE(OracleTranslator::TranslateStatement("SET ROLE VORTA_USER IDENTIFIED BY X").SessionCommand);
    EXPECT_FALSE(OracleTranslator::TranslateStatement("select 1 from dual").SessionCommand);
}

// Pairs a statement with the expected CursorRead flag; the translated text is not compared here.
struct CursorCase
{
    const char* name;
    const char* sql;
    bool cursor;
};

// Being a SELECT is not enough for a cursor read. Each of the four locking clauses turns it off,
// and so does a plain read of DUAL, which yields one row even when its select list holds a
// subquery on a real table. Two reads of DUAL joined by UNION ALL yield two rows and count as a
// cursor read again, as does DUAL joined to a table. An opening parenthesis must not hide the
// SELECT behind it.
const CursorCase cursorCases[] = {
    {"PlainSelect", "select a from t where b = :b", true},
    {"InParentheses", "(select a from t)", true},
    {"ForUpdate", "select a from t where b = 1 for update", false},
    {"ForUpdateNowait", "select a from t for update nowait", false},
    {"ForShare", "select a from t for share", false},
    {"ForNoKeyUpdate", "select a from t for no key update", false},
    {"OneRowOfDual", "select sysdate from dual", false},
    {"DualWithASubquery", "select (select max(a) from t) from dual", false},
    {"DualUnionDual", "select 1 from dual union all select 2 from dual", true},
    {"DualJoined", "select t.a from dual join t on 1 = 1", true},
    {"Insert", "insert into t (a) values (:a)", false},
    {"Block", "begin update t set a = 1; end;", false},
    {"SessionSetting", "alter session set nls_date_format = 'DD/MM/YYYY'", false},
};

class TranslatorCursor : public ::testing::TestWithParam<CursorCase>
{
};

TEST_P(TranslatorCursor, SaysWhetherTheStatementIsReadThroughACursor)
{
    // The statement is added to the message because CursorCase has no PrintTo of its own to make a
    // failing row readable.
    EXPECT_EQ(
        OracleTranslator::TranslateStatement(QString::fromUtf8(GetParam().sql)).CursorRead, GetParam().cursor)
        << GetParam().sql;
}

INSTANTIATE_TEST_SUITE_P(Rules, TranslatorCursor, ::testing::ValuesIn(cursorCases), testsupport::CaseName());

// Has no name field, so its suite is instantiated without a name generator and GoogleTest numbers
// the cases instead.
struct UnsupportedCase
{
    const char* sql;
    // A fragment that has to occur in the error message, so that the user learns which part of the
    // statement was refused.
    const char* construct;
};

class TranslatorUnsupported : public ::testing::TestWithParam<UnsupportedCase>
{
};

// Refusing matters as much as translating: a construct passed through or rewritten loosely could
// return different rows without any error.
TEST_P(TranslatorUnsupported, RaisesAnErrorNamingTheConstruct)
{
    try {
        OracleTranslator::TranslateStatement(GetParam().sql);
        // Reached when nothing was thrown. FAIL records the failure and returns, so the handler
        // below does not take it for the expected error.
        FAIL() << "no error for " << GetParam().sql;
    } catch (const rtl::EDatabaseError& e) {
        // A search for the fragment leaves the rest of the wording free to change.
        EXPECT_TRUE(e.Message().contains(QString::fromUtf8(GetParam().construct)))
            << e.Message().toStdString();
        // The standard SQLSTATE for a feature that is not supported. It lets callers tell a
        // refusal from an ordinary database error.
        EXPECT_EQ(e.SqlState(), "0A000");
    }
}

// The ROWNUM rows are those where LIMIT would mean something else. Oracle numbers rows before it
// sorts, groups or removes duplicates, while LIMIT counts afterwards: "count(*) ... rownum = 1"
// counts at most one row, but LIMIT 1 would keep the full count. "rownum = 2" and "rownum > 1"
// never hold in Oracle, because the first row is always number 1 and is rejected each time. Under
// OR, in a join condition or in the select list, the number is no limit on the whole query. The
// form in parentheses is refused too, although it is accepted without them.
INSTANTIATE_TEST_SUITE_P(Constructs, TranslatorUnsupported,
    ::testing::Values(UnsupportedCase{"select * from a, b where a.x = b.x(+)", "(+)"},
        UnsupportedCase{"select * from a, b where a.x = b.x (+)", "(+)"},
        UnsupportedCase{"select level from dual connect by level < 3", "CONNECT BY"},
        UnsupportedCase{"MERGE INTO t USING u ON (t.a = u.a) WHEN MATCHED THEN UPDATE SET b = 1", "MERGE"},
        UnsupportedCase{"select * from t where rownum = 1 order by a", "ROWNUM"},
        UnsupportedCase{"select rownum, a from t", "ROWNUM"},
        UnsupportedCase{"select a from t where a = 1 or rownum = 1", "ROWNUM"},
        UnsupportedCase{"select count(*) from t where rownum = 1", "ROWNUM"},
        UnsupportedCase{"select a, count(*) from t where rownum <= 5 group by a", "ROWNUM"},
        UnsupportedCase{"select distinct a from t where rownum <= 5", "ROWNUM"},
        UnsupportedCase{"select a from t where rownum > 1", "ROWNUM"},
        UnsupportedCase{"select a from t where rownum = 2", "ROWNUM"},
        UnsupportedCase{"select a from t where (rownum = 1)", "ROWNUM"},
        UnsupportedCase{"select * from t join u on rownum = 1", "ROWNUM"},
        UnsupportedCase{"begin update t set a = 1; rollback; end;", "ROLLBACK"}));

// Names are compared without regard to case and the first spelling is kept. ":Chave" becomes $1,
// ":1" becomes $2 although its name is a digit, and ":CHAVE" reuses $1.
TEST(TranslatorParams, NumbersEachDistinctNameOnceAndSkipsOperators)
{
    // Holds four colons that start no parameter: the cast, the one in a plain string, the one
    // after an escaped quote and the one in a comment. Taking the doubled quote for the end of the
    // string would expose ":y".
    const data::TranslatedSql t = OracleTranslator::TranslateStatement(
        "select a::text, ':x' from t where b = :Chave and c = :1 and d = :CHAVE and e = 'it''s :y' -- :z");
    EXPECT_EQ(t.ParamNames, QStringList({"Chave", "1"}));
    EXPECT_EQ(t.NumberedText.toStdString(),
        "select a::text, ':x' from t where b = $1 and c = $2 and d = $1 and e = 'it''s :y' -- :z");
}

// A DO statement accepts no bound parameters, so the text is cut where values have to be put in.
// Piece 0 is followed by the value of BlockParams[0], piece 1 by that of BlockParams[1], and the
// last piece closes the block.
TEST(TranslatorParams, BlockIsCutAtEachParameter)
{
    const data::TranslatedSql t
        = OracleTranslator::TranslateStatement("BEGIN v := :a; UPDATE t SET x = :b WHERE y = :a; END;");
    EXPECT_EQ(t.ParamNames, QStringList({"a", "b"}));
    // One entry for each occurrence, as an index into ParamNames. ":a" stands first and third,
    // hence 0, 1, 0.
    EXPECT_EQ(t.BlockParams, QList<int>({0, 1, 0}));
    // Three occurrences leave four pieces. This has to be an ASSERT because the lines below index
    // into the list and must not run on a shorter one.
    ASSERT_EQ(t.BlockPieces.size(), 4);
    EXPECT_EQ(t.BlockPieces[0].toStdString(), "DO $velmoro$BEGIN v := ");
    EXPECT_EQ(t.BlockPieces[3].toStdString(), "; END;$velmoro$");
}

// The same naming rules through the function that only collects names. ":A" repeats ":a", while
// ":=" and "::" are operators and ":q" is string content, which leaves three names.
TEST(TranslatorParams, ParseParamNamesGivesTheDistinctNames)
{
    EXPECT_EQ(data::ParseParamNames("select :a, :B, :A, x := 1, y::int, :2 from t where z = ':q'"),
        QStringList({"a", "B", "2"}));
}

// Equal addresses prove that the second call did not translate again. Both results are held until
// the comparison, so a released entry's address cannot be reused and pass by accident.
TEST(TranslatorCache, ReturnsTheSameEntryForTheSameText)
{
    // The trailing comment makes this text unlike any other in these tests, so the first call does
    // not depend on what they left in the cache.
    const QString sql = QStringLiteral("select sysdate from dual /* cache */");
    auto first = OracleTranslator::Cached(sql);
    auto second = OracleTranslator::Cached(sql);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_EQ(Translate(sql), "select compat.sysdate() from dual /* cache */");
}

// The translated texts run on the real server.
class TranslatorOnServer : public testsupport::DatabaseTest
{
protected:
    // Translates and executes in one step and returns the single value as text. It suits queries;
    // statements without a result go through exec instead.
    std::string run(const char* oracle)
    {
        return scalar(OracleTranslator::TranslateStatement(oracle).Text.toStdString());
    }
};

// CASE with a plain "=" would fail the first two checks, since null = null is not true in SQL.
TEST_F(TranslatorOnServer, DecodeMatchesNullWithNullAsTheHostDoes)
{
    EXPECT_EQ(run("select decode(null, null, 'null', 'other') from dual"), "null");
    // The null value does not match 1 and then matches the null search value, so the third
    // argument pair decides and not the default.
    EXPECT_EQ(run("select decode(cast(null as number), 1, 'one', null, 'null', 'other') from dual"), "null");
    EXPECT_EQ(run("select decode(cast(2 as number), 1, 'one', 2, 'two', 'other') from dual"), "two");
    // With no match and no default the CASE yields null, which arrives here as an empty string.
    EXPECT_EQ(run("select decode(cast(5 as number), 1, 'one') from dual"), "");
}

TEST_F(TranslatorOnServer, FunctionsOfTheSessionAndTheClock)
{
    // The expected value is asked from the server, so the test holds under whatever role it
    // connects with.
    EXPECT_EQ(run("select user \"USER\" from dual"), scalar("select upper(session_user::text)"));
    EXPECT_EQ(
        run("select uid from dual"), scalar("select oid::text from pg_roles where rolname = session_user"));
    // Fixes the clock behind compat.sysdate(), so the two checks below can expect literal dates.
    // It has to come before them.
    exec(conn(), "select compat.set_server_clock('2024-03-05 10:20:30')");
    // Subtracting a number from a date moves it by whole days: 5 March less 2 is 3 March, with the
    // time of day kept.
    EXPECT_EQ(run("select to_char(sysdate - 2, 'DD/MM/YYYY HH24:MI:SS') from dual"), "03/03/2024 10:20:30");
    EXPECT_EQ(run("select to_char(trunc(sysdate), 'DD/MM/YYYY HH24:MI') from dual"), "05/03/2024 00:00");
}

TEST_F(TranslatorOnServer, PackageCallsSequencesAndViewsRun)
{
    // NVL and DUAL pass through the translator unchanged and stock PostgreSQL has neither, so this
    // also shows that the database supplies them.
    EXPECT_EQ(run("SELECT NVL(vorta.pkg_vorta.get_NO_INSERT,0) NO_INSERT from DUAL"), "0");
    // An unusual start value makes it clear that the number read next comes from this sequence.
    exec(conn(), "create sequence vorta.sq_teste_traducao start 7");
    EXPECT_EQ(run("SELECT VORTA.SQ_TESTE_TRADUCAO.NEXTVAL S FROM DUAL"), "7");
    // The inline view holds the rows 1 and 2, both above 0. The WHERE has to follow the added
    // alias for this to parse.
    EXPECT_EQ(
        run("SELECT COUNT(*) FROM ( SELECT 1 A FROM DUAL UNION ALL SELECT 2 FROM DUAL ) WHERE A > 0"), "2");
    // PostgreSQL folds the unquoted x to lower case, so the quoted "X" finds it only because the
    // translator lowers it too.
    EXPECT_EQ(run("select \"X\" from (select 5 x from dual)"), "5");
    EXPECT_EQ(run("select count(*) from (select 1 from dual minus select 1 from dual)"), "0");
}

TEST_F(TranslatorOnServer, DeleteWithoutFromAndRowidRun)
{
    exec(conn(), "create table public.tr_t (a numeric, b text)");
    exec(conn(), "insert into public.tr_t values (1, 'x'), (2, 'y')");
    // PostgreSQL rejects DELETE without FROM, so the row is removed only if the keyword was
    // inserted.
    exec(conn(), OracleTranslator::TranslateStatement("DELETE PUBLIC.TR_T WHERE A = 1").Text.toStdString());
    EXPECT_EQ(scalar("select count(*) from public.tr_t"), "1");
    // Only presence is checked, because a ctid is a physical row address whose value depends on
    // storage.
    EXPECT_FALSE(run("SELECT ROWID FROM PUBLIC.TR_T").empty());
}

TEST_F(TranslatorOnServer, BlockWithCursorLoopNotFoundAndTypesRuns)
{
    exec(conn(), "create table public.tr_b (a numeric, b numeric)");
    exec(conn(), "insert into public.tr_b values (10, null), (20, null)");
    // The loop gives row 10 the value 1 and row 20 the value 2, as v grows after each update. The
    // update of row 99 then hits nothing, so the NOT FOUND branch inserts it with 9. That update
    // must come directly before the test, since each statement that sets FOUND overwrites the
    // earlier outcome.
    exec(conn(),
        OracleTranslator::TranslateStatement(
            "BEGIN DECLARE v NUMBER := 1; s VARCHAR2(10) := 'x'; BEGIN FOR reg IN ( SELECT a FROM "
            "public.tr_b "
            "ORDER BY a ) LOOP UPDATE public.tr_b SET b = v WHERE a = reg.a; v := v + 1; END LOOP; END; "
            "UPDATE public.tr_b SET b = 0 WHERE a = 99; IF SQL%NOTFOUND THEN "
            "INSERT INTO public.tr_b VALUES (99, 9); END IF; END;")
            .Text.toStdString());
    // A row whose b stayed null would drop out of the list altogether, since concatenation with
    // null is null and string_agg skips it.
    EXPECT_EQ(scalar("select string_agg(a::text || '=' || b::text, ',' order by a) from public.tr_b"),
        "10=1,20=2,99=9");
}

TEST_F(TranslatorOnServer, RaiseApplicationErrorKeepsTheHostsNumberedForm)
{
    // Called through libpq directly because the statement is meant to fail and its error fields
    // are needed. The temporary byte array lives until the end of this full expression, long
    // enough for PQexec.
    PGresult* r = PQexec(conn(),
        OracleTranslator::TranslateStatement(
            "DECLARE V_ERRO VARCHAR2(250) := 'Falhou'; BEGIN RAISE_APPLICATION_ERROR(-20001, "
            "V_ERRO); END;")
            .Text.toUtf8()
            .constData());
    EXPECT_EQ(PQresultStatus(r), PGRES_FATAL_ERROR);
    // The number -20001 has to reappear in the "ORA-20001:" prefix, in front of the text passed by
    // the block.
    EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_MESSAGE_PRIMARY), "ORA-20001: Falhou");
    // Comes after the checks because the error field points into the result.
    PQclear(r);
}

// The condition 1 = 0 leaves no row. PL/pgSQL without STRICT would set X to null and carry on, so
// this shows at run time why the translator adds the word.
TEST_F(TranslatorOnServer, SelectIntoWithoutRowRaisesNoDataFound)
{
    PGresult* r = PQexec(conn(),
        OracleTranslator::TranslateStatement(
            "DECLARE X NUMBER; BEGIN SELECT 1 INTO X FROM DUAL WHERE 1 = 0; END;")
            .Text.toUtf8()
            .constData());
    EXPECT_STREQ(PQresultErrorField(r, PG_DIAG_SQLSTATE), "P0002");
    PQclear(r);
}

} // namespace
