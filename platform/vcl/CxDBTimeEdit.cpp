/*
 * Lays a time mask over the text editor and converts between the held value, which may be typed
 * text or a date-time, and a time of day. The mask comes from the properties and is set before the
 * text is shown.
 */
#include "vcl/CxDBTimeEdit.h"

#include "vcl/MaskCursor.h"

namespace vcl {

TcxDBTimeEdit::TcxDBTimeEdit(rtl::TComponent* owner)
    : TcxDBTextEdit(owner, std::make_unique<TcxTimeEditProperties>())
{
    // A virtual call made in the base constructor does not reach this class's ShowValue(), so the
    // mask is set here.
    ShowValue();
}

rtl::TDateTime TcxDBTimeEdit::Time() const
{
    const rtl::Variant value = editValue_;
    if (value.IsNull() || value.IsEmpty())
        return rtl::TDateTime(0.0);
    if (value.Type() == rtl::VarType::String) {
        int seconds = 0;
        // A day has 86400 seconds: 12:00 is 43200 seconds and gives 0.5; text that is no time
        // gives 0.
        return Properties()->SecondsOfText(value.AsString(), seconds) ? rtl::TDateTime(seconds / 86400.0)
                                                                      : rtl::TDateTime(0.0);
    }
    return rtl::TimeOf(value.AsDateTime());
}

void TcxDBTimeEdit::SetTime(rtl::TDateTime time)
{
    const QString text = Properties()->DisplayText(rtl::Variant(time), QString());
    UserChanged(text, false);
    loading_ = true;
    ShowValue();
    loading_ = false;
}

QString TcxDBTimeEdit::FocusedText() const
{
    // The time alone, never the date the field carries.
    if (ModifiedAfterEnter())
        return rtl::VarToStr(editValue_);
    return DisplayText();
}

void TcxDBTimeEdit::DoEnter()
{
    TcxDBTextEdit::DoEnter();
    // Showing the value left the cursor behind the mask's end.
    MaskCursorOnEnter(*this);
}

void TcxDBTimeEdit::mousePressEvent(QMouseEvent* event)
{
    TcxDBTextEdit::mousePressEvent(event);
    MaskCursorAfterClick(*this);
}

void TcxDBTimeEdit::ShowValue()
{
    const QString mask = Properties()->InputMask();
    if (inputMask() != mask)
        setInputMask(mask);
    TcxDBTextEdit::ShowValue();
}

} // namespace vcl
