/*
 * Joins a Qt group box to the control base and answers the caption's accelerator by focusing the
 * first control found inside.
 */
#include "vcl/CustomGroupBox.h"

namespace vcl {

TCustomGroupBox::TCustomGroupBox(rtl::TComponent* owner)
    : QGroupBox(nullptr)
    , TWinControl(owner)
{
    InitControl();
}

bool TCustomGroupBox::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !CanFocus())
        return false;
    // A group with nothing to focus still consumes the key, since true is returned either way.
    if (TWinControl* first = FindNextControl(nullptr, true, true))
        first->SetFocus();
    return true;
}

} // namespace vcl
