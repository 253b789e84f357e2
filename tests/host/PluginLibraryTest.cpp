/*
 * Checks how the host's plug-in loader binds exports, unloads and reports errors, using fake
 * plug-ins in place of real ones. The fixture names a log file in an environment variable, the
 * fakes write their calls there, and Calls reads them back for comparison with the expected list.
 * Where a test reads the log decides what it sees: inside the library's scope there is no LibExit
 * yet, after it the unload is included.
 */
#include "host/HostError.h"
#include "host/PluginLibrary.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The fake plug-ins log every call of their exports to a file.
class PluginLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        logFile_ = dir_.filePath(QStringLiteral("calls.log"));
        qputenv("FAKE_PLUGIN_LOG", logFile_.toLocal8Bit());
    }
    // Runs after the test body, so libraries local to a test are unloaded while the variable is
    // still set.
    void TearDown() override { qunsetenv("FAKE_PLUGIN_LOG"); }

    QStringList Calls() const
    {
        QFile f(logFile_);
        // A log that was never created counts as no calls, which the test of the plug-in without
        // LibExit can rely on.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir_;
    QString logFile_;
};

TEST_F(PluginLibraryTest, BindsTheExportsByNameAndPassesOnlyWhatThePluginReads)
{
    host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_PATH));
    // A made-up address that only has to show up again in the log, between two nulls, to prove
    // which argument carries the handle.
    auto* handle = reinterpret_cast<PGconn*>(0x1234);
    library.DBSync(handle);
    library.Ex_F_DigitacaoPedido(true);
    library.Ex_F_DigitacaoPedido(false);
    EXPECT_EQ(Calls(),
        (QStringList{QStringLiteral("DBSync null 0x1234 null"), QStringLiteral("Ex_F_DigitacaoPedido modal"),
            QStringLiteral("Ex_F_DigitacaoPedido modeless")}));
}

TEST_F(PluginLibraryTest, BindsTheParametersPluginsSessionExportsWithTheirOwnSignatures)
{
    host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_PATH));
    library.DBSyncXE(QByteArray("SERVER NAME=dbname=x\nDEFAULT COMPANY=3\n"));
    library.SetEmpresa(12);
    library.SetEmpresa(0);
    // Calls splits the log at line breaks, so the text's own breaks are expected as bars;
    // otherwise one call would come back as several entries.
    EXPECT_EQ(Calls(),
        (QStringList{QStringLiteral("DBSyncXE null null SERVER NAME=dbname=x|DEFAULT COMPANY=3|"),
            QStringLiteral("SetEmpresa 12"), QStringLiteral("SetEmpresa 0")}));
}

TEST_F(PluginLibraryTest, UnloadCallsLibExitOnceAndIsSafeToRepeat)
{
    {
        host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_PATH));
        library.Unload();
        EXPECT_FALSE(library.Loaded());
        library.Unload();
    }
    // Two explicit unloads and the destructor leave a single LibExit.
    EXPECT_EQ(Calls(), QStringList{QStringLiteral("LibExit")});
}

TEST_F(PluginLibraryTest, AnExplicitLibExitIsNotRepeatedAtUnload)
{
    {
        host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_PATH));
        library.LibExit();
    }
    EXPECT_EQ(Calls(), QStringList{QStringLiteral("LibExit")});
}

TEST_F(PluginLibraryTest, APluginWithoutLibExitStillUnloads)
{
    auto library = std::make_unique<host::PluginLibrary>(QStringLiteral(FAKE_PLUGIN_NO_EXIT_PATH));
    EXPECT_FALSE(library->Has("LibExit"));
    EXPECT_TRUE(library->Has("DBSync"));
    // Unloads at this point, so that the log read next covers the unload too.
    library.reset();
    EXPECT_TRUE(Calls().isEmpty());
}

TEST_F(PluginLibraryTest, AMissingExportIsAHostErrorNamingIt)
{
    host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_NO_EXIT_PATH));
    try {
        library.LibExit();
        FAIL() << "no error";
    } catch (const host::HostError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("LibExit"))) << e.what();
    }
    EXPECT_THROW(library.OpenForm("Ex_F_NaoExiste", false), host::HostError);
    // The failed calls leave the library usable. Bind returns an untyped address, so the caller
    // casts it to the export's signature; std::string makes the comparison one of text, not of
    // pointers.
    EXPECT_EQ(reinterpret_cast<const char* (*)()>(library.Bind("FakePluginName"))(), std::string("fake"));
}

TEST_F(PluginLibraryTest, AFileThatCannotBeLoadedIsAHostErrorWithTheLoadersText)
{
    const QString missing = dir_.filePath(QStringLiteral("libNaoExiste.so"));
    try {
        host::PluginLibrary library(missing);
        FAIL() << "no error";
    } catch (const host::HostError& e) {
        EXPECT_TRUE(e.Message().contains(missing)) << e.what();
        EXPECT_TRUE(e.Message().contains(QStringLiteral("No such file"))) << e.what();
    }
}

} // namespace

namespace {

// A library that could not start tells why; each export then gives the host that text to show.
TEST_F(PluginLibraryTest, AFailedStartGivesTheHostTheLibrarysText)
{
    host::PluginLibrary library(QStringLiteral(FAKE_PLUGIN_PATH));
    EXPECT_EQ(library.StartError(), QString());
    const QString text = QStringLiteral("O módulo não pôde ser iniciado: sem memória");
    // Set after the load, so the same loaded library goes from no error to this text. The accented
    // letters also check that it is decoded as UTF-8.
    qputenv("FAKE_PLUGIN_START_ERROR", text.toUtf8());
    EXPECT_EQ(library.StartError(), text);
    for (const auto& call : std::vector<std::function<void()>>{
             [&] { library.DBSync(nullptr); }, [&] { library.Ex_F_DigitacaoPedido(true); }}) {
        try {
            call();
            // Unlike FAIL, this does not return, so the second export is still tried and the
            // variable below is still cleared.
            ADD_FAILURE() << "no error";
        } catch (const host::HostError& e) {
            EXPECT_EQ(e.Message(), text);
        }
    }
    // TearDown does not clear this variable. The call that follows shows that the error is not
    // remembered once its cause is gone.
    qunsetenv("FAKE_PLUGIN_START_ERROR");
    EXPECT_NO_THROW(library.DBSync(nullptr));
}

} // namespace
