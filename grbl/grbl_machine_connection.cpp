// Connecting to a GRBL controller and letting it go; its position and the wait for rest.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_machine_words.h"
#include "machine/machine_operations.h"
#include "machine/result_codes.h"

namespace grbl {

namespace {

// Out of the state a reset leaves: homing where the controller has it (it then knows where its
// axes are), else the unlock of an alarm (the position is taken as it stands).
int leave_alarm(TGrblMachine& machine) {
    TGrblLink& link = *machine.Link();
    if (link.Settings().HomingEnabled)
        return machine.Command("$H", machine.LineSettings().Timing.Homing);
    if (link.Status().State == TState::Alarm)
        return machine.Command("$X");
    return machine::kOk;
}

} // namespace

int TGrblConnection::Open() {
    machine_.Comm().CommError = false;
    if (const int connected = machine_.ConnectLink(); connected != machine::kOk)
        return connected;
    machine::TMachineState& s = machine_.State();
    machine_.SetCameraHeightOn(false); // level 1 the clearance until a camera view asks
    s.SpindleOn = true;                // a fresh connection may find it running
    s.HeadState = 2;
    if (const int unlocked = leave_alarm(machine_); unlocked != machine::kOk)
        return unlocked;
    for (const std::string& line :
         {std::string(kModalState), SpindleLine(false, 0), SafeHeightLine(machine_.SafeZ())}) {
        if (const int sent = machine_.Command(line); sent != machine::kOk)
            return sent;
    }
    s.SpindleOn = false;
    s.HeadState = 0;
    return machine_.WaitIdle();
}

int TGrblConnection::Close() {
    if (!machine_.Link())
        return machine::kOk;
    int result = machine::kOk;
    if (!machine_.Halted()) {
        result = machine_.Tools().Spindle(0, 0);
        const int up = machine_.Moves().HeadUp(0, 0);
        if (result == machine::kOk)
            result = up;
        if (result == machine::kOk)
            result = machine_.WaitIdle(true);
    }
    machine_.DropLink();
    return result;
}

int TGrblPosition::ReadPosition() {
    if (const int gate = machine_.Ready(); gate != 0)
        return gate;
    if (!machine_.Link()->Poll())
        return machine_.ReportLinkFailure();
    machine_.TakeStatus();
    return machine::kOk;
}

int TGrblPosition::ReturnOrigin() {
    return ReturnAxisOrigin(0);
}

// The work origin of the axes: Z up to the safe height first, then XY in rapid motion; for Z
// alone the head to the work's zero.
int TGrblPosition::ReturnAxisOrigin(int axis) {
    if (axis < 0 || axis > 3)
        return machine::kOk;
    if (axis == 3)
        return machine_.Command(MoveLine(false, std::nullopt, std::nullopt, 0.0));
    const std::optional<double> x =
        axis == 0 || axis == 1 ? std::optional<double>(0) : std::nullopt;
    const std::optional<double> y =
        axis == 0 || axis == 2 ? std::optional<double>(0) : std::nullopt;
    for (const std::string& line :
         {SafeHeightLine(machine_.SafeZ()), MoveLine(false, x, y, std::nullopt)}) {
        if (const int sent = machine_.Command(line); sent != machine::kOk)
            return sent;
    }
    machine_.State().HeadState = 0;
    return machine_.WaitIdle();
}

int TGrblPosition::WaitPending(int flags) {
    if ((flags & machine::kWaitQueued) == 0)
        return machine::kOk;
    return machine_.WaitIdle();
}

} // namespace grbl
