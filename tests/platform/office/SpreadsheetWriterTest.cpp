/*
 * Round-trip tests: a workbook is built in memory, saved into a temporary folder and read back
 * with ReadSpreadsheet, and the cells, formats and widths reported are compared with what was set.
 * The parameterized fixture runs each TEST_P once as .xlsx and once as .xls, so an expectation
 * there has to hold for both formats unless GetParam guards it. TypedWorkbook supplies the content
 * for two of these tests, and its coordinates are repeated in their tables, so both must change
 * together. The closing test is .xlsx only, since it writes more rows than .xls can hold.
 */
#include "SpreadsheetReader.h"

#include "office/OfficeExceptions.h"
#include "office/Workbook.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

using office::SpreadsheetFormat;
using office::Workbook;
using officetest::ReadBook;
using officetest::ReadCell;
using officetest::ReadSheet;
using officetest::ReadSpreadsheet;

namespace {

// Serves as the file extension, as the value expected from ReadBook::Format and as the suffix of
// the test names, so it has to suit all three.
QString FormatName(SpreadsheetFormat format)
{
    return format == SpreadsheetFormat::Xls ? QStringLiteral("xls") : QStringLiteral("xlsx");
}

class SpreadsheetWriterTest : public testing::TestWithParam<SpreadsheetFormat>
{
protected:
    // A fatal failure in SetUp keeps the test body from running, so no test tries to save into a
    // folder that was not created.
    void SetUp() override { ASSERT_TRUE(folder_.isValid()); }

    // The path depends only on the base name and the format, so a second call with the same base
    // name writes to the same file. SavingAgainReplacesTheFile relies on this.
    QString Save(const Workbook& book, const QString& baseName = QStringLiteral("dados"))
    {
        const QString fileName = folder_.filePath(baseName + QLatin1Char('.') + FormatName(GetParam()));
        book.SaveAs(fileName, GetParam());
        return fileName;
    }

    // The checks are EXPECT because gtest's fatal assertions need a function returning void. After
    // a mismatch the book is still returned and the test goes on.
    ReadBook SaveAndRead(const Workbook& book, const QList<int>& rows = {})
    {
        const ReadBook read = ReadSpreadsheet(Save(book), rows);
        EXPECT_EQ(read.Format(), FormatName(GetParam()));
        EXPECT_EQ(read.Log(), QString());
        return read;
    }

    // Removed with the fixture. gtest creates a new fixture for each test, so each one starts with
    // an empty folder.
    QTemporaryDir folder_;
};

// Row 4 and column 7 are the furthest cells used on the first sheet, which gives the 5 rows and 8
// columns expected later. The gaps at (1, 7) and in row 3 are deliberate: the tests check that
// nothing is stored there.
Workbook TypedWorkbook()
{
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Relatório"));
    const QStringList header = {QStringLiteral("Código"), QStringLiteral("Descrição"),
        QStringLiteral("Quantidade"), QStringLiteral("Preço"), QStringLiteral("Emissão"),
        QStringLiteral("Hora"), QStringLiteral("Ativo"), QStringLiteral("Observação")};
    sheet.SetRowBold(0);
    for (int column = 0; column < header.size(); ++column)
        sheet.SetText(0, column, header.at(column));
    // The format is given to the column only. SetNumber passes none, so the cells in column 3 must
    // take it from here.
    sheet.SetColumnFormat(3, QStringLiteral("#,##0.00"));
    sheet.SetColumnWidth(1, 30.0);

    // Text made of digits must stay text: read as a number it would lose its leading zeros.
    sheet.SetText(1, 0, QStringLiteral("00123"));
    // Mixes Latin-1 letters with a dash and a euro sign outside Latin-1, and an emoji that takes
    // two UTF-16 units.
    sheet.SetText(1, 1, QStringLiteral("Açúcar cristal — 5 kg € 😀"));
    sheet.SetInteger(1, 2, 42);
    sheet.SetNumber(1, 3, 1234.56);
    sheet.SetDate(1, 4, QDate(2024, 2, 29));
    sheet.SetDateTime(1, 5, QDateTime(QDate(2024, 2, 29), QTime(18, 30, 15)));
    sheet.SetBoolean(1, 6, true);
    // column 7 stays empty

    sheet.SetText(2, 0, QStringLiteral("007"));
    sheet.SetText(2, 1, QStringLiteral("São João\nlinha 2\tfim"));
    // Too large for 32 bits, so a writer that narrowed the integer would change it.
    sheet.SetInteger(2, 2, Q_INT64_C(123456789012));
    sheet.SetNumber(2, 3, -0.1);
    // Day 61 in the spreadsheet count. That count has a 29 February 1900 that never existed as day
    // 60, so this is the first date on which it agrees with TDateTime's count from 30 December
    // 1899.
    sheet.SetDate(2, 4, QDate(1900, 3, 1));
    // Three quarters of a day and no whole days: 18:00 without a date. The reader should report
    // zeros for year, month and day, and the format should show the time alone.
    sheet.SetDateTime(2, 5, rtl::TDateTime(0.75));
    sheet.SetBoolean(2, 6, false);
    sheet.SetText(2, 7, QStringLiteral("fim"));

    // row 3 stays empty
    sheet.SetNumber(4, 2, 1e-300);
    sheet.SetNumber(4, 3, 1e300);
    sheet.SetInteger(4, 4, -536870912); // the smallest 30-bit integer
    sheet.SetNumber(4, 5, 0.5);
    // XML 1.0 cannot hold U+0001 or U+001F, and .xlsx writes such characters as _xHHHH_. Text that
    // already looks like that, such as _x0041_, must not come back as "A", and the near misses
    // _X00e9_ and _x12_ must also return unchanged.
    sheet.SetText(4, 6, QStringLiteral("sino\u0001 _x0041_ _X00e9_ _x12_ fim\u001f"));

    // Comes after the last use of the sheet reference, so nothing here depends on that reference
    // outliving another AddSheet.
    book.AddSheet(QStringLiteral("Itens")).SetText(0, 0, QStringLiteral("segunda"));
    return book;
}

TEST_P(SpreadsheetWriterTest, TypedCellsReadBackWithTheirTypes)
{
    const ReadBook read = SaveAndRead(TypedWorkbook());
    // Fatal, because the lines below ask for sheets 0 and 1.
    ASSERT_EQ(read.SheetCount(), 2);
    const ReadSheet sheet = read.Sheet(0);
    EXPECT_EQ(sheet.Name(), QStringLiteral("Relatório"));
    EXPECT_EQ(read.Sheet(1).Name(), QStringLiteral("Itens"));
    EXPECT_EQ(read.Sheet(1).At(0, 0).value.toString(), QStringLiteral("segunda"));
    EXPECT_EQ(sheet.Rows(), 5);
    EXPECT_EQ(sheet.Columns(), 8);

    struct Expected
    {
        int row;
        int column;
        const char* type;
        // Its JSON kind selects the comparison below: strings are compared as text, the rest as
        // doubles. Integers are therefore written as 42.0.
        QJsonValue value;
    };
    const Expected texts[] = {
        {0, 0, "text", QStringLiteral("Código")},
        {0, 7, "text", QStringLiteral("Observação")},
        {1, 0, "text", QStringLiteral("00123")},
        {1, 1, "text", QStringLiteral("Açúcar cristal — 5 kg € 😀")},
        {2, 0, "text", QStringLiteral("007")},
        {2, 1, "text", QStringLiteral("São João\nlinha 2\tfim")},
        {4, 6, "text", QStringLiteral("sino\u0001 _x0041_ _X00e9_ _x12_ fim\u001f")},
        {1, 2, "number", 42.0},
        {1, 3, "number", 1234.56},
        {2, 2, "number", 123456789012.0},
        {2, 3, "number", -0.1},
        {4, 2, "number", 1e-300},
        {4, 3, "number", 1e300},
        {4, 4, "number", -536870912.0},
        {4, 5, "number", 0.5},
    };
    for (const Expected& e : texts) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.column);
        const ReadCell cell = sheet.At(e.row, e.column);
        EXPECT_EQ(cell.type, QString::fromLatin1(e.type));
        if (e.value.isString())
            EXPECT_EQ(cell.value.toString(), e.value.toString());
        else
            EXPECT_DOUBLE_EQ(cell.value.toDouble(), e.value.toDouble());
    }
    if (GetParam() == SpreadsheetFormat::Xlsx) {
        // In the sheet XML, "s" marks an index into the shared strings, "n" a number and "b" a
        // boolean.
        EXPECT_EQ(sheet.At(1, 0).xmlType, QStringLiteral("s"));
        EXPECT_EQ(sheet.At(1, 2).xmlType, QStringLiteral("n"));
        EXPECT_EQ(sheet.At(1, 6).xmlType, QStringLiteral("b"));
    }

    struct ExpectedDate
    {
        int row;
        int column;
        QList<int> parts;
        // TypedWorkbook sets no format on these cells, so these are the ones the library picks:
        // date alone, date with time, or time alone when there is no day part.
        const char* format;
    };
    const ExpectedDate dates[] = {
        {1, 4, {2024, 2, 29, 0, 0, 0}, "dd/mm/yyyy"},
        {1, 5, {2024, 2, 29, 18, 30, 15}, "dd/mm/yyyy hh:mm:ss"},
        {2, 4, {1900, 3, 1, 0, 0, 0}, "dd/mm/yyyy"},
        {2, 5, {0, 0, 0, 18, 0, 0}, "hh:mm:ss"},
    };
    for (const ExpectedDate& e : dates) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.column);
        const ReadCell cell = sheet.At(e.row, e.column);
        EXPECT_EQ(cell.type, QStringLiteral("xldate"));
        EXPECT_EQ(cell.date, e.parts);
        EXPECT_EQ(cell.format, QString::fromLatin1(e.format));
    }

    EXPECT_EQ(sheet.At(1, 6).type, QStringLiteral("bool"));
    // Booleans are expected as the numbers 1 and 0. QJsonValue::toInt would return its default, 0,
    // for a JSON true.
    EXPECT_EQ(sheet.At(1, 6).value.toInt(), 1);
    EXPECT_EQ(sheet.At(2, 6).type, QStringLiteral("bool"));
    EXPECT_EQ(sheet.At(2, 6).value.toInt(), 0);

    // Asked through Has, since At fails the test when the cell is missing. An unset cell must be
    // absent, not stored as a blank.
    EXPECT_FALSE(sheet.Has(1, 7));
    for (int column = 0; column < 8; ++column)
        EXPECT_FALSE(sheet.Has(3, column)) << column;
}

TEST_P(SpreadsheetWriterTest, HeaderIsBoldAndFormatsAndWidthsAreKept)
{
    const ReadSheet sheet = SaveAndRead(TypedWorkbook()).Sheet(0);
    for (int column = 0; column < 8; ++column)
        EXPECT_TRUE(sheet.At(0, column).bold) << column;
    EXPECT_FALSE(sheet.At(1, 0).bold);
    EXPECT_FALSE(sheet.At(2, 3).bold);
    EXPECT_EQ(sheet.At(1, 3).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheet.At(2, 3).format, QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheet.At(1, 2).format, QString());
    // Width as stored includes the cell padding: a little over the characters asked for.
    EXPECT_GE(sheet.Width(1), 30.0);
    // 30 characters take 30 × 7 + 5 = 215 pixels, and 215 / 7 is about 30.71.
    EXPECT_LT(sheet.Width(1), 31.0);
    EXPECT_EQ(sheet.Width(0), 0.0);
}

TEST_P(SpreadsheetWriterTest, BothFormatsStoreTheSameColumnWidth)
{
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("S"));
    // From one character up, the pixels are characters × 7 + 5, rounded: 8.43 gives 64.01, so 64.
    // Below one character the 12 pixels of a single character are scaled instead, so 0.5 gives 6.
    const double widths[] = {0.5, 1.0, 8.43, 12.0, 254.0};
    for (int column = 0; column < 5; ++column) {
        sheet.SetColumnWidth(column, widths[column]);
        sheet.SetInteger(0, column, column);
    }
    const ReadSheet read = SaveAndRead(book).Sheet(0);
    // Expected stored widths: the characters' pixels (7 each, 5 of padding) back in characters.
    const double stored[] = {6.0 / 7.0, 12.0 / 7.0, 64.0 / 7.0, 89.0 / 7.0, 1783.0 / 7.0};
    // The tolerance is one step of the .xls unit, which stores widths in 1/256 of a character.
    for (int column = 0; column < 5; ++column)
        EXPECT_NEAR(read.Width(column), stored[column], 1.0 / 256.0) << column;
}

// A spreadsheet file needs at least one sheet, so saving has to supply one under the default name.
TEST_P(SpreadsheetWriterTest, AWorkbookWithoutSheetsGetsOneEmptySheet)
{
    const ReadBook read = SaveAndRead(Workbook());
    ASSERT_EQ(read.SheetCount(), 1);
    EXPECT_EQ(read.Sheet(0).Name(), Workbook::DefaultSheetName());
    EXPECT_EQ(read.Sheet(0).Rows(), 0);
}

TEST_P(SpreadsheetWriterTest, ManyRowsReadBackInOrder)
{
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Linhas"));
    sheet.SetRowBold(0);
    sheet.SetText(0, 0, QStringLiteral("Nº"));
    constexpr int rows = 20000;
    for (int row = 1; row <= rows; ++row) {
        sheet.SetInteger(row, 0, row);
        sheet.SetText(row, 1, QStringLiteral("Item nº %1").arg(row, 5, 10, QLatin1Char('0')));
        // 2024 has 366 days, so the remainder keeps each date within that year: row 9999 leaves
        // 117 and gives 27 April.
        sheet.SetDate(row, 2, QDate(2024, 1, 1).addDays(row % 366));
        sheet.SetNumber(row, 3, row * 1.25);
    }
    // Limiting the rows keeps the reader's output small. Rows() still counts the whole sheet:
    // 20000 items and the header.
    const ReadSheet read = SaveAndRead(book, {0, 1, 9999, rows}).Sheet(0);
    EXPECT_EQ(read.Rows(), rows + 1);
    for (const int row : {1, 9999, rows}) {
        SCOPED_TRACE(row);
        EXPECT_DOUBLE_EQ(read.At(row, 0).value.toDouble(), row);
        EXPECT_EQ(
            read.At(row, 1).value.toString(), QStringLiteral("Item nº %1").arg(row, 5, 10, QLatin1Char('0')));
        const QDate date = QDate(2024, 1, 1).addDays(row % 366);
        EXPECT_EQ(read.At(row, 2).date, (QList<int>{date.year(), date.month(), date.day(), 0, 0, 0}));
        EXPECT_DOUBLE_EQ(read.At(row, 3).value.toDouble(), row * 1.25);
    }
}

TEST_P(SpreadsheetWriterTest, SavingAgainReplacesTheFile)
{
    Workbook first;
    first.AddSheet(QStringLiteral("S")).SetText(0, 0, QStringLiteral("primeiro"));
    Save(first);
    Workbook second;
    second.AddSheet(QStringLiteral("S")).SetText(0, 0, QStringLiteral("segundo"));
    const ReadSheet read = SaveAndRead(second).Sheet(0);
    EXPECT_EQ(read.At(0, 0).value.toString(), QStringLiteral("segundo"));
    // One file means that the second save neither picked another name nor left a working file
    // beside the result.
    EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files).size(), 1);
}

INSTANTIATE_TEST_SUITE_P(Formats, SpreadsheetWriterTest,
    testing::Values(SpreadsheetFormat::Xlsx, SpreadsheetFormat::Xls),
    [](const testing::TestParamInfo<SpreadsheetFormat>& info) {
        // gtest accepts only letters, digits and underscores in this suffix, and each must be
        // unique within the suite.
        return FormatName(info.param).toStdString();
    });

TEST(XlsxWriterTest, HoldsMoreRowsThanTheOldFormat)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Workbook book;
    office::Sheet& sheet = book.AddSheet(QStringLiteral("Grande"));
    // Beyond the 65536 rows of an .xls sheet. Only the last row, index 69999, is read back.
    constexpr int rows = 70000;
    for (int row = 0; row < rows; ++row)
        sheet.SetInteger(row, 0, row);
    const QString fileName = folder.filePath(QStringLiteral("grande.xlsx"));
    book.SaveAs(fileName);
    const ReadSheet read = ReadSpreadsheet(fileName, {rows - 1}).Sheet(0);
    EXPECT_EQ(read.Rows(), rows);
    EXPECT_DOUBLE_EQ(read.At(rows - 1, 0).value.toDouble(), rows - 1);
}

} // namespace
