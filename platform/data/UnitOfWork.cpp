/*
 * Ties a unit's lifetime to either the connection's transaction or a unit of its session. The
 * constructor opens one of the two, and Commit or Rollback closes that same one. The flag done_
 * tells the destructor whether anything is left to undo.
 */
#include "data/UnitOfWork.h"

#include "data/CustomConnection.h"

#include <QtGlobal>

#include <exception>

namespace data {

TUnitOfWork::TUnitOfWork(TCustomConnection& connection, TScope scope)
    : connection_(connection)
    , scope_(scope)
{
    began_ = !connection_.InTransaction();
    if (scope_ != Transaction)
        connection_.Session().BeginUnit();
    else if (began_)
        connection_.StartTransaction();
}

TUnitOfWork::~TUnitOfWork()
{
    if (!done_)
        Rollback();
}

void TUnitOfWork::Commit()
{
    // Set before the commit runs, so that a commit that throws is not followed by a rollback from
    // the destructor.
    done_ = true;
    if (scope_ != Transaction) {
        connection_.Session().EndUnit(true);
        if (began_ && scope_ == Savepoint)
            connection_.Commit();
    } else if (connection_.InTransaction()) {
        connection_.Commit();
    }
}

void TUnitOfWork::Rollback() noexcept
{
    done_ = true;
    try {
        if (scope_ != Transaction)
            connection_.Session().EndUnit(false);
        else if (connection_.InTransaction())
            connection_.Rollback();
    } catch (const std::exception& e) {
        qWarning("data: the rollback of a unit of work failed: %s", e.what());
    } catch (...) {
        qWarning("data: the rollback of a unit of work failed");
    }
}

} // namespace data
