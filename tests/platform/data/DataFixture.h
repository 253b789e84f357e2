#pragma once

#include "data/Database.h"
#include "data/DatabaseRegistry.h"
#include "data/Query.h"
#include "rtl/Component.h"
#include "support/TestDatabase.h"

#include <QObject>

#include <memory>

namespace datatest {

// Stands in for the application: it owns the registry of databases.
class TestOwner : public QObject, public rtl::TComponent, public data::IDatabaseRegistryOwner
{
public:
    TestOwner();
    ~TestOwner() override;
    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTestOwner"); }
    data::TDatabaseRegistry& DatabaseRegistry() override { return registry_; }

private:
    data::TDatabaseRegistry registry_;
};

// A database "Data_Base" attached to the test's connection, over a table
// public.item with three rows:
//   id numeric primary key, nome varchar(40), qtde integer, valor numeric,
//   data timestamp, foto bytea, ativo boolean
//   1 'Arroz' 10 12.5 2024-03-05 10:20:30 '\x0102' true
//   2 'Feijão' NULL 7.25 NULL NULL false
//   3 'arroz integral' 3 NULL 2024-01-31 00:00:00 NULL NULL
class DataTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A query owned by the owner, on "Data_Base", with the given SQL.
    data::TQuery* query(const QString& sql);
    // What another session sees (committed data only).
    std::string seen(const std::string& sql) { return scalar(other_, sql); }

    std::unique_ptr<TestOwner> owner_;
    data::TDatabase* database_ = nullptr;
    PGconn* other_ = nullptr;
};

} // namespace datatest
