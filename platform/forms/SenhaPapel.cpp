/*
 * Looks for the role password in the environment and then in an ini file; a variable that is set,
 * even to nothing, ends the search before the file.
 */
#include "forms/SenhaPapel.h"

#include "rtl/IniFile.h"

#include <QFileInfo>

namespace forms {

QString SenhaDoPapel()
{
    if (qEnvironmentVariableIsSet("VELMORO_ROLE_PASSWORD"))
        return qEnvironmentVariable("VELMORO_ROLE_PASSWORD");
    const QString settings = qEnvironmentVariable("VELMORO_SETTINGS");
    if (settings.isEmpty() || !QFileInfo::exists(settings))
        return {};
    return rtl::TMemIniFile(settings).ReadString(
        QStringLiteral("library"), QStringLiteral("role_password"), {});
}

} // namespace forms
