#pragma once

#include "vcl/WinControl.h"

#include <QFrame>

class QHBoxLayout;

namespace vcl {

// A row of buttons, left to right in the order they are put in; the buttons take
// the bar's ButtonWidth x ButtonHeight.
class TToolBar : public QFrame, public TWinControl
{
public:
    explicit TToolBar(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TToolBar"); }

    void InsertControl(TControl* child) override;
    // Puts a button already on the bar at place `index` from the left.
    void MoveControl(TControl* child, int index);
    int ButtonWidth() const { return buttonWidth_; }
    int ButtonHeight() const { return buttonHeight_; }
    void SetButtonSize(int width, int height);

private:
    void SizeButton(TControl* child) const;

    QHBoxLayout* row_;
    int buttonWidth_ = 23;
    int buttonHeight_ = 22;
};

} // namespace vcl
