#pragma once

namespace data {

class TCustomConnection;

// One scoped transaction on a connection: it begins one unless one is open
// already, commits when told, and rolls back when it leaves its scope
// without the commit (an exception on its way). A rollback that fails itself
// is only logged, so the error that caused it is the one that goes on.
//
//   data::TUnitOfWork unit(connection);
//   ... statements ...
//   unit.Commit();
//
// The one way a routine writes a transaction. PgSession::RunUnit is only for
// a savepoint unit inside a transaction already open.
class TUnitOfWork
{
public:
    explicit TUnitOfWork(TCustomConnection& connection);
    ~TUnitOfWork();
    TUnitOfWork(const TUnitOfWork&) = delete;
    TUnitOfWork& operator=(const TUnitOfWork&) = delete;

    // Commits the connection's transaction (unless a statement of the unit
    // ended it already). Raises the commit's error; the unit is then over.
    void Commit();
    // Rolls back now, logging (never raising) a failure of its own.
    void Rollback() noexcept;
    // The unit began the transaction (none was open).
    bool Began() const { return began_; }

private:
    TCustomConnection& connection_;
    bool began_ = false;
    bool done_ = false;
};

} // namespace data
