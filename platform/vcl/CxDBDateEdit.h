#pragma once

#include "vcl/CxDBTextEdit.h"

#include "rtl/DateTime.h"

namespace vcl {

// A date editor with a calendar button (TcxDBDateEdit); an empty text is Null.
// With Properties.InputKind ikMask the date is typed as digits into
// "__/__/____", from its first place whenever the focus arrives.
class TcxDBDateEdit : public TcxDBTextEdit
{
public:
    explicit TcxDBDateEdit(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TcxDBDateEdit"); }
    TcxDateEditProperties* Properties() const
    {
        return static_cast<TcxDateEditProperties*>(EditProperties());
    }

    // 0 when there is no date.
    rtl::TDateTime Date() const;
    // The user picks a day in the calendar.
    void ChooseDate(rtl::TDateTime date);

    void DoEnter() override;

protected:
    QString FocusedText() const override;
    void ShowValue() override;

private:
    void openCalendar();
};

} // namespace vcl
