/*
 * Cuts lines, arcs and circles and hands the pieces back as elements. The generic functions look
 * up the kind's operation by the flags; those operations, in kind_split, compute a piece in a
 * local through the typed functions and then copy it to a temporary pool record that the output
 * element refers to. Because the pools rotate, a piece that must last has to be copied by its
 * user. Parts of circles come out as arcs, so the output's flags, not the input's, tell what a
 * result is.
 */
#include "engine/kernel/split.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cmath>

namespace {

// Any code other than 2 counts as counter-clockwise.
int32_t circle_dir(const circle_t& c) {
    return c.dir_code == 2 ? -1 : 1;
}

// The circle taken as a closed arc starting on its +x side.
arc_t whole_circle_arc(const circle_t& c) {
    // Start and end are the same point, with the opposite point between them: centre (0, 0) and
    // radius 2 give (2, 0), (-2, 0), (2, 0).
    const pt_t s = {c.centre.x + c.radius, c.centre.y};
    return {s, {c.centre.x - c.radius, c.centre.y}, s, c.centre, c.radius, circle_dir(c), 0.0, 0.0};
}

void bind_line(elem_t* out, uint32_t flags, const line_t& line) {
    // The line passed in is usually a local of the caller, so the element must refer to a pool
    // copy that outlives it.
    line_t* record = line_tmp();
    *record = line;
    *out = {flags, record};
}

void bind_arc(elem_t* out, uint32_t flags, const arc_t& arc) {
    arc_t* record = arc_tmp();
    *record = arc;
    *out = {flags, record};
}

} // namespace

void line_split_at(line_t line, pt_t p, line_t* first, line_t* second) {
    *first = {line.start, p};
    *second = {p, line.end};
}

// Both parts begin as full copies, so each keeps the arc's carrier and direction and has just the
// one end at p moved.
void arc_split_at(arc_t arc, pt_t p, arc_t* first, arc_t* second) {
    *first = arc;
    *second = arc;
    (void)arc_set_end(first, p.x, p.y);    // first is never null
    (void)arc_set_start(second, p.x, p.y); // second is never null
}

void circle_split_at(circle_t c, pt_t p, arc_t* first, arc_t* second) {
    // The second cut is the point opposite p, which makes two half circles: centre (1, 1) and p =
    // (3, 1) give q = (-1, 1).
    const pt_t q = {2.0 * c.centre.x - p.x, 2.0 * c.centre.y - p.y};
    (void)arc_make(p, q, c.centre, circle_dir(c),
                   first); // a degenerate arc stays a chord (radius -1)
    (void)arc_make(q, p, c.centre, circle_dir(c),
                   second); // a degenerate arc stays a chord (radius -1)
}

void circle_split_at_start(circle_t c, pt_t p, arc_t* first, arc_t* second) {
    pt_t s = {c.centre.x + c.radius, c.centre.y};
    // With p on the circle's own start, one piece would have no length, so the other cut moves to
    // the point opposite p. For centre (0, 0) and radius 2, p = (2, 0) gives s = (-2, 0), while p
    // = (0, 2) leaves s at (2, 0).
    if (pt_match(s, p))
        s = {2.0 * c.centre.x - p.x, 2.0 * c.centre.y - p.y};
    (void)arc_make(s, p, c.centre, circle_dir(c),
                   first); // a degenerate arc stays a chord (radius -1)
    (void)arc_make(p, s, c.centre, circle_dir(c),
                   second); // a degenerate arc stays a chord (radius -1)
}

void line_part_between(pt_t p1, pt_t p2, line_t* out) {
    *out = {p1, p2};
}

void arc_part_between(arc_t arc, pt_t p1, pt_t p2, arc_t* out) {
    // When both ends are the arc's own, the arc is copied unchanged rather than built again from
    // its points.
    if (pt_match(p1, arc.start) && pt_match(p2, arc.end)) {
        *out = arc;
        return;
    }
    (void)arc_make(p1, p2, arc.centre, arc.dir, out); // a degenerate arc stays a chord (radius -1)
}

void circle_part_between(circle_t c, pt_t p1, pt_t p2, arc_t* out) {
    // Equal points mean the whole circle, not an empty part; the result then starts on the +x
    // side, not at p1.
    if (pt_match(p1, p2))
        *out = whole_circle_arc(c);
    else
        (void)arc_make(p1, p2, c.centre, circle_dir(c),
                       out); // a degenerate arc stays a chord (radius -1)
}

void line_with_ends(pt_t p1, pt_t p2, line_t* out) {
    line_part_between(p1, p2, out);
}

void arc_with_ends(arc_t arc, pt_t p1, pt_t p2, arc_t* out) {
    // Differs from arc_part_between in its match, which states its tolerance of 1e-10 here.
    if (pt_match_incl(p1, arc.start, 1e-10) && pt_match_incl(p2, arc.end, 1e-10)) {
        *out = arc;
        return;
    }
    (void)arc_make(p1, p2, arc.centre, arc.dir, out); // a degenerate arc stays a chord (radius -1)
}

void circle_with_ends(circle_t c, pt_t p1, pt_t p2, arc_t* out) {
    if (pt_match_incl(p1, p2, 1e-10))
        *out = whole_circle_arc(c);
    else
        (void)arc_make(p1, p2, c.centre, circle_dir(c),
                       out); // a degenerate arc stays a chord (radius -1)
}

int arc_flat_between(const arc_t& arc, pt_t p1, pt_t p2) {
    // The circle is sampled in the direction of the chord's middle, where it bulges most. With
    // radius 1000 and a chord 0.02 long the gap is about 5e-8, which is flat; a chord 0.2 long
    // gives about 5e-6, which is not.
    const pt_t m = {halfway(p1.x, p2.x), halfway(p1.y, p2.y)};
    double theta = 0.0;
    (void)pt_angle(arc.centre, m, &theta); // coincident points give the angle 0
    pt_t a;
    pt_on_circle(arc.centre, arc.radius, theta, &a);
    double d = 0.0;
    pt_seg_distance(a.x, a.y, p1.x, p1.y, p2.x, p2.y, &d);
    return d < 1.0001e-6 ? 1 : 0;
}

namespace kind_split {

void line(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second) {
    line_t a, b;
    line_split_at(*static_cast<const line_t*>(data), p, &a, &b);
    bind_line(first, flags, a);
    bind_line(second, flags, b);
}

void arc(uint32_t flags, const void* data, pt_t p, elem_t* first, elem_t* second) {
    arc_t a, b;
    arc_split_at(*static_cast<const arc_t*>(data), p, &a, &b);
    bind_arc(first, flags, a);
    bind_arc(second, flags, b);
}

// A circle's pieces are arcs.
void circle(uint32_t, const void* data, pt_t p, elem_t* first, elem_t* second) {
    arc_t a, b;
    circle_split_at(*static_cast<const circle_t*>(data), p, &a, &b);
    // The input's flags describe a circle and cannot be passed on to the pieces.
    bind_arc(first, ELEM_ARC, a);
    bind_arc(second, ELEM_ARC, b);
}

void line_part(uint32_t flags, const void*, pt_t p1, pt_t p2, elem_t* out) {
    line_t l;
    line_part_between(p1, p2, &l);
    bind_line(out, flags, l);
}

void arc_part(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out) {
    arc_t a;
    arc_part_between(*static_cast<const arc_t*>(data), p1, p2, &a);
    bind_arc(out, flags, a);
}

void circle_part(uint32_t, const void* data, pt_t p1, pt_t p2, elem_t* out) {
    arc_t a;
    circle_part_between(*static_cast<const circle_t*>(data), p1, p2, &a);
    bind_arc(out, ELEM_ARC, a);
}

void line_ends(uint32_t flags, const void*, pt_t p1, pt_t p2, elem_t* out) {
    bind_line(out, flags, {p1, p2});
}

// An arc too flat between the new ends becomes the line between them.
void arc_ends(uint32_t flags, const void* data, pt_t p1, pt_t p2, elem_t* out) {
    const arc_t& arc = *static_cast<const arc_t*>(data);
    // The radius test also catches degenerate arcs, whose radius of -1 marks a chord, before the
    // flatness test would use that radius.
    if (arc.radius < 1e-10 || arc_flat_between(arc, p1, p2)) {
        bind_line(out, ELEM_LINE, {p1, p2});
        return;
    }
    arc_t a;
    arc_with_ends(arc, p1, p2, &a);
    bind_arc(out, flags, a);
}

void circle_ends(uint32_t, const void* data, pt_t p1, pt_t p2, elem_t* out) {
    arc_t a;
    circle_with_ends(*static_cast<const circle_t*>(data), p1, p2, &a);
    bind_arc(out, ELEM_ARC, a);
}

} // namespace kind_split

void elem_split_at(uint32_t flags, void* data, pt_t p, elem_t* first, elem_t* second) {
    *first = {flags, data};
    *second = {flags, data};
    // For a kind without this operation both outputs keep the input's record, so a change made
    // through one shows in the other.
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->split_at)
        ops->split_at(flags, data, p, first, second);
}

void elem_split_at_keep_start(uint32_t flags, void* data, pt_t p, elem_t* first, elem_t* second) {
    // Lines and arcs already have a start of their own, so the plain cut keeps it.
    if (elem_kind(flags) != ELEM_CIRCLE)
        return elem_split_at(flags, data, p, first, second);
    arc_t a, b;
    circle_split_at_start(*static_cast<const circle_t*>(data), p, &a, &b);
    bind_arc(first, ELEM_ARC, a);
    bind_arc(second, ELEM_ARC, b);
}

void elem_part_between(uint32_t flags, void* data, pt_t p1, pt_t p2, elem_t* out) {
    // Written before the dispatch because the operation may replace it: a part of a circle ends up
    // as ELEM_ARC.
    out->flags = flags;
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->part_between)
        ops->part_between(flags, data, p1, p2, out);
}

void elem_with_ends(uint32_t flags, void* data, pt_t p1, pt_t p2, elem_t* out) {
    // A default that the operation may override: a flattened arc leaves with ELEM_LINE.
    out->flags = flags;
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->with_ends)
        ops->with_ends(flags, data, p1, p2, out);
}
