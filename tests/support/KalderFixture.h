#pragma once

#include "support/ScriptedUi.h"
#include "support/TestDatabase.h"

#include <QString>

#include <memory>
#include <string>

namespace data {
class TFDConnection;
}
namespace kalder {
class TGlobal_Library;
}

namespace testsupport {

// The parameters plug-in's world in small, for the tests of its routines and
// windows: an application under a scripted user (anything unexpected fails
// the test) that owns the session object "Global_Library", whose
// DBXConnection is connected to the test's database as DBSyncXE connects it.
class KalderTest : public DatabaseTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    vcl::TApplication& app() { return ui_->App(); }
    vcl::ScriptedUiDriver& driver() { return ui_->Driver(); }
    kalder::TGlobal_Library* global() { return global_; }
    data::TFDConnection& DBXConnection();

    // DBSyncXE's text for the test's database, with these extra lines.
    QString TextoConexao(const QString& extra = {}) const;
    // The first column of the first row on DBXConnection's session, as text.
    QString onSession(const QString& sql);
    // The session's prohibitions on DBXConnection (1 = forbidden).
    void Permissoes(int noInsert, int noUpdate, int noDelete);

private:
    std::unique_ptr<ScriptedUi> ui_;
    kalder::TGlobal_Library* global_ = nullptr;
};

} // namespace testsupport
