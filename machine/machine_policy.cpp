/*
 * Builds two fixed policies, each once on first use and handed out by reference, while the link's
 * own question goes to the current machine, so its answer changes when another machine becomes
 * current.
 */
#include "machine/machine_policy.h"

#include "machine/machine.h"

namespace machine {

const TMachinePolicy& MainProgramPolicy() {
    static const TMachinePolicy policy;
    return policy;
}

const TMachinePolicy& CalibrationPolicy() {
    static const TMachinePolicy policy = [] {
        TMachinePolicy p;
        p.LeaveSafeAfterFault = false;
        p.MessageBeforeTrace = true;
        p.SavesLoadedSoftLimits = true;
        p.ChecksMemoryHeader = true;
        p.CalibrationProcKeys = true;
        p.SignedLimitCodes = true;
        return p;
    }();
    return policy;
}

const TMachinePolicy& MachinePolicy() {
    return CurrentMachine().Policy();
}

} // namespace machine
