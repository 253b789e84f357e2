/*
 * Answers the Qt view's questions about a grid. Reset takes a snapshot of the visible columns and
 * the number of fetched rows, and the view's sections and rows count within that snapshot; cell
 * texts are not kept but read from the dataset on each request. AppendRows extends the row count
 * as more rows are fetched, and an edit made in the view goes back through setData to the grid's
 * EditCell.
 */
#include "vcl/DBGridModel.h"

#include "vcl/DBGrid.h"
#include "vcl/Guard.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl::dbgrid {

namespace {

Qt::Alignment HorizontalOf(TAlignment alignment)
{
    switch (alignment) {
    case taRightJustify:
        return Qt::AlignRight;
    case taCenter:
        return Qt::AlignHCenter;
    case taLeftJustify:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

DBGridModel::DBGridModel(TDBGrid* grid)
    : QAbstractTableModel(grid)
    , grid_(grid)
{ }

TColumn* DBGridModel::ColumnAt(int section) const
{
    // A section out of range, such as the -1 of an invalid index, gives nullptr.
    return columns_.value(section, nullptr);
}

int DBGridModel::SectionOf(const TColumn* column) const
{
    // Sections count visible columns only, so this differs from TColumn::Index once a column
    // before it is hidden; a hidden column gives -1.
    return int(columns_.indexOf(const_cast<TColumn*>(column)));
}

void DBGridModel::Reset()
{
    beginResetModel();
    // These are plain pointers into the grid's list, so Reset has to run again after columns are
    // removed or remade, before the view asks for anything.
    columns_ = grid_->Columns()->VisibleColumns();
    data::TDataSet* dataSet = grid_->DataSet();
    rows_ = 0;
    if (dataSet && dataSet->Active())
        rows_ = dataSet->FetchedRowCount();
    endResetModel();
}

void DBGridModel::AppendRows()
{
    data::TDataSet* dataSet = grid_->DataSet();
    const int rows = dataSet && dataSet->Active() ? dataSet->FetchedRowCount() : 0;
    // Fewer rows than before, as after closing, cannot be announced as an insertion, so the whole
    // model is reset.
    if (rows < rows_) {
        Reset();
        return;
    }
    if (rows == rows_)
        return;
    // The range includes its last row: growing from 50 rows to 80 announces 50 to 79. Qt wants the
    // count changed between the begin and end calls.
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

void DBGridModel::RowChanged(int row)
{
    // Without columns the last index would be column -1, which is not a valid cell.
    if (row >= 0 && row < rows_ && !columns_.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, int(columns_.size()) - 1));
}

void DBGridModel::IndicatorChanged()
{
    if (rows_ > 0)
        Q_EMIT headerDataChanged(Qt::Vertical, 0, rows_ - 1);
}

int DBGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int DBGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

QVariant DBGridModel::data(const QModelIndex& index, int role) const
{
    TColumn* column = ColumnAt(index.column());
    data::TDataSet* dataSet = grid_->DataSet();
    if (!column || !dataSet || !dataSet->Active())
        return {};
    data::TField* field = column->Field();
    switch (role) {
    case Qt::DisplayRole:
        return field ? dataSet->DisplayTextAt(index.row(), field) : QString();
    case Qt::EditRole:
        // The field stands on the current record, so its editing text serves that row alone; other
        // rows fall back to their display text.
        if (field && index.row() == dataSet->CurrentRow())
            return field->Text();
        return field ? dataSet->DisplayTextAt(index.row(), field) : QString();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(HorizontalOf(column->Alignment()) | Qt::AlignVCenter);
    // The records the user chose show it, whether the grid has the focus or not.
    case Qt::BackgroundRole:
        if (grid_->RowSelected(index.row()))
            return grid_->palette().brush(QPalette::Active, QPalette::Highlight);
        // An empty value leaves the colour to the view.
        return {};
    case Qt::ForegroundRole:
        if (grid_->RowSelected(index.row()))
            return grid_->palette().brush(QPalette::Active, QPalette::HighlightedText);
        return {};
    default:
        return {};
    }
}

QVariant DBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole && role != Qt::TextAlignmentRole)
        return {};
    if (orientation == Qt::Horizontal) {
        TColumn* column = ColumnAt(section);
        if (!column)
            return {};
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(HorizontalOf(column->Title()->Alignment) | Qt::AlignVCenter);
        return column->Title()->Caption();
    }
    if (role != Qt::DisplayRole)
        return {};
    // The indicator: the current row, and whether it is being edited or inserted.
    data::TDataSet* dataSet = grid_->DataSet();
    // With row 3 current and in dsEdit, section 3 gives "I" and the other sections give an empty
    // text.
    if (!dataSet || section != dataSet->CurrentRow())
        return QString();
    switch (dataSet->State()) {
    case data::dsEdit:
        return QStringLiteral("I");
    case data::dsInsert:
        return QStringLiteral("*");
    default:
        return QStringLiteral("\u25B6");
    }
}

Qt::ItemFlags DBGridModel::flags(const QModelIndex& index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Editability is decided for the column as a whole; the row plays no part.
    if (TColumn* column = ColumnAt(index.column()); column && grid_->CanEditColumn(column))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool DBGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    TColumn* column = ColumnAt(index.column());
    if (role != Qt::EditRole || !column)
        return false;
    TDBGrid* grid = grid_;
    bool written = false;
    // EditCell takes a column and writes the current row, so the index's own row is not used. The
    // result stays false unless EditCell reports success.
    Dispatch(grid, [&] { written = grid->EditCell(column, value.toString()); });
    return written;
}

} // namespace vcl::dbgrid
