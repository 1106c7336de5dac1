#pragma once

// One jog step: where a press of an XY jog button takes the head. Left and right run along X;
// "back" (away from the user) is +Y in the CAD axes, "prev" (towards the user) -Y. Every dialog
// that jogs, the calibration program's included, forms its target here.

#include "machine/machine_state.h"

namespace manual {

enum class TJogDirection { Left, Right, Back, Prev };

inline machine::TPoint JogStepTarget(const machine::TPoint& from, TJogDirection direction,
                                     double mm) {
    machine::TPoint target = from;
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
    return target;
}

} // namespace manual
