#pragma once

// The flag that says the program is driving the machine (a machining run, the manual
// operation), and what goes with it: while it is set the system may not sleep or shut down, so
// a lock of the login manager is held; when it is cleared the lock goes and the busy indicator
// of the main window is reset.

#include <memory>

namespace platform {
class SuspendInhibitor;
}

extern bool MachineBusy;

// Replaces the suspend lock (by default the login manager's on the system bus); null restores
// the default. A lock held by the old one is released first.
void SetSuspendInhibitor(std::unique_ptr<platform::SuspendInhibitor> inhibitor);

// Sets or clears MachineBusy. Setting takes the suspend lock; a lock that cannot be had is
// written to the process log and the work goes on. Clearing releases it and resets the busy
// indicator.
void SetMachineBusy(bool busy);

// MachineBusy for the scope's life.
class TMachineBusyScope {
public:
    TMachineBusyScope() { SetMachineBusy(true); }
    ~TMachineBusyScope() { SetMachineBusy(false); }
    TMachineBusyScope(const TMachineBusyScope&) = delete;
    TMachineBusyScope& operator=(const TMachineBusyScope&) = delete;
};
