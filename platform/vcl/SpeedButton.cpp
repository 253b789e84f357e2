/*
 * Joins a Qt tool button to the control layer, with mouse clicks and accelerator keys both ending
 * in Click().
 */
#include "vcl/SpeedButton.h"

#include <QIcon>

namespace vcl {

TSpeedButton::TSpeedButton(rtl::TComponent* owner)
    : QToolButton(nullptr)
    , TControl(owner)
{
    InitControl();
    setFocusPolicy(Qt::NoFocus);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QObject::connect(this, &QToolButton::clicked, this, [this] { Dispatch([this] { Click(); }); });
}

void TSpeedButton::SetDown(bool down)
{
    // Must precede setChecked, which does nothing on a button that is not checkable. In group 0
    // only a down button is checkable.
    setCheckable(GroupIndex != 0 || down);
    setChecked(down);
}

void TSpeedButton::LoadGlyph(const QString& fileName)
{
    setIcon(QIcon(fileName));
}

bool TSpeedButton::DialogChar(QChar accelerator)
{
    if (!IsAccel(accelerator, Caption()) || !Enabled() || !Showing())
        return false;
    Click();
    return true;
}

} // namespace vcl
