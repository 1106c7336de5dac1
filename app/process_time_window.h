#pragma once

// The process-time window around a machining command: with the switch
// VISIBLE_PROCESS_TIME_DEBUG_WINDOW of section Study on, the program's process-time view (the
// program policy's own form, else the dialog library's process-time window) is created for
// the command's life and the estimate fills it (shown stay-on-top at its first value) while
// the command's paths are timed. With the switch off nothing is shown.

#include "mware/process_time_view.h"

#include <memory>

class QWidget;

class TProcessTimeWindowScope {
public:
    // left, top: where a form of the program's own is placed.
    TProcessTimeWindowScope(QWidget* owner, int left, int top);
    ~TProcessTimeWindowScope();
    TProcessTimeWindowScope(const TProcessTimeWindowScope&) = delete;
    TProcessTimeWindowScope& operator=(const TProcessTimeWindowScope&) = delete;

    bool Shown() const { return view_ != nullptr; }

private:
    std::unique_ptr<mware::TProcessTimeView> view_;
};
