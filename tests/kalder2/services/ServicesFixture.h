#pragma once

#include "support/LibraryFixture.h"

#include <QString>

#include <string>

namespace rtl {
class TComponent;
}

namespace servicestest {

// The library's world as the clients see it: its "Data_Base" (the library's
// Database1) runs on the test's session and its parameters name the test's
// database, so that the clients can open sessions of their own on it. The
// clients find it through their owner.
class ServicesTest : public testsupport::LibraryTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The test's own database (the library's is LibraryTest::database()).
    testsupport::TestDatabase& database() { return DatabaseTest::database(); }

    // The owner to give the clients.
    rtl::TComponent* owner();
    // Leaves the clients without the library's database.
    void unloadLibrary();

    void insertApi(int id, const QString& url, const QString& user = {}, const QString& password = {},
        const QString& token = {});
    void insertRecurso(int id, int api, const QString& name, const QString& path);

    // SQL text literal of a value (test data only).
    static std::string lit(const QString& value);
    static std::string s(const QString& value) { return value.toStdString(); }
};

} // namespace servicestest
