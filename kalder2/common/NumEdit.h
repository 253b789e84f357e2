#pragma once

#include "vcl/LineEditControl.h"

#include <cstdint>

class QFocusEvent;
class QMouseEvent;
class QPaintEvent;

namespace kalder2 {

// A numeric edit: a signed decimal number with a fixed number of decimals,
// right-aligned, painted with thousands separators while it has no focus,
// and kept focused while its value is outside [MinValue, MaxValue].
class TNumEdit : public vcl::TLineEditControl
{
public:
    explicit TNumEdit(rtl::TComponent* owner);
    QString ClassName() const override { return QStringLiteral("TNumEdit"); }

    std::uint8_t Decimals() const { return decimals_; }
    // Re-formats the text with the new number of decimals.
    void SetDecimals(std::uint8_t decimals);
    // MinValue = MaxValue = 0 means no range.
    double MinValue() const { return minValue_; }
    void SetMinValue(double value) { minValue_ = value; }
    double MaxValue() const { return maxValue_; }
    void SetMaxValue(double value) { maxValue_ = value; }
    bool ShowSeparator() const { return showSeparator_; }
    void SetShowSeparator(bool show);

    // The number in the text: its digits and first decimal separator,
    // negative when the text starts with "-"; 0 when nothing parses.
    double Value() const;
    // The same reading of a text: what a numeric edit showing it holds.
    static double ValueOf(const QString& text, QChar separator);
    // The number in fixed notation with Decimals decimals.
    void SetValue(double value);
    // What the control paints while it has no focus.
    QString DisplayText() const;

    // Called instead of the beep when the focus would leave out of range.
    vcl::TNotifyEvent OnOutOfRange;

    void KeyPress(QChar& key) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString FixedText(double value) const;
    bool InRange(double value) const;
    void Refuse(QChar& key);

    std::uint8_t decimals_ = 2;
    double minValue_ = 0;
    double maxValue_ = 0;
    bool showSeparator_ = true;
    bool clickEntry_ = false;
};

} // namespace kalder2
