/*
 * Decides whether collected elements form one circle by measuring them against a candidate: the
 * centre of their joined box and the mean distance from there to their starts. circfit_add stores
 * copies and widens the box. The result call first refuses sets whose box is not nearly square,
 * then checks the chain in added order or, in linked mode, pairs the ends and looks for a closed
 * ring, and only then measures. A linked call leaves its pairs and loop_start in the set. Circles
 * are handed out in per-thread records that later calls overwrite.
 */
#include "engine/kernel/circle_fit.h"

#include "engine/base/dlist.h"
#include "engine/element/angles.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/fixed_records.h"
#include "engine/element/loop_geom.h"
#include "engine/element/midpoint.h"
#include "engine/element/point_distance.h"
#include "engine/element/point_match.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The fitted circle in a record of the calling thread's, which its next fit overwrites: fits run
// on several threads at once (the outline command's loops).
circle_t* found_circle(pt_t centre, double radius) {
    thread_local circle_t circle;
    circle = {3, centre, radius};
    return &circle;
}

bool closed_arc(const elem_t& e) {
    if (elem_kind(e.flags) != ELEM_ARC)
        return false;
    const arc_t* a = static_cast<const arc_t*>(e.data);
    // Equal ends are read as a full turn, not as an empty arc; loop_to_circle writes its circle in
    // this form.
    return pt_match(a->start, a->end);
}

// A single element is a circle when it is one, or a closed arc.
circle_t* single_circle(const elem_t& e) {
    if (elem_kind(e.flags) == ELEM_CIRCLE) {
        const circle_t* c = static_cast<const circle_t*>(e.data);
        return found_circle(c->centre, c->radius);
    }
    if (closed_arc(e)) {
        const arc_t* a = static_cast<const arc_t*>(e.data);
        return found_circle(a->centre, a->radius);
    }
    return nullptr;
}

// The nodes that take part in the decision, visited in order.
template <typename Visit> void for_each_taking_part(const circfit_t* set, Visit visit) {
    if (set->loop_start == nullptr) {
        for (cfnode_t* n = set->head; n != nullptr; n = n->next)
            visit(n);
        return;
    }
    // The loop from the node joined to loop_start, node to node across the joints.
    cfend_t* entry = set->loop_start->partner;
    for (int32_t guard = 0; entry != nullptr && guard <= set->count; ++guard) {
        cfnode_t* node = entry->node;
        visit(node);
        cfend_t* other = entry == &node->ends[0] ? &node->ends[1] : &node->ends[0];
        if (other == set->loop_start)
            return;
        entry = other->partner;
    }
}

bool chains_in_order(const circfit_t* set) {
    for (cfnode_t* n = set->head; n != nullptr; n = n->next) {
        // The head is compared with the tail, so the chain must also close. Each start has to meet
        // the end before it, which refuses an element added against the run.
        const cfnode_t* previous = n->prev != nullptr ? n->prev : set->tail;
        pt_t s{}, e{};
        (void)elem_start(n->elem.flags, n->elem.data, &s); // an unknown kind gives (0, 0)
        (void)elem_end(previous->elem.flags, previous->elem.data,
                       &e); // an unknown kind gives (0, 0)
        if (!pt_match(s, e))
            return false;
    }
    return true;
}

bool fits_point(pt_t p, pt_t c, double r, double tol) {
    return std::fabs(r - pt_dist(p.x, p.y, c.x, c.y)) < tol + 1e-6;
}

bool fits(const circfit_t* set, const elem_t& e, pt_t c, double r) {
    const double tol = set->tol;
    switch (elem_kind(e.flags)) {
    case ELEM_LINE: {
        const line_t* l = static_cast<const line_t*>(e.data);
        // A chord may have both ends on the circle and still cut across it. A square with corners
        // at distance 1 has its side middles at about 0.707, off by 0.293, and fails at tolerance
        // 0.003.
        const pt_t mid = {(l->start.x + l->end.x) / 2.0, (l->start.y + l->end.y) / 2.0};
        return fits_point(l->start, c, r, tol) && fits_point(l->end, c, r, tol) &&
               fits_point(mid, c, r, tol);
    }
    case ELEM_ARC: {
        const arc_t* a = static_cast<const arc_t*>(e.data);
        // With all three tests switched off nothing would be measured, so the arc is refused
        // rather than accepted unseen.
        if (set->skip_arc_points && set->skip_arc_centre && set->skip_arc_radius)
            return false;
        if (!set->skip_arc_points &&
            !(fits_point(a->start, c, r, tol) && fits_point(a->mid, c, r, tol) &&
              fits_point(a->end, c, r, tol)))
            return false;
        if (!set->skip_arc_centre && !fits_point(a->centre, c, 0.0, tol))
            return false;
        return set->skip_arc_radius || std::fabs(r - a->radius) < tol + 1e-6;
    }
    default:
        return true;
    }
}

// Steps d to g: the centre of the taking part's box, the mean distance to their starts, and
// every element within the tolerance.
circle_t* decide(const circfit_t* set) {
    box_acc_t acc;
    box_acc_start(&acc);
    int32_t n = 0;
    // The box is built anew because set->box also covers elements outside a linked ring. Four
    // quarter arcs around (0, 0) with radius 2 give the box (-2, -2) to (2, 2), hence centre (0,
    // 0), and starts at distance 2, hence r = 2.
    for_each_taking_part(set, [&](cfnode_t* node) {
        box_t b{};
        (void)elem_box(node->elem.flags, node->elem.data, &b); // an unknown kind gives an empty box
        box_acc_add(&acc, b.xmin, b.ymin);
        box_acc_add(&acc, b.xmax, b.ymax);
        ++n;
    });
    if (n == 0)
        return nullptr;
    box_t box{};
    box_acc_end(&acc, &box);
    const pt_t c = {halfway(box.xmin, box.xmax), halfway(box.ymin, box.ymax)};
    double sum = 0.0;
    for_each_taking_part(set, [&](cfnode_t* node) {
        pt_t s{};
        (void)elem_start(node->elem.flags, node->elem.data, &s); // an unknown kind gives (0, 0)
        sum += pt_dist(c.x, c.y, s.x, s.y);
    });
    const double r = sum / n;
    bool all = true;
    for_each_taking_part(set, [&](cfnode_t* node) { all = all && fits(set, node->elem, c, r); });
    return all ? found_circle(c, r) : nullptr;
}

// Joins the ends that lie within join_tol of each other, sweeping them in x order.
bool match_ends(circfit_t* set) {
    const int32_t n = 2 * set->count;
    auto** sorted = static_cast<cfend_t**>(
        mem_realloc(nullptr, 2 * n * static_cast<int32_t>(sizeof(cfend_t*))));
    if (sorted == nullptr) {
        kern_err_raise(ST_NO_MEMORY);
        return false;
    }
    // One allocation holds both arrays: the n sorted ends, then room for n active ones, which is
    // enough because each end enters the active list once.
    cfend_t** active = sorted + n;
    int32_t k = 0;
    for (cfnode_t* node = set->head; node != nullptr; node = node->next) {
        sorted[k++] = &node->ends[0];
        sorted[k++] = &node->ends[1];
    }
    std::sort(sorted, sorted + n, [](const cfend_t* a, const cfend_t* b) {
        return a->p.x < b->p.x || (a->p.x == b->p.x && a->p.y < b->p.y);
    });
    // The extra 1e-6 lets ends that differ only by rounding join when join_tol is 0, as
    // circfit_init leaves it.
    const double reach = set->join_tol + 1e-6;
    int32_t live = 0;
    for (int32_t i = 0; i < n; ++i) {
        cfend_t* p = sorted[i];
        int32_t kept = 0;
        for (int32_t j = 0; j < live; ++j) {
            cfend_t* q = active[j];
            // Ends come in rising x, so one left behind by more than the reach cannot meet a later
            // one either and drops out of the active list.
            if (q->p.x + reach < p->p.x)
                continue; // behind the sweep for good
            // An end takes one partner, the first free one in reach: of three ends at the same
            // point, the third stays unjoined.
            if (p->partner == nullptr && q->partner == nullptr &&
                pt_dist(p->p.x, p->p.y, q->p.x, q->p.y) <= reach) {
                p->partner = q;
                q->partner = p;
            }
            active[kept++] = q;
        }
        live = kept;
        active[live++] = p;
    }
    mem_release(sorted);
    return true;
}

// Walks from an end across the joints; true when it comes back round to that end.
bool walk_closes(const circfit_t* set, cfend_t* s) {
    cfend_t* current = s;
    for (int32_t guard = 0; guard <= 2 * set->count; ++guard) {
        cfend_t* q = current->partner;
        if (q == nullptr || q == s)
            return false;
        cfnode_t* node = q->node;
        // Once turned, the element's start is the end the walk came in by, and decide measures the
        // start. The two entries in ends keep their places, so the joints stay usable.
        if (q == &node->ends[1])
            // It runs against the loop; a node always has its record.
            (void)elem_reverse(node->elem.flags, node->elem.data);
        current = q == &node->ends[0] ? &node->ends[1] : &node->ends[0];
        if (current == s)
            return true;
    }
    return false;
}

bool find_loop(circfit_t* set) {
    for (cfnode_t* node = set->head; node != nullptr; node = node->next) {
        // Starting from the partner makes this node the first of the ring, since
        // for_each_taking_part enters through loop_start->partner. The first ring that closes is
        // taken.
        for (cfend_t* from : {node->ends[0].partner, node->ends[1].partner}) {
            if (from != nullptr && walk_closes(set, from)) {
                set->loop_start = from;
                return true;
            }
        }
    }
    return false;
}

int32_t result(circfit_t* set, circle_t** out, bool linked) {
    if (set == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = nullptr;
    if (!set->valid || set->count == 0)
        return 0;
    if (set->count == 1) {
        *out = single_circle(set->head->elem);
        return 0;
    }
    if (!circfit_box_may_fit(set->box, set->tol))
        return 0;
    // A ring found by an earlier linked call stays in loop_start, so a later unlinked call
    // measures that ring and skips the order test.
    if (linked) {
        if (!match_ends(set) || !find_loop(set))
            return 0;
    } else if (set->loop_start == nullptr && !chains_in_order(set)) {
        return 0;
    }
    *out = decide(set);
    return 0;
}

arc_t half_arc(pt_t from, pt_t through, pt_t to, pt_t centre, double r, int32_t dir, double a0,
               double a1) {
    return {from, through, to, centre, r, dir, a0, a1};
}

} // namespace

int32_t circfit_init(circfit_t* set) {
    if (set == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    *set = circfit_t{};
    // The assignment above drops any nodes without freeing them, so a filled set has to go through
    // circfit_clear first. The skip flags start at 0, which leaves all the arc tests on.
    set->mode = 2;
    set->valid = 1;
    set->tol = 0.003;
    return 0;
}

int32_t circfit_new(circfit_t** holder) {
    if (holder == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *holder = mem_new_zeroed<circfit_t>();
    if (*holder == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    // The set belongs to the caller and ends with circfit_free; a set held in a local variable is
    // only cleared, since circfit_free releases the set itself as well.
    return circfit_init(*holder);
}

void circfit_opts_init(circfit_opts_t* opts) {
    *opts = {2, {0, 0, 0}, 0.003};
}

bool circfit_takes_kind(uint32_t flags) {
    const uint32_t kind = elem_kind(flags);
    return kind == ELEM_CIRCLE || kind == ELEM_LINE || kind == ELEM_ARC;
}

void circfit_join_box(box_t* box, int32_t count, uint32_t flags, const void* data) {
    box_t b{};
    (void)elem_box(flags, data, &b); // an unknown kind gives an empty box
    // The zeroed box of a new set must not take part in the joining: with a first element at (5,
    // 5) to (6, 6) it would stretch the box to the origin.
    if (count == 0) {
        *box = b;
        return;
    }
    box->xmin = std::min(box->xmin, b.xmin);
    box->ymin = std::min(box->ymin, b.ymin);
    box->xmax = std::max(box->xmax, b.xmax);
    box->ymax = std::max(box->ymax, b.ymax);
}

bool circfit_box_may_fit(const box_t& box, double tol) {
    const double w = std::fabs(box.xmax - box.xmin);
    const double h = std::fabs(box.ymax - box.ymin);
    // With tol 0.003 the sides may differ by 0.006: 10 by 10.005 goes on to the fit, 10 by 10.007
    // does not.
    return std::fabs(h - w) <= 2.0 * tol;
}

int32_t circfit_add(circfit_t* set, uint32_t flags, const void* data, void* user) {
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (!set->valid)
        return 0;
    if (!circfit_takes_kind(flags))
        return 0;
    const uint32_t kind = elem_kind(flags);
    if ((kind == ELEM_LINE && set->mode == 1) || (kind == ELEM_ARC && set->mode == 0)) {
        // From here on further elements are ignored and both result calls give null.
        set->valid = 0;
        return 0;
    }
    // Must run before dlist_append, while count still excludes this element and so tells whether
    // it is the first.
    circfit_join_box(&set->box, set->count, flags, data);
    cfnode_t* node = mem_new_zeroed<cfnode_t>();
    if (node == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    if (int32_t st = elem_copy(flags, data, &node->elem)) {
        mem_release(node);
        return st;
    }
    (void)elem_ends(node->elem.flags, node->elem.data, &node->ends[0].p,
                    &node->ends[1].p); // an unknown kind gives (0, 0)
    // The ends live inside the node and point back to it; nodes are not moved once listed, so
    // pointers to their ends hold until circfit_clear.
    node->ends[0].node = node;
    node->ends[1].node = node;
    node->user = user;
    dlist_append(set, node);
    return 0;
}

int32_t circfit_add_fixed(circfit_t* set, uint32_t kind, const void* record) {
    elem_t e{};
    (void)elem_from_fixed(kind, record,
                          &e); // a kind that cannot be converted leaves e empty, checked below
    if (e.data == nullptr)
        return 0;
    return circfit_add(set, e.flags, e.data, nullptr);
}

int32_t circfit_result(circfit_t* set, circle_t** out) {
    return result(set, out, false);
}

int32_t circfit_result_linked(circfit_t* set, circle_t** out) {
    return result(set, out, true);
}

int32_t circfit_clear(circfit_t* set) {
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    for (cfnode_t* node = set->head; node != nullptr;) {
        cfnode_t* next = node->next;
        elem_free_data(node->elem.flags, node->elem.data);
        mem_release(node);
        node = next;
    }
    // Mode, tolerances and valid stay as they were. The box needs no reset: with count 0 the next
    // element's box replaces it.
    set->count = 0;
    set->head = nullptr;
    set->tail = nullptr;
    // They pointed into the freed nodes.
    set->loop_start = nullptr;
    set->cursor = nullptr;
    return 0;
}

int32_t circfit_free(circfit_t* set) {
    if (set == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    (void)circfit_clear(set); // set is not null
    mem_release(set);
    return 0;
}

void circle_halves(const circle_t* c, elem_t* first, elem_t* second) {
    const double cx = c->centre.x, cy = c->centre.y, r = c->radius;
    const pt_t right = {cx + r, cy}, left = {cx - r, cy};
    const pt_t top = {cx, cy + r}, bottom = {cx, cy - r};
    // Only code 2 runs clockwise; code 3 of a fitted circle counts as counter-clockwise. For
    // centre (0, 0) and radius 1 a clockwise first half goes (1, 0), (0, -1), (-1, 0), while the
    // angles 0 to K_PI are the same for both directions.
    const bool cw = c->dir_code == 2;
    const int32_t dir = cw ? -1 : 1;
    arc_t* a = arc_tmp();
    arc_t* b = arc_tmp();
    *a = half_arc(right, cw ? bottom : top, left, c->centre, r, dir, 0.0, K_PI);
    *b = half_arc(left, cw ? top : bottom, right, c->centre, r, dir, K_PI, K_2PI);
    *first = {ELEM_ARC, a};
    *second = {ELEM_ARC, b};
}

int32_t circle_halves_static(const circle_t* c, elem_t** first, elem_t** second) {
    thread_local elem_t halves[2];
    thread_local arc_t arcs[2];
    if (first == nullptr || second == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *first = nullptr;
    *second = nullptr;
    if (c == nullptr)
        return 0;
    elem_t a{}, b{};
    circle_halves(c, &a, &b);
    // The halves come in temporaries, so they are copied into this thread's own records, which
    // hold until its next call here.
    arcs[0] = *static_cast<arc_t*>(a.data);
    arcs[1] = *static_cast<arc_t*>(b.data);
    halves[0] = {ELEM_ARC, &arcs[0]};
    halves[1] = {ELEM_ARC, &arcs[1]};
    *first = &halves[0];
    *second = &halves[1];
    return 0;
}

int elem_is_circular(const elem_t* e) {
    if (e == nullptr)
        return 0;
    return elem_kind(e->flags) == ELEM_CIRCLE || closed_arc(*e) ? 1 : 0;
}

circle_t* elem_as_circle(const elem_t* e) {
    thread_local circle_t circle;
    if (e == nullptr)
        return nullptr;
    if (elem_kind(e->flags) == ELEM_CIRCLE) {
        circle = *static_cast<const circle_t*>(e->data);
        return &circle;
    }
    if (!closed_arc(*e))
        return nullptr;
    const arc_t* a = static_cast<const arc_t*>(e->data);
    // The direction is written as circle_halves reads it, with 2 for clockwise.
    circle = {a->dir == 1 ? 1 : 2, a->centre, a->radius};
    return &circle;
}

int32_t loop_to_circle(loop_t* loop) {
    if (loop == nullptr || loop->head == nullptr)
        return 0;
    circfit_t set;
    (void)circfit_init(&set); // a local set: never null
    int32_t status = 0;
    for (seg_t* s = loop->head; s != nullptr && status == 0; s = s->next)
        if (s->elem != nullptr)
            status = circfit_add(&set, s->elem->flags, s->elem->data, s->user);
    circle_t* c = nullptr;
    if (status == 0)
        status = circfit_result(&set, &c);
    if (status == 0 && c != nullptr) {
        const circle_t circle = *c;
        // Orientation and user value are read now because loop_clear removes the elements they
        // come from; only the first element's user value is carried over to the new arc.
        const int32_t orientation = loop_classify(loop);
        void* user = loop->head->user;
        (void)loop_clear(loop); // loop is not null: its head was read above
        (void)loop_init(loop);  // loop is not null: its head was read above
        const pt_t s = {circle.centre.x + circle.radius, circle.centre.y};
        // Start and end are the same point and the middle lies opposite, so closed_arc recognises
        // the result as a circle.
        arc_t whole = {s,
                       {circle.centre.x - circle.radius, circle.centre.y},
                       s,
                       circle.centre,
                       circle.radius,
                       orientation == -1 ? -1 : 1,
                       0.0,
                       0.0};
        const elem_t e{ELEM_ARC, &whole};
        status = loop_add_seg(loop, &e, user);
    }
    (void)circfit_clear(&set); // a local set: never null
    return status;
}

int32_t rect_from_4pts(const pt_t pts[4], int32_t* found, pt_t* centre, double size[2]) {
    if (pts == nullptr || found == nullptr || centre == nullptr || size == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *found = 0;
    *centre = {0.0, 0.0};
    size[0] = size[1] = 0.0;
    double xmin = pts[0].x, xmax = pts[0].x, ymin = pts[0].y, ymax = pts[0].y;
    for (int i = 1; i < 4; ++i) {
        xmin = std::min(xmin, pts[i].x);
        xmax = std::max(xmax, pts[i].x);
        ymin = std::min(ymin, pts[i].y);
        ymax = std::max(ymax, pts[i].y);
    }
    const pt_t corners[4] = {{xmin, ymin}, {xmax, ymin}, {xmax, ymax}, {xmin, ymax}};
    // Each corner of the box needs a matching point, in any order: (0, 0), (4, 2), (4, 0), (0, 2)
    // gives centre (2, 1) and size 4 by 2. A square standing on its tip has no point at (xmin,
    // ymin) and is refused. Four equal points pass with size 0.
    for (const pt_t& corner : corners) {
        if (std::none_of(pts, pts + 4, [&](const pt_t& p) { return pt_match(p, corner); }))
            return 0;
    }
    *found = 1;
    *centre = {halfway(xmin, xmax), halfway(ymin, ymax)};
    size[0] = std::fabs(xmax - xmin);
    size[1] = std::fabs(ymax - ymin);
    return 0;
}
