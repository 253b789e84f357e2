#include "services/ConfereSenha.h"

#include "common/U_VORTA.h"
#include "data/Database.h"
#include "data/DatabaseRegistry.h"

#include <exception>

namespace kalder2 {

bool ConfereSenhaUsuario(data::TDatabase& teste, const QString& usuario, const QString& senha)
{
    teste.Close();
    // The library's Database1 names the server.
    data::TDatabaseRegistry* registry = data::FindDatabaseRegistry(&teste);
    data::TDatabase* database1 = registry ? registry->Find(BaseDados()) : nullptr;
    if (!database1 || usuario.trimmed().isEmpty() || senha.isEmpty())
        return false;
    rtl::TStringList& params = teste.Params();
    params.Clear();
    params.Add(QStringLiteral("SERVER NAME=") + database1->Params().Values(QStringLiteral("SERVER NAME")));
    // Database users are roles in lower case; USER shows them in capitals.
    params.Add(QStringLiteral("USER NAME=") + usuario.trimmed().toLower());
    params.Add(QStringLiteral("PASSWORD=") + senha);
    bool connected = false;
    try {
        teste.Open();
        connected = teste.Connected();
    } catch (const std::exception&) {
        connected = false;
    }
    // Only the password was tested: neither the session nor the password is kept.
    teste.Close();
    params.SetValues(QStringLiteral("PASSWORD"), QString());
    return connected;
}

} // namespace kalder2
