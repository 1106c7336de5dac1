#include "engine/element/arc_distance_probe.h"

#include "engine/element/angles.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// The margin by which a point must lie on the sweep, as the sine of an angle, per unit of the
// point's |dx| + |dy| (at least its distance from the centre): some 1e-9 radians, far beyond the
// rounding of the arc tangent, the angles' whole turns and the cross products (some 1e-15), and
// far within the 1e-4 radians by which arc_angle_within lets a point beyond an end count.
constexpr double kMargin = 1e-9;
// Sweeps this near a half turn are asked point by point: the cross products' test of a narrow
// sweep needs it below a half turn by twice the margin, the wide sweep's above.
constexpr double kHalfTurnBand = 1e-6;

double cross(pt_t a, double bx, double by) {
    return a.x * by - a.y * bx;
}

// The unit vector of the direction angle_rule::direction gives for an end's offset (dx, dy)
// from the centre: the axis it is snapped to within AXIS_TOL, else the offset scaled to unit
// length (the arc tangent's cosine and sine, to the last bits). False for an offset that has no
// direction.
bool direction_unit(pt_t from, pt_t to, pt_t* out) {
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    if (std::fabs(dx) < angle_rule::AXIS_TOL && std::fabs(dy) < angle_rule::AXIS_TOL)
        return false;
    if (std::fabs(dy) < angle_rule::AXIS_TOL)
        *out = {dx > 0.0 ? 1.0 : -1.0, 0.0};
    else if (std::fabs(dx) < angle_rule::AXIS_TOL)
        *out = {0.0, dy > 0.0 ? 1.0 : -1.0};
    else {
        const double length = std::sqrt(dx * dx + dy * dy);
        *out = {dx / length, dy / length};
    }
    return true;
}

} // namespace

arc_distance_probe_t::arc_distance_probe_t(const arc_t& arc) : arc_(arc) {
    if (!(arc.radius > 0.0) || pt_match(arc.start, arc.end))
        return; // a chord or a whole circle: asked as it is
    double lo = 0.0;
    double hi = 0.0;
    arc_ccw_span(arc, &lo, &hi);
    const double span = hi - lo;
    if (span < K_PI - kHalfTurnBand)
        sweep_ = sweep_t::NARROW;
    else if (span > K_PI + kHalfTurnBand)
        sweep_ = sweep_t::WIDE;
    else
        return; // near a half turn, or angles that are no numbers
    from_ = {std::cos(lo), std::sin(lo)};
    to_ = {std::cos(hi), std::sin(hi)};
}

arc_distance_probe_t::arc_distance_probe_t(const arc_t& arc, own_angles_t) : arc_(arc) {
    if (!(arc.radius > 0.0) || pt_match(arc.start, arc.end))
        return; // a chord or a whole circle: asked as it is
    // Counter-clockwise from the start, or from the end of an arc drawn clockwise, as
    // arc_ccw_span walks it.
    const bool ccw = arc.dir != -1;
    if (!direction_unit(arc.centre, ccw ? arc.start : arc.end, &from_) ||
        !direction_unit(arc.centre, ccw ? arc.end : arc.start, &to_))
        return;
    // The sine of the sweep: a sweep within some 1e-6 of no turn, a half turn or a whole turn
    // is asked point by point.
    const double sine = cross(from_, to_.x, to_.y);
    if (sine > kHalfTurnBand)
        sweep_ = sweep_t::NARROW;
    else if (sine < -kHalfTurnBand)
        sweep_ = sweep_t::WIDE;
}

// Whether the direction (dx, dy) lies between the sweep's ends by the margin: for a narrow
// sweep, to the left of its start and to the right of its end; for a wide one, outside the
// narrow sweep that remains of the turn, by the margin either way.
bool arc_distance_probe_t::clearly_on_sweep(double dx, double dy) const {
    const double margin = kMargin * (std::fabs(dx) + std::fabs(dy));
    if (sweep_ == sweep_t::NARROW)
        return cross(from_, dx, dy) > margin && cross(to_, dx, dy) < -margin;
    return cross(to_, dx, dy) < -margin || cross(from_, dx, dy) > margin;
}

bool arc_distance_probe_t::answers(pt_t p) const {
    if (sweep_ == sweep_t::ASKED || pt_match(p, arc_.start) || pt_match(p, arc_.end))
        return false;
    const double dx = p.x - arc_.centre.x;
    const double dy = p.y - arc_.centre.y;
    // Off the axes through the centre the direction is the arc tangent's own.
    return std::fabs(dx) >= angle_rule::AXIS_TOL && std::fabs(dy) >= angle_rule::AXIS_TOL &&
           clearly_on_sweep(dx, dy);
}

double arc_distance_probe_t::operator()(pt_t p) const {
    double d = 0.0;
    if (answers(p))
        pt_circle_distance(p, pair_helpers::carrier(arc_), &d); // on the sweep: radial
    else
        arc_point_distance(p, arc_, &d);
    return d;
}
