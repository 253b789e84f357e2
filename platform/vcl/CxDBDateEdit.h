#pragma once

#include "vcl/CxDBTextEdit.h"

#include "rtl/DateTime.h"

namespace vcl {

// A date editor with a calendar button (TcxDBDateEdit); an empty text is Null.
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

protected:
    QString FocusedText() const override;

private:
    void openCalendar();
};

} // namespace vcl
