#pragma once

// What every file command holds while it runs: its action checked as the running flag, the
// main window disabled while a file is read or written, the wait cursor. Each is undone on every
// way out of the command, also when it throws.

#include <QApplication>
#include <QGuiApplication>

#include "platform/vcl/action.h"
#include "platform/vcl/control.h"

// The action's Checked state as the command's running flag: a command entered again through a
// nested message loop (a dialog, the progress window) finds it set and returns at once.
class TRunningGuard {
public:
    explicit TRunningGuard(TAction& action) : action_(action), entered_(!action.Checked) {
        if (entered_)
            action_.Checked = true;
    }
    ~TRunningGuard() {
        if (entered_)
            action_.Checked = false;
    }
    TRunningGuard(const TRunningGuard&) = delete;
    TRunningGuard& operator=(const TRunningGuard&) = delete;

    // False when the command was running already.
    explicit operator bool() const { return entered_; }

private:
    TAction& action_;
    bool entered_;
};

// The window takes no input until the object ends (or Enable is called).
class TDisabledWindow {
public:
    explicit TDisabledWindow(TControl& window) : window_(window), was_enabled_(window.Enabled()) {
        window_.SetEnabled(false);
    }
    ~TDisabledWindow() { Enable(); }
    TDisabledWindow(const TDisabledWindow&) = delete;
    TDisabledWindow& operator=(const TDisabledWindow&) = delete;

    void Enable() { window_.SetEnabled(was_enabled_); }

private:
    TControl& window_;
    bool was_enabled_;
};

// The hourglass while a document is read or written.
class TWaitCursor {
public:
    TWaitCursor() : shown_(QGuiApplication::instance() != nullptr) {
        if (shown_)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TWaitCursor() { Restore(); }
    TWaitCursor(const TWaitCursor&) = delete;
    TWaitCursor& operator=(const TWaitCursor&) = delete;

    void Restore() {
        if (shown_)
            QGuiApplication::restoreOverrideCursor();
        shown_ = false;
    }

private:
    bool shown_;
};
