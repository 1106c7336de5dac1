#pragma once

// The board's surface probed point by point over the machine link, for a height map: the
// head up, a rapid move to the point (document millimetres, as the run's moves take them) and
// the machine's surface check there. A height is how far the surface lies above where the
// machine line expects it (its board thickness and bed): 0 on a board that is as the line
// says, positive where it is higher; the run's cut level follows the same heights
// (TRunMachine::SetCutLevel). A surface check the machine refuses finds no surface there.

#include "machine/machine_state.h"
#include "mware/height_map_probe.h"

namespace machine_run {

class TLinkSurfaceProbe {
public:
    // Connects to the machine line; 0 or the link's result code.
    int Open();
    // The head up and the link closed.
    int Close();
    // The surface at the point; a failure (not the refused check) gives the link's result code
    // in `code` and what happened in the reason (RunFaultText).
    mware::probe_result ProbeAt(double x, double y, int& code);

private:
    machine::TPoint current_;
};

} // namespace machine_run
