#pragma once

#include "vcl/DataModule.h"

namespace data {
class TDatabase;
}
namespace rtl {
class TStringList;
}
namespace lang {
class TcxLocalizer;
class TsiLangDispatcher;
} // namespace lang

namespace kalder2 {

// How long a statement waits for a row another station holds before it is
// refused: the host session's "LOCK TIMEOUT" line in milliseconds, or a few
// seconds a clerk can wait.
constexpr int EsperaBloqueioPadraoMs = 5000;
int TempoEsperaBloqueioMs(const rtl::TStringList& params);

// The shared data module of the library: Database1 ("Data_Base"), on which
// every query of the library runs, the interface-language dispatcher of the
// framework windows and the grid pack's localiser.
class TDataModule_Library : public vcl::TDataModule
{
public:
    explicit TDataModule_Library(rtl::TComponent* owner);
    ~TDataModule_Library() override;

    QString ClassName() const override { return QStringLiteral("TDataModule_Library"); }

    data::TDatabase* Database1 = nullptr;
    lang::TsiLangDispatcher* siLangDispatcher_Main = nullptr;
    lang::TcxLocalizer* cxLocalizer = nullptr;

    // Runs the company statement of Database1AfterConnect with this code.
    void SetEmpresa(double empresa);

    // The grid pack's translation file, looked for beside the host executable.
    static QString LocalizerFileName() { return QStringLiteral("traducaodevexpress.ini"); }
    // The password of the database role the library enables after it
    // connects by itself: VELMORO_ROLE_PASSWORD, else "role_password" of the
    // section [library] of the settings file named by VELMORO_SETTINGS.
    static QString RolePassword();

private:
    void DataModuleCreate(rtl::TObject* sender);
    void Database1AfterConnect(rtl::TObject* sender);
};

} // namespace kalder2
