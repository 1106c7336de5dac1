// The head's moves on a GRBL controller: XY in rapid motion, the Z levels and the plunge. Every
// target is tested against the travel before it is sent.

#include "grbl/grbl_machine.h"

#include "grbl/grbl_machine_words.h"
#include "machine/result_codes.h"

namespace grbl {

namespace {

// The head to the work height, after the travel test.
int head_to(TGrblMachine& machine, double z, bool fed, int level) {
    if (const int gate = machine.Ready(!fed && z == machine.SafeZ()); gate != 0)
        return gate;
    const machine::TPoint& at = machine.State().CurrentPos;
    if (const int inside = machine.CheckTravel({at.x, at.y, z}); inside != machine::kOk)
        return inside;
    const std::optional<double> feed = fed ? std::optional<double>(machine.ZFeed()) : std::nullopt;
    if (const int sent = machine.Command(MoveLine(fed, std::nullopt, std::nullopt, z, feed));
        sent != machine::kOk)
        return sent;
    machine.State().HeadState = static_cast<std::int16_t>(level);
    return machine::kOk;
}

} // namespace

int TGrblMoves::MoveTo(const machine::TPoint& target, machine::TPoint& current) {
    if (const int refused = machine_.MayGoTo(target); refused != machine::kOk)
        return refused;
    if (const int sent = machine_.Command(MoveLine(false, target.x, target.y, std::nullopt));
        sent != machine::kOk)
        return sent;
    machine_.State().CurrentPos = current = target;
    return machine::kOk;
}

int TGrblMoves::MoveToAbs(const machine::TPoint& target, const machine::TPoint& origin,
                          machine::TPoint& current) {
    const machine::TPoint& p1 = machine_.State().Proc.P1ABS;
    return MoveTo({target.x - p1.x + origin.x, target.y - p1.y + origin.y}, current);
}

int TGrblMoves::HeadUp(int level, int /*mode*/) {
    return level == 1 ? head_to(machine_, machine_.ClearanceZ(), false, 1)
                      : head_to(machine_, machine_.SafeZ(), false, 0);
}

int TGrblMoves::HeadDown(int level, int /*mode*/) {
    switch (level) {
    case 1:
        return head_to(machine_, machine_.ClearanceZ(), false, 1);
    case 2: {
        // The cut level tested before the head moves at all.
        const machine::TPoint& at = machine_.State().CurrentPos;
        if (const int inside = machine_.CheckTravel({at.x, at.y, machine_.CutZ()});
            inside != machine::kOk)
            return inside;
        // In rapid motion down to the clearance, fed only into the work.
        if (machine_.HeadZ() > machine_.ClearanceZ())
            if (const int down = head_to(machine_, machine_.ClearanceZ(), false, 1);
                down != machine::kOk)
                return down;
        return head_to(machine_, machine_.CutZ(), true, 2);
    }
    default:
        return head_to(machine_, machine_.SafeZ(), false, level);
    }
}

int TGrblMoves::DrillOnce() {
    if (const int down = head_to(machine_, machine_.CutZ(), true, 2); down != machine::kOk)
        return down;
    const int wait = machine_.State().Proc.DrillWait;
    if (wait > 0)
        if (const int dwell = machine_.Command("G4 P" + Millimetres(wait / 1000.0));
            dwell != machine::kOk)
            return dwell;
    return head_to(machine_, machine_.ClearanceZ(), false, 1);
}

int TGrblMoves::SetSpeed(int speed) {
    if (speed > 0)
        machine_.SetFeed(speed);
    return machine::kOk;
}

// Speed 1 is the head's fast travel (rapid motion here), speed 2 the plunge into the work.
int TGrblMoves::SetZSpeed(int which, int speed) {
    if (which == 2 && speed > 0)
        machine_.SetZFeed(speed);
    return machine::kOk;
}

} // namespace grbl
