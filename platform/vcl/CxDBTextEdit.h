#pragma once

#include "vcl/CxCustomEdit.h"

#include <QLineEdit>

namespace vcl {

// The grid pack's text editor bound to a field (TcxDBTextEdit).
class TcxDBTextEdit : public QLineEdit, public TcxCustomEdit
{
public:
    explicit TcxDBTextEdit(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TcxDBTextEdit"); }
    TcxTextEditProperties* Properties() const
    {
        return static_cast<TcxTextEditProperties*>(EditProperties());
    }

protected:
    TcxDBTextEdit(rtl::TComponent* owner, std::unique_ptr<TcxCustomEditProperties> properties);
    void ShowValue() override;
    QString GetControlText() const override { return text(); }
    void SetControlText(const QString& text) override { UserChanged(text, false); }
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }
    // The text shown while the editor has the focus.
    virtual QString FocusedText() const;

private:
    void init();
};

} // namespace vcl
