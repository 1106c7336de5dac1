#include "engine/gerber/rs_quadrant_arc.h"

#include "engine/element/angles.h"
#include "usrcl/geometric2/arc_sweep.h"

#include <cmath>

namespace {

// Points closer than this are one point: an arc between them has no length.
constexpr double kSamePoint = 1e-9;
// A candidate whose distances to start and end differ by more than this share of its radius
// (beyond the rounding) is no centre of the arc at all. The sweep alone tells the centre of a
// sound arc; this bound only keeps a far-off candidate out when the file's offsets fit none,
// while hand-made arcs whose ends miss their circle by a third of its radius still draw as
// arcs, which the reader's radius check then repairs.
constexpr double kMismatchShare = 0.5;

// The sweep from the direction of `from` to the direction of `to` about the centre, in the
// drawing direction, in [0, 2pi).
double sweep_about(pt_t centre, pt_t from, pt_t to, int32_t dir) {
    const double a0 = std::atan2(from.y - centre.y, from.x - centre.x);
    const double a1 = std::atan2(to.y - centre.y, to.x - centre.x);
    return usrcl::geometric::sweep_within_turn(dir > 0 ? a1 - a0 : a0 - a1);
}

// How much farther from the centre one end lies than the other.
double radius_mismatch(pt_t centre, pt_t start, pt_t end) {
    return std::fabs(std::hypot(start.x - centre.x, start.y - centre.y) -
                     std::hypot(end.x - centre.x, end.y - centre.y));
}

} // namespace

bool rs_quadrant_centre(pt_t start, pt_t end, double i, double j, int32_t dir, double step,
                        pt_t* centre) {
    if (std::fabs(start.x - end.x) < kSamePoint && std::fabs(start.y - end.y) < kSamePoint)
        return false;
    const double di = std::fabs(i);
    const double dj = std::fabs(j);
    constexpr double kSigns[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    bool found = false;
    double best = 0;
    for (const auto& sign : kSigns) {
        const pt_t c{start.x + sign[0] * di, start.y + sign[1] * dj};
        const double r1 = std::hypot(start.x - c.x, start.y - c.y);
        const double r2 = std::hypot(end.x - c.x, end.y - c.y);
        const double radius = std::fmin(r1, r2);
        if (!(radius > kSamePoint))
            continue;
        // Rounding of the ends to the format's digits turns the chord by up to about two steps
        // over the radius.
        const double limit = K_PI_2 + (2 * step + kSamePoint) / radius;
        if (!(sweep_about(c, start, end, dir) <= limit))
            continue;
        const double mismatch = radius_mismatch(c, start, end);
        if (mismatch > kMismatchShare * radius + 4 * step + kSamePoint)
            continue;
        if (!found || mismatch < best) {
            *centre = c;
            best = mismatch;
            found = true;
        }
    }
    return found;
}

pt_t rs_unstated_quadrant_centre(pt_t start, pt_t end, double i, double j, int32_t dir,
                                 double step) {
    // An arc of at most a quarter turn read either way has the same centre when the offsets carry
    // their signs; read as a quarter, one whose offsets do not lands on the arc's own circle
    // where the multi-quadrant reading misses it or goes the long way round.
    const pt_t multi{start.x + i, start.y + j};
    pt_t quarter{};
    if (rs_quadrant_centre(start, end, i, j, dir, step, &quarter) &&
        radius_mismatch(quarter, start, end) <=
            radius_mismatch(multi, start, end) + 4 * step + kSamePoint)
        return quarter;
    return multi;
}
