/*
 * Holds the library's database connection and keeps its session usable by the windows. Conecta
 * parses the host's text, stores the parameters and opens; each successful open then sets the
 * role, the NLS parameters and the default company through the AfterConnect handler.
 * ReconectaSePerdida repeats that open after a loss and puts back the company last given to
 * SetEmpresa. The windows reach the connection through Global_Library and ConexaoAberta, which
 * raise when the module or its session is not there.
 */
#include "common/U_Global_Library.h"

#include "forms/Localizador.h"
#include "forms/SenhaPapel.h"

#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "data/Param.h"
#include "rtl/Exceptions.h"
#include "rtl/FormatSettings.h"
#include "rtl/StringList.h"
#include "rtl/SysUtils.h"
#include "vcl/Application.h"

#include <QStringList>

#include <memory>

namespace kalder {

namespace {

const QString kSetEmpresa = QStringLiteral("BEGIN VORTA.PKG_VORTA.SET_EMPRESA(:empresa); END;");

void ExecutaSetEmpresa(data::TFDConnection& conexao, double empresa)
{
    // Works on the connection it is given rather than through ConexaoAberta, since the
    // AfterConnect handler calls it while Open is still running.
    auto q = std::make_unique<data::TFDQuery>(&conexao);
    q->SetConnection(&conexao);
    q->SQL().SetText(kSetEmpresa);
    q->ParamByName(QStringLiteral("empresa"))->SetAsFloat(empresa);
    q->ExecSQL();
}

} // namespace

TParametrosConexao LeParametrosConexao(const QString& texto)
{
    // The text holds one NAME=value pair per line; a name that is absent reads as an empty value.
    rtl::TStringList linhas;
    linhas.SetText(texto);
    return {
        .Database = linhas.Values(QStringLiteral("SERVER NAME")),
        .User_Name = linhas.Values(QStringLiteral("USER NAME")),
        .Password = linhas.Values(QStringLiteral("PASSWORD")),
        .DefaultCompany = linhas.Values(QStringLiteral("DEFAULT COMPANY")),
    };
}

QString FaltaNaConexao(const TParametrosConexao& p)
{
    // Only server and user are required. With both absent the message ends in "SERVER NAME nem
    // USER NAME"; a missing password or company is not reported here.
    QStringList faltam;
    if (p.Database.isEmpty())
        faltam << QStringLiteral("SERVER NAME");
    if (p.User_Name.isEmpty())
        faltam << QStringLiteral("USER NAME");
    if (faltam.isEmpty())
        return {};
    return QStringLiteral("Não foi possível conectar: o texto de conexão não informa %1.")
        .arg(faltam.join(QStringLiteral(" nem ")));
}

double EmpresaPadrao(const QString& valor, const rtl::TFormatSettings& formato)
{
    // A blank or non-numeric company becomes 0 instead of stopping the connection.
    return rtl::StrToFloatDef(valor, 0, formato);
}

TGlobal_Library::TGlobal_Library(rtl::TComponent* owner)
    : vcl::TForm(owner)
{
    // Global_Library() finds this object by this exact name among the application's components, so
    // the name must match there and the owner must be the application.
    SetName(QStringLiteral("Global_Library"));
    DBXConnection = rtl::Novo<data::TFDConnection>(this, QStringLiteral("DBXConnection"));
    DBXConnection->SetConnectionName(QStringLiteral("OracleConnection"));
    DBXConnection->SetDriverName(QStringLiteral("Ora"));
    DBXConnection->SetLoginPrompt(false);
    SQLconectionThreads = rtl::Novo<data::TFDConnection>(this, QStringLiteral("SQLconectionThreads"));
    SQLconectionThreads->SetConnectionName(QStringLiteral("OracleConnection"));
    cxLocalizer = forms::NovoLocalizadorPortugues(this, QStringLiteral("cxLocalizer"));

    OnCreate = [this](vcl::TObject* s) { FormCreate(s); };
    // Has to be in place before the first Open, because the role and company of a session are set
    // nowhere else on connecting.
    DBXConnection->AfterConnect = [this](rtl::TObject* s) { DBXConnectionAfterConnect(s); };
    Created();
}

TGlobal_Library::~TGlobal_Library() = default;

void TGlobal_Library::FormCreate(vcl::TObject*)
{
    SQLconectionThreads->SetConnected(false);
}

void TGlobal_Library::Conecta(const QString& texto)
{
    const TParametrosConexao p = LeParametrosConexao(texto);
    // Without them libpq would fill in its defaults from the environment and
    // connect somewhere the windows cannot work; the open session stays.
    const QString falta = FaltaNaConexao(p);
    if (!falta.isEmpty())
        throw rtl::Exception(falta);
    // New parameters take effect only on a new session.
    DBXConnection->Close();
    rtl::TStringList& params = DBXConnection->Params();
    params.SetValues(QStringLiteral("Database"), p.Database);
    params.SetValues(QStringLiteral("User_Name"), p.User_Name);
    params.SetValues(QStringLiteral("Password"), p.Password);
    params.SetValues(QStringLiteral("DEFAULT COMPANY"), p.DefaultCompany);
    // A new connection text starts afresh: a company set on the earlier session is forgotten, and
    // the default of the new text holds until SetEmpresa is called again.
    reconexaoPendente_ = false;
    empresaDefinida_ = false;
    abre();
}

void TGlobal_Library::abre()
{
    try {
        // The AfterConnect handler runs within this call, so a failure to set the role, NLS
        // parameters or company also lands in the catch below.
        DBXConnection->Open();
    } catch (...) {
        // A session without its role or company must not serve the windows.
        DBXConnection->Close();
        throw;
    }
}

bool TGlobal_Library::ReconectaSePerdida()
{
    // A session object that exists but is no longer connected means a loss; before the first
    // connection there is no session, and the method returns false.
    const bool perdida = DBXConnection->SessionOrNull() && !DBXConnection->Connected();
    if (!perdida && !reconexaoPendente_)
        return false;
    // Work in an open transaction cannot move to a new session, so the session is checked before
    // Close discards it.
    if (DBXConnection->InTransaction())
        DBXConnection->Session().CheckAlive();
    // Stays set if abre raises. The failed attempt leaves the connection closed, and this flag
    // makes the next call try again even if no lost session can be seen.
    reconexaoPendente_ = true;
    DBXConnection->Close();
    abre();
    reconexaoPendente_ = false;
    // The host's company, which may differ from the default of the text.
    if (empresaDefinida_)
        ExecutaSetEmpresa(*DBXConnection, empresa_);
    return true;
}

void TGlobal_Library::DBXConnectionAfterConnect(vcl::TObject*)
{
    auto q = std::make_unique<data::TFDQuery>(this);
    // One query object serves both statements; its text is replaced between them.
    q->SetConnection(DBXConnection);
    // The role's password is bound, so it never appears in a statement's text.
    q->SQL().SetText(QStringLiteral("SET ROLE VORTA_USER IDENTIFIED BY :password"));
    q->ParamByName(QStringLiteral("password"))->SetAsString(forms::SenhaDoPapel());
    q->ExecSQL();
    q->SQL().SetText(QStringLiteral("BEGIN VORTA.SET_NLS_PARAMETERS; END;"));
    q->ExecSQL();
    // The default company is read with the application's own number format when the form belongs
    // to one, otherwise with the active format.
    const vcl::TApplication* app = vcl::TApplication::Of(this);
    const rtl::TFormatSettings formato = app ? app->FormatSettings() : rtl::ActiveFormatSettings();
    ExecutaSetEmpresa(*DBXConnection,
        EmpresaPadrao(DBXConnection->Params().Values(QStringLiteral("DEFAULT COMPANY")), formato));
}

void TGlobal_Library::SetEmpresa(double empresa)
{
    // Kept before the call: a session made anew after a loss takes it.
    empresaDefinida_ = true;
    // Both fields keep their values even if ConexaoAberta raises on the next line.
    empresa_ = empresa;
    ExecutaSetEmpresa(ConexaoAberta(this), empresa);
}

TGlobal_Library& Global_Library(const rtl::TComponent* owner)
{
    // No application, no component of that name, or one of another type all end as null and raise
    // the same message.
    vcl::TApplication* app = vcl::TApplication::Of(owner);
    auto* global = app ? dynamic_cast<TGlobal_Library*>(app->FindComponent(QStringLiteral("Global_Library")))
                       : nullptr;
    if (!global)
        throw rtl::Exception(QStringLiteral("O módulo Kalder não está carregado."));
    return *global;
}

data::TFDConnection& ConexaoAberta(const rtl::TComponent* owner)
{
    data::TFDConnection* conexao = Global_Library(owner).DBXConnection;
    // A lost session says so in the data layer's words.
    if (!conexao->Connected() && conexao->SessionOrNull())
        conexao->Session().CheckAlive();
    // Reached without a session when Conecta has not yet succeeded, which gets this message
    // instead of the data layer's.
    if (!conexao->Connected())
        throw rtl::Exception(QStringLiteral("O módulo Kalder ainda não está conectado ao banco de dados."));
    return *conexao;
}

} // namespace kalder
