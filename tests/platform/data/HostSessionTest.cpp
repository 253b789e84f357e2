// The host session among other workstations: no idle locks, few
// subtransactions, settings that outlive a rollback, bounded lock waits and a
// lost connection told plainly.

#include "DataFixture.h"

#include "data/FDConnection.h"
#include "data/OracleTranslator.h"
#include "data/UnitOfWork.h"
#include "rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <QtGlobal>

#include <string>

namespace {

using namespace data;
using datatest::DataTest;

// Helpers for looking at a session from outside and for opening databases that a test may break
// without harming the fixture's own connection.
class HostSessionTest : public DataTest
{
protected:
    // The server process behind conn(), which the fixture's database_ uses as well.
    std::string pid() { return std::to_string(PQbackendPID(conn())); }
    // Asked through seen(), on another session: a session that queries its own state would find
    // itself "active".
    std::string stateOfSession() { return seen("select state from pg_stat_activity where pid = " + pid()); }
    // A database of its own, connected by the layer (not attached).
    TDatabase* ownDatabase(const QString& name)
    {
        auto* db = new TDatabase(owner_.get());
        db->SetDatabaseName(name);
        db->Params().Add("SERVER NAME=" + QString::fromStdString(database().connectionString()));
        db->Open();
        return db;
    }
    // Needs an open database, as the handle comes from its live connection.
    static std::string backendOf(TDatabase* db) { return std::to_string(PQbackendPID(db->Handle())); }
};

// An open dataset must not keep a transaction alive. One left "idle in transaction" would hold its
// lock on the table and block schema changes by others for as long as the form stays open.
TEST_F(HostSessionTest, AReaderWithNothingPendingHoldsNoTransactionNorLock)
{
    TQuery* q = query("select id, nome from public.item order by id");
    q->Open();
    EXPECT_EQ(q->RecordCount(), 3);
    EXPECT_EQ(stateOfSession(), "idle");
    // A schema change does not wait for the idle reader.
    exec(other_, "set lock_timeout = 1000");
    // Altering a table needs an exclusive lock. If the reader still held its own, the timeout of
    // 1000 ms would turn the wait into an error instead of hanging the test.
    exec(other_, "alter table public.item add column extra integer");

    // The first write begins the transaction; reads then run inside it.
    query("update public.item set qtde = 11 where id = 1")->ExecSQL();
    EXPECT_EQ(stateOfSession(), "idle in transaction");
    TQuery* again = query("select qtde from public.item where id = 1");
    again->Open();
    // Reads its own pending 11, so the select runs in the transaction that the update began.
    EXPECT_EQ(again->FieldByName("QTDE")->AsInteger(), 11);
    database_->Rollback();
    EXPECT_EQ(stateOfSession(), "idle");
}

// Two failures are compared: one as the first write, which must leave no transaction behind, and
// one after a good write, which must cost only itself.
TEST_F(HostSessionTest, AFailedFirstWriteLeavesNothingOpen)
{
    // Item 1 already exists in the fixture, so the key is a duplicate.
    EXPECT_THROW(query("insert into public.item (id) values (1)")->ExecSQL(), rtl::EDatabaseError);
    EXPECT_FALSE(database_->Session().InServerTransaction());
    query("insert into public.item (id) values (4)")->ExecSQL();
    // Fails inside the transaction opened by the insert above. The commit below must still store
    // both 4 and 5.
    EXPECT_THROW(query("insert into public.item (id) values (4)")->ExecSQL(), rtl::EDatabaseError);
    query("insert into public.item (id) values (5)")->ExecSQL();
    database_->Commit();
    EXPECT_EQ(seen("select string_agg(id::text, ',' order by id) from public.item"), "1,2,3,4,5");
}

// Every savepoint that writes takes a transaction id of its own, so the number of savepoints can
// be read from the rows.
TEST_F(HostSessionTest, ATransactionOfTwoWritesSpendsTwoTransactionIds)
{
    query("insert into public.item (id) values (4)")->ExecSQL();
    query("insert into public.item (id) values (5)")->ExecSQL();
    // Each row carries the id that wrote it: the transaction's own for the
    // first statement, its savepoint's for the second. Read on this session,
    // as the cluster-wide counter moves with every other test.
    EXPECT_EQ(scalar(conn(), "select count(distinct xmin::text) from public.item where id in (4, 5)"), "2");
    // pg_current_xact_id() gives the id of the whole transaction, not of a savepoint. Equality
    // with the xmin of row 4 means that no savepoint was around that insert.
    EXPECT_EQ(scalar(conn(),
                  "select (select xmin::text from public.item where id = 4) = "
                  "pg_current_xact_id()::text"),
        "t")
        << "the first write runs without a savepoint";
    database_->Commit();
}

// Between BeginUnit and EndUnit the statements share one savepoint instead of taking one each.
TEST_F(HostSessionTest, AUnitOfManyRowsSharesOneSavepoint)
{
    PgSession& s = database_->Session();
    // Uses up the first write, the one without a savepoint, so that the unit below has to open its
    // own.
    query("insert into public.item (id) values (4)")->ExecSQL();
    s.BeginUnit();
    for (int i = 100; i < 300; ++i)
        s.Execute("insert into public.item (id) values ($1)", {PgValue::ToParam(rtl::Variant(i))});
    s.EndUnit(true);
    EXPECT_EQ(
        scalar(conn(), "select count(distinct xmin::text) from public.item where id between 100 and 299"),
        "1")
        << "200 rows, one subtransaction";
    EXPECT_EQ(s.WritingSubtransactions(), 1);
    database_->Commit();
    // The 3 items of the fixture, number 4 and the 200 rows of the unit.
    EXPECT_EQ(seen("select count(*) from public.item"), "204");
}

// Shared by the whole file, because a Qt message handler is a plain function and cannot carry a
// test's local list. The test clears it before use.
QStringList warnings;
void collect(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    // Other message types are dropped while this handler is installed.
    if (type == QtWarningMsg)
        warnings << message;
}

// PostgreSQL keeps up to 64 subtransaction ids per session in shared memory; past that, visibility
// checks by other sessions get slower. The warning has to come after the 64th, and once only.
TEST_F(HostSessionTest, ATransactionPastSixtyFourWritingSubtransactionsIsLogged)
{
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collect);
    TQuery* q = query("insert into public.item (id) values (:id)");
    // 65 inserts, from 100 to 164. The first has no savepoint, so this ends at exactly 64 writing
    // subtransactions, with no warning yet.
    for (int i = 100; i < 165; ++i) {
        q->ParamByName("id")->SetAsInteger(i);
        q->ExecSQL();
    }
    // A copy of the state at the limit, judged later, when the handler has been put back.
    const QStringList at64 = warnings;
    // Five more go past the limit, and together they must add a single warning.
    for (int i = 165; i < 170; ++i) {
        q->ParamByName("id")->SetAsInteger(i);
        q->ExecSQL();
    }
    // Restored before the checks, since a failing ASSERT leaves the test at once and would keep
    // the handler installed for the tests that follow.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(at64.isEmpty()) << at64.join('\n').toStdString();
    ASSERT_EQ(warnings.size(), 1) << "once per transaction";
    EXPECT_TRUE(warnings[0].contains("64 writing subtransactions")) << warnings[0].toStdString();
    database_->Rollback();
    EXPECT_EQ(database_->Session().WritingSubtransactions(), 0);
}

// A statement that changes a session setting, with a query that reads the setting back.
struct SettingCase
{
    const char* name;
    const char* statement;
    const char* check; // what the setting reads afterwards
    const char* expected;
};

class SessionSettings : public HostSessionTest, public ::testing::WithParamInterface<SettingCase>
{
};

// PostgreSQL undoes a SET when its transaction rolls back. Here the setting must outlive the
// rollback while the data change does not, whether or not a write was pending.
TEST_P(SessionSettings, HoldAfterARollback)
{
    const SettingCase& c = GetParam();
    // Starts from a format other than the expected one, so that the procedure's DD/MM/YYYY can
    // only come from the procedure.
    exec(conn(), "set orafce.nls_date_format = 'YYYY-MM-DD'");
    // Something pending: the setting runs inside the user's transaction.
    query("update public.item set qtde = 12 where id = 1")->ExecSQL();
    query(QString::fromUtf8(c.statement))->ExecSQL();
    database_->Rollback();
    EXPECT_EQ(scalar(c.check), c.expected);
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10") << "the update was undone";
    // And with nothing pending.
    query(QString::fromUtf8(c.statement))->ExecSQL();
    database_->Rollback();
    EXPECT_EQ(scalar(c.check), c.expected);
}

// The timeout is given without a unit, which PostgreSQL takes as milliseconds, hence "43210ms".
// The role is written in upper case with an Oracle-style clause and must end up as vorta_user.
INSTANTIATE_TEST_SUITE_P(Statements, SessionSettings,
    ::testing::Values(SettingCase{"settings_procedure", "BEGIN VORTA.SET_NLS_PARAMETERS; END;",
                          "select current_setting('orafce.nls_date_format')", "DD/MM/YYYY"},
        SettingCase{"set", "SET statement_timeout = 43210", "show statement_timeout", "43210ms"},
        SettingCase{"set_role", "SET ROLE VORTA_USER IDENTIFIED BY X", "select current_user", "vorta_user"}),
    [](const ::testing::TestParamInfo<SettingCase>& info) { return std::string(info.param.name); });

// The same rule for a unit: undoing its savepoint must take back the rows but not the setting made
// inside it.
TEST_F(HostSessionTest, SettingsStayAfterAFailedUnit)
{
    PgSession& s = database_->Session();
    query("update public.item set qtde = 12 where id = 1")->ExecSQL();
    s.BeginUnit();
    query("SET statement_timeout = 43210")->ExecSQL();
    // A duplicate key, giving the unit a reason to end with false.
    EXPECT_THROW(query("insert into public.item (id) values (1)")->ExecSQL(), rtl::EDatabaseError);
    s.EndUnit(false);
    EXPECT_EQ(scalar("show statement_timeout"), "43210ms");
    database_->Commit();
    // Written before BeginUnit, so it belongs to the outer transaction and is still there to
    // commit.
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "12");
}

// COMMIT and ROLLBACK sent as ordinary statements must end the layer's own transaction, so that
// its state and the server's agree.
TEST_F(HostSessionTest, ExecSqlCommitAndRollbackDoTheirWorkQuietly)
{
    query("update public.item set qtde = 20 where id = 1")->ExecSQL();
    EXPECT_NO_THROW(query("COMMIT")->ExecSQL());
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "20");
    query("update public.item set qtde = 21 where id = 1")->ExecSQL();
    EXPECT_NO_THROW(query("ROLLBACK")->ExecSQL());
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "20");
    // Lower case and a trailing semicolon are accepted too, and a commit with nothing to commit is
    // no error.
    EXPECT_NO_THROW(query("commit;")->ExecSQL()) << "nothing pending";

    TFDConnection fd(owner_.get());
    fd.Params().Add("Database=" + QString::fromStdString(database().connectionString()));
    fd.Open();
    fd.StartTransaction();
    fd.ExecSQL("update public.item set qtde = 22 where id = 1");
    // Ends a transaction opened with StartTransaction just as well as one begun by a first write.
    EXPECT_NO_THROW(fd.ExecSQL("COMMIT"));
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "22");
}

// A second session holds row 1 while this one tries to update it. The wait must end after 200 ms
// with a message for the user, and the write made earlier must remain.
TEST_F(HostSessionTest, ALockWaitIsBoundedAndNamesItsCause)
{
    database_->SetLockTimeoutMs(200);
    // Pending before the blocked statement, to check afterwards that the timeout did not take it
    // along.
    query("update public.item set qtde = 30 where id = 2")->ExecSQL();
    exec(other_, "begin");
    exec(other_, "update public.item set qtde = 99 where id = 1");
    try {
        query("update public.item set qtde = 31 where id = 1")->ExecSQL();
        FAIL() << "waited without bound";
    } catch (const rtl::EDatabaseError& e) {
        // 55P03 is PostgreSQL's code for a lock that was not available in time.
        EXPECT_EQ(e.SqlState(), "55P03");
        EXPECT_EQ(e.Message(),
            QStringLiteral("O registro está sendo alterado por outro usuário. Tente novamente."));
    }
    exec(other_, "rollback");
    database_->Commit();
    EXPECT_EQ(seen("select qtde from public.item where id = 2"), "30") << "only the waiting statement went";
    // Neither attempt on row 1 was stored: the other session rolled back its 99, and the 31 never
    // got the lock.
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10");
}

// Checks the bound in three situations: the default of 10 seconds, a value chosen before opening,
// and one changed on an open connection.
TEST_F(HostSessionTest, EverySessionGetsALockWaitBound)
{
    query("select 1 from dual")->Open();
    EXPECT_EQ(scalar("show lock_timeout"), "10s");
    TFDConnection fd(owner_.get());
    fd.Params().Add("Database=" + QString::fromStdString(database().connectionString()));
    fd.SetLockTimeoutMs(1500);
    fd.Open();
    fd.ExecSQL("select 1 from dual");
    EXPECT_EQ(scalar(fd.Session().Handle(), "show lock_timeout"), "1500ms");
    // Asked right after the call, with no statement of the layer in between, so the new limit must
    // reach the server at once.
    fd.SetLockTimeoutMs(700);
    EXPECT_EQ(scalar(fd.Session().Handle(), "show lock_timeout"), "700ms");
}

// Follows a connection through its loss: noticed without a query, reported in the user's language,
// kept until the owner acts, and then replaced.
TEST_F(HostSessionTest, ConnectedTellsTheTruthAfterTheBackendIsKilled)
{
    TDatabase* db = ownDatabase("Killed");
    TQuery q;
    q.SetDatabase(db);
    q.SQL().SetText("select 1 x from dual");
    // Proves that the query works before the loss, so the later failure can only come from the
    // lost connection.
    q.Open();
    q.Close();
    EXPECT_TRUE(db->Connected());
    exec(other_, "select pg_terminate_backend(" + backendOf(db) + ")");
    // pg_terminate_backend only sends a signal; the pause gives the server process time to end.
    exec(other_, "select pg_sleep(0.2)");
    EXPECT_FALSE(db->Connected());
    try {
        db->StartTransaction();
        FAIL() << "a transaction began on a lost connection";
    } catch (const rtl::EDatabaseError& e) {
        // 08006 is the standard code for a connection failure.
        EXPECT_EQ(e.SqlState(), "08006");
        // The server's reason is the developer's; the user reads Portuguese.
        EXPECT_TRUE(e.Technical().contains("terminating connection due to administrator command"))
            << e.Technical().toStdString();
        EXPECT_FALSE(e.Message().contains("terminating")) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->InTransaction());
    // The loss stays until the owner connects again: a query does not.
    EXPECT_THROW(q.Open(), rtl::EDatabaseError);
    EXPECT_FALSE(db->Connected());
    // Closing acknowledges the loss. After that the query's Open may connect again by itself.
    db->Close();
    q.Open();
    EXPECT_TRUE(db->Connected());
}

// With a handle given from outside, the layer must report the loss and not quietly open a
// connection of its own.
TEST_F(HostSessionTest, AnAttachedHandleLostIsToldNotReplaced)
{
    PGconn* handle = openConnection();
    auto* db = new TDatabase(owner_.get());
    db->SetDatabaseName("Attached");
    db->SetHandle(handle);
    exec(other_, "select pg_terminate_backend(" + std::to_string(PQbackendPID(handle)) + ")");
    exec(other_, "select pg_sleep(0.2)");
    EXPECT_FALSE(db->Connected());
    TQuery q;
    q.SetDatabase(db);
    q.SQL().SetText("select 1 x from dual");
    try {
        q.Open();
        FAIL() << "a lost attached handle was used";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_EQ(e.SqlState(), "08006");
    }
}

TEST_F(HostSessionTest, ACommitWhoseAnswerIsLostSaysItMayHaveCommitted)
{
    // The commit's deferred check ends the session before the answer.
    exec(conn(),
        "create function public.end_session() returns trigger language plpgsql as "
        "$$ begin perform pg_terminate_backend(pg_backend_pid()); perform pg_sleep(1); return null; end $$");
    // Deferred to the end of the transaction, the trigger fires during COMMIT. The insert itself
    // therefore succeeds, and the session ends while the commit is under way.
    exec(conn(),
        "create constraint trigger item_end after insert on public.item deferrable initially deferred "
        "for each row execute function public.end_session()");
    TDatabase* db = ownDatabase("Committing");
    TQuery q;
    q.SetDatabase(db);
    q.SQL().SetText("insert into public.item (id) values (9)");
    q.ExecSQL();
    try {
        db->Commit();
        FAIL() << "the lost commit was reported as done";
    } catch (const rtl::EDatabaseError& e) {
        // 08007 means that the transaction's outcome is unknown. It must differ from the plain
        // 08006, because repeating the work could store it twice.
        EXPECT_EQ(e.SqlState(), "08007");
        EXPECT_TRUE(e.Message().contains("pode ter sido gravado ou não")) << e.Message().toStdString();
    }
    EXPECT_FALSE(db->Connected());
}

// An error may end up in a log, so its statement text must show the parameter's name and not the
// value bound to it.
TEST_F(HostSessionTest, AFailedStatementCarriesItsTextButNoValue)
{
    TQuery* q = query("update public.item set nome = :segredo where id = 1 and qtde / 0 = 1");
    q->ParamByName("segredo")->SetAsString("s3cr3t-value");
    try {
        q->ExecSQL();
        FAIL() << "division by zero accepted";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Statement().contains("update public.item set nome = :segredo"))
            << e.Statement().toStdString();
        EXPECT_FALSE(e.Statement().contains("s3cr3t")) << e.Statement().toStdString();
    }
    // A block is checked separately, since its values take another way into the statement than the
    // parameters of a plain update.
    TQuery* block = query("BEGIN UPDATE public.item SET nome = :segredo WHERE id = 1 / 0; END;");
    block->ParamByName("segredo")->SetAsString("s3cr3t-value");
    try {
        block->ExecSQL();
        FAIL() << "division by zero accepted";
    } catch (const rtl::EDatabaseError& e) {
        EXPECT_TRUE(e.Statement().contains(":segredo")) << e.Statement().toStdString();
        EXPECT_FALSE(e.Statement().contains("s3cr3t")) << e.Statement().toStdString();
    }
}

class UnitOfWorkTest : public HostSessionTest
{
};

// Leaving the scope decides the outcome: with Commit the work stays, without it the destructor
// rolls back, also when an exception is what ends the scope.
TEST_F(UnitOfWorkTest, BeginsCommitsWhenToldAndRollsBackOtherwise)
{
    {
        TUnitOfWork unit(*database_);
        EXPECT_TRUE(unit.Began());
        EXPECT_TRUE(database_->InTransaction());
        query("update public.item set qtde = 40 where id = 1")->ExecSQL();
        unit.Commit();
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "40");
    try {
        TUnitOfWork unit(*database_);
        query("update public.item set qtde = 41 where id = 1")->ExecSQL();
        // The unit is destroyed before the handler below runs, so the rollback is done by then and
        // the exception must arrive unchanged.
        throw rtl::Exception("the cause");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "the cause");
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "40");
}

// Without a mode, a unit inside an open transaction joins it instead of beginning another, and
// Began() says so.
TEST_F(UnitOfWorkTest, JoinsAnOpenTransaction)
{
    database_->StartTransaction();
    {
        TUnitOfWork unit(*database_);
        EXPECT_FALSE(unit.Began());
        query("update public.item set qtde = 42 where id = 1")->ExecSQL();
        // In a joined unit this commits the caller's transaction as well: seen() finds the 42 with
        // no Commit on database_. A Savepoint unit leaves that step to the caller.
        unit.Commit();
    }
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "42");
}

// Runs two units in the same outer transaction. The first fails and takes back its 51, leaving the
// caller's 50; the second keeps its 52, which others can see only after the caller's own commit.
TEST_F(UnitOfWorkTest, ASavepointUnitUndoesOnlyItsOwnStatementsAndLeavesTheCallersCommitToIt)
{
    database_->StartTransaction();
    query("update public.item set qtde = 50 where id = 1")->ExecSQL();
    try {
        TUnitOfWork unit(*database_, TUnitOfWork::Savepoint);
        EXPECT_FALSE(unit.Began());
        query("update public.item set qtde = 51 where id = 1")->ExecSQL();
        throw rtl::Exception("the cause");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "the cause");
    }
    // The caller's write is still pending, and only the caller commits.
    EXPECT_TRUE(database_->InTransaction());
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "50");
    {
        TUnitOfWork unit(*database_, TUnitOfWork::Savepoint);
        query("update public.item set qtde = 52 where id = 1")->ExecSQL();
        // Keeps the unit's statement as part of the outer transaction, without committing
        // anything.
        unit.Commit();
    }
    EXPECT_TRUE(database_->InTransaction());
    // Others still see the fixture's 10, although this session has 52 pending.
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10");
    database_->Commit();
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "52");
}

// With no transaction to nest in, a Savepoint unit begins its own and its Commit is a real one.
TEST_F(UnitOfWorkTest, ASavepointUnitOnItsOwnCommitsWhenToldAndUndoesOtherwise)
{
    {
        TUnitOfWork unit(*database_, TUnitOfWork::Savepoint);
        EXPECT_TRUE(unit.Began());
        query("update public.item set qtde = 53 where id = 1")->ExecSQL();
        unit.Commit();
    }
    EXPECT_FALSE(database_->InTransaction());
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "53");
    {
        TUnitOfWork unit(*database_, TUnitOfWork::Savepoint);
        // No Commit before the scope ends, so the 54 is undone for this session and for others
        // alike.
        query("update public.item set qtde = 54 where id = 1")->ExecSQL();
    }
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "53");
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "53");
}

// An Inner unit does not commit even when it had to start the transaction itself; that is what
// sets it apart from a Savepoint unit on its own.
TEST_F(UnitOfWorkTest, AnInnerUnitKeepsItsStatementsForTheOwnersCommitAndUndoesOnlyThemOtherwise)
{
    {
        TUnitOfWork unit(*database_, TUnitOfWork::Inner);
        query("update public.item set qtde = 55 where id = 1")->ExecSQL();
        // Marks the statements as kept. They stay pending in the session until the owner commits.
        unit.Commit();
    }
    // Kept, not committed: the order's save commits it.
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "55");
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10");
    try {
        TUnitOfWork unit(*database_, TUnitOfWork::Inner);
        query("update public.item set qtde = 56 where id = 1")->ExecSQL();
        throw rtl::Exception("the cause");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "the cause");
    }
    // The second unit takes back its 56 only; the 55 of the first one is still there for the
    // commit below.
    EXPECT_EQ(scalar("select qtde from public.item where id = 1"), "55");
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10");
    database_->Commit();
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "55");
}

TEST_F(UnitOfWorkTest, AFailingRollbackNeverHidesTheCause)
{
    // A connection of its own, because the test is about to kill it and the fixture still needs
    // database_ afterwards.
    TDatabase* db = ownDatabase("Unit");
    try {
        TUnitOfWork unit(*db);
        TQuery q;
        q.SetDatabase(db);
        q.SQL().SetText("update public.item set qtde = 43 where id = 1");
        q.ExecSQL();
        exec(other_, "select pg_terminate_backend(" + backendOf(db) + ")");
        exec(other_, "select pg_sleep(0.2)");
        // The unit's destructor now tries to roll back on a dead connection while this exception
        // is in flight. An error escaping from it would end the program, so the cause alone must
        // reach the handler.
        throw rtl::Exception("the cause");
    } catch (const rtl::Exception& e) {
        EXPECT_EQ(e.Message(), "the cause");
    }
    // The server drops the uncommitted 43 together with the session that wrote it.
    EXPECT_EQ(seen("select qtde from public.item where id = 1"), "10");
}

} // namespace
