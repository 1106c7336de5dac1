#pragma once

// How a program wants its machine link to behave where the suite's programs differ: the main
// program and the calibration program drive the same machines through the same link, but the
// calibration program reports and writes a few things in its own way. The program gives its
// policy to the machine it opens (TMachine::SetPolicy); the link asks the policy and never
// which program it runs in.

namespace machine {

struct TMachinePolicy {
    // After a failure of a command the machine received (a late, unreadable or refused answer)
    // the machine is left safe before the user is told: the head up (by its Z origin first
    // after a refused move or an emergency stop) and, outside manual operation, the spindle
    // stopped.
    bool LeaveSafeAfterFault = true;
    // A failure's message box comes before its "Comm Error" trace line (else after it).
    bool MessageBeforeTrace = false;
    // Soft limits changed while the program ran are not saved: the settings files get the
    // soft limits as they were loaded.
    bool SavesLoadedSoftLimits = false;
    // The parameter upload refuses a memory whose first lines are not "STGPAR=" and "Type=".
    bool ChecksMemoryHeader = false;
    // The process section is written as the calibration program writes it: reals in "%lf",
    // the keys it leaves alone and "XYResolt" not written.
    bool CalibrationProcKeys = false;
    // The range test answers one signed axis code (X below -1, Y above -2, X above 1, Y below
    // 2, in that order) instead of side bits.
    bool SignedLimitCodes = false;
};

// The main program's link and the calibration program's.
const TMachinePolicy& MainProgramPolicy();
const TMachinePolicy& CalibrationPolicy();

// The policy of the current machine (machine/machine.h).
const TMachinePolicy& MachinePolicy();

} // namespace machine
