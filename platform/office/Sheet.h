#pragma once

#include "office/Cell.h"

#include <QMap>
#include <QSet>
#include <QString>

#include <vector>

namespace office {

// One worksheet: cells by (row, column), both from 0, with column formats,
// column widths and bold rows (the header). Limits are those of .xlsx; the
// .xls writer checks its smaller ones when it writes.
class Sheet
{
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    explicit Sheet(QString name);

    const QString& Name() const { return name_; }

    // EOfficeError for a row or column outside the limits. The cell's own
    // style replaces the style the position had.
    void SetCell(int row, int column, Cell cell);
    void SetNumber(int row, int column, double value) { SetValue(row, column, Cell::Number(value)); }
    void SetInteger(int row, int column, qint64 value) { SetValue(row, column, Cell::Integer(value)); }
    void SetText(int row, int column, const QString& value) { SetValue(row, column, Cell::Text(value)); }
    void SetBoolean(int row, int column, bool value) { SetValue(row, column, Cell::Boolean(value)); }
    void SetDate(int row, int column, const QDate& value) { SetValue(row, column, Cell::Date(value)); }
    void SetDateTime(int row, int column, const QDateTime& value)
    {
        SetValue(row, column, Cell::DateTime(value));
    }
    void SetDateTime(int row, int column, rtl::TDateTime value)
    {
        SetValue(row, column, Cell::DateTime(value));
    }
    // Empties the value and keeps the position's style.
    void SetEmpty(int row, int column) { SetValue(row, column, Cell()); }
    // Removes value and style.
    void Clear(int row, int column);

    // The cell at a position; an empty cell where none was set.
    const Cell& CellAt(int row, int column) const;
    void SetNumberFormat(int row, int column, const QString& format);
    void SetBold(int row, int column, bool bold);

    // Number format of the cells of a column that have none of their own.
    void SetColumnFormat(int column, const QString& format);
    QString ColumnFormat(int column) const { return columnFormats_.value(column); }
    // Width in characters of the default font; 0 gives the default width.
    void SetColumnWidth(int column, double characters);
    double ColumnWidth(int column) const { return columnWidths_.value(column, 0.0); }
    const QMap<int, double>& ColumnWidths() const { return columnWidths_; }
    void SetRowBold(int row, bool bold = true);
    bool RowBold(int row) const { return boldRows_.contains(row); }

    // The style a writer gives a cell: its own format, else its column's,
    // else the default of its type; bold when the cell or its row is.
    QString EffectiveFormat(int row, int column) const;
    bool EffectiveBold(int row, int column) const;

    // One past the last row and column holding a value or a styled cell.
    int RowCount() const;
    int ColumnCount() const;
    // The cells of a row, from column 0; blank cells may be among them.
    const std::vector<Cell>& Row(int row) const;

private:
    Cell& At(int row, int column);
    void SetValue(int row, int column, Cell cell);
    static void CheckPosition(int row, int column);

    QString name_;
    std::vector<std::vector<Cell>> rows_;
    QMap<int, QString> columnFormats_;
    QMap<int, double> columnWidths_;
    QSet<int> boldRows_;
};

} // namespace office
