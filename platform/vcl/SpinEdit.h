#pragma once

#include "vcl/CustomEdit.h"

#include <QSpinBox>

#include <functional>

namespace vcl {

// A number edit with up and down buttons, an edit as the VCL's spin edit is
// (dynamic_cast<TCustomEdit*> finds it). MinValue equal to MaxValue (both 0 at
// the start) means no limits. OnChange runs on each change of the text: typed
// by the user (dispatched from Qt) or made by code (run directly).
class TSpinEdit : public QSpinBox, public TCustomEdit
{
public:
    explicit TSpinEdit(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TSpinEdit"); }

    int MinValue() const { return minValue_; }
    int MaxValue() const { return maxValue_; }
    // A value outside new limits is brought inside them (a maximum below the
    // minimum, as while the two are being set, limits nothing).
    void SetMinValue(int value);
    void SetMaxValue(int value);
    // The text as a number; MinValue when it holds none.
    int Value() const;
    // Kept within the limits.
    void SetValue(int value);
    int Increment() const { return singleStep(); }
    void SetIncrement(int increment) { setSingleStep(increment); }

    bool ReadOnly() const override { return isReadOnly(); }
    void SetReadOnly(bool readOnly) override { setReadOnly(readOnly); }
    int MaxLength() const override;
    void SetMaxLength(int length) override;
    int SelStart() const override;
    void SetSelStart(int start) override;
    int SelLength() const override;
    void SetSelLength(int length) override;
    QString SelText() const override;
    void SelectAll() override { selectAll(); }
    bool Modified() const override;
    void SetModified(bool modified) override;

protected:
    QString GetControlText() const override { return text(); }
    // A number sets the value; any other text sets MinValue.
    void SetControlText(const QString& text) override;

private:
    int CheckValue(int value) const;
    void ApplyLimits();
    void ChangeByCode(const std::function<void()>& change);

    int minValue_ = 0;
    int maxValue_ = 0;
    bool codeChange_ = false;
};

} // namespace vcl
