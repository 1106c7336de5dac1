#pragma once

// arc_make's record from the ends' directions already found, inline in its caller: a grown
// region's every rounded corner is made here (a hundred thousand on a large pour), and out of
// line each call sent its three points through the stack and back. The record's rules (the
// ends' part, the failure's record, the middle point) are arc_make's own: arc.cpp builds its
// constructors from the same functions, so there is one rule.

#include "engine/element/angles.h"
#include "engine/element/kernel_base.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <cmath>
#include <cstdint>

namespace arc_record {

// The records are written field by field: their padding stays what the caller's record held
// (pieces compared byte for byte keep their zeros).

// arc_make_ends' record into `a` from the ends' directions about the centre as vec_angle gives
// them (not normalised): the angles normalised and the nearer end's distance, the rules of
// ang_norm and pt_dist taken inline.
[[gnu::always_inline]] inline void ends(pt_t start, pt_t end, pt_t centre, int32_t dir, double sa,
                                        double ea, arc_t* a) {
    const double r1 = pt_dist(centre.x, centre.y, start.x, start.y);
    const double r2 = pt_dist(centre.x, centre.y, end.x, end.y);
    a->start = start;
    a->mid = start;
    a->end = end;
    a->centre = centre;
    a->radius = r1 < r2 ? r1 : r2;
    a->dir = dir;
    a->start_angle = angle_rule::norm(sa);
    a->end_angle = angle_rule::norm(ea);
}

// The record both constructors leave on failure.
inline void failed(pt_t start, pt_t end, pt_t centre, int32_t dir, arc_t* a) {
    a->start = start;
    a->mid = start;
    a->end = end;
    a->centre = centre;
    a->radius = -1.0;
    a->dir = dir;
    a->start_angle = 0.0;
    a->end_angle = 0.0;
}

// arc_make's middle point of the record of its ends: on the circle at the mean angle in the
// arc's sense, opposite the start for a closed arc. pt_on_circle's point, bit for bit, inline
// where the radius is above 0 (centre + r (cos, sin), rounded as there).
[[gnu::always_inline]] inline void middle(arc_t* arc) {
    double a = arc->dir == 1 ? arc->start_angle : arc->end_angle;
    double b = arc->dir == 1 ? arc->end_angle : arc->start_angle;
    while (b < a)
        b += K_2PI;
    if (pt_match(arc->start, arc->end))
        arc->mid = {2.0 * arc->centre.x - arc->start.x, 2.0 * arc->centre.y - arc->start.y};
    else if (!(arc->radius > 0.0))
        pt_on_circle(arc->centre, arc->radius, (a + b) / 2.0, &arc->mid); // the centre
    else {
        const double t = (a + b) / 2.0;
        const double r = arc->radius;
        arc->mid = {arc->centre.x + r * std::cos(t), arc->centre.y + r * std::sin(t)};
    }
}

// A bad direction's record and status (0xF001), out of line: no caller's corner takes it.
[[gnu::noinline]] int32_t failed_direction(pt_t start, pt_t end, pt_t centre, int32_t dir,
                                           arc_t* out);

} // namespace arc_record

// arc_make with the ends' directions about the centre already found: `start_angle` and
// `end_angle` as vec_angle gives them for start - centre and end - centre (not normalised),
// where both succeed. The same record and status, bit for bit.
[[nodiscard, gnu::always_inline]] inline int32_t arc_make_directed(pt_t start, pt_t end,
                                                                   pt_t centre, int32_t dir,
                                                                   double start_angle,
                                                                   double end_angle, arc_t* out) {
    if (dir != 1 && dir != -1)
        return arc_record::failed_direction(start, end, centre, dir, out);
    arc_record::ends(start, end, centre, dir, start_angle, end_angle, out);
    arc_record::middle(out);
    return 0;
}
