/*
 * Restores agreement between an arc's centre, ends and stored angles, editing the record in place.
 * Whenever an arc's centre or end is written here, the angles that depend on it are recomputed
 * from the points. Moving an end leaves the centre alone, so a recentring afterwards can fit the
 * centre to the new chord.
 */
#include "engine/kernel/arc_repair.h"

#include "engine/element/angles.h"
#include "engine/element/elem_move.h"
#include "engine/element/local_frame.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_distance.h"

#include <cmath>

void arc_set_centre(arc_t* arc, pt_t centre) {
    arc->centre = centre;
    arc->start_angle = pt_direction(centre, arc->start);
    arc->end_angle = pt_direction(centre, arc->end);
}

int32_t arc_recentre_tol(arc_t* arc, double tol) {
    if (std::fabs(arc->start.x - arc->end.x) < 1e-10 &&
        std::fabs(arc->start.y - arc->end.y) < 1e-10)
        return 1;
    const pt_t m{halfway(arc->start.x, arc->end.x), halfway(arc->start.y, arc->end.y)};
    const double h2 = pt_dist2(m.x, m.y, arc->start.x, arc->start.y);
    const double r = arc->radius;
    // h2 is the squared half chord; the 1e-10 margin also keeps the root below from a negative
    // argument.
    if (r * r - 1e-10 <= h2) {
        arc_set_centre(arc, m);
        return 0;
    }
    // Centre-to-chord distance by Pythagoras: radius 5 and half chord 3 give s = 4, so r - s, the
    // bulge, is 1.
    const double s = std::sqrt(r * r - h2);
    if (std::fabs(r - s) < tol)
        return 0; // flatter than the tolerance
    lframe_t frame;
    (void)frame_from_pts(&frame, &m,
                         &arc->start); // the middle lies off the start: flatter arcs returned above
    // The frame's origin is the chord's middle, so the bisector is local x = 0; a centre exactly
    // on the chord takes the negative side.
    const pt_t local{0.0, frame_to_local_y(&frame, &arc->centre) > 0.0 ? s : -s};
    pt_t centre;
    frame_to_world(&frame, &local, &centre);
    arc_set_centre(arc, centre);
    return 0;
}

int32_t arc_recentre(arc_t* arc) {
    return arc_recentre_tol(arc, 1e-6);
}

int32_t elem_move_start(elem_t* elem, pt_t p) {
    if (elem == nullptr)
        return 0;
    if (elem_kind(elem->flags) != ELEM_ARC)
        return elem_set_start(elem->flags, elem->data, p.x, p.y);
    arc_t* arc = static_cast<arc_t*>(elem->data);
    // p is not projected onto the circle, and the radius is not adjusted to it.
    arc->start = p;
    arc->start_angle = pt_direction(arc->centre, p);
    return 0;
}

int32_t elem_move_end(elem_t* elem, pt_t p) {
    if (elem == nullptr)
        return 0;
    if (elem_kind(elem->flags) != ELEM_ARC)
        return elem_set_end(elem->flags, elem->data, p.x, p.y);
    arc_t* arc = static_cast<arc_t*>(elem->data);
    arc->end = p;
    arc->end_angle = pt_direction(arc->centre, p);
    return 0;
}
