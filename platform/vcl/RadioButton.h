#pragma once

#include "vcl/WinControl.h"

#include <QRadioButton>

namespace vcl {

// A radio button; the buttons of one parent exclude each other. OnClick runs when
// the button becomes checked, by the user or from code.
class TRadioButton : public QRadioButton, public TWinControl
{
public:
    explicit TRadioButton(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TRadioButton"); }

    bool Checked() const { return isChecked(); }
    void SetChecked(bool checked);
    bool DialogChar(QChar accelerator) override;

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }

private:
    bool codeChange_ = false;
};

} // namespace vcl
