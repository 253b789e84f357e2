#pragma once

#include "vcl/CxCustomEdit.h"

#include <QCheckBox>

namespace vcl {

// The grid pack's check box bound to a field (TcxDBCheckBox): checked when
// the value is Properties.ValueChecked. A click stores the other value at once.
class TcxDBCheckBox : public QCheckBox, public TcxCustomEdit
{
public:
    explicit TcxDBCheckBox(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxDBCheckBox"); }
    TcxCheckBoxProperties* Properties() const
    {
        return static_cast<TcxCheckBoxProperties*>(EditProperties());
    }

    bool Checked() const { return Properties()->StateOf(editValue_) == cbsChecked; }
    // From code, as a click that changes the state.
    void SetChecked(bool checked);
    TcxCheckBoxState State() const { return Properties()->StateOf(editValue_); }

protected:
    void ShowValue() override;
    void nextCheckState() override;
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { setText(text); }
};

} // namespace vcl
