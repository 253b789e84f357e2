#pragma once

#include "vcl/CustomMaskEdit.h"

#include "vcl/FieldLink.h"

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// What the data edits share: a mask edit bound to a field through a data
// link. Typing puts the dataset into edit first (a dataset that cannot edit
// drops the key), Delete and Shift+Ins ask for the edit too, Esc puts the
// field's value back, and the text is written into the field when the edit
// commits (an error keeps the focus here and selects the text). Descendants
// say how the field is shown and how the text is written.
class TFieldMaskEdit : public TCustomMaskEdit
{
public:
    ~TFieldMaskEdit() override;

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }

    bool ReadOnly() const override { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) override;

    void Change() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void CommitPendingEdit() override;

protected:
    explicit TFieldMaskEdit(rtl::TComponent* owner);

    // The field's value into the text; runs with `loading_` set, so the
    // change does not mark the link modified.
    virtual void ShowField() = 0;
    // The text into the field.
    virtual void WriteField() = 0;
    // Shows the field again (the data link's data change).
    void dataChange();

    TFieldLink link_;

private:
    void editingChange();

    bool loading_ = false;
};

} // namespace vcl
