#pragma once

#include "vcl/Types.h"

#include "rtl/Component.h"

#include <QObject>

class QTimer;

namespace vcl {

// Runs OnTimer every Interval milliseconds while Enabled (and only when OnTimer
// is assigned, as the VCL). Tests call Timer() instead of waiting.
class TTimer : public QObject, public rtl::TComponent
{
public:
    explicit TTimer(rtl::TComponent* owner);

    QObject* AsQObject() override { return this; }
    QString ClassName() const override { return QStringLiteral("TTimer"); }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int Interval() const { return interval_; }
    void SetInterval(int msec);
    TNotifyEvent OnTimer() const { return onTimer_; }
    void SetOnTimer(TNotifyEvent handler);
    // Whether the Qt timer is counting.
    bool Running() const;
    // One tick, run from code.
    void Timer();

private:
    void Update();

    QTimer* timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent onTimer_;
};

} // namespace vcl
