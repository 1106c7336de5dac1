/*
 * Turns jog buttons, stored positions, head levels and the camera switch into machine moves. A
 * typical command takes over the typed boxes, works out a target, has the machine test its range,
 * moves, and then refreshes the position, the key guard and the main view. DisplayOffset is the
 * distance from the shown point to the head: the camera offset while the camera looks at the
 * point, zero while the tool stands there. CameraShiftPending marks that the tool has taken the
 * camera's place for lowering and the camera must go back later.
 */
#include "manual/jog_machinery.h"

#include "machine/machine_geometry.h"
#include "machine/machine_messages.h"
#include "machine/machine_operations.h"
#include "manual/point_sums.h"
#include "platform/user_services.h"
#include "usrcl/math/pi.h"

#include <QLineEdit>

#include <algorithm>
#include <cmath>

namespace manual {
namespace {

constexpr int kCameraViewNeedsHeadUp = 35104;

QString Fixed(double value) {
    return QString::asprintf("%#.4lf", value);
}

void SetText(QLineEdit* box, const QString& text) {
    if (box)
        box->setText(text);
}

} // namespace

// A failed move is not waited for; its code is passed on. Otherwise the result of the wait counts.
int WaitAfter(int result) {
    return result == 0 ? Mach_WaitPend(machine::kWaitAfterMove) : result;
}

TJogMachinery::TJogMachinery(TJogContext& context, TManualBoxes boxes, TJogOptions options)
    : context_(context), boxes_(boxes), options_(options) {}

TPoint TJogMachinery::AddDisplayOffset(const TPoint& p) const {
    return Plus(p, DisplayOffset);
}

TPoint TJogMachinery::SubtractDisplayOffset(const TPoint& p) const {
    return Minus(p, DisplayOffset);
}

void TJogMachinery::ShowHeadPosition() {
    const TPoint shown = SubtractDisplayOffset(State().CurrentPos);
    SetText(boxes_.PositionX, Fixed(context_.ToDisplay(shown.x)));
    SetText(boxes_.PositionY, Fixed(context_.ToDisplay(shown.y)));
    if (boxes_.PositionZ) {
        const machine::TMachineState& s = State();
        const machine::TProcSection& p = s.Proc;
        // The head state serves as an index into ZLevel, so it is kept inside the table.
        const int level = std::clamp<int>(s.HeadState, 0, machine::kZLevels - 1);
        // The height is shown relative to the cutting level. With ZposInf[0] 40, board 1.6,
        // underlay 1 and depth 0.2 that level is 40 - 2.4 = 37.6, so a head at 37.6 shows 0 and
        // one at 30 shows -7.6.
        const double cut_level = p.ZposInf[0] - (p.BoardT + p.SuteAtu - p.CutDepth);
        const double height = Mach_ZStepsToMm(s.ZLevel[level]) - cut_level;
        SetText(boxes_.PositionZ, Fixed(context_.ToDisplay(height)));
    }
}

void TJogMachinery::FillBoxes() {
    const machine::TProcSection& proc = State().Proc;
    SetText(boxes_.JogStep, Fixed(context_.ToDisplay(proc.JogStep)));
    SetText(boxes_.RapidSpeed, Fixed(context_.ToDisplay(proc.RapidSpeed)));
    SetText(boxes_.ProcSpeed, Fixed(context_.ToDisplay(proc.ProcSpeed)));
    SetText(boxes_.DrillWait, QString::number(proc.DrillWait));
    SetText(boxes_.SpindleSpeed, QString::number(proc.OderRPM));
    SetText(boxes_.ShotCount, QString::number(ShotCount));
    if (!options_.TakesZSettings)
        return;
    SetText(boxes_.Atc, QString::number(proc.CurATC));
    SetText(boxes_.BoardThickness, Fixed(context_.ToDisplay(proc.BoardT)));
    SetText(boxes_.Underlay, Fixed(context_.ToDisplay(proc.SuteAtu)));
    SetText(boxes_.CutDepth, Fixed(context_.ToDisplay(proc.CutDepth)));
    SetText(boxes_.ZSpeed1, Fixed(context_.ToDisplay(proc.ZSpeed1)));
    SetText(boxes_.ZSpeed2, Fixed(context_.ToDisplay(proc.ZSpeed2)));
    SetText(boxes_.CameraHeight, Fixed(context_.ToDisplay(proc.CMRHEIGHT)));
}

bool TJogMachinery::RefusedByMachineLimit(const TPoint& absolute) {
    return Mach_JogRefused(absolute);
}

void TJogMachinery::FollowUp(double distance) {
    if (!options_.CameraFollowUp)
        return;
    context_.TraceMainView();
    context_.AutoSnapShot(distance);
}

// The target counts from P1, while the range test wants an absolute point: with P1ABS at x 50, a
// target of x 10 is tested as 60. After a refusal the remembered key stays, so repeats of a held
// key remain ignored; after a move it is forgotten and the key can jog again.
void TJogMachinery::MoveRelative(const TPoint& target, double follow_up_distance) {
    machine::TMachineState& s = State();
    if (RefusedByMachineLimit(Plus(s.Proc.P1ABS, target)))
        return;
    Mach_Jog(target, s.CurrentPos);
    ShowHeadPosition();
    KeyReleased();
    FollowUp(follow_up_distance);
}

// The boxes are taken over first, so a step just typed already applies to this jog.
void TJogMachinery::Jog(TJogButton direction) {
    if (ApplyManualSettings() != 0)
        return;
    TJogDirection along;
    if (!JogDirectionOf(direction, along))
        return;
    const machine::TMachineState& s = State();
    const double step = s.Proc.JogStep;
    MoveRelative(JogStepTarget(s.CurrentPos, along, step), step);
}

void TJogMachinery::JogDiagonal(TDiagonal direction) {
    if (ApplyManualSettings() != 0)
        return;
    const machine::TMachineState& s = State();
    const double step = s.Proc.JogStep;
    // The step is measured along the diagonal: a step of 1 mm moves each axis by about 0.7071 mm.
    const double along = step * std::cos(usrcl::math::kPi / 4);
    const bool left = direction == TDiagonal::UpperLeft || direction == TDiagonal::LowerLeft;
    const bool upper = direction == TDiagonal::UpperLeft || direction == TDiagonal::UpperRight;
    const TPoint target{s.CurrentPos.x + (left ? -along : along),
                        s.CurrentPos.y + (upper ? along : -along)};
    MoveRelative(target, step);
}

// P2 and P4 are stored relative to P1 and go through MoveRelative, which adds P1ABS for the test;
// the other positions are absolute and are tested as they stand. Adding the display offset brings
// the camera over the point while its view is on: with an offset of x 30 and P2 at x 10 the head
// goes to 40 and the box shows 10.
void TJogMachinery::MoveToStored(TStoredPosition position) {
    if (ApplyManualSettings() != 0)
        return;
    machine::TMachineState& s = State();
    const TPoint zero;
    const TPoint p3abs = s.Settings().Run.P3;
    // A fixed figure reported to the follow-up in place of the real travel; the taught origin
    // reports the jog step instead.
    double follow_up = 1000;
    switch (position) {
    case TStoredPosition::P2:
        MoveRelative(AddDisplayOffset(s.Proc.P2), follow_up);
        return;
    case TStoredPosition::P4:
        MoveRelative(AddDisplayOffset(s.P4), follow_up);
        return;
    default:
        break;
    }
    TPoint target;
    TPoint origin = zero;
    switch (position) {
    case TStoredPosition::Retreat:
        target = AddDisplayOffset(s.Proc.P0ABS);
        break;
    case TStoredPosition::P1:
        target = AddDisplayOffset(s.Proc.P1ABS);
        origin = s.P1;
        break;
    case TStoredPosition::P3:
        target = AddDisplayOffset(p3abs);
        break;
    case TStoredPosition::TaughtOrigin:
        target = AddDisplayOffset(s.Proc.ORGABS);
        origin = s.P1;
        follow_up = s.Proc.JogStep;
        break;
    default:
        return;
    }
    if (RefusedByMachineLimit(target))
        return;
    WaitAfter(Mach_MoveToAbs(target, origin, s.CurrentPos));
    ShowHeadPosition();
    KeyReleased();
    if (position != TStoredPosition::Retreat)
        FollowUp(follow_up);
}

// With a camera offset of x 30 and the head at 40, the box shows 10. The head moves to 10 and the
// offset becomes zero, so the box still shows 10.
bool TJogMachinery::ShiftCameraToTool() {
    machine::TMachineState& s = State();
    const TPoint shift = Negated(s.Proc.CMROFFST);
    const TPoint target = Plus(s.CurrentPos, shift);
    if (RefusedByMachineLimit(Plus(s.Proc.P1ABS, target)))
        return false;
    WaitAfter(Mach_MoveTo(target, s.CurrentPos));
    CameraShiftPending = true;
    DisplayOffset = {};
    return true;
}

// The reverse: from 10 the head returns to 40 and the offset is 30 again. After a refusal the
// offset and the flag are unchanged, so the shift stays pending.
bool TJogMachinery::ShiftCameraBack(bool test_limits) {
    machine::TMachineState& s = State();
    const TPoint target = Plus(s.CurrentPos, s.Proc.CMROFFST);
    if (test_limits && RefusedByMachineLimit(Plus(s.Proc.P1ABS, target)))
        return false;
    DisplayOffset = s.Proc.CMROFFST;
    WaitAfter(Mach_MoveTo(target, s.CurrentPos));
    CameraShiftPending = false;
    return true;
}

// Unlike the other head moves, this one goes on after a rejected box: a typing error does not keep
// the head down.
void TJogMachinery::HeadUp() {
    ApplyManualSettings();
    machine::TMachineState& s = State();
    // Level 1 is the camera's working level, used only with the view on and a camera height set;
    // otherwise the head rises fully to 0.
    const int wanted =
        options_.HeadUpToCameraLevel && CameraViewOn() && s.Proc.CMRHEIGHT > 0 ? 1 : 0;
    bool raised = false;
    if (s.HeadState != wanted) {
        const int result = Mach_HeadUp(wanted, 0);
        WaitAfter(result);
        raised = result == 0;
    }
    // The sideways move back is made only if the raise was accepted, so a refused raise does not
    // drag a lowered tool across the board.
    if (raised && CameraShiftPending && CameraViewOn() && !ShiftCameraBack(true))
        return;
    ShowHeadPosition();
    KeyReleased();
    FollowUp(s.Proc.JogStep);
}

void TJogMachinery::HeadDown() {
    if (ApplyManualSettings() != 0)
        return;
    machine::TMachineState& s = State();
    if (s.HeadState == 2)
        return;
    // The user is asked only if the dialog has this warning and the spindle stands; a no ends the
    // command before anything moves.
    if (options_.WarnsSpindleStopped && !s.SpindleOn && !context_.AskForceHeadDown())
        return;
    // The tool takes the camera's place before the head goes down. If the middle position already
    // did this, the pending flag prevents a second shift.
    if (!CameraShiftPending && CameraViewOn() && !ShiftCameraToTool())
        return;
    // From the top the head goes through level 1 to level 2. If the first command fails, the
    // second is not sent.
    int result = 0;
    if (s.HeadState == 0)
        result = Mach_HeadDown(1, 0);
    if (result == 0)
        WaitAfter(Mach_HeadDown(2, 0));
    ShowHeadPosition();
    KeyReleased();
}

void TJogMachinery::HeadMiddle() {
    if (ApplyManualSettings() != 0)
        return;
    machine::TMachineState& s = State();
    // Only a head coming from the top needs the shift. One rising from level 2 keeps its place and
    // any pending shift.
    if (s.HeadState == 0 && !CameraShiftPending && CameraViewOn() && !ShiftCameraToTool())
        return;
    int result = 0;
    if (s.HeadState == 0)
        result = Mach_HeadDown(1, 0);
    else if (s.HeadState == 2)
        result = Mach_HeadUp(1, 0);
    WaitAfter(result);
    ShowHeadPosition();
    KeyReleased();
}

int TJogMachinery::ToggleCameraView() {
    machine::TMachineState& s = State();
    const bool on = CameraViewOn();
    // Level 2 blocks switching in both directions; dialogs that need the head up refuse level 1 as
    // well.
    if (s.HeadState == 2 || (options_.CameraNeedsHeadUp && s.HeadState != 0)) {
        // The controls are set back to the state that still holds, since the click may already
        // have changed them.
        context_.CameraViewChanged(on);
        machine::ShowNumbered(kCameraViewNeedsHeadUp, {}, "Warning",
                              platform::MB_OK | platform::MB_ICONWARNING);
        return 0;
    }
    const bool camera_level = !options_.CameraNeedsHeadUp;
    if (!on) {
        const TPoint target = Plus(s.CurrentPos, s.Proc.CMROFFST);
        if (RefusedByMachineLimit(Plus(s.Proc.P1ABS, target))) {
            context_.CameraViewChanged(false);
            return 0;
        }
        s.CAMERAON = 1;
        DisplayOffset = s.Proc.CMROFFST;
        WaitAfter(Mach_MoveTo(target, s.CurrentPos));
        // The head goes to level 1 only if the machine accepted the camera level.
        if (camera_level && Mach_SetCameraLevel(1) == 0)
            WaitAfter(Mach_HeadDown(1, 0));
        context_.CameraViewChanged(true);
    } else {
        // Taking the offset away brings the tool to where the camera looked: head 40, offset 30,
        // target 10.
        const TPoint target = Minus(s.CurrentPos, s.Proc.CMROFFST);
        if (RefusedByMachineLimit(Plus(s.Proc.P1ABS, target))) {
            context_.CameraViewChanged(true);
            return 0;
        }
        context_.CameraViewChanged(false);
        const auto leave_camera_level = [camera_level] {
            if (camera_level && Mach_SetCameraLevel(0) == 0)
                Mach_HeadUp(0, 0);
        };
        // The option decides whether the head leaves the camera level before or after the sideways
        // move; exactly one of the two calls runs.
        if (!options_.CameraOffMovesFirst)
            leave_camera_level();
        WaitAfter(Mach_MoveTo(target, s.CurrentPos));
        if (options_.CameraOffMovesFirst)
            leave_camera_level();
        s.CAMERAON = 0;
        DisplayOffset = {};
    }
    ShowHeadPosition();
    return 1;
}

void TJogMachinery::SelectTopSide() {
    SelectSide(0);
}

void TJogMachinery::SelectBottomSide() {
    SelectSide(1);
}

// The dialog shows the new side before the machine is asked, so the old side is read first and
// shown again after a refusal.
void TJogMachinery::SelectSide(int side) {
    const int before = State().Proc.CurTB;
    context_.SideChanged(side);
    if (Mach_ChangeSide(side) != 0)
        context_.SideChanged(before);
    ShowHeadPosition();
}

void TJogMachinery::ChangeAtcNumber() {
    if (!options_.ChangesAtc || !context_.ChangeAtcDialog())
        return;
    machine::TMachineState& s = State();
    SetText(boxes_.Atc, QString::number(s.Proc.CurATC));
    // Lowers the head to the camera level only from the top; at any other level it stays.
    if (options_.AtcChangeLowersHead && CameraViewOn() && s.HeadState == 0)
        Mach_HeadDown(1, 0);
}

TJogButton TJogMachinery::KeyPressed(int key, bool cursor_in_jog_frame) {
    TJogButton button = TJogButton::None;
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        button = TJogButton::Ok;
        break;
    case Qt::Key_Escape:
        button = TJogButton::Cancel;
        break;
    case Qt::Key_PageUp:
        button = TJogButton::Up;
        break;
    case Qt::Key_PageDown:
        button = TJogButton::Down;
        break;
    case Qt::Key_Left:
        button = TJogButton::Left;
        break;
    case Qt::Key_Up:
        button = TJogButton::Back;
        break;
    case Qt::Key_Right:
        button = TJogButton::Right;
        break;
    case Qt::Key_Down:
        button = TJogButton::Prev;
        break;
    default:
        return TJogButton::None;
    }
    // Ok and Cancel work wherever the cursor is. A jog key outside the frame is not remembered, so
    // it counts once the cursor is inside.
    const bool anywhere = button == TJogButton::Ok || button == TJogButton::Cancel;
    if (!anywhere && !cursor_in_jog_frame)
        return TJogButton::None;
    // A held key repeats: only its first press counts.
    if (key == remembered_key_)
        return TJogButton::None;
    // Only the latest key is kept: pressing another key in between makes the first one count
    // again.
    remembered_key_ = key;
    return button;
}

} // namespace manual
