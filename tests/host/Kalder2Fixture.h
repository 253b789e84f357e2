#pragma once

#include "host/PluginLibrary.h"
#include "host/Session.h"
#include "host/SessionSettings.h"

#include "support/TestDatabase.h"

#include <QStringList>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QWidget;

namespace data {
class TDatabase;
}
namespace lang {
class TsiLangDispatcher;
}
namespace vcl {
class ScriptedUiDriver;
class TApplication;
} // namespace vcl

namespace hosttest {

// The host's side of an end-to-end test: a fresh database, the host's session
// on it, and libKalder_2.so loaded through the host's loader with a scripted
// user put into the plug-in's application. The plug-in's objects are reached
// only through the platform types they are made of (its windows are Qt
// top-level widgets, their owner its application).
class Kalder2Test : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    host::Session& Session() { return *session_; }
    host::PluginLibrary& Library() { return *library_; }
    vcl::TApplication& App() { return *app_; }
    vcl::ScriptedUiDriver& Ui() { return *driver_; }

    // LibExit and dlclose, as the host ends.
    void Unload();

    // The plug-in's top-level window of that object name, shown or not; nullptr when none.
    static QWidget* TopLevel(const QString& objectName);
    static int TopLevelCount(const QString& objectName);

    data::TDatabase* Database1();
    lang::TsiLangDispatcher* Dispatcher();

    // A statement on the host's session (inside its open transaction).
    void HostExec(const std::string& sql);
    std::string HostScalar(const std::string& sql) { return scalar(session_->Handle(), sql); }
    // Replaces the host's "*BDE*" rows by these (name without the prefix, n_value, value).
    void WriteRows(const std::vector<std::tuple<QString, int, QString>>& rows);

    // The workstation's clock at 2024-03-15 10:00:00 and the server's that many seconds off.
    void SetClocks(int serverOffsetSeconds);

private:
    std::unique_ptr<host::Session> session_;
    std::unique_ptr<host::PluginLibrary> library_;
    vcl::TApplication* app_ = nullptr;
    vcl::ScriptedUiDriver* driver_ = nullptr;
};

} // namespace hosttest
