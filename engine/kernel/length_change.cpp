/*
 * Changes the length of lines and arcs by moving one end while the other stays put, either by an
 * amount or to a given length. The geo_ functions look up the kind's row, which leads back to the
 * line_ and arc_ routines here; a kind without the operation is left unchanged. Lines move a point
 * along their direction, while arcs turn a length into an angle by dividing by the radius. The
 * _both forms do the start first and then the end, so the second step works on the record already
 * changed.
 */
#include "engine/kernel/length_change.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/point_distance.h"
#include "engine/element/xform.h"
#include "engine/kernel/kern_kind_ops.h"

namespace {

// The point at distance `length` from `fixed` towards `toward`; no length lands on `fixed`.
pt_t pt_along(pt_t fixed, pt_t toward, double length) {
    // Keeps a negative length from landing on the far side of fixed. From (0, 0) towards (10, 0),
    // length 4 gives (4, 0) and length -2 gives (0, 0).
    if (length <= 0.0)
        return fixed;
    pt_t out = fixed;
    pt_on_circle(fixed, length, pt_direction(fixed, toward), &out);
    return out;
}

// Moves `moving` along the line from `fixed` so that the line grows or shrinks by amount.
void pt_extend_from(pt_t fixed, pt_t* moving, int32_t mode, double amount) {
    const double length = pt_dist(fixed.x, fixed.y, moving->x, moving->y);
    // Shortening by more than the line has gives a value below zero, which pt_along turns into the
    // fixed point: 10 less 12 is -2, so the line shrinks to a point.
    const double wanted = mode == 1 ? length + amount : length - amount;
    *moving = pt_along(fixed, *moving, wanted);
}

// Sense of the angle step: positive turns counter-clockwise.
double arc_step_sign(const arc_t& arc, int32_t end, int32_t mode) {
    const bool ccw = arc.dir == 1;
    const bool shorten = mode == 0;
    const bool start = end == 0;
    // Shortening the start or lengthening the end of a counter-clockwise arc turns forward.
    const bool forward = start == shorten;
    // Forward means along the arc's own way, so it is a positive angle only when the arc runs
    // counter-clockwise. Lengthening the end of a clockwise arc is forward and gives -1.
    return forward == ccw ? 1.0 : -1.0;
}

pt_t arc_point_beyond(const arc_t& arc, double angle, double step) {
    pt_t p;
    pt_on_circle(arc.centre, arc.radius, angle + step, &p);
    return p;
}

} // namespace

int32_t line_extend(line_t* line, int32_t end, int32_t mode, double amount) {
    if (line == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // Written as a negated test so that NaN is turned away along with zero and negative amounts;
    // all of them count as success with no change.
    if (!(amount > 0.0))
        return 0;
    if (end == 0)
        pt_extend_from(line->end, &line->start, mode, amount);
    else
        pt_extend_from(line->start, &line->end, mode, amount);
    return 0;
}

// The amount applies at each end, so a line of 10 lengthened by 2 becomes 14. Shortening (0,
// 0)-(10, 0) by 6 moves the start to (6, 0), then the end onto it.
int32_t line_extend_both(line_t* line, int32_t mode, double amount) {
    if (int32_t st = line_extend(line, 0, mode, amount))
        return st;
    return line_extend(line, 1, mode, amount);
}

int32_t arc_extend(arc_t* arc, int32_t end, int32_t mode, double amount) {
    if (arc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (!(amount > 0.0))
        return 0;
    // Arc length over radius is the angle in radians: lengthening by 5 at radius 10 turns the end
    // by 0.5.
    const double step = arc_step_sign(*arc, end, mode) * amount / arc->radius;
    if (end == 0) {
        const pt_t start = arc_point_beyond(*arc, arc->start_angle, step);
        // The arc is rebuilt from its points through arc_make, and its status is the result.
        return arc_make(start, arc->end, arc->centre, arc->dir, arc);
    }
    const pt_t new_end = arc_point_beyond(*arc, arc->end_angle, step);
    return arc_make(arc->start, new_end, arc->centre, arc->dir, arc);
}

// If the first step fails the end is not touched; if the second fails the start stays moved.
int32_t arc_extend_both(arc_t* arc, int32_t mode, double amount) {
    if (int32_t st = arc_extend(arc, 0, mode, amount))
        return st;
    return arc_extend(arc, 1, mode, amount);
}

int32_t geo_extend(uint32_t flags, void* data, int32_t end, int32_t mode, double amount) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    return ops && ops->extend ? ops->extend(data, end, mode, amount) : 0;
}

int32_t geo_extend_both(uint32_t flags, void* data, int32_t mode, double amount) {
    if (int32_t st = geo_extend(flags, data, 0, mode, amount))
        return st;
    return geo_extend(flags, data, 1, mode, amount);
}

void line_set_length(line_t* line, double length) {
    line->end = pt_along(line->start, line->end, length);
}

void line_set_length_from_end(line_t* line, double length) {
    line->start = pt_along(line->end, line->start, length);
}

void arc_set_length(arc_t* arc, double length) {
    // A radius that is zero, negative or NaN fails the test below and leaves the arc as it was,
    // which also guards the division.
    const double circumference = K_2PI * arc->radius;
    if (!(circumference > 0.0))
        return;
    // An arc cannot exceed one turn, so longer requests close it: at radius 1 the turn is about
    // 6.28, and a length of 7 makes the ends coincide. The angle is copied so that both ends agree
    // exactly.
    if (length >= circumference) {
        arc->end = arc->start;
        arc->end_angle = arc->start_angle;
        return;
    }
    const double theta = length / arc->radius;
    pt_rotate_about(arc->centre.x, arc->centre.y, arc->start.x, arc->start.y,
                    arc->dir == 1 ? theta : -theta, &arc->end);
    arc->end_angle = pt_direction(arc->centre, arc->end);
}

// The same guard as arc_set_length: every arc with a positive radius can be set.
void arc_set_length_from_end(arc_t* arc, double length) {
    const double circumference = K_2PI * arc->radius;
    if (!(circumference > 0.0))
        return;
    if (length >= circumference) {
        arc->start = arc->end;
        arc->start_angle = arc->end_angle;
        return;
    }
    // The start lies behind the end, so the rotation has the opposite sign to arc_set_length. At
    // radius 2 a length of 3 puts the start of a counter-clockwise arc 1.5 radians clockwise of
    // its end.
    const double theta = length / arc->radius;
    pt_rotate_about(arc->centre.x, arc->centre.y, arc->end.x, arc->end.y,
                    arc->dir == 1 ? -theta : theta, &arc->start);
    arc->start_angle = pt_direction(arc->centre, arc->start);
}

namespace {

// The kind's row sets the length from either end.
void set_length(uint32_t flags, void* data, bool from_end, double length) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    // Nothing is reported when the kind has no such operation, so a caller cannot tell that the
    // record is unchanged.
    if (ops && ops->set_length)
        ops->set_length(data, from_end, length);
}

} // namespace

void geo_set_length(uint32_t flags, void* data, double length) {
    set_length(flags, data, false, length);
}

void geo_set_length_from_end(uint32_t flags, void* data, double length) {
    set_length(flags, data, true, length);
}
