#pragma once

#include "data/DataTypes.h"
#include "data/PgValue.h"

#include <QHash>
#include <QString>

#include <libpq-fe.h>

#include <memory>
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
// never closes, or connected by itself. Every statement inside a transaction
// runs in a savepoint sent in the same round trip, so a failed statement
// undoes only itself and the session stays usable. Errors are
// rtl::EDatabaseError with the server's message and SQLSTATE.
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

    // Runs one statement with bound values; the result of a query, or of a
    // command (PQcmdTuples gives its rows).
    PgResultPtr Execute(const QByteArray& sql, const std::vector<PgParam>& params = {});
    // Runs a translated statement with the values of its ParamNames in order:
    // blocks get them quoted in, and their COMMIT is done after success.
    PgResultPtr ExecuteTranslated(const TranslatedSql& sql, const std::vector<rtl::Variant>& values);

    // A transaction is open on the server.
    bool InServerTransaction() const;
    // AutoCommit: starts a transaction (statements then run in savepoints
    // until Commit or Rollback). Host: nothing to do, one is always open.
    void Begin();
    void Commit();
    void Rollback();

    // Statements between BeginUnit and EndUnit take effect together or not
    // at all; units nest.
    void BeginUnit();
    void EndUnit(bool success);

    // The field type of a result column type, looked up once per type.
    TFieldType FieldTypeOf(Oid type);

    // --- reads in batches
    // The one read still pending; setting another finishes the first.
    void SetPendingRead(PgPendingRead* read);
    // The read is over (only when it is still the pending one).
    void ClearPendingRead(PgPendingRead* read);
    // Finishes the pending read, if any; every other call starts with it.
    void FinishPendingRead();
    // Begins a transaction that the caller ends itself with
    // EndOwnTransaction, unless one is open; true when it began one.
    bool BeginOwnTransaction();
    void EndOwnTransaction(bool commit);

private:
    void checkOpen() const;
    void prepareSession();
    PgResultPtr runFramed(const QByteArray& sql, const std::vector<PgParam>& params, bool begin);
    PgResultPtr runPlain(const QByteArray& sql, const std::vector<PgParam>& params);
    void runCommand(const char* sql);
    [[noreturn]] void raiseFrom(PGresult* result) const;
    [[noreturn]] void raiseConnection() const;

    PGconn* conn_ = nullptr;
    bool owns_ = false;
    TTransactionModel model_;
    bool prepared_ = false;
    bool explicitTransaction_ = false; // AutoCommit: Begin was called
    struct Unit
    {
        bool OwnTransaction = false; // the unit began the transaction itself
        int Generation = 0;
    };
    std::vector<Unit> units_;
    int generation_ = 0; // counts the transactions ended
    QHash<Oid, TFieldType> types_;
    PgPendingRead* pendingRead_ = nullptr;
};

} // namespace data
