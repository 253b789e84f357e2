/*
 * Links a control to a data source and keeps two cached flags, active and editing, that
 * updateState works out from the source's state, telling the subclass only when one of them flips.
 * Other dataset events arrive through dataEvent, which turns each into a virtual notification.
 * TFieldDataLink builds on this for one field: it looks the field up again on activation and
 * layout changes, and passes the control's changed value on when the dataset asks for it.
 */
#include "data/DataLink.h"

#include "data/DataSource.h"

namespace data {

TDataLink::TDataLink() = default;

TDataLink::~TDataLink()
{
    if (dataSource_)
        dataSource_->RemoveLink(this);
}

void TDataLink::SetDataSource(TDataSource* source)
{
    if (dataSource_ == source)
        return;
    if (dataSource_)
        dataSource_->RemoveLink(this);
    dataSource_ = source;
    if (dataSource_)
        dataSource_->AddLink(this);
    // Going from one open source to another flips no flag, so updateState stays silent and the
    // DataSetChanged below is what refreshes the control.
    updateState();
    if (active_)
        DataSetChanged();
}

TDataSet* TDataLink::DataSet() const
{
    return dataSource_ ? dataSource_->DataSet() : nullptr;
}

void TDataLink::SetReadOnly(bool readOnly)
{
    if (readOnly_ == readOnly)
        return;
    readOnly_ = readOnly;
    updateState();
}

bool TDataLink::Edit()
{
    if (!readOnly_ && dataSource_)
        dataSource_->Edit();
    return editing_;
}

// The flag stops a nested call, and makes dataEvent drop the field changes that the control's own
// write causes, which would otherwise reload the control halfway through.
void TDataLink::UpdateRecord()
{
    if (updating_)
        return;
    updating_ = true;
    try {
        UpdateData();
    } catch (...) {
        updating_ = false;
        throw;
    }
    updating_ = false;
}

void TDataLink::updateState()
{
    const TDataSetState state = dataSource_ ? dataSource_->State() : dsInactive;
    const bool active = state != dsInactive;
    if (active != active_) {
        active_ = active;
        ActiveChanged();
    }
    // This comes after ActiveChanged because TFieldDataLink finds its field there, and its
    // EditingChanged needs that field to decide whether it can edit.
    const bool editing = !readOnly_ && (state == dsEdit || state == dsInsert);
    if (editing != editing_) {
        editing_ = editing;
        EditingChanged();
    }
}

void TDataLink::dataEvent(TDataEvent event, TField* field)
{
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (!updating_)
            RecordChanged(field);
        break;
    case deDataSetChange:
        DataSetChanged();
        break;
    case deDataSetScroll:
        DataSetScrolled(0);
        break;
    case deLayoutChange:
        LayoutChanged();
        break;
    case deUpdateRecord:
        UpdateRecord();
        break;
    case deFocusControl:
        FocusControl(field);
        break;
    case deRowsFetched:
        RowsFetched();
        break;
    default:
        break;
    }
}

void TDataLink::sourceGone()
{
    // Only the pointer is cleared, without RemoveLink; a null source then counts as dsInactive, so
    // the usual notifications run.
    dataSource_ = nullptr;
    updateState();
}

TFieldDataLink::TFieldDataLink() = default;
TFieldDataLink::~TFieldDataLink() = default;

void TFieldDataLink::SetFieldName(const QString& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    updateField();
}

bool TFieldDataLink::CanModify() const
{
    return !ReadOnly() && field_ && field_->CanModify();
}

bool TFieldDataLink::Edit()
{
    if (CanModify())
        TDataLink::Edit();
    return editing_;
}

void TFieldDataLink::Reset()
{
    RecordChanged(nullptr);
}

void TFieldDataLink::updateField()
{
    TDataSet* d = DataSet();
    field_ = Active() && d && !fieldName_.isEmpty() ? d->FindField(fieldName_) : nullptr;
    modified_ = false;
    // A control bound while its dataset is already being edited edits from the start.
    EditingChanged();
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::ActiveChanged()
{
    updateField();
    if (OnActiveChange)
        OnActiveChange();
}

void TFieldDataLink::LayoutChanged()
{
    updateField();
}

void TFieldDataLink::RecordChanged(TField* field)
{
    // A null field stands for the whole record and passes; a change of some other field is
    // ignored.
    if (field && field != field_)
        return;
    modified_ = false;
    if (OnDataChange)
        OnDataChange();
}

void TFieldDataLink::EditingChanged()
{
    const bool editing = Editing() && CanModify();
    if (editing == editing_)
        return;
    editing_ = editing;
    modified_ = false;
    if (OnEditingChange)
        OnEditingChange();
}

void TFieldDataLink::UpdateData()
{
    if (!modified_)
        return;
    if (field_ && OnUpdateData)
        OnUpdateData();
    // If the handler throws, this is not reached and the control's change still counts as
    // unwritten.
    modified_ = false;
}

} // namespace data
