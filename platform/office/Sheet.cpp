/*
 * Keeps cells in rows that grow on demand, each only as long as its furthest touched column, with
 * column and row styles held apart from them. Setters check the position and enlarge the storage;
 * readers never enlarge it and answer with shared empty objects outside it. Storage can therefore
 * exceed the used area, which is measured by looking for cells that are not blank.
 */
#include "office/Sheet.h"

#include "office/OfficeExceptions.h"

#include <cmath>
#include <utility>

namespace office {

namespace {

const Cell NoCell;
const std::vector<Cell> NoRow;

} // namespace

Sheet::Sheet(QString name)
    : name_(std::move(name))
{ }

void Sheet::CheckPosition(int row, int column)
{
    if (row < 0 || row >= MaxRows || column < 0 || column >= MaxColumns)
        throw EOfficeError(QStringLiteral("A posição (linha %1, coluna %2) está fora da planilha "
                                          "(linhas 0 a %3, colunas 0 a %4).")
                               .arg(row)
                               .arg(column)
                               .arg(MaxRows - 1)
                               .arg(MaxColumns - 1));
}

// The position is checked before the casts, since a negative index would become a huge unsigned
// one. Growing may move cells, so the reference holds only until the next call that enlarges the
// sheet.
Cell& Sheet::At(int row, int column)
{
    CheckPosition(row, column);
    if (std::size_t(row) >= rows_.size())
        rows_.resize(std::size_t(row) + 1);
    std::vector<Cell>& cells = rows_[std::size_t(row)];
    if (std::size_t(column) >= cells.size())
        cells.resize(std::size_t(column) + 1);
    return cells[std::size_t(column)];
}

void Sheet::SetCell(int row, int column, Cell cell)
{
    At(row, column) = std::move(cell);
}

// The new cell takes over the format and boldness already at the position, so styling may come
// before or after the value.
void Sheet::SetValue(int row, int column, Cell cell)
{
    Cell& target = At(row, column);
    cell.SetNumberFormat(target.NumberFormat());
    cell.SetBold(target.Bold());
    target = std::move(cell);
}

void Sheet::Clear(int row, int column)
{
    // A position never stored is already empty, so nothing is allocated for it.
    CheckPosition(row, column);
    if (std::size_t(row) < rows_.size() && std::size_t(column) < rows_[std::size_t(row)].size())
        rows_[std::size_t(row)][std::size_t(column)] = Cell();
}

// Unlike the setters this does not throw: a position outside the storage, negative ones included,
// gives the shared empty cell.
const Cell& Sheet::CellAt(int row, int column) const
{
    if (row < 0 || column < 0 || std::size_t(row) >= rows_.size())
        return NoCell;
    const std::vector<Cell>& cells = rows_[std::size_t(row)];
    return std::size_t(column) < cells.size() ? cells[std::size_t(column)] : NoCell;
}

void Sheet::SetNumberFormat(int row, int column, const QString& format)
{
    At(row, column).SetNumberFormat(format);
}

void Sheet::SetBold(int row, int column, bool bold)
{
    At(row, column).SetBold(bold);
}

void Sheet::SetColumnFormat(int column, const QString& format)
{
    // Row 0 is within the limits, so only the column is put to the test.
    CheckPosition(0, column);
    if (format.isEmpty())
        columnFormats_.remove(column);
    else
        columnFormats_.insert(column, format);
}

void Sheet::SetColumnWidth(int column, double characters)
{
    CheckPosition(0, column);
    // The finiteness test is needed for NaN, which compares false with both bounds and would slip
    // past them.
    if (!std::isfinite(characters) || characters < 0.0 || characters > 255.0)
        throw EOfficeError(
            QStringLiteral("A largura %1 da coluna %2 está fora do intervalo de 0 a 255 caracteres.")
                .arg(characters)
                .arg(column));
    if (characters == 0.0)
        columnWidths_.remove(column);
    else
        columnWidths_.insert(column, characters);
}

// Marks the row without creating cells, so a bold row with no cells does not add to RowCount.
void Sheet::SetRowBold(int row, bool bold)
{
    CheckPosition(row, 0);
    if (bold)
        boldRows_.insert(row);
    else
        boldRows_.remove(row);
}

QString Sheet::EffectiveFormat(int row, int column) const
{
    const Cell& cell = CellAt(row, column);
    if (!cell.NumberFormat().isEmpty())
        return cell.NumberFormat();
    const QString columnFormat = columnFormats_.value(column);
    if (!columnFormat.isEmpty())
        return columnFormat;
    return cell.DefaultNumberFormat();
}

// Boldness adds up: a cell cannot opt out of a bold row, whereas its own number format does
// override the column's.
bool Sheet::EffectiveBold(int row, int column) const
{
    return CellAt(row, column).Bold() || boldRows_.contains(row);
}

int Sheet::RowCount() const
{
    // Searches from the bottom so that the first cell found decides. With 10 stored rows and the
    // last filled one at index 4, the result is 5.
    for (std::size_t row = rows_.size(); row > 0; --row) {
        for (const Cell& cell : rows_[row - 1])
            if (!cell.IsBlank())
                return int(row);
    }
    return 0;
}

int Sheet::ColumnCount() const
{
    std::size_t count = 0;
    for (const std::vector<Cell>& cells : rows_) {
        // Only columns beyond the widest found so far are examined: after a row of width 3, a
        // stored row of 5 cells has just its columns 4 and 3 tested.
        for (std::size_t column = cells.size(); column > count; --column) {
            if (!cells[column - 1].IsBlank()) {
                count = column;
                break;
            }
        }
    }
    return int(count);
}

// The length is what was stored, which may be less or more than ColumnCount; check the size before
// indexing.
const std::vector<Cell>& Sheet::Row(int row) const
{
    return row >= 0 && std::size_t(row) < rows_.size() ? rows_[std::size_t(row)] : NoRow;
}

} // namespace office
