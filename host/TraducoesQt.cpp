#include "host/TraducoesQt.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace host {

QString LocaleDoIdioma(const QString& language)
{
    const QString idioma = language.trimmed();
    if (idioma == QStringLiteral("2"))
        return QStringLiteral("es");
    if (idioma == QStringLiteral("3"))
        return QStringLiteral("en");
    return QStringLiteral("pt_BR");
}

bool InstalaTraducoesQt(QCoreApplication& app, const QString& language)
{
    const QLocale locale(LocaleDoIdioma(language));
    if (locale.language() == QLocale::English)
        return true; // Qt's own texts are English already
    // Owned by the application, so they live as long as it does.
    auto* traducao = new QTranslator(&app);
    if (!traducao->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traducao;
        return false;
    }
    QCoreApplication::installTranslator(traducao);
    return true;
}

} // namespace host
