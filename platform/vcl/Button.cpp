/*
 * Carries Qt's clicked signal through Dispatch to Click, the same method that code and
 * accelerators call directly.
 */
#include "vcl/Button.h"

#include "vcl/Form.h"

namespace vcl {

TButton::TButton(rtl::TComponent* owner)
    : QPushButton(nullptr)
    , TWinControl(owner)
{
    InitControl();
    setAutoDefault(false);
    QObject::connect(this, &QPushButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

void TButton::Click()
{
    // Done before OnClick, so the handler runs with the window's result already set.
    if (ModalResult != mrNone) {
        if (TForm* form = Form())
            form->SetModalResult(ModalResult);
    }
    TWinControl::Click();
}

bool TButton::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !CanFocus())
        return false;
    Click();
    return true;
}

} // namespace vcl
