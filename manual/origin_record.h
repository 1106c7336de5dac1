#pragma once

// What an origin procedure changes besides the work origin and the head's position: the points
// that follow the origin and the board's corrections, kept from the procedure's start so that
// a procedure whose new origin the machine refused leaves them as they were.

#include "machine/machine_state.h"

namespace manual {

struct TOriginRecord {
    machine::TPoint P3Abs, P4Abs, Taught;
    double CorrectDeg = 0;
    double CorrectCross = 90;

    static TOriginRecord Of(const machine::TMachineState& s) {
        return {s.Settings().Run.P3, s.Proc.P4ABS, s.Proc.ORGABS, s.Proc.CorrectDeg,
                s.Proc.CorrectCross};
    }
    void RestoreTo(machine::TMachineState& s) const {
        s.Settings().Run.P3 = P3Abs;
        s.Proc.P4ABS = P4Abs;
        s.Proc.ORGABS = Taught;
        s.Proc.CorrectDeg = CorrectDeg;
        s.Proc.CorrectCross = CorrectCross;
    }
};

} // namespace manual
