/*
 * Moves the end points of neighbouring segments together, in place, and answers questions about a
 * loop's closure, circle shape and box. Pairs are taken in list order, each joining the end of one
 * segment to the start of its successor, and the pair of last and first comes after the others.
 * The tolerant way moves one end of a pair whose gap exceeds the tolerance; the grid way rounds an
 * element first and then pulls its start onto the end before it.
 */
#include "engine/kernel/loop_repairs.h"

#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_length.h"
#include "engine/element/loop_geom.h"
#include "engine/element/point_match.h"
#include "engine/kernel/circle_fit.h"
#include "engine/kernel/grid_snap.h"

#include <cmath>

namespace {

// Loops with this bit in their flags are passed over when the largest box is sought.
constexpr uint32_t k_skip_mark = 0x40000000;

double length_of(const elem_t* e) {
    double l = 0.0;
    (void)geo_length(e->flags, e->data, &l); // a kind without length counts 0
    return l;
}

// Feeds the elements one by one into a local set and asks it for the circle; `linked` selects
// which of the two result calls decides. The first element that cannot be added ends the walk, and
// *out then stays null.
int32_t circfit_of(const loop_t* loop, double tol, bool linked, circle_t** out) {
    if (out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    circfit_t set;
    (void)circfit_init(&set); // a local set is never null
    set.tol = tol;
    int32_t st = 0;
    for (const seg_t* s = loop->head; s != nullptr && st == 0; s = s->next)
        if (s->elem)
            st = circfit_add(&set, s->elem->flags, s->elem->data, nullptr);
    if (st == 0)
        st = linked ? circfit_result_linked(&set, out) : circfit_result(&set, out);
    (void)circfit_clear(&set); // a local set is never null
    return st;
}

} // namespace

// Both segments must have an element: unlike seg_pair_snap, this test does not check for null.
int seg_pair_closes(const seg_t* a, const seg_t* b, double tol) {
    pt_t e{}, s{};
    (void)elem_end(a->elem->flags, a->elem->data, &e);   // an unknown kind gives (0, 0)
    (void)elem_start(b->elem->flags, b->elem->data, &s); // an unknown kind gives (0, 0)
    return pt_match_incl(e, s, tol) ? 1 : 0;
}

int32_t seg_pair_snap(seg_t* a, seg_t* b, double tol) {
    if (a == nullptr || b == nullptr || a->elem == nullptr || b->elem == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    pt_t e{}, s{};
    (void)elem_end(a->elem->flags, a->elem->data, &e);   // an unknown kind gives (0, 0)
    (void)elem_start(b->elem->flags, b->elem->data, &s); // an unknown kind gives (0, 0)
    if (pt_match_incl(e, s, tol))
        return 0;
    const bool a_line = elem_kind(a->elem->flags) == ELEM_LINE;
    const bool b_line = elem_kind(b->elem->flags) == ELEM_LINE;
    // A line can take a new end and remain a line, so it gives way before an arc. Between two
    // lines the end of a moves. Between two other elements the longer one is moved, and b on a
    // tie: lengths 5 and 3 move the end of a, 3 and 3 move the start of b.
    if (a_line || (!b_line && length_of(a->elem) > length_of(b->elem)))
        return elem_set_end(a->elem->flags, a->elem->data, s.x, s.y);
    return elem_set_start(b->elem->flags, b->elem->data, e.x, e.y);
}

int32_t loop_snap_ends(loop_t* loop, int32_t open, double tol) {
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // A single segment would be paired with itself below, so it is left alone.
    if (loop->count <= 1)
        return 0;
    // A failure ends the walk, and pairs already handled keep their moved ends.
    for (seg_t* s = loop->head; s != nullptr && s->next != nullptr; s = s->next)
        if (const int32_t status = seg_pair_snap(s, s->next, tol))
            return status;
    if (open == 0)
        if (const int32_t status = seg_pair_snap(loop->tail, loop->head, tol))
            return status;
    return 0;
}

void loop_join_ends(loop_t* loop, int32_t scale) {
    if (loop == nullptr)
        return;
    pt_t prev_end{};
    for (seg_t* s = loop->head; s != nullptr; s = s->next) {
        if (s->elem == nullptr)
            continue;
        // Rounding comes first, so that the ends compared below are the rounded ones.
        elem_snap_keep_centre(s->elem, scale);
        pt_t start{}, end{};
        (void)elem_ends(s->elem->flags, s->elem->data, &start,
                        &end); // an unknown kind gives (0, 0)
        // The head has no predecessor yet; its start is fitted after the walk, when prev_end holds
        // the end of the last element.
        if (s != loop->head && !pt_match(start, prev_end, 1e-10))
            // The element is checked above.
            (void)elem_set_start(s->elem->flags, s->elem->data, prev_end.x, prev_end.y);
        prev_end = end;
    }
    seg_t* first = loop->head;
    if (first != nullptr && first->elem != nullptr) {
        pt_t start{};
        (void)elem_start(first->elem->flags, first->elem->data,
                         &start); // an unknown kind gives (0, 0)
        if (!pt_match(start, prev_end, 1e-10))
            // The element is checked above.
            (void)elem_set_start(first->elem->flags, first->elem->data, prev_end.x, prev_end.y);
    }
}

int loop_closes_within(const loop_t* loop, double tol) {
    pt_t start{}, end{};
    if (loop == nullptr || loop_ends(loop, &start, &end) != 0)
        return 0; // a loop without segments does not close
    return pt_match_incl(start, end, tol) ? 1 : 0;
}

int32_t loop_circfit(const loop_t* loop, double tol, circle_t** out) {
    return circfit_of(loop, tol, false, out);
}

int32_t loop_circfit_linked(const loop_t* loop, double tol, circle_t** out) {
    return circfit_of(loop, tol, true, out);
}

void loop_box_area(const loop_t* loop, double* out) {
    box_t b{};
    (void)loop_box(loop, &b); // a null loop leaves the zero box
    *out = (b.xmax - b.xmin) * (b.ymax - b.ymin);
}

int32_t loops_largest_box(const loops_t* list, loop_t** out) {
    if (list == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    double best = 0.0;
    for (loop_t* l = list->head; l != nullptr; l = l->next) {
        if (l->flags & k_skip_mark)
            continue;
        double area = 0.0;
        loop_box_area(l, &area);
        // The null test admits the first unmarked loop even if its box has no area. The strict
        // comparison keeps the earlier loop on ties: areas 4, 9, 9 select the second loop. If
        // every loop is marked, *out stays null and the status is still 0.
        if (*out == nullptr || area > best) {
            *out = l;
            best = area;
        }
    }
    return 0;
}
