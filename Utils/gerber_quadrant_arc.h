#pragma once

// The centre of a Gerber arc by its quadrant mode. In single-quadrant mode (G74) the offsets I
// and J carry no sign, so the centre is one of the four points start + (+-I, +-J): the one about
// which the arc, drawn in its direction, spans at most a quarter turn and whose distances to
// start and end differ least. Which one that is depends on where the arc lies on its circle,
// not only on where the end lies from the start: an arc across an axis (from -30 to +30
// degrees) has its start and end on one vertical line and its centre to the side.
//
// A file that states neither G74 nor G75 leaves the mode open (the format asks for one before
// the first arc). Files of the time when the single quadrant was the default write quarter arcs
// with unsigned offsets and no mode, and writers that meant multi-quadrant arcs write signed
// offsets: such an arc takes the single-quadrant centre when that one fits the arc's circle as
// well as start + (I, J) does, else start + (I, J). An arc of at most a quarter turn with signed
// offsets has the same centre either way, and a longer one has no single-quadrant centre.
// The engine reads such files by the same rule, so both readings agree.

namespace cutils {

enum TArcQuadrantMode {
    qmMulti,    // G75: signed offsets
    qmSingle,   // G74: unsigned offsets, at most a quarter turn
    qmUnstated, // no G74 or G75 yet
};

// The single-quadrant centre of the arc from (sx, sy) to (ex, ey); `step` is one unit of the
// format's last digit in the points' unit (the rounding that may carry a quarter arc a little
// past a quarter turn). False when start and end coincide (a zero-length arc, not a full circle
// in this mode) or when no candidate spans at most a quarter turn with its distances to start
// and end within half its radius of each other.
bool SingleQuadrantCentre(double sx, double sy, double ex, double ey, double i, double j,
                          bool clockwise, double step, double& cx, double& cy);

// The centre of an arc of a file that has stated no quadrant mode (the rule above).
void UnstatedQuadrantCentre(double sx, double sy, double ex, double ey, double i, double j,
                            bool clockwise, double step, double& cx, double& cy);

} // namespace cutils
