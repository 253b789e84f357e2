/*
 * Covers the in-memory spreadsheet model from the inside out: a Cell checks and converts its
 * value, a Sheet places cells and works out their extent and style, and a Workbook owns the sheets
 * and picks the file format. Bad input has to raise EOfficeError when the value is set, not later
 * when a file is written. Limits are tested on both sides where the class offers a constant for
 * them. No test here writes a spreadsheet successfully; the one that calls SaveAs expects a
 * refusal.
 */
#include "office/Cell.h"
#include "office/OfficeExceptions.h"
#include "office/Sheet.h"
#include "office/Workbook.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <limits>

using office::Cell;
using office::CellType;
using office::EOfficeError;
using office::Sheet;
using office::SpreadsheetFormat;
using office::Workbook;

namespace {

struct SerialCase
{
    const char* name;
    Cell cell;
    double serial;
    const char* defaultFormat;
};

TEST(CellTest, DateTimesBecomeSpreadsheetSerialsWithADateFormat)
{
    // Serial 1 is 1 January 1900, and spreadsheets count a 29 February 1900 that never existed as
    // serial 60, so 28 February is 59 and 1 March is 61. TDateTime counts from 30 December 1899
    // instead: it agrees from 1 March 1900 on, but earlier days are one too high, so 2.0 becomes
    // 1.0. The fraction is the time of day: 18:00 is 0.75. Day 0 stands for a time without a date
    // and gets the time format, even at midnight.
    const SerialCase cases[] = {
        {"first day", Cell::Date(QDate(1900, 1, 1)), 1.0, "dd/mm/yyyy"},
        {"before the phantom 29 February", Cell::Date(QDate(1900, 2, 28)), 59.0, "dd/mm/yyyy"},
        {"after the phantom 29 February", Cell::Date(QDate(1900, 3, 1)), 61.0, "dd/mm/yyyy"},
        {"leap day", Cell::Date(QDate(2024, 2, 29)), 45351.0, "dd/mm/yyyy"},
        {"last day", Cell::Date(QDate(9999, 12, 31)), 2958465.0, "dd/mm/yyyy"},
        {"date and time", Cell::DateTime(QDateTime(QDate(2024, 2, 29), QTime(18, 0))), 45351.75,
            "dd/mm/yyyy hh:mm:ss"},
        {"day count", Cell::DateTime(rtl::TDateTime(45351.25)), 45351.25, "dd/mm/yyyy hh:mm:ss"},
        {"early day count", Cell::DateTime(rtl::TDateTime(2.0)), 1.0, "dd/mm/yyyy"},
        {"time of day only", Cell::DateTime(rtl::TDateTime(0.5)), 0.5, "hh:mm:ss"},
        {"midnight of day 0", Cell::DateTime(rtl::TDateTime(0.0)), 0.0, "hh:mm:ss"},
    };
    for (const SerialCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.cell.Type(), CellType::DateTime);
        EXPECT_DOUBLE_EQ(c.cell.NumberValue(), c.serial);
        EXPECT_EQ(c.cell.DefaultNumberFormat(), QString::fromLatin1(c.defaultFormat));
    }
}

TEST(CellTest, DatesASpreadsheetCannotShowAreRefused)
{
    // As a TDateTime, 1.0 is 31 December 1899, the day before serial 1, and 1.5 is noon of that
    // day. Values from 0 up to 1 pass as times, so the refused gap lies between them and 2.0.
    // 2958466 is the day after 31 December 9999.
    const double days[] = {-1.0, 1.0, 1.5, 2958466.0, std::numeric_limits<double>::quiet_NaN()};
    for (const double value : days) {
        SCOPED_TRACE(value);
        EXPECT_THROW(Cell::DateTime(rtl::TDateTime(value)), EOfficeError);
    }
    EXPECT_THROW(Cell::Date(QDate(1899, 12, 31)), EOfficeError);
    EXPECT_THROW(Cell::Date(QDate(1500, 6, 1)), EOfficeError);
    EXPECT_THROW(Cell::Date(QDate(10000, 1, 1)), EOfficeError);
    // The throw for this date is already proven above; this block looks at the text, which must
    // show the date as the user writes it.
    try {
        Cell::Date(QDate(1899, 12, 31));
    } catch (const EOfficeError& error) {
        EXPECT_TRUE(error.Message().contains(QStringLiteral("31/12/1899"))) << error.Message().toStdString();
    }
}

TEST(CellTest, NullDatesAndEmptyTextsAreEmptyCells)
{
    // A null date means no value and is not an error, unlike a valid date out of range.
    EXPECT_TRUE(Cell::Date(QDate()).IsEmpty());
    EXPECT_TRUE(Cell::DateTime(QDateTime()).IsEmpty());
    EXPECT_TRUE(Cell::Text(QString()).IsEmpty());
    EXPECT_TRUE(Cell::Text(QStringLiteral("")).IsEmpty());
    // Blanks aren't trimmed, so a single space is still text.
    EXPECT_EQ(Cell::Text(QStringLiteral(" ")).Type(), CellType::Text);
}

TEST(CellTest, ValuesOutsideWhatACellHoldsAreRefused)
{
    EXPECT_THROW(Cell::Number(std::numeric_limits<double>::quiet_NaN()), EOfficeError);
    EXPECT_THROW(Cell::Number(std::numeric_limits<double>::infinity()), EOfficeError);
    EXPECT_THROW(Cell::Number(-std::numeric_limits<double>::infinity()), EOfficeError);
    // The limit itself is allowed; one character more is refused rather than cut off.
    EXPECT_EQ(
        Cell::Text(QString(Cell::MaxTextLength, QLatin1Char('x'))).TextValue().size(), Cell::MaxTextLength);
    EXPECT_THROW(Cell::Text(QString(Cell::MaxTextLength + 1, QLatin1Char('x'))), EOfficeError);
}

TEST(CellTest, TypedValuesKeepTheirKind)
{
    EXPECT_EQ(Cell::Number(1.5).Type(), CellType::Number);
    // This is 2^53 + 1, which a double can't hold: it would come back as 9007199254740992. The
    // check therefore fails if integers are ever stored as doubles.
    EXPECT_EQ(Cell::Integer(Q_INT64_C(9007199254740993)).IntegerValue(), Q_INT64_C(9007199254740993));
    EXPECT_DOUBLE_EQ(Cell::Integer(-42).NumberValue(), -42.0);
    // Text that looks like a number keeps its leading zeros.
    EXPECT_EQ(Cell::Text(QStringLiteral("00123")).TextValue(), QStringLiteral("00123"));
    EXPECT_TRUE(Cell::Boolean(true).BooleanValue());
    EXPECT_FALSE(Cell::Boolean(false).BooleanValue());
    EXPECT_EQ(Cell::Number(3.0).DefaultNumberFormat(), QString());
}

TEST(SheetTest, UnsetPositionsAreEmptyAndPositionsOutsideTheLimitsAreRefused)
{
    Sheet sheet(QStringLiteral("S"));
    // Reading is lenient where writing is strict: a position never set, or even a negative one,
    // gives an empty cell.
    EXPECT_TRUE(sheet.CellAt(5, 5).IsEmpty());
    EXPECT_TRUE(sheet.CellAt(-1, 0).IsEmpty());
    // MaxRows and MaxColumns are counts, so as indexes they are already one past the end.
    const std::pair<int, int> outside[] = {{-1, 0}, {0, -1}, {Sheet::MaxRows, 0}, {0, Sheet::MaxColumns}};
    for (const auto& [row, column] : outside) {
        SCOPED_TRACE(testing::Message() << row << "," << column);
        EXPECT_THROW(sheet.SetNumber(row, column, 1.0), EOfficeError);
    }
    sheet.SetNumber(Sheet::MaxRows - 1, Sheet::MaxColumns - 1, 1.0);
    EXPECT_EQ(sheet.RowCount(), Sheet::MaxRows);
    EXPECT_EQ(sheet.ColumnCount(), Sheet::MaxColumns);
}

TEST(SheetTest, ExtentCountsValuesAndStyledCellsOnly)
{
    Sheet sheet(QStringLiteral("S"));
    EXPECT_EQ(sheet.RowCount(), 0);
    EXPECT_EQ(sheet.ColumnCount(), 0);
    sheet.SetText(2, 1, QStringLiteral("a"));
    // Without this rule the extent would grow to 10 by 10. It stays at 3 rows and 2 columns, the
    // highest used index plus one, from the text at (2, 1).
    sheet.SetEmpty(9, 9); // no value, no style: nothing to write
    EXPECT_EQ(sheet.RowCount(), 3);
    EXPECT_EQ(sheet.ColumnCount(), 2);
    // Bold alone makes a position count, though it has no value.
    sheet.SetBold(4, 3, true);
    EXPECT_EQ(sheet.RowCount(), 5);
    EXPECT_EQ(sheet.ColumnCount(), 4);
    // Clear has to remove the style together with the value, or the bold at (4, 3) would keep the
    // extent at 5 rows.
    sheet.Clear(4, 3);
    sheet.Clear(2, 1);
    EXPECT_EQ(sheet.RowCount(), 0);
}

TEST(SheetTest, StyleComesFromTheCellThenItsColumnThenItsType)
{
    Sheet sheet(QStringLiteral("S"));
    sheet.SetColumnFormat(0, QStringLiteral("#,##0.00"));
    sheet.SetNumber(1, 0, 2.5);
    // The format is set before there is a value here, and must survive the SetNumber that follows.
    sheet.SetNumberFormat(2, 0, QStringLiteral("0.000"));
    sheet.SetNumber(2, 0, 3.5); // a new value keeps the position's style
    // Column 1 has no format of its own, so the date falls back to the default of its type.
    sheet.SetDate(1, 1, QDate(2024, 1, 2));
    sheet.SetNumber(1, 2, 1.0);
    EXPECT_EQ(sheet.EffectiveFormat(1, 0), QStringLiteral("#,##0.00"));
    EXPECT_EQ(sheet.EffectiveFormat(2, 0), QStringLiteral("0.000"));
    EXPECT_EQ(sheet.EffectiveFormat(1, 1), QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(sheet.EffectiveFormat(1, 2), QString());

    Cell own = Cell::Number(4.0);
    // With the cell's own format gone, the column's shows through again.
    sheet.SetCell(2, 0, own); // a whole cell brings its own (no) style
    EXPECT_EQ(sheet.EffectiveFormat(2, 0), QStringLiteral("#,##0.00"));

    sheet.SetRowBold(0);
    sheet.SetText(0, 0, QStringLiteral("Valor"));
    sheet.SetBold(3, 1, true);
    EXPECT_TRUE(sheet.EffectiveBold(0, 0));
    // Nothing was ever written at (0, 7); row bold holds for the whole row, not just for filled
    // cells.
    EXPECT_TRUE(sheet.EffectiveBold(0, 7));
    EXPECT_TRUE(sheet.EffectiveBold(3, 1));
    EXPECT_FALSE(sheet.EffectiveBold(1, 0));
    sheet.SetRowBold(0, false);
    EXPECT_FALSE(sheet.EffectiveBold(0, 0));
}

TEST(SheetTest, ColumnWidthsStayWithinWhatASpreadsheetShows)
{
    Sheet sheet(QStringLiteral("S"));
    sheet.SetColumnWidth(3, 12.5);
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(3), 12.5);
    // Width 0 takes the setting away, so the column also leaves ColumnWidths.
    sheet.SetColumnWidth(3, 0.0);
    EXPECT_DOUBLE_EQ(sheet.ColumnWidth(3), 0.0);
    EXPECT_TRUE(sheet.ColumnWidths().isEmpty());
    const double refused[] = {-1.0, 255.5, std::numeric_limits<double>::quiet_NaN()};
    for (const double width : refused)
        EXPECT_THROW(sheet.SetColumnWidth(0, width), EOfficeError) << width;
}

TEST(WorkbookTest, SheetNamesFollowTheSpreadsheetRules)
{
    struct NameCase
    {
        QString name;
        bool accepted;
    };
    // The bounds are 1 and 31 characters. An apostrophe is fine inside a name but not at either
    // end.
    const NameCase cases[] = {
        {QStringLiteral("Relatório"), true},
        {QStringLiteral("A"), true},
        {QString(31, QLatin1Char('n')), true},
        {QStringLiteral("it's"), true},
        {QString(), false},
        {QString(32, QLatin1Char('n')), false},
        {QStringLiteral("a[b"), false},
        {QStringLiteral("a]b"), false},
        {QStringLiteral("a:b"), false},
        {QStringLiteral("a*b"), false},
        {QStringLiteral("a?b"), false},
        {QStringLiteral("a/b"), false},
        {QStringLiteral("a\\b"), false},
        {QStringLiteral("'ab"), false},
        {QStringLiteral("ab'"), false},
    };
    for (const NameCase& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        // A new workbook for each name, so an earlier one can't cause a refusal as a duplicate.
        Workbook book;
        if (c.accepted) {
            EXPECT_EQ(book.AddSheet(c.name).Name(), c.name);
        } else {
            EXPECT_THROW(book.AddSheet(c.name), EOfficeError);
            EXPECT_EQ(book.SheetCount(), 0);
        }
    }
}

TEST(WorkbookTest, SheetNamesAreUniqueWhateverTheirCase)
{
    Workbook book;
    // The reference is kept across later AddSheet calls, and its address is compared below. Sheets
    // must therefore not move in memory when the workbook grows.
    Sheet& first = book.AddSheet(QStringLiteral("Pedidos"));
    EXPECT_THROW(book.AddSheet(QStringLiteral("PEDIDOS")), EOfficeError);
    book.AddSheet(QStringLiteral("Itens"));
    EXPECT_EQ(book.SheetCount(), 2);
    EXPECT_EQ(book.FindSheet(QStringLiteral("pedidos")), &first);
    EXPECT_EQ(book.FindSheet(QStringLiteral("Outro")), nullptr);
    EXPECT_EQ(&book.SheetAt(0), &first);
}

TEST(WorkbookTest, FormatComesFromTheExtension)
{
    struct ExtensionCase
    {
        const char* file;
        std::optional<SpreadsheetFormat> format;
    };
    // Case doesn't matter, and just the last extension of the file name counts: neither the folder
    // pasta.xls nor the .xlsx before .bak selects a format.
    const ExtensionCase cases[] = {
        {"dados.xlsx", SpreadsheetFormat::Xlsx},
        {"DADOS.XLSX", SpreadsheetFormat::Xlsx},
        {"dados.xls", SpreadsheetFormat::Xls},
        {"dados.XlS", SpreadsheetFormat::Xls},
        {"pasta.xls/dados.csv", std::nullopt},
        {"dados.xlsx.bak", std::nullopt},
        {"dados", std::nullopt},
        {"dados.Null", std::nullopt},
    };
    for (const ExtensionCase& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(Workbook::FormatOfFile(QString::fromLatin1(c.file)), c.format);
    }
}

TEST(WorkbookTest, SavingUnderAnotherExtensionIsRefusedAndWritesNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Workbook book;
    book.AddSheet(QStringLiteral("S")).SetNumber(0, 0, 1.0);
    const QString fileName = folder.filePath(QStringLiteral("dados.Null"));
    EXPECT_THROW(book.SaveAs(fileName), EOfficeError);
    EXPECT_TRUE(QDir(folder.path()).isEmpty());
}

} // namespace
