/*
 * Relays a dataset's events and state to the attached links first, then to the source's own
 * handlers. The source registers with its dataset, whose events arrive through DataEvent; state
 * changes go through notifyState, which compares against the last state reported so that handlers
 * run only on a real change.
 */
#include "data/DataSource.h"

#include "data/DataLink.h"

namespace data {

TDataSource::TDataSource(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
{
    RegisterWithOwner();
}

TDataSource::~TDataSource()
{
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    const QList<TDataLink*> links = links_;
    for (TDataLink* link : links)
        link->sourceGone();
}

void TDataSource::SetDataSet(TDataSet* dataSet)
{
    if (dataSet_ == dataSet)
        return;
    if (dataSet_)
        dataSet_->RemoveDataSource(this);
    dataSet_ = dataSet;
    if (dataSet_)
        dataSet_->AddDataSource(this);
    notifyState();
    for (TDataLink* link : links_)
        link->dataEvent(deDataSetChange, nullptr);
}

TDataSetState TDataSource::State() const
{
    // A disabled source reads as inactive, so disabling one in browse raises OnStateChange, and
    // enabling it again raises OnStateChange, then OnDataChange.
    return dataSet_ && enabled_ ? dataSet_->State() : dsInactive;
}

void TDataSource::SetEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    notifyState();
}

void TDataSource::Edit()
{
    if (autoEdit_ && State() == dsBrowse)
        dataSet_->Edit();
}

void TDataSource::notifyState()
{
    const TDataSetState state = State();
    // Iterates a copy, since a link may add or remove links while being told.
    const QList<TDataLink*> links = links_;
    for (TDataLink* link : links)
        link->updateState();
    if (state != lastState_) {
        const TDataSetState prior = lastState_;
        // Stored before the handlers run, so a nested call from one compares against the new
        // state.
        lastState_ = state;
        if (OnStateChange)
            OnStateChange(this);
        // A dataset that opens has new data to show.
        if (prior == dsInactive && OnDataChange)
            OnDataChange(this, nullptr);
    }
}

void TDataSource::DataEvent(TDataEvent event, TField* field)
{
    // Handled before the inactive check, which would otherwise swallow the news of a close.
    if (event == deUpdateState) {
        notifyState();
        return;
    }
    if (!enabled_ || State() == dsInactive)
        return;
    const QList<TDataLink*> links = links_;
    for (TDataLink* link : links)
        link->dataEvent(event, field);
    switch (event) {
    case deFieldChange:
    case deRecordChange:
        if (OnDataChange)
            OnDataChange(this, field);
        break;
    case deDataSetChange:
    case deDataSetScroll:
    case deLayoutChange:
        if (OnDataChange)
            OnDataChange(this, nullptr);
        break;
    case deUpdateRecord:
        if (OnUpdateData)
            OnUpdateData(this);
        break;
    // Other events, such as deRowsFetched, reach the links only.
    default:
        break;
    }
}

void TDataSource::DataSetDestroyed(TDataSet* dataSet)
{
    if (dataSet_ == dataSet) {
        // Cleared first, so State() answers dsInactive without calling the dying dataset.
        dataSet_ = nullptr;
        notifyState();
    }
}

void TDataSource::AddLink(TDataLink* link)
{
    if (!links_.contains(link))
        links_.append(link);
}

void TDataSource::RemoveLink(TDataLink* link)
{
    links_.removeAll(link);
}

} // namespace data
