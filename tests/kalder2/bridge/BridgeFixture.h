#pragma once

#include "support/TestDatabase.h"
#include "vcl/Application.h"
#include "vcl/ScriptedUiDriver.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

namespace data {
class TDatabase;
}
namespace vcl {
class TForm;
}

namespace bridgetest {

// The library's world in small: an application with the scripted user, its
// database "Data_Base" attached to the test's session, a temporary folder of
// its own, and a window that the routines work for.
// What the scripted user is told to expect, field by field.
vcl::ScriptedUiDriver::MessageAnswer Message(const QString& text,
    std::optional<QString> caption = std::nullopt, std::optional<vcl::TMsgDlgType> icon = std::nullopt,
    vcl::TModalResult answer = vcl::mrOk);
vcl::ScriptedUiDriver::FileAnswer File(std::optional<QString> file, int filterIndex = 0);

class BridgeTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::TApplication* app() { return app_.get(); }
    vcl::ScriptedUiDriver& ui() { return *ui_; }
    data::TDatabase* database() { return db_; }
    vcl::TForm* form() { return form_; }
    QString tempRoot() const { return temp_.path(); }
    // What another session sees: committed rows only.
    std::string seen(const std::string& sql) { return scalar(other_, sql); }
    PGconn* other() { return other_; }

private:
    QTemporaryDir temp_;
    std::unique_ptr<vcl::TApplication> app_;
    vcl::ScriptedUiDriver* ui_ = nullptr;
    data::TDatabase* db_ = nullptr;
    vcl::TForm* form_ = nullptr;
    PGconn* other_ = nullptr;
};

} // namespace bridgetest
