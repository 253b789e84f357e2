#pragma once

#include "vcl/CxDBTextEdit.h"

namespace vcl {

// A number editor with a display mask (TcxDBCurrencyEdit): it shows the
// mask's text and, while it has the focus, the plain number.
class TcxDBCurrencyEdit : public TcxDBTextEdit
{
public:
    explicit TcxDBCurrencyEdit(rtl::TComponent* owner);

    QString ClassName() const override { return QStringLiteral("TcxDBCurrencyEdit"); }
    TcxCurrencyEditProperties* Properties() const
    {
        return static_cast<TcxCurrencyEditProperties*>(EditProperties());
    }
    // The number shown (0 for none).
    double Value() const;

protected:
    QString FocusedText() const override;
};

} // namespace vcl
