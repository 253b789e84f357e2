#pragma once

#include "vcl/WinControl.h"

#include <QCheckBox>

namespace vcl {

enum TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

// The check box mechanics; base of TCheckBox and of the data check box (which is
// not a TCheckBox). Setting Checked or State from code runs OnClick when the
// state changes; a user's click changes the state and then runs OnClick.
class TCustomCheckBox : public QCheckBox, public TWinControl
{
public:
    explicit TCustomCheckBox(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }

    bool Checked() const { return checkState() == Qt::Checked; }
    void SetChecked(bool checked) { SetState(checked ? cbChecked : cbUnchecked); }
    TCheckBoxState State() const;
    virtual void SetState(TCheckBoxState state);
    bool AllowGrayed() const { return isTristate(); }
    void SetAllowGrayed(bool allow) { setTristate(allow); }
    // Alt+accelerator focuses and toggles the box.
    bool DialogChar(QChar accelerator) override;

    // Qt's size, kept for the process by the caption, font and style: every
    // new window measures the same captions again.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }
    // A user's click changed the state.
    virtual void Toggled() { Click(); }
};

} // namespace vcl
