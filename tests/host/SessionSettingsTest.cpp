/*
 * Checks where the host's session settings come from: built-in defaults, an ini file, and
 * environment variables that win over the file. Each test starts from a cleared environment,
 * writes an ini file into a temporary folder if it needs one, and compares what Load returns. Load
 * gets the file's path either as its argument or from VELMORO_SETTINGS.
 */
#include "host/HostError.h"
#include "host/SessionSettings.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

class SessionSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        // Clears both what the developer's shell has set and what an earlier test left behind,
        // such as VELMORO_SETTINGS.
        for (const char* name :
            {"VELMORO_SETTINGS", "VELMORO_LANGUAGE", "VELMORO_COMPANY", "VELMORO_PLUGIN_DIR"})
            qunsetenv(name);
    }

    QString Write(const QByteArray& text)
    {
        const QString path = dir_.filePath(QStringLiteral("velmoro.ini"));
        QFile f(path);
        // EXPECT rather than ASSERT, since ASSERT can't be used in a function that returns a
        // value. The QFile closes on return, so the text is on disk before Load reads it.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        return path;
    }

    QTemporaryDir dir_;
};

TEST_F(
    SessionSettingsTest, WithoutAFileLibpqsEnvironmentDecidesAndTheSessionDefaultsToPortugueseAndCompanyOne)
{
    const host::SessionSettings settings = host::SessionSettings::Load();
    EXPECT_TRUE(settings.connection.empty());
    EXPECT_EQ(settings.language, QStringLiteral("1"));
    EXPECT_EQ(settings.company, QStringLiteral("1"));
    EXPECT_TRUE(settings.pluginDir.isEmpty());
}

TEST_F(SessionSettingsTest, TheFileGivesConnectionSessionAndPluginFolder)
{
    const QString path = Write("[database]\nhost=/tmp/socket\ndbname=vendas\nuser=demo\n"
                               "[session]\nlanguage=3\ncompany=2\n"
                               "[plugins]\ndir=lib\n");
    qputenv("VELMORO_SETTINGS", path.toLocal8Bit());
    const host::SessionSettings settings = host::SessionSettings::Load();
    // Three entries are host, dbname and user; keys of the other sections must not end up in the
    // connection.
    ASSERT_EQ(settings.connection.size(), 3u);
    EXPECT_EQ(settings.language, QStringLiteral("3"));
    EXPECT_EQ(settings.company, QStringLiteral("2"));
    // A relative folder is taken from where the file is.
    EXPECT_EQ(settings.pluginDir, QDir(dir_.path()).filePath(QStringLiteral("lib")));
    // Searches for the pair, so the test does not depend on the order of the entries.
    bool sawUser = false;
    for (const auto& [key, value] : settings.connection)
        sawUser = sawUser || (key == QStringLiteral("user") && value == QStringLiteral("demo"));
    EXPECT_TRUE(sawUser);
}

TEST_F(SessionSettingsTest, TheEnvironmentOverridesTheFile)
{
    const QString path = Write("[session]\nlanguage=3\ncompany=2\n");
    qputenv("VELMORO_LANGUAGE", "2");
    qputenv("VELMORO_COMPANY", "7");
    // The file says 3 and 2, the environment 2 and 7; the environment's values must come out.
    const host::SessionSettings settings = host::SessionSettings::Load(path);
    EXPECT_EQ(settings.language, QStringLiteral("2"));
    EXPECT_EQ(settings.company, QStringLiteral("7"));
    qunsetenv("VELMORO_LANGUAGE");
    qunsetenv("VELMORO_COMPANY");
}

TEST_F(SessionSettingsTest, ANamedFileThatIsMissingIsAHostError)
{
    EXPECT_THROW(
        host::SessionSettings::Load(dir_.filePath(QStringLiteral("nao-existe.ini"))), host::HostError);
}

} // namespace
