#include "engine/outline/region_grow.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/arc_directed.h"
#include "engine/element/direction_memo.h"
#include "engine/element/point_match.h"
#include "engine/outline/region_corner_cut.h"
#include "engine/raster/path_paint.h"

#include <cmath>

namespace {

// Ends of a loop's elements closer than this are one vertex (the painter rounds to 1e-5).
constexpr double JOIN_TOL = 1e-5;
// Lines shorter than this are left out of the cycles (0.1 micrometre).
constexpr double SHORT = 1e-4;

pt_t add(pt_t a, pt_t b, double f) {
    return {a.x + f * b.x, a.y + f * b.y};
}

pt_t unit(pt_t from, pt_t to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double len = std::hypot(dx, dy);
    return {dx / len, dy / len};
}

using part_t = rgrow_part_t;

// The CCW tangent of the radius direction u.
pt_t ccw(pt_t u) {
    return {-u.y, u.x};
}

bool make_part(const elem_t* e, part_t* p) {
    p->e = e;
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(e->data);
        p->start = l->start;
        p->end = l->end;
        // The length once, for the test, the tangent and the short lines' gap.
        const double dx = l->end.x - l->start.x, dy = l->end.y - l->start.y;
        p->length = std::hypot(dx, dy);
        if (p->length < 1e-9)
            return false;
        p->t_start = p->t_end = {dx / p->length, dy / p->length};
        return true;
    }
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(e->data);
        if (!(a->radius > 1e-9) || (a->dir != 1 && a->dir != -1))
            return false;
        p->start = a->start;
        p->end = a->end;
        pt_t us = unit(a->centre, a->start), ue = unit(a->centre, a->end);
        p->t_start = add({0, 0}, ccw(us), a->dir);
        p->t_end = add({0, 0}, ccw(ue), a->dir);
        return true;
    }
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(e->data);
        if (!(c->radius > 1e-9))
            return false;
        p->start = p->end = {c->centre.x + c->radius, c->centre.y};
        p->t_start = p->t_end = {0, c->dir_code == 2 ? -1.0 : 1.0};
        return true;
    }
    default:
        return false;
    }
}

// Twice the signed area of the loop, arcs taken through their middle points: the sign is all
// that is used.
double loop_area2(const std::vector<part_t>& loop) {
    double sum = 0;
    const pt_t o = loop.front().start;
    auto edge = [&](pt_t a, pt_t b) {
        sum += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    };
    for (const part_t& p : loop) {
        switch (elem_kind(p.e->flags)) {
        case ELEM_ARC: {
            const auto* a = static_cast<const arc_t*>(p.e->data);
            edge(a->start, a->mid);
            edge(a->mid, a->end);
            break;
        }
        case ELEM_CIRCLE: {
            const auto* c = static_cast<const circle_t*>(p.e->data);
            double r = c->dir_code == 2 ? -c->radius : c->radius;
            sum += 2 * K_PI * r * c->radius; // the circle's own area, about its centre
            break;
        }
        default:
            edge(p.start, p.end);
        }
    }
    return sum;
}

// Splits the elements into loops at every gap; false when one does not close. Lines shorter
// than SHORT are left out: their direction is mostly the rounding of their ends (zone outlines
// carry steps of a few nanometres), and joins turning back and forth around them would lay
// arcs of one circle over each other in opposite directions, which the fill paints as slivers
// a cell wide. The gap they leave is bridged by the fill's edge from one point to the next.
bool split_loops(const elem_t* const* elems, int32_t count,
                 std::vector<std::vector<part_t>>* loops) {
    double skipped = 0; // length left out since the last element kept
    for (int32_t i = 0; i < count; ++i) {
        part_t p{};
        if (!elems[i]) // a copy that failed: the outline is incomplete
            return false;
        bool line = elem_kind(elems[i]->flags) == ELEM_LINE;
        if (!make_part(elems[i], &p)) {
            if (line)
                continue; // a line without length adds nothing
            return false;
        }
        if (line && p.length < SHORT && !loops->empty()) {
            skipped += p.length;
            continue;
        }
        if (loops->empty() || !pt_match(loops->back().back().end, p.start, JOIN_TOL + skipped)) {
            // The first loop takes room for every element left (one loop is the usual outline,
            // and the only one grown), not grown by copies; later loops grow as they go.
            const bool first = loops->empty();
            loops->emplace_back();
            if (first)
                loops->back().reserve(static_cast<size_t>(count - i));
        }
        loops->back().push_back(p);
        skipped = 0;
    }
    for (const auto& loop : *loops) {
        if (!pt_match(loop.back().end, loop.front().start, JOIN_TOL + skipped))
            return false;
    }
    return !loops->empty();
}

// A line part moved out by d along its outward normal (side +1: to the right of the walk).
line_t moved_line(const part_t& p, double d, double side) {
    const pt_t n{side * p.t_start.y, -side * p.t_start.x};
    return {add(p.start, n, d), add(p.end, n, d)};
}

// The element moved out by d along its outward normal; false when it shrinks to a point.
bool moved_part(const part_t& p, double d, double side, rgrow_piece_t* out) {
    switch (elem_kind(p.e->flags)) {
    case ELEM_LINE:
        out->kind = ELEM_LINE;
        out->line = moved_line(p, d, side);
        return true;
    case ELEM_ARC: {
        const auto* a = static_cast<const arc_t*>(p.e->data);
        double r = a->radius + d * side * a->dir;
        if (std::fabs(r) < 1e-6)
            return false;
        // A radius below zero puts the points opposite the centre; they still turn the same way.
        pt_t s = add(a->centre, unit(a->centre, a->start), r);
        pt_t e = add(a->centre, unit(a->centre, a->end), r);
        out->kind = ELEM_ARC;
        return arc_make(s, e, a->centre, a->dir, &out->arc) == 0;
    }
    default: {
        const auto* c = static_cast<const circle_t*>(p.e->data);
        double dir = c->dir_code == 2 ? -1.0 : 1.0;
        double r = c->radius + d * side * dir;
        if (std::fabs(r) < 1e-6)
            return false;
        out->kind = ELEM_CIRCLE;
        // Field by field: a record assigned whole may bring a temporary's padding with it
        // (an unoptimised build does), and the piece's zeroed padding must stay as it is.
        out->circle.dir_code = c->dir_code;
        out->circle.centre = c->centre;
        out->circle.radius = std::fabs(r);
        return true;
    }
    }
}

// The way the loop turns from the unit tangent t_in to t_out (+1 left, -1 right), or 0 where
// the moved ends meet (the join's chord is below JOIN_TOL).
int32_t join_turn(pt_t t_in, pt_t t_out, double d, double side) {
    const double cross = t_in.x * t_out.y - t_in.y * t_out.x;
    const double dot = t_in.x * t_out.x + t_in.y * t_out.y;
    // Most corners answer without the angle: the tangents being unit, |cross| is the sine of
    // the turn and the chord 2 d |sin(turn / 2)| is at least d |cross|, here twice JOIN_TOL or
    // more (far beyond the rounding of the tangents and of the sine); a positive dot keeps the
    // turn within a quarter turn, away from a fold, and the angle's sign is the sign of cross.
    // NaN tangents fail both tests and take the angle below.
    if (dot > 0 && d * std::fabs(cross) >= 2 * JOIN_TOL)
        return cross > 0 ? 1 : -1;
    double turn = std::atan2(cross, dot);
    if (std::fabs(2 * d * std::sin(turn / 2)) < JOIN_TOL)
        return 0;
    // A fold back is taken as a spike, the join turning around its tip. Were it a notch, the
    // other way would be right, but the two differ by a circle of radius d around a point of
    // the region, which the grown region covers anyway.
    if (std::fabs(turn) > K_PI - 1e-9)
        turn = side * K_PI;
    return turn > 0 ? 1 : -1;
}

// The arc of radius d around the vertex v from the moved end of one element to the moved start
// of the next, turning as the loop turns there (join_turn); false where the two meet. An arc the
// grid's path surely paints as its chord is given as that chord (the join of a corner turning a
// little, most of a pour's): the same edge and source, without the arc's angles and middle point.
bool join_arc(pt_t v, pt_t t_in, pt_t t_out, int32_t turn, double d, double side, double chord_cell,
              direction_memo_t* directions, rgrow_piece_t* out) {
    if (turn == 0)
        return false;
    pt_t from = add(v, {side * t_in.y, -side * t_in.x}, d);
    pt_t to = add(v, {side * t_out.y, -side * t_out.x}, d);
    if (chord_cell > 0 && rpath_arc_surely_chord(chord_cell, from, to, d)) {
        out->kind = ELEM_LINE;
        out->line = {from, to};
        return true;
    }
    out->kind = ELEM_ARC;
    // The ends' directions about the vertex as arc_make finds them, the start's mostly the one
    // the join before ended on.
    double from_angle = 0.0;
    double to_angle = 0.0;
    if (directions->direction(from.x - v.x, from.y - v.y, &from_angle) != 0 ||
        directions->direction(to.x - v.x, to.y - v.y, &to_angle) != 0)
        return arc_make(from, to, v, turn, &out->arc) == 0; // fails as arc_make fails
    return arc_make_directed(from, to, v, turn, from_angle, to_angle, &out->arc) == 0;
}

// True, with the crossing, where the corner from line part p to line part next turns against
// the loop (the join would run back inside the neighbours' cover) and its moved lines' crossing
// cuts its loop alone (region_corner_cut.h). Told from the two parts only, so that a stretch
// grown on its own cuts its bounds' corners as the whole loop's growth does.
bool concave_cut(const part_t& p, const part_t& next, int32_t turn, double d, double side,
                 pt_t* crossing) {
    const bool concave = turn != 0 && turn != static_cast<int32_t>(side);
    return concave && elem_kind(p.e->flags) == ELEM_LINE && elem_kind(next.e->flags) == ELEM_LINE &&
           rgrow_corner_crossing(moved_line(p, d, side), moved_line(next, d, side), crossing);
}

} // namespace

bool rgrow_prepare(const elem_t* const* elems, int32_t count, double distance, rgrow_loop_t* loop) {
    loop->parts.clear();
    loop->side = 0;
    // One loop only: the cycles of an outline and a hole of its own add their windings, and
    // where the pen closes the hole its cycle turns inside out and takes one away from what the
    // outline's cycle gives. Joined to its outline by a slit (as Gerber writers fracture
    // regions), the hole is part of one loop and its cycle is right.
    std::vector<std::vector<part_t>> loops;
    if (!(distance > 0) || !split_loops(elems, count, &loops) || loops.size() != 1)
        return false;
    double area = 0;
    for (const auto& one : loops)
        area += loop_area2(one);
    if (std::fabs(area) < 1e-12)
        return false;
    // With the material on the left of a counter-clockwise walk, outward is to the right.
    loop->side = area > 0 ? 1.0 : -1.0;
    loop->parts = std::move(loops.front());
    return true;
}

void rgrow_stretch(const rgrow_loop_t& loop, size_t from, size_t to, double distance,
                   const rast_t* grid, std::vector<rgrow_piece_t>* out) {
    const std::vector<part_t>& parts = loop.parts;
    const double side = loop.side;
    const double chord_cell = grid ? rpath_chord_cell(grid) : 0.0; // 0: every join an arc
    direction_memo_t directions; // the last join end's direction, for the next join's start
    const size_t last = parts.size() - 1;
    // Whether the corner before the part at hand is cut, and where: its moved line then starts
    // at the crossing. The stretch's first corner is told from the part before it.
    const size_t before_first = from == 0 ? last : from - 1;
    const part_t& first_before = parts[before_first];
    pt_t cut_in{};
    bool cut_start = concave_cut(first_before, parts[from],
                                 join_turn(first_before.t_end, parts[from].t_start, distance, side),
                                 distance, side, &cut_in);
    for (size_t i = from; i < to; ++i) {
        const part_t& p = parts[i];
        // The part after it, the loop's first after its last (a compare, not a division).
        const part_t& next = parts[i == last ? 0 : i + 1];
        const int32_t turn = join_turn(p.t_end, next.t_start, distance, side);
        pt_t cut_out{};
        const bool cut_end = concave_cut(p, next, turn, distance, side, &cut_out);
        // Both pieces are made in their places in the list, the moved element in a zeroed one
        // (value-initialised: its padding too, whatever the list's room held before) and the
        // join in a copy of it, so that what the move leaves in the room the kinds share is the
        // same whichever thread grows it; a piece not made is taken off again. Made in a local
        // and copied in, each piece cost a second copy of its bytes.
        rgrow_piece_t& moved = out->emplace_back();
        const bool made = moved_part(p, distance, side, &moved);
        if (made && cut_start)
            moved.line.start = cut_in; // only lines are cut
        if (made && cut_end)
            moved.line.end = cut_out;
        if (!cut_end) { // a cut corner has no join: the next line starts where this one ends
            if (made)
                out->push_back(moved); // the join begins as the moved element's copy
            if (!join_arc(p.end, p.t_end, next.t_start, turn, distance, side, chord_cell,
                          &directions, &out->back()))
                out->pop_back();
        }
        cut_start = cut_end;
        cut_in = cut_out;
    }
}

bool rgrow_cycles(const elem_t* const* elems, int32_t count, double distance,
                  std::vector<rgrow_piece_t>* out, const rast_t* grid) {
    out->clear();
    rgrow_loop_t loop;
    if (!rgrow_prepare(elems, count, distance, &loop))
        return false;
    // Each element gives at most its moved self and the join after it.
    out->reserve(2 * loop.parts.size());
    rgrow_stretch(loop, 0, loop.parts.size(), distance, grid, out);
    if (out->empty())
        return false;
    out->front().loop_start = 1;
    return true;
}
