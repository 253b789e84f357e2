#pragma once

#include "host/PluginLibrary.h"

#include "support/TestDatabase.h"

#include <QString>

#include <memory>
#include <string>

class QWidget;

namespace data {
class TFDConnection;
}
namespace vcl {
class ScriptedUiDriver;
class TApplication;
} // namespace vcl

namespace hosttest {

// The host's side of an end-to-end test of the parameters plug-in: a fresh
// database and libKalder.so loaded through the host's loader with a scripted
// user put into the plug-in's application. The plug-in's objects are reached
// only through the platform types they are made of.
class KalderTest : public testsupport::DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    host::PluginLibrary& Library() { return *library_; }
    vcl::TApplication& App() { return *app_; }
    vcl::ScriptedUiDriver& Ui() { return *driver_; }

    // LibExit and dlclose, as the host ends.
    void Unload();

    // The plug-in's top-level window of that object name, shown or not; nullptr when none.
    static QWidget* TopLevel(const QString& objectName);
    static int TopLevelCount(const QString& objectName);

    // Global_Library's DBXConnection; nullptr once it is freed.
    data::TFDConnection* DBXConnection();
    // DBSyncXE's text for the test's database, with these extra lines.
    QByteArray Texto(const QString& extra = {});
    // The first column of the first row on DBXConnection's session, as text.
    QString OnSession(const QString& sql);

    // The workstation's clock at 2024-03-15 10:00:00 and the server's that many seconds off.
    void SetClocks(int serverOffsetSeconds);

private:
    std::unique_ptr<host::PluginLibrary> library_;
    vcl::TApplication* app_ = nullptr;
    vcl::ScriptedUiDriver* driver_ = nullptr;
};

} // namespace hosttest
