#pragma once

#include "vcl/WinControl.h"

#include <QProgressBar>

namespace vcl {

// A progress bar (Min 0, Max 100, Step 10, as the VCL starts one). Position
// stays inside Min..Max; StepIt past Max starts over at Min, as the system's
// bar does. It shows no percentage text and takes no focus.
class TProgressBar : public QProgressBar, public TWinControl
{
public:
    explicit TProgressBar(rtl::TComponent* owner);

    QWidget* Widget() override { return this; }
    QString ClassName() const override { return QStringLiteral("TProgressBar"); }

    int Min() const { return min_; }
    // Raises EInvalidOperation when Min would pass Max.
    void SetMin(int min);
    int Max() const { return max_; }
    void SetMax(int max);
    void SetRange(int min, int max);
    int Position() const { return position_; }
    void SetPosition(int position);
    int Step() const { return step_; }
    void SetStep(int step) { step_ = step; }
    void StepIt();
    void StepBy(int delta);

private:
    void ApplyToBar();

    int min_ = 0;
    int max_ = 100;
    int position_ = 0;
    int step_ = 10;
};

} // namespace vcl
