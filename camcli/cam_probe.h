#pragma once

// qxpath-cam --probe PORT --area X0,Y0,X1,Y1 [--spacing MM] [--margin MM] --out MAP: the height
// map of a blank probed point by point with G38.2 on the GRBL controller on the port. The grid
// covers the area grown by the margin, in the program's (work) coordinates, with the probe's
// touch in work Z: the map then levels the programs written for the same work origin. Each
// point is approached at a clearance above work Z 0 and probed down to a depth below it; one
// line of progress a point; a point where the probe touches nothing stops the probing with its
// coordinates; Ctrl-C stops it between two points. The map is written (atomically) only when
// every point is measured.

#include "gcode/cli/cam_options.h"

#include <ostream>

namespace cam_cli {

// How the probe moves, in work millimetres and mm/min.
struct TProbeMotion {
    double clearance = 2.0; // above work Z 0, between points
    double lowest = -3.0;   // the probe's search ends here
    double feed = 100.0;
};

// Returns 0 when the map is written, 1 on a failure (its message on errors), kExitStopped when
// the user stopped it.
int RunProbe(const TCamOptions& options, std::ostream& out, std::ostream& errors,
             const TProbeMotion& motion = {});

} // namespace cam_cli
