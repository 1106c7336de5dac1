/*
 * Keeps the busy flag and the suspend lock in step through SetMachineBusy, with a single lock
 * object shared by the whole program.
 */
#include "app/machine_busy.h"

#include "app/marquee.h"
#include "app/process_log.h"
#include "platform/vcl/suspend_inhibitor.h"

#include <string>

bool MachineBusy = false;

namespace {

const char* const kLockOwner = "QX Path";
const char* const kLockReason = "The machine is working";

std::unique_ptr<platform::SuspendInhibitor>& inhibitor() {
    static std::unique_ptr<platform::SuspendInhibitor> lock;
    // Made on first use, and again after SetSuspendInhibitor was given null, so callers here can
    // use the result without a test.
    if (!lock)
        lock = std::make_unique<platform::LogindSuspendInhibitor>(kLockOwner);
    return lock;
}

} // namespace

void SetSuspendInhibitor(std::unique_ptr<platform::SuspendInhibitor> replacement) {
    inhibitor()->Release();
    inhibitor() = std::move(replacement);
}

void SetMachineBusy(bool busy) {
    MachineBusy = busy;
    if (busy) {
        std::string error;
        // A failure is only logged; MachineBusy stays set.
        if (!inhibitor()->Acquire(kLockReason, error))
            WriteProcessLog(" system suspend not blocked: " + error);
        return;
    }
    inhibitor()->Release();
    MarqueeReset();
}
