#include "engine/kernel/length_at.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_length.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"
#include "engine/kernel/split.h"

#include <cmath>

namespace {

double length_of(const elem_t& e) {
    double length = 0.0;
    (void)geo_length(e.flags, e.data, &length); // a kind without length counts 0
    return length;
}

} // namespace

void geo_length_at(uint32_t flags, void* data, pt_t p, double* before, double* after) {
    pt_t s{};
    pt_t e{};
    (void)elem_ends(flags, data, &s, &e); // an unknown kind gives (0, 0)
    const elem_t whole = {flags, data};
    if (pt_match(s, p)) {
        *before = 0.0;
        *after = length_of(whole);
        return;
    }
    if (pt_match(e, p)) {
        *before = length_of(whole);
        *after = 0.0;
        return;
    }
    if (elem_kind(flags) != ELEM_CIRCLE) {
        elem_t first{};
        elem_t second{};
        elem_split_at(flags, data, p, &first, &second);
        *before = length_of(first);
        *after = length_of(second);
        return;
    }
    const circle_t* c = static_cast<const circle_t*>(data);
    const double total = length_of(whole);
    double theta = 0.0;
    (void)pt_angle(c->centre, p, &theta); // coincident points give the angle 0
    *before = ang_norm(theta) * c->radius;
    *after = total - *before;
}

namespace {

// The real-form lines and arcs whose parts geo_length_at makes by splitting: their one side
// is measured here without the other. Anything else goes through geo_length_at.
bool measured_alone(uint32_t flags) {
    const uint32_t kind = elem_kind(flags);
    return !elem_is_int(flags) && (kind == ELEM_LINE || kind == ELEM_ARC);
}

// The part from `from` to `to` of the arc, as elem_split_at makes it (the arc's new end or
// start through arc_make), measured.
double arc_part_length(const arc_t& arc, pt_t from, pt_t to) {
    arc_t part{};
    (void)arc_make_ends(from, to, arc.centre, arc.dir,
                        &part); // a degenerate part stays a chord (radius -1)
    double length = 0.0;
    arc_length(part, &length);
    return length;
}

// One side of the element at p: the part before it (from the start) or after it (to the end).
// The rebuild of traced contours asks this of nearly every corner: a line's and an arc's ends
// are their records' own (what elem_ends gives them), read without the kinds' table.
double length_side(uint32_t flags, void* data, pt_t p, bool before_p) {
    if (elem_kind(flags) == ELEM_LINE)
        return line_length_side(*static_cast<const line_t*>(data), p, before_p);
    const elem_t whole = {flags, data};
    const auto* arc = static_cast<const arc_t*>(data);
    if (pt_match(arc->start, p))
        return before_p ? 0.0 : length_of(whole);
    if (pt_match(arc->end, p))
        return before_p ? length_of(whole) : 0.0;
    return before_p ? arc_part_length(*arc, arc->start, p) : arc_part_length(*arc, p, arc->end);
}

// One side of the element at p: a line's or an arc's measured alone, any other's through the
// split that geo_length_at makes.
double geo_length_side(uint32_t flags, void* data, pt_t p, bool before_p) {
    if (measured_alone(flags))
        return length_side(flags, data, p, before_p);
    double before = 0.0, after = 0.0;
    geo_length_at(flags, data, p, &before, &after);
    return before_p ? before : after;
}

} // namespace

double geo_length_before(uint32_t flags, void* data, pt_t p) {
    return geo_length_side(flags, data, p, true);
}

double geo_length_after(uint32_t flags, void* data, pt_t p) {
    return geo_length_side(flags, data, p, false);
}

template <bool Before> double arc_side_measurer<Before>::length(pt_t p) {
    if (pt_match(arc_.start, p))
        return Before ? 0.0 : length_of({ELEM_ARC, const_cast<arc_t*>(&arc_)});
    if (pt_match(arc_.end, p))
        return Before ? length_of({ELEM_ARC, const_cast<arc_t*>(&arc_)}) : 0.0;
    const pt_t shared = Before ? arc_.start : arc_.end;
    if (!end_asked_) {
        end_asked_ = true;
        const double dx = shared.x - arc_.centre.x, dy = shared.y - arc_.centre.y;
        // Where arc_make_ends would fail on the shared end it is left to do so (and raise) itself.
        const bool dir_ok = arc_.dir == 1 || arc_.dir == -1;
        const bool apart =
            !(std::fabs(dx) < angle_rule::AXIS_TOL && std::fabs(dy) < angle_rule::AXIS_TOL);
        if (dir_ok && apart) {
            double a = 0.0;
            (void)angle_rule::direction(dx, dy, &a); // the offset is not zero: it is found
            end_angle_ = angle_rule::norm(a);
            end_radius_ = pt_dist(arc_.centre.x, arc_.centre.y, shared.x, shared.y);
            end_made_ = true;
        }
    }
    const double dx = p.x - arc_.centre.x, dy = p.y - arc_.centre.y;
    if (!end_made_ ||
        (std::fabs(dx) < angle_rule::AXIS_TOL && std::fabs(dy) < angle_rule::AXIS_TOL))
        return Before ? arc_part_length(arc_, arc_.start, p) : arc_part_length(arc_, p, arc_.end);
    // arc_make_ends' record of the part between the shared end and p, as it makes it.
    double pa = 0.0;
    (void)angle_rule::direction(dx, dy, &pa); // the offset is not zero: it is found
    const double rp = pt_dist(arc_.centre.x, arc_.centre.y, p.x, p.y);
    const double p_angle = angle_rule::norm(pa);
    arc_t part{};
    part.start = Before ? arc_.start : p;
    part.mid = part.start;
    part.end = Before ? p : arc_.end;
    part.centre = arc_.centre;
    // The smaller of the part's start's and end's distances, asked in that order.
    const double start_radius = Before ? end_radius_ : rp, end_radius = Before ? rp : end_radius_;
    part.radius = start_radius < end_radius ? start_radius : end_radius;
    part.dir = arc_.dir;
    part.start_angle = Before ? end_angle_ : p_angle;
    part.end_angle = Before ? p_angle : end_angle_;
    double length = 0.0;
    arc_length(part, &length);
    return length;
}

template class arc_side_measurer<true>;
template class arc_side_measurer<false>;

void line_length_at(line_t line, pt_t p, double* before, double* after) {
    double total = 0.0;
    line_length(line.start, line.end, &total);
    if (pt_match(line.start, p)) {
        *before = 0.0;
        *after = total;
    } else if (pt_match(line.end, p)) {
        *before = total;
        *after = 0.0;
    } else {
        line_t a, b;
        line_split_at(line, p, &a, &b);
        line_length(a.start, a.end, before);
        line_length(b.start, b.end, after);
    }
}

void arc_length_at(arc_t arc, pt_t p, double* before, double* after) {
    double total = 0.0;
    arc_length(arc, &total);
    if (pt_match(arc.start, p)) {
        *before = 0.0;
        *after = total;
    } else if (pt_match(arc.end, p)) {
        *before = total;
        *after = 0.0;
    } else {
        arc_t a, b;
        arc_split_at(arc, p, &a, &b);
        arc_length(a, before);
        arc_length(b, after);
    }
}
