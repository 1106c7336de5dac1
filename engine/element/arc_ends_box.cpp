#include "engine/element/arc_ends_box.h"

#include "engine/element/arc.h"
#include "engine/element/elem_box.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>

namespace {

// An end within this of the centre on an axis lies on that axis for vec_angle (on both: no
// angle at all).
constexpr double AXIS_TOL = 1e-6;
// An end off the axes whose smaller offset from the centre is at least this much of its larger
// lies at least some 1e-5 from every axis in angle: well clear of the 1e-6 and 1e-10 closeness
// tests the sweep's extremes are found with, and of any rounding of its angle.
constexpr double WELL_INSIDE = 1e-5;
// An end's place about the centre in eighths of a turn: the axes (0, pi/2, pi, 3pi/2) at 0, 2,
// 4, 6, the quadrants' insides at 1, 3, 5, 7; the turn's end (2pi) at 8.
constexpr int32_t NOT_PLACED = -1;
constexpr int32_t UP = 2;    // pi/2
constexpr int32_t LEFT = 4;  // pi
constexpr int32_t DOWN = 6;  // 3pi/2
constexpr int32_t TURN = 8;  // 2pi

// Where vec_angle finds no angle.
bool on_centre(pt_t centre, pt_t p) {
    return std::fabs(p.x - centre.x) < AXIS_TOL && std::fabs(p.y - centre.y) < AXIS_TOL;
}

// The place of the end's angle about the centre (vec_angle, then ang_norm), or NOT_PLACED
// where only the angle itself tells (near an axis, or on the centre).
int32_t place_of(pt_t centre, pt_t p) {
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const bool flat_x = std::fabs(dx) < AXIS_TOL;
    const bool flat_y = std::fabs(dy) < AXIS_TOL;
    if (flat_x && flat_y) // on the centre
        return NOT_PLACED;
    if (flat_y)
        return dx > 0.0 ? 0 : LEFT;
    if (flat_x)
        return dy > 0.0 ? UP : DOWN;
    const double ax = std::fabs(dx);
    const double ay = std::fabs(dy);
    if ((ax < ay ? ax : ay) < WELL_INSIDE * (ax < ay ? ay : ax))
        return NOT_PLACED;
    if (dx > 0.0)
        return dy > 0.0 ? 1 : 7;
    return dy > 0.0 ? 3 : 5;
}

// Ends inside one quadrant: whether the end's angle lies surely after the start's (going
// counter-clockwise), or surely before; false where they lie too near in angle to tell. Their
// angles differ by less than a quarter turn, so the sign of the cross product of their offsets
// from the centre (taken from the same rounded offsets the angles are) gives their order where
// it exceeds SURELY_APART times the offsets' sizes (|dx| + |dy|, at least their lengths): the
// angles then lie more than 1e-9 apart, far beyond their roundings and the 1e-10 of a whole
// turn, and the cross product's own rounding is far below that bound.
constexpr double SURELY_APART = 1e-9;

bool order_in_quadrant(pt_t centre, pt_t start, pt_t end, bool* end_after) {
    const double sx = start.x - centre.x, sy = start.y - centre.y;
    const double ex = end.x - centre.x, ey = end.y - centre.y;
    const double cross = sx * ey - sy * ex;
    const double size = (std::fabs(sx) + std::fabs(sy)) * (std::fabs(ex) + std::fabs(ey));
    if (!(std::fabs(cross) > SURELY_APART * size))
        return false;
    *end_after = cross > 0.0;
    return true;
}

int32_t by_angles(pt_t start, pt_t end, pt_t centre, int32_t dir, box_t* out) {
    arc_t arc{};
    (void)arc_make_ends(start, end, centre, dir, &arc); // a failed arc stays a chord (radius -1)
    return arc_box(arc, out);
}

} // namespace

int32_t arc_ends_box(pt_t start, pt_t end, pt_t centre, int32_t dir, box_t* out) {
    if (dir != 1 && dir != -1)
        return by_angles(start, end, centre, dir, out);
    // arc_make_ends' radius (its angles found: no end on the centre) ...
    auto radius = [&] {
        const double r1 = pt_dist(centre.x, centre.y, start.x, start.y);
        const double r2 = pt_dist(centre.x, centre.y, end.x, end.y);
        return r1 < r2 ? r1 : r2;
    };
    // ... and arc_box's sides in its order: a whole turn's are its circle's.
    if (pt_match(start, end)) {
        if (on_centre(centre, start) || on_centre(centre, end))
            return by_angles(start, end, centre, dir, out);
        circle_extent(centre, radius(), out);
        return 0;
    }
    const int32_t ps = place_of(centre, start);
    const int32_t pe = place_of(centre, end);
    if (ps == NOT_PLACED || pe == NOT_PLACED)
        return by_angles(start, end, centre, dir, out);
    // Ends inside one quadrant: the sweep passes no extreme where it goes from the one to the
    // other inside the quadrant, every extreme where it goes the long way round.
    bool end_after = false;
    const bool one_quadrant = ps == pe && ps % 2 == 1;
    if (one_quadrant && !order_in_quadrant(centre, start, end, &end_after))
        return by_angles(start, end, centre, dir, out);
    const double r = radius();
    box_acc_t acc;
    box_acc_start(&acc);
    box_acc_add2(&acc, start, end);
    const double cx = centre.x;
    const double cy = centre.y;
    const int32_t a0 = dir == 1 ? ps : pe;
    int32_t a1 = dir == 1 ? pe : ps;
    if (one_quadrant) {
        if (end_after != (dir == 1)) { // the long way round: as a whole turn
            box_acc_add_x(&acc, cx + r);
            box_acc_add_y(&acc, cy + r);
            box_acc_add_x(&acc, cx - r);
            box_acc_add_y(&acc, cy - r);
        }
    } else if (a0 == a1) { // one axis angle: the whole turn
        box_acc_add_x(&acc, cx + r);
        box_acc_add_y(&acc, cy + r);
        box_acc_add_x(&acc, cx - r);
        box_acc_add_y(&acc, cy - r);
    } else {
        if (a1 == 0)
            a1 = TURN;
        if (a0 > a1) { // the sweep passes angle 0
            box_acc_add_x(&acc, cx + r);
            if (a0 < UP || a1 > UP)
                box_acc_add_y(&acc, cy + r);
            if (a0 < LEFT || a1 > LEFT)
                box_acc_add_x(&acc, cx - r);
            if (a0 < DOWN || a1 > DOWN)
                box_acc_add_y(&acc, cy - r);
        } else {
            if (a0 < UP && UP < a1)
                box_acc_add_y(&acc, cy + r);
            if (a0 < LEFT && LEFT < a1)
                box_acc_add_x(&acc, cx - r);
            if (a0 < DOWN && DOWN < a1)
                box_acc_add_y(&acc, cy - r);
        }
    }
    box_acc_end(&acc, out);
    return 0;
}
