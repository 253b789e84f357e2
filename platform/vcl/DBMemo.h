#pragma once

#include "vcl/CustomMemo.h"

#include "vcl/FieldLink.h"

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A memo bound to a (text or memo) field, as TDBEdit is: typing edits the
// dataset, leaving the memo (or a post) writes the whole text.
class TDBMemo : public TCustomMemo
{
public:
    explicit TDBMemo(rtl::TComponent* owner);
    ~TDBMemo() override;

    QString ClassName() const override { return QStringLiteral("TDBMemo"); }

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

private:
    void dataChange();
    void editingChange();

    TFieldLink link_;
    bool loading_ = false;
};

} // namespace vcl
