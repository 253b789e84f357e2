#include "services/SessaoPropria.h"

#include "services/BaseDoHost.h"

#include "data/Database.h"
#include "data/FDConnection.h"
#include "data/FDQuery.h"
#include "rtl/Exceptions.h"

#include <QUrl>

namespace kalder2 {

namespace {

QString ComTempoDeBloqueio(const QString& serverName, int lockTimeoutMs)
{
    const QString option = QStringLiteral("-c lock_timeout=%1").arg(lockTimeoutMs);
    const QString trimmed = serverName.trimmed();
    if (trimmed.startsWith(QLatin1String("postgres://"))
        || trimmed.startsWith(QLatin1String("postgresql://"))) {
        const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(option));
        return trimmed + (trimmed.contains(QLatin1Char('?')) ? QLatin1Char('&') : QLatin1Char('?'))
            + QStringLiteral("options=") + encoded;
    }
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('=')))
        return trimmed + QStringLiteral(" options='") + option + QLatin1Char('\'');
    // A bare database name.
    return QStringLiteral("dbname='") + trimmed + QStringLiteral("' options='") + option + QLatin1Char('\'');
}

} // namespace

void ParametrosSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs)
{
    data::TDatabase* database1 = BaseDoHost();
    if (!database1)
        throw rtl::Exception(QStringLiteral("Não foi possível conectar ao banco de dados."));
    const rtl::TStringList& host = database1->Params();
    rtl::TStringList& params = conexao.Params();
    params.Clear();
    params.Add(QStringLiteral("DriverID=Ora"));
    params.Add(QStringLiteral("Database=")
        + ComTempoDeBloqueio(host.Values(QStringLiteral("SERVER NAME")), lockTimeoutMs));
    params.Add(QStringLiteral("User_Name=") + host.Values(QStringLiteral("USER NAME")));
    params.Add(QStringLiteral("Password=") + host.Values(QStringLiteral("PASSWORD")));
}

void IniciaSessaoPropria(data::TFDConnection& conexao)
{
    data::TFDQuery role(&conexao);
    role.SetConnection(&conexao);
    role.SQL().SetText(QStringLiteral("SET ROLE VORTA_USER IDENTIFIED BY :password"));
    role.ParamByName(QStringLiteral("password"))->SetAsString(SenhaDoPapel());
    role.ExecSQL();
    conexao.ExecSQL(QStringLiteral(" BEGIN VORTA.SET_NLS_PARAMETERS; END;"));
}

void PreparaSessaoPropria(data::TFDConnection& conexao, int lockTimeoutMs)
{
    conexao.SetDriverName(QStringLiteral("Ora"));
    conexao.SetLoginPrompt(false);
    conexao.BeforeConnect
        = [&conexao, lockTimeoutMs](rtl::TObject*) { ParametrosSessaoPropria(conexao, lockTimeoutMs); };
    conexao.AfterConnect = [&conexao](rtl::TObject*) { IniciaSessaoPropria(conexao); };
}

} // namespace kalder2
