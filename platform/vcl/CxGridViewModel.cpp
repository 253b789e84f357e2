/*
 * Presents a table view to Qt as a two-level item model. rebuild copies the visible columns and
 * the record index of each row into lists; Reset, AppendRows and RecordChanged bring those up to
 * date and notify Qt. Cell contents are not copied: data reads them from the view's columns and
 * controller on request, and setData sends edits back through Dispatch. An index's internal id
 * tells the levels apart: 0 for a row, the parent's row plus one for a detail item.
 */
#include "vcl/CxGridViewModel.h"

#include "vcl/CxGridTableView.h"
#include "vcl/Guard.h"

#include "data/DataSet.h"
#include "data/Field.h"

namespace vcl::cxgrid {

namespace {

bool IsCheckKind(const TcxGridColumn* column)
{
    const TcxEditorKind kind = column->Properties()->Kind();
    return kind == TcxEditorKind::CheckBox;
}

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

CxGridViewModel::CxGridViewModel(TcxGridTableView* view, std::optional<QList<int>> records, QObject* parent)
    : QAbstractItemModel(parent)
    , view_(view)
    , fixedRecords_(std::move(records))
{
    rebuild();
}

// Sends no signals itself, so once a tree is attached it must run between beginResetModel and
// endResetModel, as in Reset. The lists are cleared first, which leaves an empty model when the
// view is gone.
void CxGridViewModel::rebuild()
{
    columns_.clear();
    records_.clear();
    checkColumn_ = false;
    if (!view_)
        return;
    // Both options are needed. When set, every view column moves one place right in the model.
    checkColumn_ = view_->OptionsSelection.CheckBoxVisibility && view_->OptionsSelection.MultiSelect;
    for (TcxGridColumn* column : view_->VisibleColumnList())
        columns_.append(column);
    if (fixedRecords_) {
        records_ = *fixedRecords_;
    } else {
        // The rows read so far: the rest is appended as it arrives.
        TcxGridDBDataController* controller = view_->DataController();
        const int rows = controller->FetchedRowCount();
        records_.reserve(rows);
        for (int row = 0; row < rows; ++row)
            records_.append(controller->RecordIndexOfRow(row));
    }
}

void CxGridViewModel::Reset()
{
    beginResetModel();
    rebuild();
    endResetModel();
}

void CxGridViewModel::AppendRows()
{
    // Fixed records do not grow with the view's rows, so they are rebuilt instead.
    if (!view_ || fixedRecords_) {
        Reset();
        return;
    }
    TcxGridDBDataController* controller = view_->DataController();
    const int rows = controller->FetchedRowCount();
    const int shown = int(records_.size());
    // Fewer rows than shown means the list is no longer a continuation of the old one, so
    // appending cannot repair it.
    if (rows < shown) {
        Reset();
        return;
    }
    if (rows == shown)
        return;
    // Qt must hear of the range before the list grows. With 50 rows shown and 80 fetched, it is 50
    // to 79. Rows already shown keep their records and are not read again.
    beginInsertRows({}, shown, rows - 1);
    records_.reserve(rows);
    for (int row = shown; row < rows; ++row)
        records_.append(controller->RecordIndexOfRow(row));
    endInsertRows();
}

void CxGridViewModel::RecordChanged(int recordIndex)
{
    // With no rows or columns there is no valid corner index to signal.
    if (records_.isEmpty() || columnCount() == 0)
        return;
    // A negative record index means that all rows changed.
    if (recordIndex < 0) {
        Q_EMIT dataChanged(index(0, 0), index(int(records_.size()) - 1, columnCount() - 1));
        return;
    }
    // A record this model does not show is ignored, as may happen in a detail level's model.
    const int row = int(records_.indexOf(recordIndex));
    if (row >= 0)
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}

TcxGridColumn* CxGridViewModel::ColumnAt(int modelColumn) const
{
    // With a check column, model column 0 becomes -1 and gives null, and model column 3 becomes
    // view column 2. A column destroyed since the last rebuild also gives null through its
    // QPointer.
    const int index = modelColumn - (checkColumn_ ? 1 : 0);
    return index >= 0 && index < columns_.size() ? columns_.at(index).data() : nullptr;
}

int CxGridViewModel::ModelColumnOf(const TcxGridColumn* column) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i) == column)
            return i + (checkColumn_ ? 1 : 0);
    }
    return -1;
}

bool CxGridViewModel::IsDetailItem(const QModelIndex& index) const
{
    return index.isValid() && index.internalId() != 0;
}

int CxGridViewModel::ItemCount() const
{
    return int(records_.size());
}

int CxGridViewModel::RecordOf(const QModelIndex& index) const
{
    if (!index.isValid() || IsDetailItem(index))
        return -1;
    return records_.value(index.row(), -1);
}

int CxGridViewModel::ViewRowOf(const QModelIndex& index) const
{
    const int record = RecordOf(index);
    // The model's row cannot be used directly: a detail level lists only some records, so its row
    // 0 may be another row of the view. The record index links the two.
    return record >= 0 && view_ ? view_->DataController()->GetRowIndexByRecordIndex(record) : -1;
}

QModelIndex CxGridViewModel::IndexOfRecord(int recordIndex, int modelColumn) const
{
    const int row = int(records_.indexOf(recordIndex));
    // A negative column, as ModelColumnOf returns for a hidden one, is raised to 0, so only a
    // missing record gives an invalid index.
    return row >= 0 ? index(row, std::max(0, modelColumn)) : QModelIndex();
}

QModelIndex CxGridViewModel::index(int row, int column, const QModelIndex& parent) const
{
    if (column < 0 || column >= columnCount())
        return {};
    if (!parent.isValid())
        return row >= 0 && row < records_.size() ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // A row has a single child, at row 0 and column 0, and a detail item has none.
    if (IsDetailItem(parent) || row != 0 || column != 0)
        return {};
    // The detail item under row 4 gets id 5, and parent subtracts one to return to row 4. Without
    // the added one, row 0's detail would look like a top-level row.
    return createIndex(0, 0, quintptr(parent.row() + 1));
}

QModelIndex CxGridViewModel::parent(const QModelIndex& child) const
{
    if (!IsDetailItem(child))
        return {};
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int CxGridViewModel::rowCount(const QModelIndex& parent) const
{
    if (!view_)
        return 0;
    if (!parent.isValid())
        return int(records_.size());
    // Only column 0 carries children, the usual Qt convention, and it matches the column that
    // parent returns.
    if (IsDetailItem(parent) || parent.column() != 0)
        return 0;
    const int record = records_.value(parent.row(), -1);
    // Expansion is asked from the view on each call and not stored here.
    return view_->IsMaster() && view_->IsRecordExpanded(record) ? 1 : 0;
}

int CxGridViewModel::columnCount(const QModelIndex&) const
{
    return int(columns_.size()) + (checkColumn_ ? 1 : 0);
}

QVariant CxGridViewModel::data(const QModelIndex& index, int role) const
{
    if (!view_ || !index.isValid() || IsDetailItem(index))
        return {};
    const int record = RecordOf(index);
    if (record < 0)
        return {};
    TcxGridColumn* column = ColumnAt(index.column());
    TcxGridDBDataController* controller = view_->DataController();
    // No column here means the check column, whose box shows whether the record is selected.
    if (!column) {
        if (role == Qt::CheckStateRole)
            return controller->IsRecordSelected(record) ? Qt::Checked : Qt::Unchecked;
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
        // Check box columns give no text, as their value is reported under CheckStateRole.
        return IsCheckKind(column) ? QVariant() : QVariant(column->CellText(record));
    case Qt::EditRole: {
        data::TField* field = column->Field();
        // Only the focused record is read through the field; other records use the column's cell
        // text.
        if (field && record == controller->FocusedRecordIndex())
            return field->Text();
        return column->CellText(record);
    }
    case Qt::CheckStateRole: {
        if (!IsCheckKind(column))
            return {};
        const auto* check = static_cast<const TcxCheckBoxProperties*>(column->Properties());
        switch (check->StateOf(controller->Values(record, column->Index()))) {
        case cbsChecked:
            return Qt::Checked;
        case cbsGrayed:
            return Qt::PartiallyChecked;
        case cbsUnchecked:
            break;
        }
        return Qt::Unchecked;
    }
    case Qt::TextAlignmentRole: {
        Qt::Alignment horizontal = HorizontalOf(column->Properties()->Alignment);
        // Left alignment counts as no particular choice, so numeric text, currency and spin
        // columns go right. A right or centre setting is kept.
        if (column->Properties()->Alignment == taLeftJustify) {
            const data::TField* field = column->Field();
            const TcxEditorKind kind = column->Properties()->Kind();
            if ((field && data::IsNumericType(field->DataType()) && kind == TcxEditorKind::Text)
                || kind == TcxEditorKind::Currency || kind == TcxEditorKind::Spin)
                horizontal = Qt::AlignRight;
        }
        // Comes last so that a check box is centred whatever alignment was set.
        if (IsCheckKind(column))
            horizontal = Qt::AlignHCenter;
        return QVariant::fromValue(horizontal | Qt::AlignVCenter);
    }
    default:
        return {};
    }
}

QVariant CxGridViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !view_)
        return {};
    TcxGridColumn* column = ColumnAt(section);
    // The check column has no caption.
    if (!column)
        return {};
    switch (role) {
    case Qt::DisplayRole: {
        QString caption = column->Caption();
        if (column->SortOrder() == soAscending)
            caption += QStringLiteral(" \u25B2");
        else if (column->SortOrder() == soDescending)
            caption += QStringLiteral(" \u25BC");
        return caption;
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(HorizontalOf(column->HeaderAlignmentHorz) | Qt::AlignVCenter);
    default:
        return {};
    }
}

Qt::ItemFlags CxGridViewModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (IsDetailItem(index))
        return flags;
    TcxGridColumn* column = ColumnAt(index.column());
    // A blob's pop-up opens to be read even where the text cannot be changed.
    if (column && !IsCheckKind(column)
        && (column->CanEdit() || column->Properties()->Kind() == TcxEditorKind::BlobEdit))
        flags |= Qt::ItemIsEditable;
    return flags;
}

bool CxGridViewModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!view_ || role != Qt::EditRole || IsDetailItem(index))
        return false;
    TcxGridColumn* column = ColumnAt(index.column());
    // The view takes its own row number, not the model's. A detail item or lost record has none
    // and the edit is refused.
    const int row = ViewRowOf(index);
    if (!column || row < 0)
        return false;
    TcxGridTableView* view = view_;
    // The value is converted to text and captured by copy. No dataChanged is emitted here;
    // RecordChanged is the call that does so.
    return Dispatch(
        view, [view, row, column, text = value.toString()] { view->SetCellEditText(row, column, text); });
}

} // namespace vcl::cxgrid
