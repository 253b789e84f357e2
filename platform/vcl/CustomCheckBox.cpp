#include "vcl/CustomCheckBox.h"

namespace vcl {

TCustomCheckBox::TCustomCheckBox(rtl::TComponent* owner)
    : QCheckBox(nullptr)
    , TWinControl(owner)
{
    InitControl();
    QObject::connect(this, &QCheckBox::clicked, this, [this] { Dispatch([this] { Toggled(); }); });
}

TCheckBoxState TCustomCheckBox::State() const
{
    switch (checkState()) {
    case Qt::Checked:
        return cbChecked;
    case Qt::PartiallyChecked:
        return cbGrayed;
    case Qt::Unchecked:
        break;
    }
    return cbUnchecked;
}

void TCustomCheckBox::SetState(TCheckBoxState state)
{
    if (state == State())
        return;
    if (state == cbGrayed)
        setTristate(true);
    setCheckState(state == cbChecked ? Qt::Checked
            : state == cbGrayed      ? Qt::PartiallyChecked
                                     : Qt::Unchecked);
    Click();
}

bool TCustomCheckBox::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !CanFocus())
        return false;
    SetFocus();
    if (Focused())
        SetChecked(!Checked());
    return true;
}

} // namespace vcl
