#pragma once

#include <QList>
#include <QString>

#include <memory>

namespace rtl {
class TComponent;
}

namespace data {

class TDatabase;

// The databases of one application by DatabaseName ("Data_Base"),
// case-insensitive. Each plug-in's application owns one, so the two
// libraries share nothing.
class TDatabaseRegistry
{
public:
    TDatabaseRegistry();
    ~TDatabaseRegistry();
    TDatabaseRegistry(const TDatabaseRegistry&) = delete;
    TDatabaseRegistry& operator=(const TDatabaseRegistry&) = delete;

    // A database is found by its current DatabaseName, so a rename needs no new registration.
    void Register(TDatabase* database);
    void Unregister(TDatabase* database);
    // The first registered database with that name; nullptr when none.
    TDatabase* Find(const QString& databaseName) const;
    QList<TDatabase*> Databases() const;

private:
    // Entries are guarded pointers: a destroyed database leaves by itself.
    struct State;
    std::unique_ptr<State> state_;
};

// Implemented by whoever owns a registry (the window layer's TApplication,
// or a test's owner).
class IDatabaseRegistryOwner
{
public:
    virtual ~IDatabaseRegistryOwner() = default;
    virtual TDatabaseRegistry& DatabaseRegistry() = 0;
};

// The registry of the first component from `from` up its owner chain that
// owns one (`from` itself included); nullptr when none does.
TDatabaseRegistry* FindDatabaseRegistry(const rtl::TComponent* from);

} // namespace data
