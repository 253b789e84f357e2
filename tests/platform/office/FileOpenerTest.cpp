/*
 * Tests the two FileOpener implementations: the fake, which records calls, and the desktop one,
 * which starts an external program with the file as its last argument. Real processes are started,
 * but with the harmless command true or with programs that can't run, so no window opens. Failures
 * must arrive as EOpenFileError carrying the file name and the cause.
 */
#include "office/DesktopFileOpener.h"
#include "office/FakeFileOpener.h"
#include "office/OfficeExceptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using office::DesktopFileOpener;
using office::EOpenFileError;
using office::FakeFileOpener;

namespace {

class FileOpenerTest : public testing::Test
{
protected:
    // Leaves an empty but existing file on disk, since the desktop opener refuses missing ones. A
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        file_ = folder_.filePath(QStringLiteral("dados.xlsx"));
        QFile file(file_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    QTemporaryDir folder_;
    QString file_;
};

TEST_F(FileOpenerTest, TheFakeRecordsEveryCallAndFailsWhenTold)
{
    FakeFileOpener opener;
    // Calls go through the base type, as they would in code that is handed an opener.
    office::FileOpener& asInterface = opener;
    asInterface.Open(QStringLiteral("a.xlsx"));
    opener.SetFailure(QStringLiteral("sem programa"));
    try {
        asInterface.Open(QStringLiteral("b.xls"));
        ADD_FAILURE() << "no error";
    } catch (const EOpenFileError& error) {
        EXPECT_EQ(error.FileName(), QStringLiteral("b.xls"));
        EXPECT_EQ(error.Cause(), QStringLiteral("sem programa"));
        EXPECT_TRUE(error.Message().contains(QStringLiteral("b.xls")));
    }
    opener.ClearFailure();
    asInterface.Open(QStringLiteral("c.xlsx"));
    // The failed call for b.xls is in the list too: recording comes before failing.
    EXPECT_EQ(opener.Opened(),
        (QStringList{QStringLiteral("a.xlsx"), QStringLiteral("b.xls"), QStringLiteral("c.xlsx")}));
}

TEST_F(FileOpenerTest, TheFileGoesAsOneAbsoluteArgument)
{
    const QString current = QDir::currentPath();
    struct ArgumentCase
    {
        QString given;
        QString expected;
    };
    // Making the path absolute keeps -opcao.xlsx from being read as an option, because the
    // argument then starts with a slash. Blanks and shell characters pass through unquoted, as no
    // shell takes the line apart.
    const ArgumentCase cases[] = {
        {file_, file_},
        {QStringLiteral("relativo.xlsx"), current + QStringLiteral("/relativo.xlsx")},
        {QStringLiteral("-opcao.xlsx"), current + QStringLiteral("/-opcao.xlsx")},
        {QStringLiteral("/tmp/a b; rm -rf x $(y) `z` 'q'.xls"),
            QStringLiteral("/tmp/a b; rm -rf x $(y) `z` 'q'.xls")},
    };
    const DesktopFileOpener opener;
    EXPECT_EQ(opener.Program(), QStringLiteral("xdg-open"));
    for (const ArgumentCase& c : cases)
        EXPECT_EQ(opener.ArgumentsFor(c.given), QStringList{c.expected}) << c.given.toStdString();
    // Fixed options come first and the file last.
    const DesktopFileOpener withOptions(QStringLiteral("planilhas"), {QStringLiteral("--calc")});
    EXPECT_EQ(withOptions.ArgumentsFor(file_), (QStringList{QStringLiteral("--calc"), file_}));
}

TEST_F(FileOpenerTest, AStartedProgramIsNotWaitedFor)
{
    // The command true ignores its arguments and ends at once.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("true"));
    ASSERT_FALSE(program.isEmpty());
    DesktopFileOpener opener(program);
    EXPECT_NO_THROW(opener.Open(file_));
}

TEST_F(FileOpenerTest, FailuresToStartNameTheFileAndTheCause)
{
    // Opening it for writing creates the file without the execute permission.
    QFile notExecutable(folder_.filePath(QStringLiteral("nao-executavel")));
    ASSERT_TRUE(notExecutable.open(QIODevice::WriteOnly));
    notExecutable.close();
    struct FailureCase
    {
        const char* name;
        QString program;
        QString fileName;
        QString cause;
    };
    // The first two cases name a working command, so the file must be to blame; a folder counts as
    // a missing file. The others use the existing file, which leaves the program as the cause.
    const FailureCase cases[] = {
        {"missing file", QStringLiteral("true"), folder_.filePath(QStringLiteral("sumiu.xlsx")),
            QStringLiteral("não existe")},
        {"folder instead of a file", QStringLiteral("true"), folder_.path(), QStringLiteral("não existe")},
        {"no program", QString(), file_, QStringLiteral("nenhum programa")},
        {"unknown program", QStringLiteral("programa-que-nao-existe-velmoro"), file_,
            QStringLiteral("programa-que-nao-existe-velmoro")},
        // Taken as one program name, not as shell syntax.
        {"shell syntax", QStringLiteral("true; touch x"), file_, QStringLiteral("true; touch x")},
        {"not executable", notExecutable.fileName(), file_, QStringLiteral("não pôde ser iniciado")},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.name);
        DesktopFileOpener opener(c.program);
        try {
            opener.Open(c.fileName);
            ADD_FAILURE() << "no error";
        } catch (const EOpenFileError& error) {
            EXPECT_EQ(error.FileName(), c.fileName);
            EXPECT_TRUE(error.Cause().contains(c.cause)) << error.Cause().toStdString();
            EXPECT_TRUE(error.Message().contains(c.fileName));
        }
    }
    // A shell would have run touch and left this file in the current directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral("x")));
}

TEST_F(FileOpenerTest, TheProgramMayComeFromTheEnvironment)
{
    const QByteArray name = DesktopFileOpener::ProgramVariable().toLatin1();
    const QByteArray saved = qgetenv(name.constData());
    // Needed besides the saved value to tell an empty variable from an absent one, so that the end
    // of the test can restore either state. The environment belongs to the whole process, and
    // other tests would see a change left behind.
    const bool wasSet = qEnvironmentVariableIsSet(name.constData());
    qputenv(name.constData(), "libreoffice --calc");
    // The value is kept whole as the program's name; it isn't split at the blank into a program
    // and an option.
    EXPECT_EQ(DesktopFileOpener::FromEnvironment().Program(), QStringLiteral("libreoffice --calc"));
    qputenv(name.constData(), "  ");
    EXPECT_EQ(DesktopFileOpener::FromEnvironment().Program(), QStringLiteral("xdg-open"));
    qunsetenv(name.constData());
    EXPECT_EQ(DesktopFileOpener::FromEnvironment().Program(), QStringLiteral("xdg-open"));
    if (wasSet)
        qputenv(name.constData(), saved);
}

} // namespace
