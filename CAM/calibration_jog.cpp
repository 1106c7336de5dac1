#include "CAM/calibration_jog.h"

#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "platform/user_services.h"

namespace tarsis {

std::unique_ptr<manual::TJogMachinery> MakeTarsisJog(manual::TJogContext& context,
                                                     const manual::TManualBoxes& boxes, int mode,
                                                     bool changes_atc) {
    manual::TJogOptions options;
    options.TakesShotCount = true;
    options.SpindleRangeOnly = true;
    options.DrillWaitMinimum = 100;
    options.CalibrationRanges = true;
    options.CameraFollowUp = false;
    options.ChangesAtc = changes_atc;
    options.CameraOffMovesFirst = true;
    auto jog = std::make_unique<manual::TJogMachinery>(context, boxes, options);
    jog->DialogMode = mode;
    return jog;
}

namespace {

machine::TMachineState& state() {
    return machine::MachineState();
}

int pulses_of(TJogUnit unit) {
    switch (unit) {
    case TJogUnit::Pulse1:
        return 1;
    case TJogUnit::Pulse20:
        return 20;
    case TJogUnit::Pulse100:
        return 100;
    default:
        return 0;
    }
}

} // namespace

bool TCalibrationJog::Step(double& mm, int& pulses) {
    pulses = pulses_of(Unit);
    mm = Unit == TJogUnit::TenthMillimetre ? 0.1 : 1.0;
    if (pulses || Unit != TJogUnit::Millimetre)
        return true;
    // A refused box ends the press before any command.
    if (jog_.ApplyManualSettings() != 0)
        return false;
    mm = state().Proc.JogStep;
    return true;
}

void TCalibrationJog::Press(TJogDirection direction) {
    double mm = 0;
    int pulses = 0;
    if (!Step(mm, pulses))
        return;
    if (pulses) {
        // Machine steps count towards the user in Y.
        const int dx = direction == TJogDirection::Left    ? -pulses
                       : direction == TJogDirection::Right ? pulses
                                                           : 0;
        const int dy = direction == TJogDirection::Back   ? -pulses
                       : direction == TJogDirection::Prev ? pulses
                                                          : 0;
        MoveSteps(dx, dy);
        return;
    }
    PressFixed(direction, mm);
}

void TCalibrationJog::PressFixed(TJogDirection direction, double mm) {
    MoveTo(manual::JogStepTarget(state().CurrentPos, direction, mm));
}

void TCalibrationJog::MoveSteps(int dx, int dy) {
    const int moved = Cmd_M(dx, dy);
    machine::TPoint absolute;
    Mach_GetCurrentPos(absolute);
    state().CurrentPos = {absolute.x - state().Proc.P1ABS.x, absolute.y - state().Proc.P1ABS.y};
    Finish(moved);
}

void TCalibrationJog::MoveTo(const machine::TPoint& target) {
    const machine::TPoint absolute{state().Proc.P1ABS.x + target.x,
                                   state().Proc.P1ABS.y + target.y};
    if (state().SoftLimits().SLimitFlag && Mach_CheckMachineLimit(absolute) != 0) {
        machine::ShowNumbered(32030, {std::string("Manual")}, "Warning", platform::MB_OK);
        return;
    }
    Finish(Mach_MoveTo(target, state().CurrentPos));
}

void TCalibrationJog::RelativeZ(bool up, const std::function<bool()>& ask_relative) {
    machine::TMachineState& s = state();
    const int level = s.HeadState;
    if (level != 2 && s.ZLevel[level] != s.ZLevel[2]) {
        if (!ask_relative())
            return;
        Mach_SetZLevelsSteps(s.ZLevel[level]);
    }
    double mm = 0;
    int pulses = 0;
    if (!Step(mm, pulses))
        return;
    int result = 0;
    if (pulses)
        Mach_SetZLevelsSteps(s.ZLevel[2] + (up ? -pulses : pulses), &result);
    else
        Mach_AdjustZ(up ? -mm : mm, &result);
    // Both levels hold the new height: the head moves there from the other one.
    if (result == 0) {
        s.HeadState = up ? 2 : 1;
        up ? Mach_HeadUp(1, 0) : Mach_HeadDown(2, 0);
    }
    jog_.ShowHeadPosition();
}

void TCalibrationJog::Spindle(bool on) {
    if (jog_.ApplyManualSettings() != 1 &&
        Mach_Spindle(on ? 1 : 0, on ? state().Proc.OderRPM : 0) == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
}

void TCalibrationJog::ReturnToOrigin() {
    Mach_ReturnOrigin();
    Mach_CalcWorkOffset(state().Proc.CurTB);
    jog_.ShowHeadPosition();
}

void TCalibrationJog::SetRetreatAtHead() {
    machine::TMachineState& s = state();
    s.P0 = jog_.SubtractDisplayOffset(s.CurrentPos);
    s.Proc.P0ABS = {s.Proc.P1ABS.x + s.P0.x, s.Proc.P1ABS.y + s.P0.y};
}

void TCalibrationJog::Finish(int result) {
    if (result == 0)
        Mach_WaitPend(machine::kWaitAfterMove);
    jog_.ShowHeadPosition();
    if (AfterMove)
        AfterMove();
}

} // namespace tarsis
