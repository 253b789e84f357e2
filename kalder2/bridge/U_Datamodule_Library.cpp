/*
 * Builds the data module that carries the library's database connection and prepares each session
 * opened on it. The constructor creates the components and assigns the handlers before its last
 * step, Created(). After a connection, the handler enables the role, sets the NLS parameters, then
 * applies the lock timeout and the company, both read from the connection's Params. Those lines
 * must therefore be in Params before the connection is made.
 */
#include "bridge/U_Datamodule_Library.h"

#include "forms/SenhaPapel.h"
#include "common/Consultas.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "data/Query.h"
#include "lang/GridLocalizer.h"
#include "lang/LangDispatcher.h"
#include "rtl/StringList.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

#include <QDir>
#include <QFileInfo>

#include <memory>

namespace kalder2 {

TDataModule_Library::TDataModule_Library(rtl::TComponent* owner)
    : vcl::TDataModule(owner)
{
    SetName(QStringLiteral("DataModule_Library"));

    Database1 = rtl::Novo<data::TDatabase>(this, QStringLiteral("Database1"));
    Database1->SetDatabaseName(BaseDados());
    Database1->SetDriverName(QStringLiteral("ORACLE"));
    Database1->SetLoginPrompt(false);
    Database1->SetSessionName(QStringLiteral("Default"));
    // Placeholders only: DBSync replaces the whole list with the host's lines.
    Database1->Params().SetText(QStringLiteral("SERVER NAME=\nUSER NAME=\nPASSWORD="));

    siLangDispatcher_Main = rtl::Novo<lang::TsiLangDispatcher>(this, QStringLiteral("siLangDispatcher_Main"));
    siLangDispatcher_Main->SetLanguages(
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")});
    siLangDispatcher_Main->SetActiveLanguage(1);

    cxLocalizer = rtl::Novo<lang::TcxLocalizer>(this, QStringLiteral("cxLocalizer"));

    Database1->AfterConnect = [this](rtl::TObject* s) { Database1AfterConnect(s); };
    OnCreate = [this](rtl::TObject* s) { DataModuleCreate(s); };
    Created();
}

TDataModule_Library::~TDataModule_Library()
{
    // Detaches from the host's handle without closing the host's connection.
    Database1->SetHandle(nullptr);
}

int TempoEsperaBloqueioMs(const rtl::TStringList& params)
{
    // Only a whole number above zero is taken: " 8000 " gives 8000, while a missing line, "abc",
    // "0" or "-1" gives the default of 5000.
    bool ok = false;
    const int ms = params.Values(QStringLiteral("LOCK TIMEOUT")).trimmed().toInt(&ok);
    return ok && ms > 0 ? ms : EsperaBloqueioPadraoMs;
}

QString TDataModule_Library::RolePassword()
{
    return forms::SenhaDoPapel();
}

void TDataModule_Library::DataModuleCreate(rtl::TObject*)
{
    vcl::TApplication* app = vcl::TApplication::Of(this);
    const QString file = QDir(app ? app->ExeFolder() : QString()).filePath(LocalizerFileName());
    // Without the translation file the localiser is neither loaded nor activated, and no error is
    // raised. With no application object the folder is empty, so the name is looked up in the
    // working directory.
    if (!QFileInfo::exists(file))
        return;
    cxLocalizer->LoadFromFile(file);
    cxLocalizer->SetLanguageIndex(1);
    cxLocalizer->SetActive(true);
}

void TDataModule_Library::Database1AfterConnect(rtl::TObject*)
{
    // The password is bound, never written into the text; on PostgreSQL the
    // data layer enables the role by membership and drops the value.
    Consulta(
        this, QStringLiteral("SET ROLE VORTA_USER IDENTIFIED BY :password"), {{"password", RolePassword()}})
        ->ExecSQL();
    Consulta(this, QStringLiteral("BEGIN VORTA.SET_NLS_PARAMETERS; END;"))->ExecSQL();
    Database1->SetLockTimeoutMs(TempoEsperaBloqueioMs(Database1->Params()));
    // A missing or non-numeric company line selects company 1. An exception in an earlier step
    // leaves the handler before this point, so the company is then not set.
    SetEmpresa(rtl::StrToFloatDef(Database1->Params().Values(QStringLiteral("DEFAULT COMPANY")), 1));
}

void TDataModule_Library::SetEmpresa(double empresa)
{
    Consulta(
        this, QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_EMPRESA(:empresa); END;"), {{"empresa", empresa}})
        ->ExecSQL();
}

} // namespace kalder2
