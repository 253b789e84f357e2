/*
 * Keeps a list of guarded pointers to databases and looks them up by name, and finds the registry
 * that serves a component by walking up its owners. Entries whose database is gone read as null
 * and are skipped until a call to Unregister sweeps them out.
 */
#include "data/DatabaseRegistry.h"

#include "data/Database.h"
#include "rtl/Component.h"

#include <QPointer>

namespace data {

struct TDatabaseRegistry::State
{
    QList<QPointer<TDatabase>> databases;
};

TDatabaseRegistry::TDatabaseRegistry()
    : state_(std::make_unique<State>())
{ }

TDatabaseRegistry::~TDatabaseRegistry() = default;

void TDatabaseRegistry::Register(TDatabase* database)
{
    for (const QPointer<TDatabase>& d : state_->databases) {
        if (d == database)
            return;
    }
    state_->databases.append(database);
}

void TDatabaseRegistry::Unregister(TDatabase* database)
{
    // Drops emptied entries along with the given one.
    state_->databases.removeIf([database](const QPointer<TDatabase>& d) { return !d || d == database; });
}

TDatabase* TDatabaseRegistry::Find(const QString& databaseName) const
{
    for (const QPointer<TDatabase>& d : state_->databases) {
        // The name is read at lookup time, and with duplicates the earliest registration wins.
        if (d && d->DatabaseName().compare(databaseName, Qt::CaseInsensitive) == 0)
            return d.data();
    }
    return nullptr;
}

QList<TDatabase*> TDatabaseRegistry::Databases() const
{
    QList<TDatabase*> list;
    for (const QPointer<TDatabase>& d : state_->databases) {
        if (d)
            list.append(d.data());
    }
    return list;
}

TDatabaseRegistry* FindDatabaseRegistry(const rtl::TComponent* from)
{
    for (const rtl::TComponent* c = from; c; c = c->Owner()) {
        // A cross-cast: a component need not derive from the interface, and one that doesn't
        // passes the search on to its owner.
        if (auto* owner = dynamic_cast<IDatabaseRegistryOwner*>(const_cast<rtl::TComponent*>(c)))
            return &owner->DatabaseRegistry();
    }
    return nullptr;
}

} // namespace data
