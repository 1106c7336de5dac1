#pragma once

// The jog press of Tarsis's dialogs: a step in millimetres from the jog step box (checked), a
// fixed 0.1 or 1 mm, or 1, 20 or 100 machine steps; a millimetre target outside the machine's
// travel is refused with message 32030 ("Manual") before anything is sent.

#include "machine/machine_state.h"
#include "manual/jog_machinery.h"

#include <functional>
#include <memory>

class QLineEdit;

namespace tarsis {

enum class TJogUnit { Millimetre, TenthMillimetre, OneMillimetre, Pulse1, Pulse20, Pulse100 };
using manual::TJogDirection;

// The jog routines of a Tarsis dialog over the boxes it has: the manual values within the
// calibration program's fixed ranges (drill waits from 100 ms, a shot count, the spindle speed
// within its range only, the camera height), no camera follow-up, and the camera view left
// by moving first; changes_atc: the dialog changes the tool in the spindle.
std::unique_ptr<manual::TJogMachinery> MakeTarsisJog(manual::TJogContext& context,
                                                     const manual::TManualBoxes& boxes, int mode,
                                                     bool changes_atc);

class TCalibrationJog {
public:
    explicit TCalibrationJog(manual::TJogMachinery& jog) : jog_(jog) {}

    TJogUnit Unit = TJogUnit::Millimetre;
    // Runs after every move, made or not (the display is refreshed before).
    std::function<void()> AfterMove;

    void Press(TJogDirection direction);
    // The step of the jog unit: millimetres (from the checked boxes for "mm") or machine
    // steps (pulses); false when a box was refused (reported, nothing to move).
    bool Step(double& mm, int& pulses);
    // A move of mm in the direction, without the boxes.
    void PressFixed(TJogDirection direction, double mm);
    // A relative move by steps; the current position is recomputed from the step position.
    void MoveSteps(int dx, int dy);
    // To a target relative to the work origin, refused outside the machine's travel.
    void MoveTo(const machine::TPoint& target);

    // "Z-" (up) and "Z+" (down): both Z levels moved by the jog step, the head following.
    // Away from the cut level ask_relative is asked first whether to move from the head's
    // present height (false ends it).
    void RelativeZ(bool up, const std::function<bool()>& ask_relative);
    // The spindle on with the spindle speed, or off, once the boxes were taken.
    void Spindle(bool on);
    // The machine's origin return and the work offset of the side.
    void ReturnToOrigin();
    // The retreat position P0 at the head (no machine command).
    void SetRetreatAtHead();

private:
    void Finish(int result);

    manual::TJogMachinery& jog_;
};

} // namespace tarsis
