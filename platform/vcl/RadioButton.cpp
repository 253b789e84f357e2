/*
 * Brings user clicks and code changes to the same Click, once per check. Qt's toggled signal
 * serves the user's choice, while SetChecked silences it with codeChange_ and calls Click itself.
 */
#include "vcl/RadioButton.h"

namespace vcl {

TRadioButton::TRadioButton(rtl::TComponent* owner)
    : QRadioButton(nullptr)
    , TWinControl(owner)
{
    InitControl();
    QObject::connect(this, &QRadioButton::toggled, this, [this](bool on) {
        if (on && !codeChange_)
            Dispatch([this] { Click(); });
    });
}

void TRadioButton::SetChecked(bool checked)
{
    if (checked == isChecked())
        return;
    codeChange_ = true;
    if (!checked) {
        // Qt keeps one button of an exclusive set checked; the VCL lets all go off.
        setAutoExclusive(false);
        setChecked(false);
        setAutoExclusive(true);
    } else {
        setChecked(true);
    }
    codeChange_ = false;
    if (checked)
        Click();
}

bool TRadioButton::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !CanFocus())
        return false;
    // Taking the focus can fail or be undone by handlers, so the button is checked only if it
    // holds it.
    SetFocus();
    if (Focused())
        SetChecked(true);
    return true;
}

} // namespace vcl
