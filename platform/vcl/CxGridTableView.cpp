/*
 * Ties the columns, the data controller and the grid's widgets together for one table view. User
 * actions come in by row index, are turned into a record index, and go on to the data controller;
 * handlers run next, and signals tell the widgets what to refresh. Record indexes are kept across
 * steps that may reorder the rows, and the row is looked up again afterwards. The columns are held
 * twice, once in column order and once in sort order, and both lists must be kept in step. Drawing
 * data is worked out on request from styles, selection and handlers.
 */
#include "vcl/CxGridTableView.h"

#include "vcl/CxGrid.h"
#include "vcl/CxGridLevel.h"
#include "vcl/CxGridSite.h"
#include "vcl/CxGridTree.h"
#include "vcl/CxGridViewModel.h"
#include "vcl/CxStyle.h"
#include "vcl/CxTexts.h"
#include "vcl/Form.h"

#include "data/DataSet.h"
#include "data/Field.h"
#include "rtl/Exceptions.h"

namespace vcl {

namespace {

// Lays one style over what the canvas already has. Only the parts that are set are copied, so a
// style with just a text colour keeps the background of the style before it. A null style changes
// nothing.
void ApplyStyle(TcxCanvas& canvas, const TcxStyle* style)
{
    if (!style)
        return;
    if (style->Color != clDefault)
        canvas.Brush.Color = style->Color;
    if (style->TextColor != clDefault)
        canvas.Font.Color = style->TextColor;
    if (style->FontStyle)
        canvas.Font.Style = style->FontStyle;
}

// ClickCell relies on this test before it casts the properties to TcxCheckBoxProperties, so a kind
// added here must use that class too.
bool IsCheckKind(const TcxCustomEditProperties* properties)
{
    return properties->Kind() == TcxEditorKind::CheckBox || properties->Kind() == TcxEditorKind::ToggleSwitch;
}

} // namespace

TcxGridTableView::TcxGridTableView(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
    , dataController_(this)
    , controller_(this)
    , viewData_(this)
{
    RegisterWithOwner();
}

TcxGridTableView::~TcxGridTableView()
{
    // level_ is emptied before the level is told, so Level() and Control() already give nullptr if
    // the level calls back into this view.
    if (level_) {
        TcxGridLevel* level = level_;
        level_ = nullptr;
        level->SetGridView(nullptr);
    }
    // The columns belong to their owner component, so they are detached here and not deleted.
    // Entries whose column is already gone have turned null and are skipped.
    for (const QPointer<TcxGridColumn>& column : columns_) {
        if (column)
            column->DetachFromView();
    }
    columns_.clear();
    sorted_.clear();
}

// --- place

TcxGridLevel* TcxGridTableView::Level() const
{
    return level_.data();
}

TcxGrid* TcxGridTableView::Control() const
{
    return level_ ? level_->Control() : nullptr;
}

TcxGridTableView* TcxGridTableView::DetailView() const
{
    // Only the first child level counts. If it is hidden or has no view, the result is nullptr and
    // IsMaster() is false, which also stops expanding.
    if (!level_ || level_->Count() == 0)
        return nullptr;
    TcxGridLevel* child = level_->Items(0);
    return child && child->Visible ? child->GridView() : nullptr;
}

bool TcxGridTableView::IsDetail() const
{
    // A level directly under the root is a top level, so its view is not a detail even though the
    // level has a parent.
    return level_ && level_->Parent() && !level_->Parent()->IsRoot();
}

void TcxGridTableView::SetLevel(TcxGridLevel* level)
{
    level_ = level;
}

// --- columns

int TcxGridTableView::ColumnCount() const
{
    return int(columns_.size());
}

TcxGridColumn* TcxGridTableView::Columns(int index) const
{
    // Gives nullptr for an index out of range, and also for an entry whose column has been
    // destroyed.
    return index >= 0 && index < columns_.size() ? columns_.at(index).data() : nullptr;
}

TcxGridColumn* TcxGridTableView::NewColumn(rtl::TComponent* owner)
{
    return new TcxGridColumn(owner);
}

TcxGridColumn* TcxGridTableView::CreateColumn()
{
    // The window owns the column, as it owns the view.
    TcxGridColumn* column = NewColumn(Owner() ? Owner() : this);
    column->SetGridView(this);
    return column;
}

TcxGridColumn* TcxGridTableView::GetColumnByFieldName(const QString& fieldName) const
{
    for (const QPointer<TcxGridColumn>& column : columns_) {
        if (column && column->FieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return column;
    }
    return nullptr;
}

QList<TcxGridColumn*> TcxGridTableView::VisibleColumnList() const
{
    QList<TcxGridColumn*> out;
    for (const QPointer<TcxGridColumn>& column : columns_) {
        if (column && column->Visible())
            out.append(column);
    }
    return out;
}

QList<TcxGridColumn*> TcxGridTableView::SortedColumns() const
{
    QList<TcxGridColumn*> out;
    for (const QPointer<TcxGridColumn>& column : sorted_) {
        if (column && column->SortOrder() != soNone)
            out.append(column);
    }
    return out;
}

void TcxGridTableView::AddColumn(TcxGridColumn* column)
{
    // A column already in the list is ignored, so it cannot appear twice or send a second layout
    // signal.
    if (!column || columns_.contains(column))
        return;
    columns_.append(column);
    // A column that arrives with a sort order already set goes last among the sorting columns.
    if (column->SortOrder() != soNone)
        sorted_.append(column);
    dataController_.ItemsChanged();
    Q_EMIT LayoutChangedSignal();
}

void TcxGridTableView::RemoveColumn(TcxGridColumn* column)
{
    // removeAll gives 0 for a column that is not here; then nothing else is touched and no signal
    // is sent.
    if (!columns_.removeAll(column))
        return;
    sorted_.removeAll(column);
    if (focusedColumn_ == column)
        focusedColumn_ = nullptr;
    // The filter item is linked to the column, so it has to go along with it, or the rows would
    // stay filtered by a column the view no longer has.
    dataController_.Filter().RemoveItemByItemLink(column);
    dataController_.ItemsChanged();
    Q_EMIT LayoutChangedSignal();
}

void TcxGridTableView::MoveColumn(TcxGridColumn* column, int index)
{
    const qsizetype from = columns_.indexOf(column);
    if (from < 0)
        return;
    // An index out of range goes to the nearest end: with 4 columns, 9 becomes 3 and -2 becomes 0.
    // The list holds at least the found column, so the upper bound is not below 0.
    const qsizetype to = std::clamp<qsizetype>(index, 0, columns_.size() - 1);
    if (from == to)
        return;
    columns_.move(from, to);
    dataController_.ItemsChanged();
    Q_EMIT LayoutChangedSignal();
}

void TcxGridTableView::checkColumn(const TcxGridColumn* column) const
{
    // Null passes this check, so callers that need a column test for null themselves.
    if (column && column->GridView() != this)
        throw rtl::Exception(
            QStringLiteral("The column %1 is not a column of %2").arg(column->Name(), Name()));
}

void TcxGridTableView::ColumnChanged(TcxGridColumn*, bool)
{
    Q_EMIT LayoutChangedSignal();
}

void TcxGridTableView::ColumnSortChanged(TcxGridColumn* column)
{
    // A column that only changes direction keeps its place in the sort. With A then B sorting,
    // reversing A leaves A first; a column newly sorted goes after B.
    if (column->SortOrder() == soNone)
        sorted_.removeAll(column);
    else if (!sorted_.contains(column))
        sorted_.append(column);
    dataController_.SortingChanged();
    Q_EMIT LayoutChangedSignal();
}

void TcxGridTableView::MoveSortedColumn(TcxGridColumn* column, int sortIndex)
{
    const qsizetype from = sorted_.indexOf(column);
    if (from < 0)
        return;
    sorted_.move(from, std::clamp<qsizetype>(sortIndex, 0, sorted_.size() - 1));
    dataController_.SortingChanged();
    Q_EMIT LayoutChangedSignal();
}

// --- focus

TcxGridColumn* TcxGridTableView::FocusedColumn() const
{
    // A hidden or missing focused column gives way to the first visible one, so the result is
    // nullptr only when no column is visible. focusedColumn_ itself is kept, and the focus returns
    // to it once it is visible again.
    if (focusedColumn_ && focusedColumn_->Visible())
        return focusedColumn_;
    return VisibleColumns(0);
}

void TcxGridTableView::SetFocusedColumn(TcxGridColumn* column)
{
    checkColumn(column);
    // The effective focus is compared before and after, not the stored pointer. Setting the first
    // visible column when none was stored changes nothing the user sees, so no event or signal
    // follows.
    TcxGridColumn* previous = FocusedColumn();
    focusedColumn_ = column;
    if (previous == FocusedColumn())
        return;
    if (OnFocusedItemChanged)
        OnFocusedItemChanged(this, previous, FocusedColumn());
    Q_EMIT FocusChangedSignal();
}

void TcxGridTableView::FocusedRecordChanged(int prevRecord, int focusedRecord)
{
    if (OnFocusedRecordChanged) {
        // The record that had the focus may be gone by now, for example deleted, so it is passed
        // on only if the data set still has it. Otherwise the handler gets an empty record.
        const data::TDataSet* dataSet = dataController_.Active() ? dataController_.DataSet() : nullptr;
        const TcxGridRecord previous
            = dataSet && dataSet->HasRow(prevRecord) ? TcxGridRecord(this, prevRecord) : TcxGridRecord();
        const TcxGridRecord focused
            = focusedRecord >= 0 ? TcxGridRecord(this, focusedRecord) : TcxGridRecord();
        OnFocusedRecordChanged(this, previous, focused, false);
    }
    Q_EMIT FocusChangedSignal();
}

void TcxGridTableView::SelectionChanged()
{
    if (OnSelectionChanged)
        OnSelectionChanged(this);
    // -1 stands for no particular record, since a selection change can touch many.
    Q_EMIT RecordChangedSignal(-1);
}

void TcxGridTableView::DataChanged()
{
    Q_EMIT DataChangedSignal();
    // A detail level is drawn inside its master's rows.
    if (IsDetail()) {
        // IsDetail() has already made sure that level_ and its parent exist.
        if (TcxGridTableView* master = level_->Parent()->GridView())
            Q_EMIT master->DataChangedSignal();
    }
}

void TcxGridTableView::RowsFetched()
{
    Q_EMIT RowsFetchedSignal();
    if (IsDetail()) {
        // The master gets the full data signal even though rows were only added, because the new
        // rows are drawn inside its own.
        if (TcxGridTableView* master = level_->Parent()->GridView())
            Q_EMIT master->DataChangedSignal();
    }
}

void TcxGridTableView::RecordChanged(int recordIndex)
{
    Q_EMIT RecordChangedSignal(recordIndex);
}

// --- what the user does

void TcxGridTableView::focusCell(int rowIndex, TcxGridColumn* column)
{
    // The row goes first, so handlers of the column change already see the new record. A column
    // with Focusing off still lets its row take the focus.
    dataController_.SetFocusedRowIndex(rowIndex);
    if (column && column->Options.Focusing)
        SetFocusedColumn(column);
}

void TcxGridTableView::ClickCell(int rowIndex, TcxGridColumn* column, TShiftState shift)
{
    checkColumn(column);
    // A click outside the data rows ends here, before any focus change or event.
    const int record = dataController_.RecordIndexOfRow(rowIndex);
    if (record < 0)
        return;
    focusCell(rowIndex, column);
    // The record is the fixed point here: moving the focus may change the row order, so the row is
    // looked up again.
    int row = dataController_.GetRowIndexByRecordIndex(record);
    if (OptionsSelection.MultiSelect) {
        if (shift & ssCtrl) {
            dataController_.ChangeRowSelection(row, !dataController_.IsRowSelected(row));
            anchorRow_ = row;
        } else if ((shift & ssShift) && anchorRow_ >= 0) {
            // The anchor stays put, so each further Shift click starts from the same row: after a
            // plain click on 2, Shift on 5 selects 2 to 5 and then Shift on 7 selects 2 to 7. With
            // no anchor yet (-1), a Shift click acts as a plain one.
            dataController_.ClearSelection();
            dataController_.SelectRows(anchorRow_, row);
        } else {
            dataController_.ClearSelection();
            dataController_.ChangeRowSelection(row, true);
            anchorRow_ = row;
        }
    }
    // This runs after the selection step and without regard to Ctrl or Shift, so such a click on a
    // check box cell both selects and toggles.
    if (column && IsCheckKind(column->Properties()) && column->CanEdit() && OptionsBehavior.ImmediateEditor) {
        const auto* check = static_cast<const TcxCheckBoxProperties*>(column->Properties());
        SetCellEditValue(row, column, check->Toggled(dataController_.Values(record, column->Index())));
        // The edit may have been posted at once and the row moved by the sort, so the click event
        // needs the row's new place.
        row = dataController_.GetRowIndexByRecordIndex(record);
    }
    bool handled = false;
    if (OnCellClick)
        OnCellClick(this, CellViewInfo(row, column), Qt::LeftButton, shift, handled);
    if (OnClick)
        OnClick(this);
}

void TcxGridTableView::DblClickCell(int rowIndex, TcxGridColumn* column)
{
    checkColumn(column);
    // A double click off the data rows moves no focus but can still reach OnDblClick.
    if (dataController_.RecordIndexOfRow(rowIndex) >= 0)
        focusCell(rowIndex, column);
    bool handled = false;
    if (OnCellDblClick && rowIndex >= 0)
        OnCellDblClick(
            this, CellViewInfo(dataController_.FocusedRowIndex(), column), Qt::LeftButton, {}, handled);
    if (!handled && OnDblClick)
        OnDblClick(this);
}

void TcxGridTableView::ClickHeader(TcxGridColumn* column, TShiftState shift)
{
    checkColumn(column);
    if (!column)
        return;
    if (OptionsCustomize.ColumnSorting && column->Options.Sorting) {
        // Several columns may change their sort below, and the update bracket groups these
        // changes. EndUpdate must run on the exception path as well, or the data controller would
        // stay in its update state.
        dataController_.BeginUpdate();
        try {
            if (shift & ssCtrl) {
                column->SetSortOrder(soNone);
            } else {
                // An unsorted or descending column becomes ascending, and an ascending one
                // descending. Clicks never lead back to unsorted; that takes Ctrl.
                const TcxDataSortOrder next = column->SortOrder() == soAscending ? soDescending : soAscending;
                if (!(shift & ssShift)) {
                    // SortedColumns() returns a new list, so the loop is not disturbed when
                    // clearing a sort order takes the column out of sorted_.
                    for (TcxGridColumn* other : SortedColumns()) {
                        if (other != column)
                            other->SetSortOrder(soNone);
                    }
                }
                column->SetSortOrder(next);
            }
        } catch (...) {
            dataController_.EndUpdate();
            throw;
        }
        dataController_.EndUpdate();
    }
    if (OnColumnHeaderClick)
        OnColumnHeaderClick(this, column);
}

void TcxGridTableView::SetCellEditValue(int rowIndex, TcxGridColumn* column, const rtl::Variant& value)
{
    checkColumn(column);
    const int record = dataController_.RecordIndexOfRow(rowIndex);
    if (record < 0 || !column || !column->CanEdit())
        return;
    TcxCustomEditProperties* properties = column->Properties();
    // SetEditValue takes no record and writes to the focused one, so the focus has to move first.
    focusCell(rowIndex, column);
    // Validate works on a copy because it may change the value; what it leaves there is what gets
    // written.
    rtl::Variant v = value;
    properties->Validate(v);
    dataController_.SetEditValue(column->Index(), v);
    if (properties->OnChange)
        properties->OnChange(column);
    if (properties->OnEditValueChanged)
        properties->OnEditValueChanged(column);
    // Posting comes after both handlers, so whatever they change in the record is part of the same
    // post.
    if (properties->ImmediatePost || OptionsBehavior.ImmediatePost)
        dataController_.Post();
}

void TcxGridTableView::SetCellEditText(int rowIndex, TcxGridColumn* column, const QString& text)
{
    checkColumn(column);
    if (!column)
        return;
    QString errorText;
    // Refused text throws before the focus moves or the record goes into edit, so the data stays
    // as it was.
    if (!column->Properties()->ValidateText(text, errorText))
        throw rtl::Exception(errorText);
    rtl::Variant value = column->Properties()->ValueFromText(text);
    if (value.IsEmpty()) {
        // The field reads the text itself (its own format and conversions).
        const int record = dataController_.RecordIndexOfRow(rowIndex);
        if (record < 0 || !column->CanEdit())
            return;
        // From here on the steps mirror SetCellEditValue, except that the field converts the text.
        // A change to the order of validation, events or posting belongs in both places.
        focusCell(rowIndex, column);
        rtl::Variant shown = text;
        column->Properties()->Validate(shown);
        // The record must be in edit before the field is written directly.
        dataController_.Edit();
        column->Field()->SetText(rtl::VarToStr(shown));
        TcxCustomEditProperties* properties = column->Properties();
        if (properties->OnChange)
            properties->OnChange(column);
        if (properties->OnEditValueChanged)
            properties->OnEditValueChanged(column);
        if (properties->ImmediatePost || OptionsBehavior.ImmediatePost)
            dataController_.Post();
        return;
    }
    SetCellEditValue(rowIndex, column, value);
}

void TcxGridTableView::FilterColumn(TcxGridColumn* column, const rtl::Variant& value)
{
    checkColumn(column);
    if (!column)
        return;
    // A Null value is given an empty caption, while other values are shown as their own text.
    dataController_.Filter().SetColumnFilter(
        column, foEqual, value, rtl::VarToStr(value.IsNull() ? QString() : value));
}

void TcxGridTableView::ClearColumnFilter(TcxGridColumn* column)
{
    checkColumn(column);
    dataController_.Filter().RemoveItemByItemLink(column);
}

void TcxGridTableView::ToggleRowCheck(int rowIndex)
{
    // Works only with multi-select on. Unlike ClickCell it moves neither the focus nor the anchor,
    // so ticking rows does not change where a Shift range starts.
    if (!OptionsSelection.MultiSelect || dataController_.RecordIndexOfRow(rowIndex) < 0)
        return;
    dataController_.ChangeRowSelection(rowIndex, !dataController_.IsRowSelected(rowIndex));
}

// --- drawing

void TcxGridTableView::MouseMove(int x, int y, TShiftState shift)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TcxGridTableView::MouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

namespace {

// The tree showing the view; nullptr while the view is not in a shown grid.
cxgrid::CxGridTree* TreeOf(const TcxGridTableView* view)
{
    // Only the view that the grid's own site shows gets a tree. For other views GetHitTest finds
    // nothing, CellRect is empty and ClientToScreen returns the point unchanged.
    TcxGrid* grid = view->Control();
    cxgrid::CxGridSite* site = grid ? grid->Site() : nullptr;
    return site && site->View() == view ? site->Tree() : nullptr;
}

} // namespace

TcxGridHitTest TcxGridTableView::GetHitTest(int x, int y) const
{
    TcxGridHitTest hit;
    cxgrid::CxGridTree* tree = TreeOf(this);
    if (!tree)
        return hit;
    const QModelIndex index = tree->indexAt(QPoint(x, y));
    // An item that holds a detail level lies among the rows but is not a data cell of this view.
    if (!index.isValid() || tree->Model()->IsDetailItem(index))
        return hit;
    const int record = tree->Model()->RecordOf(index);
    TcxGridColumn* column = tree->Model()->ColumnAt(index.column());
    if (record < 0 || !column)
        return hit;
    hit.IsDataCell = true;
    hit.GridRecord = TcxGridRecord(const_cast<TcxGridTableView*>(this), record);
    hit.Item = column;
    return hit;
}

QRect TcxGridTableView::CellRect(int rowIndex, TcxGridColumn* column) const
{
    cxgrid::CxGridTree* tree = TreeOf(this);
    const int record = dataController_.RecordIndexOfRow(rowIndex);
    if (!tree || record < 0 || !column)
        return {};
    return tree->visualRect(tree->Model()->IndexOfRecord(record, tree->Model()->ModelColumnOf(column)));
}

QPoint TcxGridTableView::ClientToScreen(int x, int y) const
{
    cxgrid::CxGridTree* tree = TreeOf(this);
    return tree ? tree->viewport()->mapToGlobal(QPoint(x, y)) : QPoint(x, y);
}

TcxGridCellViewInfo TcxGridTableView::CellViewInfo(int rowIndex, TcxGridColumn* column) const
{
    return cellInfo(rowIndex, column, true);
}

TcxGridCellViewInfo TcxGridTableView::cellInfo(int rowIndex, TcxGridColumn* column, bool content) const
{
    TcxGridCellViewInfo info;
    const int record = dataController_.RecordIndexOfRow(rowIndex);
    // The record stays invalid here, and CellCanvas tests for that to leave its canvas untouched.
    if (record < 0)
        return info;
    auto* self = const_cast<TcxGridTableView*>(this);
    info.GridRecord = TcxGridRecord(self, record);
    info.Item = column;
    if (column && content) {
        // Without a column the value and text stay blank, but the record, selection and focus are
        // still filled in.
        info.Value = dataController_.Values(record, column->Index());
        info.Text = column->CellText(record);
    }
    info.Selected = dataController_.IsRecordSelected(record);
    info.Focused = record == dataController_.FocusedRecordIndex();
    return info;
}

TcxCanvas TcxGridTableView::CellCanvas(int rowIndex, TcxGridColumn* column)
{
    TcxCanvas canvas;
    // The cell's own value and text are read for the drawing handler alone.
    const TcxGridCellViewInfo info = cellInfo(rowIndex, column, bool(OnCustomDrawCell));
    if (!info.GridRecord.IsValid())
        return canvas;
    // Styles are laid on from general to specific, and a later one wins: content, odd or even,
    // column, the style handler, selection, then custom drawing. If ContentOdd sets both colours
    // and the column style only the text colour, row 1 keeps the odd background with the column's
    // text.
    ApplyStyle(canvas, Styles.Content);
    // Odd and even by the row's place as shown (0-based).
    ApplyStyle(canvas, rowIndex % 2 == 1 ? Styles.ContentOdd.data() : Styles.ContentEven.data());
    if (column)
        ApplyStyle(canvas, column->ContentStyle);
    // A window being destroyed keeps its handlers from painting.
    if (InDestroyingForm(this))
        return canvas;
    if (Styles.OnGetContentStyle) {
        // A handler that picks no style leaves this null, and ApplyStyle then changes nothing.
        TcxStyle* style = nullptr;
        Styles.OnGetContentStyle(this, info.GridRecord, column, style);
        ApplyStyle(canvas, style);
    }
    // Comes after the style handler so that a selected row still looks selected. The system
    // highlight colours are used only when no selection style is set.
    if (info.Selected) {
        if (Styles.Selection) {
            ApplyStyle(canvas, Styles.Selection);
        } else {
            canvas.Brush.Color = clHighlight;
            canvas.Font.Color = clHighlightText;
        }
    }
    if (OnCustomDrawCell) {
        bool done = false;
        OnCustomDrawCell(this, canvas, info, done);
    }
    return canvas;
}

QString TcxGridTableView::FooterText(const TcxGridColumn* column)
{
    return dataController_.Summary().FooterTextOf(column);
}

QString TcxGridTableView::NoDataText() const
{
    return OptionsView.NoDataToDisplayInfoText.isEmpty() ? CxResourceString(CxText::NoDataToDisplay, this)
                                                         : OptionsView.NoDataToDisplayInfoText;
}

// --- master rows

void TcxGridTableView::SetRecordExpanded(int recordIndex, bool expanded, bool recurse)
{
    // Also ends the recursion: the lowest view has no detail view, so it is not a master.
    if (recordIndex < 0 || !IsMaster())
        return;
    // Worked out before the set is touched. Expanding a record that is already open sends no
    // signal from this view, though the recursion below still runs.
    const bool changed = expanded ? !expanded_.contains(recordIndex) : expanded_.contains(recordIndex);
    if (expanded)
        expanded_.insert(recordIndex);
    else
        expanded_.remove(recordIndex);
    if (recurse) {
        // Cannot be null here, since IsMaster() held above.
        TcxGridTableView* detail = DetailView();
        for (int record : DetailRecords(recordIndex))
            detail->SetRecordExpanded(record, expanded, true);
    }
    if (changed)
        Q_EMIT DataChangedSignal();
}

void TcxGridTableView::ExpandAll(bool recurse)
{
    if (!IsMaster())
        return;
    // Goes through the rows as shown, so records the filter hides are not expanded.
    const int rows = dataController_.RowCount();
    for (int row = 0; row < rows; ++row) {
        const int record = dataController_.RecordIndexOfRow(row);
        expanded_.insert(record);
        if (recurse) {
            TcxGridTableView* detail = DetailView();
            for (int child : DetailRecords(record))
                detail->SetRecordExpanded(child, true, true);
        }
    }
    Q_EMIT DataChangedSignal();
}

void TcxGridTableView::CollapseAll(bool recurse)
{
    // The detail view is collapsed as a whole and before the early return, so its records close
    // even when nothing is expanded in this view.
    if (recurse) {
        if (TcxGridTableView* detail = DetailView())
            detail->CollapseAll(true);
    }
    if (expanded_.isEmpty())
        return;
    // Clears every record, including those the filter hides, unlike ExpandAll.
    expanded_.clear();
    Q_EMIT DataChangedSignal();
}

QList<int> TcxGridTableView::DetailRecords(int masterRecordIndex) const
{
    const TcxGridTableView* detail = DetailView();
    if (!detail)
        return {};
    // The detail's data controller does the matching, given this view's data controller as the
    // master side. A view without a detail gives an empty list.
    return detail->DataController()->DetailRecordsOf(dataController_, masterRecordIndex);
}

} // namespace vcl
