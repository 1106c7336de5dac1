// Points, elements and shapes placed against a region by signed downward ray crossings.

#include "engine/merge/region_position.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/arc_axis_split.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_ends.h"
#include "engine/element/elem_tmp.h"
#include "engine/element/element_distance.h"
#include "engine/element/element_length.h"
#include "engine/element/loop_geom.h"
#include "engine/kernel/box_sweep.h"
#include "engine/kernel/intersection_dispatch.h"
#include "engine/kernel/length_at.h"
#include "engine/kernel/point_at_length.h"
#include "engine/kernel/ray_down_cross.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

// Stored elements by columns of x: each element listed in every column its x range meets.
struct rgnpos_index_t {
    // Compared with the record's own count to tell whether the index is stale; -1 matches no real
    // count. This works because elements are only appended, and rgnpos_clear deletes the index.
    int32_t count = -1; // of stored elements when built
    double x0 = 0, width = 1;
    std::vector<const rgnpos_elem_t*> order;   // stored order
    std::vector<std::vector<int32_t>> columns; // positions in `order`
};

namespace {

// Compares each axis on its own and strictly: points 0.9e-6 apart in both x and y still count as
// one.
bool same_point(pt_t a, pt_t b) {
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}

// Appends a deep copy at the tail, so the caller keeps its element while the record owns the copy
// until rgnpos_clear. Raising the count is also what makes an existing index stale.
int32_t store_copy(rgnpos_t* r, const elem_t* e, void* tag) {
    auto* n = mem_new_zeroed<rgnpos_elem_t>();
    if (!n)
        return err_raise(ST_NO_MEMORY);
    if (elem_copy(e->flags, e->data, &n->elem) != ST_OK) {
        mem_release(n);
        return err_raise(ST_NO_MEMORY);
    }
    n->tag = tag;
    // The old tail is needed for both links, so it is replaced only after they are set.
    n->prev = r->tail;
    (r->tail ? r->tail->next : r->head) = n;
    r->tail = n;
    ++r->count;
    return ST_OK;
}

int32_t store_arc(rgnpos_t* r, const arc_t* arc, void* tag) {
    int32_t n = 0;
    arc_t* parts = nullptr;
    // An arc that cannot be split adds nothing, and the call still reports success.
    if (arc_split_quadrants(arc, &n, &parts) != ST_OK)
        return ST_OK;
    std::vector<arc_t> kept(parts, parts + n); // the split's storage is reused
    for (arc_t& a : kept) {
        elem_t e{ELEM_ARC, &a};
        int32_t st = store_copy(r, &e, tag);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// A circle as four counter-clockwise quarters, an arc by its quadrant parts, others as copies.
int32_t store(rgnpos_t* r, const elem_t* e, void* tag) {
    switch (elem_kind(e->flags)) {
    case ELEM_CIRCLE: {
        auto* c = static_cast<const circle_t*>(e->data);
        // The four axis points in turning order: centre (0, 0) and radius 1 give (1, 0), (0, 1),
        // (-1, 0), (0, -1). No quarter turns back in x, so a downward ray meets each at most once,
        // which matters because ray_down_cross reports a single crossing per element.
        const pt_t p[4] = {{c->centre.x + c->radius, c->centre.y},
                           {c->centre.x, c->centre.y + c->radius},
                           {c->centre.x - c->radius, c->centre.y},
                           {c->centre.x, c->centre.y - c->radius}};
        for (int i = 0; i < 4; ++i) {
            elem_t* q = elem_tmp_arc_cse(c->centre, p[i], p[(i + 1) % 4], 1);
            int32_t st = q ? store_copy(r, q, tag) : ST_OK;
            if (st != ST_OK)
                return st;
        }
        return ST_OK;
    }
    case ELEM_ARC:
        return store_arc(r, static_cast<const arc_t*>(e->data), tag);
    default:
        return store_copy(r, e, tag);
    }
}

// The pending chain, once closed, stored counter-clockwise with its tags.
int32_t store_pending(rgnpos_t* r) {
    // Direction decides the sign of a ray crossing, and rgn_classify_point takes a negative sum as
    // inside. Turning each chain the same way makes its interior count as inside whichever way it
    // was drawn.
    if (loop_classify(&r->pending) == -1)
        (void)loop_reverse(&r->pending); // a member, never null
    int32_t st = ST_OK;
    for (seg_t* s = r->pending.head; s && st == ST_OK; s = s->next)
        if (s->elem)
            st = store(r, s->elem, s->user);
    (void)loop_clear(&r->pending); // a member, never null
    (void)loop_init(&r->pending);  // a member, never null
    // The chain is emptied even when storing failed, so the next element starts a new one.
    return st;
}

// In direct mode elements go in at once and keep their given direction. Otherwise they wait in the
// pending chain, which no classification looks at, until its end meets its start.
int32_t add_prim(rgnpos_t* r, const elem_t* e, void* tag) {
    if (r->direct)
        return store(r, e, tag);
    int32_t st = loop_add_seg(&r->pending, e, tag);
    if (st != ST_OK)
        return st;
    pt_t s{}, t{};
    (void)loop_ends(&r->pending, &s, &t); // a segment was just added, so the loop has ends
    // For a triangle (0, 0), (1, 0), (0, 1) the first two lines only wait; the third returns to
    // (0, 0) and all three are stored.
    return same_point(s, t) ? store_pending(r) : ST_OK;
}

// A pair whose distance cannot be computed is infinitely far apart, so it never counts as a touch.
double dist(const elem_t* a, const elem_t* b) {
    double d = HUGE_VAL;
    if (qvsct_distance(elem_kind(a->flags), a->data, elem_kind(b->flags), b->data, &d) != ST_OK)
        return HUGE_VAL;
    return d;
}

struct touch_ctx_t {
    double tol;
    int32_t touch;
};

// Sweep filter: 1 lets the sweep go on, -3 ends it. Stored elements carry id 0 and the probed
// element id 1, so pairs with equal ids are pairs of region elements and are passed over.
int32_t touch_pair(void* user, sweep_item_t* a, sweep_item_t* b) {
    auto* c = static_cast<touch_ctx_t*>(user);
    if (a->id == b->id || dist(&a->elem, &b->elem) >= c->tol)
        return 1;
    c->touch = 1;
    return -3; // one touch settles it
}

// Sweeps the stored elements together with e and sets *out to 1 when one of them is nearer than
// tol. It does not use the column index, so the cost grows with the whole region.
int32_t touches(rgnpos_t* r, const elem_t* e, double tol, int32_t* out) {
    touch_ctx_t c{tol, 0};
    sweep_t f;
    (void)sweep_init(&f); // a local sweep is never null
    f.tolerance = 0.001;
    f.user = &c;
    f.filter = touch_pair;
    int32_t st = ST_OK;
    for (rgnpos_elem_t* n = r->head; n && st == ST_OK; n = n->next)
        st = sweep_add(&f, 0, &n->elem, nullptr, n);
    if (st == ST_OK)
        st = sweep_add(&f, 1, e, nullptr, nullptr);
    if (st == ST_OK) {
        st = sweep_run(&f);
        // The filter's own stop is a success. A -3 without a recorded touch came from elsewhere
        // and is passed on as a failure.
        if (st == -3 && c.touch)
            st = ST_OK;
    }
    (void)sweep_clear(&f); // a local sweep is never null
    *out = c.touch;
    return st;
}

// Files each element under the columns its box spans in x. The index holds pointers to the stored
// nodes, so it must not outlive them.
void build_index(rgnpos_t* r) {
    if (!r->index)
        r->index = new rgnpos_index_t();
    rgnpos_index_t& ix = *r->index;
    ix = rgnpos_index_t{};
    ix.count = r->count;
    std::vector<box_t> boxes;
    box_t all{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (const rgnpos_elem_t* n = r->head; n; n = n->next) {
        box_t b{};
        (void)elem_box(n->elem.flags, n->elem.data, &b); // an unknown kind gives an empty box
        all.xmin = std::min(all.xmin, b.xmin);
        all.xmax = std::max(all.xmax, b.xmax);
        boxes.push_back(b);
        ix.order.push_back(n);
    }
    // About the square root of the element count, at least one: 100 elements give 10 columns.
    const size_t ncol = std::max<size_t>(1, static_cast<size_t>(std::sqrt(double(boxes.size()))));
    ix.x0 = boxes.empty() ? 0.0 : all.xmin;
    // An empty region, or one with no extent in x, gets width 1 to keep the divisions below from
    // dividing by zero.
    ix.width = boxes.empty() || !(all.xmax > all.xmin) ? 1.0 : (all.xmax - all.xmin) / ncol;
    ix.columns.assign(ncol, {});
    for (size_t i = 0; i < boxes.size(); ++i) {
        const double a = (boxes[i].xmin - ix.x0) / ix.width, b = (boxes[i].xmax - ix.x0) / ix.width;
        // With 3 columns of width 3 from x0 = 0, a box from 2 to 4 gives 0.67 and 1.33 and is
        // filed in columns 0 and 1. The clamp matters at the right edge, where x = 9 gives 3, one
        // past the last column.
        const size_t c0 = static_cast<size_t>(std::clamp(a, 0.0, double(ncol - 1)));
        const size_t c1 = static_cast<size_t>(std::clamp(b, 0.0, double(ncol - 1)));
        for (size_t c = c0; c <= c1; ++c)
            ix.columns[c].push_back(static_cast<int32_t>(i));
    }
}

// The stored elements whose x range may reach within d of x, in stored order.
void candidates(rgnpos_t* r, double x, double d, std::vector<const rgnpos_elem_t*>& out) {
    if (!r->index || r->index->count != r->count)
        build_index(r);
    const rgnpos_index_t& ix = *r->index;
    out.clear();
    const double ncol = static_cast<double>(ix.columns.size());
    // An x beyond the region is clamped to an end column; the exact tests in rgn_classify_point
    // then rule its elements out.
    const double a = std::clamp((x - d - ix.x0) / ix.width, 0.0, ncol - 1);
    const double b = std::clamp((x + d - ix.x0) / ix.width, 0.0, ncol - 1);
    std::vector<int32_t> picked;
    for (size_t c = static_cast<size_t>(a); c <= static_cast<size_t>(b); ++c)
        picked.insert(picked.end(), ix.columns[c].begin(), ix.columns[c].end());
    // An element spanning several columns is picked several times, and counting its crossing twice
    // would spoil the sum. Sorting by position also restores stored order, which settles ties for
    // the nearest element.
    std::sort(picked.begin(), picked.end());
    picked.erase(std::unique(picked.begin(), picked.end()), picked.end());
    for (int32_t i : picked)
        out.push_back(ix.order[static_cast<size_t>(i)]);
}

// Each probe goes through rgn_classify_point and so overwrites the record's last result.
int32_t code_of(rgnpos_t* r, pt_t p, double tol) {
    int32_t code = RGN_OUTSIDE;
    // A point that cannot be classified counts as outside.
    (void)rgn_classify_point(r, p.x, p.y, &code, tol);
    return code;
}

int32_t inside_value(int32_t code, int32_t in, int32_t out, int32_t on) {
    return code == RGN_INSIDE ? in : code == RGN_OUTSIDE ? out : on;
}

// Up to two values of the pair (a of the region, b of the other shape); a value of 6 or a
// probe pair across the boundary ends them.
void pair_values(rgnpos_t* r, const elem_t* a, const elem_t* b, std::vector<int32_t>& values) {
    // The values: 1 inside, 2 outside and 5 on the boundary; 3 and 4 are inside and outside with a
    // contact; 6 is a crossing.
    int32_t n = 0;
    pt_t pts[2];
    if (qvsct_points(elem_kind(a->flags), a->data, elem_kind(b->flags), b->data, &n, pts) != ST_OK)
        n = 0;
    pt_t mid{};
    (void)elem_mid_point(b->flags, b->data, &mid); // an unknown kind gives (0, 0)
    // Without a contact the middle of b stands for all of it. It is placed against the whole
    // region, not just against a.
    if (n <= 0) {
        values.push_back(inside_value(code_of(r, mid, 1e-6), 1, 2, 5));
        return;
    }
    pt_t bs{}, be{};
    (void)elem_ends(b->flags, b->data, &bs, &be); // an unknown kind gives (0, 0)
    double length = 0.0;
    (void)geo_length(b->flags, b->data, &length); // a kind without length counts 0
    for (int32_t i = 0; i < n && i < 2; ++i) {
        // At an end of b there is nothing to probe on one side, so the middle again decides.
        if (same_point(pts[i], bs) || same_point(pts[i], be)) {
            values.push_back(inside_value(code_of(r, mid, 1e-6), 3, 4, 5));
            continue;
        }
        // Probes b 1e-4 before and after the contact, held within its length. For the unit
        // square's left side and b from (-1, 0.5) to (0.5, 0.5), the contact is at length 1; the
        // probes at x = -0.0001 and 0.0001 are outside and inside, giving 6.
        double before = 0.0, after = 0.0;
        geo_length_at(b->flags, b->data, pts[i], &before, &after);
        pt_t p1 = pts[i], p2 = pts[i];
        // other kinds keep the point itself
        (void)geo_point_at_len(b->flags, b->data, std::max(0.0, before - 1e-4), &p1);
        // other kinds keep the point itself
        (void)geo_point_at_len(b->flags, b->data, std::min(length, before + 1e-4), &p2);
        const int32_t c1 = code_of(r, p1, 1e-6), c2 = code_of(r, p2, 1e-6);
        if (c1 == c2) {
            values.push_back(inside_value(c1, 3, 4, 5));
            continue;
        }
        if (c1 != RGN_ON && c2 != RGN_ON) {
            values.push_back(6);
            return;
        }
        // One probe lies on the boundary, so b runs along it on that side, and the other probe
        // tells which side b leaves to.
        values.push_back((c1 == RGN_INSIDE || c2 == RGN_INSIDE) ? 3 : 4);
        return;
    }
}

// Combines the relation so far, s (0 for none yet), with the next value v. The values 1, 5, 4 lead
// from 0 to 1, to 3 (inside with contact) and then to 6, since inside and outside parts together
// mean a crossing.
int32_t fold(int32_t s, int32_t v) {
    static const int32_t table[6][6] = {
        {1, 2, 3, 4, 5, 6}, {1, 6, 3, 6, 3, 6}, {6, 2, 6, 4, 4, 6},
        {3, 6, 3, 6, 3, 6}, {6, 4, 6, 4, 4, 6}, {3, 4, 5, 5, 5, 6},
    };
    // This also keeps 6 final: the table has no row for it, so later values leave it unchanged.
    if (v < 1 || v > 6 || s < 0 || s > 5)
        return s;
    return table[s][v - 1];
}

bool boxes_apart(const elem_t* a, const elem_t* b) {
    box_t p{}, q{};
    (void)elem_box(a->flags, a->data, &p); // an unknown kind gives an empty box
    (void)elem_box(b->flags, b->data, &q); // an unknown kind gives an empty box
    return p.xmax < q.xmin - 1e-6 || q.xmax < p.xmin - 1e-6 || p.ymax < q.ymin - 1e-6 ||
           q.ymax < p.ymin - 1e-6;
}

// Builds a region from a and folds the values of every element of b against every element of a,
// stopping at the first crossing. The result stays 0 when either loop has no elements.
int32_t relate_one(const loop_t* a, const loop_t* b, bool tagged, int32_t* out) {
    rgnpos_t r;
    (void)rgnpos_init(&r); // a local record is never null
    int32_t st = tagged ? rgnpos_add_tagged(&r, a) : rgnpos_add_list(&r, a);
    int32_t s = 0;
    std::vector<int32_t> values;
    for (const seg_t* g = b->head; g && st == ST_OK && s != 6; g = g->next) {
        if (!g->elem)
            continue;
        int32_t mid_value = -1; // the mid point's value of b, the same against every a apart
        for (const seg_t* h = a->head; h && s != 6; h = h->next) {
            if (!h->elem)
                continue;
            values.clear();
            if (boxes_apart(h->elem, g->elem)) {
                // Elements with separate boxes cannot meet, so only b's middle counts. Its value
                // does not depend on h and is worked out once per element of b, sparing a
                // classification for each distant pair.
                if (mid_value < 0) {
                    pair_values(&r, h->elem, g->elem, values);
                    mid_value = values.empty() ? 0 : values[0];
                }
                values.assign(1, mid_value);
            } else {
                pair_values(&r, h->elem, g->elem, values);
            }
            for (int32_t v : values)
                s = fold(s, v);
        }
    }
    (void)rgnpos_clear(&r); // a local record is never null
    *out = s;
    return st;
}

// Relates b to a. A result of 2 only says that b's outline lies outside a, which holds both for
// separate shapes and for b around a, so the roles are then swapped to tell them apart.
int32_t relate(const loop_t* a, const loop_t* b, bool tagged, int32_t* relation) {
    if (!a || !b || !relation)
        return err_raise(ST_BAD_ARG);
    int32_t r = 0;
    int32_t st = relate_one(a, b, tagged, &r);
    if (st == ST_OK && r == 2) {
        int32_t back = 0;
        st = relate_one(b, a, tagged, &back);
        // For a the unit square and b a square from 5 to 6, both ways give 2 and the relation
        // becomes 0. With b a large square around a, the way back gives 1 and the 2 stays.
        if (back == 2)
            r = 0;
    }
    *relation = r;
    return st;
}

} // namespace

// Overwrites the record without releasing anything, so it is for fresh storage; a record that
// holds elements goes through rgnpos_clear.
int32_t rgnpos_init(rgnpos_t* r) {
    if (!r)
        return err_raise(ST_BAD_ARG);
    *r = rgnpos_t{};
    (void)loop_init(&r->pending); // a member, never null
    r->result.code = RGN_OUTSIDE;
    return ST_OK;
}

int32_t rgnpos_new(rgnpos_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<rgnpos_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    return rgnpos_init(*out);
}

// Releases the copies, the index and any unfinished chain and leaves the record ready for new
// elements. The tags are not freed, and the last result stays as it was.
int32_t rgnpos_clear(rgnpos_t* r) {
    if (!r)
        return err_raise(ST_BAD_ARG);
    for (rgnpos_elem_t* n = r->head; n;) {
        rgnpos_elem_t* next = n->next;
        elem_free_data(n->elem.flags, n->elem.data);
        mem_release(n);
        n = next;
    }
    r->head = r->tail = nullptr;
    r->count = 0;
    delete r->index;
    r->index = nullptr;
    (void)loop_clear(&r->pending); // a member, never null
    (void)loop_init(&r->pending);  // a member, never null
    return ST_OK;
}

int32_t rgnpos_free(rgnpos_t* r) {
    if (!r)
        return err_raise(ST_BAD_ARG);
    (void)rgnpos_clear(r); // not null: checked above
    mem_release(r);
    return ST_OK;
}

// Points into the record: the next classification overwrites it, and rgnpos_free ends its life.
const rgn_result_t* rgnpos_result(const rgnpos_t* r) {
    return r ? &r->result : nullptr;
}

// A path is taken apart and its parts added one by one. On a failure the parts already added stay
// in the record.
int32_t rgnpos_add(rgnpos_t* r, const elem_t* e, void* tag) {
    if (!r || !e || !e->data)
        return err_raise(ST_BAD_ARG);
    if (elem_kind(e->flags) != ELEM_PATH)
        return add_prim(r, e, tag);
    elem_t* path = const_cast<elem_t*>(e);
    for (elem_t* part = elem_first_part(path); part; part = elem_next_part(path)) {
        int32_t st = add_prim(r, part, tag);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// Elements are added with a null tag, so results on them name no source; segments without an
// element are skipped.
int32_t rgnpos_add_list(rgnpos_t* r, const loop_t* elems) {
    if (!r || !elems)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = elems->head; s; s = s->next)
        if (s->elem) {
            int32_t st = rgnpos_add(r, s->elem, nullptr);
            if (st != ST_OK)
                return st;
        }
    return ST_OK;
}

// As rgnpos_add_list, but each segment's user pointer becomes the tag that a result can later
// return.
int32_t rgnpos_add_tagged(rgnpos_t* r, const loop_t* elems) {
    if (!r || !elems)
        return err_raise(ST_BAD_ARG);
    for (const seg_t* s = elems->head; s; s = s->next)
        if (s->elem) {
            int32_t st = rgnpos_add(r, s->elem, s->user);
            if (st != ST_OK)
                return st;
        }
    return ST_OK;
}

int32_t rgnpos_add_polygon(rgnpos_t* r, int32_t count, const pt_t* pts, void* tag) {
    if (!r || (count > 0 && !pts))
        return err_raise(ST_BAD_ARG);
    if (count < 3)
        return ST_OK;
    const bool closed = same_point(pts[count - 1], pts[0]);
    for (int32_t i = 0; i + 1 < count || (!closed && i + 1 == count); ++i) {
        line_t l{pts[i], pts[(i + 1) % count]};
        elem_t e{ELEM_LINE, &l};
        int32_t st = add_prim(r, &e, tag);
        if (st != ST_OK)
            return st;
    }
    return ST_OK;
}

// Sums the signed crossings of a ray going down from the point. In a counter-clockwise unit square
// (0.5, 0.5) meets only the bottom side, a negative sum and so inside; (0.5, 2) also meets the top
// side, whose opposite sign cancels it.
int32_t rgn_classify_point(rgnpos_t* r, double x, double y, int32_t* code, double tol) {
    if (!r || !code)
        return err_raise(ST_BAD_ARG);
    // Reset first, so a failure below does not leave the previous query's result behind.
    r->result = {nullptr, 0.0, RGN_OUTSIDE};
    int32_t c = RGN_OUTSIDE, total = 0;
    const rgnpos_elem_t* nearest = nullptr;
    double nearest_y = 0.0;
    std::vector<const rgnpos_elem_t*> near;
    try {
        candidates(r, x, tol + 1e-6, near);
    } catch (const std::bad_alloc&) {
        return err_raise(ST_NO_MEMORY);
    }
    for (const rgnpos_elem_t* n : near) {
        double d = HUGE_VAL;
        if (qvsct_point_distance(elem_kind(n->elem.flags), n->elem.data, {x, y}, &d) == ST_OK &&
            d <= tol + 1e-6) {
            c = RGN_ON;
            break;
        }
        int32_t sign = 0;
        double at = 0.0;
        if (!ray_down_cross(&n->elem, x, y, &sign, &at, tol))
            continue;
        if (std::fabs(at - y) <= tol) {
            nearest = n;
            nearest_y = at;
            c = RGN_ON;
            break;
        }
        total += sign;
        // Keeps the highest crossing, the first one below the point, whose tag goes into the
        // result. On equal heights the element stored first wins.
        if (!nearest || at > nearest_y) {
            nearest = n;
            nearest_y = at;
        }
    }
    if (c != RGN_ON)
        c = total < 0 ? RGN_INSIDE : RGN_OUTSIDE;
    r->result = {nearest ? nearest->tag : nullptr, nearest ? nearest_y : 0.0, c};
    *code = c;
    return ST_OK;
}

int32_t rgn_classify_point_std(rgnpos_t* r, double x, double y, int32_t* code) {
    return rgn_classify_point(r, x, y, code, 1e-6);
}

int32_t rgn_classify_point_fine(rgnpos_t* r, double x, double y, int32_t* code) {
    return rgn_classify_point(r, x, y, code, 1e-10);
}

// An element that touches no stored element cannot change sides, so its ends are enough to place
// it.
int32_t rgn_classify_elem(rgnpos_t* r, const elem_t* e, int32_t* code, double tol) {
    if (!r || !e || !e->data || !code)
        return err_raise(ST_BAD_ARG);
    *code = RGN_OUTSIDE;
    if (elem_kind(e->flags) == ELEM_POINT) {
        const auto* p = static_cast<const pt_t*>(e->data);
        return rgn_classify_point(r, p->x, p->y, code, tol);
    }
    int32_t touch = 0;
    int32_t st = touches(r, e, tol, &touch);
    if (st != ST_OK)
        return st;
    if (touch) {
        *code = RGN_ON;
        return ST_OK;
    }
    pt_t s{}, t{};
    (void)elem_ends(e->flags, e->data, &s, &t); // an unknown kind gives (0, 0)
    // Ends with different codes fit neither side, so the element is reported as on the boundary.
    const int32_t cs = code_of(r, s, tol), ct = code_of(r, t, tol);
    *code = cs == ct ? cs : RGN_ON;
    return ST_OK;
}

int32_t rgn_classify_elem_std(rgnpos_t* r, const elem_t* e, int32_t* code) {
    return rgn_classify_elem(r, e, code, 1e-6);
}

// Looks again at an element found on the boundary, since it may only touch there with its ends: it
// is shortened by 1e-5 at each end and classified once more.
int32_t rgn_classify_elem_fine(rgnpos_t* r, const elem_t* e, int32_t* code) {
    int32_t st = rgn_classify_elem(r, e, code, 1e-10);
    if (st != ST_OK || *code != RGN_ON)
        return st;
    double length = 0.0;
    (void)geo_length(e->flags, e->data, &length); // a kind without length counts 0
    // Too short to lose 1e-5 at both ends, so its middle point decides instead.
    if (length <= 2e-5 - 1e-6) {
        pt_t mid{};
        (void)elem_mid_point(e->flags, e->data, &mid); // an unknown kind gives (0, 0)
        return rgn_classify_point(r, mid.x, mid.y, code, 1e-10);
    }
    elem_t inner{};
    if (elem_copy(e->flags, e->data, &inner) != ST_OK)
        return err_raise(ST_NO_MEMORY);
    // If the copy cannot be trimmed, the first answer, on the boundary, stands.
    if (elem_trim_ends(&inner, 1e-5) == ST_OK)
        st = rgn_classify_elem(r, &inner, code, 1e-10);
    elem_free_data(inner.flags, inner.data);
    return st;
}

int32_t rgn_relate(const loop_t* a, const loop_t* b, int32_t* relation) {
    return relate(a, b, false, relation);
}

int32_t rgn_relate_tagged(const loop_t* a, const loop_t* b, int32_t* relation) {
    return relate(a, b, true, relation);
}
