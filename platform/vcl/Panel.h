/*
 * Declares a frame widget that is also a VCL container and holds its own caption, since QFrame has
 * no text. The caption goes through the control-text overrides and the bevel through its setter.
 */
#pragma once

#include "vcl/WinControl.h"

#include <QFrame>

namespace vcl {

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };

// A container with an optional caption painted in its middle.
class TPanel : public QFrame, public TWinControl
{
public:
    explicit TPanel(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TPanel"); }

    TPanelBevel BevelOuter() const { return bevelOuter_; }
    void SetBevelOuter(TPanelBevel bevel);
    // Read at each paint, so a new value shows with the next repaint.
    TAlignment Alignment = taCenter;

protected:
    QString GetControlText() const override { return caption_; }
    void SetControlText(const QString& text) override;
    bool ClickOnMouseUp() const override { return true; }
    void paintEvent(QPaintEvent* event) override;

private:
    QString caption_;
    TPanelBevel bevelOuter_ = bvRaised;
};

} // namespace vcl
