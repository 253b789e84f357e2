#include "vcl/ProgressBar.h"

#include "vcl/VclExceptions.h"

#include <algorithm>

namespace vcl {

TProgressBar::TProgressBar(rtl::TComponent* owner)
    : QProgressBar(nullptr)
    , TWinControl(owner)
{
    InitControl();
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
    ApplyToBar();
}

void TProgressBar::SetMin(int min)
{
    SetRange(min, max_);
}

void TProgressBar::SetMax(int max)
{
    SetRange(min_, max);
}

void TProgressBar::SetRange(int min, int max)
{
    if (max < min)
        throw EInvalidOperation(QStringLiteral("%1 property out of range").arg(ClassName()));
    min_ = min;
    max_ = max;
    position_ = std::clamp(position_, min_, max_);
    ApplyToBar();
}

void TProgressBar::SetPosition(int position)
{
    position_ = std::clamp(position, min_, max_);
    ApplyToBar();
}

void TProgressBar::StepIt()
{
    int next = position_ + step_;
    if (next > max_)
        next = min_;
    else if (next < min_)
        next = max_;
    position_ = next;
    ApplyToBar();
}

void TProgressBar::StepBy(int delta)
{
    SetPosition(position_ + delta);
}

void TProgressBar::ApplyToBar()
{
    // Qt resets the bar (value below the minimum) when a new range leaves the
    // value outside it, and shows a busy bar for an empty range: the bar is
    // always given a range and a value that it keeps.
    if (min_ == max_)
        setRange(min_, max_ + 1);
    else
        setRange(min_, max_);
    setValue(position_);
}

} // namespace vcl
