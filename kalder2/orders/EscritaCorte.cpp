#include "orders/EscritaCorte.h"

#include "data/Database.h"
#include "data/UnitOfWork.h"

namespace kalder2 {

namespace {

// The switch lives in the session's package state, which no rollback
// resets: it is turned off on every way out.
void DesligaReplicacao(data::TDatabase& base)
{
    base.Execute(QStringLiteral("BEGIN VORTA.PKG_RPL.DISABLE_REPLICATION_MODE; END;"));
}

} // namespace

void GravaCorte(data::TDatabase& base, const std::function<void()>& escrita)
{
    try {
        data::TUnitOfWork unidade(base, data::TUnitOfWork::Inner);
        escrita();
        unidade.Commit();
    } catch (...) {
        try {
            DesligaReplicacao(base);
        } catch (...) { }
        throw;
    }
    base.Commit();
}

void NoModoReplicacao(data::TDatabase& base, const std::function<void()>& escrita)
{
    base.Execute(QStringLiteral("BEGIN VORTA.PKG_RPL.ENABLE_REPLICATION_MODE; END;"));
    try {
        escrita();
    } catch (...) {
        // Inside a failed unit the statement cannot run yet: GravaCorte
        // turns the switch off once the unit is undone.
        try {
            DesligaReplicacao(base);
        } catch (...) { }
        throw;
    }
    DesligaReplicacao(base);
}

} // namespace kalder2
