#pragma once

#include "vcl/WinControl.h"

#include <QGroupBox>

namespace vcl {

// The common base of TGroupBox and TRadioGroup (a radio group is not a TGroupBox).
class TCustomGroupBox : public QGroupBox, public TWinControl
{
public:
    explicit TCustomGroupBox(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }

    // Alt+accelerator of the caption focuses the first control inside.
    bool DialogChar(QChar accelerator) override;

protected:
    QString GetControlText() const override { return title(); }
    void SetControlText(const QString& text) override { setTitle(text); }
};

} // namespace vcl
