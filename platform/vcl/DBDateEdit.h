#pragma once

#include "vcl/CustomMaskEdit.h"

#include "data/DataLink.h"
#include "rtl/DateTime.h"

class QAction;

namespace data {
class TDataSource;
class TField;
} // namespace data

namespace vcl {

// A date edit bound to a field: a "dd/mm/yyyy" mask and a button that opens
// a calendar. It edits like TDBEdit (typing or choosing a day puts the
// dataset into edit; the date is written on leaving the edit and when the
// dataset posts); an empty mask writes Null, a text that is no date raises
// and keeps the focus.
class TDBDateEdit : public TCustomMaskEdit
{
public:
    explicit TDBDateEdit(rtl::TComponent* owner);
    ~TDBDateEdit() override;

    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }

    data::TDataSource* DataSource() const { return link_.DataSource(); }
    void SetDataSource(data::TDataSource* source);
    QString DataField() const { return link_.FieldName(); }
    void SetDataField(const QString& name);
    data::TField* Field() const { return link_.Field(); }

    bool ReadOnly() const override { return link_.ReadOnly(); }
    void SetReadOnly(bool readOnly) override;

    // The date shown; 0 when the edit is empty. Setting it from code changes the text.
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime date);
    bool IsEmptyDate() const;
    // The user picks a day in the calendar.
    void ChooseDate(rtl::TDateTime date);

    void Change() override;
    void KeyDown(int& key, TShiftState shift) override;
    void KeyPress(QChar& key) override;
    void CommitPendingEdit() override;

private:
    void dataChange();
    void editingChange();
    void updateData();
    void openCalendar();

    data::TFieldDataLink link_;
    QAction* calendar_;
    bool loading_ = false;
};

} // namespace vcl
