#pragma once

#include <QString>

#include <utility>
#include <vector>

namespace host {

// What the host needs to open its session: libpq connection settings, the
// interface language and the default company. libpq also reads its own
// environment (PGHOST, PGPORT, PGDATABASE, PGUSER, PGPASSWORD, PGSERVICE...);
// a settings file, when given, adds to that.
//
// Settings file (INI):
//   [database]   any libpq keyword: host, port, dbname, user, password, service...
//   [session]    language (1 Portuguese, 2 Spanish, 3 English), company
//   [plugins]    dir (folder of libKalder_2.so and libKalder.so)
//   [printing]   dot_matrix (queues of dot-matrix printers, separated by commas:
//                they get the forms' raw stream even when they have a driver)
// The file is named by VELMORO_SETTINGS or given explicitly; VELMORO_LANGUAGE
// and VELMORO_COMPANY override the [session] values.
struct SessionSettings
{
    std::vector<std::pair<QString, QString>> connection; // libpq keyword, value
    QString language = QStringLiteral("1");
    QString company = QStringLiteral("1");
    QString pluginDir;

    // Reads the file (VELMORO_SETTINGS when file is empty; no file is fine)
    // and the environment overrides. Throws SettingsError for a named file
    // that cannot be read.
    static SessionSettings Load(const QString& file = {});
};

} // namespace host
