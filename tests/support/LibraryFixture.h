#pragma once

#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

namespace data {
class TDatabase;
}
namespace lang {
class TsiLangDispatcher;
}
namespace vcl {
class TDataModule;
}

namespace testsupport {

// The plug-in's world in small, for the tests of its routines and windows:
// an application under a scripted user (anything unexpected fails the test),
// with a temporary folder of its own, and the library's data module
// "DataModule_Library" holding the database "Data_Base" on the test's session
// and the language switch "siLangDispatcher_Main" (Portuguese, Spanish, English).
class LibraryTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::TApplication& app() { return ui_->App(); }
    vcl::ScriptedUiDriver& driver() { return ui_->Driver(); }
    vcl::TDataModule* module() { return module_; }
    data::TDatabase* database() { return database_; }
    lang::TsiLangDispatcher* languages() { return languages_; }
    QString tempRoot() const { return temp_.path(); }
    // Leaves the library without its database, as when the host unloads it.
    void dropDatabase();

    // Runs a statement on the library's session (the one the windows use).
    void onSession(const QString& sql);
    // What another session sees: committed rows only.
    std::string seen(const std::string& sql) { return scalar(other_, sql); }
    PGconn* other() { return other_; }

private:
    QTemporaryDir temp_;
    std::unique_ptr<ScriptedUi> ui_;
    vcl::TDataModule* module_ = nullptr;
    data::TDatabase* database_ = nullptr;
    lang::TsiLangDispatcher* languages_ = nullptr;
    PGconn* other_ = nullptr;
};

} // namespace testsupport
