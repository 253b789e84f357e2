/*
 * Answers for one record by passing each question on to the view or its data controller. The
 * handle holds just a view pointer and a record index, so a call reflects the state at that
 * moment. An invalid handle gives -1, null, empty or false, and its setters do nothing.
 */
#include "vcl/CxGridRecord.h"

#include "vcl/CxGridTableView.h"

namespace vcl {

TcxGridRecord::TcxGridRecord(TcxGridTableView* view, int recordIndex)
    : view_(view)
    , recordIndex_(recordIndex)
{ }

int TcxGridRecord::Index() const
{
    return IsValid() ? view_->DataController()->GetRowIndexByRecordIndex(recordIndex_) : -1;
}

rtl::Variant TcxGridRecord::Values(int itemIndex) const
{
    return IsValid() ? view_->DataController()->Values(recordIndex_, itemIndex) : rtl::Variant::Null();
}

QString TcxGridRecord::DisplayTexts(int itemIndex) const
{
    // The text comes from the column, so an item index without one gives an empty string.
    if (!IsValid() || !view_->Columns(itemIndex))
        return {};
    return view_->Columns(itemIndex)->CellText(recordIndex_);
}

bool TcxGridRecord::Focused() const
{
    return IsValid() && view_->DataController()->FocusedRecordIndex() == recordIndex_;
}

bool TcxGridRecord::Selected() const
{
    return IsValid() && view_->DataController()->IsRecordSelected(recordIndex_);
}

void TcxGridRecord::SetSelected(bool selected) const
{
    // Selection is changed by row, so the record index is converted at the time of the call.
    if (IsValid())
        view_->DataController()->ChangeRowSelection(Index(), selected);
}

bool TcxGridRecord::Expanded() const
{
    return IsValid() && view_->IsRecordExpanded(recordIndex_);
}

void TcxGridRecord::Expand(bool recurse) const
{
    if (IsValid())
        view_->SetRecordExpanded(recordIndex_, true, recurse);
}

void TcxGridRecord::Collapse(bool recurse) const
{
    if (IsValid())
        view_->SetRecordExpanded(recordIndex_, false, recurse);
}

} // namespace vcl
