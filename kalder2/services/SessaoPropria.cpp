/*
 * Gives a connection its own session with the server, user and password of the database that
 * BaseDados() names. PreparaSessaoPropria only installs handlers: ParametrosSessaoPropria fills
 * the parameters before connecting, and IniciaSessaoPropria enables the role and sets the NLS
 * parameters afterwards.
 */
#include "services/SessaoPropria.h"

#include "forms/SenhaPapel.h"
#include "common/U_VORTA.h"
#include "data/Database.h"
#include "data/DatabaseRegistry.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "rtl/Exceptions.h"

namespace kalder2 {

void ParametrosSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs)
{
    data::TDatabaseRegistry* registry = data::FindDatabaseRegistry(&conexao);
    data::TDatabase* database1 = registry ? registry->Find(BaseDados()) : nullptr;
    if (!database1)
        throw rtl::Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    const rtl::TStringList& host = database1->Params();
    rtl::TStringList& params = conexao.Params();
    // Emptied first, because this runs before each connection and Add would pile up entries.
    params.Clear();
    params.Add(QStringLiteral("DriverID=Ora"));
    params.Add(QStringLiteral("Database=") + host.Values(QStringLiteral("SERVER NAME")));
    // The session never waits for ever on a row that the host's session holds.
    conexao.SetLockTimeoutMs(lockTimeoutMs);
    params.Add(QStringLiteral("User_Name=") + host.Values(QStringLiteral("USER NAME")));
    params.Add(QStringLiteral("Password=") + host.Values(QStringLiteral("PASSWORD")));
}

void IniciaSessaoPropria(data::TFDConnection& conexao)
{
    // A role lasts only as long as its session, so it is enabled again after every connect.
    data::TFDQuery role(&conexao);
    role.SetConnection(&conexao);
    role.SQL().SetText(QStringLiteral("SET ROLE VORTA_USER IDENTIFIED BY :password"));
    role.ParamByName(QStringLiteral("password"))->SetAsString(forms::SenhaDoPapel());
    role.ExecSQL();
    conexao.ExecSQL(QStringLiteral(" BEGIN VORTA.SET_NLS_PARAMETERS; END;"));
}

void PreparaSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs)
{
    conexao.SetDriverName(QStringLiteral("Ora"));
    conexao.SetLoginPrompt(false);
    // Reading the parameters at connect time picks up the current login. conexao is captured by
    // reference and must outlive the handler.
    conexao.BeforeConnect
        = [&conexao, lockTimeoutMs](rtl::TObject*) { ParametrosSessaoPropria(conexao, lockTimeoutMs); };
    conexao.AfterConnect = [&conexao](rtl::TObject*) { IniciaSessaoPropria(conexao); };
}

} // namespace kalder2
