#pragma once

#include "vcl/CustomCheckBox.h"

#include "vcl/FieldLink.h"

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A check box bound to a field (the VCL's TDBCheckBox; not a TCheckBox).
// ValueChecked and ValueUnchecked are the texts stored, each possibly a list
// "S;Sim" whose first is written and any of which reads as that state
// (case-insensitive); a Boolean field stores True/False. A null or unknown
// value shows grayed. Clicking puts the dataset into edit first (a dataset
// that cannot edit keeps the box as it is); the state is written on leaving
// the box and when the dataset posts. As in the VCL, a record that shows
// another state runs OnClick.
class TDBCheckBox : public TCustomCheckBox
{
public:
    explicit TDBCheckBox(rtl::TComponent* owner);
    ~TDBCheckBox() override;

    QString ClassName() const override { return QStringLiteral("TDBCheckBox"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    QString ValueChecked() const { return valueChecked_; }
    void SetValueChecked(const QString& value);
    QString ValueUnchecked() const { return valueUnchecked_; }
    void SetValueUnchecked(const QString& value);
    // A null value shows unticked instead of grayed (the grid pack's
    // "null style unchecked"), for options a rule reads as off when null.
    bool NullUnchecked() const { return nullUnchecked_; }
    void SetNullUnchecked(bool unchecked);

    void CommitPendingEdit() override;

protected:
    void nextCheckState() override;

private:
    void dataChange();
    void updateData();
    TCheckBoxState fieldState() const;

    TFieldLink link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool nullUnchecked_ = false;
};

} // namespace vcl
