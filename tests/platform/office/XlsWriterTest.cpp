/*
 * Covers what is particular to .xls: the records in the workbook stream, the compound file around
 * them, shared texts running over several records, the number encodings and the limit of 65536
 * rows by 256 columns. Most tests fill a Workbook, save it through the fixture and question the
 * ReadBook that comes back; one examines the bytes from XlsWriter::Build directly, and the last
 * expects SaveAs to throw. Several expected counts follow from exact byte sizes, so changing a
 * test text or the record layout means working them out again.
 */
#include "SpreadsheetReader.h"

#include "office/OfficeExceptions.h"
#include "office/Workbook.h"
#include "office/XlsWriter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cmath>

using office::ESheetTooLarge;
using office::SpreadsheetFormat;
using office::Workbook;
using office::XlsWriter;
using officetest::ReadBook;
using officetest::ReadSheet;
using officetest::ReadSpreadsheet;

namespace {

class XlsWriterTest : public testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // The default name is shared by SaveAndRead and the limits test, which puts an old file at
    // this path before trying to save over it.
    QString Path(const QString& name = QStringLiteral("dados.xls")) const { return folder_.filePath(name); }

    ReadBook SaveAndRead(const Workbook& book, const QList<int>& rows = {})
    {
        book.SaveAs(Path(), SpreadsheetFormat::Xls);
        const ReadBook read = ReadSpreadsheet(Path(), rows);
        // Makes a reader warning fail any test that saves through here, even when the cells it
        // compares are right.
        EXPECT_EQ(read.Log(), QString());
        return read;
    }

    QTemporaryDir folder_;
};

TEST_F(XlsWriterTest, IsACompoundFileWithTheWorkbookRecords)
{
    Workbook book;
    book.AddSheet(QStringLiteral("Um")).SetText(0, 0, QStringLiteral("a"));
    book.AddSheet(QStringLiteral("Dois")).SetNumber(0, 0, 1.5);
    const ReadBook read = SaveAndRead(book);
    EXPECT_EQ(read.Format(), QStringLiteral("xls"));
    EXPECT_EQ(read.Signature(), QStringLiteral("d0cf11e0a1b11ae1"));
    struct Count
    {
        quint16 type;
        const char* name;
        int count;
    };
    // BOF and EOF enclose the workbook globals and each of the two sheets, hence 3. BOUNDSHEET,
    // DIMENSIONS and WINDOW2 come once per sheet. Only the first sheet holds a text, so there is
    // one LABELSST, and each sheet uses one row, which gives two ROW records.
    const Count counts[] = {
        {0x0809, "BOF", 3},
        {0x000A, "EOF", 3},
        {0x0042, "CODEPAGE", 1},
        {0x003D, "WINDOW1", 1},
        {0x0031, "FONT", 5},
        {0x0293, "STYLE", 1},
        {0x0085, "BOUNDSHEET", 2},
        {0x00FC, "SST", 1},
        {0x00FF, "EXTSST", 1},
        {0x0200, "DIMENSIONS", 2},
        {0x023E, "WINDOW2", 2},
        {0x00FD, "LABELSST", 1},
        {0x0208, "ROW", 2},
    };
    for (const Count& c : counts)
        EXPECT_EQ(read.RecordCount(c.type), c.count) << c.name;
    // A lower bound: BIFF8 expects 16 of these even in a plain workbook, and cell formats may add
    // more.
    EXPECT_GE(read.RecordCount(0x00E0), 16) << "XF";
    EXPECT_TRUE(read.ExtSstOk());
    // The compound file header lists the first 109 FAT sectors itself, so a file this small needs
    // no further list.
    EXPECT_EQ(read.DifatSectors(), 0);
}

TEST_F(XlsWriterTest, SmallFilesStillNeedNoMiniStream)
{
    // An empty workbook stream is padded to the mini stream cutoff, so the
    // file is the header, eight stream sectors, the directory and the FAT.
    const QByteArray file = XlsWriter::Build(Workbook());
    // Eight sectors of 512 bytes are exactly 4096, the size from which a stream lives in ordinary
    // sectors. With the other three the file has 5632 bytes.
    EXPECT_EQ(file.size(), 512 * (1 + 8 + 1 + 1));
    // "PK" opens a zip archive, and so an .xlsx.
    EXPECT_FALSE(file.startsWith("PK"));
}

TEST_F(XlsWriterTest, TextsPastOneRecordRunOnInContinueRecords)
{
    // Lengths and alphabets vary so that the record ends fall before a text's
    // header, inside its characters and between wide characters.
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Textos"));
    QStringList texts;
    for (int i = 0; i < 1500; ++i) {
        // The euro sign and the omega lie outside Latin-1, so texts repeating those bases need two
        // bytes per character, while "abc" needs one.
        const QString base = i % 3 == 0 ? QStringLiteral("ação€")
                                        : (i % 3 == 1 ? QStringLiteral("abc") : QStringLiteral("Ωß"));
        // The number in front makes each text distinct, so column 0 alone adds 1500 entries to the
        // shared table.
        QString text = QString::number(i) + QLatin1Char(':');
        // The target length runs from 1 to 61. For i = 2 it is 1 + 74 % 61 = 14, so "2:" grows by
        // six times "Ωß" to 14 characters.
        while (text.size() < 1 + (i * 37) % 61)
            text += base;
        texts.append(text);
        sheet.SetText(i, 0, text);
        // i / 2 never exceeds i, so the text is already in the list. Rows 0 and 1 both repeat text
        // 0.
        sheet.SetText(i, 1, texts.at(i / 2)); // repeated texts are stored once
    }
    QString longWide;
    // The phrase has 15 characters, so the loop stops at 20010. At two bytes each that is 40020
    // bytes, which cannot fit in fewer than five records.
    while (longWide.size() < 20000)
        longWide += QStringLiteral("Pão de açúcar €");
    const QString longNarrow(30000, QLatin1Char('z'));
    sheet.SetText(1500, 0, longWide);
    sheet.SetText(1501, 0, longNarrow);

    const ReadBook read = SaveAndRead(book);
    // A lower bound. The two long texts alone hold 70020 bytes, over eight full records, before
    // the 1500 short ones are counted.
    EXPECT_GE(read.RecordCount(0x003C), 10) << "CONTINUE";
    // 8224 bytes is the most a BIFF8 record may carry after its header.
    EXPECT_LE(read.LongestRecord(), 8224);
    EXPECT_TRUE(read.ExtSstOk());
    const ReadSheet got = read.Sheet(0);
    ASSERT_EQ(got.Rows(), 1502);
    for (int i = 0; i < texts.size(); ++i) {
        // Fatal, so a table that goes out of step stops at the first wrong row and does not report
        // thousands.
        ASSERT_EQ(got.At(i, 0).value.toString(), texts.at(i)) << i;
        ASSERT_EQ(got.At(i, 1).value.toString(), texts.at(i / 2)) << i;
    }
    EXPECT_EQ(got.At(1500, 0).value.toString(), longWide);
    EXPECT_EQ(got.At(1501, 0).value.toString(), longNarrow);
}

TEST_F(XlsWriterTest, ATextThatStartsAContinueRecordIsFoundThroughItsBucket)
{
    // The SST record holds its 8 bytes of counts and eight texts of 1027 bytes
    // (header and 1024 characters): exactly 8224, so the ninth text, the first
    // of the second bucket, opens the first CONTINUE record.
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("S"));
    QStringList texts;
    for (int i = 0; i < 24; ++i) {
        // Four digits and 1020 letters make the 1024 characters; text 7 starts with "0007".
        // Changing either length moves the record boundary this test depends on.
        texts.append(QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')) + QString(1020, QLatin1Char('a')));
        sheet.SetText(i, 0, texts.last());
    }
    const ReadBook read = SaveAndRead(book);
    // The sixteen texts left after the SST record need 16 × 1027 = 16432 bytes: more than one
    // record of 8224, less than two.
    EXPECT_EQ(read.RecordCount(0x003C), 2);
    EXPECT_EQ(read.LongestRecord(), 8224);
    EXPECT_TRUE(read.ExtSstOk());
    for (int i = 0; i < texts.size(); ++i)
        EXPECT_EQ(read.Sheet(0).At(i, 0).value.toString(), texts.at(i)) << i;
}

TEST_F(XlsWriterTest, NumbersKeepTheirExactValueWhicheverRecordHoldsThem)
{
    // Chosen around the limits of the short RK form, which holds a 30-bit signed integer, such an
    // integer divided by 100, or the top 30 bits of a double. 536870911 is the largest such
    // integer, and 5368709.11 is the same limit in hundredths. 12.34 can be kept as 1234 / 100,
    // while 0.1 + 0.2 needs all its bits. 9007199254740993 is already rounded to ...992 by the
    // compiler, and 1e-320 is subnormal.
    const double values[] = {0.0, 1.0, -1.0, 536870911.0, 536870912.0, -536870912.0, -536870913.0, 0.5, 12.34,
        -12.34, 1.1, 0.01, 1e15, 9007199254740993.0, 0.1 + 0.2, 5368709.11, -5368709.12, 1e-320,
        // the low 34 bits are zero, the bits just above them are not
        1.0 + std::ldexp(1.0, -18) + std::ldexp(1.0, -17), -std::ldexp(1.0 + std::ldexp(1.0, -18), 40)};
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Numeros"));
    for (int i = 0; i < int(std::size(values)); ++i)
        sheet.SetNumber(i, 0, values[i]);
    const ReadSheet read = SaveAndRead(book).Sheet(0);
    for (int i = 0; i < int(std::size(values)); ++i) {
        EXPECT_EQ(read.At(i, 0).type, QStringLiteral("number")) << values[i];
        // Exact equality on purpose: EXPECT_DOUBLE_EQ would accept a result a few units off in the
        // last place.
        EXPECT_EQ(read.At(i, 0).value.toDouble(), values[i]) << values[i];
    }
}

TEST_F(XlsWriterTest, AStyledEmptyCellIsWrittenAsABlank)
{
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("S"));
    // Only a style is set here, never a value. The cell must still be stored, or its bold would be
    // lost and At would fail the test.
    sheet.SetBold(0, 1, true);
    sheet.SetText(0, 0, QStringLiteral("a"));
    const ReadSheet read = SaveAndRead(book).Sheet(0);
    EXPECT_EQ(read.At(0, 1).type, QStringLiteral("blank"));
    EXPECT_TRUE(read.At(0, 1).bold);
}

TEST_F(XlsWriterTest, FullSheetNeedsTheExtendedAllocationTable)
{
    // 65536 rows of numbers that need 8-byte records make a stream past what
    // the header's 109 FAT sectors can map (about 7 MB).
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Cheia"));
    constexpr int columns = 8;
    for (int row = 0; row < XlsWriter::MaxRows; ++row)
        for (int column = 0; column < columns; ++column)
            sheet.SetNumber(row, column, row + column / 7.0);
    const ReadBook read = SaveAndRead(book, {0, 32768, XlsWriter::MaxRows - 1});
    EXPECT_GE(read.DifatSectors(), 1);
    const ReadSheet got = read.Sheet(0);
    EXPECT_EQ(got.Rows(), XlsWriter::MaxRows);
    for (const int row : {0, 32768, XlsWriter::MaxRows - 1})
        for (int column = 0; column < columns; ++column)
            EXPECT_EQ(got.At(row, column).value.toDouble(), row + column / 7.0) << row << "," << column;
}

TEST_F(XlsWriterTest, TheLastRowAndColumnFit)
{
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Limite"));
    // The only cell on the sheet, so the row and column counts below come from it alone. Its
    // zero-based position is 65535, 255.
    sheet.SetText(XlsWriter::MaxRows - 1, XlsWriter::MaxColumns - 1, QStringLiteral("canto"));
    const ReadSheet read = SaveAndRead(book, {XlsWriter::MaxRows - 1}).Sheet(0);
    EXPECT_EQ(read.Rows(), XlsWriter::MaxRows);
    EXPECT_EQ(read.Columns(), XlsWriter::MaxColumns);
    EXPECT_EQ(
        read.At(XlsWriter::MaxRows - 1, XlsWriter::MaxColumns - 1).value.toString(), QStringLiteral("canto"));
}

TEST_F(XlsWriterTest, ASheetPastTheFormatsLimitsIsRefusedAndTheOldFileIsKept)
{
    struct LimitCase
    {
        const char* name;
        int row;
        int column;
        // The message gives a count, not an index: a cell in row index 65536 means 65537 rows.
        const char* message;
    };
    const LimitCase cases[] = {
        {"70000 rows", 69999, 0, "70000 linhas"},
        {"one row too many", XlsWriter::MaxRows, 0, "65537 linhas"},
        {"one column too many", 0, XlsWriter::MaxColumns, "257 colunas"},
    };
    QFile old(Path());
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("antigo");
    old.close();
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Workbook book;
        // A sheet that fits comes first, so the error has to name the second one and the save must
        // be refused as a whole.
        book.AddSheet(QStringLiteral("Pequena")).SetNumber(0, 0, 1.0);
        book.AddSheet(QStringLiteral("Grande")).SetNumber(c.row, c.column, 1.0);
        try {
            book.SaveAs(Path(), SpreadsheetFormat::Xls);
            // Not fatal, so the check of the old file below still runs when no exception came.
            ADD_FAILURE() << "no error";
        } catch (const ESheetTooLarge& error) {
            EXPECT_EQ(error.SheetName(), QStringLiteral("Grande"));
            // Written as numbers, so a change to the writer's limits shows up here.
            EXPECT_EQ(error.MaxRows(), 65536);
            EXPECT_EQ(error.MaxColumns(), 256);
            EXPECT_TRUE(error.Message().contains(QString::fromLatin1(c.message)))
                << error.Message().toStdString();
            EXPECT_TRUE(error.Message().contains(QStringLiteral("Grande")));
        }
        QFile kept(Path());
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
        // The old file is written once, before the loop, so it must survive each of the three
        // refused saves.
        EXPECT_EQ(kept.readAll(), QByteArray("antigo"));
        // The same workbook fits in .xlsx.
        EXPECT_NO_THROW(book.SaveAs(Path(QStringLiteral("dados.xlsx"))));
    }
}

} // namespace
