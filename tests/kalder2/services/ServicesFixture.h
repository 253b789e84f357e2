#pragma once

#include "support/TestDatabase.h"
#include "vcl/Application.h"

#include <QString>

#include <memory>
#include <string>

namespace data {
class TDatabase;
}
namespace rtl {
class TComponent;
}

namespace servicestest {

// The library's world as the clients see it: an application whose
// "Data_Base" (the library's Database1) runs on the test's session and whose
// parameters name the test's database, so that the clients can open sessions
// of their own on it. The clients find it through their owner.
class ServicesTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The owner to give the clients.
    rtl::TComponent* owner();
    // Leaves the clients without the library's database.
    void unloadLibrary();

    // A "Data_Base" owned by owner on the test's session, its parameters
    // naming the test's database.
    data::TDatabase* attachDatabase1(rtl::TComponent* owner);

    void insertApi(int id, const QString& url, const QString& user = {}, const QString& password = {},
        const QString& token = {});
    void insertRecurso(int id, int api, const QString& name, const QString& path);

    // SQL text literal of a value (test data only).
    static std::string lit(const QString& value);
    static std::string s(const QString& value) { return value.toStdString(); }

private:
    std::unique_ptr<vcl::TApplication> app_;
    data::TDatabase* database1_ = nullptr;
};

} // namespace servicestest
