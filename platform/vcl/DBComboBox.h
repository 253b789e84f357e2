#pragma once

#include "vcl/CustomComboBox.h"

#include "vcl/FieldLink.h"

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A combo box bound to a field's text (the VCL's TDBComboBox): a list-only
// box selects the item equal to the field, an editable one shows the text.
// Choosing an item or typing puts the dataset into edit; the text is written
// on leaving the box and when the dataset posts.
class TDBComboBox : public TCustomComboBox
{
public:
    explicit TDBComboBox(rtl::TComponent* owner);
    ~TDBComboBox() override;

    QString ClassName() const override { return QStringLiteral("TDBComboBox"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }
    bool ReadOnly() const { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly);

    void Change() override;
    void KeyPress(QChar& key) override;
    void CommitPendingEdit() override;
    void showPopup() override;

protected:
    void UserSelected() override;

private:
    void dataChange();
    void editingChange();
    QString comboText() const;

    TFieldLink link_;
    bool loading_ = false;
    bool userChange_ = false;
};

} // namespace vcl
