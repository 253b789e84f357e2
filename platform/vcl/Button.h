#pragma once

#include "vcl/WinControl.h"

#include <QPushButton>

namespace vcl {

// A push button. A click sets the window's modal result to the button's (when it
// has one) and runs OnClick. Qt's click() is a user's click (nothing when
// disabled); Click() is the VCL's call from code (runs also when disabled).
class TButton : public QPushButton, public TWinControl
{
public:
    explicit TButton(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TButton"); }

    TModalResult ModalResult = mrNone;

    void Click() override;
    bool DialogChar(QChar accelerator) override;

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }
    QPalette::ColorRole ColorRole() const override { return QPalette::Button; }
};

} // namespace vcl
