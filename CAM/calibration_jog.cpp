#include "CAM/calibration_jog.h"

#include "machine/command_layer.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "platform/user_services.h"

namespace tarsis {

std::unique_ptr<manual::TJogMachinery> MakeTarsisJog(manual::TJogContext& context,
                                                     QLineEdit* jog_step, QLineEdit* rapid_speed,
                                                     QLineEdit* x, QLineEdit* y, int mode,
                                                     bool changes_atc) {
    manual::TManualBoxes boxes;
    boxes.JogStep = jog_step;
    boxes.RapidSpeed = rapid_speed;
    boxes.PositionX = x;
    boxes.PositionY = y;
    manual::TJogOptions options;
    options.TakesZSettings = false;
    options.SpindleRangeOnly = true;
    options.CameraFollowUp = false;
    options.ChangesAtc = changes_atc;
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
    machine::TPoint target = state().CurrentPos;
    switch (direction) {
    case TJogDirection::Left:
        target.x -= mm;
        break;
    case TJogDirection::Right:
        target.x += mm;
        break;
    case TJogDirection::Back:
        target.y += mm;
        break;
    case TJogDirection::Prev:
        target.y -= mm;
        break;
    }
    MoveTo(target);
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

void TCalibrationJog::Finish(int result) {
    if (result == 0)
        Mach_WaitPend(6);
    jog_.ShowHeadPosition();
    if (AfterMove)
        AfterMove();
}

} // namespace tarsis
