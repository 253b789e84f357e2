// What a read costs on the wire, a failed read raised once, and a lost
// connection of the layer's own that is never replaced behind the caller's back.

#include "DataFixture.h"

#include "data/FDConnection.h"
#include "data/OracleTranslator.h"
#include "data/PgCursor.h"
#include "lang/DataMessages.h"
#include "rtl/Exceptions.h"

#include "support/CaseName.h"
#include "support/Wire.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QtGlobal>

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
const char* const kFiveRowsOrdered
    = "select /*+ ORDERED */ id from public.lote where id between 10 and 14 order by id";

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
// A read of DUAL alone needs no cursor. A hint's settings are set before
// the declaration and put back after its fetch, in the same round trip.
const ReadCase kReadCases[] = {
    {"SmallReadInTheSessionsTransaction", true, 500, 5, 1},
    {"SmallReadWithNothingPending", false, 500, 4, 2},
    {"ReadAtOnceInTheSessionsTransaction", true, 0, 3, 1},
    {"ReadOfDualInTheSessionsTransaction", true, 500, 4, 1, kOneRowOfDual, 1},
    {"ReadOfDualWithNothingPending", false, 500, 1, 1, kOneRowOfDual, 1},
    {"HintedReadInTheSessionsTransaction", true, 500, 7, 1, kFiveRowsOrdered},
    {"HintedReadWithNothingPending", false, 500, 6, 2, kFiveRowsOrdered},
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
    TDatabase* ownDatabase() { return static_cast<TDatabase*>(own(false)); }
    // A connection of the layer's own: BDE's on the host's model, or
    // FireDAC's, whose statements commit on their own outside a transaction.
    TCustomConnection* own(bool fireDac)
    {
        const QString info = QString::fromStdString(database().connectionString());
        TCustomConnection* c = nullptr;
        if (fireDac) {
            auto* fd = new TFDConnection(owner_.get());
            fd->Params().Add("Database=" + info);
            c = fd;
        } else {
            auto* db = new TDatabase(owner_.get());
            db->SetDatabaseName("Own");
            db->Params().Add("SERVER NAME=" + info);
            c = db;
        }
        c->Open();
        return c;
    }
    void insert(TCustomConnection* c, int id)
    {
        const QString sql = QStringLiteral("insert into public.item (id) values (%1)").arg(id);
        if (auto* fd = dynamic_cast<TFDConnection*>(c)) {
            fd->ExecSQL(sql);
            return;
        }
        TQuery q;
        q.SetDatabase(static_cast<TDatabase*>(c));
        q.SQL().SetText(sql);
        q.ExecSQL();
    }
    // pg_terminate_backend from another session; `settle` waits until the
    // backend is gone, otherwise the next call comes right after the kill.
    void kill(TCustomConnection* c, bool settle = true)
    {
        exec(other_,
            "select pg_terminate_backend(" + std::to_string(PQbackendPID(c->Session().Handle())) + ")");
        if (settle)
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

    // The loss was told: the session its owner opens again starts clean.
    db->Close();
    db->Open();
    insert(db, 14);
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

// A loss that a call has raised is told: after the owner's close and open,
// the new session's work commits, with or without StartTransaction.
enum class TToldBy { Statement, Read, Commit };

struct ToldCase
{
    const char* name;
    bool fireDac;
    TToldBy toldBy;
};

const ToldCase kToldCases[] = {
    {"HostToldByAStatement", false, TToldBy::Statement},
    {"HostToldByARead", false, TToldBy::Read},
    {"HostToldByTheCommit", false, TToldBy::Commit},
    {"FireDacToldByAStatement", true, TToldBy::Statement},
    {"FireDacToldByTheCommit", true, TToldBy::Commit},
};

class LossToldOnce : public OwnConnectionLossTest, public ::testing::WithParamInterface<ToldCase>
{
};

TEST_P(LossToldOnce, TheSessionOpenedAfterItStartsClean)
{
    const ToldCase& c = GetParam();
    TCustomConnection* conn = own(c.fireDac);
    conn->StartTransaction();
    insert(conn, 10);
    insert(conn, 11);
    kill(conn);
    switch (c.toldBy) {
    case TToldBy::Statement:
        expectLoss([&] { insert(conn, 12); }, "an insert");
        break;
    case TToldBy::Read:
        expectLoss(
            [&] {
                TQuery q;
                q.SetDatabase(static_cast<TDatabase*>(conn));
                q.SQL().SetText(QStringLiteral("select 1 x from dual"));
                q.Open();
            },
            "a read");
        break;
    case TToldBy::Commit:
        expectLoss([&] { conn->Commit(); }, "the commit");
        break;
    }
    conn->Close();
    conn->Open();
    conn->StartTransaction();
    insert(conn, 20);
    conn->Commit();
    EXPECT_EQ(stored(), "1") << "the work of the new session was thrown away";
    insert(conn, 21);
    conn->Commit();
    EXPECT_EQ(stored(), "2");
    EXPECT_EQ(seen("select count(*) from public.item where id in (10, 11, 12)"), "0");
}

INSTANTIATE_TEST_SUITE_P(Loss, LossToldOnce, ::testing::ValuesIn(kToldCases), testsupport::CaseName());

// A loss that no call raised (the owner closed the lost connection without
// a word of it) is told once, by the new session's first transaction call.
struct UntoldCase
{
    const char* name;
    bool fireDac;
    bool commitFirst; // otherwise StartTransaction is the first call
};

const UntoldCase kUntoldCases[] = {
    {"HostToldByStartTransaction", false, false},
    {"FireDacToldByStartTransaction", true, false},
    {"HostToldByTheCommit", false, true},
};

class UntoldLoss : public OwnConnectionLossTest, public ::testing::WithParamInterface<UntoldCase>
{
};

TEST_P(UntoldLoss, IsToldOnceByTheNewSessionAndThenItIsClean)
{
    const UntoldCase& c = GetParam();
    TCustomConnection* conn = own(c.fireDac);
    conn->StartTransaction();
    insert(conn, 10);
    kill(conn);
    conn->Close();
    conn->Open();
    try {
        if (c.commitFirst) {
            insert(conn, 11);
            conn->Commit();
        } else {
            conn->StartTransaction();
        }
        ADD_FAILURE() << "the lost work was never told";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "08006");
        EXPECT_EQ(e.Message(), lang::DataMessage(lang::TDataMessage::PendingWorkLost));
    }
    EXPECT_FALSE(conn->InTransaction());
    EXPECT_EQ(stored(), "0");
    conn->StartTransaction();
    insert(conn, 20);
    conn->Commit();
    EXPECT_EQ(stored(), "1");
}

INSTANTIATE_TEST_SUITE_P(Loss, UntoldLoss, ::testing::ValuesIn(kUntoldCases), testsupport::CaseName());

// StartTransaction right after a kill raises the loss itself, rather than
// answering as if all were well and leaving it to the next call.
struct KillCase
{
    const char* name;
    bool fireDac;
};

const KillCase kKillCases[] = {{"Host", false}, {"FireDac", true}};

class StartAfterKill : public OwnConnectionLossTest, public ::testing::WithParamInterface<KillCase>
{
};

TEST_P(StartAfterKill, RaisesTheLossAtOnce)
{
    TCustomConnection* conn = own(GetParam().fireDac);
    for (int round = 0; round < 5; ++round) {
        insert(conn, 100 + round);
        conn->Commit();
        kill(conn, false);
        expectLoss([&] { conn->StartTransaction(); }, "StartTransaction");
        EXPECT_FALSE(conn->InTransaction());
        conn->Close();
        conn->Open();
    }
    EXPECT_EQ(stored(), "5");
}

INSTANTIATE_TEST_SUITE_P(Loss, StartAfterKill, ::testing::ValuesIn(kKillCases), testsupport::CaseName());

// What the user reads of a loss is Portuguese: what happened, whether the
// pending work went, and what to do; the server's reason is the developer's
// (the error's technical text and the log), never the message.
enum class TLossAt { IdleRead, PendingWrite, DuringAStatement, AttachedHandle };

struct MessageCase
{
    const char* name;
    TLossAt at;
    bool pending; // work was pending when the session was lost
};

const MessageCase kMessageCases[] = {
    {"ReadAfterAnIdleKill", TLossAt::IdleRead, false},
    {"WriteWithWorkPending", TLossAt::PendingWrite, true},
    {"KilledDuringAStatement", TLossAt::DuringAStatement, true},
    {"AttachedHandle", TLossAt::AttachedHandle, false},
};

class LossMessage : public OwnConnectionLossTest, public ::testing::WithParamInterface<MessageCase>
{
protected:
    static QStringList& logged()
    {
        static QStringList lines;
        return lines;
    }
};

TEST_P(LossMessage, TellsTheUserInPortugueseAndKeepsTheReasonForTheDeveloper)
{
    const MessageCase& c = GetParam();
    TDatabase* db = nullptr;
    if (c.at == TLossAt::AttachedHandle) {
        db = new TDatabase(owner_.get());
        db->SetDatabaseName("Attached");
        db->SetHandle(openConnection());
    } else {
        db = ownDatabase();
    }
    TQuery q;
    q.SetDatabase(db);
    if (c.at == TLossAt::PendingWrite || c.at == TLossAt::DuringAStatement)
        insert(db, 10);
    logged().clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& line) { logged() << line; });
    std::thread killer;
    if (c.at == TLossAt::DuringAStatement) {
        const std::string pid = std::to_string(PQbackendPID(db->Handle()));
        killer = std::thread([&, pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            exec(other_, "select pg_terminate_backend(" + pid + ")");
        });
        q.SQL().SetText(
            QStringLiteral("update public.item set qtde = length(pg_sleep(5)::text) where id = 1"));
    } else {
        kill(db);
        q.SQL().SetText(c.pending ? QStringLiteral("insert into public.item (id) values (11)")
                                  : QStringLiteral("select 1 x from dual"));
    }
    rtl::EDatabaseError lost(QString{});
    try {
        if (c.at == TLossAt::IdleRead || c.at == TLossAt::AttachedHandle)
            q.Open();
        else
            q.ExecSQL();
        ADD_FAILURE() << "no loss raised";
    } catch (const rtl::EDatabaseError& e) {
        lost = e;
    }
    if (killer.joinable())
        killer.join();
    // A second call on the lost session raises again, but logs nothing more.
    EXPECT_THROW(db->StartTransaction(), rtl::EDatabaseError);
    qInstallMessageHandler(previous);

    const QString message = lost.Message();
    EXPECT_EQ(lost.SqlState(), "08006");
    EXPECT_TRUE(
        message.startsWith(lang::DataMessage(lang::TDataMessage::ConnectionLost) + QStringLiteral(". ")))
        << message.toStdString();
    EXPECT_TRUE(message.endsWith(lang::DataMessage(lang::TDataMessage::ConnectionLostAdvice)))
        << message.toStdString();
    EXPECT_EQ(message.contains(lang::DataMessage(lang::TDataMessage::NothingCommitted)), c.pending)
        << message.toStdString();
    for (const char* english : {"server", "connection", "terminating", "administrator"})
        EXPECT_FALSE(message.contains(QLatin1String(english))) << message.toStdString();
    const QString reason = lost.Technical();
    EXPECT_TRUE(reason.contains(QStringLiteral("terminating connection due to administrator command"))
        || reason.contains(QStringLiteral("server closed the connection unexpectedly")))
        << reason.toStdString();
    EXPECT_EQ(logged().filter(reason).size(), 1) << logged().join(u'|').toStdString();
    EXPECT_EQ(stored(), "0");
}

INSTANTIATE_TEST_SUITE_P(Loss, LossMessage, ::testing::ValuesIn(kMessageCases), testsupport::CaseName());

} // namespace
