#include "engine/raster/contour_rebuild.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/box_relation.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/loop_geom.h"
#include "engine/element/point_curve.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/aperture_box.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/kernel/length_at.h"
#include "engine/raster/line_arc_meet.h"
#include "engine/raster/line_circle_scan.h"
#include "engine/raster/line_meet.h"
#include "engine/raster/rebuild_distance.h"
#include "engine/raster/rebuild_line_corner.h"
#include "engine/raster/rebuild_line_order.h"
#include "engine/raster/rebuild_path.h"
#include "engine/raster/ring_cuts.h"
#include "engine/raster/vex_forms.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace {

constexpr double TWO_PI = usrcl::math::kTwoPi;
constexpr int32_t MERGE_WINDOW = 16;

struct piece_t {
    // Own copy, in `room` for a plain element (a line, an arc, a circle), else a heap copy;
    // kind 0 without source.
    elem_t elem;
    pt_t start;
    pt_t end;
    box_t source;              // the box of the element before its ends were cut
    elem_plain_record_t* room; // the piece's record, held by the rebuild of the contour
};

bool same_pt(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

double norm_angle(double a) {
    // Within a turn either way fmod gives the angle itself (an arc tangent's always lies there).
    if (!(std::fabs(a) < TWO_PI))
        a = std::fmod(a, TWO_PI);
    if (a < 0)
        a += TWO_PI;
    if (a > TWO_PI - 1e-10)
        a = 0;
    return a;
}

double cell_of(const rast_t* grid) {
    return 1.0 / grid->sy;
}

pt_t world(const rast_t* grid, const rtov_cell_t& p) {
    return rtov_cell_world(grid, p.x, p.y);
}

// The indices after and before i (below count) round a ring of count points.
size_t next_index(size_t i, size_t count) {
    return i + 1 == count ? 0 : i + 1;
}
size_t previous_index(size_t i, size_t count) {
    return i == 0 ? count - 1 : i - 1;
}

// The index f + k of a ring of count points, for f below count and k at most count: a
// comparison, not a division.
size_t ring_index(size_t f, size_t k, size_t count) {
    const size_t at = f + k;
    return at < count ? at : at - count;
}

[[gnu::always_inline]] inline bool is_closed_source(const elem_t& e, pt_t* centre, double* radius,
                                                    int32_t* dir) {
    uint32_t kind = elem_kind(e.flags);
    if (kind == ELEM_CIRCLE) {
        const auto* c = static_cast<const circle_t*>(e.data);
        *centre = c->centre;
        *radius = c->radius;
        *dir = c->dir_code == 2 ? -1 : 1;
        return true;
    }
    if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        if (!same_pt(a->start, a->end))
            return false;
        *centre = a->centre;
        *radius = a->radius;
        *dir = a->dir >= 0 ? 1 : -1;
        return true;
    }
    return false;
}

// A real line's lengths inline (most pieces and sources are lines), any other's through the
// kernel.
bool real_line(const elem_t& e) {
    return elem_kind(e.flags) == ELEM_LINE && !elem_is_int(e.flags);
}

bool real_arc(const elem_t& e) {
    return elem_kind(e.flags) == ELEM_ARC && !elem_is_int(e.flags);
}

double length_before(const elem_t& e, pt_t p) {
    if (real_line(e))
        return line_length_side(*static_cast<const line_t*>(e.data), p, true);
    return geo_length_before(e.flags, e.data, p);
}

double length_after(const elem_t& e, pt_t p) {
    if (real_line(e))
        return line_length_side(*static_cast<const line_t*>(e.data), p, false);
    return geo_length_after(e.flags, e.data, p);
}

// The length along a circle of the given radius from the angle `from` to `to` (arc tangents
// about its centre), counter-clockwise where dir >= 0, else clockwise.
double arc_len_from_angles(int32_t dir, double radius, double from, double to) {
    double sp = norm_angle(from);
    double sq = norm_angle(to);
    if (dir >= 0) {
        while (sq < sp)
            sq += TWO_PI;
        return (sq - sp) * radius;
    }
    while (sp < sq)
        sp += TWO_PI;
    return (sp - sq) * radius;
}

double arc_len_between(const arc_t& a, pt_t p, pt_t q) {
    if (same_pt(p, q))
        return 0;
    return arc_len_from_angles(a.dir, a.radius, std::atan2(p.y - a.centre.y, p.x - a.centre.x),
                               std::atan2(q.y - a.centre.y, q.x - a.centre.x));
}

// The chord test's bounds on a piece from a to b (apart): both within t of each other on each
// axis, and the arc's length (asked of `arc_len` only then) within 10 % of their chord.
template <typename ArcLen>
[[gnu::always_inline]] inline bool chord_bounds_hold(pt_t a, pt_t b, double t, ArcLen arc_len) {
    if (std::fabs(a.x - b.x) > t + 1e-6 || std::fabs(a.y - b.y) > t + 1e-6)
        return false;
    const double chord = std::hypot(a.x - b.x, a.y - b.y);
    const double len = arc_len();
    return std::fabs(100.0 - len / chord * 100.0) <= 10.000001;
}

// b lies before a along the arc (an open arc). Traced points lie up to a cell off the arc, so
// points within a cell of its start or end count as that end, never as wrapping past it.
[[gnu::always_inline]] inline bool arc_backward(const arc_t& a, pt_t pa, pt_t pb, double cell) {
    if (same_pt(a.start, a.end))
        return false;
    // Both points' lengths are parts from the start: its direction and distance are made once.
    arc_before_measurer measure(a);
    double near_end = cell + 1e-6;
    // A point near an end takes that end's length: the point's own is measured only otherwise.
    // At the start a's length is 0, and no length (never negative) lies below it: b's is not
    // measured.
    if (rbld_within(pa.x - a.start.x, pa.y - a.start.y, near_end))
        return false;
    double la = 0;
    if (rbld_within(pa.x - a.end.x, pa.y - a.end.y, near_end))
        la = measure.length(a.end);
    else
        la = measure.length(pa);
    double lb = 0;
    if (rbld_within(pb.x - a.end.x, pb.y - a.end.y, near_end))
        lb = measure.length(a.end);
    else if (rbld_within(pb.x - a.start.x, pb.y - a.start.y, near_end))
        lb = 0;
    else
        lb = measure.length(pb);
    return lb <= la - 1e-6;
}

// Whether arc_backward of the points pa and pb raises nothing: its lengths are parts of the arc
// from its start, made from the directions of the start, its end, pa and pb about the centre,
// and such a direction fails (raises) only where the offset lies within the axis rule on both
// axes, a part only for a way other than +-1. Then it may be left unasked where the answer is
// known without it.
bool backward_quiet(const arc_t& a, pt_t pa, pt_t pb) {
    const auto clear = [&](pt_t p) {
        return !(std::fabs(p.x - a.centre.x) < angle_rule::AXIS_TOL &&
                 std::fabs(p.y - a.centre.y) < angle_rule::AXIS_TOL);
    };
    return (a.dir == 1 || a.dir == -1) && clear(a.start) && clear(a.end) && clear(pa) && clear(pb);
}

// The angles of a closed piece's first and last points about its centre (arc tangents, as
// the seam takes them), where the travel found them already.
struct end_angles_t {
    double first = 0;
    double last = 0;
    bool known = false;
};

// Signed sweep of the traced points f..l about a centre: +1 counter-clockwise, -1 clockwise,
// 0 when they do not tell. With two points or more, *ends holds the first and last points'
// angles.
[[gnu::always_inline]] inline int32_t travel_dir(const rast_t* grid,
                                                 const std::vector<rtov_cell_t>& list, size_t f,
                                                 size_t n, pt_t centre, end_angles_t* ends) {
    double sum = 0;
    size_t count = list.size();
    // Each point's angle is taken once: as the step's end, then as the next step's start.
    double from = 0;
    if (n > 1) {
        const pt_t a = world(grid, list[f]);
        from = std::atan2(a.y - centre.y, a.x - centre.x);
        ends->first = from;
        ends->known = true;
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        pt_t b = world(grid, list[ring_index(f, k + 1, count)]);
        const double to = std::atan2(b.y - centre.y, b.x - centre.x);
        double d = to - from;
        from = to;
        if (d > TWO_PI / 2)
            d -= TWO_PI;
        if (d < -TWO_PI / 2)
            d += TWO_PI;
        sum += d;
    }
    ends->last = from;
    if (std::fabs(sum) < 1e-9)
        return 0;
    return sum > 0 ? 1 : -1;
}

// A full-circle arc on the source's circle, seamed opposite the piece; the ends' angles taken
// from `ends` where the travel found them.
[[gnu::always_inline]] inline arc_t seam_arc(pt_t centre, double r, int32_t dir, pt_t start,
                                             pt_t end, const end_angles_t& ends) {
    double s =
        norm_angle(ends.known ? ends.first : std::atan2(start.y - centre.y, start.x - centre.x));
    double e = norm_angle(ends.known ? ends.last : std::atan2(end.y - centre.y, end.x - centre.x));
    if (dir > 0) {
        while (e < s)
            e += TWO_PI;
    } else {
        while (s < e)
            s += TWO_PI;
    }
    double m = (s + e) * 0.5;
    arc_t arc{};
    arc.centre = centre;
    arc.radius = r;
    arc.dir = dir;
    pt_on_circle(centre, r, m + TWO_PI / 2, &arc.start);
    arc.end = arc.start;
    pt_on_circle(centre, r, m, &arc.mid);
    arc.start_angle = arc.end_angle = norm_angle(m + TWO_PI / 2);
    return arc;
}

// The most a circle's centre coordinates and radius may reach for rbld_circle_chord_test: its
// seam point (the centre plus the radius turned) then stays finite, and so equals itself.
constexpr double CIRCLE_CHORD_REACH = 1e300;

// rbld_chord_test, whose answer for anything but an arc is 0, asked of arcs only: most pieces
// are lines, and the call costs more than the question.
bool chord_test(const elem_t& e, pt_t a, pt_t b, double t, double cell, bool bounds_first = false) {
    return elem_kind(e.flags) == ELEM_ARC && rbld_chord_test(&e, a, b, t, cell, bounds_first) != 0;
}

void piece_free(piece_t* p) {
    if (p->elem.data && p->elem.data != p->room)
        elem_free_data(p->elem.flags, p->elem.data);
    p->elem = elem_t{};
}

// The intersection points of two elements (qvsct_points), two real lines' and a real line's
// with a real arc without the kernel's dispatch where it can be spared (line_meet.h,
// line_arc_meet.h).
int32_t meet_points(const elem_t& a, const elem_t& b, int32_t* count, pt_t pts[2]) {
    const bool line_a = real_line(a);
    const bool line_b = real_line(b);
    if (line_a && line_b)
        return rline_meet(*static_cast<const line_t*>(a.data), *static_cast<const line_t*>(b.data),
                          count, pts);
    if (line_a && real_arc(b))
        return rline_arc_meet(*static_cast<const line_t*>(a.data),
                              *static_cast<const arc_t*>(b.data), count, pts);
    if (line_b && real_arc(a))
        return rline_arc_meet(*static_cast<const line_t*>(b.data),
                              *static_cast<const arc_t*>(a.data), count, pts);
    return qvsct_points(a.flags, a.data, b.flags, b.data, count, pts);
}

// piece_copy of anything but a real line, the piece already freed.
bool piece_copy_other(piece_t* p, uint32_t flags, const void* data) {
    if (elem_copy_plain(flags, data, p->room, &p->elem) || elem_copy(flags, data, &p->elem) == 0)
        return true;
    p->elem = elem_t{};
    return false;
}

// The piece's element made a copy of (flags, data), which lies outside the piece's room: in
// the room when plain. False when a heap copy failed: that is recorded, and the piece is left
// without element. A real line (most pieces, and every chord) is copied in place inline, as
// elem_copy_plain copies it: the call cost more than the copy.
[[gnu::always_inline]] inline bool piece_copy(piece_t* p, uint32_t flags, const void* data) {
    piece_free(p);
    if (elem_kind(flags) == ELEM_LINE && !elem_is_int(flags)) {
        p->room->line = *static_cast<const line_t*>(data);
        p->elem = {ELEM_LINE | (flags & ELEM_MARK_MASK), &p->room->line};
        return true;
    }
    return piece_copy_other(p, flags, data);
}

void set_line(piece_t* p, pt_t a, pt_t b) {
    line_t l{a, b};
    (void)piece_copy(p, ELEM_LINE, &l); // a failed copy leaves the piece without element
}

[[gnu::always_inline]] inline bool same_piece(const rast_t* grid, const rtov_cell_t& a,
                                              const rtov_cell_t& b) {
    if (a.tag != b.tag || b.tag == 0)
        return false;
    if (a.y != b.y)
        return true;
    pt_t wa = world(grid, a), wb = world(grid, b);
    double cell = cell_of(grid);
    if (std::fabs(wa.x - wb.x) <= 10 * cell)
        return true;
    const elem_t* src = rast_source(grid, a.tag);
    if (!src)
        return false;
    pt_t mid{(wa.x + wb.x) * 0.5, (wa.y + wb.y) * 0.5};
    pt_t centre{};
    double r = 0;
    int32_t dir = 0;
    if (is_closed_source(*src, &centre, &r, &dir)) {
        // Along a whole circle: the chord's middle near the circle, a short turn from a to b.
        double d = std::fabs(std::hypot(mid.x - centre.x, mid.y - centre.y) - r);
        double turn = std::atan2(wb.y - centre.y, wb.x - centre.x) -
                      std::atan2(wa.y - centre.y, wa.x - centre.x);
        turn = std::fabs(std::remainder(turn, TWO_PI));
        return d <= cell + 1e-6 && turn < TWO_PI / 4;
    }
    if (elem_kind(src->flags) != ELEM_ARC)
        return false;
    const auto* arc = static_cast<const arc_t*>(src->data);
    double d = 0;
    arc_point_distance(mid, *arc, &d);
    return d <= cell + 1e-6 && length_before(*src, wa) <= length_before(*src, wb) - 1e-6;
}

// The piece of the points f..f+n-1 (circular, f below the count). Inline into both callers
// (the whole ring's pieces and a stretch's), as it was into its one caller before.
[[gnu::always_inline]] inline piece_t make_piece(const rast_t* grid,
                                                 const std::vector<rtov_cell_t>& list, size_t f,
                                                 size_t n, bool single, elem_plain_record_t* room) {
    size_t count = list.size();
    const rtov_cell_t& first = list[f];
    const rtov_cell_t& last = list[ring_index(f, n - 1, count)];
    piece_t p{};
    p.room = room;
    p.start = world(grid, first);
    p.end = world(grid, last);
    const elem_t* src = rast_source(grid, first.tag);
    if (!src)
        return p;
    pt_t centre{};
    double r = 0;
    int32_t dir = 1;
    bool asked = single; // whether the chord test's answer is known to be no
    if (is_closed_source(*src, &centre, &r, &dir)) {
        // The travel's first and last points are the piece's ends.
        end_angles_t ends;
        int32_t travel = travel_dir(grid, list, f, n, centre, &ends);
        const int32_t way = travel != 0 ? travel : dir;
        // Most pieces of a round pad are short and become their chords: the test is asked of
        // the circle before its seam arc is made, from the angles the travel found.
        if (!single && (ends.known || same_pt(p.start, p.end))) {
            const int32_t chord = rbld_circle_chord_test(centre, r, way, p.start, p.end, ends.first,
                                                         ends.last, 10 * cell_of(grid));
            if (chord == 1) {
                set_line(&p, p.start, p.end);
                return p;
            }
            asked = chord == 0;
        }
        arc_t arc = seam_arc(centre, r, way, p.start, p.end, ends);
        (void)piece_copy(&p, ELEM_ARC, &arc); // a failed copy leaves the piece without element
    } else if (!piece_copy(&p, src->flags, src->data)) {
        return p;
    }
    if (!asked && chord_test(p.elem, p.start, p.end, 10 * cell_of(grid), cell_of(grid), true)) {
        set_line(&p, p.start, p.end);
        return p;
    }
    // Only an arc piece is held to its source's box (strays), and a piece that is no arc now
    // never becomes one: the others need no box. The chord test reads no box, and most short
    // arc pieces become their chords there.
    if (elem_kind(p.elem.flags) == ELEM_ARC && elem_box(p.elem.flags, p.elem.data, &p.source) != 0)
        p.source = box_t{};
    return p;
}

// The runs of one piece each (first index, length) of the `len` points walked from index `from`
// round the ring, the first point beginning a run, each point beside the one before (indices
// wrapped by a comparison, not a division per point). Inline into the whole ring's walk and a
// stretch's.
[[gnu::always_inline]] inline void walk_runs(const rast_t* grid,
                                             const std::vector<rtov_cell_t>& list, size_t from,
                                             size_t len,
                                             std::vector<std::pair<size_t, size_t>>* runs) {
    const size_t count = list.size();
    size_t f = from;
    size_t run = 1;
    size_t before = from;
    for (size_t k = 1; k < len; ++k) {
        const size_t at = next_index(before, count);
        if (same_piece(grid, list[before], list[at])) {
            ++run;
        } else {
            runs->push_back({f, run});
            f = at;
            run = 1;
        }
        before = at;
    }
    runs->push_back({f, run});
}

// The runs' pieces, their records in `rooms` (which the caller keeps while it uses them).
[[gnu::always_inline]] inline std::vector<piece_t>
pieces_of_runs(const rast_t* grid, const std::vector<rtov_cell_t>& list,
               const std::vector<std::pair<size_t, size_t>>& runs, bool single,
               std::vector<elem_plain_record_t>* rooms) {
    rooms->resize(runs.size());
    std::vector<piece_t> pieces;
    pieces.reserve(runs.size());
    for (size_t i = 0; i < runs.size(); ++i)
        pieces.push_back(
            make_piece(grid, list, runs[i].first, runs[i].second, single, &(*rooms)[i]));
    return pieces;
}

// The pieces of the list; their records lie in `rooms`, which the caller keeps while it uses
// them.
std::vector<piece_t> split_pieces(const rast_t* grid, const std::vector<rtov_cell_t>& list,
                                  std::vector<elem_plain_record_t>* rooms) {
    size_t count = list.size();
    size_t start = 0;
    for (size_t k = 0; k < count; ++k) {
        if (list[k].tag != list[count - 1].tag) {
            start = k;
            break;
        }
    }
    // First index and length of each run: at most one a point, so room for that many is made
    // at once (the list grew a doubling at a time, some eight copies for a board's ring, where
    // more than half the points may start a run).
    std::vector<std::pair<size_t, size_t>> runs;
    runs.reserve(count);
    walk_runs(grid, list, start, count, &runs);
    return pieces_of_runs(grid, list, runs, runs.size() == 1, rooms);
}

bool near(pt_t a, pt_t b, double d) {
    return std::fabs(a.x - b.x) < d && std::fabs(a.y - b.y) < d;
}

// is_closed_source's answer alone: a circle, or an arc whose ends meet.
bool elem_closed(const elem_t& e) {
    const uint32_t kind = elem_kind(e.flags);
    if (kind == ELEM_CIRCLE)
        return true;
    if (kind == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        return same_pt(a->start, a->end);
    }
    return false;
}

void fix_degenerate_arc(piece_t* p) {
    if (elem_kind(p->elem.flags) != ELEM_ARC)
        return;
    const auto* a = static_cast<const arc_t*>(p->elem.data);
    if (a->radius < 1e-6)
        set_line(p, a->start, a->end);
}

// How far the kernel's intersection of two lines may lie off either: an end shared within the
// point tolerance, or the point at its parameter along the first line, within 1e-10 of the
// line's ends and a few roundings off the second line's carrier.
constexpr double MEET_SLACK = 3e-6;
// The kernel's parameter along the first line passes its ends by up to 1e-10.
constexpr double STRETCH_END_SLACK = 1e-9;

// The smaller and the larger of two numbers inline (std::fmin and std::fmax are calls, for the
// sake of NaN, which these coordinates never are).
double min_of(double a, double b) {
    return a < b ? a : b;
}
double max_of(double a, double b) {
    return a < b ? b : a;
}

// The box a corner must lie in (open: near both traced ends within `reach`); false when empty.
bool corner_box(pt_t a, pt_t b, double reach, box_t* out) {
    out->xmin = max_of(a.x, b.x) - reach;
    out->xmax = min_of(a.x, b.x) + reach;
    out->ymin = max_of(a.y, b.y) - reach;
    out->ymax = min_of(a.y, b.y) + reach;
    return out->xmin < out->xmax && out->ymin < out->ymax;
}

// Whether no point of q's segment within `slack` of n's carrier lies in the box (grown by
// `slack`). The points near the carrier are a stretch of q, the parameters where q's distance
// from it, linear along q, stays within the slack (|dx| + |dy| is at least n's length: the
// stretch only widens).
[[gnu::always_inline]] inline bool near_stretch_misses(const line_t& q, const line_t& n,
                                                       const box_t& b, double slack) {
    const double dx = n.end.x - n.start.x;
    const double dy = n.end.y - n.start.y;
    const double w = slack * (std::fabs(dx) + std::fabs(dy));
    const double f0 = dx * (q.start.y - n.start.y) - dy * (q.start.x - n.start.x);
    const double f1 = dx * (q.end.y - n.start.y) - dy * (q.end.x - n.start.x);
    const double g = f1 - f0;
    double t0 = -STRETCH_END_SLACK;
    double t1 = 1.0 + STRETCH_END_SLACK;
    if (g == 0) {
        if (std::fabs(f0) > w)
            return true;
    } else {
        const double a = (-w - f0) / g;
        const double c = (w - f0) / g;
        t0 = max_of(min_of(a, c), -STRETCH_END_SLACK);
        t1 = min_of(max_of(a, c), 1.0 + STRETCH_END_SLACK);
        if (!(t0 <= t1))
            return true;
    }
    const double qx = q.end.x - q.start.x;
    const double qy = q.end.y - q.start.y;
    const pt_t p0{q.start.x + t0 * qx, q.start.y + t0 * qy};
    const pt_t p1{q.start.x + t1 * qx, q.start.y + t1 * qy};
    return max_of(p0.x, p1.x) < b.xmin - slack || min_of(p0.x, p1.x) > b.xmax + slack ||
           max_of(p0.y, p1.y) < b.ymin - slack || min_of(p0.y, p1.y) > b.ymax + slack;
}

// Whether the segment passes farther than `slack` from every point of the box: the boxes
// apart, or the box's corners all on one side of its carrier, that far off (|dx| + |dy| is at
// least its length: the bound only widens).
bool segment_misses(const line_t& l, const box_t& b, double slack) {
    if (max_of(l.start.x, l.end.x) < b.xmin - slack ||
        min_of(l.start.x, l.end.x) > b.xmax + slack ||
        max_of(l.start.y, l.end.y) < b.ymin - slack || min_of(l.start.y, l.end.y) > b.ymax + slack)
        return true;
    const double dx = l.end.x - l.start.x;
    const double dy = l.end.y - l.start.y;
    const double off = slack * (std::fabs(dx) + std::fabs(dy));
    const double xs[2] = {b.xmin - l.start.x, b.xmax - l.start.x};
    const double ys[2] = {b.ymin - l.start.y, b.ymax - l.start.y};
    int32_t above = 0;
    int32_t below = 0;
    for (double x : xs)
        for (double y : ys) {
            const double side = dx * y - dy * x;
            above += side > off;
            below += side < -off;
        }
    return above == 4 || below == 4;
}

const line_t* real_line_of(const piece_t& p) {
    return real_line(p.elem) ? static_cast<const line_t*>(p.elem.data) : nullptr;
}

// Whether no intersection of the pieces' elements could be taken as their corner: the ends
// lie too far apart for any point to be near both, or a line passes clear of the box where
// the corner would have to lie. For two lines the kernel reckons the point along q: it lies
// on q's segment and near n's carrier. A line's crossings with an arc lie on the line's
// carrier (or are its ends) and within the point tolerance of its segment. Most corners asked
// find none, and the kernel's intersection costs far more than this.
[[gnu::always_inline]] inline bool corner_out_of_reach(const piece_t& q, const piece_t& n,
                                                       double reach) {
    box_t b{};
    if (!corner_box(q.end, n.start, reach, &b))
        return true;
    const line_t* ql = real_line_of(q);
    const line_t* nl = real_line_of(n);
    if (ql && nl)
        return near_stretch_misses(*ql, *nl, b, MEET_SLACK);
    if (ql && elem_kind(n.elem.flags) == ELEM_ARC && !elem_is_int(n.elem.flags))
        return segment_misses(*ql, b, MEET_SLACK);
    if (nl && elem_kind(q.elem.flags) == ELEM_ARC && !elem_is_int(q.elem.flags))
        return segment_misses(*nl, b, MEET_SLACK);
    return false;
}

// Whether c lies less than 1e-6 farther from e's end than `end` does, by their lengths after
// them: a real arc's two share its end's direction and distance, made once.
[[gnu::noinline]] bool after_within(const elem_t& e, pt_t c, pt_t end) {
    if (!real_arc(e))
        return length_after(e, c) < length_after(e, end) + 1e-6;
    arc_after_measurer measure(*static_cast<const arc_t*>(e.data));
    return measure.length(c) < measure.length(end) + 1e-6;
}

// The corner of q and n: the first intersection of their elements near both traced ends that
// lies beyond q's end and before n's start.
[[gnu::always_inline]] inline void refine_corner(piece_t* q, piece_t* n, double d) {
    fix_degenerate_arc(q);
    fix_degenerate_arc(n);
    if (corner_out_of_reach(*q, *n, d + 1e-6))
        return;
    int32_t count = 0;
    pt_t pts[2];
    if (meet_points(q->elem, n->elem, &count, pts) != 0)
        return;
    for (int32_t i = 0; i < count && i < 2; ++i) {
        pt_t c = pts[i];
        if (!near(c, q->end, d + 1e-6) || !near(c, n->start, d + 1e-6))
            continue;
        if (!elem_closed(q->elem) && !after_within(q->elem, c, q->end))
            continue;
        if (!elem_closed(n->elem) &&
            !(length_before(n->elem, c) < length_before(n->elem, n->start) + 1e-6))
            continue;
        q->end = c;
        n->start = c;
        return;
    }
}

// Whether the piece's element left its source: an arc fitted to ends moved by a cell or two is
// a part of its source's arc, but a damaged source (an arc whose end lies off its circle) can be
// fitted into a circle of hundreds of metres that goes the long way round.
[[gnu::always_inline]] inline bool strays(const piece_t& p, double d) {
    box_t b{};
    if (elem_box(p.elem.flags, p.elem.data, &b) != 0)
        return false;
    box_t reach = p.source;
    box_grow(&reach, 2 * d, 2 * d);
    int32_t relation = BOX_APART;
    box_relation(b, reach, &relation);
    return relation != BOX_A_IN_B && relation != BOX_EQUAL;
}

// A piece's end (at_end) or start moved as the fitting setters move it (elem_set_end_fit,
// elem_set_start_fit): a real line's or arc's by its own setter, without the kinds' table, since
// nearly every piece cut at both ends is a line. The caller checks the piece has a record.
void fit_end(elem_t* e, bool at_end, pt_t p) {
    const uint32_t kind = elem_is_int(e->flags) ? 0 : elem_kind(e->flags);
    if (kind == ELEM_LINE) {
        auto* l = static_cast<line_t*>(e->data);
        (at_end ? l->end : l->start) = p;
    } else if (kind == ELEM_ARC) {
        auto* a = static_cast<arc_t*>(e->data);
        if (at_end)
            arc_set_end_fit(a, p.x, p.y);
        else
            arc_set_start_fit(a, p.x, p.y);
    } else if (at_end) {
        (void)elem_set_end_fit(e->flags, e->data, p.x, p.y);
    } else {
        (void)elem_set_start_fit(e->flags, e->data, p.x, p.y);
    }
}

// A real line piece's end set in place (no chord test, which only an arc takes): nearly every
// cut piece is one, and the call to fit_end cost more than the store.
bool cut_line_end(piece_t* p, bool at_end) {
    if (!real_line(p->elem))
        return false;
    auto* l = static_cast<line_t*>(p->elem.data);
    if (at_end)
        l->end = p->end;
    else
        l->start = p->start;
    return true;
}

[[gnu::always_inline]] inline void cut_end(piece_t* q, double d) {
    if (elem_kind(q->elem.flags) == 0 || cut_line_end(q, true))
        return;
    if (chord_test(q->elem, q->start, q->end, d, d / 2))
        set_line(q, q->start, q->end);
    else
        fit_end(&q->elem, true, q->end);
}

[[gnu::always_inline]] inline void cut_start(piece_t* n, double d) {
    if (elem_kind(n->elem.flags) == 0 || cut_line_end(n, false))
        return;
    if (chord_test(n->elem, n->start, n->end, d, d / 2))
        set_line(n, n->start, n->end);
    else
        fit_end(&n->elem, false, n->start);
}

// refine's reach is two cells and this slack.
constexpr double CORNER_SLACK = 1e-6;

// rbld_line_corner out of line: it runs only where the near rule refused, and inline it made
// the corners' loop heavier for the corners it finds.
[[gnu::noinline]] bool line_corner_beyond(const line_t& ql, const line_t& nl, const piece_t& q,
                                          const piece_t& n, double cell, pt_t* c) {
    return rbld_line_corner(ql, nl, q.start, q.end, n.start, n.end, cell, c);
}

// Two line pieces cut at their corner c.
[[gnu::always_inline]] inline void take_corner(piece_t* q, piece_t* n, line_t* ql, line_t* nl,
                                               pt_t c) {
    q->end = c;
    n->start = c;
    ql->end = c;
    nl->start = c;
}

// refine's step for two real line pieces (most corners), as refine_corner, cut_end and
// cut_start take it, the pieces' kinds asked once: no degenerate arc to fix, the corner asked
// of the lines' own crossing, neither line closed, each line's length measured inline, and
// the lines cut where the corner leaves their ends.
[[gnu::always_inline]] inline void refine_lines(piece_t* q, piece_t* n, line_t* ql, line_t* nl,
                                                double d) {
    const double reach = d + 1e-6;
    box_t b{};
    int32_t count = 0;
    pt_t pts[2];
    if (corner_box(q->end, n->start, reach, &b) && !near_stretch_misses(*ql, *nl, b, MEET_SLACK) &&
        rline_meet(*ql, *nl, &count, pts) == 0) {
        for (int32_t i = 0; i < count && i < 2; ++i) {
            const pt_t c = pts[i];
            if (!near(c, q->end, reach) || !near(c, n->start, reach))
                continue;
            if (!(line_length_side(*ql, c, false) < line_length_side(*ql, q->end, false) + 1e-6))
                continue;
            if (!(line_length_side(*nl, c, true) < line_length_side(*nl, n->start, true) + 1e-6))
                continue;
            take_corner(q, n, ql, nl, c);
            return;
        }
    }
    // Refused: the crossing may still lie before or beyond the traced ends.
    pt_t c{};
    if (line_corner_beyond(*ql, *nl, *q, *n, (d - CORNER_SLACK) / 2, &c)) {
        take_corner(q, n, ql, nl, c);
        return;
    }
    ql->end = q->end;
    nl->start = n->start;
}

// One of refine's steps: the corner of q and the piece after it, and both cut there.
[[gnu::always_inline]] inline void refine_step(piece_t* q, piece_t* next, double d) {
    if (real_line(q->elem) && real_line(next->elem)) {
        refine_lines(q, next, static_cast<line_t*>(q->elem.data),
                     static_cast<line_t*>(next->elem.data), d);
        return;
    }
    if (elem_kind(q->elem.flags) != 0 && elem_kind(next->elem.flags) != 0)
        refine_corner(q, next, d);
    cut_end(q, d);
    cut_start(next, d);
}

// refine's last pass on one piece, both its ends cut: an arc that left its source stands as its
// chord.
[[gnu::always_inline]] inline void unstray(piece_t* p, double d) {
    if (elem_kind(p->elem.flags) == ELEM_ARC && strays(*p, d))
        set_line(p, p->start, p->end);
}

// Inline into both forms of add_pieces_in: the corners are most of its work.
[[gnu::always_inline]] inline void refine(std::vector<piece_t>* pieces, double d) {
    size_t n = pieces->size();
    if (n < 2)
        return;
    for (size_t i = 0; i < n; ++i)
        refine_step(&(*pieces)[i], &(*pieces)[next_index(i, n)], d);
    for (piece_t& p : *pieces)
        unstray(&p, d);
}

// The run of collinear line pieces that the loop's last segment stands for.
struct merge_window_t {
    pt_t pt[MERGE_WINDOW];
    int32_t count = 0;
};

// The loop's one path in the tracer's path mode, once its first piece has made it; else null.
epath_t* loop_path(const loop_t* loop) {
    const seg_t* head = loop->head;
    if (!head || !head->elem || elem_kind(head->elem->flags) != ELEM_PATH)
        return nullptr;
    return static_cast<epath_t*>(head->elem->data);
}

// 0, or ST_NO_MEMORY when the piece cannot be added.
int32_t add_elem(const rtov_ctx_t* ctx, loop_t* loop, merge_window_t* w, const elem_t& e) {
    if (elem_kind(e.flags) == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        if (a->radius < 1e-6) {
            line_t l{a->start, a->end};
            elem_t le{ELEM_LINE, &l};
            return add_elem(ctx, loop, w, le);
        }
    }
    if (ctx->mode == 0) {
        // Lines and arcs straight onto the loop's path once its first piece has made it.
        if (rbld_path_append(loop_path(loop), e))
            return 0;
        return rtov_add_piece(ctx, loop, &e);
    }
    if (elem_kind(e.flags) != ELEM_LINE) {
        w->count = 0;
        return rtov_add_piece(ctx, loop, &e);
    }
    const auto* l = static_cast<const line_t*>(e.data);
    seg_t* last = loop->tail;
    bool merge = false;
    if (w->count > 0 && last && last->elem && elem_kind(last->elem->flags) == ELEM_LINE) {
        if (w->count == MERGE_WINDOW) {
            w->pt[1] = w->pt[MERGE_WINDOW - 1];
            w->count = 2;
        }
        const auto* prev = static_cast<const line_t*>(last->elem->data);
        merge = true;
        for (int32_t i = 0; i < w->count && merge; ++i) {
            double dist = 0;
            pt_seg_distance(w->pt[i].x, w->pt[i].y, prev->start.x, prev->start.y, l->end.x,
                            l->end.y, &dist);
            merge = dist <= 1e-6;
        }
    }
    if (merge) {
        w->pt[w->count++] = l->end;
        // The last segment has its element.
        (void)elem_set_end_fit(last->elem->flags, last->elem->data, l->end.x, l->end.y);
        return 0;
    }
    w->pt[0] = l->start;
    w->pt[1] = l->end;
    w->count = 2;
    return rtov_add_piece(ctx, loop, &e);
}

// Where the pieces go: the loop, its merge window, and in path mode the loop's path once its
// first piece has made it.
struct piece_sink_t {
    const rtov_ctx_t* ctx;
    loop_t* loop;
    merge_window_t window;
    epath_t* path;
};

// A piece added as add_elem adds it: a real line in path mode straight onto the loop's path
// (nearly every piece, for which add_elem's checks and call cost more than the appends).
[[gnu::always_inline]] inline int32_t add_piece(piece_sink_t* sink, const elem_t& e) {
    if (sink->ctx->mode == 0 && real_line(e) && e.data) {
        if (!sink->path)
            sink->path = loop_path(sink->loop);
        if (sink->path) {
            rbld_path_append_line(sink->path, *static_cast<const line_t*>(e.data));
            return 0;
        }
    }
    return add_elem(sink->ctx, sink->loop, &sink->window, e);
}

// A line from a to b added as add_piece adds it; inline, since most pieces' ends are joined
// by one (where they do not meet), and in path mode it is the line's end vertex alone, with
// its start where the path's last vertex does not already lie.
[[gnu::always_inline]] inline int32_t add_line(piece_sink_t* sink, pt_t a, pt_t b) {
    if (sink->ctx->mode == 0) {
        if (!sink->path)
            sink->path = loop_path(sink->loop);
        if (sink->path) {
            rbld_path_append_line(sink->path, line_t{a, b});
            return 0;
        }
    }
    line_t l{a, b};
    elem_t e{ELEM_LINE, &l};
    return add_elem(sink->ctx, sink->loop, &sink->window, e);
}

// One of the pieces' adding steps: a line from the end of the piece before (`before`, null for
// the first piece) where the two do not meet, then the piece unless it has no length.
[[gnu::always_inline]] inline int32_t add_after(piece_sink_t* sink, const pt_t* before,
                                                const piece_t& p) {
    if (before && !same_pt(*before, p.start)) {
        if (const int32_t status = add_line(sink, *before, p.start))
            return status;
    }
    if (same_pt(p.start, p.end))
        return 0;
    return elem_kind(p.elem.flags) == 0 ? add_line(sink, p.start, p.end) : add_piece(sink, p.elem);
}

// The pieces' last line, from the last piece's end back to the first piece's start, where they
// do not meet.
[[gnu::always_inline]] inline int32_t close_loop(piece_sink_t* sink,
                                                 const std::vector<piece_t>& all) {
    if (!same_pt(all.back().end, all.front().start))
        return add_line(sink, all.back().end, all.front().start);
    return 0;
}

int32_t list_orientation(const rast_t* grid, const std::vector<rtov_cell_t>& list) {
    double sum = 0;
    pt_t o = world(grid, list[0]);
    for (size_t i = 0; i < list.size(); ++i) {
        pt_t a = world(grid, list[i]), b = world(grid, list[(i + 1) % list.size()]);
        sum += (a.x - o.x) * (b.y - o.y) - (b.x - o.x) * (a.y - o.y);
    }
    return sum >= 0 ? 1 : -1;
}

// A contour that is one closed source (an isolated round flash): the whole circle, *added
// true. 0, or ST_NO_MEMORY when the circle cannot be added.
int32_t add_single_closed(const rtov_ctx_t* ctx, const rast_t* grid,
                          const std::vector<rtov_cell_t>& list, const piece_t& p, loop_t* loop,
                          bool* added) {
    pt_t centre{};
    double r = 0;
    int32_t dir = 0;
    *added = is_closed_source(p.elem, &centre, &r, &dir);
    if (!*added)
        return 0;
    int32_t want = list_orientation(grid, list);
    arc_t arc = *static_cast<const arc_t*>(p.elem.data);
    if (arc.dir != want) {
        arc.dir = want;
        pt_on_circle(centre, r, arc.start_angle + TWO_PI / 2, &arc.mid);
    }
    elem_t e{ELEM_ARC, &arc};
    return rtov_add_piece(ctx, loop, &e);
}

} // namespace

namespace {

int32_t world_col(const rast_t* grid, double x) {
    return rast_round_half(x * grid->sx) - grid->gx0 + 1;
}

// The x range a corner's crossing must fall in to be taken: between the corner's two traced
// points, within the point tolerance.
struct corner_span_t {
    double lo;
    double hi;
    bool holds(double x) const { return x >= lo && x <= hi; }
};

corner_span_t corner_span(double a, double b) {
    return {min_of(a, b) - 1e-6, max_of(a, b) + 1e-6};
}

// The prechecks below reckon a source's crossings with the scan line as the kernel does, or to
// within a few roundings; a crossing counts as outside a span only this much beyond it.
constexpr double PRECHECK_SLACK = 1e-9;
// A kernel crossing may be an end of the scan line itself (an end of the source meeting it):
// the prechecks hold only for spans this far inside the scan line's ends.
constexpr double SCAN_END_CLEARANCE = 1e-5;

bool outside(double x, double lo, double hi, double slack) {
    return x < lo - slack || x > hi + slack;
}

// Whether the real line's crossing with the scan line at y lies outside [lo, hi]. The kernel's
// crossing is start + t d with t = (w e.y) / (w d.y) (w the scan line's length, e.y = y -
// start.y), where t lies in [0, 1] within 1e-10, else there is none: the crossing reckoned
// here differs from it by a few roundings of |start.x| + |d.x| at most. Inline: every line
// corner asks it, and the call cost a quarter of its own work.
[[gnu::always_inline]] inline bool line_crossing_outside(const line_t& l, double y, double lo,
                                                         double hi) {
    const double dx = l.end.x - l.start.x;
    const double dy = l.end.y - l.start.y;
    if (dy == 0)
        return false;
    const double x = l.start.x + (y - l.start.y) * (dx / dy);
    const double slack = PRECHECK_SLACK + 1e-12 * (std::fabs(l.start.x) + std::fabs(dx));
    return outside(x, lo, hi, slack);
}

// Whether every crossing of the circle (an arc's, or a circle source) with the scan line at y
// lies outside [lo, hi]. The kernel gives cx -+ sqrt(r^2 - (cy - y)^2) where the line cuts the
// circle by more than the point tolerance, cx where it passes within the tolerance of it, none
// where it passes farther off; the same values are reckoned here. Inline, as the line's.
[[gnu::always_inline]] inline bool circle_crossings_outside(pt_t c, double r, double y, double lo,
                                                            double hi) {
    const double q = c.y - y;
    const double gap = std::fabs(q) - r;
    if (gap > 1e-6 + PRECHECK_SLACK)
        return true;
    if (gap >= -1e-6 - PRECHECK_SLACK) {
        if (!outside(c.x, lo, hi, PRECHECK_SLACK))
            return false;
        if (gap >= -1e-6 + PRECHECK_SLACK)
            return true;
    }
    const double s = rbld_half_chord(r, q);
    return outside(c.x - s, lo, hi, PRECHECK_SLACK) && outside(c.x + s, lo, hi, PRECHECK_SLACK);
}

// What every corner of a ring asks of the grid's scan lines, made once: their ends in x, the
// bounds a span must keep from them for the prechecks, and how near q a curve's crossing must
// lie in x and y.
struct scan_frame_t {
    const rast_t* grid;
    double x0;
    double x1;
    double clear_lo;
    double clear_hi;
    double reach;
};

scan_frame_t scan_frame(const rast_t* grid) {
    scan_frame_t f{};
    f.grid = grid;
    f.x0 = grid->gx0 / grid->sx;
    f.x1 = grid->gx1 / grid->sx;
    f.clear_lo = f.x0 + SCAN_END_CLEARANCE;
    f.clear_hi = f.x1 - SCAN_END_CLEARANCE;
    f.reach = cell_of(grid) + 1e-6;
    return f;
}

// Whether no crossing of the source with the scan line at y could be taken for the corner at
// q: none lies in the span (and, for a curve, within a cell of q in x). Some two thirds of the
// crossings asked lie outside, and the kernel's crossing costs far more than this.
[[gnu::always_inline]] inline bool crossings_outside(const scan_frame_t& frame, const elem_t& src,
                                                     pt_t q, double y, corner_span_t span) {
    if (elem_is_int(src.flags) || !(span.lo > frame.clear_lo) || !(span.hi < frame.clear_hi))
        return false;
    const uint32_t kind = elem_kind(src.flags);
    if (kind == ELEM_LINE)
        return line_crossing_outside(*static_cast<const line_t*>(src.data), y, span.lo, span.hi);
    pt_t centre{};
    double r = 0;
    if (kind == ELEM_ARC) {
        centre = static_cast<const arc_t*>(src.data)->centre;
        r = static_cast<const arc_t*>(src.data)->radius;
    } else if (kind == ELEM_CIRCLE) {
        centre = static_cast<const circle_t*>(src.data)->centre;
        r = static_cast<const circle_t*>(src.data)->radius;
    } else {
        return false;
    }
    if (!(r > 1e-6))
        return false; // an arc of no radius: the kernel crosses its chord
    const double lo = max_of(span.lo, q.x - frame.reach);
    const double hi = min_of(span.hi, q.x + frame.reach);
    return circle_crossings_outside(centre, r, y, lo, hi);
}

// The source's crossings with the scan line (meet_points(src, scan)): a circle's in the scan
// line's own form, a line's and an arc's without the kinds' dispatch.
int32_t scan_meet(const elem_t& src, const line_t& scan, int32_t* count, pt_t pts[2]) {
    if (!elem_is_int(src.flags)) {
        switch (elem_kind(src.flags)) {
        case ELEM_LINE:
            return rline_meet(*static_cast<const line_t*>(src.data), scan, count, pts);
        case ELEM_ARC:
            return rline_arc_meet(scan, *static_cast<const arc_t*>(src.data), count, pts);
        case ELEM_CIRCLE:
            return rscan_circle_meet(*static_cast<const circle_t*>(src.data), scan, count, pts);
        default:
            break;
        }
    }
    const elem_t scan_elem{ELEM_LINE, const_cast<line_t*>(&scan)};
    return meet_points(src, scan_elem, count, pts);
}

// Of an open source's crossings with the scan line, the one no farther along it than the traced
// point q and nearest it by `side`'s lengths (q's own measured only once a crossing needs it; a
// curve's crossings more than a cell away left out), taken when it lies in the span.
struct nearest_t {
    double reach;
    bool curve;
    pt_t q;
    corner_span_t span;

    template <class Side> bool take(const pt_t* pts, int32_t count, Side side, pt_t* out) const {
        double own = 0;
        bool measured = false;
        bool found = false;
        double best = -1;
        for (int32_t i = 0; i < count && i < 2; ++i) {
            if (curve && !near(pts[i], q, reach))
                continue;
            if (!measured) {
                own = side(q);
                measured = true;
            }
            double v = side(pts[i]);
            if (v > own || v <= best)
                continue;
            best = v;
            *out = pts[i];
            found = true;
        }
        return found && span.holds(out->x);
    }
};

// The crossing of the source `src` (of the traced point q) with the scan line at world y,
// chosen as the corner when it lies in the span: for a closed source the single or the nearer
// crossing within a cell; for an open one the nearest crossing beyond q (after it when `after`,
// else before it). The caller has found that some crossing could lie in the span.
[[gnu::noinline]] bool scanline_take(const scan_frame_t& frame, const elem_t* src, pt_t q, double y,
                                     bool after, corner_span_t span, pt_t* out) {
    const line_t scan{{frame.x0, y}, {frame.x1, y}};
    int32_t count = 0;
    pt_t pts[2];
    if (scan_meet(*src, scan, &count, pts) != 0 || count <= 0)
        return false;
    pt_t c{};
    double cc = 0;
    int32_t cd = 0;
    if (is_closed_source(*src, &c, &cc, &cd)) {
        if (count > 2)
            return false;
        pt_t pick = pts[0];
        if (count == 2) {
            const bool first =
                rbld_nearer(pts[0].x - q.x, pts[0].y - q.y, pts[1].x - q.x, pts[1].y - q.y);
            pick = first ? pts[0] : pts[1];
        }
        if (!near(pick, q, frame.reach) || !span.holds(pick.x))
            return false;
        *out = pick;
        return true;
    }
    // A crossing of a curve more than a cell away is never taken, nor one outside the span:
    // where none is left, no length is measured; else q's own length only once a crossing
    // needs it.
    const bool curve = elem_kind(src->flags) != ELEM_LINE;
    bool any = false;
    for (int32_t i = 0; i < count && i < 2; ++i)
        any = any || ((!curve || near(pts[i], q, frame.reach)) && span.holds(pts[i].x));
    if (!any)
        return false;
    if (count == 1 && real_line(*src)) {
        // A line's one crossing (in the span, as found above), taken unless it lies farther
        // along the line than q: the lengths' comparison below, without measuring them.
        if (rbld_line_farther(*static_cast<const line_t*>(src->data), pts[0], q, !after))
            return false;
        *out = pts[0];
        return true;
    }
    const nearest_t nearest{frame.reach, curve, q, span};
    if (after && real_arc(*src)) {
        // An arc's lengths after its points all share its end's direction and distance.
        arc_after_measurer measure(*static_cast<const arc_t*>(src->data));
        return nearest.take(
            pts, count, [&](pt_t p) { return measure.length(p); }, out);
    }
    return nearest.take(
        pts, count, [&](pt_t p) { return after ? length_after(*src, p) : length_before(*src, p); },
        out);
}

// scanline_take for a real line source (most corners'), its kind asked once: the line's
// crossing with the scan line, one point at most, taken when it lies in the span and no farther
// along the line than q. Any more points are left to scanline_take.
[[gnu::noinline]] bool scanline_take_line(const scan_frame_t& frame, const elem_t* src, pt_t q,
                                          double y, bool after, corner_span_t span, pt_t* out) {
    const line_t& l = *static_cast<const line_t*>(src->data);
    const line_t scan{{frame.x0, y}, {frame.x1, y}};
    int32_t count = 0;
    pt_t pts[2];
    if (rline_meet(l, scan, &count, pts) != 0 || count <= 0)
        return false;
    if (count > 1)
        return scanline_take(frame, src, q, y, after, span, out);
    if (!span.holds(pts[0].x) || rbld_line_farther(l, pts[0], q, !after))
        return false;
    *out = pts[0];
    return true;
}

// scanline_take for the source of `from`, asked only where a crossing could be taken: most
// corners' crossings lie outside their spans, and those are told without the call.
[[gnu::always_inline]] inline bool scanline_cross(const scan_frame_t& frame,
                                                  const rtov_cell_t& from, pt_t q, double y,
                                                  bool after, corner_span_t span, pt_t* out) {
    const elem_t* src = rast_source(frame.grid, from.tag);
    if (!src || crossings_outside(frame, *src, q, y, span))
        return false;
    if (real_line(*src))
        return scanline_take_line(frame, src, q, y, after, span, out);
    return scanline_take(frame, src, q, y, after, span, out);
}

} // namespace

namespace {

// rbld_corners' steps from `from` up to `to` of a ring of n points; false when a step found
// every point on one cell (the serial steps then end). Inline into rbld_corners and the parts.
[[gnu::always_inline]] inline bool corner_steps(const scan_frame_t& frame,
                                                std::vector<rtov_cell_t>* list, size_t from,
                                                size_t to, size_t n) {
    const rast_t* grid = frame.grid;
    for (size_t i = from; i < to; ++i) {
        rtov_cell_t& q = (*list)[i];
        rtov_cell_t& r = (*list)[next_index(i, n)];
        // A corner lies only where the source changes (most points keep theirs): the walk back
        // over q's repeats is made for those alone. A point passed here moves nothing, so a
        // ring on one cell still ends unchanged at the first point asked.
        if (q.tag == 0 || r.tag == 0 || q.tag == r.tag)
            continue;
        size_t k = previous_index(i, n);
        while (k != i && (*list)[k].x == q.x && (*list)[k].y == q.y)
            k = previous_index(k, n);
        if (k == i)
            return false; // every point on one cell
        if ((*list)[k].y == q.y)
            continue;
        pt_t wq = world(grid, q), wr = world(grid, r);
        if (same_pt(wq, wr) || std::abs(q.y - r.y) != 1)
            continue;
        pt_t c{};
        const corner_span_t span = corner_span(wq.x, wr.x);
        if (scanline_cross(frame, q, wq, wr.y, true, span, &c)) {
            q.x = world_col(grid, c.x);
            q.y = r.y;
        } else if (scanline_cross(frame, r, wr, wq.y, false, span, &c)) {
            r.x = world_col(grid, c.x);
            r.y = q.y;
        }
    }
    return true;
}

} // namespace

void rbld_corners(const rast_t* grid, std::vector<rtov_cell_t>* list) {
    const size_t n = list->size();
    if (n <= 2)
        return;
    (void)corner_steps(scan_frame(grid), list, 0, n, n);
}

int32_t rbld_chord_test(const elem_t* elem, pt_t a, pt_t b, double t, double cell,
                        bool bounds_first) {
    if (elem_kind(elem->flags) != ELEM_ARC)
        return 0;
    if (same_pt(a, b))
        return 1;
    const auto* arc = static_cast<const arc_t*>(elem->data);
    const auto arc_len = [&] { return arc_len_between(*arc, a, b); };
    // Either answer makes the chord. Where the backward test raises nothing, the bounds may be
    // asked first: a new piece's ends most often hold them, at a fraction of its two lengths'
    // cost (a cut piece's are more often backward and apart).
    if (bounds_first && backward_quiet(*arc, a, b)) {
        if (chord_bounds_hold(a, b, t, arc_len))
            return 1;
        return arc_backward(*arc, a, b, cell) ? 1 : 0;
    }
    if (arc_backward(*arc, a, b, cell))
        return 1;
    return chord_bounds_hold(a, b, t, arc_len) ? 1 : 0;
}

int32_t rbld_circle_chord_test(pt_t centre, double radius, int32_t dir, pt_t a, pt_t b,
                               double angle_a, double angle_b, double t) {
    if (!(radius > 0 && radius < CIRCLE_CHORD_REACH && std::fabs(centre.x) < CIRCLE_CHORD_REACH &&
          std::fabs(centre.y) < CIRCLE_CHORD_REACH))
        return -1;
    if (same_pt(a, b))
        return 1;
    // A whole turn's arc is never gone back along: its start and end are one point.
    return chord_bounds_hold(a, b, t,
                             [&] { return arc_len_from_angles(dir, radius, angle_a, angle_b); })
               ? 1
               : 0;
}

namespace {

// The pieces as the loop's segments, joined by lines where they do not meet; stops at the first
// piece that finds no memory (ST_NO_MEMORY). The pieces stay with the caller. Inline into each
// of its two forms.
[[gnu::always_inline]] inline int32_t add_pieces_in(const rtov_ctx_t* ctx, const rast_t* grid,
                                                    const std::vector<rtov_cell_t>& list,
                                                    std::vector<piece_t>* pieces, loop_t* loop) {
    piece_sink_t sink{ctx, loop, {}, nullptr};
    if (pieces->size() == 1) {
        bool added = false;
        const int32_t status = add_single_closed(ctx, grid, list, (*pieces)[0], loop, &added);
        if (status != 0 || added)
            return status;
    }
    refine(pieces, 2 * cell_of(grid) + 1e-6);
    const std::vector<piece_t>& all = *pieces;
    const size_t count = all.size();
    for (size_t i = 0; i < count; ++i) {
        if (const int32_t status = add_after(&sink, i > 0 ? &all[i - 1].end : nullptr, all[i]))
            return status;
    }
    return close_loop(&sink, all);
}

// The plain form, out of line as the pieces' adding was before it had two.
[[gnu::noinline]] int32_t add_pieces_plain(const rtov_ctx_t* ctx, const rast_t* grid,
                                           const std::vector<rtov_cell_t>& list,
                                           std::vector<piece_t>* pieces, loop_t* loop) {
    return add_pieces_in(ctx, grid, list, pieces, loop);
}

#if defined(RAST_VEX_FORMS)
// add_pieces_in in the VEX encodings (vex_forms.h): the corners' refinement and the pieces'
// ends reckoned with the same operations in the same order, three operands where the
// two-operand forms copy a register first. Out of line: its caller is not built for AVX. Its
// busy helpers (refine, refine_corner, cut_end, cut_start, strays) are always_inline: the
// compiler inlines a function of the plain build into one built for AVX only when told to.
[[gnu::target("avx"), gnu::noinline]] int32_t
add_pieces_vex(const rtov_ctx_t* ctx, const rast_t* grid, const std::vector<rtov_cell_t>& list,
               std::vector<piece_t>* pieces, loop_t* loop) {
    return add_pieces_in(ctx, grid, list, pieces, loop);
}
#endif

// The pieces added in the form the processor takes best.
int32_t add_pieces(const rtov_ctx_t* ctx, const rast_t* grid, const std::vector<rtov_cell_t>& list,
                   std::vector<piece_t>* pieces, loop_t* loop) {
#if defined(RAST_VEX_FORMS)
    if (rast_vex())
        return add_pieces_vex(ctx, grid, list, pieces, loop);
#endif
    return add_pieces_plain(ctx, grid, list, pieces, loop);
}

} // namespace

int32_t rbld_contour(const rtov_ctx_t* ctx, const rast_t* grid,
                     const std::vector<rtov_cell_t>& list, loop_t* loop) {
    if (!ctx || !grid || !loop)
        return err_raise(ST_BAD_ARG);
    if (list.size() < 2)
        return 0;
    std::vector<elem_plain_record_t> rooms;
    std::vector<piece_t> pieces = split_pieces(grid, list, &rooms);
    const int32_t status = add_pieces(ctx, grid, list, &pieces, loop);
    for (piece_t& p : pieces)
        piece_free(&p);
    return status;
}

// The parted rebuild of a long ring (ring_cuts.h): the serial steps above, run on the parts'
// stretches, with the steps at the cuts taken as the serial steps take them there.
namespace {

// A stretch of the ring's walk into pieces (positions `from` up to `to` along the walk from its
// start), made into its pieces on a thread of its own.
struct piece_stretch_t {
    size_t from = 0;
    size_t to = 0;
    std::vector<elem_plain_record_t> rooms; // the pieces' records, kept while they are used
    std::vector<piece_t> pieces;
};

// A stretch of the pieces (`first` up to `last`) refined on a thread of its own, between two
// places where their corners' chain breaks, and added to a loop of its own.
struct refine_part_t {
    size_t first = 0;
    size_t last = 0;
    bool asks_before = false; // the step from the piece before asks for a corner
    bool asks_after = false;  // the step to the piece after does
    pt_t before_end{};        // the end of the piece before `first`, which a break never moves
    loops_t scratch{0, nullptr, nullptr};
    loop_t* loop = nullptr;
    int32_t status = 0;
};

// Where the ring's walk into pieces begins (split_pieces' start): its first point whose source
// is not its last point's.
size_t walk_start(const std::vector<rtov_cell_t>& list) {
    const size_t count = list.size();
    for (size_t k = 0; k < count; ++k)
        if (list[k].tag != list[count - 1].tag)
            return k;
    return 0;
}

// How near its traced ends a pieces' corner must lie (add_pieces_in's reach).
double rebuild_reach(const rast_t* grid) {
    return 2 * cell_of(grid) + 1e-6;
}

// How far apart two pieces' traced ends may lie and still have a corner taken between them: a
// corner lies within the near rule's reach of both (refine_corner, refine_lines) or, for two
// lines, within the line corner's cap of both (line_corner_beyond); a little more, so that no
// rounding of either reach counts.
double chain_reach(const rast_t* grid) {
    const double d = rebuild_reach(grid);
    return max_of(d + 1e-6, rbld_reach_cap((d - CORNER_SLACK) / 2)) + 1e-6;
}

// Whether the piece has a plain line or arc of its own, or none: the only pieces whose path
// vertices a part can add on its own, since the first vertex it adds is a start vertex that
// the loop's path keeps or leaves by its last vertex alone.
bool parted_kind(const piece_t& p) {
    const uint32_t kind = elem_kind(p.elem.flags);
    return kind == 0 || ((kind == ELEM_LINE || kind == ELEM_ARC) && !elem_is_int(p.elem.flags));
}

// Whether the step from piece q to piece n asks for their corner (both have elements; a piece
// without element never gains one).
bool asks_corner(const piece_t& q, const piece_t& n) {
    return elem_kind(q.elem.flags) != 0 && elem_kind(n.elem.flags) != 0;
}

// Whether the chain of corners breaks between q and n: no corner is asked, or none can lie near
// both traced ends, which only the step itself moves. The step then moves neither end and cuts
// each piece by its own end alone.
bool chain_breaks(const piece_t& q, const piece_t& n, double reach) {
    box_t b{};
    return !asks_corner(q, n) || !corner_box(q.end, n.start, reach, &b);
}

// The part's pieces refined as the serial steps refine them, then added to the part's own loop:
// the step from the piece before (a break) on its first piece alone, the steps inside, the step
// to the piece after (a break) on its last piece alone; the ring's first and last pieces wait
// for the step between them, and are added to the ring's loop itself. Inline into both forms.
[[gnu::always_inline]] inline void refine_add_part_in(const rtov_ctx_t* ctx,
                                                      std::vector<piece_t>* all, double d,
                                                      refine_part_t* part) {
    const size_t n = all->size();
    if (part->first > 0) {
        piece_t* p = &(*all)[part->first];
        if (part->asks_before)
            fix_degenerate_arc(p);
        cut_start(p, d);
    }
    for (size_t i = part->first; i + 1 < part->last; ++i)
        refine_step(&(*all)[i], &(*all)[i + 1], d);
    if (part->last < n) {
        piece_t* q = &(*all)[part->last - 1];
        if (part->asks_after)
            fix_degenerate_arc(q);
        cut_end(q, d);
    }
    for (size_t i = part->first; i < part->last; ++i)
        if (i != 0 && i + 1 != n)
            unstray(&(*all)[i], d);
    part->status = loops_add(&part->scratch, &part->loop);
    piece_sink_t sink{ctx, part->loop, {}, nullptr};
    const size_t from = part->first > 0 ? part->first : 1;
    const size_t to = part->last < n ? part->last : n - 1;
    for (size_t i = from; i < to && part->status == 0; ++i) {
        const pt_t* before = i == part->first ? &part->before_end : &(*all)[i - 1].end;
        part->status = add_after(&sink, before, (*all)[i]);
    }
}

[[gnu::noinline]] void refine_add_part_plain(const rtov_ctx_t* ctx, std::vector<piece_t>* all,
                                             double d, refine_part_t* part) {
    refine_add_part_in(ctx, all, d, part);
}

#if defined(RAST_VEX_FORMS)
// In the VEX encodings, as add_pieces_vex: the same operations in the same order.
[[gnu::target("avx"), gnu::noinline]] void refine_add_part_vex(const rtov_ctx_t* ctx,
                                                               std::vector<piece_t>* all, double d,
                                                               refine_part_t* part) {
    refine_add_part_in(ctx, all, d, part);
}
#endif

void refine_add_part(const rtov_ctx_t* ctx, std::vector<piece_t>* all, double d,
                     refine_part_t* part) {
#if defined(RAST_VEX_FORMS)
    if (rast_vex()) {
        refine_add_part_vex(ctx, all, d, part);
        return;
    }
#endif
    refine_add_part_plain(ctx, all, d, part);
}

// The path vertices of a part's loop moved onto the end of the loop's path (made as
// rtov_add_piece makes it where the loop has none yet), the part's first start vertex left out
// where the path's last vertex continues it, as the serial steps append it.
int32_t join_path(loop_t* loop, loop_t* part) {
    epath_t* from = loop_path(part);
    if (!from)
        return 0;
    if (!loop->head) {
        elem_t path{};
        if (epath_elem_init(&path) != 0)
            return err_raise(ST_NO_MEMORY);
        const int32_t status = loop_add_seg(loop, &path, nullptr);
        (void)epath_elem_free(&path); // cannot fail: the element is set
        if (status != 0 || !loop->head)
            return err_raise(ST_NO_MEMORY);
    }
    epath_t* to = loop_path(loop);
    vnode_t* head = from->head;
    if (head && (head->flags & VTX_KIND_MASK) == VTX_START && epath_continues(to, head->pt)) {
        from->head = head->next;
        if (from->head)
            from->head->prev = nullptr;
        else
            from->tail = nullptr;
        --from->count;
        mem_release(head);
    }
    if (from->head) {
        from->head->prev = to->tail;
        if (to->tail)
            to->tail->next = from->head;
        else
            to->head = from->head;
        to->tail = from->tail;
        to->count += from->count;
    }
    epath_forget_nodes(from);
    return 0;
}

// The stretches of the walk from `start` cut where the source changes, each made into its
// pieces on a thread; their pieces in the walk's order. Empty where the walk cannot be cut.
std::vector<piece_t> pieces_in_parts(const rast_t* grid, const std::vector<rtov_cell_t>& list,
                                     size_t start, size_t parts, const rbld_fan_t& fan,
                                     std::vector<piece_stretch_t>* stretches) {
    const size_t count = list.size();
    const std::vector<size_t> cuts =
        rcut_pick(count, parts, [&](size_t at) { return rcut_source_changes_at(list, start, at); });
    std::vector<piece_t> all;
    if (cuts.empty())
        return all;
    stretches->resize(cuts.size() + 1);
    for (size_t j = 0; j < stretches->size(); ++j) {
        (*stretches)[j].from = j == 0 ? 0 : cuts[j - 1];
        (*stretches)[j].to = j < cuts.size() ? cuts[j] : count;
    }
    fan(stretches->size(), [&](size_t j) {
        piece_stretch_t& s = (*stretches)[j];
        std::vector<std::pair<size_t, size_t>> runs;
        walk_runs(grid, list, ring_index(start, s.from, count), s.to - s.from, &runs);
        s.pieces = pieces_of_runs(grid, list, runs, false, &s.rooms);
    });
    size_t pieces = 0;
    for (const piece_stretch_t& s : *stretches)
        pieces += s.pieces.size();
    all.reserve(pieces);
    for (const piece_stretch_t& s : *stretches)
        all.insert(all.end(), s.pieces.begin(), s.pieces.end());
    return all;
}

// The pieces refined and added in parts cut where their corners' chain breaks, then joined in
// order, with the step between the ring's last piece and its first made last, as the serial
// steps make it; false (nothing done) where the chain never breaks or a piece is of a kind
// the parts cannot add.
bool add_pieces_in_parts(const rtov_ctx_t* ctx, const rast_t* grid, std::vector<piece_t>* all,
                         size_t parts, const rbld_fan_t& fan, loop_t* loop, int32_t* status) {
    const double d = rebuild_reach(grid);
    const double reach = chain_reach(grid);
    const size_t n = all->size();
    for (const piece_t& p : *all)
        if (!parted_kind(p))
            return false;
    const std::vector<size_t> cuts = rcut_pick(
        n, parts, [&](size_t at) { return chain_breaks((*all)[at - 1], (*all)[at], reach); });
    if (cuts.empty())
        return false;
    std::vector<refine_part_t> part(cuts.size() + 1);
    for (size_t j = 0; j < part.size(); ++j) {
        part[j].first = j == 0 ? 0 : cuts[j - 1];
        part[j].last = j < cuts.size() ? cuts[j] : n;
        if (j > 0) {
            part[j].asks_before = asks_corner((*all)[part[j].first - 1], (*all)[part[j].first]);
            part[j].before_end = (*all)[part[j].first - 1].end;
        }
        if (j < cuts.size())
            part[j].asks_after = asks_corner((*all)[part[j].last - 1], (*all)[part[j].last]);
    }
    fan(part.size(), [&](size_t j) { refine_add_part(ctx, all, d, &part[j]); });
    refine_step(&all->back(), &all->front(), d);
    unstray(&all->front(), d);
    unstray(&all->back(), d);
    piece_sink_t sink{ctx, loop, {}, nullptr};
    *status = add_after(&sink, nullptr, all->front());
    for (refine_part_t& p : part) {
        if (*status == 0)
            *status = join_path(loop, p.loop);
        if (*status == 0)
            *status = p.status;
        (void)loops_clear(&p.scratch); // the vertices moved on, or not to be joined
    }
    if (*status == 0)
        *status = add_after(&sink, &(*all)[n - 2].end, all->back());
    if (*status == 0)
        *status = close_loop(&sink, *all);
    return true;
}

} // namespace

void rbld_corners_in_parts(const rast_t* grid, std::vector<rtov_cell_t>* list, size_t parts,
                           const rbld_fan_t& fan) {
    const size_t n = list->size();
    const std::vector<size_t> cuts =
        n <= 2 ? std::vector<size_t>{}
               : rcut_pick(n, parts, [list](size_t at) { return rcut_corners_at(*list, at); });
    if (cuts.empty()) {
        rbld_corners(grid, list);
        return;
    }
    const scan_frame_t frame = scan_frame(grid);
    // The first job takes the steps before the first cut and then those from the last cut to
    // the ring's end, whose last step may move the first point, in the serial steps' order;
    // every other job the steps between two cuts.
    fan(cuts.size(), [&](size_t j) {
        if (j > 0) {
            (void)corner_steps(frame, list, cuts[j - 1], cuts[j], n);
        } else if (corner_steps(frame, list, 0, cuts.front(), n)) {
            (void)corner_steps(frame, list, cuts.back(), n, n);
        }
    });
}

int32_t rbld_contour_in_parts(const rtov_ctx_t* ctx, const rast_t* grid,
                              const std::vector<rtov_cell_t>& list, loop_t* loop, size_t parts,
                              const rbld_fan_t& fan) {
    if (!ctx || !grid || !loop)
        return err_raise(ST_BAD_ARG);
    // One path per loop only: in the segments mode the merged lines carry the run's window
    // across every piece.
    if (ctx->mode != 0 || list.size() < 2)
        return rbld_contour(ctx, grid, list, loop);
    std::vector<piece_stretch_t> stretches;
    std::vector<piece_t> all =
        pieces_in_parts(grid, list, walk_start(list), parts, fan, &stretches);
    if (all.empty())
        return rbld_contour(ctx, grid, list, loop);
    int32_t status = 0;
    if (!add_pieces_in_parts(ctx, grid, &all, parts, fan, loop, &status))
        status = add_pieces(ctx, grid, list, &all, loop);
    for (piece_t& p : all)
        piece_free(&p);
    return status;
}

int32_t rbld_ring_in_parts(const rtov_ctx_t* ctx, const rast_t* grid,
                           const std::vector<rtov_cell_t>& cells, size_t parts,
                           const rbld_fan_t& fan, loops_t* out) {
    // The steps of rtov_assemble_ring, the corners and the contour each in parts.
    std::vector<rtov_cell_t> points(cells);
    if (points.size() > 1 && points.front().x == points.back().x &&
        points.front().y == points.back().y && points.front().tag == points.back().tag)
        points.pop_back();
    rbld_corners_in_parts(grid, &points, parts, fan);
    if (points.size() <= 1)
        return 0;
    loop_t* loop = nullptr;
    if (const int32_t status = loops_add(out, &loop))
        return status;
    const int32_t status = rbld_contour_in_parts(ctx, grid, points, loop, parts, fan);
    loop_orient(loop);
    return status;
}
