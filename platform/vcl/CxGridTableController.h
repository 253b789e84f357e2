/*
 * Declares a thin front to the view for focus, selection and moves. The Row and Record names for
 * the focused record and the selection are two spellings of the same calls, so a change to one
 * shows in the other.
 */
#pragma once

#include "vcl/CxGridRecord.h"

namespace vcl {

class TcxGridColumn;
class TcxGridTableView;

// The user's side of a view (View.Controller): focus, selection and moves.
class TcxGridTableController
{
public:
    // Only stores the pointer, so the view may pass itself while it is still being constructed.
    explicit TcxGridTableController(TcxGridTableView* view);

    int FocusedRowIndex() const;
    void SetFocusedRowIndex(int rowIndex);
    int FocusedRecordIndex() const;
    void SetFocusedRecordIndex(int recordIndex);
    TcxGridRecord FocusedRecord() const;
    TcxGridRecord FocusedRow() const { return FocusedRecord(); }

    TcxGridColumn* FocusedColumn() const;
    void SetFocusedColumn(TcxGridColumn* column);
    TcxGridColumn* FocusedItem() const { return FocusedColumn(); }
    // Among the visible columns; -1 when none.
    int FocusedColumnIndex() const;
    void SetFocusedColumnIndex(int visibleIndex);

    int SelectedRowCount() const;
    TcxGridRecord SelectedRows(int index) const;
    int SelectedRecordCount() const { return SelectedRowCount(); }
    TcxGridRecord SelectedRecords(int index) const { return SelectedRows(index); }
    void SelectAll();
    void ClearSelection();
    void DeleteSelection();

    void GoToFirst();
    void GoToLast();
    void GoToNext();
    void GoToPrev();

private:
    // Not owned. The view holds this controller as a member, so the pointer stays valid for the
    // controller's whole life.
    TcxGridTableView* view_;
};

} // namespace vcl
