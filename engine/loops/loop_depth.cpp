// Depth of every loop of a set by signed crossings of downward rays, in one sorted sweep.

#include "engine/loops/loop_depth.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/orientation.h"
#include "engine/element/position_tests.h"
#include "engine/kernel/arc_quadrant_parts.h"
#include "engine/loops/loop_assembly.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// Loops arrive through ldep_add_loop and the add calls, which turn elements into linked segments
// and cut curves into quadrant parts, so that two end points bound each segment. ldep_run then
// fixes orientation if asked, appends a probe point to loops of two or more segments, sorts the
// segments of all loops into one array and sweeps it, adding signed crossings to the probed loop's
// total. ldep_find_parents works afterwards on the crossings that sweep recorded and fills the
// ordered array. The engine owns its loops and segments, but segment data that was not copied
// stays with the caller.
constexpr double kEps = 1e-10;

uint32_t seg_kind_flag(uint32_t kind) {
    return kind == ELEM_POINT ? LDEP_POINT : kind == ELEM_LINE ? LDEP_LINE : LDEP_ARC;
}

void free_seg(ldep_seg_t* s) {
    if (s->flags & LDEP_OWNED) {
        if (s->flags & LDEP_POINT)
            delete static_cast<pt_t*>(s->data);
        else if (s->flags & LDEP_LINE)
            delete static_cast<line_t*>(s->data);
        else
            delete static_cast<arc_t*>(s->data);
    }
    delete s;
}

int32_t append_seg(ldep_loop_t* l, uint32_t kind, const void* data, bool copy, ldep_seg_t** out) {
    auto* s = new (std::nothrow) ldep_seg_t{};
    if (!s)
        return err_raise(ST_NO_MEMORY);
    s->flags = seg_kind_flag(kind);
    s->data = const_cast<void*>(data);
    if (copy) {
        if (kind == ELEM_POINT)
            s->data = new (std::nothrow) pt_t(*static_cast<const pt_t*>(data));
        else if (kind == ELEM_LINE)
            s->data = new (std::nothrow) line_t(*static_cast<const line_t*>(data));
        else
            s->data = new (std::nothrow) arc_t(*static_cast<const arc_t*>(data));
        if (!s->data) {
            delete s;
            return err_raise(ST_NO_MEMORY);
        }
        s->flags |= LDEP_OWNED;
    }
    s->loop = l;
    s->prev = l->tail;
    (l->tail ? l->tail->next : l->head) = s;
    l->tail = s;
    ++l->count;
    if (out)
        *out = s;
    return ST_OK;
}

// An arc by its quadrant parts: one part refers to the arc itself, several are copies.
int32_t add_arc(ldep_loop_t* l, const arc_t* arc, bool ref) {
    int32_t n = 0;
    elem_t* parts = nullptr;
    arc_quadrant_parts(arc, &n, &parts);
    if (n == 1 && elem_kind(parts[0].flags) == ELEM_ARC)
        return append_seg(l, ELEM_ARC, arc, !ref, nullptr);
    std::vector<elem_t> kept(parts, parts + n); // the split's storage is reused by the next one
    for (const elem_t& p : kept) {
        const uint32_t kind = elem_kind(p.flags);
        if (kind != ELEM_LINE && kind != ELEM_ARC)
            continue;
        int32_t st = append_seg(l, kind, p.data, true, nullptr);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t add_kind(ldep_loop_t* l, const elem_t* e, bool ref) {
    switch (elem_kind(e->flags)) {
    case ELEM_LINE:
        return append_seg(l, ELEM_LINE, e->data, !ref, nullptr);
    case ELEM_ARC:
        return add_arc(l, static_cast<const arc_t*>(e->data), ref);
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        // The circle becomes an arc with equal start and end: centre (2, 3) with radius 1 starts
        // and ends at (3, 3) and has its middle at (1, 3). The arc is a local, so add_arc gets ref
        // false and copies it.
        arc_t a{};
        a.start = a.end = {c->centre.x + c->radius, c->centre.y};
        a.mid = {c->centre.x - c->radius, c->centre.y};
        a.centre = c->centre;
        a.radius = c->radius;
        a.dir = c->dir_code == 2 ? -1 : 1;
        return add_arc(l, &a, false);
    }
    default:
        return ST_OK;
    }
}

void loop_reverse_segs(ldep_loop_t* l) {
    l->flags ^= LDEP_REVERSED;
    // The body swaps the links of s, so by the time of the step s->prev holds the old next
    // pointer, and the walk runs from the old head to the old tail.
    for (ldep_seg_t* s = l->head; s; s = s->prev) {
        s->flags ^= LDEP_REVERSED;
        std::swap(s->next, s->prev);
    }
    std::swap(l->head, l->tail);
}

void orient_all(ldep_t* d) {
    for (ldep_loop_t* l = d->head; l; l = l->next) {
        orient_t acc;
        (void)orient_init(&acc); // the accumulator is a local
        for (const ldep_seg_t* s = l->head; s; s = s->next) {
            line_t chord{};
            ldep_seg_ends(s, &chord.start, &chord.end);
            orient_add_line(&acc, &chord);
        }
        int32_t o = 0;
        (void)orient_result(&acc, &o); // the accumulator is a local, and so is o
        orient_term(&acc);
        if (o == -1)
            loop_reverse_segs(l);
    }
}

// The 1e-6 grid; a coordinate beyond the 32-bit range of grid units keeps its value.
double grid_coord(double c) {
    double v = c * 1e6;
    if (!(std::fabs(v) < 2147483647.0))
        return c;
    // Adding a half away from zero before the truncating cast rounds to the nearest step:
    // 1.2345678 becomes 1234567.8, then 1234568.3, and returns as 1.234568. The extra kEps lifts
    // values lying just under a half step.
    v += v > 0 ? 0.5 + kEps : -(0.5 + kEps);
    return static_cast<double>(static_cast<int32_t>(v)) / 1e6;
}

int32_t make_probes(ldep_t* d) {
    for (ldep_loop_t* l = d->head; l; l = l->next) {
        // A loop with fewer than two segments gets no probe, so its total stays 0, though its
        // segments still count for other loops. A probe from an earlier run is kept.
        if (l->count < 2 || l->probe)
            continue;
        const ldep_seg_t* first = l->head;
        pt_t mid{};
        const uint32_t kind = (first->flags & LDEP_LINE) ? ELEM_LINE : ELEM_ARC;
        (void)elem_mid_point(kind, first->data, &mid); // an unknown kind gives (0, 0)
        pt_t p{grid_coord(mid.x), grid_coord(mid.y)};
        int32_t st = append_seg(l, ELEM_POINT, &p, true, &l->probe);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

pt_t low_corner(const ldep_seg_t* s) {
    pt_t a{}, b{};
    ldep_seg_ends(s, &a, &b);
    return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

void sort_segs(ldep_t* d) {
    d->segs.clear();
    for (ldep_loop_t* l = d->head; l; l = l->next)
        for (ldep_seg_t* s = l->head; s; s = s->next)
            d->segs.push_back(s);
    // The order is by lower left corner, x first, with differences up to kEps taken as equal. The
    // sweep needs x to rise, because it drops passed segments for good.
    std::stable_sort(d->segs.begin(), d->segs.end(), [](const ldep_seg_t* a, const ldep_seg_t* b) {
        pt_t p = low_corner(a), q = low_corner(b);
        if (std::fabs(p.x - q.x) > kEps)
            return p.x < q.x;
        return std::fabs(p.y - q.y) > kEps && p.y < q.y;
    });
}

double seg_y_at(const ldep_seg_t* t, double x) {
    double y = 0.0;
    if (t->flags & LDEP_LINE) {
        auto* l = static_cast<const line_t*>(t->data);
        line_y_at_x(l->start.x, l->start.y, l->end.x, l->end.y, x, &y);
    } else {
        arc_y_at_x(static_cast<const arc_t*>(t->data), x, &y);
    }
    return y;
}

void cross_test(ldep_t* d, const ldep_seg_t* p, const ldep_seg_t* t) {
    ldep_loop_t* pl = p->loop;
    if (pl->probe != p || (!d->all_pairs && t->loop->number > pl->number))
        return;
    if ((t->flags & LDEP_POINT) || t->loop == pl)
        return;
    const pt_t P = *static_cast<const pt_t*>(p->data);
    pt_t s{}, e{};
    ldep_seg_ends(t, &s, &e);
    if (std::fabs(s.x - e.x) < kEps)
        return;
    const double lo = std::min(s.x, e.x), hi = std::max(s.x, e.x);
    if (!(lo - kEps < P.x && P.x < hi + kEps))
        return;
    const double y = seg_y_at(t, P.x);
    // The left end is excluded and the right end included, so a corner shared by two segments
    // counts once: with x ranges 0 to 5 and 5 to 10, a probe at x 5 crosses only the first. A
    // segment at exactly the probe's height counts as crossed.
    if (y > P.y || std::fabs(P.x - lo) < kEps)
        return;
    // A counter-clockwise box runs left to right along its bottom and back along its top. A probe
    // inside it meets only the bottom, for +1; a probe above it meets both, and +1 and -1 cancel.
    pl->total += e.x <= s.x ? -1 : 1;
    if (!d->no_crossings)
        pl->crossings.push_back({y, t->loop});
}

struct slot_t {
    box_t box;
    const ldep_seg_t* seg;
};

// The two ends give the true box only because arcs were cut at the quadrants. An arc bulging past
// its ends would get too small a box and could be dropped or skipped too early.
box_t seg_box(const ldep_seg_t* s) {
    pt_t a{}, b{};
    ldep_seg_ends(s, &a, &b);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// A step of the sweep: false when a cancel or the poll callback ends it.
bool sweep_step(ldep_t* d) {
    if (d->percent > 0)
        return sig_step() == 0;
    return !d->poll || d->poll(d) == 0;
}

void sweep(ldep_t* d) {
    if (d->segs.size() < 2)
        return;
    // Progress only.
    if (d->percent > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(d->percent),
                              static_cast<uint32_t>(d->segs.size()));
    std::vector<slot_t> active;
    active.reserve(512);
    for (const ldep_seg_t* s : d->segs) {
        // Stopping here leaves the totals with only the crossings met so far, and ldep_run still
        // returns ST_OK, so a caller has to check for the cancel itself.
        if (!sweep_step(d))
            break;
        const box_t b = seg_box(s);
        size_t keep = 0;
        for (size_t i = 0; i < active.size(); ++i) {
            const slot_t& slot = active[i];
            if (b.xmin - 1e-6 > slot.box.xmax)
                continue; // passed: meets no later segment
            if (!(b.ymax + 1e-6 < slot.box.ymin))
                cross_test(d, s, slot.seg);
            active[keep++] = slot;
        }
        active.resize(keep);
        // Joining after the tests means that a probe meets only segments earlier in the order.
        // Nothing is lost: a later segment starts at the probe's x or further right, and
        // cross_test rejects a left end at the probe.
        active.push_back({b, s});
    }
    if (d->percent > 0)
        sig_end_steps();
}

ldep_loop_t* parent_of(ldep_loop_t* l) {
    std::vector<ldep_cross_t>& c = l->crossings;
    if (c.empty())
        return nullptr;
    if (c.size() == 1)
        return c[0].other;
    auto y_desc = [](double a, double b) { return a > b + 1e-6; };
    std::stable_sort(c.begin(), c.end(), [&](const ldep_cross_t& a, const ldep_cross_t& b) {
        if (a.other->number != b.other->number)
            return a.other->number < b.other->number;
        return y_desc(a.y, b.y);
    });
    // Pairs of crossings of one loop cancel; of an odd run the last (lowest) stays.
    for (size_t i = 0; i < c.size();) {
        size_t j = i;
        while (j < c.size() && c[j].other == c[i].other)
            ++j;
        // Three crossings of one loop at y 9, 7 and 2 give n 3 and lose 2, so 9 and 7 are cleared
        // and 2 stays. Of two crossings none stays.
        const size_t n = j - i, lose = n - n % 2;
        for (size_t k = i; k < i + lose; ++k)
            c[k].other = nullptr;
        i = j;
    }
    // The survivors move to the front, highest first, so c[0] is the one nearest below the probe;
    // at equal height the lower loop number wins. When all have cancelled, c[0].other is null and
    // the loop has no parent.
    std::stable_sort(c.begin(), c.end(), [&](const ldep_cross_t& a, const ldep_cross_t& b) {
        if ((a.other == nullptr) != (b.other == nullptr))
            return b.other == nullptr;
        if (y_desc(a.y, b.y) || y_desc(b.y, a.y))
            return y_desc(a.y, b.y);
        return a.other && b.other && a.other->number < b.other->number;
    });
    return c[0].other;
}

int32_t root_of(const ldep_loop_t* l) {
    const ldep_loop_t* p = l;
    // Each parent comes from its own ray, so the links could form a ring. A walk that returns to
    // l, or reaches the step limit in a ring without l, gives the loop's own number.
    for (int32_t steps = 0; p->parent; ++steps) {
        p = p->parent;
        if (p == l || steps >= 100000)
            return l->number;
    }
    return p->number;
}

} // namespace

void ldep_seg_ends(const ldep_seg_t* s, pt_t* start, pt_t* end) {
    if (s->flags & LDEP_POINT) {
        *start = *end = *static_cast<const pt_t*>(s->data);
        return;
    }
    const uint32_t kind = (s->flags & LDEP_LINE) ? ELEM_LINE : ELEM_ARC;
    (void)elem_ends(kind, s->data, start, end); // an unknown kind gives (0, 0)
    // Reversal is kept in the flag and applied here, because the data may belong to the caller and
    // must not be altered.
    if (s->flags & LDEP_REVERSED)
        std::swap(*start, *end);
}

int32_t ldep_new(ldep_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = new (std::nothrow) ldep_t{};
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    ldep_t* d = *out;
    d->percent = 100;
    d->oriented = 1;
    // With this default no crossings are recorded and ldep_find_parents finds no parent for any
    // loop, so ldep_set_crossings_on has to be called before ldep_run.
    d->no_crossings = 1;
    d->all_pairs = 1;
    d->snap = 0.001;
    return ST_OK;
}

int32_t ldep_free(ldep_t* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    for (ldep_loop_t* l = d->head; l;) {
        ldep_loop_t* next = l->next;
        for (ldep_seg_t* s = l->head; s;) {
            ldep_seg_t* sn = s->next;
            free_seg(s);
            s = sn;
        }
        delete l;
        l = next;
    }
    ldep_asm_release(d);
    delete d;
    return ST_OK;
}

int32_t ldep_add_loop(ldep_t* d, void* tag, ldep_loop_t** out) {
    if (!d || !out)
        return err_raise(ST_BAD_ARG);
    auto* l = new (std::nothrow) ldep_loop_t{};
    if (!l)
        return err_raise(ST_NO_MEMORY);
    l->tag = tag;
    l->number = d->count++;
    l->root = l->number;
    l->prev = d->tail;
    (d->tail ? d->tail->next : d->head) = l;
    d->tail = l;
    *out = l;
    return ST_OK;
}

int32_t ldep_add_elem(ldep_loop_t* l, const elem_t* e) {
    if (!l || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) != ELEM_PATH)
        return add_kind(l, e, true);
    elem_t* path = const_cast<elem_t*>(e);
    for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
        int32_t st = add_kind(l, part, false);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

int32_t ldep_add_list(ldep_loop_t* l, const loop_t* elems) {
    if (!l || !elems)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = elems->head; s; s = s->next)
        if (s->elem) {
            int32_t st = ldep_add_elem(l, s->elem);
            if (st != ST_OK)
                return st;
        }
    return ST_OK;
}

int32_t ldep_run(ldep_t* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    try {
        // Orientation comes first because reversing a loop changes its head, and the probe is
        // taken from the head. The probes have to exist before the sort, since the sweep reads
        // only the sorted array.
        if (!d->oriented)
            orient_all(d);
        int32_t st = make_probes(d);
        if (st != ST_OK)
            return st;
        sort_segs(d);
        sweep(d);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

int32_t ldep_find_parents(ldep_t* d) {
    if (!d)
        return err_raise(ST_BAD_ARG);
    try {
        // All parents are set before any root, because root_of climbs through the parents of other
        // loops.
        for (ldep_loop_t* l = d->head; l; l = l->next)
            l->parent = parent_of(l);
        d->array.clear();
        for (ldep_loop_t* l = d->head; l; l = l->next) {
            l->root = root_of(l);
            d->array.push_back(l);
        }
        std::stable_sort(d->array.begin(), d->array.end(),
                         [](const ldep_loop_t* a, const ldep_loop_t* b) {
                             if (a->total != b->total)
                                 return a->total < b->total;
                             if (a->root != b->root)
                                 return a->root < b->root;
                             return a->number < b->number;
                         });
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

void ldep_set_oriented_off(ldep_t* d) {
    if (d)
        d->oriented = 0;
}

void ldep_set_crossings_on(ldep_t* d) {
    if (d)
        d->no_crossings = 0;
}

void ldep_set_pairs_lower(ldep_t* d) {
    if (d)
        d->all_pairs = 0;
}
