#pragma once

// The process-time window around a machining command: with the switch
// VISIBLE_PROCESS_TIME_DEBUG_WINDOW of section Study on, the dialog library's process-time
// window is created for the command's life and the estimate fills it (shown stay-on-top at
// its first value) while the command's paths are timed. With the switch off nothing is shown.

#include "mware/process_time_view.h"

class QWidget;

class TProcessTimeWindowScope : private mware::TProcessTimeView {
public:
    explicit TProcessTimeWindowScope(QWidget* owner);
    ~TProcessTimeWindowScope() override;
    TProcessTimeWindowScope(const TProcessTimeWindowScope&) = delete;
    TProcessTimeWindowScope& operator=(const TProcessTimeWindowScope&) = delete;

    bool Shown() const { return on_; }

private:
    void Speeds(double machining, double rapid) override;
    void Element(int pattern, int index, double remaining, double rapid, double machining) override;
    void Total(double seconds) override;

    bool on_ = false;
};
