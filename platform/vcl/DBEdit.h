#pragma once

#include "vcl/CustomMaskEdit.h"

#include "data/DataLink.h"

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// An edit bound to a field (the VCL's TDBEdit). It shows the field's display
// text, and its edit text while it has the focus. Typing puts the dataset into
// edit first (a dataset that cannot edit drops the key); the text is written
// into the field when the focus leaves (an error keeps the focus here), when
// the window's ActiveControl is set to nil and when the dataset posts. Esc
// puts the field's value back.
class TDBEdit : public TCustomMaskEdit
{
public:
    explicit TDBEdit(rtl::TComponent* owner);
    ~TDBEdit() override;

    QString ClassName() const override { return QStringLiteral("TDBEdit"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }

    // The data link's read-only flag: the field is never written from here.
    bool ReadOnly() const override { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) override;

    void Change() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void CommitPendingEdit() override;
    void DoEnter() override;
    void DoExit() override;

private:
    void dataChange();
    void editingChange();
    void updateData();

    data::TFieldDataLink link_;
    bool focused_ = false;
    bool loading_ = false;
};

} // namespace vcl
