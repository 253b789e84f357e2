#pragma once

#include "vcl/LineEditControl.h"

#include <QList>

namespace vcl {

// An edit with a Delphi edit mask ("!99/99/9999;1;_": the mask, whether Text
// keeps the literals, the blank character). Base of TMaskEdit and the data edit.
class TCustomMaskEdit : public TLineEditControl
{
public:
    explicit TCustomMaskEdit(rtl::TComponent* owner);

    QString EditMask() const { return editMask_; }
    void SetEditMask(const QString& mask);
    // The text as shown, blanks included.
    QString EditText() const { return displayText(); }
    bool IsMasked() const { return !editMask_.isEmpty(); }

    // The Qt input mask of a Delphi edit mask; `literalSlots` tells, per shown
    // position, whether it is a literal.
    static QString ToQtInputMask(const QString& editMask, bool* saveLiterals = nullptr,
        QChar* blank = nullptr, QList<bool>* literalSlots = nullptr);

protected:
    QString GetControlText() const override;

private:
    QString editMask_;
    bool saveLiterals_ = true;
    QChar blank_ = u'_';
    QList<bool> literalSlots_;
};

} // namespace vcl
