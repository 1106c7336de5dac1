#pragma once

// Where a simulated machine's head stands, as a road reads it back from the machine's own log:
// from the seeds' simulated machine (its step positions, Y counted towards the user) or from
// the simulated GRBL controller (the end of the last move it completed, machine millimetres).
// Both give the same point: millimetres from the machine's origin in the program's axes, Y up,
// so that one camera follows the head of either.

#include <functional>
#include <ostream>

#include "machine_track.h"

namespace road {

class RoadMachine;
class RoadGrblController;

struct HeadPoint {
    double x = 0;
    double y = 0;
    bool operator==(const HeadPoint& other) const { return x == other.x && y == other.y; }
    bool operator!=(const HeadPoint& other) const { return !(*this == other); }
};

inline void PrintTo(const HeadPoint& p, std::ostream* out) {
    *out << "(" << p.x << ", " << p.y << " mm)";
}

// The head's position now, as the machine's log says; asked from the follower's thread.
using HeadSource = std::function<HeadPoint()>;

// A step position of the seeds' machine as a head point.
HeadPoint HeadAtSteps(const StepPoint& steps);

// The machine's head, by the commands it received; the machine outlives the source.
HeadSource HeadOf(const RoadMachine& machine);
// The controller's head, by the moves it completed (its origin before the first move).
HeadSource HeadOf(const RoadGrblController& controller);

} // namespace road
