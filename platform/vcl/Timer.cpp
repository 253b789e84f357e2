/*
 * Turns a Qt timer's timeouts into OnTimer calls; each setter stores its value and then has Update
 * decide whether the timer runs.
 */
#include "vcl/Timer.h"

#include "vcl/Guard.h"

#include <QTimer>

namespace vcl {

TTimer::TTimer(rtl::TComponent* owner)
    : QObject(owner ? owner->AsQObject() : nullptr)
    , rtl::TComponent(owner)
    , timer_(new QTimer(this))
{
    RegisterWithOwner();
    QObject::connect(timer_, &QTimer::timeout, this, [this] { vcl::Dispatch(this, [this] { Timer(); }); });
}

void TTimer::SetEnabled(bool enabled)
{
    enabled_ = enabled;
    Update();
}

void TTimer::SetInterval(int msec)
{
    interval_ = msec;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler)
{
    onTimer_ = std::move(handler);
    Update();
}

bool TTimer::Running() const
{
    return timer_->isActive();
}

void TTimer::Timer()
{
    if (onTimer_)
        onTimer_(this);
}

void TTimer::Update()
{
    // Stopping first makes any setter call, even one with the same value, start a full interval
    // again.
    timer_->stop();
    if (enabled_ && interval_ > 0 && onTimer_)
        timer_->start(interval_);
}

} // namespace vcl
