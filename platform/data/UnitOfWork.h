#pragma once

namespace data {

class TCustomConnection;

// The one spelling of a transaction: it begins one unless one is open
// already, commits when told, and rolls back when it leaves its scope
// without the commit (an exception on its way), logging a failed rollback so
// that the cause goes on. Statements that go together inside a transaction
// another owns, undone alone, are a savepoint unit: PgSession::RunUnit.
//   data::TUnitOfWork unit(connection);
//   ... statements ...
//   unit.Commit();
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
