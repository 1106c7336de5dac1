// Setting the work origin at the head, measuring the board's rotation and the axis skew from
// its second reference hole, the P3 and retreat points, the taught origin and the two-point
// rotation. A procedure refused by a limit test puts the origin and the head position back
// as they were (to whole machine steps). A procedure that moved the origin gives it to the
// machine once its own tests passed, before the head goes anywhere from it: a controller that
// keeps its own work offset counts from the new origin at once, and one that refuses it leaves
// the procedure undone.

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/jog_machinery.h"
#include "manual/origin_record.h"
#include "manual/point_sums.h"
#include "platform/user_services.h"

#include <cmath>

namespace manual {
namespace {

void ResetCorrections(bool keep_skew) {
    machine::TProcSection& proc = machine::MachineState().Proc;
    proc.CorrectDeg = 0;
    if (!keep_skew)
        proc.CorrectCross = 90;
}

int Ask(int number, unsigned buttons) {
    return machine::ShowNumbered(number, {}, "Question", buttons | platform::MB_ICONQUESTION);
}

} // namespace

bool TJogMachinery::RefusedBySoftLimit(const TPoint& absolute, const char* name, bool other_side) {
    const int sides = Mach_CheckSoftLimit(absolute);
    if (sides == 0)
        return false;
    machine::ShowNumbered(other_side ? 32033 : 32032, {name, machine::MessageText(32100 + sides)},
                          "Warning", platform::MB_OK | platform::MB_ICONWARNING);
    return true;
}

// The other side's reference points only warn: the board is not turned yet.
void TJogMachinery::WarnOtherSide() {
    TPoint p1, p2;
    Mach_OtherSidePoints(1 - State().Proc.CurTB, p1, p2);
    if (!RefusedBySoftLimit(p1, "P1", true))
        RefusedBySoftLimit(p2, "P2", true);
}

void TJogMachinery::RollBack(const TPoint& saved_position) {
    machine::TMachineState& s = State();
    // Setting the origin at the mirrored position brings P1ABS back to the saved origin.
    s.CurrentPos = {2 * DisplayOffset.x - saved_position.x, 2 * DisplayOffset.y - saved_position.y};
    SetOriginAtHead();
    s.CurrentPos = saved_position;
    Mach_SetCurrentPos(s.CurrentPos);
    ShowHeadPosition();
}

bool TJogMachinery::HandOverOrigin(const TOriginRecord& before) {
    if (Mach_TakeWorkOrigin() == 0)
        return true;
    // Told by the machine; its origin is the state's again, and so is everything derived.
    machine::TMachineState& s = State();
    before.RestoreTo(s);
    Mach_CalcWorkOffset(s.Proc.CurTB);
    ShowHeadPosition();
    return false;
}

void TJogMachinery::DerivePositions(const TPoint& p3, const TPoint& p4) {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    switch (proc.Home) {
    case 0:
        s.Settings().Run.P3 = Plus(proc.P1ABS, p3);
        proc.P4ABS = Plus(proc.P1ABS, p4);
        break;
    case 2:
        proc.P4ABS.y = proc.P1ABS.y + p4.y;
        break;
    default:
        break;
    }
    Mach_CalcWorkOffset(proc.CurTB);
}

void TJogMachinery::SetOriginAtHead() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const TPoint origin = Plus(proc.P1ABS, ShownHead());
    // The origin lies on whole machine steps.
    proc.P1ABS = Mach_StepsToMm(Mach_MmToSteps(origin));
    s.P0 = Minus(proc.P0ABS, proc.P1ABS);
    s.P1 = {};
    s.CurrentPos = DisplayOffset;
    Mach_SetCurrentPos(s.CurrentPos);
    Mach_CalcWorkOffset(proc.CurTB);
    ShowHeadPosition();
}

int TJogMachinery::SetHomeAtHead(bool keep_rotation) {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const TOriginRecord before = TOriginRecord::Of(s);
    if (!keep_rotation)
        ResetCorrections(false);
    const TPoint saved_position = s.CurrentPos;
    const TPoint p3 = s.P3, p4 = s.P4;
    SetOriginAtHead();
    if (RefusedBySoftLimit(proc.P1ABS, "P1", false) ||
        RefusedBySoftLimit(Plus(proc.P1ABS, proc.P2), "P2", false)) {
        RollBack(saved_position);
        return 0;
    }
    WarnOtherSide();
    const bool ask = keep_rotation || options_.AlwaysAskForP2 || !AutoAlignActive;
    const int answer = ask ? Ask(30010, platform::MB_YESNOCANCEL) : platform::IDYES;
    if (answer == platform::IDCANCEL) {
        RollBack(saved_position);
        return 0;
    }
    const bool to_p2 = answer == platform::IDYES;
    const TPoint target = AddDisplayOffset(proc.P2);
    if (to_p2 && RefusedByMachineLimit(Plus(proc.P1ABS, target))) {
        RollBack(saved_position);
        return 0;
    }
    // The machine counts from the new origin before the head goes on to P2.
    if (!HandOverOrigin(before))
        return 0;
    if (to_p2) {
        WaitAfter(Mach_MoveTo(target, s.CurrentPos));
        FollowUp(proc.JogStep);
        context_.ShowGuidance(machine::MessageText(30013));
        HomeStep = 1;
        context_.ShowSecondOriginButtons(false);
    }
    DerivePositions(p3, p4);
    ShowHeadPosition();
    return 1;
}

int TJogMachinery::MeasureP2Rotation() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    ShowHeadPosition();
    const TPoint measured = ShownHead();
    const TPoint p3 = s.P3, p4 = s.P4;
    if (Mach_CalcRotationFromP2(proc.P2, measured) == 0) {
        machine::ShowNumbered(30810, {}, "Error", platform::MB_OK | platform::MB_ICONERROR);
        return 0;
    }
    DerivePositions(p3, p4);
    context_.ShowGuidance(machine::MessageText(30014));
    HomeStep = 0;
    context_.ShowSecondOriginButtons(true);
    const TPoint target = AddDisplayOffset(proc.P1ABS);
    if (RefusedByMachineLimit(target))
        return 0;
    WaitAfter(Mach_MoveToAbs(target, s.P1, s.CurrentPos));
    ShowHeadPosition();
    FollowUp(proc.JogStep);
    return 1;
}

int TJogMachinery::SetHomeFromP3() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const TOriginRecord before = TOriginRecord::Of(s);
    ResetCorrections(proc.CROSSOPT != 0);
    TPoint& p3abs = s.Settings().Run.P3;
    const TPoint p3 = s.P3, p4 = s.P4;
    p3abs = Plus(proc.P1ABS, ShownHead());
    Mach_CalcWorkOffset(proc.CurTB);
    s.CurrentPos = AddDisplayOffset(p3);
    proc.P1ABS = Minus(p3abs, p3);
    s.P0 = Minus(proc.P0ABS, proc.P1ABS);
    s.P1 = {};
    proc.P4ABS = Plus(proc.P1ABS, p4);
    Mach_SetCurrentPos(s.CurrentPos);
    Mach_CalcWorkOffset(proc.CurTB);
    if (!HandOverOrigin(before))
        return 0;
    ShowHeadPosition();
    return 1;
}

void TJogMachinery::SetP3AtHead() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const TPoint old_p3 = s.P3;
    TPoint& p3abs = s.Settings().Run.P3;
    p3abs = Plus(proc.P1ABS, ShownHead());
    s.P3 = Minus(p3abs, proc.P1ABS);
    // P4 keeps its place against P3.
    s.P4 = Plus(s.P4, Minus(s.P3, old_p3));
    proc.P4ABS = Plus(proc.P1ABS, s.P4);
    ShowHeadPosition();
}

void TJogMachinery::SetRetreatAtHead() {
    machine::TMachineState& s = State();
    s.P0 = ShownHead();
    s.Proc.P0ABS = Plus(s.Proc.P1ABS, s.P0);
}

int TJogMachinery::TeachOriginAtHead() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    const TPoint saved_position = s.CurrentPos;
    const TPoint saved_taught = proc.ORGABS;
    const TOriginRecord before = TOriginRecord::Of(s);
    const TPoint p3 = s.P3, p4 = s.P4;
    const TPoint head = Plus(proc.P1ABS, s.CurrentPos);
    ResetCorrections(proc.CROSSOPT != 0);
    proc.ORGABS = Minus(head, DisplayOffset);
    Mach_CalcWorkOffset(proc.CurTB);
    const TPoint origin = Minus(s.Settings().Run.P3, p3);
    if (RefusedBySoftLimit(origin, "P1", false)) {
        proc.ORGABS = saved_taught;
        RollBack(saved_position);
        return 0;
    }
    proc.P1ABS = origin;
    const bool p2_refused = RefusedBySoftLimit(Plus(origin, proc.P2), "P2", false);
    if (!p2_refused)
        WarnOtherSide();
    // The head stays where it is, counted from the new origin.
    s.CurrentPos = Minus(head, proc.P1ABS);
    Mach_SetCurrentPos(s.CurrentPos);
    s.P0 = Minus(proc.P0ABS, proc.P1ABS);
    s.P1 = {};
    proc.P4ABS = Plus(proc.P1ABS, p4);
    Mach_CalcWorkOffset(proc.CurTB);
    // A P2 outside the soft limits is only warned: the origin stays, so the machine takes it.
    if (!HandOverOrigin(before))
        return 0;
    ShowHeadPosition();
    return p2_refused ? 0 : 1;
}

int TJogMachinery::TeachRotationTwoPoints() {
    machine::TMachineState& s = State();
    machine::TProcSection& proc = s.Proc;
    switch (HomeStep) {
    case 0:
        TeachPoint1 = TeachPoint2 = {};
        if (Ask(30825, platform::MB_YESNO) == platform::IDYES) {
            proc.CorrectDeg = 0;
            proc.CorrectCross = 90;
            Mach_CalcWorkOffset(proc.CurTB);
            context_.ShowGuidance(machine::MessageText(30826));
            context_.ShowSecondOriginButtons(false);
            HomeStep = 1;
        }
        break;
    case 1:
        TeachPoint1 = ShownHead();
        context_.ShowGuidance(machine::MessageText(30827));
        context_.ShowSecondOriginButtons(false);
        HomeStep = 2;
        break;
    default: {
        const TPoint head = Plus(proc.P1ABS, s.CurrentPos);
        const TPoint saved_position = s.CurrentPos;
        const TPoint saved_taught = proc.ORGABS;
        const double saved_rotation = proc.CorrectDeg;
        TeachPoint2 = ShownHead();
        // The angle runs along the axis in which the points lie further apart, from the
        // point with the smaller coordinate; a board line near the Y axis gives a small angle.
        const TPoint d = Minus(TeachPoint2, TeachPoint1);
        const bool along_y = std::fabs(d.y) > std::fabs(d.x);
        const bool forward = along_y ? d.y >= 0 : d.x >= 0;
        const TPoint v = forward ? d : TPoint{-d.x, -d.y};
        double angle = Atan2Deg(v.y, v.x);
        if ((angle >= 45 && angle <= 135) || (angle >= 225 && angle <= 315))
            angle -= 90;
        proc.CorrectDeg = angle;
        Mach_CalcWorkOffset(proc.CurTB);
        if (RefusedBySoftLimit(Minus(s.Settings().Run.P3, s.P3), "P1", false)) {
            proc.ORGABS = saved_taught;
            proc.CorrectDeg = saved_rotation;
            RollBack(saved_position);
            HomeStep = 0;
            return 0;
        }
        if (!RefusedBySoftLimit(Plus(proc.P1ABS, proc.P2), "P2", false))
            WarnOtherSide();
        s.CurrentPos = Minus(head, proc.P1ABS);
        Mach_SetCurrentPos(s.CurrentPos);
        context_.ShowGuidance(machine::MessageText(30828));
        context_.ShowSecondOriginButtons(true);
        HomeStep = 0;
        break;
    }
    }
    ShowHeadPosition();
    return 1;
}

void TJogMachinery::HomeButton() {
    const int method = State().Proc.Home;
    if (method == 1) {
        HomeStep == 0 ? SetHomeFromP3() : TeachRotationTwoPoints();
    } else if (method == 3) {
        if (HomeStep != 0 || TeachOriginAtHead() == 1)
            TeachRotationTwoPoints();
    } else {
        HomeStep == 0 ? SetHomeAtHead() : MeasureP2Rotation();
    }
    KeyReleased();
    FollowUp(State().Proc.JogStep);
}

void TJogMachinery::Home2Button() {
    const int method = State().Proc.Home;
    if (method == 1 || method == 3) {
        HomeStep = 0;
        TeachRotationTwoPoints();
    } else if (HomeStep == 0) {
        SetHomeKeepRotation();
    }
    KeyReleased();
    FollowUp(State().Proc.JogStep);
}

} // namespace manual
