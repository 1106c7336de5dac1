#pragma once

// A timer component over QTimer: while Enabled and with an OnTimer handler it fires every
// Interval milliseconds on the user-interface thread. Destroying it stops it.

#include <memory>

#include "platform/vcl/component.h"

class QTimer;

class TTimer : public TComponent {
public:
    explicit TTimer(TComponent* owner);
    ~TTimer() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool v);
    int Interval() const { return interval_; }
    void SetInterval(int ms);
    // Setting the handler (re)starts the timer, as the class library did.
    void SetOnTimer(TNotifyEvent handler);
    const TNotifyEvent& OnTimer() const { return on_timer_; }
    bool Running() const;

private:
    void Update();

    std::unique_ptr<QTimer> timer_;
    bool enabled_ = true;
    int interval_ = 1000;
    TNotifyEvent on_timer_;
};
