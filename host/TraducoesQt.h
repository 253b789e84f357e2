#pragma once

#include <QString>

class QCoreApplication;

namespace host {

// Qt's own texts (message-box buttons, file and print dialogs) in the session's
// interface language (1 Portuguese, 2 Spanish, 3 English), from the translations
// the system's Qt ships. False when none is installed for that language.
bool InstalaTraducoesQt(QCoreApplication& app, const QString& language);

// The locale name of an interface language: "pt_BR", "es", "en".
QString LocaleDoIdioma(const QString& language);

} // namespace host
