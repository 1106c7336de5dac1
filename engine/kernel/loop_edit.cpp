/*
 * Cuts pieces out of loops, finds and orders points along them, and splits their arcs and lines.
 * The cutting calls first find the segments that hold the two points, then walk the segment list
 * between them and append whole elements or the parts left by a split. Walks wrap from tail to
 * head only on a closed loop, so loop_classify is run before loop_is_open is asked. Several
 * results live in static storage and last only until the next call of the same function.
 */
#include "engine/kernel/loop_edit.h"

#include "engine/base/status.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_nearest.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/element/kern_err.h"
#include "engine/element/loop_geom.h"
#include "engine/element/point_distance.h"
#include "engine/kernel/split.h"

#include <cmath>

namespace {

double distance_to(const elem_t* e, pt_t p) {
    double d = 0;
    (void)qvsct_point_distance(e->flags, e->data, p,
                               &d); // a kind that cannot be measured counts as distance 0
    return d;
}

bool lies_on(const elem_t* e, pt_t p, double tol) {
    return distance_to(e, p) <= tol + 1e-6;
}

bool apart(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6;
}

// Appends a copy of the element's part from p1 to p2 (null tag).
void append_piece(loop_t* loop, elem_t* e, pt_t p1, pt_t p2) {
    elem_t piece{};
    elem_part_between(e->flags, e->data, p1, p2, &piece);
    if (piece.data)
        (void)loop_add_seg(loop, &piece, nullptr); // out of memory is recorded as the last status
}

// Where a walk starts and ends on a loop: the segment and whether it is cut at the point.
struct walk_end_t {
    seg_t* seg;
    // False means that the segment is taken whole, because the point sits on a joint or on no
    // segment.
    bool cut;
};

// Searches from the head, so a point on the joint of segments 1 and 2 is met at the end of 1 and
// the walk starts with the whole of 2. That avoids a zero-length first piece. Past the tail's end
// the segment is null, and a point on no segment gives the head.
walk_end_t start_segment(loop_t* loop, pt_t a, double tol) {
    for (seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem || !lies_on(s->elem, a, tol))
            continue;
        pt_t end{};
        (void)elem_end(s->elem->flags, s->elem->data, &end); // an unknown kind gives (0, 0)
        if (pt_dist(end.x, end.y, a.x, a.y) <= tol + 1e-6)
            return {s->next, false}; // a at the end: the next segment, uncut
        return {s, true};
    }
    return {loop->head, false};
}

// Mirror of start_segment, searching from the tail: a point on the joint of segments 2 and 3 is
// met at the start of 3, and the walk ends with the whole of 2. At the start of the head the
// segment is null; a point on no segment gives the tail.
walk_end_t end_segment(loop_t* loop, pt_t b, double tol) {
    for (seg_t* s = loop->tail; s; s = s->prev) {
        if (!s->elem || !lies_on(s->elem, b, tol))
            continue;
        pt_t start{};
        (void)elem_start(s->elem->flags, s->elem->data, &start); // an unknown kind gives (0, 0)
        if (pt_dist(start.x, start.y, b.x, b.y) <= tol + 1e-6)
            return {s->prev, false};
        return {s, true};
    }
    return {loop->tail, false};
}

// Position of a segment in its loop, -1 when it is not there.
int32_t index_of(const loop_t* loop, const seg_t* seg) {
    int32_t i = 0;
    for (const seg_t* s = loop->head; s; s = s->next, ++i)
        if (s == seg)
            return i;
    return -1;
}

seg_t* step(const loop_t* loop, const seg_t* s, bool forward, bool wrap) {
    seg_t* n = forward ? s->next : s->prev;
    if (!n && wrap)
        n = forward ? loop->head : loop->tail;
    return n;
}

// Segments passed going from `from` to `to` (wrapping on closed loops); -1 when never reached.
int32_t steps_between(const loop_t* loop, seg_t* from, const seg_t* to, bool forward, bool wrap) {
    int32_t n = 0;
    for (seg_t* s = from; s; s = step(loop, s, forward, wrap), ++n) {
        if (s == to)
            return n;
        // With wrapping the walk has no natural end, so it is given up once it has passed more
        // segments than the loop has.
        if (n > loop->count)
            break;
    }
    return -1;
}

double length_before(const elem_t* e, pt_t p) {
    // An arc needs its true length, since the straight distance from the start shrinks again past
    // half a turn: on radius 1 the point at 90 degrees is 1.41 away, the one at 300 degrees only
    // 1.
    if (elem_kind(e->flags) == ELEM_ARC) {
        arc_t before{}, after{};
        arc_split_at(*static_cast<const arc_t*>(e->data), p, &before, &after);
        double len = 0;
        arc_length(before, &len);
        return len;
    }
    pt_t start{};
    (void)elem_start(e->flags, e->data, &start); // an unknown kind gives (0, 0)
    return pt_dist(start.x, start.y, p.x, p.y);
}

template <typename F> int32_t each_loop(loops_t* list, F f) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next) {
        // The first failure ends the run; loops handled before it keep their changes.
        int32_t st = f(l);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

} // namespace

int32_t loop_cut(loop_t* loop, pt_t a, pt_t b, double tol, loop_t** out) {
    // Cleared on entry, before `loop` is read, so a loop returned by an earlier call must not be
    // passed in as the source.
    static loop_t result;
    *out = nullptr;
    (void)loop_clear(&result); // a local loop is never null
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    bool copying = false;
    for (seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem)
            continue;
        elem_t* e = s->elem;
        pt_t start{}, end{};
        (void)elem_ends(e->flags, e->data, &start, &end); // an unknown kind gives (0, 0)
        if (!copying) {
            if (distance_to(e, a) < tol + 1e-6) {
                copying = true;
                pt_t q{};
                (void)elem_nearest_point(e, a.x, a.y, &q); // e is a segment's element, never null
                // When a sits at the end of this segment there is no piece to add, but copying has
                // begun and the next segment follows whole.
                if (apart(q, end))
                    append_piece(&result, e, q, end);
            }
            // If b lies only on this same segment, no later one stops the copy and it runs on to
            // the tail; it does not wrap to the head.
            continue;
        }
        if (distance_to(e, b) < tol + 1e-6) {
            pt_t q{};
            (void)elem_nearest_point(e, b.x, b.y, &q); // e is a segment's element, never null
            if (apart(start, q))
                append_piece(&result, e, start, q);
            break;
        }
        (void)loop_add_seg(&result, e, nullptr); // out of memory is recorded as the last status
    }
    if (result.count > 0)
        *out = &result;
    return ST_OK;
}

int32_t elem_pts_reversed(const elem_t* e, const pt_t* a, const pt_t* b) {
    if (!e || !a || !b)
        return 0;
    // Points closer than 1e-6 along the element count as in order: 2 for b against 5 for a gives
    // 1, equal lengths give 0.
    return length_before(e, *b) + 1e-6 <= length_before(e, *a) ? 1 : 0;
}

elem_t* elem_after_pt(elem_t* e, const pt_t* p) {
    // The returned pointer leads into this pair, so a caller that needs the part beyond the next
    // call must copy it first.
    static elem_t parts[2];
    if (!p || !e)
        return e;
    elem_split_at(e->flags, e->data, *p, &parts[0], &parts[1]);
    return &parts[1];
}

elem_t* elem_before_pt(elem_t* e, const pt_t* p) {
    static elem_t parts[2];
    if (!p || !e)
        return e;
    elem_split_at(e->flags, e->data, *p, &parts[0], &parts[1]);
    return &parts[0];
}

int32_t loop_extract(loop_extract_t* rec) {
    if (!rec || !rec->loop || !rec->out)
        return kern_err_raise(ST_BAD_ARG);
    loop_t* loop = rec->loop;
    (void)loop_init(rec->out); // rec->out is checked above
    walk_end_t first = start_segment(loop, rec->a, rec->tol);
    walk_end_t last = end_segment(loop, rec->b, rec->tol);
    loop_classify(loop);
    const bool closed = !loop_is_open(loop);
    if (!first.seg || !last.seg) // past either end: nothing to walk
        return ST_OK;
    pt_t a = rec->a, b = rec->b;
    // Both points on one segment make three cases. In order, the single piece between them is the
    // answer. Reversed on an open loop, the points are swapped and the same piece is taken.
    // Reversed on a closed loop, the code falls through to the full walk.
    if (first.seg == last.seg) {
        const bool reversed = elem_pts_reversed(first.seg->elem, &a, &b) == 1;
        if (!(reversed && closed)) {
            if (reversed)
                std::swap(a, b);
            elem_t* after = elem_after_pt(first.seg->elem, first.cut ? &a : nullptr);
            elem_t part = *after; // the split's slots are reused by the next cut
            elem_t* piece = elem_before_pt(&part, last.cut ? &b : nullptr);
            return loop_add_seg(rec->out, piece, first.seg->user);
        }
    } else if (!closed && index_of(loop, last.seg) < index_of(loop, first.seg)) {
        // On an open loop the end cannot be reached going forward, so `out` stays empty and the
        // call still succeeds.
        return ST_OK;
    }
    if (const int32_t status = loop_add_seg(
            rec->out, elem_after_pt(first.seg->elem, first.cut ? &a : nullptr), first.seg->user))
        return status;
    // The first segment is already added, so the walk starts one further on. Where both points
    // share segment 2 of a closed loop of four, this gives the rest of 2, then 3, 4 and 1, and
    // last the front of 2: five pieces.
    seg_t* s = step(loop, first.seg, true, closed);
    // The guard bounds the wrapped walk to count + 1 turns, enough to come back to the first
    // segment.
    for (int32_t guard = 0; s && guard <= loop->count; ++guard, s = step(loop, s, true, closed)) {
        if (s == last.seg) {
            if (const int32_t status = loop_add_seg(
                    rec->out, elem_before_pt(s->elem, last.cut ? &b : nullptr), s->user))
                return status;
            break;
        }
        if (const int32_t status = loop_add_seg(rec->out, s->elem, s->user))
            return status;
    }
    return ST_OK;
}

int32_t loop_pts_order(loop_t* loop, pt_t a, pt_t b, double tol) {
    if (!loop)
        return 0;
    walk_end_t first = start_segment(loop, a, tol);
    walk_end_t last = end_segment(loop, b, tol);
    if (!first.seg || !last.seg)
        return 0;
    if (first.seg == last.seg)
        return elem_pts_reversed(first.seg->elem, &a, &b);
    loop_classify(loop);
    const bool closed = !loop_is_open(loop);
    if (!closed && index_of(loop, last.seg) < index_of(loop, first.seg))
        return 2;
    const int32_t forward = steps_between(loop, first.seg, last.seg, true, closed);
    const int32_t backward = steps_between(loop, first.seg, last.seg, false, closed);
    // Ties go forward. On a closed loop of six, from index 1 to 5 is four steps forward and two
    // backward, giving 1; from 1 to 4 is three either way, giving 0. On an open loop backward is
    // -1 here, which gives 0.
    return backward >= 0 && (forward < 0 || backward < forward) ? 1 : 0;
}

void loop_nearest_seg(loop_t* loop, pt_t p, double limit, seg_t** out, pt_t* nearest) {
    (void)limit; // the starting best distance: the rule below never lets it exclude a segment
    seg_t* best = nullptr;
    double best_d = 0;
    for (seg_t* s = loop ? loop->head : nullptr; s; s = s->next) {
        if (!s->elem)
            continue;
        const double d = distance_to(s->elem, p);
        // A touching segment ends the search, so for a point right on a shared corner the earlier
        // segment wins.
        if (d < 1e-6) {
            best = s;
            break;
        }
        // Here the later segment wins: a point off a corner can be equally far from both segments
        // that meet there. best_d means nothing until a first segment is held, hence the test on
        // best.
        if (!best || d <= best_d + 1e-6) {
            best = s;
            best_d = d;
        }
    }
    if (out)
        *out = best;
    // Without a segment `nearest` keeps whatever the caller had in it.
    if (nearest && best)
        (void)elem_closest_point(1, best->elem, p.x, p.y,
                                 nearest); // best is a segment of the loop and nearest is checked
}

int32_t loop_next_seg_of(loop_t* loop, seg_t* s, seg_t** out) {
    if (out)
        *out = nullptr;
    if (!loop || !s || !out)
        return kern_err_raise(ST_BAD_ARG);
    loop_classify(loop);
    // A segment from another loop is not an error: the result is null with ST_OK.
    if (index_of(loop, s) < 0)
        return ST_OK;
    *out = step(loop, s, true, !loop_is_open(loop));
    return ST_OK;
}

int32_t loop_orient_to(loop_t* loop, int32_t negate, int32_t wanted) {
    if (loop_orient(loop) != wanted)
        (void)loop_reverse(loop); // loop_orient gives 0 for a null loop
    // Only the reported sign is flipped, not the loop: wanted 1 returns -1 and wanted -1 returns
    // 1.
    if (negate)
        return wanted == -1 ? 1 : -1;
    return wanted;
}

int32_t loop_split_arcs(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s; s = s->next) {
        if (seg_kind(s) != ELEM_ARC)
            continue;
        int32_t n = 0;
        arc_t* pieces = nullptr;
        if (int32_t st = arc_split_quadrants(static_cast<const arc_t*>(s->elem->data), &n, &pieces))
            return st;
        if (n <= 1)
            continue;
        // With three pieces, 0 and 1 go in before s in order and 2 replaces the arc inside s. The
        // loop then moves on from s, so new pieces are not visited again, and s keeps its own tag
        // while the new segments get a null one.
        for (int32_t i = 0; i < n - 1; ++i) {
            seg_t* piece = nullptr;
            int32_t st = loop_insert_seg_before(loop, s, &piece);
            if (st != ST_OK)
                return st;
            elem_t e{ELEM_ARC, &pieces[i]};
            if (const int32_t status = seg_set(piece, &e, nullptr))
                return status;
        }
        *static_cast<arc_t*>(s->elem->data) = pieces[n - 1];
    }
    return ST_OK;
}

int32_t loops_split_arcs(loops_t* list) {
    return each_loop(list, loop_split_arcs);
}

int32_t loop_split_lines(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s; s = s->next) {
        if (seg_kind(s) != ELEM_LINE)
            continue;
        auto* l = static_cast<line_t*>(s->elem->data);
        // Measured from the lower coordinate, so a line and its reverse split at exactly the same
        // point: 2 to 10 and 10 to 2 both give 2 + 8 / 2 = 6.
        const double x0 = std::fmin(l->start.x, l->end.x), y0 = std::fmin(l->start.y, l->end.y);
        const pt_t m{x0 + (std::fmax(l->start.x, l->end.x) - x0) / 2,
                     y0 + (std::fmax(l->start.y, l->end.y) - y0) / 2};
        seg_t* half = nullptr;
        int32_t st = loop_insert_seg_before(loop, s, &half);
        if (st != ST_OK)
            return st;
        // The first half must take the old start before the line is moved to begin at the middle.
        line_t first{l->start, m};
        elem_t e{ELEM_LINE, &first};
        if (const int32_t status = seg_set(half, &e, nullptr))
            return status;
        l->start = m;
    }
    return ST_OK;
}

int32_t loops_split_lines(loops_t* list) {
    return each_loop(list, loop_split_lines);
}
