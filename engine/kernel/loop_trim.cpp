#include "engine/kernel/loop_trim.h"

#include "engine/element/elem_ends.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_distance.h"
#include "engine/element/point_match.h"
#include "engine/element/segment_distance.h"
#include "engine/kernel/arc_repair.h"

#include <cmath>

namespace {

double distance_to(const elem_t* e, pt_t p) {
    double d = 0.0;
    (void)qvsct_point_distance(e->flags, e->data, p,
                               &d); // a kind that cannot be measured counts as distance 0
    return d;
}

bool near(const elem_t* e, pt_t p, double tol) {
    double d = 0.0;
    return qvsct_point_distance(e->flags, e->data, p, &d) == 0 && d < tol;
}

pt_t start_of(const elem_t* e) {
    pt_t p{};
    (void)elem_start(e->flags, e->data, &p); // an unknown kind gives (0, 0)
    return p;
}

pt_t end_of(const elem_t* e) {
    pt_t p{};
    (void)elem_end(e->flags, e->data, &p); // an unknown kind gives (0, 0)
    return p;
}

pt_t mid_of(const elem_t* e) {
    pt_t p{};
    (void)elem_mid_point(e->flags, e->data, &p); // an unknown kind gives (0, 0)
    return p;
}

void replace_elem(seg_t* s, const elem_t* e) {
    void* user = s->user;
    seg_clear(s);
    (void)seg_set(s, e, user); // out of memory is recorded as the last status
}

void loop_flatten_arcs(loop_t* loop, double tol) {
    for (seg_t* s = loop->head; s != nullptr; s = s->next) {
        if (s->elem == nullptr || elem_kind(s->elem->flags) != ELEM_ARC)
            continue;
        const auto* a = static_cast<const arc_t*>(s->elem->data);
        const pt_t m = mid_of(s->elem);
        double d = 0.0;
        pt_seg_distance(m.x, m.y, a->start.x, a->start.y, a->end.x, a->end.y, &d);
        if (d <= tol + 1e-10) {
            line_t chord{a->start, a->end};
            const elem_t line{ELEM_LINE, &chord};
            replace_elem(s, &line);
        }
    }
}

bool seg_folds_forward(const seg_t* s, const seg_t* n, double tol) {
    if (s->elem == nullptr || n->elem == nullptr)
        return false;
    const pt_t e = end_of(s->elem);
    const pt_t ns = start_of(n->elem);
    if (!pt_match(e, ns, 1e-10))
        return false;
    return near(n->elem, start_of(s->elem), tol + 1e-10) &&
           near(n->elem, mid_of(s->elem), tol + 1e-10);
}

bool seg_folds_backward(const seg_t* s, const seg_t* n, double tol) {
    if (s->elem == nullptr || n->elem == nullptr)
        return false;
    return near(s->elem, end_of(n->elem), tol + 1e-10) &&
           near(s->elem, mid_of(n->elem), tol + 1e-10);
}

void loop_drop_folds(loop_t* loop, double tol) {
    for (seg_t* s = loop->head; s != nullptr; s = s->next) {
        seg_t* n = s->next ? s->next : loop->head;
        if (n == s)
            break; // a single segment has no neighbour
        if (seg_folds_forward(s, n, tol)) {
            const pt_t start = start_of(s->elem);
            seg_clear(s);
            (void)elem_move_start(n->elem, start); // lines and arcs always move
        } else if (seg_folds_backward(s, n, tol)) {
            const pt_t end = end_of(n->elem);
            seg_clear(n);
            (void)elem_move_end(s->elem, end); // lines and arcs always move
        }
    }
}

// Whether every inner vertex of the run from `first` up to `candidate` lies within tol of the
// line from the run's start to the candidate's end.
bool line_run_fits(const seg_t* first, const seg_t* candidate, double tol) {
    const pt_t a = start_of(first->elem);
    const pt_t b = end_of(candidate->elem);
    for (const seg_t* s = first->next; s != nullptr; s = s->next) {
        const pt_t v = start_of(s->elem);
        double d = 0.0;
        pt_seg_distance(v.x, v.y, a.x, a.y, b.x, b.y, &d);
        if (d > tol + 1e-10)
            return false;
        if (s == candidate)
            break;
    }
    return true;
}

void line_run_merge(seg_t* first, seg_t* last) {
    if (first == nullptr || first == last)
        return;
    const pt_t end = end_of(last->elem);
    for (seg_t* s = first->next; s != nullptr; s = s->next) {
        seg_clear(s);
        if (s == last)
            break;
    }
    (void)elem_move_end(first->elem, end); // a line run's segment always moves
}

bool is_line(const seg_t* s) {
    return s->elem != nullptr && elem_kind(s->elem->flags) == ELEM_LINE;
}

void loop_merge_line_runs(loop_t* loop, double tol) {
    seg_t* first = nullptr;
    seg_t* last = nullptr;
    for (seg_t* s = loop->head; s != nullptr; s = s->next) {
        if (!is_line(s)) {
            line_run_merge(first, last);
            first = last = nullptr;
            continue;
        }
        if (first != nullptr && line_run_fits(first, s, tol)) {
            last = s;
            continue;
        }
        line_run_merge(first, last);
        first = last = s;
    }
    line_run_merge(first, last);
}

// Cuts the loop at p from the front (head) or from the back: the first segment met within tol
// of p keeps the part beyond p, or goes too when p is its far end; the segments before it go.
int32_t loop_trim_end(loop_t* loop, pt_t p, double tol, bool head) {
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    auto inward = [head](seg_t* s) { return head ? s->next : s->prev; };
    seg_t* cut = head ? loop->head : loop->tail;
    while (cut != nullptr && !(cut->elem && distance_to(cut->elem, p) < tol))
        cut = inward(cut);
    if (cut == nullptr)
        return 0;
    seg_t* keep = cut;
    if (pt_match_incl(p, head ? end_of(cut->elem) : start_of(cut->elem), tol))
        keep = inward(cut);
    else if (head)
        // The cut segment has its element.
        (void)elem_set_start(cut->elem->flags, cut->elem->data, p.x, p.y);
    else
        // The cut segment has its element.
        (void)elem_set_end(cut->elem->flags, cut->elem->data, p.x, p.y);
    if (keep == nullptr) {
        (void)loop_clear(loop); // the loop is not null: a segment of it was found
        return loop_init(loop);
    }
    while ((head ? loop->head : loop->tail) != keep)
        // A segment of the loop, never null.
        (void)loop_remove_seg(loop, head ? loop->head : loop->tail);
    return 0;
}

} // namespace

int32_t loop_compact(loop_t* loop) {
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    for (seg_t* s = loop->head; s != nullptr;) {
        seg_t* next = s->next;
        if (s->elem == nullptr)
            (void)loop_detach_seg(loop, s); // s is a segment of the loop
        s = next;
    }
    return 0;
}

int32_t loop_trim_head_tol(loop_t* loop, pt_t p, double tol) {
    return loop_trim_end(loop, p, tol, true);
}

int32_t loop_trim_head(loop_t* loop, pt_t p) {
    return loop_trim_head_tol(loop, p, 1e-6);
}

int32_t loop_trim_tail_tol(loop_t* loop, pt_t p, double tol) {
    return loop_trim_end(loop, p, tol, false);
}

int32_t loop_trim_tail(loop_t* loop, pt_t p) {
    return loop_trim_tail_tol(loop, p, 1e-6);
}

int32_t loop_simplify(loop_t* loop, double flat, double fold, double runs) {
    if (loop == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (flat > 1e-10)
        loop_flatten_arcs(loop, flat);
    if (fold > 1e-10) {
        loop_drop_folds(loop, fold);
        (void)loop_compact(loop); // loop is not null
    }
    if (runs > 1e-10) {
        loop_merge_line_runs(loop, fold);
        (void)loop_compact(loop); // loop is not null
    }
    return 0;
}

int offset_reach_test(const double* record, double value) {
    const double d = record[1];
    const double f = record[3];
    return d - d * f + 1e-6 >= value ? 1 : 0;
}
