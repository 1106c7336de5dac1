#pragma once

// The routines through which a dialog moves the machine by hand. Every dialog owns one
// instance, whose private state (the display offset, the pending camera shift, the step of
// the origin procedures, the automatic alignment flag and the teaching points) lives as long
// as the instance; the shared machine state is the machine layer's. Every move that leaves the
// head's frame is tested against the machine's range first, and every typed value is checked
// before anything is sent.

#include "machine/machine_state.h"
#include "manual/jog_context.h"
#include "manual/jog_options.h"
#include "manual/jog_step.h"
#include "manual/manual_boxes.h"
#include "manual/origin_record.h"

#include <string>

namespace manual {

using machine::TPoint;

// The buttons the keyboard jog presses.
enum class TJogButton { None, Up, Down, Left, Right, Back, Prev, Ok, Cancel };

// The XY direction of a jog button; false for a button that jogs no axis in XY.
inline bool JogDirectionOf(TJogButton button, TJogDirection& direction) {
    switch (button) {
    case TJogButton::Left:
        direction = TJogDirection::Left;
        return true;
    case TJogButton::Right:
        direction = TJogDirection::Right;
        return true;
    case TJogButton::Back:
        direction = TJogDirection::Back;
        return true;
    case TJogButton::Prev:
        direction = TJogDirection::Prev;
        return true;
    default:
        return false;
    }
}

// Stored positions the head can be sent to.
enum class TStoredPosition { Retreat, P1, P2, P3, P4, TaughtOrigin };

// Directions of the diagonal jog.
enum class TDiagonal { UpperLeft, UpperRight, LowerLeft, LowerRight };

class TJogMachinery {
public:
    TJogMachinery(TJogContext& context, TManualBoxes boxes, TJogOptions options = {});

    // Private state of the dialog.
    TPoint DisplayOffset;
    bool CameraShiftPending = false;
    int HomeStep = 0;
    int AutoAlignActive = 0;
    TPoint TeachPoint1, TeachPoint2;
    int DialogMode = 1;
    // The shot count of the dialogs that take one.
    int ShotCount = 1;

    const TJogOptions& Options() const { return options_; }

    // Display offset arithmetic.
    TPoint AddDisplayOffset(const TPoint& p) const;
    TPoint SubtractDisplayOffset(const TPoint& p) const;

    // The X and Y boxes show the head (or, with the camera view, the camera) position.
    void ShowHeadPosition();
    // Reads, checks and takes over the numeric boxes: 0 all taken, 1 after an error box (the
    // box is focused; the boxes before it stay taken).
    int ApplyManualSettings();
    // Fills the numeric boxes from the machine state.
    void FillBoxes();

    // The machine's own test of a move by hand (machine/machine_interface.h, TMachineJog):
    // true when it refused the absolute point and told the user why.
    static bool RefusedByMachineLimit(const TPoint& absolute);

    // Jog one step (Left, Right, Back, Prev) or along a diagonal.
    void Jog(TJogButton direction);
    void JogDiagonal(TDiagonal direction);
    void HeadUp();
    void HeadDown();
    void HeadMiddle();
    void MoveToStored(TStoredPosition position);
    // Camera view on or off; 1 done, 0 refused.
    int ToggleCameraView();
    void SelectTopSide();
    void SelectBottomSide();
    void ChangeAtcNumber();
    // The camera shift of head down with the camera view on: the tool to where the camera
    // looked, the shown position unchanged; false when the range test refused it.
    bool ShiftCameraToTool();
    // Its way back after the head rose: the camera over the point the tool was on (range
    // tested when asked); false when refused.
    bool ShiftCameraBack(bool test_limits);

    // The origin procedures (origin_procedures.cpp). The HOME and HOME2 buttons run the step
    // of the origin method that is due; the others are their parts. Those giving int return
    // 1 when done, 0 after a refusal (the origin as it was).
    void HomeButton();
    void Home2Button();
    void SetOriginAtHead();
    int SetHomeAtHead(bool keep_rotation = false);
    int SetHomeKeepRotation() { return SetHomeAtHead(true); }
    int MeasureP2Rotation();
    int SetHomeFromP3();
    void SetP3AtHead();
    void SetRetreatAtHead();
    int TeachOriginAtHead();
    int TeachRotationTwoPoints();

    // Keyboard jog: the button that a key press stands for (None for a repeat of the held key
    // or for a jog key outside the jog frame); KeyReleased forgets the held key.
    TJogButton KeyPressed(int key, bool cursor_in_jog_frame);
    void KeyReleased() { remembered_key_ = 0; }

    // The machine state of the machine layer.
    static machine::TMachineState& State() { return machine::MachineState(); }

private:
    int ApplyZSettings();
    // The head as displayed: the camera's point while the camera view is on.
    TPoint ShownHead() const { return SubtractDisplayOffset(State().CurrentPos); }
    bool RefusedBySoftLimit(const TPoint& absolute, const char* name, bool other_side);
    void WarnOtherSide();
    void RollBack(const TPoint& saved_position);
    // The machine takes the origin the procedure set; false when it refused it (told): the
    // points and corrections in the record come back, the origin is the machine's.
    bool HandOverOrigin(const TOriginRecord& before);
    // The board's side chosen in the dialog; the side as it was when the machine refused the
    // origin that moved with it.
    void SelectSide(int side);
    // P3 and P4 follow a new origin as the origin method says.
    void DerivePositions(const TPoint& p3, const TPoint& p4);
    void MoveRelative(const TPoint& target, double follow_up_distance);
    void FollowUp(double distance);
    bool CameraViewOn() const { return State().CAMERAON != 0; }

    TJogContext& context_;
    TManualBoxes boxes_;
    TJogOptions options_;
    int remembered_key_ = 0;
};

// Waits after a move that succeeded (the machine executes its queue first).
int WaitAfter(int result);

} // namespace manual
