/*
 * Builds the session settings in layers: built-in defaults, then the INI file if one is named,
 * then environment variables. A file that is named but cannot be read or parsed throws HostError,
 * while naming none leaves the defaults in place.
 */
#include "host/SessionSettings.h"

#include "host/HostError.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace host {

SessionSettings SessionSettings::Load(const QString& file)
{
    SessionSettings settings;
    const QString path = file.isEmpty() ? qEnvironmentVariable("VELMORO_SETTINGS") : file;
    if (!path.isEmpty()) {
        if (!QFileInfo(path).isReadable())
            throw HostError(QStringLiteral("Arquivo de configuração não encontrado: %1").arg(path));
        QSettings ini(path, QSettings::IniFormat);
        if (ini.status() != QSettings::NoError)
            throw HostError(QStringLiteral("Arquivo de configuração inválido: %1").arg(path));
        ini.beginGroup(QStringLiteral("database"));
        // Keys are passed on unchecked, so an unknown keyword is reported by libpq when the
        // session connects.
        for (const QString& key : ini.childKeys())
            settings.connection.emplace_back(key, ini.value(key).toString());
        ini.endGroup();
        // The present value serves as the default, so a missing key keeps "1".
        settings.language = ini.value(QStringLiteral("session/language"), settings.language).toString();
        settings.company = ini.value(QStringLiteral("session/company"), settings.company).toString();
        settings.pluginDir = ini.value(QStringLiteral("plugins/dir")).toString();
        // A relative plug-in folder is relative to the settings file.
        if (!settings.pluginDir.isEmpty() && QFileInfo(settings.pluginDir).isRelative())
            settings.pluginDir = QFileInfo(path).absoluteDir().filePath(settings.pluginDir);
    }
    // A variable that is set but empty still overrides.
    if (qEnvironmentVariableIsSet("VELMORO_LANGUAGE"))
        settings.language = qEnvironmentVariable("VELMORO_LANGUAGE");
    if (qEnvironmentVariableIsSet("VELMORO_COMPANY"))
        settings.company = qEnvironmentVariable("VELMORO_COMPANY");
    // This comes after the relative path was resolved, so a relative folder given here is kept as
    // written.
    if (qEnvironmentVariableIsSet("VELMORO_PLUGIN_DIR"))
        settings.pluginDir = qEnvironmentVariable("VELMORO_PLUGIN_DIR");
    return settings;
}

} // namespace host
