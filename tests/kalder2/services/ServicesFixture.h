#pragma once

#include "data/Database.h"
#include "support/TestDatabase.h"

#include <QString>

#include <memory>
#include <string>

namespace servicestest {

// The library's Database1 as the clients see it: its parameters name the
// test's database, so that the clients can open sessions of their own on it.
class ServicesTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Leaves the clients without a data module.
    void unloadLibrary();

public:
    // What the clients take for Database1 (nullptr: no data module).
    static data::TDatabase* hostDatabase;

protected:
    void insertApi(int id, const QString& url, const QString& user = {}, const QString& password = {},
        const QString& token = {});
    void insertRecurso(int id, int api, const QString& name, const QString& path);

    // SQL text literal of a value (test data only).
    static std::string lit(const QString& value);
    static std::string s(const QString& value) { return value.toStdString(); }

private:
    std::unique_ptr<data::TDatabase> database1_;
};

} // namespace servicestest
