// What a read costs on the wire, a failed read raised once, and a lost
// connection of the layer's own that is never replaced behind the caller's back.

#include "DataFixture.h"

#include "data/OracleTranslator.h"
#include "data/PgCursor.h"
#include "rtl/Exceptions.h"

#include "support/CaseName.h"
#include "support/Wire.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace {

using namespace data;
using datatest::DataTest;

class ReadCostTest : public DataTest
{
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        exec(conn(), "create table public.lote as select g id from generate_series(1, 95) g");
    }
};

const char* const kFiveRows = "select id from public.lote where id between 10 and 14 order by id";
const char* const kOneRowOfDual = "select 10 * 2 x from dual";

struct ReadCase
{
    const char* name;
    bool writePending; // a write of the session's transaction is pending
    int rowsetSize;
    int statements; // at most
    int roundTrips; // at most
    const char* sql = kFiveRows;
    int rows = 5;
};

// A small read is one round trip inside the session's transaction (its
// savepoint, the cursor's declaration, its fetch, the release, and the
// closing of the cursor read before it); with nothing pending it runs in a
// transaction of its own, whose end is waited for so that it holds no lock.
// A read of DUAL alone needs no cursor.
const ReadCase kReadCases[] = {
    {"SmallReadInTheSessionsTransaction", true, 500, 5, 1},
    {"SmallReadWithNothingPending", false, 500, 4, 2},
    {"ReadAtOnceInTheSessionsTransaction", true, 0, 3, 1},
    {"ReadOfDualInTheSessionsTransaction", true, 500, 4, 1, kOneRowOfDual, 1},
    {"ReadOfDualWithNothingPending", false, 500, 1, 1, kOneRowOfDual, 1},
};

class ReadCost : public ReadCostTest, public ::testing::WithParamInterface<ReadCase>
{
};

TEST_P(ReadCost, AReadCostsWhatItsResultNeedsAndTakesNoTransactionId)
{
    const ReadCase& c = GetParam();
    if (c.writePending)
        query("insert into public.lote values (100)")->ExecSQL();
    // A read before, so that the one measured also closes the cursor it left.
    TQuery* before = query("select id from public.lote where id < 3");
    before->SetRowsetSize(c.rowsetSize);
    before->Open();
    const int writing = database_->Session().WritingSubtransactions();
    TQuery* q = query(c.sql);
    q->SetRowsetSize(c.rowsetSize);
    const testsupport::Wire wire = testsupport::WireOf(conn(), [&] { q->Open(); });
    EXPECT_EQ(q->RecordCount(), c.rows);
    EXPECT_FALSE(q->Fetching());
    EXPECT_LE(wire.Statements, c.statements);
    EXPECT_LE(wire.RoundTrips, c.roundTrips);
    EXPECT_EQ(database_->Session().WritingSubtransactions(), writing);
    EXPECT_EQ(PQtransactionStatus(conn()), c.writePending ? PQTRANS_INTRANS : PQTRANS_IDLE);
    database_->Rollback();
}

INSTANTIATE_TEST_SUITE_P(Reads, ReadCost, ::testing::ValuesIn(kReadCases), testsupport::CaseName());

// Only a select that cannot yield a second row goes without a cursor.
struct CursorCase
{
    const char* name;
    const char* sql;
    bool cursor;
};

const CursorCase kCursorCases[] = {
    {"ExpressionsOfDual", "select trunc(:valor, 4) valor, sysdate from dual", false},
    {"DualWithASubquery", "select (select count(*) from public.lote) n from dual where 1 = 1", false},
    {"ATable", "select id from public.lote", true},
    {"DualBesideATable", "select id from dual, public.lote", true},
    {"DualJoined", "select id from dual join public.lote on 1 = 1", true},
    {"AUnionOfDuals", "select 1 x from dual union all select 2 from dual", true},
    {"LockingDual", "select 1 x from dual for update", false},
};

class CursorChoice : public ::testing::TestWithParam<CursorCase>
{
};

TEST_P(CursorChoice, OnlyAReadThatMayYieldMoreThanOneRowTakesACursor)
{
    EXPECT_EQ(PgCursor::CanRead(OracleTranslator::TranslateStatement(QString::fromUtf8(GetParam().sql))),
        GetParam().cursor);
}

INSTANTIATE_TEST_SUITE_P(Reads, CursorChoice, ::testing::ValuesIn(kCursorCases), testsupport::CaseName());

TEST_F(ReadCostTest, ReadsInsideATransactionLeaveNoCursorOpenAndItsWritesUsable)
{
    query("insert into public.lote values (100)")->ExecSQL();
    for (int i = 0; i < 20; ++i) {
        TQuery* q = query("select id from public.lote where id <= 3");
        q->Open();
        EXPECT_EQ(q->RecordCount(), 3);
        q->Close();
        // Each read closes the one before it on its way.
        EXPECT_LE(std::stoi(scalar(conn(), "select count(*) from pg_cursors")), 1);
    }
    TQuery* failing = query("select 1 / (id - 100) from public.lote");
    EXPECT_THROW(failing->Open(), rtl::EDatabaseError);
    database_->Commit();
    EXPECT_EQ(seen("select count(*) from public.lote where id = 100"), "1");
}

// A read that fails is raised once: the statement is never run again (a
// sequence counts the runs, as it is not undone by the failure).
struct FailedReadCase
{
    const char* name;
    bool cancel; // cancelled from another connection; otherwise the statement time-out ends it
    int rowsetSize;
};

const FailedReadCase kFailedReads[] = {
    {"CancelledCursorRead", true, 500},
    {"TimedOutCursorRead", false, 500},
    {"CancelledReadAtOnce", true, 0},
};

class FailedRead : public DataTest, public ::testing::WithParamInterface<FailedReadCase>
{
};

TEST_P(FailedRead, IsRaisedOnceAndNeverRunAgain)
{
    const FailedReadCase& c = GetParam();
    exec(conn(), "create sequence public.runs");
    if (!c.cancel)
        exec(conn(), "set statement_timeout = 300");
    // Not over DUAL alone, which is read without a cursor.
    TQuery* q
        = query("select nextval('public.runs') n, length(pg_sleep(2)::text) s from (select 1 x from dual) d");
    q->SetRowsetSize(c.rowsetSize);
    const std::string pid = std::to_string(PQbackendPID(conn()));
    std::thread canceller;
    if (c.cancel) {
        canceller = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            exec(other_, "select pg_cancel_backend(" + pid + ")");
        });
    }
    const auto start = std::chrono::steady_clock::now();
    try {
        q->Open();
        ADD_FAILURE() << "the read was not ended";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "57014") << e.Message().toStdString();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (canceller.joinable())
        canceller.join();
    EXPECT_EQ(seen("select last_value from public.runs"), "1");
    EXPECT_LT(seconds, 1.5);
    EXPECT_FALSE(q->Active());
}

INSTANTIATE_TEST_SUITE_P(Reads, FailedRead, ::testing::ValuesIn(kFailedReads), testsupport::CaseName());

class OwnConnectionLossTest : public DataTest
{
protected:
    TDatabase* ownDatabase()
    {
        auto* db = new TDatabase(owner_.get());
        db->SetDatabaseName("Own");
        db->Params().Add("SERVER NAME=" + QString::fromStdString(database().connectionString()));
        db->Open();
        return db;
    }
    void insert(TDatabase* db, int id)
    {
        TQuery q;
        q.SetDatabase(db);
        q.SQL().SetText(QStringLiteral("insert into public.item (id) values (%1)").arg(id));
        q.ExecSQL();
    }
    void kill(TDatabase* db)
    {
        exec(other_, "select pg_terminate_backend(" + std::to_string(PQbackendPID(db->Handle())) + ")");
        exec(other_, "select pg_sleep(0.2)");
    }
    std::string stored() { return seen("select count(*) from public.item where id >= 10"); }
    static void expectLoss(const std::function<void()>& call, const char* what)
    {
        try {
            call();
            ADD_FAILURE() << what << " went on after the loss";
        } catch (const rtl::EDatabaseError& e) {
            EXPECT_EQ(e.SqlState().left(2), "08") << what << ": " << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(QStringLiteral("conexão"))) << e.Message().toStdString();
        }
    }
};

TEST_F(OwnConnectionLossTest, AKillWithWorkPendingIsNeverReplacedNorCommitted)
{
    TDatabase* db = ownDatabase();
    for (int id = 10; id < 13; ++id)
        insert(db, id);
    kill(db);
    // Every call raises the loss until the owner connects again.
    expectLoss([&] { insert(db, 13); }, "an insert");
    expectLoss(
        [&] {
            TQuery q;
            q.SetDatabase(db);
            q.SQL().SetText(QStringLiteral("select 1 x from dual"));
            q.Open();
        },
        "a read");
    expectLoss([&] { db->Commit(); }, "the commit");
    EXPECT_FALSE(db->Connected());
    EXPECT_EQ(stored(), "0");

    // Connected again by its owner, the transaction whose start was lost still never commits.
    db->Close();
    db->Open();
    insert(db, 14);
    expectLoss([&] { db->Commit(); }, "the commit after the reconnect");
    EXPECT_EQ(stored(), "0");

    // That commit ended it: the connection then works as a new one.
    insert(db, 15);
    db->Commit();
    EXPECT_EQ(stored(), "1");
}

TEST_F(OwnConnectionLossTest, ARollbackAfterTheLossLetsThePendingWorkGo)
{
    TDatabase* db = ownDatabase();
    insert(db, 10);
    kill(db);
    db->Close();
    db->Open();
    db->Rollback();
    insert(db, 11);
    db->Commit();
    EXPECT_EQ(stored(), "1");
}

} // namespace
