/*
 * Runs each test once for .xlsx and once for .xls, and checks what a save leaves on disk when it
 * fails, plus one save that must work. SmallWorkbook gives the data, and ExpectWriteError does the
 * failing save and checks the error. Each test then looks at the folder, because a failed save
 * must leave no partial file and no damage to an old one.
 */
#include "SpreadsheetReader.h"

#include "office/OfficeExceptions.h"
#include "office/Workbook.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

using office::EFileWriteError;
using office::SpreadsheetFormat;
using office::Workbook;

namespace {

QString Extension(SpreadsheetFormat format)
{
    return format == SpreadsheetFormat::Xls ? QStringLiteral(".xls") : QStringLiteral(".xlsx");
}

Workbook SmallWorkbook()
{
    Workbook book;
    book.AddSheet(QStringLiteral("S")).SetText(0, 0, QStringLiteral("novo"));
    return book;
}

// An unreadable file gives an empty result, which can't pass for the expected old content.
QByteArray Contents(const QString& fileName)
{
    QFile file(fileName);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class FileWriteErrorTest : public testing::TestWithParam<SpreadsheetFormat>
{
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    QString Path(const QString& relative) const { return folder_.filePath(relative + Extension(GetParam())); }

    // Saves, expecting the failure; returns the error's cause.
    QString ExpectWriteError(const QString& fileName)
    {
        // Just EFileWriteError is caught. Any other exception leaves the helper and fails the
        // test.
        try {
            SmallWorkbook().SaveAs(fileName, GetParam());
        } catch (const EFileWriteError& error) {
            EXPECT_EQ(error.FileName(), fileName);
            EXPECT_FALSE(error.Cause().isEmpty());
            EXPECT_TRUE(error.Message().contains(fileName)) << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(error.Cause())) << error.Message().toStdString();
            return error.Cause();
        }
        ADD_FAILURE() << "no error writing " << fileName.toStdString();
        return {};
    }

    QStringList Entries() const
    {
        // Hidden entries are listed as well, so a temporary file with a leading dot can't go
        // unnoticed.
        return QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    }

    QTemporaryDir folder_;
};

TEST_P(FileWriteErrorTest, AMissingFolderIsNamedInTheError)
{
    const QString fileName = Path(QStringLiteral("nao/existe/dados"));
    EXPECT_TRUE(ExpectWriteError(fileName).contains(QStringLiteral("não existe")));
    // The missing parent folders must not have been created either.
    EXPECT_TRUE(Entries().isEmpty());
}

TEST_P(FileWriteErrorTest, TargetsThatCannotBeFilesAreRefused)
{
    // The folder gets the full target name, extension included, so the save meets a folder exactly
    // where its file should go.
    ASSERT_TRUE(QDir(folder_.path()).mkdir(QStringLiteral("pasta") + Extension(GetParam())));
    QFile plain(folder_.filePath(QStringLiteral("arquivo.txt")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();

    EXPECT_TRUE(ExpectWriteError(Path(QStringLiteral("pasta"))).contains(QStringLiteral("pasta")));
    // Here a plain file stands where a parent folder is needed.
    ExpectWriteError(Path(QStringLiteral("arquivo.txt/dados")));
    ExpectWriteError(QString());
    EXPECT_TRUE(QFileInfo(Path(QStringLiteral("pasta"))).isDir());
    EXPECT_EQ(Entries().size(), 2);
}

TEST_P(FileWriteErrorTest, AFolderWithoutWritePermissionLeavesTheOldFileAsItWas)
{
    // Permission bits don't hold back the superuser, so the save would succeed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser writes anywhere";
    const QString fileName = Path(QStringLiteral("dados"));
    QFile old(fileName);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    // The old file itself stays writable; what is taken away is the right to create or rename
    // entries in its folder. A save that overwrote the file in place would succeed here and fail
    // the test.
    ASSERT_TRUE(QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner));
    ExpectWriteError(fileName);
    // Given back before the checks, so that the temporary folder can be deleted afterwards.
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(Contents(fileName), QByteArray("antigo"));
    EXPECT_EQ(Entries(), QStringList{QFileInfo(fileName).fileName()});
}

TEST_P(FileWriteErrorTest, NamesWithAccentsAndSpacesAreWritten)
{
    const QString fileName = Path(QStringLiteral("relatório de pedidos (março)"));
    SmallWorkbook().SaveAs(fileName, GetParam());
    // Read back by an independent reader, which proves the content as well as the name.
    const officetest::ReadBook read = officetest::ReadSpreadsheet(fileName);
    EXPECT_EQ(read.Sheet(0).At(0, 0).value.toString(), QStringLiteral("novo"));
    EXPECT_EQ(Entries(), QStringList{QFileInfo(fileName).fileName()});
}

INSTANTIATE_TEST_SUITE_P(Formats, FileWriteErrorTest,
    testing::Values(SpreadsheetFormat::Xlsx, SpreadsheetFormat::Xls),
    [](const testing::TestParamInfo<SpreadsheetFormat>& info) {
        return info.param == SpreadsheetFormat::Xls ? std::string("xls") : std::string("xlsx");
    });

} // namespace
