#include "engine/element/arc_distance_probe.h"

#include "engine/element/angles.h"
#include "engine/element/pair_helpers.h"
#include "engine/element/point_curve.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// The margin by which a point must lie on the sweep, as the sine of an angle: some 1e-9 radians,
// far beyond the rounding of the arc tangent, the angles' whole turns and the cross products
// (some 1e-15), and far within the 1e-4 radians by which arc_angle_within lets a point beyond an
// end count. The cross products are measured against it scaled by the sums |x| + |y| of their
// two vectors, which are at least the vectors' lengths.
constexpr double kMargin = 1e-9;
// Sweeps whose sine is this near none (no turn, a half turn, a whole turn) are asked point by
// point: the cross products' test of a narrow sweep needs it below a half turn by twice the
// margin, the wide sweep's above.
constexpr double kHalfTurnBand = 1e-6;

double cross(pt_t a, double bx, double by) {
    return a.x * by - a.y * bx;
}

double size(pt_t v) {
    return std::fabs(v.x) + std::fabs(v.y);
}

// A vector along the direction angle_rule::direction gives for an end's offset from the centre:
// the axis it is snapped to within AXIS_TOL, else the offset itself (the arc tangent's own
// direction). False for an offset that has no direction.
bool direction_along(pt_t centre, pt_t end, pt_t* out) {
    const double dx = end.x - centre.x;
    const double dy = end.y - centre.y;
    if (std::fabs(dx) < angle_rule::AXIS_TOL && std::fabs(dy) < angle_rule::AXIS_TOL)
        return false;
    if (std::fabs(dy) < angle_rule::AXIS_TOL)
        *out = {dx > 0.0 ? 1.0 : -1.0, 0.0};
    else if (std::fabs(dx) < angle_rule::AXIS_TOL)
        *out = {0.0, dy > 0.0 ? 1.0 : -1.0};
    else
        *out = {dx, dy};
    return true;
}

} // namespace

arc_distance_probe_t::arc_distance_probe_t(const arc_t& arc) : arc_(arc) {
    if (!(arc.radius > 0.0) || pt_match(arc.start, arc.end))
        return; // a chord or a whole circle: asked as it is
    // Counter-clockwise from the start, or from the end of an arc drawn clockwise, as
    // arc_ccw_span walks it.
    const bool ccw = arc.dir != -1;
    if (!direction_along(arc.centre, ccw ? arc.start : arc.end, &from_) ||
        !direction_along(arc.centre, ccw ? arc.end : arc.start, &to_))
        return;
    from_size_ = size(from_);
    to_size_ = size(to_);
    // The sweep's sine, against the band scaled as the margin is.
    const double band = kHalfTurnBand * from_size_ * to_size_;
    const double sine = cross(from_, to_.x, to_.y);
    if (sine > band)
        sweep_ = sweep_t::NARROW;
    else if (sine < -band)
        sweep_ = sweep_t::WIDE;
}

// Whether the direction (dx, dy) lies between the sweep's ends by the margin: for a narrow
// sweep, to the left of its start and to the right of its end; for a wide one, outside the
// narrow sweep that remains of the turn, by the margin either way.
bool arc_distance_probe_t::clearly_on_sweep(double dx, double dy) const {
    const double reach = kMargin * (std::fabs(dx) + std::fabs(dy));
    const double from_margin = reach * from_size_;
    const double to_margin = reach * to_size_;
    if (sweep_ == sweep_t::NARROW)
        return cross(from_, dx, dy) > from_margin && cross(to_, dx, dy) < -to_margin;
    return cross(to_, dx, dy) < -to_margin || cross(from_, dx, dy) > from_margin;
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
