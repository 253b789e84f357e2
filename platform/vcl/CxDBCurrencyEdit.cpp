/*
 * Reads the number from the stored value or, while input is pending, from the typed text, and
 * supplies the plain number for editing.
 */
#include "vcl/CxDBCurrencyEdit.h"

#include "rtl/SysUtils.h"

namespace vcl {

TcxDBCurrencyEdit::TcxDBCurrencyEdit(rtl::TComponent* owner)
    : TcxDBTextEdit(owner, std::make_unique<TcxCurrencyEditProperties>())
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

double TcxDBCurrencyEdit::Value() const
{
    if (ModifiedAfterEnter()) {
        const rtl::Variant v = Properties()->ValueFromText(rtl::VarToStr(editValue_));
        return v.IsNull() ? 0.0 : v.AsDouble();
    }
    return editValue_.IsNull() || editValue_.IsEmpty() ? 0.0 : editValue_.AsDouble();
}

QString TcxDBCurrencyEdit::FocusedText() const
{
    // Pending input comes back exactly as typed, so a redraw does not reformat a half-entered
    // number.
    if (ModifiedAfterEnter())
        return rtl::VarToStr(editValue_);
    if (editValue_.IsNull() || editValue_.IsEmpty())
        return {};
    return rtl::FloatToStr(editValue_.AsDouble());
}

} // namespace vcl
