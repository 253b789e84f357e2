#pragma once

namespace data {

class TCustomConnection;

// The one spelling of a unit of work, in three scopes:
// - Transaction (the default): begins a transaction unless one is open
//   already, commits when told, and rolls back when it leaves its scope
//   without the commit (an exception on its way), logging a failed rollback
//   so that the cause goes on. For a routine that saves.
// - Savepoint: the unit's statements go together inside whatever transaction
//   is open, and a failure undoes only them, never the session's other
//   pending work (the host's, say). Its commit keeps them, and commits the
//   transaction only when none was open when the unit began: inside a
//   caller's transaction the caller decides.
// - Inner: as Savepoint, but its commit is always another's: it keeps its
//   statements and leaves the transaction open for the order's save (or a
//   dataset's apply) to commit. Left without its commit, it undoes them.
//   data::TUnitOfWork unit(connection);
//   ... statements ...
//   unit.Commit();
class TUnitOfWork
{
public:
    enum TScope { Transaction, Savepoint, Inner };

    explicit TUnitOfWork(TCustomConnection& connection, TScope scope = Transaction);
    ~TUnitOfWork();
    TUnitOfWork(const TUnitOfWork&) = delete;
    TUnitOfWork& operator=(const TUnitOfWork&) = delete;

    // Commits the connection's transaction (unless a statement of the unit
    // ended it already); an Inner unit only keeps its statements. Raises the
    // commit's error; the unit is then over.
    void Commit();
    // Rolls back now, logging (never raising) a failure of its own.
    void Rollback() noexcept;
    // The unit began the transaction (none was open).
    bool Began() const { return began_; }

private:
    TCustomConnection& connection_;
    TScope scope_;
    bool began_ = false;
    bool done_ = false;
};

} // namespace data
