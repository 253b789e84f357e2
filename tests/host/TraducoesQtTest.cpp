/*
 * Checks how a language code maps to a Qt locale, and that installing the Portuguese translations
 * changes the captions Qt gives its own dialog buttons. An application object must exist before
 * the second test runs.
 */
#include "host/TraducoesQt.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

TEST(TraducoesQtTest, InterfaceLanguagesNameTheirLocales)
{
    EXPECT_EQ(host::LocaleDoIdioma(QStringLiteral("1")), QStringLiteral("pt_BR"));
    EXPECT_EQ(host::LocaleDoIdioma(QStringLiteral("2")), QStringLiteral("es"));
    EXPECT_EQ(host::LocaleDoIdioma(QStringLiteral("3")), QStringLiteral("en"));
    // An unknown or empty language is the program's own, Portuguese.
    EXPECT_EQ(host::LocaleDoIdioma(QString()), QStringLiteral("pt_BR"));
}

TEST(TraducoesQtTest, PortugueseGivesQtsOwnButtonsInPortuguese)
{
    // The translations are installed before the button box is built, so its captions are looked up
    // with them in place.
    ASSERT_TRUE(host::InstalaTraducoesQt(*QCoreApplication::instance(), QStringLiteral("1")));
    QDialogButtonBox caixa(QDialogButtonBox::Yes | QDialogButtonBox::No | QDialogButtonBox::Cancel);
    // The ampersand marks the keyboard mnemonic; dropping it makes the comparison independent of
    // which letter the translation chose.
    EXPECT_EQ(caixa.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Sim"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Não"));
    EXPECT_EQ(caixa.button(QDialogButtonBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancelar"));
}

} // namespace
