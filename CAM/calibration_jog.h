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
enum class TJogDirection { Left, Right, Back, Prev };

// The jog routines of a Tarsis dialog over its jog step, rapid speed and position boxes: the
// manual values take no Z settings and the spindle speed within its range only, and there is
// no camera follow-up; changes_atc: the dialog changes the tool in the spindle.
std::unique_ptr<manual::TJogMachinery> MakeTarsisJog(manual::TJogContext& context,
                                                     QLineEdit* jog_step, QLineEdit* rapid_speed,
                                                     QLineEdit* x, QLineEdit* y, int mode,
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

private:
    void Finish(int result);

    manual::TJogMachinery& jog_;
};

} // namespace tarsis
