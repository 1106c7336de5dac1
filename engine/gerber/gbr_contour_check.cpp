#include "engine/gerber/gbr_contour_check.h"

#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop.h"
#include "engine/element/orientation.h"
#include "engine/element/point_match.h"
#include "engine/kernel/box_grid_pairs.h"
#include "engine/kernel/intersection_dispatch.h"

#include <cmath>
#include <vector>

namespace {

// Beyond this distance from a carrier nothing touches it: twice the touching distance, so that
// the rounding of the side test cannot bring a pair the measure would find touching.
constexpr double kClearly = 2e-6;
// Lines that share an end meet nowhere else when the sine of the angle between them is above
// this: their crossing, computed from the carriers, then lies within a rounding of the end.
constexpr double kNotParallel = 1e-3;

bool same_pt(pt_t a, pt_t b) {
    return a.x == b.x && a.y == b.y;
}

bool share_an_end(const line_t& a, const line_t& b) {
    return same_pt(a.start, b.start) || same_pt(a.start, b.end) || same_pt(a.end, b.start) ||
           same_pt(a.end, b.end);
}

// Whether both ends of q lie on one side of p's carrier, farther from it than kClearly (p of
// some length): compared squared, the cross products against kClearly times p's length.
bool one_side_clearly(const line_t& p, const line_t& q) {
    const double ux = p.end.x - p.start.x;
    const double uy = p.end.y - p.start.y;
    const double length2 = ux * ux + uy * uy;
    if (!(length2 > 0))
        return false;
    const double c1 = ux * (q.start.y - p.start.y) - uy * (q.start.x - p.start.x);
    const double c2 = ux * (q.end.y - p.start.y) - uy * (q.end.x - p.start.x);
    const double clear2 = kClearly * kClearly * length2;
    const bool one_side = (c1 > 0 && c2 > 0) || (c1 < 0 && c2 < 0);
    return one_side && c1 * c1 > clear2 && c2 * c2 > clear2;
}

bool not_parallel(const line_t& a, const line_t& b) {
    const double ux = a.end.x - a.start.x;
    const double uy = a.end.y - a.start.y;
    const double vx = b.end.x - b.start.x;
    const double vy = b.end.y - b.start.y;
    const double cross = ux * vy - uy * vx;
    return cross * cross > kNotParallel * kNotParallel * (ux * ux + uy * uy) * (vx * vx + vy * vy);
}

bool at_an_end(const elem_t* e, pt_t p) {
    pt_t start{};
    pt_t end{};
    (void)elem_ends(e->flags, e->data, &start, &end); // an unknown kind gives (0, 0)
    return pt_match(p, start, 1e-6) || pt_match(p, end, 1e-6);
}

// Whether two segments are both straight and turn by more than a right angle: nearly all
// neighbours do not, and need no more than this.
inline bool turn_back(const elem_t* a, const elem_t* b) {
    if (elem_kind(a->flags) != ELEM_LINE || elem_kind(b->flags) != ELEM_LINE)
        return false;
    const auto* p = static_cast<const line_t*>(a->data);
    const auto* q = static_cast<const line_t*>(b->data);
    return (p->end.x - p->start.x) * (q->end.x - q->start.x) +
               (p->end.y - p->start.y) * (q->end.y - q->start.y) <
           0;
}

// Two straight neighbours that run back over each other (a fold-back).
bool folds_back(const elem_t* a, const elem_t* b) {
    if (!turn_back(a, b))
        return false;
    const auto* p = static_cast<const line_t*>(a->data);
    const auto* q = static_cast<const line_t*>(b->data);
    const double ux = p->end.x - p->start.x;
    const double uy = p->end.y - p->start.y;
    const double vx = q->end.x - q->start.x;
    const double vy = q->end.y - q->start.y;
    const double lengths = std::hypot(ux, uy) * std::hypot(vx, vy);
    return lengths > 0 && ux * vx + uy * vy < 0 && std::fabs(ux * vy - uy * vx) <= 1e-9 * lengths;
}

bool touch(const elem_t* a, const elem_t* b) {
    double distance = 0.0;
    return qvsct_distance(a->flags, a->data, b->flags, b->data, &distance) == 0 && distance <= 1e-6;
}

// Two segments that are not neighbours and meet at a point that is an end of neither.
bool cross_away_from_ends(const elem_t* a, const elem_t* b) {
    if (!touch(a, b))
        return false;
    int32_t n = 0;
    pt_t pts[2];
    // other kinds give no points (n 0)
    (void)qvsct_points(elem_kind(a->flags), a->data, elem_kind(b->flags), b->data, &n, pts);
    for (int32_t k = 0; k < n; ++k)
        if (!at_an_end(a, pts[k]) && !at_an_end(b, pts[k]))
            return true;
    return false;
}

struct contour_check_t {
    const elem_t* const* segs; // the contour's segments in order
    bool strict;               // any touch is a fault, at the segments' ends too
    bool found;
};

// Both real lines (an integer record is measured).
bool both_lines(const elem_t* a, const elem_t* b) {
    return elem_kind(a->flags) == ELEM_LINE && elem_kind(b->flags) == ELEM_LINE &&
           !elem_is_int(a->flags) && !elem_is_int(b->flags);
}

// Two lines that surely do not touch at all: no common end, and one clearly to one side of the
// other.
bool lines_surely_apart(const line_t& a, const line_t& b) {
    return !share_an_end(a, b) && (one_side_clearly(a, b) || one_side_clearly(b, a));
}

// Whether the pair surely shows no fault, without measuring it.
bool surely_clear(const contour_check_t& c, const elem_t* p, const elem_t* q) {
    if (!both_lines(p, q))
        return false;
    const auto& a = *static_cast<const line_t*>(p->data);
    const auto& b = *static_cast<const line_t*>(q->data);
    return c.strict ? lines_surely_apart(a, b) : lines_surely_clear(a, b);
}

// A pair of segments that are not neighbours and whose boxes meet: a crossing (in the strict
// check a touch) ends the search.
int32_t note_crossing(void* user, int32_t a, int32_t b) {
    auto* c = static_cast<contour_check_t*>(user);
    const elem_t* p = c->segs[a];
    const elem_t* q = c->segs[b];
    if (surely_clear(*c, p, q))
        return 0;
    if (!(c->strict ? touch(p, q) : cross_away_from_ends(p, q)))
        return 0;
    c->found = true;
    return -3;
}

bool boxes_meet(const box_t& a, const box_t& b) {
    return a.xmax >= b.xmin && b.xmax >= a.xmin && a.ymax >= b.ymin && b.ymax >= a.ymin;
}

bool neighbours_fold(const elem_t* const* segs, const box_t* boxes, int32_t a, int32_t b) {
    return boxes_meet(boxes[a], boxes[b]) && folds_back(segs[a], segs[b]) &&
           touch(segs[a], segs[b]);
}

// The neighbours in one pass: each segment and the next, and the last and the first.
bool any_neighbours_fold(const elem_t* const* segs, const box_t* boxes, int32_t count) {
    for (int32_t i = 0; i + 1 < count; ++i)
        if (turn_back(segs[i], segs[i + 1]) && neighbours_fold(segs, boxes, i, i + 1))
            return true;
    return count > 2 && neighbours_fold(segs, boxes, 0, count - 1);
}

// Neighbours of which one is curved and that meet again away from their joint: two straight
// neighbours meet elsewhere only when they fold back.
bool curved_neighbours_cross(const elem_t* const* segs, int32_t count) {
    for (int32_t i = 0; i < count && count > 1; ++i) {
        const elem_t* a = segs[i];
        const elem_t* b = segs[(i + 1) % count];
        const bool straight = elem_kind(a->flags) == ELEM_LINE && elem_kind(b->flags) == ELEM_LINE;
        if (!straight && cross_away_from_ends(a, b))
            return true;
    }
    return false;
}

} // namespace

bool lines_surely_clear(const line_t& a, const line_t& b) {
    if (share_an_end(a, b))
        return not_parallel(a, b);
    return one_side_clearly(a, b) || one_side_clearly(b, a);
}

bool contour_pair_fault(const elem_t* const* segs, int32_t count, int32_t a, int32_t b) {
    const bool neighbours = b - a == 1 || (a == 0 && b == count - 1);
    if (neighbours)
        return folds_back(segs[a], segs[b]) && touch(segs[a], segs[b]);
    return cross_away_from_ends(segs[a], segs[b]);
}

namespace {

// The neighbours are tested in one pass, every other pair whose boxes meet through the runs of
// a chain and a grid over them: the long edges of a board-wide pour would keep a sweep's active
// list long for every segment. The segment and box lists are kept from contour to contour.
bool contour_shows_fault(const loop_t* contour, bool strict, int32_t* orientation) {
    static std::vector<const elem_t*> segs;
    static std::vector<box_t> boxes;
    segs.clear();
    boxes.clear();
    segs.reserve(static_cast<size_t>(contour->count));
    boxes.reserve(static_cast<size_t>(contour->count));
    constexpr double grow = 1e-6;
    orient_t area;
    (void)orient_init(&area); // a local accumulator
    for (seg_t* s = contour->head; s; s = s->next) {
        if (!s->elem)
            continue;
        box_t b{};
        if (elem_kind(s->elem->flags) == ELEM_LINE) {
            const auto* line = static_cast<const line_t*>(s->elem->data);
            line_extent(line->start, line->end, &b);
            orient_add_seg(&area, *line);
        } else {
            (void)orient_add(&area, s->elem->flags, s->elem->data); // a local accumulator
            (void)elem_box(s->elem->flags, s->elem->data, &b); // an unknown kind: an empty box
        }
        segs.push_back(s->elem);
        boxes.push_back(box_t{b.xmin - grow, b.ymin - grow, b.xmax + grow, b.ymax + grow});
    }
    (void)orient_result(&area, orientation); // both are locals
    orient_term(&area);
    const auto count = static_cast<int32_t>(segs.size());
    contour_check_t state{segs.data(), strict, false};
    if (any_neighbours_fold(segs.data(), boxes.data(), count) ||
        (strict && curved_neighbours_cross(segs.data(), count))) {
        state.found = true;
    } else {
        // No memory is reported by the command; the pairs seen so far decide, but the strict
        // check, which spares a repair, cannot call a contour clean that it did not see whole.
        const int32_t status = chain_pairs_run(boxes.data(), count, note_crossing, &state);
        if (strict && status != 0 && status != -3)
            state.found = true;
    }
    const bool found = state.found;
    // A board-wide pour's lists are not kept.
    if (segs.capacity() > 65536) {
        std::vector<const elem_t*>().swap(segs);
        std::vector<box_t>().swap(boxes);
    }
    return found;
}

} // namespace

bool contour_may_need_repair(const loop_t* contour, int32_t* orientation) {
    return contour_shows_fault(contour, false, orientation);
}

bool contour_touches_nowhere(const loop_t* contour) {
    int32_t orientation = 0;
    return !contour_shows_fault(contour, true, &orientation);
}
