/*
 * Carries out XY moves, origin returns and jogs, keeping the stored position in step with them. A
 * target relative to the work origin is made absolute with P1ABS, turned to machine axes and
 * rounded to steps; Cmd_M then gets the difference from StepPos. That makes a known StepPos the
 * precondition of a move, and it is read from the machine first when PositionValid is not set.
 * CurrentPos holds the same place in mm relative to P1ABS.
 */
#include "machine/seeds_machine.h"

#include "machine/machine_operations.h"

#include "machine/command_reporting.h"
#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_protocol.h"
#include "machine/operation_helpers.h"
#include "machine/result_codes.h"
#include "platform/user_services.h"

using namespace machine;
using namespace machine::operation;

namespace {

// The step position of an absolute CAD point.
TStepPoint steps_of_absolute(const TPoint& absolute) {
    return Mach_MmToSteps(Mach_ToCadAxes(absolute));
}

// The stored step position, read from the machine when it is not known for sure.
int fresh_position() {
    return state().PositionValid ? static_cast<int>(kOk) : Cmd_RP();
}

// The current position follows the stored step position.
void take_step_position() {
    TPoint absolute;
    Mach_GetCurrentPos(absolute);
    const TPoint& origin = state().Proc.P1ABS;
    state().CurrentPos = {absolute.x - origin.x, absolute.y - origin.y};
}

} // namespace

int TSeedsMoves::MoveTo(const TPoint& target, TPoint& current) {
    if (!talks())
        return without_command_layer();
    const int known = fresh_position();
    if (known != kOk)
        return known;
    const TPoint& origin = state().Proc.P1ABS;
    const TPoint absolute{target.x + origin.x, target.y + origin.y};
    // A step count the machine's counter cannot hold would go out wrapped, as a short move.
    if (!Mach_FitsInSteps(Mach_ToCadAxes(absolute)))
        return Reported(kStepOverflow);
    const TStepPoint to = steps_of_absolute(absolute);
    const TStepPos& from = state().StepPos;
    // The difference of two 32-bit counts may need 33 bits: from -2000000000 to 2000000000 is
    // 4000000000. It is therefore formed in long long and refused if it does not fit. A plain move
    // from 1200 to 1500 sends 300.
    const long long dx = static_cast<long long>(to.x) - from.x;
    const long long dy = static_cast<long long>(to.y) - from.y;
    if (dx != static_cast<std::int32_t>(dx) || dy != static_cast<std::int32_t>(dy))
        return Reported(kStepOverflow);
    const int moved = Cmd_M(static_cast<int>(dx), static_cast<int>(dy));
    if (moved != kOk)
        return moved;
    // CurrentPos takes the target as asked, not rounded to steps. After a failure neither it nor
    // the caller's current is changed here.
    state().CurrentPos = current = target;
    return kOk;
}

int TSeedsMoves::MoveToAbs(const TPoint& target, const TPoint& origin, TPoint& current) {
    if (!talks())
        return without_command_layer();
    const TPoint& p1 = state().Proc.P1ABS;
    // The absolute goal is target plus origin; P1ABS is taken off because Mach_MoveTo adds it
    // again. Target 30, origin 10 and P1ABS 25 give work 15 and absolute 40.
    const TPoint work{target.x - p1.x + origin.x, target.y - p1.y + origin.y};
    const TStepPoint steps = steps_of_absolute({work.x + p1.x, work.y + p1.y});
    // Tested in machine axes, where Y is negated: an absolute CAD Y of 5 mm becomes a negative
    // count and is refused.
    if (steps.x < 0 || steps.y < 0)
        return Reported(kOutOfRange);
    return Mach_MoveTo(work, current);
}

int TSeedsPosition::WaitPending(int flags) {
    if (!talks())
        return without_command_layer();
    // Without this bit in the flags nothing is sent and the call succeeds at once.
    if ((flags & 2) == 0)
        return 0;
    return Gated(
        [] { return Execute(protocol::kWaitPending, CommState().Timeouts.WaitPendingMs); });
}

int TSeedsPosition::ReadPosition() {
    if (!talks())
        return without_command_layer();
    const int read = Cmd_RP();
    if (read == kOk)
        take_step_position();
    return read;
}

int TSeedsPosition::ReturnOrigin() {
    if (!talks())
        return without_command_layer();
    int result = Mach_Spindle(0, 0);
    // Z goes home before all axes do, so the head is up before X and Y travel. The first failure
    // skips what is left.
    for (int axis : {3, 0}) {
        if (result == kOk)
            result = Cmd_Execute(CommandText(protocol::kOrigin, axis));
    }
    if (result != kOk)
        return result;
    // The steps are zeroed before take_step_position, which derives CurrentPos from them: with
    // P1ABS.x at 20, CurrentPos.x becomes -20.
    state().StepPos = {};
    state().PositionValid = true;
    state().HeadState = 0;
    take_step_position();
    return Mach_WaitPend(kWaitAfterMove);
}

int TSeedsPosition::ReturnAxisOrigin(int axis) {
    if (!talks())
        return without_command_layer();
    // An axis outside 0 to 3 counts as success with nothing sent and the spindle left as it is.
    if (axis < 0 || axis > 3)
        return 0;
    int result = Mach_Spindle(0, 0);
    // A lowered head is lifted before X or Y moves. The Z return needs no such step, as it raises
    // the head itself.
    if (result == kOk && axis != 3 && state().HeadState != 0)
        result = Mach_HeadUp(1, 0);
    if (result == kOk)
        result = Cmd_Execute(CommandText(protocol::kOrigin, axis));
    if (result != kOk)
        return result;
    TMachineState& s = state();
    if (axis == 3) {
        s.ZLevel[1] = s.ZLevel[2] = 0;
    } else {
        // Absolute 0 lies at minus P1ABS from the work origin. Only the axes that went home are
        // changed; the other keeps its position.
        const TPoint& p1 = s.Proc.P1ABS;
        if (axis == 0 || axis == 1) {
            s.CurrentPos.x = -p1.x;
            s.StepPos.x = 0;
        }
        if (axis == 0 || axis == 2) {
            s.CurrentPos.y = -p1.y;
            s.StepPos.y = 0;
        }
    }
    s.HeadState = 0;
    return Mach_SetSpeed(s.Proc.RapidSpeed);
}

namespace {

// The warning of a target beyond the machine's range: the side it lies beyond.
constexpr int kBeyondRangeMessage = 32030;
// The side bits are added to this base to find the text that fills message 32030: sides 1 takes
// text 32101.
constexpr int kRangeSideTexts = 32100;

} // namespace

bool TMachineJog::RefusesTarget(const TPoint& absolute) {
    // Beyond the machine's own travel a move is refused here too, whatever the soft limits
    // say: the machine would refuse it and leave the link in its failed state.
    int sides = Mach_CheckMachineLimit(absolute);
    // The travel is tested only when the first test found nothing, so the user sees one warning at
    // most.
    if (sides == 0)
        sides = Mach_CheckTravel(absolute);
    if (sides == 0)
        return false;
    ShowNumbered(kBeyondRangeMessage, {MessageText(kRangeSideTexts + sides)}, "Warning",
                 platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

// Waits for the queue only after a move that was accepted. The limits are not asked here; that is
// RefusesTarget's part, before the jog.
int TSeedsJog::Jog(const TPoint& target, TPoint& current) {
    const int moved = Mach_MoveTo(target, current);
    return moved == kOk ? Mach_WaitPend(kWaitAfterMove) : moved;
}
