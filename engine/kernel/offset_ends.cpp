/*
 * Works out where the ends of a line or arc land when it is offset by a distance to one side,
 * builds the offset element from them, and finds the corner where two offset neighbours meet.
 * Point functions feed the element functions, which in turn feed the corner search. A null result
 * means that no offset exists, or that the kind is neither line nor arc. Points are returned in
 * thread-local storage, one per function, so a second call of the same function on a thread
 * overwrites the first result.
 */
#include "engine/kernel/offset_ends.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"
#include "engine/element/circle_intersections.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_distance.h"
#include "engine/element/local_frame.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/length_at.h"

#include <cmath>

namespace {

// The local point (u, v) of the frame at `origin` towards `toward`, in world coordinates.
pt_t in_frame(pt_t origin, pt_t toward, double u, double v) {
    lframe_t frame{};
    (void)frame_from_pts(
        &frame, &origin,
        &toward); // coinciding points give the zero frame: every point maps to the origin
    const pt_t local = {u, v};
    pt_t world;
    frame_to_world(&frame, &local, &world);
    return world;
}

// An arc end offset along its radius, or the collapse point when the arc cannot shrink.
pt_t arc_end_offset(offset_side_t off, const arc_t& arc, pt_t end) {
    // The frame's first axis runs from the arc's end to its centre, so a negative distance moves
    // outward and a positive one inward. With radius 5 and distance 2 the end lands 7 from the
    // centre if dir and side differ, and 3 if they agree.
    if (arc.dir != off.side)
        return in_frame(end, arc.centre, -off.dist, 0.0);
    if (arc_offset_inward_ok(off, &arc))
        return in_frame(end, arc.centre, off.dist, 0.0);
    pt_t p;
    arc_offset_collapse_pt(off, &arc, &p);
    return p;
}

} // namespace

// Lays the distance off at right angles to the line, in the frame from its start towards its end;
// side -1 takes it with the negative sign.
void line_offset_start(offset_side_t off, const line_t* line, pt_t** out) {
    thread_local pt_t p;
    *out = nullptr;
    if (line == nullptr)
        return;
    p = in_frame(line->start, line->end, 0.0, off.side == -1 ? -off.dist : off.dist);
    *out = &p;
}

void line_offset_end(offset_side_t off, const line_t* line, pt_t** out) {
    thread_local pt_t p;
    *out = nullptr;
    if (line == nullptr)
        return;
    // The frame looks back along the line, so the same side has the opposite sign.
    p = in_frame(line->end, line->start, 0.0, off.side == -1 ? off.dist : -off.dist);
    *out = &p;
}

// Refuses an arc whose radius does not exceed the distance by more than 1e-6, and one that turns
// more than half a circle with ends too close together. At radius 5 and distance 2, a sweep of 330
// degrees has a chord of about 2.59, within 4, and is refused; 300 degrees has a chord of 5 and
// passes. A sweep of 30 degrees also has the chord 2.59 but passes, as it is under half a turn.
int arc_offset_inward_ok(offset_side_t off, const arc_t* arc) {
    if (!(off.dist < arc->radius - 1e-6))
        return 0;
    double sweep = 0.0;
    arc_sweep(arc, &sweep);
    sweep = ang_norm(sweep);
    const double chord = pt_dist(arc->start.x, arc->start.y, arc->end.x, arc->end.y);
    return sweep > K_PI && chord <= 2.0 * off.dist + 1e-6 ? 0 : 1;
}

// The point lying off.dist from both ends of the arc, on the side chosen by the arc's direction.
// For a chord of 6 and distance 5, h is 3 and y is 4. When half the chord reaches the distance no
// such point lies off the chord, and its middle is used.
void arc_offset_collapse_pt(offset_side_t off, const arc_t* arc, pt_t* out) {
    const double h = pt_dist(arc->start.x, arc->start.y, arc->end.x, arc->end.y) / 2.0;
    const double y = h < off.dist - 1e-10 ? std::sqrt(off.dist * off.dist - h * h) : 0.0;
    *out = in_frame(arc->start, arc->end, h, arc->dir == -1 ? -y : y);
}

void arc_offset_start(offset_side_t off, const arc_t* arc, pt_t** out) {
    thread_local pt_t p;
    *out = nullptr;
    if (arc == nullptr)
        return;
    p = arc_end_offset(off, *arc, arc->start);
    *out = &p;
}

void arc_offset_end(offset_side_t off, const arc_t* arc, pt_t** out) {
    thread_local pt_t p;
    *out = nullptr;
    if (arc == nullptr)
        return;
    p = arc_end_offset(off, *arc, arc->end);
    *out = &p;
}

// Kinds other than line and arc leave *out null, so callers must test it.
void offset_start_pt(offset_side_t off, const elem_t* elem, pt_t** out) {
    *out = nullptr;
    if (elem == nullptr)
        return;
    if (elem_kind(elem->flags) == ELEM_LINE)
        return line_offset_start(off, static_cast<const line_t*>(elem->data), out);
    if (elem_kind(elem->flags) == ELEM_ARC)
        arc_offset_start(off, static_cast<const arc_t*>(elem->data), out);
}

void offset_end_pt(offset_side_t off, const elem_t* elem, pt_t** out) {
    *out = nullptr;
    if (elem == nullptr)
        return;
    if (elem_kind(elem->flags) == ELEM_LINE)
        return line_offset_end(off, static_cast<const line_t*>(elem->data), out);
    if (elem_kind(elem->flags) == ELEM_ARC)
        arc_offset_end(off, static_cast<const arc_t*>(elem->data), out);
}

void line_offset_ends(offset_side_t off, const line_t* line, line_t** out) {
    *out = nullptr;
    // Coinciding ends give no direction to offset across, so there is no result.
    if (pt_match_incl(line->start, line->end, 1e-10))
        return;
    pt_t* s = nullptr;
    pt_t* e = nullptr;
    line_offset_start(off, line, &s);
    line_offset_end(off, line, &e);
    line_t* copy = line_tmp();
    *copy = {*s, *e};
    *out = copy;
}

void arc_offset_ends(offset_side_t off, const arc_t* arc, arc_t** out) {
    *out = nullptr;
    pt_t* s = nullptr;
    arc_offset_start(off, arc, &s);
    // Copied out of the thread-local point, so it no longer depends on later calls.
    const pt_t p = *s;
    if (pt_match_incl(arc->start, arc->end, 1e-10)) {
        // With coinciding ends the new radius comes straight from the old one: radius 5 and
        // distance 2 give 3 or 7. A radius below 1e-10 means that the circle has vanished, and
        // *out stays null.
        const double r = off.side == arc->dir ? arc->radius - off.dist : arc->radius + off.dist;
        if (r < 1e-10)
            return;
        arc_t* copy = arc_tmp();
        *copy = *arc;
        copy->start = p;
        copy->end = p;
        copy->radius = r;
        *out = copy;
        return;
    }
    pt_t* e = nullptr;
    arc_offset_end(off, arc, &e);
    // A collapsed arc gets the same point for both ends from arc_offset_collapse_pt, computed from
    // the same input, so an exact comparison finds it.
    if (p.x == e->x && p.y == e->y)
        return;
    arc_t* copy = arc_tmp();
    (void)arc_make(p, *e, arc->centre, arc->dir,
                   copy); // a degenerate arc stays a chord (radius -1)
    *out = copy;
}

void elem_offset_ends(offset_side_t off, const elem_t* elem, elem_t** out) {
    *out = nullptr;
    if (elem == nullptr)
        return;
    void* record = nullptr;
    uint32_t kind = elem_kind(elem->flags);
    if (kind == ELEM_LINE) {
        line_t* l = nullptr;
        line_offset_ends(off, static_cast<const line_t*>(elem->data), &l);
        record = l;
    } else if (kind == ELEM_ARC) {
        arc_t* a = nullptr;
        arc_offset_ends(off, static_cast<const arc_t*>(elem->data), &a);
        record = a;
    }
    if (record == nullptr)
        return;
    // The flags hold the bare kind; other bits of the source element are not carried over.
    elem_t* e = elem_tmp();
    *e = {kind, record};
    *out = e;
}

void offset_corner_pt(offset_side_t off, const elem_t* first, const elem_t* second, pt_t** out) {
    thread_local pt_t corner;
    *out = nullptr;
    elem_t* o1 = nullptr;
    elem_t* o2 = nullptr;
    // Both temporaries are in use at once until the common points are found.
    elem_offset_ends(off, first, &o1);
    elem_offset_ends(off, second, &o2);
    if (o1 == nullptr || o2 == nullptr)
        return;
    ptvec_t common{};
    qvsct_common_ends(o1, o2, &common);
    if (common.count == 0)
        return;
    pt_t chosen = *common.pts[0];
    if (common.count > 1) {
        // Of the first two common points the one further along the first element wins, measured on
        // the element before offsetting: lengths 2 and 7 choose the second point. Equal lengths
        // keep the first.
        double before0 = 0.0, before1 = 0.0, after = 0.0;
        geo_length_at(first->flags, first->data, *common.pts[0], &before0, &after);
        geo_length_at(first->flags, first->data, *common.pts[1], &before1, &after);
        if (before1 > before0)
            chosen = *common.pts[1];
    }
    corner = chosen;
    *out = &corner;
}

// The answer is the return value, and the side plays no part. The limit is widened by 1e-6, so at
// distance 2 a gap of 2.0000005 still counts as within reach.
int elem_within_dist(offset_side_t off, const elem_t* a, const elem_t* b, int32_t* out) {
    *out = 0;
    double d = 0.0;
    (void)qvsct_distance(a->flags, a->data, b->flags, b->data,
                         &d); // a pair that cannot be measured counts as within reach
    return d < off.dist + 1e-6 ? 1 : 0;
}
