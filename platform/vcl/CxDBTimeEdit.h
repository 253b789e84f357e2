#pragma once

#include "vcl/CxDBTextEdit.h"

#include "rtl/DateTime.h"

namespace vcl {

// A time editor bound to a date-time field (TcxDBTimeEdit): hours and
// minutes (or seconds too, by Properties.TimeFormat) typed into a mask whose
// blanks show as "_". The field gets the time on day 0; a blank text is Null;
// a time out of the day is refused when the text is written.
class TcxDBTimeEdit : public TcxDBTextEdit
{
public:
    explicit TcxDBTimeEdit(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TcxDBTimeEdit"); }
    TcxTimeEditProperties* Properties() const
    {
        return static_cast<TcxTimeEditProperties*>(EditProperties());
    }

    // The time shown, as a fraction of a day; 0 when there is none.
    rtl::TDateTime Time() const;
    // From code, as the user typing that time.
    void SetTime(rtl::TDateTime time);

    void DoEnter() override;

protected:
    void ShowValue() override;
    void mousePressEvent(QMouseEvent* event) override;
    QString FocusedText() const override;
};

} // namespace vcl
