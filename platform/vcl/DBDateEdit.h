#pragma once

#include "vcl/FieldMaskEdit.h"

#include "rtl/DateTime.h"

class QAction;

namespace vcl {

// A date edit bound to a field: a "dd/mm/yyyy" mask and a button that opens
// a calendar. It edits like TDBEdit (typing or choosing a day puts the
// dataset into edit; the date is written on leaving the edit and when the
// dataset posts); an empty mask writes Null, a text that is no date raises
// and keeps the focus.
class TDBDateEdit : public TFieldMaskEdit
{
public:
    explicit TDBDateEdit(rtl::TComponent* owner);
    ~TDBDateEdit() override;

    QString ClassName() const override { return QStringLiteral("TDBDateEdit"); }

    // The date shown; 0 when the edit is empty. Setting it from code changes the text.
    rtl::TDateTime Date() const;
    void SetDate(rtl::TDateTime date);
    bool IsEmptyDate() const;
    // The user picks a day in the calendar.
    void ChooseDate(rtl::TDateTime date);

protected:
    void ShowField() override;
    void WriteField() override;

private:
    void openCalendar();

    QAction* calendar_;
};

} // namespace vcl
