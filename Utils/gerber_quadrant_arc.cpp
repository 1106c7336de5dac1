#include "Utils/gerber_quadrant_arc.h"

#include <cmath>

#include "usrcl/geometric2/arc_sweep.h"

namespace cutils {

namespace {

constexpr double kQuarterTurn = 1.5707963267948966;
// Points closer than this are one point: an arc between them has no length.
constexpr double kSamePoint = 1e-9;
// A candidate whose distances to start and end differ by more than this share of its radius
// (beyond the rounding) is no centre of the arc at all: the sweep alone tells the centre of a
// sound arc, this bound keeps a far-off candidate out when the offsets fit none, while
// hand-made arcs whose ends miss their circle by a third of its radius still draw as arcs.
constexpr double kMismatchShare = 0.5;
// The rounding of both ends to the format's digits, in steps of its last digit.
constexpr double kRoundingSteps = 4.0;

// The sweep from the direction of the start to that of the end about (cx, cy), in the
// drawing direction, in [0, 2pi).
double sweep_about(double cx, double cy, double sx, double sy, double ex, double ey,
                   bool clockwise) {
    const double a0 = std::atan2(sy - cy, sx - cx);
    const double a1 = std::atan2(ey - cy, ex - cx);
    return usrcl::geometric::sweep_within_turn(clockwise ? a0 - a1 : a1 - a0);
}

// How much farther from the centre one end lies than the other.
double radius_mismatch(double cx, double cy, double sx, double sy, double ex, double ey) {
    return std::fabs(std::hypot(sx - cx, sy - cy) - std::hypot(ex - cx, ey - cy));
}

} // namespace

bool SingleQuadrantCentre(double sx, double sy, double ex, double ey, double i, double j,
                          bool clockwise, double step, double& cx, double& cy) {
    if (std::fabs(sx - ex) < kSamePoint && std::fabs(sy - ey) < kSamePoint)
        return false;
    constexpr double kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    bool found = false;
    double best = 0;
    for (const auto& sign : kSigns) {
        const double x = sx + sign[0] * std::fabs(i);
        const double y = sy + sign[1] * std::fabs(j);
        const double radius = std::fmin(std::hypot(sx - x, sy - y), std::hypot(ex - x, ey - y));
        if (!(radius > kSamePoint))
            continue;
        // Rounding of the ends turns the chord by up to about two steps over the radius.
        const double limit = kQuarterTurn + (2 * step + kSamePoint) / radius;
        if (!(sweep_about(x, y, sx, sy, ex, ey, clockwise) <= limit))
            continue;
        const double mismatch = radius_mismatch(x, y, sx, sy, ex, ey);
        if (mismatch > kMismatchShare * radius + kRoundingSteps * step + kSamePoint)
            continue;
        if (!found || mismatch < best) {
            cx = x;
            cy = y;
            best = mismatch;
            found = true;
        }
    }
    return found;
}

void UnstatedQuadrantCentre(double sx, double sy, double ex, double ey, double i, double j,
                            bool clockwise, double step, double& cx, double& cy) {
    cx = sx + i;
    cy = sy + j;
    double qx = 0, qy = 0;
    if (SingleQuadrantCentre(sx, sy, ex, ey, i, j, clockwise, step, qx, qy) &&
        radius_mismatch(qx, qy, sx, sy, ex, ey) <=
            radius_mismatch(cx, cy, sx, sy, ex, ey) + kRoundingSteps * step + kSamePoint) {
        cx = qx;
        cy = qy;
    }
}

} // namespace cutils
