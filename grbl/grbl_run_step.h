#pragma once

// One line of a machining run as the GRBL run machine streams it: a move (rapid or fed) to a
// work point, the spindle or a dwell, with the head's place and the spindle's speed before it,
// so that a line a stop left undone can be cut again. The lines a stop left live with the
// machine (TGrblMachine::LinesToResume), which outlasts the run that stopped.

#include "grbl/grbl_axes.h"

#include <optional>
#include <vector>

namespace grbl {

struct TRunStep {
    enum class TKind { Rapid, Cut, Spindle, Dwell } Kind = TKind::Rapid;
    std::optional<double> X, Y, Z;
    double Feed = 0;
    int Speed = 0; // thousands of rpm, 0 off
    double Seconds = 0;
    TAxes Before;
    int SpeedBefore = 0;
};

using TRunSteps = std::vector<TRunStep>;

} // namespace grbl
