// Holes of the loop builder's loops found by the parity of the loops crossed below each one.

#include "engine/loops/nesting_parity.h"

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/element_distance.h"
#include "engine/element/loop_geom.h"
#include "engine/element/orientation.h"
#include "engine/kernel/box_sweep.h"
#include "engine/kernel/ray_down_cross.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <numeric>
#include <vector>

// Classes of touching loops: a union-find over the record numbers.
struct npar_impl_t {
    // Parent links indexed by record number; root[i] == i marks the representative of a class.
    // prepare resets this to the identity before touch_groups starts joining.
    std::vector<int32_t> root;
    std::vector<npar_loop_t*> records;
};

namespace {

// Follows the links up to the representative and halves the path on the way. With the chain 3 -> 2
// -> 1 -> 0, a call for 3 relinks 3 to 1, steps to 1 and ends at 0, so later calls are shorter.
int32_t find_root(npar_impl_t* m, int32_t i) {
    while (m->root[i] != i) {
        m->root[i] = m->root[m->root[i]];
        i = m->root[i];
    }
    return i;
}

// The smaller root wins, so a class is identified by the lowest record number in it: joining {1,
// 4} with {2} makes 1 the root of 2.
void unite(npar_impl_t* m, npar_loop_t* a, npar_loop_t* b) {
    int32_t ra = find_root(m, a->number), rb = find_root(m, b->number);
    if (ra != rb)
        m->root[std::max(ra, rb)] = std::min(ra, rb);
    a->cls = b->cls = 0; // classed; the id is the root, read by class_id
}

// Loops that touched nothing answer -1 instead of their own number, which lets order give each of
// them a separate group.
int32_t class_id(npar_impl_t* m, const npar_loop_t* l) {
    return l->cls < 0 ? -1 : find_root(m, l->number);
}

bool same_group(npar_impl_t* m, const npar_loop_t* a, const npar_loop_t* b) {
    if (a == b)
        return true;
    int32_t ca = class_id(m, a), cb = class_id(m, b);
    // Two untouched loops both have the id -1; without the test for ca >= 0 they would pass for
    // members of one group and their crossings would be ignored.
    return ca >= 0 && ca == cb;
}

// `first` replaces the box instead of merging it, because a zeroed accumulator would otherwise
// pull the origin into the result.
void box_grow(box_t* acc, const box_t& b, bool first) {
    if (first) {
        *acc = b;
        return;
    }
    acc->xmin = std::min(acc->xmin, b.xmin);
    acc->ymin = std::min(acc->ymin, b.ymin);
    acc->xmax = std::max(acc->xmax, b.xmax);
    acc->ymax = std::max(acc->ymax, b.ymax);
}

// Appends a deep copy of the element to the record, widens the record's box and counts the
// segment. The record owns the copy until free_segs.
int32_t store_seg(npar_loop_t* l, uint32_t flags, const void* data) {
    auto* s = mem_new_zeroed<npar_seg_t>();
    if (!s)
        return err_raise(ST_NO_MEMORY);
    // The copy is made before the node is linked, so on failure there is just the bare node to
    // release and the list is untouched.
    if (elem_copy(flags, data, &s->elem) != ST_OK) {
        mem_release(s);
        return err_raise(ST_NO_MEMORY);
    }
    box_t b{};
    (void)elem_box(s->elem.flags, s->elem.data, &b); // an unknown kind gives an empty box
    box_grow(&l->box, b, l->count == 0);
    s->prev = l->tail;
    (l->tail ? l->tail->next : l->head) = s;
    l->tail = s;
    ++l->count;
    return ST_OK;
}

// An arc that cannot be split adds no segment and still reports ST_OK. If storing a part fails,
// the parts before it stay in the record and are released with it.
int32_t store_arc_parts(npar_loop_t* l, const arc_t* arc) {
    int32_t n = 0;
    arc_t* parts = nullptr;
    if (arc_split_quadrants(arc, &n, &parts) != ST_OK)
        return ST_OK;
    std::vector<arc_t> kept(parts, parts + n); // the split's storage is reused by the next split
    for (const arc_t& a : kept) {
        int32_t st = store_seg(l, ELEM_ARC, &a);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

void free_segs(npar_loop_t* l) {
    for (npar_seg_t* s = l->head; s;) {
        npar_seg_t* next = s->next;
        elem_free_data(s->elem.flags, s->elem.data);
        mem_release(s);
        s = next;
    }
    l->head = l->tail = nullptr;
    l->count = 0;
}

// Turns the direction of travel around: the list order and each element are both reversed, since
// doing one without the other would break the chain of end points.
void reverse_record(npar_loop_t* l) {
    for (npar_seg_t* s = l->head; s; s = s->prev) {
        // After the swap the old next pointer sits in prev, which is why the loop advances through
        // s->prev.
        std::swap(s->next, s->prev);
        (void)elem_reverse(s->elem.flags, s->elem.data); // a segment's element has its record
    }
    std::swap(l->head, l->tail);
}

int32_t record_orientation(const npar_loop_t* l) {
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (const npar_seg_t* s = l->head; s; s = s->next)
        (void)orient_add(&acc, s->elem.flags, s->elem.data); // the accumulator is a local
    int32_t o = 0;
    (void)orient_result(&acc, &o); // the accumulator is a local, and so is o
    orient_term(&acc);
    return o;
}

std::vector<npar_loop_t*> records_of(const npar_t* n) {
    std::vector<npar_loop_t*> out;
    for (npar_loop_t* l = n->head; l; l = l->next)
        out.push_back(l);
    return out;
}

// First step of a run: collects the overall box the rays are cut to, makes the records
// counter-clockwise and sets up one class per record.
void prepare(npar_t* n) {
    bool first = true;
    for (npar_loop_t* l = n->head; l; l = l->next) {
        // An empty record still has its zeroed box; merging it would stretch the total box to the
        // origin.
        if (l->count == 0)
            continue;
        box_grow(&n->total, l->box, first);
        first = false;
        if (record_orientation(l) == -1)
            reverse_record(l);
    }
    n->impl->records = records_of(n);
    // The record number is the index into root, so there must be one slot per record. Records
    // therefore have to be added before npar_run.
    n->impl->root.resize(n->impl->records.size());
    std::iota(n->impl->root.begin(), n->impl->root.end(), 0);
}

// Touching groups: two segments of different loops closer than the tolerance unite the loops.
int32_t touch_pair(void* user, sweep_item_t* a, sweep_item_t* b) {
    auto* n = static_cast<npar_t*>(user);
    auto* la = static_cast<npar_loop_t*>(a->user);
    auto* lb = static_cast<npar_loop_t*>(b->user);
    // Pairs already joined, directly or through a third loop, are skipped before the costlier
    // distance is computed.
    if (la == lb || same_group(n->impl, la, lb))
        return 0;
    double d = 0.0;
    // The limit is strict. With the 2e-6 of the builder step, a gap of 1e-6 joins two loops and a
    // gap of 3e-6 leaves them apart.
    if (qvsct_distance(elem_kind(a->elem.flags), a->elem.data, elem_kind(b->elem.flags),
                       b->elem.data, &d) == ST_OK &&
        d < n->tolerance)
        unite(n->impl, la, lb);
    return 0;
}

int32_t touch_groups(npar_t* n) {
    sweep_t f;
    (void)sweep_init(&f);         // a local sweep is never null
    (void)sweep_set_ref_mode(&f); // a local sweep is never null
    // The sweep gets a margin of 1e-6 over the joining tolerance; touch_pair measures the real
    // distance and makes the decision.
    f.tolerance = n->tolerance + 1e-6;
    f.progress = 25;
    f.user = n;
    f.filter = touch_pair;
    int32_t st = ST_OK;
    for (npar_loop_t* l = n->head; l && st == ST_OK; l = l->next)
        for (npar_seg_t* s = l->head; s && st == ST_OK; s = s->next)
            st = sweep_add(&f, l->number, &s->elem, nullptr, l);
    if (st == ST_OK)
        st = sweep_run(&f);
    (void)sweep_clear(&f); // a local sweep is never null
    return st;
}

struct npar_hit_t {
    int32_t sign;
    double y;
    npar_loop_t* loop;
};

// One downward ray per loop with the crossings found on it. The sweep works with addresses of
// these objects, so the vector holding them must not grow while it runs.
struct npar_ray_t {
    pt_t low;
    line_t ray;
    npar_loop_t* loop;
    std::vector<npar_hit_t> hits;
};

struct ray_ctx_t {
    npar_t* n;
};

// Starts at the upper right corner of the box and takes each strictly lower point, so among
// equally low points the first in list order is kept.
pt_t lowest_point(const npar_loop_t* l) {
    pt_t low{l->box.xmax, l->box.ymax};
    for (const npar_seg_t* s = l->head; s; s = s->next) {
        pt_t p{};
        elem_lowest_point(&s->elem, &p);
        if (p.y < low.y)
            low = p;
    }
    return low;
}

bool boxes_overlap(const box_t& a, const box_t& b) {
    return a.xmin <= b.xmax && b.xmin <= a.xmax && a.ymin <= b.ymax && b.ymin <= a.ymax;
}

int32_t ray_pair(void* user, sweep_item_t* a, sweep_item_t* b) {
    auto* c = static_cast<ray_ctx_t*>(user);
    // Rays carry the id 0 and segments the id 1, so equal ids mean ray against ray or segment
    // against segment, neither of which matters here.
    if (a->id == b->id)
        return 0;
    sweep_item_t* ray_item = a->id == 0 ? a : b;
    sweep_item_t* seg_item = a->id == 0 ? b : a;
    auto* ray = static_cast<npar_ray_t*>(ray_item->user);
    auto* other = static_cast<npar_loop_t*>(seg_item->user);
    // A loop whose box misses this one's box cannot contain it. Dropping its crossings also keeps
    // it from being taken as the nearest loop below.
    if (same_group(c->n->impl, ray->loop, other) || !boxes_overlap(other->box, ray->loop->box))
        return 0;
    pt_t p{};
    elem_lowest_point(&seg_item->elem, &p);
    // The ray line spans the full height of the total box, so it also meets segments above the
    // starting point. One whose lowest point is above the start cannot be crossed below it.
    if (p.y > ray->low.y)
        return 0;
    int32_t sign = 0;
    double y = 0.0;
    if (ray_down_cross(&seg_item->elem, ray->low.x, ray->low.y, &sign, &y, 1e-10) &&
        y <= ray->low.y)
        ray->hits.push_back({sign, y, other});
    return 0;
}

// Puts the rays and every stored segment into one sweep; ray_pair files the crossings in the rays.
// The class data from touch_groups must be complete by now.
int32_t ray_sweep(npar_t* n, std::vector<npar_ray_t>& rays) {
    ray_ctx_t c{n};
    sweep_t f;
    (void)sweep_init(&f);         // a local sweep is never null
    (void)sweep_set_ref_mode(&f); // a local sweep is never null
    f.tolerance = 0.001;
    f.progress = 30;
    f.user = &c;
    f.filter = ray_pair;
    int32_t st = ST_OK;
    for (npar_ray_t& r : rays) {
        elem_t e{ELEM_LINE, &r.ray};
        if (st == ST_OK)
            st = sweep_add(&f, 0, &e, nullptr, &r);
    }
    for (npar_loop_t* l = n->head; l && st == ST_OK; l = l->next)
        for (npar_seg_t* s = l->head; s && st == ST_OK; s = s->next)
            st = sweep_add(&f, 1, &s->elem, nullptr, l);
    if (st == ST_OK)
        st = sweep_run(&f);
    (void)sweep_clear(&f); // a local sweep is never null
    return st;
}

// The parent of each loop: the nearest crossed loop below, when the count is odd.
int32_t parity_parents(npar_t* n, std::vector<npar_ray_t>& rays) {
    (void)sig_begin_steps(50, static_cast<uint32_t>(rays.size())); // progress only
    int32_t st = ST_OK;
    for (npar_ray_t& r : rays) {
        // When the user cancels, loops not yet reached keep the parent they had, which is null in
        // a fresh record, and write_back then treats them as dark.
        if (sig_step() != 0) {
            st = -3;
            break;
        }
        // The highest crossing comes first, which is the nearest one below the starting point.
        // Crossings within 1e-6 rank as equal and keep the order of the sweep.
        std::stable_sort(r.hits.begin(), r.hits.end(),
                         [](const npar_hit_t& a, const npar_hit_t& b) { return a.y > b.y + 1e-6; });
        int32_t count = 0;
        npar_loop_t* first = nullptr;
        for (const npar_hit_t& h : r.hits)
            if (!same_group(n->impl, r.loop, h.loop)) {
                if (!first)
                    first = h.loop;
                ++count;
            }
        // Take a square from y 0 to 10, a hole in it from 2 to 8 and an island from 4 to 6. The
        // hole's ray crosses at 0: count 1, parent the square. The island's ray crosses at 2 and
        // 0: count 2, no parent, so it is dark again.
        r.loop->parent = count % 2 == 1 ? first : nullptr;
    }
    sig_end_steps();
    return st;
}

int32_t find_parents(npar_t* n) {
    // A single loop has nothing that could contain it, so its parent stays null.
    if (n->count < 2)
        return ST_OK;
    std::vector<npar_ray_t> rays;
    rays.reserve(static_cast<size_t>(n->count));
    for (npar_loop_t* l = n->head; l; l = l->next) {
        if (l->count == 0)
            continue;
        npar_ray_t r{};
        r.low = lowest_point(l);
        // The ray is a vertical line through the lowest point over the full height of all loops;
        // ray_pair restricts it to the part below that point.
        r.ray = {{r.low.x, n->total.ymin}, {r.low.x, n->total.ymax}};
        r.loop = l;
        rays.push_back(std::move(r));
    }
    int32_t st = ray_sweep(n, rays);
    if (st != ST_OK)
        return st;
    return parity_parents(n, rays);
}

// Values within 1e-6 are equal: the test is then false both ways round, and loop_less moves on to
// the next key.
bool less_within(double a, double b) {
    return a < b - 1e-6;
}

// Groups by their lowest-left corner, loops within a group by their box corner.
void order(npar_t* n) {
    // The map yields classes by ascending id, so the order before the stable sorts depends on
    // record numbers alone.
    std::map<int32_t, std::vector<npar_loop_t*>> by_class;
    std::vector<std::vector<npar_loop_t*>> groups;
    for (npar_loop_t* l = n->head; l; l = l->next) {
        int32_t id = class_id(n->impl, l);
        if (id < 0)
            groups.push_back({l});
        else
            by_class[id].push_back(l);
    }
    for (auto& g : by_class)
        groups.push_back(std::move(g.second));
    auto loop_less = [](const npar_loop_t* a, const npar_loop_t* b) {
        // x decides first. Boxes starting at (1.0, 5) and (1.0000005, 2) tie on x, so the second
        // goes first for its lower y.
        if (less_within(a->box.xmin, b->box.xmin) || less_within(b->box.xmin, a->box.xmin))
            return less_within(a->box.xmin, b->box.xmin);
        return less_within(a->box.ymin, b->box.ymin);
    };
    for (auto& g : groups)
        std::stable_sort(g.begin(), g.end(), loop_less);
    // The loops inside each group must be sorted before this, because a group is ranked by its
    // front loop.
    std::stable_sort(groups.begin(), groups.end(),
                     [&](const std::vector<npar_loop_t*>& a, const std::vector<npar_loop_t*>& b) {
                         return loop_less(a.front(), b.front());
                     });
    (void)sig_begin_steps(100, static_cast<uint32_t>(groups.size())); // progress only
    // The same records are relinked, none created or freed; `groups` holds every one of them when
    // the old links are dropped.
    n->head = n->tail = nullptr;
    for (auto& g : groups) {
        sig_step();
        for (npar_loop_t* l : g) {
            l->prev = n->tail;
            l->next = nullptr;
            (n->tail ? n->tail->next : n->head) = l;
            n->tail = l;
        }
    }
    sig_end_steps();
}

int32_t add_builder_loops(npar_t* n, lbld_t* b) {
    for (int32_t i = 0; i < lbld_loop_count(b); ++i) {
        lbld_loop_t* bl = lbld_loop_edit(b, i);
        npar_loop_t* l = nullptr;
        int32_t st = npar_loop_new(n, bl, &l);
        if (st == ST_OK)
            st = npar_add_elems(n, l, &bl->loop);
        if (st == ST_NO_MEMORY)
            continue; // the engine recorded it; the item is left out
    }
    return ST_OK;
}

// Hands the result to the builder: a loop with a parent becomes clear and is reversed. The
// reversal gives clockwise because npar_all_dark has made every builder loop counter-clockwise
// beforehand.
int32_t write_back(npar_t* n, lbld_t* b) {
    std::vector<lbld_loop_t*> loops;
    for (npar_loop_t* l = n->head; l; l = l->next) {
        lbld_loop_t* bl = l->builder;
        if (l->parent) {
            bl->cls = -1;
            npar_builder_loop_reverse(bl);
        } else {
            bl->cls = 1;
        }
        loops.push_back(bl);
    }
    if (static_cast<int32_t>(loops.size()) != lbld_loop_count(b))
        return ST_OK; // a record was left out: the builder keeps its own order
    return lbld_set_loop_order(b, loops.data(), static_cast<int32_t>(loops.size()));
}

} // namespace

int32_t npar_new(npar_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<npar_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    int32_t st = npar_init(*out);
    // npar_init fails here for want of the class data, so the block itself is all there is to
    // release.
    if (st != ST_OK) {
        mem_release(*out);
        *out = nullptr;
    }
    return st;
}

// Overwrites the whole struct without releasing anything, so it is meant for a fresh context or
// one that npar_term has emptied.
int32_t npar_init(npar_t* n) {
    if (!n)
        return err_raise(ST_BAD_ARG);
    *n = npar_t{};
    n->tolerance = 1e-6;
    n->impl = new (std::nothrow) npar_impl_t();
    return n->impl ? ST_OK : err_raise(ST_NO_MEMORY);
}

// Frees the records with their element copies and the class data; the builder loops are just
// referenced and stay. The zeroed context is refused by npar_run until npar_init is called again.
int32_t npar_term(npar_t* n) {
    if (!n)
        return err_raise(ST_BAD_ARG);
    for (npar_loop_t* l = n->head; l;) {
        npar_loop_t* next = l->next;
        free_segs(l);
        mem_release(l);
        l = next;
    }
    delete n->impl;
    *n = npar_t{};
    return ST_OK;
}

int32_t npar_free(npar_t* n) {
    if (!n)
        return err_raise(ST_BAD_ARG);
    (void)npar_term(n); // not null: checked above
    mem_release(n);
    return ST_OK;
}

int32_t npar_loop_new(npar_t* n, lbld_loop_t* builder, npar_loop_t** out) {
    if (!n || !out)
        return err_raise(ST_BAD_ARG);
    auto* l = mem_new_zeroed<npar_loop_t>();
    if (!l)
        return err_raise(ST_NO_MEMORY);
    l->builder = builder;
    l->cls = -1;
    // Numbers count up from 0 in list order and stay with the record when order later rearranges
    // the list.
    l->number = n->count++;
    l->prev = n->tail;
    (n->tail ? n->tail->next : n->head) = l;
    n->tail = l;
    *out = l;
    return ST_OK;
}

int32_t npar_add_elem(npar_t* n, npar_loop_t* l, const elem_t* e) {
    if (!n || !l || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    switch (elem_kind(e->flags)) {
    case ELEM_LINE: {
        auto* line = static_cast<const line_t*>(e->data);
        // Dropped only when both axes are within 1e-10; a vertical line with equal x and different
        // y is kept.
        if (std::fabs(line->start.x - line->end.x) <= 1e-10 &&
            std::fabs(line->start.y - line->end.y) <= 1e-10)
            return ST_OK;
        return store_seg(l, ELEM_LINE, line);
    }
    case ELEM_ARC:
        return store_arc_parts(l, static_cast<const arc_t*>(e->data));
    // A circle becomes a full arc that starts and ends at its right and passes through its left:
    // centre (2, 3) and radius 1 give start and end (3, 3), mid (1, 3). It then goes through the
    // same quadrant split as an arc.
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        arc_t a{};
        a.centre = c->centre;
        a.radius = c->radius;
        a.dir = c->dir_code == 2 ? -1 : 1;
        a.start = a.end = {c->centre.x + c->radius, c->centre.y};
        a.mid = {c->centre.x - c->radius, c->centre.y};
        return store_arc_parts(l, &a);
    }
    // Each part comes back through this function, so short lines, arcs and circles inside a path
    // get the same treatment as single elements.
    case ELEM_PATH: {
        elem_t* path = const_cast<elem_t*>(e);
        for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
            int32_t st = npar_add_elem(n, l, part);
            if (st != ST_OK)
                return st;
        }
        return ST_OK;
    }
    default:
        return ST_OK;
    }
}

int32_t npar_add_elems(npar_t* n, npar_loop_t* l, const loop_t* elems) {
    if (!n || !l || !elems)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = elems->head; s; s = s->next) {
        if (!s->elem)
            continue;
        int32_t st = npar_add_elem(n, l, s->elem);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// The order of the steps matters: prepare sets up the classes, touch_groups joins them,
// find_parents ignores crossings within a class, and order relinks the list last. An error or a
// cancel returns before the relinking.
int32_t npar_run(npar_t* n) {
    if (!n || !n->impl)
        return err_raise(ST_BAD_ARG);
    try {
        prepare(n);
        int32_t st = touch_groups(n);
        if (st == ST_OK)
            st = find_parents(n);
        if (st != ST_OK)
            return st == -3 ? -3 : st;
        order(n);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    return ST_OK;
}

double npar_tolerance(const npar_t* n) {
    return n ? n->tolerance : 0.0;
}

double* npar_tolerance_ptr(npar_t* n) {
    return n ? &n->tolerance : nullptr;
}

int32_t npar_within(const npar_t* n, double distance) {
    return n && distance < n->tolerance ? 1 : 0;
}

// Segment order inverted and every element reversed; the loop's flags follow.
void npar_builder_loop_reverse(lbld_loop_t* l) {
    (void)loop_reverse(&l->loop); // a member, never null
}

int32_t npar_builder_loop_ccw(lbld_loop_t* l) {
    if (!l)
        return err_raise(ST_BAD_ARG);
    orient_t acc;
    (void)orient_init(&acc); // the accumulator is a local
    for (const seg_t* s = l->loop.head; s; s = s->next)
        if (s->elem)
            (void)orient_add(&acc, s->elem->flags, s->elem->data); // the accumulator is a local
    int32_t o = 0;
    (void)orient_result(&acc, &o); // the accumulator is a local, and so is o
    orient_term(&acc);
    // An orientation other than -1, including an undecided 0, leaves the direction of the loop as
    // it is.
    if (o == -1)
        npar_builder_loop_reverse(l);
    else
        loop_orient(&l->loop); // the closed and orientation flags the copies carry
    return ST_OK;
}

// Gives the state that write_back builds on, and the final result when `simple_loops` is set.
int32_t npar_all_dark(lbld_t* b) {
    if (!b)
        return err_raise(ST_BAD_ARG);
    for (int32_t i = 0; i < lbld_loop_count(b); ++i) {
        lbld_loop_t* l = lbld_loop_edit(b, i);
        (void)npar_builder_loop_ccw(l); // the builder's loops are never null
        l->depth = 0;
        l->cls = 1;
    }
    return ST_OK;
}

int32_t npar_run_builder(lbld_t* b) {
    if (!b)
        return err_raise(ST_BAD_ARG);
    npar_t* n = nullptr;
    int32_t st = npar_new(&n);
    if (st != ST_OK)
        return st;
    n->tolerance = 2e-6;
    add_builder_loops(n, b);
    (void)npar_run(n); // a cancelled run still writes the classes found back
    // Must come before npar_free, since the parents and the new order live in the records.
    st = write_back(n, b);
    (void)npar_free(n); // the context made above is never null
    return st;
}

int32_t npar_orient_loops(lbld_t* b) {
    int32_t st = npar_all_dark(b);
    // A null builder makes npar_all_dark fail, and the short circuit then keeps b->params from
    // being read.
    if (st == ST_OK && !b->params.simple_loops)
        st = npar_run_builder(b);
    return st == ST_OK ? ST_OK : st;
}
