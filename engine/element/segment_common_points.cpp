/*
 * The entry point sorts a pair by direction: two verticals or two horizontals are compared as
 * ranges on one carrier, a single axis-parallel segment looks up the other at its own coordinate,
 * and the remaining pairs take the general routine. That routine tries shared ends, then ends
 * lying on the other segment, and computes a crossing only when both fail, so stored coordinates
 * win over computed ones. Only line_line_common_points empties the vector; the other functions add
 * to what it holds.
 */
#include "engine/element/segment_common_points.h"
#include "engine/element/point_match.h"

#include "engine/element/extents.h"
#include "engine/element/line_line.h"
#include "engine/element/local_frame.h"
#include "engine/element/position_tests.h"

#include <cmath>
#include <initializer_list>
#include <utility>

namespace {

// An absolute tolerance in coordinate units; it does not grow with the size of the coordinates.
constexpr double kEqual = 1e-10;

// A segment without length passes both this test and horizontal(), so the order in which callers
// ask decides its branch.
bool vertical(const line_t* s) {
    return std::fabs(s->start.x - s->end.x) <= kEqual;
}

bool horizontal(const line_t* s) {
    return std::fabs(s->start.y - s->end.y) <= kEqual;
}

bool on_seg(const line_t* seg, pt_t p) {
    return pt_on_line_tol(seg, p, kEqual) != 0;
}

void place(ptvec_t* out, pt_t p) {
    (void)ptvec_add_nth(out, out->count, p.x, p.y); // a full vector keeps the points it has
}

// The common stretch of two ranges on one carrier: `make` turns a coordinate along the carrier
// into a point. The lower end comes first.
template <typename MakePoint>
void overlap(double a1, double a2, double b1, double b2, ptvec_t* out, MakePoint make) {
    const double lo_a = std::fmin(a1, a2), hi_a = std::fmax(a1, a2);
    const double lo_b = std::fmin(b1, b2), hi_b = std::fmax(b1, b2);
    // Touching is tested before the gap, so ranges up to 1e-10 apart still give their one point:
    // 0..5 and 5..8 give 5 alone.
    if (std::fabs(lo_a - hi_b) <= kEqual) {
        place(out, make(lo_a));
        return;
    }
    if (lo_a > hi_b)
        return;
    if (std::fabs(hi_a - lo_b) <= kEqual) {
        place(out, make(hi_a));
        return;
    }
    if (lo_b > hi_a)
        return;
    // Ranges 0..5 and 3..8 give 3, then 5. When the lower ends agree within the tolerance, the
    // first range's own value is kept.
    place(out, make(std::fabs(lo_a - lo_b) <= kEqual ? lo_a : std::fmax(lo_a, lo_b)));
    place(out, make(std::fmin(hi_a, hi_b)));
}

// Looks for a second common end after a shared or touching first one, in the order given.
void second_end(ptvec_t* out, std::initializer_list<std::pair<pt_t, const line_t*>> tries) {
    // Stopping at the first hit keeps the total at two points.
    for (const auto& [p, seg] : tries) {
        if (on_seg(seg, p)) {
            place(out, p);
            return;
        }
    }
}

// The point placed is the first segment's copy of the shared end. For (0,0)-(4,4) and (0,0)-(2,2)
// the starts match, then (2,2) is found on the first segment as the second point. True means the
// pair is settled, even with one point.
bool shared_ends(const line_t* a, const line_t* b, ptvec_t* out) {
    if (pt_match_incl(a->start, b->start, kEqual)) {
        place(out, a->start);
        second_end(out, {{b->end, a}, {a->end, b}});
    } else if (pt_match_incl(a->start, b->end, kEqual)) {
        place(out, a->start);
        second_end(out, {{b->start, a}, {a->end, b}});
    } else if (pt_match_incl(a->end, b->start, kEqual)) {
        place(out, a->end);
        second_end(out, {{b->end, a}, {a->start, b}});
    } else if (pt_match_incl(a->end, b->end, kEqual)) {
        place(out, a->end);
        second_end(out, {{b->start, a}, {a->start, b}});
    } else {
        return false;
    }
    return true;
}

using end_on_seg = std::pair<pt_t, const line_t*>;

// An end of one segment lying on the other is result 0; for a parallel pair the second common
// point is looked for among the other three ends, in the order given.
bool touching_ends(const line_t* a, const line_t* b, bool parallel, ptvec_t* out) {
    struct end_test {
        end_on_seg first;
        end_on_seg then[3];
    };
    // The ends of b are tried before those of a, which fixes the order of the points when several
    // ends touch.
    const end_test tests[] = {
        {{b->start, a}, {{b->end, a}, {a->start, b}, {a->end, b}}},
        {{b->end, a}, {{b->start, a}, {a->start, b}, {a->end, b}}},
        {{a->start, b}, {{a->end, b}, {b->start, a}, {b->end, a}}},
        {{a->end, b}, {{a->start, b}, {b->start, a}, {b->end, a}}},
    };
    for (const end_test& t : tests) {
        if (!on_seg(t.first.second, t.first.first))
            continue;
        place(out, t.first.first);
        // Segments that are not parallel can meet only once, so a second point is sought for
        // parallel ones alone.
        if (parallel)
            second_end(out, {t.then[0], t.then[1], t.then[2]});
        return true;
    }
    return false;
}

} // namespace

// The height is not checked against the segment: beyond the ends the x is extrapolated, so callers
// test the range themselves. For (0,0)-(4,2) at y = 1 it gives 4 - (2 - 1) * 4 / 2 = 2.
int seg_x_at_y(const pt_t* p1, const pt_t* p2, double y, double* out) {
    *out = 0.0;
    if (std::fabs(p1->y - p2->y) <= kEqual)
        return 1;
    if (std::fabs(p1->x - p2->x) > kEqual) {
        if (std::fabs(p1->y - y) <= kEqual)
            *out = p1->x;
        else if (std::fabs(p2->y - y) <= kEqual)
            *out = p2->x;
        else
            *out = p2->x - (p2->y - y) * (p2->x - p1->x) / (p2->y - p1->y);
    } else {
        *out = p1->x;
    }
    return 0;
}

int seg_x_at_y_rec(const line_t* seg, double y, double* out) {
    return seg_x_at_y(&seg->start, &seg->end, y, out);
}

// The result points to storage of the calling thread that the next call on that thread overwrites,
// so the value must be used or copied before then.
void line_y_at_x_within(const line_t* seg, double x, double** out) {
    thread_local double value;
    *out = nullptr;
    const pt_t p = seg->start;
    const pt_t q = seg->end;
    const double lo = std::fmin(p.x, q.x);
    const double hi = std::fmax(p.x, q.x);
    if (horizontal(seg)) {
        if (lo - kEqual <= x && x <= hi + kEqual) {
            value = p.y;
            *out = &value;
        }
        return;
    }
    // The ends come before the strict range test: an x up to 1e-10 outside still counts, and the
    // stored y is returned without interpolation.
    if (std::fabs(p.x - x) <= kEqual || std::fabs(q.x - x) <= kEqual) {
        value = std::fabs(p.x - x) <= kEqual ? p.y : q.y;
        *out = &value;
        return;
    }
    if (x < lo || x > hi)
        return;
    if (line_y_at_x_fine(p.x, p.y, q.x, q.y, x, &value) == 0)
        *out = &value;
}

// The counterpart with the axes exchanged. It has its own storage, so its result survives a call
// of line_y_at_x_within.
void line_x_at_y_within(const line_t* seg, double y, double** out) {
    thread_local double value;
    *out = nullptr;
    const pt_t p = seg->start;
    const pt_t q = seg->end;
    const double lo = std::fmin(p.y, q.y);
    const double hi = std::fmax(p.y, q.y);
    if (vertical(seg)) {
        if (lo - kEqual <= y && y <= hi + kEqual) {
            value = p.x;
            *out = &value;
        }
        return;
    }
    if (std::fabs(p.y - y) <= kEqual || std::fabs(q.y - y) <= kEqual) {
        value = std::fabs(p.y - y) <= kEqual ? p.x : q.x;
        *out = &value;
        return;
    }
    if (y < lo || y > hi)
        return;
    if (seg_x_at_y(&p, &q, y, &value) == 0)
        *out = &value;
}

void vline_add_point(const line_t* v, double y, ptvec_t* out) {
    const double lo = std::fmin(v->start.y, v->end.y);
    const double hi = std::fmax(v->start.y, v->end.y);
    // The margin here is 1e-6, wider than kEqual, and a y within it is added as given, not moved
    // onto the end.
    if (lo - 1e-6 < y && y < hi + 1e-6)
        (void)ptvec_add_nth(out, 0, v->start.x, y); // a full vector keeps the points it has
}

void hline_add_point(const line_t* h, double x, ptvec_t* out) {
    const double lo = std::fmin(h->start.x, h->end.x);
    const double hi = std::fmax(h->start.x, h->end.x);
    if (lo - 1e-6 < x && x < hi + 1e-6)
        (void)ptvec_add_nth(out, 0, x, h->start.y); // a full vector keeps the points it has
}

void vline_vline_overlap(const line_t* a, const line_t* b, ptvec_t* out) {
    // Both points take the x of the first segment, even where the second differs by up to 1e-10.
    const double x = a->start.x;
    overlap(a->start.y, a->end.y, b->start.y, b->end.y, out, [x](double y) { return pt_t{x, y}; });
}

void hline_hline_overlap(const line_t* a, const line_t* b, ptvec_t* out) {
    const double y = a->start.y;
    overlap(a->start.x, a->end.x, b->start.x, b->end.x, out, [y](double x) { return pt_t{x, y}; });
}

void line_line_common_points_gen(const line_t* a, const line_t* b, ptvec_t* out) {
    if (shared_ends(a, b, out))
        return;
    const bool parallel = qvsct_line_line_parallel(a, b) != 0;
    // Parallel segments that share any stretch have an end of one on the other, so a parallel pair
    // without a touching end has nothing in common and needs no crossing.
    if (touching_ends(a, b, parallel, out) || parallel)
        return;
    lframe_t frame{};
    // A first segment without length has no frame: every point would map onto its start and
    // read as a crossing. Only the end tests above apply to it.
    if (frame_from_pts(&frame, &a->start, &a->end) != 0)
        return;
    pt_t us, ue;
    frame_to_local(&frame, &b->start, &us);
    frame_to_local(&frame, &b->end, &ue);
    const double length = frame_to_local_x(&frame, &a->end);
    // In this frame the first segment lies on the x axis, so the second must reach height 0, give
    // or take the tolerance.
    if (!(std::fmin(us.y, ue.y) <= kEqual && std::fmax(us.y, ue.y) >= -kEqual))
        return;
    double x = 0.0;
    // A return of 1 means the second segment is level in the frame. Its lower end then serves if
    // it is on the axis; otherwise -1 makes the range test below fail.
    if (seg_x_at_y(&us, &ue, 0.0, &x) == 1) {
        const pt_t& lower = us.y < ue.y ? us : ue;
        x = std::fabs(lower.y) < kEqual ? lower.x : -1.0;
    }
    // For (0,0)-(4,4) and (0,4)-(4,0) the crossing is at local x 2.83 of a length of 5.66, which
    // maps back to (2,2).
    if (-kEqual <= x && x <= length + kEqual) {
        const pt_t local = {x, 0.0};
        pt_t world;
        frame_to_world(&frame, &local, &world);
        (void)ptvec_add_nth(out, 0, world.x, world.y); // a full vector keeps the points it has
    }
}

void line_line_common_points(const line_t* a, const line_t* b, ptvec_t* out) {
    ptvec_clear(out);
    double* v = nullptr;
    // Verticals are tested first, so the later branches can rely on the first segment not being
    // vertical, and each lookup gets a segment that is not parallel to the carrier.
    if (vertical(a) && vertical(b)) {
        if (std::fabs(a->start.x - b->start.x) <= kEqual)
            vline_vline_overlap(a, b, out);
    } else if (vertical(a)) {
        line_y_at_x_within(b, a->start.x, &v);
        if (v != nullptr)
            vline_add_point(a, *v, out);
    } else if (horizontal(a) && horizontal(b)) {
        if (std::fabs(a->start.y - b->start.y) <= kEqual)
            hline_hline_overlap(a, b, out);
    } else if (horizontal(a)) {
        line_x_at_y_within(b, a->start.y, &v);
        if (v != nullptr)
            hline_add_point(a, *v, out);
    } else if (vertical(b)) {
        // The roles are swapped: the second segment is the carrier, and the point takes its exact
        // x.
        line_y_at_x_within(a, b->start.x, &v);
        if (v != nullptr)
            vline_add_point(b, *v, out);
    } else if (horizontal(b)) {
        line_x_at_y_within(a, b->start.y, &v);
        if (v != nullptr)
            hline_add_point(b, *v, out);
    } else {
        line_line_common_points_gen(a, b, out);
    }
}
