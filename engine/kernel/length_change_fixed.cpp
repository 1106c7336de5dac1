/*
 * Edits integer lines and arcs in place by keeping one end and working out the other anew. A
 * line's moving end is put at a new distance along its old direction; an arc's end is turned about
 * the centre by length over radius. The element-level calls look up the kind's row and hand the
 * work on, so a kind without the entry is left as it is and reports 0.
 */
#include "engine/kernel/length_change_fixed.h"

#include "engine/element/angles.h"
#include "engine/element/ielem_edit.h"
#include "engine/element/integer_distance.h"
#include "engine/element/ipt_geom.h"
#include "engine/kernel/kern_kind_ops.h"

#include <cstdint>

namespace {

double direction(ipt_t from, ipt_t to) {
    double a = 0.0;
    (void)ipt_direction(from.x, from.y, to.x, to.y, &a); // a zero-length line points along +x
    return a;
}

// The point at distance `length` from `fixed` towards `toward`; no length lands on `fixed`.
ipt_t ipt_along(ipt_t fixed, ipt_t toward, int64_t length) {
    if (length <= 0)
        return fixed;
    ipt_t out = fixed;
    ipt_polar_at(fixed.x, fixed.y, static_cast<int32_t>(length), direction(fixed, toward), &out);
    return out;
}

void ipt_extend_from(ipt_t fixed, ipt_t* moving, int32_t mode, int32_t amount) {
    const int64_t length = ipt_dist(fixed.x, fixed.y, moving->x, moving->y);
    // Worked in 64 bits, so a sum above the int32 range can be capped below instead of wrapping. A
    // negative difference goes on to ipt_along, which puts the end on `fixed`.
    const int64_t wanted = mode == 1 ? length + amount : length - amount;
    *moving = ipt_along(fixed, *moving, wanted > INT32_MAX ? INT32_MAX : wanted);
}

double arc_step_sign(const iarc_t& arc, int32_t end, int32_t mode) {
    // Forward means along the arc's own direction: shortening moves the start forward and the end
    // backward, lengthening does the reverse. With dir 1 forward raises the angle, so shortening
    // at the end (end 1, mode 0) gives -1.
    const bool forward = (end == 0) == (mode == 0);
    return forward == (arc.dir == 1) ? 1.0 : -1.0;
}

// Whether the circle of the given radius (in 1e-4 units) has any length to set.
double circumference(int32_t radius) {
    return K_2PI * radius / 10000.0;
}

} // namespace

int32_t iline_extend(iline_t* line, int32_t end, int32_t mode, int32_t amount) {
    if (line == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (amount < 1)
        return 0;
    if (end == 0)
        ipt_extend_from(line->end, &line->start, mode, amount);
    else
        ipt_extend_from(line->start, &line->end, mode, amount);
    return 0;
}

int32_t iline_extend_both(iline_t* line, int32_t mode, int32_t amount) {
    if (int32_t st = iline_extend(line, 0, mode, amount))
        return st;
    // Works on the line as the first call left it: 10 units shortened by 6 at both ends goes to 4,
    // then collapses onto the moved start.
    return iline_extend(line, 1, mode, amount);
}

int32_t iarc_extend(iarc_t* arc, int32_t end, int32_t mode, int32_t amount) {
    if (arc == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The radius test also keeps the division below away from zero.
    if (amount < 1 || arc->radius <= 0)
        return 0;
    const double step = arc_step_sign(*arc, end, mode) * amount / arc->radius;
    ipt_t p;
    ipt_polar_at(arc->centre.x, arc->centre.y, arc->radius,
                 (end == 0 ? arc->start_angle : arc->end_angle) + step, &p);
    const ipt_t s = end == 0 ? p : arc->start;
    const ipt_t e = end == 0 ? arc->end : p;
    // The middle point settles which way round the circle the rebuilt arc runs between its two
    // ends.
    const ipt_t m = arc->mid;
    return iarc_from_3pts(s.x, s.y, m.x, m.y, e.x, e.y, arc);
}

int32_t iarc_extend_both(iarc_t* arc, int32_t mode, int32_t amount) {
    if (int32_t st = iarc_extend(arc, 0, mode, amount))
        return st;
    return iarc_extend(arc, 1, mode, amount);
}

int32_t ielem_extend(uint32_t flags, void* data, int32_t end, int32_t mode, int32_t amount) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    return ops && ops->iextend ? ops->iextend(data, end, mode, amount) : 0;
}

int32_t ielem_extend_both(uint32_t flags, void* data, int32_t mode, int32_t amount) {
    if (int32_t st = ielem_extend(flags, data, 0, mode, amount))
        return st;
    return ielem_extend(flags, data, 1, mode, amount);
}

void iline_set_length(iline_t* line, int32_t length) {
    line->end = ipt_along(line->start, line->end, length);
}

void iline_set_length_from_end(iline_t* line, int32_t length) {
    line->start = ipt_along(line->end, line->start, length);
}

void iarc_set_length(iarc_t* arc, int32_t length) {
    const double c = circumference(arc->radius);
    if (!(c > 0.0))
        return;
    // The length is scaled to match the circumference: a radius of 10000 gives about 6.2832, so a
    // length of 62832 closes the arc by giving both ends one point and one angle.
    if (length / 10000.0 >= c) {
        arc->end = arc->start;
        arc->end_angle = arc->start_angle;
        return;
    }
    const double theta = static_cast<double>(length) / arc->radius;
    ipt_polar_at(arc->centre.x, arc->centre.y, arc->radius,
                 arc->dir == 1 ? arc->start_angle + theta : arc->start_angle - theta, &arc->end);
    // Taken from the stored integer point, not from start_angle plus theta, so that the angle
    // agrees with the rounded end.
    arc->end_angle = direction(arc->centre, arc->end);
}

void iarc_set_length_from_end(iarc_t* arc, int32_t length) {
    const double c = circumference(arc->radius);
    if (!(c > 0.0))
        return;
    if (length / 10000.0 >= c) {
        arc->start = arc->end;
        arc->start_angle = arc->end_angle;
        return;
    }
    // Radius and length share a unit, so the quotient is in radians: 15708 over 10000 is about a
    // quarter turn. The sign is opposite to iarc_set_length because the walk goes back from the
    // end.
    const double theta = static_cast<double>(length) / arc->radius;
    (void)ipt_rotate_about(arc->centre.x, arc->centre.y, arc->end.x, arc->end.y,
                           arc->dir == 1 ? -theta : theta,
                           &arc->start); // a start that would leave the grid stays where it was
    arc->start_angle = direction(arc->centre, arc->start);
}

namespace {

// The kind's row sets the length from either end.
void set_length(uint32_t flags, void* data, bool from_end, int32_t length) {
    const kern_kind_ops_t* ops = kern_kind_ops(flags);
    if (ops && ops->iset_length)
        ops->iset_length(data, from_end, length);
}

} // namespace

void ielem_set_length(uint32_t flags, void* data, int32_t length) {
    set_length(flags, data, false, length);
}

void ielem_set_length_from_end(uint32_t flags, void* data, int32_t length) {
    set_length(flags, data, true, length);
}
