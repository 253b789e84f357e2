#pragma once

#include "vcl/WinControl.h"

namespace vcl {

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// What every edit shares (edit, mask edit, memo, the data edits, the numeric
// edit): dynamic_cast<TCustomEdit*> finds them all. The implementation bases
// (TLineEditControl, TCustomMemo) join it to a Qt widget.
//
// OnChange runs on every change of the text: typed by the user (dispatched from
// Qt) or set from code (SetText, run directly).
class TCustomEdit : public TWinControl
{
public:
    explicit TCustomEdit(rtl::TComponent* owner)
        : TWinControl(owner)
    { }

    virtual bool ReadOnly() const = 0;
    virtual void SetReadOnly(bool readOnly) = 0;
    // 0 is no limit.
    virtual int MaxLength() const = 0;
    virtual void SetMaxLength(int length) = 0;
    virtual int SelStart() const = 0;
    virtual void SetSelStart(int start) = 0;
    virtual int SelLength() const = 0;
    virtual void SetSelLength(int length) = 0;
    virtual QString SelText() const = 0;
    virtual void SelectAll() = 0;
    virtual bool Modified() const = 0;
    virtual void SetModified(bool modified) = 0;
    void Clear() { SetText({}); }

    TNotifyEvent OnChange;
    virtual void Change()
    {
        if (OnChange)
            OnChange(this);
    }

protected:
    QPalette::ColorRole ColorRole() const override { return QPalette::Base; }
    TColor DefaultColor() const override { return clWindow; }
};

} // namespace vcl
