/*
 * Walks the segment chain of a loop to classify, measure, move or reverse its elements in place,
 * and repeats most of that work over the loops of a list. Classification compares element ends and
 * records what it finds in the loop's flags. Reversal refreshes or swaps those flags, while
 * moving, turning and mirroring change element data alone and leave them as they were.
 * loops_orient_all trusts the flags rather than the geometry, so loops have to be classified
 * before it runs. The loop walks pass over segments without an element, whereas most
 * single-segment functions near the end expect one.
 */
#include "engine/element/loop_geom.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/angles.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/element/element_rotation.h"
#include "engine/element/kern_err.h"
#include "engine/element/orientation.h"
#include "engine/element/xform.h"

#include <cmath>
#include <utility>

namespace {

// The tolerance is per axis, not a distance: points offset by (9e-7, 9e-7) still meet although
// they lie about 1.27e-6 apart. A difference of exactly 1e-6 counts as apart.
bool apart(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) >= 1e-6 || std::fabs(a.y - b.y) >= 1e-6;
}

// The first box replaces the accumulator instead of joining it, because the callers start from a
// zero box. Merging x from 5 to 7 into that would give 0 to 7 and pull the origin in.
void union_into(box_t* acc, const box_t& b, bool* first) {
    if (*first) {
        *acc = b;
        *first = false;
        return;
    }
    acc->xmin = std::fmin(acc->xmin, b.xmin);
    acc->ymin = std::fmin(acc->ymin, b.ymin);
    acc->xmax = std::fmax(acc->xmax, b.xmax);
    acc->ymax = std::fmax(acc->ymax, b.ymax);
}

// The next pointer is read after f returns, so f may change the element but must not unlink or
// free the segment. An element that two segments refer to is visited twice, and a move would then
// shift it twice.
template <typename F> void each_elem(loop_t* loop, F f) {
    for (seg_t* s = loop->head; s; s = s->next)
        if (s->elem)
            f(s->elem);
}

bool line_or_arc(const seg_t* s) {
    const uint32_t k = seg_kind(s);
    return k == ELEM_LINE || k == ELEM_ARC;
}

} // namespace

int32_t loop_classify(loop_t* loop) {
    if (!loop)
        return 0;
    pt_t first{}, prev_end{};
    bool have_first = false;
    bool gap = false;
    bool curved = false;
    // Joins are tested between neighbours that have an element, so an empty segment between two
    // lines does not by itself make a gap.
    for (const seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem)
            continue;
        curved = curved || elem_kind(s->elem->flags) != ELEM_LINE;
        pt_t start{}, end{};
        elem_ends_walk(s->elem->flags, s->elem->data, &start, &end);
        if (!have_first) {
            first = start;
            have_first = true;
        } else if (apart(start, prev_end)) {
            gap = true;
        }
        prev_end = end;
    }
    // The closing join, last end against first start. With no elements both points are still (0,
    // 0), so no gap is found; a single line longer than the tolerance fails here and stays open.
    if (apart(first, prev_end))
        gap = true;
    if (!gap)
        loop->flags |= LOOP_CLOSED;
    // The arcs' chord points are summed only where the exact area leaves the sign in doubt; a
    // loop of lines has no chord points, and its plain sum is the cheaper one.
    int32_t o = 0;
    if (!curved || !orient_sure_of_loop(loop, &o))
        (void)orient_of_loop(loop, &o); // the loop is checked above, and o is a local
    if (o == 1)
        loop->flags |= LOOP_CCW;
    else if (o == -1)
        loop->flags |= LOOP_CW;
    return o;
}

// loop_classify only adds bits, so an opposite flag from an earlier state could remain beside the
// new one; the setters are called to leave just the side found.
int32_t loop_orient(loop_t* loop) {
    const int32_t o = loop_classify(loop);
    if (o == 1)
        (void)loop_set_ccw(loop); // an orientation other than 0 means the loop is not null
    else if (o == -1)
        (void)loop_set_cw(loop); // an orientation other than 0 means the loop is not null
    return o;
}

int32_t loop_reverse(loop_t* loop) {
    const int32_t status = loop_reverse_classified(loop);
    if (status == ST_OK && loop->head) // an empty loop is left unclassified
        loop_orient(loop);
    return status;
}

// Both reversals are needed to keep the chain joined. Lines A-B, B-C become B-A, C-B once the
// elements are turned, and only the reversed list order gives C-B, B-A.
int32_t loop_reverse_classified(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    if (!loop->head)
        return ST_OK;
    // An owned element always has its record, so reversing it cannot fail; a line, what nearly
    // every contour is made of, has its ends swapped in place.
    each_elem(loop, [](elem_t* e) {
        if (elem_kind(e->flags) == ELEM_LINE) {
            auto* line = static_cast<line_t*>(e->data);
            std::swap(line->start, line->end);
        } else {
            (void)elem_reverse(e->flags, e->data);
        }
    });
    dlist_reverse(loop);
    // The flags are swapped only when exactly one is set: 0x2 ^ 0x6 gives 0x4. With neither set,
    // the same operation would turn both on, so an unoriented loop is left alone.
    const uint32_t sides = loop->flags & (LOOP_CCW | LOOP_CW);
    if (sides == LOOP_CCW || sides == LOOP_CW)
        loop->flags ^= LOOP_CCW | LOOP_CW;
    return ST_OK;
}

// A null loop, an empty one or a head without an element is not an error here: the result is ST_OK
// with (0, 0), so the status alone does not prove that a start exists.
int32_t loop_start(const loop_t* loop, pt_t* out) {
    *out = {0, 0};
    if (loop && loop->head && loop->head->elem)
        return elem_start(loop->head->elem->flags, loop->head->elem->data, out);
    return ST_OK;
}

int32_t loop_end(const loop_t* loop, pt_t* out) {
    *out = {0, 0};
    if (loop && loop->tail && loop->tail->elem)
        return elem_end(loop->tail->elem->flags, loop->tail->elem->data, out);
    return ST_OK;
}

// Stricter than loop_start and loop_end: null and empty loops are refused before either output is
// written.
int32_t loop_ends(const loop_t* loop, pt_t* start, pt_t* end) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    if (!loop->head)
        return kern_err_raise(ST_RANGE);
    (void)loop_start(loop, start); // kinds without ends leave (0, 0)
    (void)loop_end(loop, end);     // kinds without ends leave (0, 0)
    return ST_OK;
}

int32_t loop_box(const loop_t* loop, box_t* out) {
    *out = box_t{};
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    bool first = true;
    for (const seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem)
            continue;
        box_t b{};
        (void)elem_box(s->elem->flags, s->elem->data, &b); // an unknown kind gives an empty box
        union_into(out, b, &first);
    }
    return ST_OK;
}

int32_t loop_length(const loop_t* loop, double* out) {
    *out = 0;
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    for (const seg_t* s = loop->head; s; s = s->next) {
        double len = 0;
        // A failed length is left out of the sum and does not fail the call.
        if (s->elem && geo_length(s->elem->flags, s->elem->data, &len) == ST_OK)
            *out += len;
    }
    return ST_OK;
}

int32_t loop_move(loop_t* loop, double dx, double dy) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    each_elem(loop, [=](elem_t* e) { elem_move(e, dx, dy); });
    return ST_OK;
}

int32_t loop_transform(loop_t* loop, const xform_t* t) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    each_elem(loop, [=](elem_t* e) { elem_transform(e, t); });
    return ST_OK;
}

int32_t loop_rotate(loop_t* loop, double cx, double cy, double angle) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    each_elem(loop, [=](elem_t* e) { geo_rotate(e->flags, e->data, cx, cy, angle); });
    return ST_OK;
}

// A mirror about one axis reverses the turning direction, but the loop's flags still describe it
// as it was before; loop_classify or loop_orient works from the new geometry.
int32_t loop_mirror(loop_t* loop, double ax, double ay, int32_t which) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    each_elem(loop, [=](elem_t* e) { geo_mirror(e->flags, e->data, ax, ay, which); });
    return ST_OK;
}

int32_t loop_snap_joins(loop_t* loop) {
    if (!loop)
        return kern_err_raise(ST_BAD_ARG);
    // A lone segment would be its own predecessor, and its start would be compared with its own
    // end.
    if (loop->count < 2)
        return ST_OK;
    // The head is paired with the tail, so the closing join is snapped too. In an open loop those
    // two points are apart and stay untouched.
    for (seg_t* s = loop->head; s; s = s->next)
        seg_snap_join(s->prev ? s->prev : loop->tail, s);
    return ST_OK;
}

int32_t loops_move(loops_t* list, double dx, double dy) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next)
        (void)loop_move(l, dx, dy); // a member of the list, never null
    return ST_OK;
}

int32_t loops_transform(loops_t* list, const xform_t* t) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next)
        (void)loop_transform(l, t); // a member of the list, never null
    return ST_OK;
}

int32_t loops_rotate(loops_t* list, double cx, double cy, double angle) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next)
        (void)loop_rotate(l, cx, cy, angle); // a member of the list, never null
    return ST_OK;
}

int32_t loops_mirror(loops_t* list, double ax, double ay, int32_t which) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    for (loop_t* l = list->head; l; l = l->next)
        (void)loop_mirror(l, ax, ay, which); // a member of the list, never null
    return ST_OK;
}

int32_t loops_mirror_turn(loops_t* list, double angle) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    box_t b{};
    (void)loops_box(list, &b); // list is checked above
    // The centre is taken once, before the mirror, and serves both steps. For angle pi/4, a point
    // at (1, 0) from the centre mirrors to (-1, 0), and the turn by pi/2 brings it to (0, -1), its
    // image about the line at 3pi/4.
    const pt_t c{b.xmin + (b.xmax - b.xmin) / 2, b.ymin + (b.ymax - b.ymin) / 2};
    (void)loops_mirror(list, c.x, c.y, 1); // list is checked above
    if (std::fabs(angle) < 1e-6)
        return ST_OK;
    return loops_rotate(list, c.x, c.y, 2 * ang_norm(angle));
}

int32_t loops_box(const loops_t* list, box_t* out) {
    *out = box_t{};
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    bool first = true;
    for (const loop_t* l = list->head; l; l = l->next) {
        box_t b{};
        (void)loop_box(l, &b); // a member of the list, never null
        union_into(out, b, &first);
    }
    return ST_OK;
}

// List order decides, not nearness: with dist 0.5 and loops at 0.4 and 0.1, the one at 0.4 is
// returned if it comes first. Finding nothing is also ST_OK, so callers must test *out.
int32_t loops_find_near(loops_t* list, double x, double y, double dist, loop_t** out) {
    if (!list || !out)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    for (loop_t* l = list->head; l; l = l->next) {
        if (l->flags & LOOP_REMOVED)
            continue;
        for (const seg_t* s = l->head; s; s = s->next) {
            double d = 0;
            if (s->elem &&
                qvsct_point_distance(s->elem->flags, s->elem->data, {x, y}, &d) == ST_OK &&
                d < dist) {
                *out = l;
                return ST_OK;
            }
        }
    }
    return ST_OK;
}

int32_t loops_orient_all(loops_t* list, int32_t orientation) {
    if (!list)
        return kern_err_raise(ST_BAD_ARG);
    // The comparison uses the recorded flags, so stale ones lead to a wrong choice. loop_reverse
    // classifies each loop it turns, which leaves the flags of those loops fresh.
    for (loop_t* l = list->head; l; l = l->next)
        if (l->count > 1 && loop_orientation(l) != orientation)
            (void)loop_reverse(l); // a member of the list, never null
    return ST_OK;
}

// This and the seg_ functions down to seg_reverse read seg->elem without a check, so the caller
// must pass a segment that has an element.
int32_t seg_start(const seg_t* seg, pt_t* out) {
    return elem_start(seg->elem->flags, seg->elem->data, out);
}

int32_t seg_end(const seg_t* seg, pt_t* out) {
    return elem_end(seg->elem->flags, seg->elem->data, out);
}

int32_t seg_mid(const seg_t* seg, pt_t* out) {
    return elem_mid_point(seg->elem->flags, seg->elem->data, out);
}

int32_t seg_set_start(seg_t* seg, double x, double y) {
    return elem_set_start_fit(seg->elem->flags, seg->elem->data, x, y);
}

int32_t seg_set_end(seg_t* seg, double x, double y) {
    return elem_set_end_fit(seg->elem->flags, seg->elem->data, x, y);
}

void seg_move(seg_t* seg, double dx, double dy) {
    elem_move(seg->elem, dx, dy);
}

int32_t seg_reverse(seg_t* seg) {
    return elem_reverse(seg->elem->flags, seg->elem->data);
}

// The end of a stays fixed and the start of b moves onto it, making the two coordinates identical
// rather than merely close. Joins with any other kind, or wider than the tolerance, are left as
// they are.
void seg_snap_join(seg_t* a, seg_t* b) {
    if (!a || !b || !a->elem || !b->elem || !line_or_arc(a) || !line_or_arc(b))
        return;
    pt_t end{}, start{};
    (void)seg_end(a, &end);     // lines and arcs: the ends cannot fail
    (void)seg_start(b, &start); // lines and arcs: the ends cannot fail
    if (!apart(start, end))
        *elem_start_ref(b->elem) = end; // an arc keeps its angles
}
