#pragma once

#include "vcl/Control.h"

#include <QToolButton>

namespace vcl {

// A tool bar button that never takes the focus (a graphic control in the VCL):
// clicking it leaves the focused edit where it is.
class TSpeedButton : public QToolButton, public TControl
{
public:
    explicit TSpeedButton(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TSpeedButton"); }

    bool Flat() const { return autoRaise(); }
    void SetFlat(bool flat) { setAutoRaise(flat); }
    // Buttons of the same group index (not 0) stay down one at a time.
    int GroupIndex = 0;
    bool Down() const { return isChecked(); }
    void SetDown(bool down);
    void LoadGlyph(const QString& fileName);

    bool DialogChar(QChar accelerator) override;

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }
    QPalette::ColorRole ColorRole() const override { return QPalette::Button; }
};

} // namespace vcl
