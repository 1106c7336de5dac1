/*
 * Drives a QTimer from three settings: the enabled flag, the interval and the handler. A change to
 * any of them goes through Update, which stops the timer and starts a full new interval if all
 * three allow it.
 */
#include "platform/vcl/timer.h"

#include <QTimer>

#include "platform/vcl/application.h"

TTimer::TTimer(TComponent* owner) : TComponent(owner), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] {
        // Copied, so that a handler that destroys this timer does not destroy the running one.
        const TNotifyEvent handler = on_timer_;
        if (handler)
            CallGuarded([&] { handler(this); });
    });
}

TTimer::~TTimer() {
    timer_->stop();
}

void TTimer::SetEnabled(bool v) {
    if (v == enabled_)
        return;
    enabled_ = v;
    Update();
}

void TTimer::SetInterval(int ms) {
    if (ms == interval_)
        return;
    interval_ = ms;
    Update();
}

void TTimer::SetOnTimer(TNotifyEvent handler) {
    on_timer_ = std::move(handler);
    Update();
}

bool TTimer::Running() const {
    return timer_->isActive();
}

void TTimer::Update() {
    timer_->stop();
    // An interval of 0 stays stopped here, where QTimer would fire on each pass of the event loop.
    if (enabled_ && interval_ > 0 && on_timer_)
        timer_->start(interval_);
}
