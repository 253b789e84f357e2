#pragma once

#include "data/DataSet.h"

#include <QString>

#include <functional>

namespace data {

class TDataSource;
class TField;

// An observer of a data source, as data-aware controls and grids use it.
// Override the notifications; they arrive in the dataset's order (so a
// control is told of an insert before AfterInsert runs).
class TDataLink
{
public:
    TDataLink();
    virtual ~TDataLink();
    TDataLink(const TDataLink&) = delete;
    TDataLink& operator=(const TDataLink&) = delete;

    TDataSource* DataSource() const { return dataSource_; }
    void SetDataSource(TDataSource* source);
    TDataSet* DataSet() const;
    // The dataset is open (and the data source enabled).
    bool Active() const { return active_; }
    // The dataset is in edit or insert state.
    bool Editing() const { return editing_; }
    bool ReadOnly() const { return readOnly_; }
    void SetReadOnly(bool readOnly);
    // Puts the dataset into edit when allowed; true when it then is editing.
    virtual bool Edit();
    // Writes what the control holds (UpdateData), as on leaving the control.
    void UpdateRecord();

protected:
    virtual void ActiveChanged() { }
    // field is nullptr when the whole record changed.
    virtual void RecordChanged(TField*) { }
    virtual void DataSetChanged() { RecordChanged(nullptr); }
    virtual void DataSetScrolled(int) { DataSetChanged(); }
    virtual void LayoutChanged() { DataSetChanged(); }
    virtual void EditingChanged() { }
    // More rows of the open result were read; the record stays the same.
    virtual void RowsFetched() { }
    // Write the control's value into the field.
    virtual void UpdateData() { }
    virtual void FocusControl(TField*) { }

private:
    friend class TDataSource;
    void dataEvent(TDataEvent event, TField* field);
    void updateState();
    void sourceGone();

    TDataSource* dataSource_ = nullptr;
    bool active_ = false;
    bool editing_ = false;
    bool readOnly_ = false;
    bool updating_ = false;
};

// The link of a control bound to one field: it finds the field by name when
// the dataset opens, tells the control when that field or the record changes,
// and asks it to write its value (OnUpdateData) when it holds a change.
class TFieldDataLink : public TDataLink
{
public:
    TFieldDataLink();
    ~TFieldDataLink() override;

    QString FieldName() const { return fieldName_; }
    void SetFieldName(const QString& name);
    TField* Field() const { return field_; }
    // The field can be written through this link.
    bool CanModify() const;
    bool Edit() override;
    // The control's value changed and has to be written.
    void Modified() { modified_ = true; }
    bool IsModified() const { return modified_; }
    // Shows the field's value again, dropping the control's change.
    void Reset();

    std::function<void()> OnDataChange;
    std::function<void()> OnUpdateData;
    std::function<void()> OnActiveChange;
    std::function<void()> OnEditingChange;

protected:
    void ActiveChanged() override;
    void RecordChanged(TField* field) override;
    void LayoutChanged() override;
    void EditingChanged() override;
    void UpdateData() override;

private:
    void updateField();

    QString fieldName_;
    TField* field_ = nullptr;
    bool modified_ = false;
    bool editing_ = false;
};

} // namespace data
