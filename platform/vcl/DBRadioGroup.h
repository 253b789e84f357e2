#pragma once

#include "vcl/CustomRadioGroup.h"

#include "vcl/FieldLink.h"

#include <QStringList>

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A radio group bound to a field (the VCL's TDBRadioGroup): item i stands for
// Values[i] (its caption when Values has no line i). The field's text selects
// the item; choosing one puts the dataset into edit (a dataset that cannot
// edit keeps the old choice) and the value is written on leaving the group
// and when the dataset posts. Unlike a plain radio group, showing a record
// runs no OnClick.
class TDBRadioGroup : public TCustomRadioGroup
{
public:
    explicit TDBRadioGroup(rtl::TComponent* owner);
    ~TDBRadioGroup() override;

    QString ClassName() const override { return QStringLiteral("TDBRadioGroup"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) { link_.SetReadOnly(readOnly); }

    QStringList Values() const { return values_; }
    void SetValues(const QStringList& values);
    // The value of the checked item ("" when none).
    QString Value() const { return value_; }
    // Checks the item of `value` (none when no item has it).
    void SetValue(const QString& value);
    // The value the group shows while the field is empty ("": no item). It
    // is only shown: the field changes when the user chooses an item.
    QString DefaultValue() const { return defaultValue_; }
    void SetDefaultValue(const QString& value);

    void Click() override;
    void CommitPendingEdit() override;

protected:
    void UserSelected(int index) override;

private:
    void dataChange();
    QString buttonValue(int index) const;

    TFieldLink link_;
    QStringList values_;
    QString value_;
    QString defaultValue_;
    bool inSetValue_ = false;
    bool userChange_ = false;
};

} // namespace vcl
