#include "data/UnitOfWork.h"

#include "data/CustomConnection.h"

#include <QtGlobal>

#include <exception>

namespace data {

TUnitOfWork::TUnitOfWork(TCustomConnection& connection)
    : connection_(connection)
{
    if (!connection_.InTransaction()) {
        connection_.StartTransaction();
        began_ = true;
    }
}

TUnitOfWork::~TUnitOfWork()
{
    if (!done_)
        Rollback();
}

void TUnitOfWork::Commit()
{
    done_ = true;
    if (connection_.InTransaction())
        connection_.Commit();
}

void TUnitOfWork::Rollback() noexcept
{
    done_ = true;
    try {
        if (connection_.InTransaction())
            connection_.Rollback();
    } catch (const std::exception& e) {
        qWarning("data: the rollback of a unit of work failed: %s", e.what());
    } catch (...) {
        qWarning("data: the rollback of a unit of work failed");
    }
}

} // namespace data
