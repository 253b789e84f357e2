#pragma once

#include "data/DataTypes.h"
#include "data/PgValue.h"
#include "data/PlannerHints.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <libpq-fe.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace rtl {
class Variant;
}

namespace data {

struct TranslatedSql;

// How a session's transactions behave.
//  Host: as the host's database: a transaction is always open (begun lazily
//  by the first statement), nothing commits on its own, Commit/Rollback end
//  everything pending.
//  AutoCommit: as FireDAC: each statement commits on its own unless Begin
//  started a transaction.
enum class TTransactionModel { Host, AutoCommit };

using PgResultPtr = std::shared_ptr<PGresult>;

// What a statement does to the session's transaction.
//  Write: data changes (and anything not known to be a query).
//  Read: a query that writes nothing; with nothing pending it runs in no
//  transaction, so an idle reader holds no locks.
//  Session: a setting of the session (SET, SET ROLE, the settings
//  procedure): no rollback undoes it.
enum class TStatementKind { Write, Read, Session };

// A read whose rows are still coming (a cursor read in batches). The session
// finishes it before it runs anything else, so that it never runs inside
// the read's transaction or ends the transaction under it.
class PgPendingRead
{
public:
    virtual ~PgPendingRead() = default;
    // Reads every row still to come (a failure is kept for the reader).
    virtual void FinishRead() = 0;
    // Drops the rows still to come without reading them.
    virtual void CloseRead() = 0;
};

// One PostgreSQL session (one PGconn), attached to a foreign handle that it
// never closes, or connected by itself. Errors are rtl::EDatabaseError with
// the server's message and SQLSTATE.
//
// Statement-level rollback at the price of as few subtransactions as the
// rule allows (each writing savepoint takes a transaction id, and a session
// holding more than 64 of them slows every other session down):
//  - a query with nothing pending runs on its own, in no transaction;
//  - the first write of a transaction runs without a savepoint (undoing it
//    is undoing the transaction, which holds nothing else);
//  - a later statement runs in a savepoint sent in the same round trip, so a
//    failed statement undoes only itself and the transaction stays usable;
//  - the statements of a unit (BeginUnit) share the unit's one savepoint.
// A read changes nothing, so its savepoint takes no transaction id and it
// is sent in the read's one round trip. A transaction that passes 64
// writing subtransactions (savepoints around writes) is logged.
//
// Every session waits at most LockTimeoutMs for a row another session
// holds; the error then says, in the users' language, that the record is in
// use (SQLSTATE 55P03, which callers that know the record name it by), and
// only the waiting statement is undone.
class PgSession
{
public:
    PgSession(PGconn* conn, bool ownsHandle, TTransactionModel model);
    ~PgSession();
    PgSession(const PgSession&) = delete;
    PgSession& operator=(const PgSession&) = delete;

    // Connects with a libpq connection string and separate credentials (the
    // password goes to libpq only). Keepalives are on, so a lost server is an
    // error and never a hang.
    static std::unique_ptr<PgSession> Connect(
        const QString& conninfo, const QString& user, const QString& password, TTransactionModel model);

    PGconn* Handle() const { return conn_; }
    bool OwnsHandle() const { return owns_; }
    TTransactionModel Model() const { return model_; }

    // The connection is usable: false once the server ended it or it was
    // lost (what the server sent meanwhile is read without waiting).
    bool Alive() const;
    // Raises the connection's loss unless Alive. The message tells the user
    // what happened (and that pending work was not committed) and what to
    // do; the server's reason is the error's technical text and is logged
    // once.
    void CheckAlive() const;
    // The loss has been raised to a caller: whoever made that call was told.
    bool LossReported() const { return lossReported_; }

    // Runs one statement with bound values; the result of a query, or of a
    // command (PQcmdTuples gives its rows). Statements with values are kept
    // prepared inside a transaction; a read without values is kept once it
    // comes a second time, so a list read at once is parsed and planned once
    // per session.
    PgResultPtr Execute(const QByteArray& sql, const std::vector<PgParam>& params = {},
        TStatementKind kind = TStatementKind::Write);
    // Runs a translated statement with the values of its ParamNames in order:
    // blocks get them quoted in, and their COMMIT is done after success. A
    // failure carries the statement's text (never its values).
    PgResultPtr ExecuteTranslated(const TranslatedSql& sql, const std::vector<rtl::Variant>& values);
    // Runs a translated statement once for each row of values (an array
    // execution), all rows or none; gives the rows affected by all. An
    // INSERT ... VALUES ( ... ) with nothing after its row goes as one
    // statement carrying every row, in one round trip while the server's
    // bound on parameters allows; any other statement runs row by row.
    int ExecuteTranslatedArray(const TranslatedSql& sql, const std::vector<std::vector<rtl::Variant>>& rows);

    // A transaction is open on the server.
    bool InServerTransaction() const;
    // AutoCommit: starts a transaction (statements then run in savepoints
    // until Commit or Rollback). Host: the transaction begins at the first
    // write; Begin asks the server whether it is there (one round trip), so
    // a connection lost a moment ago raises here and not at the next call.
    void Begin();
    // A commit whose answer is lost raises that it may or may not have
    // committed (SQLSTATE 08007).
    void Commit();
    // The session's settings run since the transaction began are applied
    // again afterwards: a rollback keeps them.
    void Rollback();

    // Statements between BeginUnit and EndUnit take effect together or not
    // at all; units nest. Inside a unit a failed statement fails the unit:
    // the statements share its one savepoint.
    void BeginUnit();
    void EndUnit(bool success);
    // `work` as one unit: undone when it throws (the first error is the one
    // that leaves), kept when it returns. A savepoint inside the transaction
    // that is open, never a transaction of its own. The data layer's own
    // applies use it; the plug-ins write data::TUnitOfWork (UnitOfWork.h).
    void RunUnit(const std::function<void()>& work);

    // The bound on waiting for a row another session holds; 0 waits for ever.
    void SetLockTimeoutMs(int ms);
    int LockTimeoutMs() const { return lockTimeoutMs_; }
    static constexpr int DefaultLockTimeoutMs = 10000;

    // Writing subtransactions of the open transaction (for the log's warning
    // and for tests): savepoints around writes; those around reads take no
    // transaction id and are not counted.
    int WritingSubtransactions() const { return writingSubtransactions_; }
    // The connection was lost while work was pending (a transaction open on
    // the server, or begun by Begin): that work is gone.
    bool LostPendingWork() const;

    // The field type of a result column type, looked up once per type.
    TFieldType FieldTypeOf(Oid type);

    // --- reads in batches
    // The one read still pending; setting another finishes the first.
    void SetPendingRead(PgPendingRead* read);
    // The read is over (only when it is still the pending one).
    void ClearPendingRead(PgPendingRead* read);
    // Finishes the pending read, if any; every other call starts with it.
    void FinishPendingRead();
    // Declares a cursor (`declare`, with the values of its ParamNames) and
    // runs `fetch`, its first read, in one round trip; gives the fetch's
    // result. With no transaction open it begins one of the read's own
    // (ownTransaction true), which the caller ends with EndOwnTransaction;
    // inside the caller's, a failure undoes only the read. The planner
    // settings of the statement's hints are in force for the declaration and
    // the first fetch, and put back in the same round trip. Raises as the
    // statement would, leaving nothing open.
    PgResultPtr DeclareCursor(const TranslatedSql& declare, const std::vector<rtl::Variant>& values,
        const QByteArray& fetch, bool& ownTransaction);
    void EndOwnTransaction(bool commit);
    // The number of the open transaction: it changes whenever one ends.
    int Generation() const { return generation_; }
    // A cursor of the open transaction read to its end: it is closed in the
    // round trip of the next statement (or goes with the transaction), so
    // that its closing costs no round trip of its own.
    void CloseCursorLater(const QByteArray& name);
    // Runs a statement of a transaction begun by DeclareCursor with
    // no savepoint of its own: its failure ends that transaction anyway.
    PgResultPtr ExecuteInOwnTransaction(const QByteArray& sql);
    // The same, sent without waiting: the server works on it while the
    // caller does other things; ReceiveInOwnTransaction waits for its result.
    // Nothing else may run on the session in between.
    void SendInOwnTransaction(const QByteArray& sql);
    PgResultPtr ReceiveInOwnTransaction();

private:
    void checkOpen() const;
    void prepareSession();
    // `follow` (without parameters) runs after the statement, inside its
    // savepoint; `planner` is in force for both, inside the transaction.
    PgResultPtr runPipelined(const QByteArray& sql, const std::vector<PgParam>& params, bool begin,
        bool savepoint, const QByteArray* follow = nullptr, PgResultPtr* followResult = nullptr,
        const std::vector<PlannerSetting>& planner = {});
    void noteTransactionState() const;
    // The server-side name of a statement prepared in this session, empty
    // when it is sent unprepared; known: prepared already.
    QByteArray preparedName(const QByteArray& sql, const std::vector<PgParam>& params, bool& known);
    PgResultPtr runPlain(const QByteArray& sql, const std::vector<PgParam>& params);
    PgResultPtr runSimple(const QByteArray& sql);
    // The result of a statement run at once, raised when it failed.
    PgResultPtr finishRun(PGresult* r);
    PgResultPtr runSessionCommand(const QByteArray& sql, const std::vector<PgParam>& params);
    void runCommand(const char* sql);
    void transactionEnded(bool rolledBack);
    void replaySessionCommands();
    [[noreturn]] void raiseFrom(PGresult* result) const;
    [[noreturn]] void raiseConnection(const QString& what = {}, const char* sqlState = "08006") const;
    static void receiveNotice(void* arg, const PGresult* result);

    PGconn* conn_ = nullptr;
    bool owns_ = false;
    TTransactionModel model_;
    bool prepared_ = false;
    bool explicitTransaction_ = false; // AutoCommit: Begin was called
    struct Unit
    {
        bool OwnTransaction = false; // the unit began the transaction itself
        int Generation = 0;
        bool Wrote = false; // a write ran in it: its savepoint took a transaction id
        int Serial = 0; // counts the units begun
    };
    std::vector<Unit> units_;
    int generation_ = 0; // counts the transactions ended
    int writingSubtransactions_ = 0;
    int lockTimeoutMs_ = DefaultLockTimeoutMs;
    struct SessionCommand
    {
        QByteArray Sql;
        std::vector<PgParam> Params;
    };
    std::vector<SessionCommand> sessionCommands_; // run inside the open transaction
    PQnoticeReceiver previousReceiver_ = nullptr;
    void* previousReceiverArg_ = nullptr;
    QString fatalReason_; // what the server said when it ended the session
    mutable bool lossReported_ = false;
    QHash<Oid, TFieldType> types_;
    static constexpr int MaxPreparedStatements = 256;
    bool keepPrepared_ = true; // off for a text made for one array execution
    bool keepRead_ = false; // a read without parameters that came before: kept too
    QSet<size_t> readsSeen_; // reads without parameters run once, by hash
    QHash<QByteArray, QByteArray> preparedStatements_; // text and parameter types -> name
    std::pair<QByteArray, QByteArray> pendingPrepared_;
    PgPendingRead* pendingRead_ = nullptr;
    struct PendingClose
    {
        QByteArray Sql;
        int Unit = 0; // the serial of the unit it was declared in, 0 for none
    };
    std::vector<PendingClose> closes_; // cursors of the open transaction to close
    int unitSerial_ = 0;
    mutable bool lastInTransaction_ = false; // as last seen while connected
};

} // namespace data
