/*
 * Passes focus, selection and row moves on to the view and its data controller, and keeps no state
 * but the view pointer. Row focus and the selection are held by the data controller, while the
 * focused column is held by the view. The methods that give a record turn a negative index into an
 * empty TcxGridRecord.
 */
#include "vcl/CxGridTableController.h"

#include "vcl/CxGridTableView.h"

namespace vcl {

TcxGridTableController::TcxGridTableController(TcxGridTableView* view)
    : view_(view)
{ }

int TcxGridTableController::FocusedRowIndex() const
{
    return view_->DataController()->FocusedRowIndex();
}

void TcxGridTableController::SetFocusedRowIndex(int rowIndex)
{
    view_->DataController()->SetFocusedRowIndex(rowIndex);
}

int TcxGridTableController::FocusedRecordIndex() const
{
    return view_->DataController()->FocusedRecordIndex();
}

void TcxGridTableController::SetFocusedRecordIndex(int recordIndex)
{
    view_->DataController()->SetFocusedRecordIndex(recordIndex);
}

TcxGridRecord TcxGridTableController::FocusedRecord() const
{
    const int record = FocusedRecordIndex();
    return record >= 0 ? TcxGridRecord(view_, record) : TcxGridRecord();
}

TcxGridColumn* TcxGridTableController::FocusedColumn() const
{
    return view_->FocusedColumn();
}

void TcxGridTableController::SetFocusedColumn(TcxGridColumn* column)
{
    view_->SetFocusedColumn(column);
}

int TcxGridTableController::FocusedColumnIndex() const
{
    TcxGridColumn* column = view_->FocusedColumn();
    // Counts visible columns only, so hiding a column to the left lowers this number.
    return column ? int(view_->VisibleColumnList().indexOf(column)) : -1;
}

void TcxGridTableController::SetFocusedColumnIndex(int visibleIndex)
{
    // VisibleColumns gives nullptr for an index out of range, so a bad index leaves the focus
    // where it was.
    if (TcxGridColumn* column = view_->VisibleColumns(visibleIndex))
        view_->SetFocusedColumn(column);
}

int TcxGridTableController::SelectedRowCount() const
{
    return view_->DataController()->GetSelectedCount();
}

TcxGridRecord TcxGridTableController::SelectedRows(int index) const
{
    const int record = view_->DataController()->GetSelectedRecordIndex(index);
    return record >= 0 ? TcxGridRecord(view_, record) : TcxGridRecord();
}

void TcxGridTableController::SelectAll()
{
    view_->DataController()->SelectAll();
}

void TcxGridTableController::ClearSelection()
{
    view_->DataController()->ClearSelection();
}

void TcxGridTableController::DeleteSelection()
{
    view_->DataController()->DeleteSelection();
}

void TcxGridTableController::GoToFirst()
{
    view_->DataController()->SetFocusedRowIndex(0);
}

void TcxGridTableController::GoToLast()
{
    // With no rows this passes -1.
    view_->DataController()->SetFocusedRowIndex(view_->DataController()->RowCount() - 1);
}

void TcxGridTableController::GoToNext()
{
    const int row = FocusedRowIndex();
    // Reads the rows still to come only at the end of those read.
    TcxGridDBDataController* data = view_->DataController();
    // The order of the two tests matters. On row 4 with 10 rows fetched, 5 < 10 settles it and
    // RowCount is not asked. With no focused row (-1) the move goes to row 0.
    if (row + 1 < data->FetchedRowCount() || row + 1 < data->RowCount())
        SetFocusedRowIndex(row + 1);
}

void TcxGridTableController::GoToPrev()
{
    const int row = FocusedRowIndex();
    // Stops at the first row, and does nothing when no row is focused (-1).
    if (row > 0)
        SetFocusedRowIndex(row - 1);
}

} // namespace vcl
