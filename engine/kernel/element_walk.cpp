/*
 * Walks a given distance along a line, an arc or a circle and yields either the point reached or
 * the piece covered. The elem_* dispatchers look up the kind's operations and pass the raw record
 * on, while the typed routines measure the length still available, choose a start angle and a
 * turning sense, and leave the arithmetic to a few shared helpers. Line and arc pieces are built
 * on the point routines: find the far point, cut between the two points, and turn the piece round
 * for a backward walk. Circles have no ends, so they go their own way, with angle 0 as their seam.
 */
#include "engine/kernel/element_walk.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_length.h"
#include "engine/kernel/kern_kind_ops.h"
#include "engine/kernel/length_at.h"
#include "engine/kernel/split.h"

namespace {

constexpr double k_zero_walk = 1e-6;

// One walk from reference point r towards the far end f, with `available` length between them.
// Returns true when the distance is used up before f (the caller then computes the point).
bool walk_stops_short(pt_t r, pt_t f, double available, double d, pt_t* point, double* overrun) {
    *overrun = 0.0;
    // This test comes first, so a tiny or negative distance stays at r even when nothing is left
    // to walk.
    if (d < k_zero_walk) {
        *point = r;
        return false;
    }
    // With 10 available and d = 12 the point is f and the overrun 2. An excess of up to 1e-6 is
    // not an overrun: the caller then computes a point that may lie that much beyond f.
    if (d - available > k_zero_walk) {
        *overrun = d - available;
        *point = f;
        return false;
    }
    return true;
}

// phi: the line's direction in the walking sense.
int32_t line_walk(pt_t r, pt_t f, double available, double phi, double d, pt_t* point,
                  double* overrun) {
    if (walk_stops_short(r, f, available, d, point, overrun))
        pt_on_circle(r, d, phi, point);
    return 0;
}

// s: +1 walks counter-clockwise, -1 clockwise.
int32_t arc_walk(const arc_t& arc, pt_t r, pt_t f, double available, double theta0, int s, double d,
                 pt_t* point, double* overrun) {
    // Arc length over radius is the angle turned: with radius 2 and d = 3, a counter-clockwise
    // walk ends at theta0 + 1.5 radians.
    if (walk_stops_short(r, f, available, d, point, overrun))
        pt_on_circle(arc.centre, arc.radius, theta0 + s * d / arc.radius, point);
    return 0;
}

// Only -1 means clockwise; any other direction value counts as counter-clockwise.
int forward_sense(const arc_t& arc) {
    return arc.dir == -1 ? -1 : 1;
}

arc_t whole_circle(circle_t circle) {
    // The element points at the by-value parameter, which dies on return, so the arc record is
    // copied out rather than handed back by pointer.
    elem_t e{ELEM_CIRCLE, &circle};
    return *static_cast<const arc_t*>(elem_tmp_circle_as_arc(&e)->data);
}

// The seam is the point at angle 0. It is stored before any test because it answers both the zero
// walk and the overlong one, where a full turn has come back to it.
int32_t circle_from_seam(circle_t circle, double d, double sign, pt_t* point, double* overrun) {
    *overrun = 0.0;
    *point = {circle.centre.x + circle.radius, circle.centre.y};
    if (d < k_zero_walk)
        return 0;
    double length = 0.0;
    circle_length(circle, &length);
    if (d - length > k_zero_walk) {
        *overrun = d - length;
        return 0;
    }
    // sign is relative to the circle's own direction, so a clockwise circle (dir_code 2) negates
    // the angle: walking back from its end turns counter-clockwise.
    double theta = sign * d / circle.radius;
    if (circle.dir_code == 2)
        theta = -theta;
    pt_on_circle(circle.centre, circle.radius, theta, point);
    return 0;
}

// The piece of a circle from P: s is the signed turn; a whole turn or more gives the circle.
int32_t circle_piece(circle_t circle, pt_t p, double d, int32_t dir, double turn_sign, arc_t* piece,
                     double* overrun) {
    const double s = d / circle.radius;
    // The whole-turn limit has no tolerance. The overrun is written in this branch only, so a
    // direct caller must preset it to 0, as piece_of does with its own variable.
    if (s >= K_2PI) {
        *piece = whole_circle(circle);
        if (overrun)
            *overrun = d - K_2PI * circle.radius;
        return 0;
    }
    pt_t q;
    // The angle of P is measured afresh from the centre. With radius 2, d = 1 and turn_sign -1,
    // the far point lies 0.5 radians clockwise of P.
    pt_on_circle(circle.centre, circle.radius, pt_direction(circle.centre, p) + turn_sign * s, &q);
    return arc_make(p, q, circle.centre, dir, piece);
}

// Translates the circle's direction code into the 1 or -1 that arcs use.
int circle_dir(circle_t circle) {
    return circle.dir_code == 2 ? -1 : 1;
}

} // namespace

namespace kind_walk {

// The overload is picked by the piece's type, which keeps the kind tag and the record in step.
// Record and element both come from temporary pools, so a caller must copy what has to outlive
// their reuse.
elem_t* wrap(const line_t& piece) {
    line_t* rec = line_tmp();
    *rec = piece;
    elem_t* e = elem_tmp();
    elem_bind(e, ELEM_LINE, rec);
    return e;
}

elem_t* wrap(const arc_t& piece) {
    arc_t* rec = arc_tmp();
    *rec = piece;
    elem_t* e = elem_tmp();
    elem_bind(e, ELEM_ARC, rec);
    return e;
}

} // namespace kind_walk

namespace {

using piece_op = elem_t* (*)(const void*, pt_t, double, double*);

// The operation always gets a valid overrun pointer, even if the caller passed null. Without an
// operation for the kind, *piece keeps its old value, the overrun is 0 and the status is still 0.
int32_t piece_of(piece_op op, const void* data, pt_t p, double d, elem_t** piece,
                 double* overrun) {
    if (piece == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    double rest = 0.0;
    if (op)
        *piece = op(data, p, d, &rest);
    if (overrun)
        *overrun = rest;
    return 0;
}

} // namespace

void line_point_from_start(line_t line, double d, pt_t* point, double* overrun) {
    double length = 0.0;
    line_length(line.start, line.end, &length);
    line_walk(line.start, line.end, length, pt_direction(line.start, line.end), d, point, overrun);
}

void line_point_from_end(line_t line, double d, pt_t* point, double* overrun) {
    double length = 0.0;
    line_length(line.start, line.end, &length);
    // Walking back swaps the roles of the ends and takes the direction from end to start, so the
    // same helper serves both ways.
    line_walk(line.end, line.start, length, pt_direction(line.end, line.start), d, point, overrun);
}

void line_point_after(line_t line, pt_t p, double d, pt_t* point, double* overrun) {
    double before = 0.0, after = 0.0;
    line_length_at(line, p, &before, &after);
    // The direction comes from the whole line and not from P to the end, so it stays defined when
    // P coincides with that end.
    line_walk(p, line.end, after, pt_direction(line.start, line.end), d, point, overrun);
}

void line_point_before(line_t line, pt_t p, double d, pt_t* point, double* overrun) {
    double before = 0.0, after = 0.0;
    line_length_at(line, p, &before, &after);
    line_walk(p, line.start, before, pt_direction(line.end, line.start), d, point, overrun);
}

void arc_point_from_start(arc_t arc, double d, pt_t* point, double* overrun) {
    double length = 0.0;
    arc_length(arc, &length);
    arc_walk(arc, arc.start, arc.end, length, arc.start_angle, forward_sense(arc), d, point,
             overrun);
}

void arc_point_from_end(arc_t arc, double d, pt_t* point, double* overrun) {
    double length = 0.0;
    arc_length(arc, &length);
    // Starts from the stored end angle and reverses the sense; the far end is now the arc's start.
    arc_walk(arc, arc.end, arc.start, length, arc.end_angle, -forward_sense(arc), d, point,
             overrun);
}

void arc_point_after(arc_t arc, pt_t p, double d, pt_t* point, double* overrun) {
    double before = 0.0, after = 0.0;
    arc_length_at(arc, p, &before, &after);
    // P has no stored angle, so it is measured from the centre; only the length beyond P is
    // available.
    arc_walk(arc, p, arc.end, after, pt_direction(arc.centre, p), forward_sense(arc), d, point,
             overrun);
}

void arc_point_before(arc_t arc, pt_t p, double d, pt_t* point, double* overrun) {
    double before = 0.0, after = 0.0;
    arc_length_at(arc, p, &before, &after);
    arc_walk(arc, p, arc.start, before, pt_direction(arc.centre, p), -forward_sense(arc), d, point,
             overrun);
}

void circle_point_from_start(circle_t circle, double d, pt_t* point, double* overrun) {
    circle_from_seam(circle, d, 1.0, point, overrun);
}

void circle_point_from_end(circle_t circle, double d, pt_t* point, double* overrun) {
    circle_from_seam(circle, d, -1.0, point, overrun);
}

void circle_point_step(circle_t circle, int32_t sense, pt_t p, double d, pt_t* point,
                       double* overrun) {
    *point = p;
    *overrun = 0.0;
    const bool ccw = circle.dir_code != 2;
    // f is the turn in absolute terms: a clockwise circle walked with sense 1 gives -1, and with
    // sense -1 it gives +1.
    const double f = (ccw && sense == 1) || (!ccw && sense == -1) ? 1.0 : -1.0;
    // Unlike the walks from the seam, a step reports no overrun: it stays 0 even for a whole turn
    // or more.
    if (d >= K_2PI * circle.radius)
        return;
    pt_on_circle(circle.centre, circle.radius,
                 pt_direction(circle.centre, p) + f * d / circle.radius, point);
}

void circle_point_after(circle_t circle, pt_t p, double d, pt_t* point, double* overrun) {
    circle_point_step(circle, 1, p, d, point, overrun);
}

void circle_point_before(circle_t circle, pt_t p, double d, pt_t* point, double* overrun) {
    circle_point_step(circle, -1, p, d, point, overrun);
}

int32_t line_piece_after(line_t line, pt_t p, double d, line_t* piece, double* overrun) {
    double rest = 0.0;
    pt_t q;
    line_point_after(line, p, d, &q, &rest);
    if (overrun)
        *overrun = rest;
    line_part_between(p, q, piece);
    return 0;
}

int32_t line_piece_before(line_t line, pt_t p, double d, line_t* piece, double* overrun) {
    double rest = 0.0;
    pt_t q;
    line_point_before(line, p, d, &q, &rest);
    if (overrun)
        *overrun = rest;
    // The piece is first cut in the line's own direction, from the far point q to P, and then
    // reversed so that it starts at P.
    line_part_between(q, p, piece);
    return line_reverse(piece);
}

int32_t arc_piece_after(arc_t arc, pt_t p, double d, arc_t* piece, double* overrun) {
    double rest = 0.0;
    pt_t q;
    arc_point_after(arc, p, d, &q, &rest);
    if (overrun)
        *overrun = rest;
    arc_part_between(arc, p, q, piece);
    return 0;
}

int32_t arc_piece_before(arc_t arc, pt_t p, double d, arc_t* piece, double* overrun) {
    double rest = 0.0;
    pt_t q;
    arc_point_before(arc, p, d, &q, &rest);
    if (overrun)
        *overrun = rest;
    // The cut must run from q to P because it follows the arc's own direction; swapping the points
    // would select the rest of the circle. The reversal then makes P the start.
    arc_part_between(arc, q, p, piece);
    return arc_reverse(piece);
}

int32_t circle_piece_after(circle_t circle, pt_t p, double d, arc_t* piece, double* overrun) {
    const double sign = circle.dir_code == 2 ? -1.0 : 1.0;
    return circle_piece(circle, p, d, circle_dir(circle), sign, piece, overrun);
}

int32_t circle_piece_before(circle_t circle, pt_t p, double d, arc_t* piece, double* overrun) {
    // Turn sign and arc direction are both flipped, so the piece already starts at P and needs no
    // reversal.
    const double sign = circle.dir_code == 2 ? 1.0 : -1.0;
    return circle_piece(circle, p, d, -circle_dir(circle), sign, piece, overrun);
}

void elem_point_from_start(uint32_t flags, const void* data, double d, pt_t* point,
                           double* overrun) {
    // If the kind has no such walk, neither point nor overrun is written, so the caller must set
    // both beforehand.
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->point_from_start)
        ops->point_from_start(data, d, point, overrun);
}

void elem_point_from_end(uint32_t flags, const void* data, double d, pt_t* point, double* overrun) {
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->point_from_end)
        ops->point_from_end(data, d, point, overrun);
}

void elem_point_after(uint32_t flags, const void* data, pt_t p, double d, pt_t* point,
                      double* overrun) {
    if (const kern_kind_ops_t* ops = kern_kind_ops(flags); ops && ops->point_after)
        ops->point_after(data, p, d, point, overrun);
}

void elem_point_before(uint32_t flags, const void* data, pt_t p, double d, pt_t* point,
                       double* overrun) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    // The fallback sets the point only; the overrun keeps whatever the caller put there.
    if (ops && ops->point_before)
        ops->point_before(data, p, d, point, overrun);
    else
        *point = p;
}

int32_t elem_piece_after(uint32_t flags, const void* data, pt_t p, double d, elem_t** piece,
                         double* overrun) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    return piece_of(ops ? ops->piece_after : nullptr, data, p, d, piece, overrun);
}

int32_t elem_piece_before(uint32_t flags, const void* data, pt_t p, double d, elem_t** piece,
                          double* overrun) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    return piece_of(ops ? ops->piece_before : nullptr, data, p, d, piece, overrun);
}
