#pragma once

#include "data/DataSet.h"
#include "rtl/Component.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

namespace data {

class TDataLink;
class TField;

using TDataChangeEvent = std::function<void(rtl::TObject* sender, TField* field)>;

// The link between a dataset and the data-aware controls and grids that show
// it. Controls observe through a TDataLink; the data source passes the
// dataset's events on to its links and raises its own events.
class TDataSource : public QObject, public rtl::TComponent
{
    Q_OBJECT

public:
    explicit TDataSource(rtl::TComponent* owner = nullptr);
    ~TDataSource() override;

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TDataSource"); }

    TDataSet* DataSet() const { return dataSet_.data(); }
    void SetDataSet(TDataSet* dataSet);
    // The dataset's state, dsInactive without a dataset or when disabled.
    TDataSetState State() const;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // A control may put the dataset into edit by itself.
    bool AutoEdit() const { return autoEdit_; }
    void SetAutoEdit(bool autoEdit) { autoEdit_ = autoEdit; }
    // Edit when AutoEdit and the dataset is browsing.
    void Edit();
    bool IsLinkedTo(const TDataSet* dataSet) const { return DataSet() == dataSet; }
    QList<TDataLink*> DataLinks() const { return links_; }

    // The record changed (field nullptr: the whole record or a move).
    TDataChangeEvent OnDataChange;
    rtl::TNotifyEvent OnStateChange;
    // Before a post: the controls are about to write their values.
    rtl::TNotifyEvent OnUpdateData;

    // The dataset's side.
    void DataEvent(TDataEvent event, TField* field);
    void DataSetDestroyed(TDataSet* dataSet);
    void AddLink(TDataLink* link);
    void RemoveLink(TDataLink* link);

private:
    void notifyState();

    QPointer<TDataSet> dataSet_;
    bool enabled_ = true;
    bool autoEdit_ = true;
    QList<TDataLink*> links_;
    TDataSetState lastState_ = dsInactive;
};

} // namespace data
