/*
 * Answers for a view's rows and records by asking its data controller on each call, holding only
 * an unowned view pointer. Rows are positions as shown, while records are the controller's own
 * indexes.
 */
#include "vcl/CxGridViewData.h"

#include "vcl/CxGridTableView.h"

namespace vcl {

TcxGridViewData::TcxGridViewData(TcxGridTableView* view)
    : view_(view)
{ }

int TcxGridViewData::RowCount() const
{
    return view_->DataController()->RowCount();
}

TcxGridRecord TcxGridViewData::Rows(int rowIndex) const
{
    // A row without a record gives a negative index and so an empty TcxGridRecord.
    const int record = view_->DataController()->RecordIndexOfRow(rowIndex);
    return record >= 0 ? TcxGridRecord(view_, record) : TcxGridRecord();
}

int TcxGridViewData::RecordCount() const
{
    return view_->DataController()->RecordCount();
}

TcxGridRecord TcxGridViewData::Records(int recordIndex) const
{
    return recordIndex >= 0 && recordIndex < RecordCount() ? TcxGridRecord(view_, recordIndex)
                                                           : TcxGridRecord();
}

void TcxGridViewData::Expand(bool recurse)
{
    view_->ExpandAll(recurse);
}

void TcxGridViewData::Collapse(bool recurse)
{
    view_->CollapseAll(recurse);
}

} // namespace vcl
