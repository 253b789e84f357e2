/*
 * Tests the conversion of values to and from the server's text form, then the transaction rules of
 * a session against a live database. The value tests call PgValue directly, while the session
 * tests share a fixture with a fresh table and a second connection. Tests write through a session
 * and then look through that other connection, which sees committed rows only, so each expectation
 * tells exactly what has been committed at that point. Blocks come from the translator and are run
 * with their values and their deferred commit.
 */
#include "data/OracleTranslator.h"
#include "data/PgSession.h"
#include "data/PgValue.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace {

using data::PgSession;
using data::PgValue;
using data::TTransactionModel;

// Keeps the expected date as separate parts, so the expectation is built without the parser under
// test.
struct DateCase
{
    const char* text;
    int year, month, day, hour, minute, second;
};

class PgValueDates : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(PgValueDates, ParsesTheServersTextWithoutLocale)
{
    const DateCase& c = GetParam();
    const rtl::TDateTime parsed = PgValue::ParseDateTime(c.text, int(strlen(c.text)));
    const rtl::TDateTime expected
        = rtl::EncodeDate(c.year, c.month, c.day) + rtl::EncodeTime(c.hour, c.minute, c.second, 0);
    // In units of days, so the tolerance is about a tenth of a millisecond. It absorbs
    // floating-point rounding but not a wrong second.
    EXPECT_NEAR(parsed.Value, expected.Value, 1e-9);
}

// A date alone means midnight. The zone suffix "+00" is accepted without shifting the time, and
// trailing fraction digits are allowed.
INSTANTIATE_TEST_SUITE_P(Texts, PgValueDates,
    ::testing::Values(DateCase{"2024-03-05", 2024, 3, 5, 0, 0, 0},
        DateCase{"2024-03-05 10:20:30", 2024, 3, 5, 10, 20, 30},
        DateCase{"1899-12-30 00:00:00", 1899, 12, 30, 0, 0, 0},
        DateCase{"2000-02-29 23:59:59+00", 2000, 2, 29, 23, 59, 59},
        DateCase{"1970-01-01 06:00:00.000000", 1970, 1, 1, 6, 0, 0}));

TEST(PgValue, DateTimeTextRoundTripsToTheMillisecond)
{
    // The last value is one millisecond before midnight at the end of a year, where rounding up
    // would change the day, month and year at once.
    const rtl::TDateTime values[] = {rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 20, 30, 456),
        rtl::EncodeDate(1900, 1, 1), rtl::EncodeDate(2099, 12, 31) + rtl::EncodeTime(23, 59, 59, 999)};
    for (rtl::TDateTime v : values) {
        const QByteArray text = PgValue::FormatDateTime(v);
        // The tolerance of 1e-8 days is 0.86 milliseconds, so an error of one whole millisecond
        // still fails.
        EXPECT_NEAR(PgValue::ParseDateTime(text.constData(), int(text.size())).Value, v.Value, 1e-8)
            << text.constData();
    }
    EXPECT_EQ(PgValue::FormatDateTime(rtl::EncodeDate(2024, 3, 5) + rtl::EncodeTime(10, 20, 30, 0)),
        "2024-03-05 10:20:30.000");
}

TEST(PgValue, NumbersAndBytesReadAsTheServerWritesThem)
{
    EXPECT_DOUBLE_EQ(PgValue::ParseDouble("1234.5678", 9), 1234.5678);
    EXPECT_DOUBLE_EQ(PgValue::ParseDouble("-0.1", 4), -0.1);
    // NaN is unequal to itself, so a comparison with an expected NaN could never succeed.
    EXPECT_TRUE(std::isnan(PgValue::ParseDouble("NaN", 3)));
    // The lowest 64-bit value has no positive counterpart, so a parser that reads the digits first
    // and negates afterwards would overflow.
    EXPECT_EQ(PgValue::ParseInteger("-9223372036854775808", 20), std::numeric_limits<qint64>::min());
    // The eight characters are the "\x" prefix and three hex pairs. The expected literal is split
    // so that "A" is not read as part of the \xff escape, and its length is given because the
    // first byte is zero.
    EXPECT_EQ(PgValue::ParseBytea("\\x00ff41", 8),
        QByteArray("\x00\xff"
                   "A",
            3));
    EXPECT_EQ(PgValue::FormatDouble(0.1), "0.1");
    EXPECT_EQ(PgValue::FormatDouble(1e20), "1e+20");
}

TEST(PgValue, ParamsCarryTheirTypes)
{
    // Integers are sent as int8 even when they would fit a smaller type; 20 is its type OID in
    // PostgreSQL.
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(42)).Type, 20u);
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(1.5)).Type, 1700u);
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(1.5)).Value, "1.5");
    // Currency counts ten-thousandths, so -5 is -0.0005. The sign has to survive although the
    // whole part is zero.
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(rtl::Currency{-5})).Value, "-0.0005");
    // In libpq a type of 0 lets the server infer the type from context, so the text "5" can also
    // be used where a number is expected.
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(QStringLiteral("5"))).Type, 0u);
    // Follows the Oracle rule that empty text is null, as the translator does for '' literals.
    EXPECT_TRUE(PgValue::ToParam(rtl::Variant(QString())).IsNull);
    EXPECT_TRUE(PgValue::ToParam(rtl::Variant::Null()).IsNull);
    EXPECT_EQ(PgValue::ToParam(rtl::Variant(rtl::TDateTime(rtl::EncodeDate(2024, 1, 2)))).Type, 1114u);
    EXPECT_TRUE(PgValue::ToParam(rtl::Variant::FromBlob("ab")).Binary);
}

class PgSessionTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override
    {
        // Has to run first, because the next line already uses the connection of the base fixture.
        DatabaseTest::SetUp();
        exec(conn(), "create table public.s_t (id numeric primary key, txt text)");
        other_ = openConnection();
    }

    // Each call opens a connection of its own. The true argument hands it over to the session; the
    // tests that share conn() pass false.
    std::unique_ptr<PgSession> session(TTransactionModel model = TTransactionModel::Host)
    {
        return std::make_unique<PgSession>(database().connect(), true, model);
    }

    static void run(PgSession& s, const char* sql) { s.Execute(sql); }

    static data::PgParam text(const char* value)
    {
        return PgValue::ToParam(rtl::Variant(QString::fromUtf8(value)));
    }

    // Lists the committed ids in order. string_agg gives null for no rows, which coalesce turns
    // into an empty string.
    std::string seen()
    {
        return scalar(other_, "select coalesce(string_agg(id::text, ',' order by id), '') from public.s_t");
    }

    // Stays outside every session under test, so pending work is invisible to it.
    PGconn* other_ = nullptr;
};

TEST_F(PgSessionTest, HostModelKeepsEverythingPendingUntilCommit)
{
    auto s = session();
    // No transaction is open until the first statement starts one, and Commit returns to that
    // state.
    EXPECT_FALSE(s->InServerTransaction());
    run(*s, "insert into public.s_t values (1, 'a')");
    EXPECT_TRUE(s->InServerTransaction());
    run(*s, "insert into public.s_t values (2, 'b')");
    EXPECT_EQ(seen(), "");
    s->Commit();
    EXPECT_EQ(seen(), "1,2");
    EXPECT_FALSE(s->InServerTransaction());
}

// The insert of row 2 and the delete of row 1 are both undone, while row 1 itself was committed
// before and stays.
TEST_F(PgSessionTest, RollbackEndsEverythingPending)
{
    auto s = session();
    run(*s, "insert into public.s_t values (1, 'a')");
    s->Commit();
    run(*s, "insert into public.s_t values (2, 'b')");
    run(*s, "delete from public.s_t where id = 1");
    s->Rollback();
    EXPECT_EQ(seen(), "1");
}

// PostgreSQL by itself refuses further work in a transaction after an error. The session has to
// confine each failure, or row 1 would be lost and row 2 rejected.
TEST_F(PgSessionTest, AFailedStatementUndoesOnlyItself)
{
    auto s = session();
    run(*s, "insert into public.s_t values (1, 'a')");
    try {
        s->Execute("insert into public.s_t values ($1, 'dup')", {PgValue::ToParam(rtl::Variant(1))});
        FAIL() << "duplicate key accepted";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "23505");
        EXPECT_TRUE(e.Message().contains("duplicate key")) << e.Message().toStdString();
    }
    // A second kind of failure: the server rejects this one while analysing the statement, not on
    // a constraint.
    EXPECT_THROW(run(*s, "select * from public.no_such_table"), rtl::EDatabaseError);
    run(*s, "insert into public.s_t values (2, 'b')");
    s->Commit();
    EXPECT_EQ(seen(), "1,2");
}

TEST_F(PgSessionTest, ValuesAreBoundNeverSpliced)
{
    auto s = session();
    // If the value were pasted into the statement, its quote would end the literal and the DELETE
    // would run. Stored unchanged, it proves that it travelled apart from the SQL.
    s->Execute(
        "insert into public.s_t values ($1, $2)", {text("7"), text("x'); delete from public.s_t; --")});
    s->Commit();
    EXPECT_EQ(scalar(other_, "select txt from public.s_t where id = 7"), "x'); delete from public.s_t; --");
}

// Oracle package variables are not part of a transaction. An ordinary PostgreSQL setting changed
// inside one would fall back on rollback, so the 5 read afterwards shows that the package state is
// kept differently.
TEST_F(PgSessionTest, PackageStateSurvivesRollback)
{
    auto s = session();
    run(*s, "select pkg_vorta.set_empresa(5)");
    s->Rollback();
    data::PgResultPtr r = s->Execute("select pkg_vorta.get_empresa()");
    EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "5");
}

TEST_F(PgSessionTest, AutoCommitModelCommitsEachStatementUnlessBegun)
{
    auto s = session(TTransactionModel::AutoCommit);
    run(*s, "insert into public.s_t values (1, 'a')");
    EXPECT_FALSE(s->InServerTransaction());
    EXPECT_EQ(seen(), "1");
    s->Begin();
    run(*s, "insert into public.s_t values (2, 'b')");
    // A failure between Begin and Commit leaves the transaction usable, so row 3 can follow and is
    // committed together with row 2.
    EXPECT_THROW(run(*s, "insert into public.s_t values (2, 'again')"), rtl::EDatabaseError);
    run(*s, "insert into public.s_t values (3, 'c')");
    EXPECT_EQ(seen(), "1");
    s->Commit();
    EXPECT_EQ(seen(), "1,2,3");
    s->Begin();
    run(*s, "delete from public.s_t");
    s->Rollback();
    EXPECT_EQ(seen(), "1,2,3");
}

TEST_F(PgSessionTest, ABlocksCommitIsDoneAfterItSucceeded)
{
    auto s = session();
    run(*s, "insert into public.s_t values (1, 'before')");
    const auto block = data::OracleTranslator::TranslateStatement(
        "begin insert into public.s_t values (:id, :txt); commit; end;");
    // Values are given in the order of ParamNames, here id and then txt. The quote in the text
    // checks that it is escaped when written into the block.
    s->ExecuteTranslated(block, {rtl::Variant(2), rtl::Variant(QStringLiteral("it's"))});
    EXPECT_EQ(seen(), "1,2");
    EXPECT_EQ(scalar(other_, "select txt from public.s_t where id = 2"), "it's");
    // A failing block commits nothing.
    run(*s, "insert into public.s_t values (3, 'pending')");
    // Id 1 already exists, so the block fails and its commit must not happen. The pending row 3
    // stays invisible, yet survives for the later Commit.
    EXPECT_THROW(s->ExecuteTranslated(block, {rtl::Variant(1), rtl::Variant(QStringLiteral("dup"))}),
        rtl::EDatabaseError);
    EXPECT_EQ(seen(), "1,2");
    s->Commit();
    EXPECT_EQ(seen(), "1,2,3");
}

// The block's commit makes row 1 permanent, but the transaction started by Begin must go on.
// Otherwise row 2 would commit by itself and the rollback would come too late.
TEST_F(PgSessionTest, ABlocksCommitInAFireDacTransactionKeepsItOpen)
{
    auto s = session(TTransactionModel::AutoCommit);
    s->Begin();
    s->ExecuteTranslated(data::OracleTranslator::TranslateStatement(
                             "begin insert into public.s_t values (1, 'x'); commit; end;"),
        {});
    EXPECT_TRUE(s->InServerTransaction());
    run(*s, "insert into public.s_t values (2, 'y')");
    s->Rollback();
    EXPECT_EQ(seen(), "1");
}

TEST_F(PgSessionTest, BlockLiteralsKeepTheirTypes)
{
    exec(conn(), "create table public.s_v (n numeric, i bigint, t text, d timestamp, b bytea)");
    auto s = session();
    const auto block = data::OracleTranslator::TranslateStatement(
        "BEGIN INSERT INTO public.s_v VALUES (:n, :i, :t, :d, :b); END;");
    // Each value would expose a careless literal: a number beyond 32 bits, a backslash beside a
    // quote, a leap day and a zero byte.
    s->ExecuteTranslated(block,
        {rtl::Variant(2.5), rtl::Variant(qint64(9000000000)), rtl::Variant(QStringLiteral("a\\b'c")),
            rtl::Variant(rtl::TDateTime(rtl::EncodeDate(2024, 2, 29) + rtl::EncodeTime(8, 0, 0, 0))),
            rtl::Variant::FromBlob(QByteArray("\x00\x01", 2))});
    // The same block again with nulls for every column, where the null text comes from a default
    // QString.
    s->ExecuteTranslated(block,
        {rtl::Variant::Null(), rtl::Variant::Null(), rtl::Variant(QString()), rtl::Variant::Null(),
            rtl::Variant::Null()});
    s->Commit();
    // Picks the first row by its non-null n. concat_ws leaves out null arguments, so a lost value
    // would shorten the result.
    EXPECT_EQ(scalar(other_, "select concat_ws('|', n, i, t, d, b) from public.s_v where n is not null"),
        "2.5|9000000000|a\\b'c|2024-02-29 08:00:00|\\x0001");
    EXPECT_EQ(scalar(other_, "select count(*) from public.s_v where n is null and t is null"), "1");
}

// A unit can be dropped without touching what was pending before it. Row 1 stays, row 2 goes with
// the first unit although the duplicate key had already failed inside it, and row 3 stays with the
// second.
TEST_F(PgSessionTest, AUnitTakesEffectWhollyOrNotAtAll)
{
    auto s = session();
    run(*s, "insert into public.s_t values (1, 'kept')");
    s->BeginUnit();
    run(*s, "insert into public.s_t values (2, 'unit')");
    EXPECT_THROW(run(*s, "insert into public.s_t values (1, 'dup')"), rtl::EDatabaseError);
    s->EndUnit(false);
    s->BeginUnit();
    run(*s, "insert into public.s_t values (3, 'unit')");
    s->EndUnit(true);
    s->Commit();
    EXPECT_EQ(seen(), "1,3");

    // Under auto-commit a unit has to hold back the commit of its statements, or row 4 would be
    // visible before EndUnit.
    auto fd = session(TTransactionModel::AutoCommit);
    fd->BeginUnit();
    run(*fd, "insert into public.s_t values (4, 'fd')");
    EXPECT_EQ(seen(), "1,3");
    fd->EndUnit(false);
    EXPECT_EQ(seen(), "1,3");
}

TEST_F(PgSessionTest, ALostConnectionIsAClearErrorNotAHang)
{
    auto s = session();
    run(*s, "select 1");
    // The process id has to be read while the connection is alive, because the other connection
    // needs it to end this session.
    const std::string pid = std::to_string(PQbackendPID(s->Handle()));
    exec(other_, "select pg_terminate_backend(" + pid + ")");
    try {
        run(*s, "select 1");
        FAIL() << "no error after the server ended the session";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "08006");
        EXPECT_TRUE(e.Message().contains("conexão com o servidor de banco de dados foi perdida"))
            << e.Message().toStdString();
    }
    // A later call has to raise an error again and not succeed over a silently opened connection,
    // which would have lost the session's state.
    EXPECT_THROW(run(*s, "select 1"), rtl::EDatabaseError);
}

TEST_F(PgSessionTest, AnAttachedHandleIsNeverClosed)
{
    {
        // The inner scope runs the destructor before the handle is checked.
        PgSession s(conn(), false, TTransactionModel::Host);
        s.Execute("insert into public.s_t values (1, 'x')");
    }
    EXPECT_EQ(PQstatus(conn()), CONNECTION_OK);
    // Read through the same connection, which sees its own rows whether or not they are committed
    // yet.
    EXPECT_EQ(scalar(conn(), "select count(*) from public.s_t"), "1");
}

TEST_F(PgSessionTest, SessionsSharingOneHandleKeepTheirStatementsApart)
{
    // The host's handle carries the session of each plug-in and of its own windows.
    PgSession a(conn(), false, TTransactionModel::Host);
    PgSession b(conn(), false, TTransactionModel::Host);
    // Both sessions send the same two texts over one connection, where prepared statement names
    // are shared, so equal names would collide. The count asks for id 1 in both rounds and is 1
    // each time, because the second session adds row 2.
    for (PgSession* s : {&a, &b}) {
        s->Execute(
            "insert into public.s_t values ($1, 'x')", {PgValue::ToParam(rtl::Variant(s == &a ? 1 : 2))});
        data::PgResultPtr r = s->Execute(
            "select count(*) from public.s_t where id = $1", {PgValue::ToParam(rtl::Variant(1))});
        EXPECT_STREQ(PQgetvalue(r.get(), 0, 0), "1");
    }
}

TEST_F(PgSessionTest, ConnectFailsWithTheServersReasonAndNoPassword)
{
    try {
        // The role does not exist, so connecting fails and the message can be searched for the
        // password that was passed in.
        PgSession::Connect(QString::fromStdString(database().connectionString()), "no_such_role",
            "secret-word", TTransactionModel::Host);
        FAIL() << "connected as a missing role";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "08001");
        EXPECT_FALSE(e.Message().contains("secret-word"));
    }
    // With empty user and password the connection string alone has to be enough.
    auto s = PgSession::Connect(
        QString::fromStdString(database().connectionString()), {}, {}, TTransactionModel::Host);
    EXPECT_EQ(PQstatus(s->Handle()), CONNECTION_OK);
}

// Types created by an extension or as a domain get their OIDs when they are created, so these
// differ between databases and cannot be fixed numbers. The session therefore resolves them, and
// oracle.date has to map to a date with time, since Oracle's DATE holds both.
TEST_F(PgSessionTest, FieldTypesOfDomainsAndExtensionTypes)
{
    auto s = session();
    data::PgResultPtr r = s->Execute("select now()::oracle.date d, 'x'::varchar2 v, 1::numeric n");
    EXPECT_EQ(s->FieldTypeOf(PQftype(r.get(), 0)), data::ftDateTime);
    EXPECT_EQ(s->FieldTypeOf(PQftype(r.get(), 1)), data::ftString);
    EXPECT_EQ(s->FieldTypeOf(PQftype(r.get(), 2)), data::ftFloat);
}

} // namespace
