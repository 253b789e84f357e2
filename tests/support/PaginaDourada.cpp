/*
 * Compares a text with its stored UTF-8 file, or rewrites that file when the environment variable
 * is set; an update run returns before comparing, so it cannot detect a changed page.
 */
#include "support/PaginaDourada.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

namespace testsupport {

void ComparaDourada(const QString& pasta, const QString& nome, const QString& texto)
{
    const QString arquivo = pasta + QLatin1Char('/') + nome + QStringLiteral(".txt");
    if (qEnvironmentVariableIsSet("VELMORO_UPDATE_GOLDEN")) {
        QDir().mkpath(pasta);
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(texto.toUtf8());
        return;
    }
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "no golden page " << arquivo.toStdString();
    EXPECT_EQ(texto.toStdString(), QString::fromUtf8(f.readAll()).toStdString()) << nome.toStdString();
}

} // namespace testsupport
