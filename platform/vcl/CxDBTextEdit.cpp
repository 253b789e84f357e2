/*
 * Passes typed text to the edit value and shows the value back, in its editing form while the
 * editor has the focus and may modify, otherwise as display text.
 */
#include "vcl/CxDBTextEdit.h"

namespace vcl {

TcxDBTextEdit::TcxDBTextEdit(rtl::TComponent* owner)
    : TcxDBTextEdit(owner, std::make_unique<TcxTextEditProperties>())
{ }

TcxDBTextEdit::TcxDBTextEdit(rtl::TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties)
    : QLineEdit(nullptr)
    , TcxCustomEdit(owner, std::move(properties))
{
    init();
}

void TcxDBTextEdit::init()
{
    InitControl();
    // textEdited comes from typing only, so the setText() with the adjusted text does not start
    // this handler again.
    QObject::connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
        Dispatch([this, text] {
            QString typed = text;
            if (auto* p = dynamic_cast<TcxTextEditProperties*>(EditProperties())) {
                typed = p->Adjust(text);
                if (typed != text)
                    setText(typed);
            }
            UserChanged(typed, false);
        });
    });
    InitEdit();
}

QString TcxDBTextEdit::FocusedText() const
{
    return ModifiedAfterEnter() ? rtl::VarToStr(editValue_) : FieldEditText();
}

void TcxDBTextEdit::ShowValue()
{
    setReadOnly(EditProperties()->ReadOnly);
    const QString shown = HasFocus() && CanModify() ? FocusedText() : DisplayText();
    // An unneeded setText() would move the cursor to the end.
    if (text() != shown)
        setText(shown);
}

} // namespace vcl
