// The merge's nesting pass and its nesting finder.

#include "engine/merge/merge_nesting.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elem_ends.h"
#include "engine/element/position_tests.h"
#include "engine/merge/merge_context.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

using usrcl::math::kPi;

// A coordinate on the finder's grid of a tenth of a micrometre, counted in doubles: a damaged
// file's far points (an aperture primitive of kilometres) lie past the ±214 m that 32-bit grid
// counts hold, and the rounding is the same either way within them.
double grid(double v) {
    // 1.23456 becomes 12345.6, then 12346.1, and is cut to 12346; -1.23456 gives -12346. The extra
    // 1e-10 lifts values that the multiplication left just short of a half. Zero takes the second
    // branch and ends as -0, which compares equal to 0.
    const double s = v * 10000;
    return std::trunc(s > 0 ? s + 0.5 + 1e-10 : s - 0.5 - 1e-10);
}

box_t box_of(pt_t a, pt_t b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Flattens the arc in two calls: the first, without a buffer, only yields the point count, and the
// second fills the points. The chain is open, so 10 points give 9 edges.
void add_arc(nest_t* n, const arc_t& arc) {
    const double step = (n->step_deg < 1e-6 ? 10.0 : n->step_deg) * kPi / 180;
    int32_t count = 0;
    arc_to_points(arc, step, &count, nullptr);
    if (count < 2)
        return;
    std::vector<pt_t> pts(static_cast<size_t>(count));
    arc_to_points(arc, step, &count, pts.data());
    for (int32_t i = 0; i + 1 < count; ++i)
        nest_add_edge(n, pts[i], pts[i + 1]);
}

// The ray from probe P straight down crosses edge E of another polygon: P's winding counts
// it, +1 for an edge running right (the lower side of a counter-clockwise polygon).
void ray_test(const nest_t* n, const nest_edge_t& p, const nest_edge_t& e) {
    // A probe lies on its own polygon's first edge, so that polygon's edges must not count.
    if (!p.probe || e.probe || e.poly == p.poly)
        return;
    if (!n->all_pairs && e.poly->id > p.poly->id)
        return;
    // A vertical edge runs along the ray and has no single crossing height, so it is left out
    // before the height is computed.
    if (std::fabs(e.start.x - e.end.x) < 1e-6)
        return;
    const double x = p.start.x;
    if (!(e.box.xmin - 1e-6 < x && e.box.xmax + 1e-6 > x))
        return;
    double y = 0;
    (void)line_y_at_x(e.start.x, e.start.y, e.end.x, e.end.y, x, &y); // not vertical here
    if (y > p.start.y)
        return;
    // With the probe at x 5 and edges spanning 0 to 5 and 5 to 10, only the first counts, so the
    // shared vertex gives one crossing and not two. At a tip where both edges come from the left,
    // both count and their signs cancel.
    if (std::fabs(x - std::min(e.start.x, e.end.x)) < 1e-6)
        return; // a ray through a vertex counts the edge that leaves it to the right
    // For a counter-clockwise square from 0 to 10 and a probe at (5, 4), the bottom side adds 1
    // and the top side lies above the ray, so the winding is 1. A square wholly below the probe
    // adds 1 and -1. This holds only if every polygon is counter-clockwise.
    p.poly->winding += e.start.x < e.end.x ? 1 : -1;
    if (!n->no_hits)
        p.poly->hits.push_back({y, e.poly});
}

bool near(double a, double b, double tol) {
    return std::fabs(a - b) <= tol;
}

} // namespace

int32_t nest_new(nest_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = new (std::nothrow) nest_t{0, {}, 1, 1, 1, 10.0};
    if (!*out) {
        err_set(ST_NO_MEMORY);
        return ST_NO_MEMORY;
    }
    return ST_OK;
}

// Frees the polygons with the finder; the merge loops they stand for are not owned.
void nest_free(nest_t* n) {
    if (!n)
        return;
    for (nest_poly_t* p : n->polys)
        delete p;
    delete n;
}

int32_t nest_begin_poly(nest_t* n, mrg_loop_t* owner) {
    if (!n)
        return err_raise(ST_BAD_ARG);
    auto* p = new (std::nothrow) nest_poly_t{};
    if (!p) {
        err_set(ST_NO_MEMORY);
        return ST_NO_MEMORY;
    }
    p->id = n->next_id++;
    p->owner = owner;
    // Each polygon is its own allocation, so the pointers kept in edges and hits stay valid when
    // this vector grows.
    n->polys.push_back(p);
    return ST_OK;
}

void nest_add_edge(nest_t* n, pt_t a, pt_t b) {
    if (!n || n->polys.empty())
        return;
    // The ends are compared as whole grid counts, so the test is exact: 1.00001 and 1.00002 both
    // count 10000 and are one point.
    const double ax = grid(a.x), ay = grid(a.y), bx = grid(b.x), by = grid(b.y);
    if (ax == bx && ay == by)
        return;
    nest_poly_t* p = n->polys.back();
    const pt_t s{ax / 10000.0, ay / 10000.0}, e{bx / 10000.0, by / 10000.0};
    p->edges.push_back({box_of(s, e), s, e, p, false});
}

void nest_add_elem(nest_t* n, const elem_t* elem) {
    if (!n || !elem || !elem->data)
        return;
    switch (elem_kind(elem->flags)) {
    case ELEM_LINE: {
        const auto* l = static_cast<const line_t*>(elem->data);
        if (std::fabs(l->start.x - l->end.x) >= 1e-6 || std::fabs(l->start.y - l->end.y) >= 1e-6)
            nest_add_edge(n, l->start, l->end);
        return;
    }
    case ELEM_ARC:
        add_arc(n, *static_cast<const arc_t*>(elem->data));
        return;
    case ELEM_CIRCLE: {
        const auto* c = static_cast<const circle_t*>(elem->data);
        // The circle's own direction code is not read. Both halves run in direction 1 and together
        // close the ring.
        const pt_t right{c->centre.x + c->radius, c->centre.y};
        const pt_t left{c->centre.x - c->radius, c->centre.y};
        arc_t half{};
        if (arc_make(right, left, c->centre, 1, &half) == 0)
            add_arc(n, half);
        if (arc_make(left, right, c->centre, 1, &half) == 0)
            add_arc(n, half);
        return;
    }
    case ELEM_PATH: {
        elem_t whole = *elem;
        for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
            nest_add_elem(n, part);
        return;
    }
    default:
        return;
    }
}

void nest_add_loop(nest_t* n, const loop_t* loop) {
    for (const seg_t* s = loop ? loop->head : nullptr; s; s = s->next)
        nest_add_elem(n, s->elem);
}

// Sums the cross products of the edges, which is twice the signed area. The square (0,0), (0,1),
// (1,1), (1,0) gives -2, so it is clockwise and gets turned. An area below 1e-10 tells no
// direction and is left as it is.
void nest_orient_poly(nest_poly_t* p) {
    if (!p || p->edges.empty())
        return;
    double area2 = 0;
    for (const nest_edge_t& e : p->edges)
        area2 += e.start.x * e.end.y - e.end.x * e.start.y;
    if (std::fabs(area2) / 2 < 1e-10 || area2 > 0)
        return;
    std::reverse(p->edges.begin(), p->edges.end());
    // Reversing the order alone would break the chain; swapping the ends too keeps each edge
    // starting where the previous one ends. The boxes do not depend on direction and stay valid.
    for (nest_edge_t& e : p->edges)
        std::swap(e.start, e.end);
}

int32_t nest_run(nest_t* n) {
    if (!n)
        return err_raise(ST_BAD_ARG);
    // Holds pointers into the polygons' edge vectors, so no edge may be added until the sweep is
    // done.
    std::vector<const nest_edge_t*> all;
    for (nest_poly_t* p : n->polys) {
        if (!n->oriented)
            nest_orient_poly(p);
        if (p->edges.size() >= 2 && !p->has_probe) {
            const nest_edge_t& f = p->edges.front();
            // The midpoint of the first edge, (2, 1) for an edge from (0, 0) to (4, 2). One
            // boundary point can stand for the whole polygon as long as polygons do not cross each
            // other.
            const pt_t m{std::min(f.start.x, f.end.x) + std::fabs(f.start.x - f.end.x) / 2,
                         std::min(f.start.y, f.end.y) + std::fabs(f.start.y - f.end.y) / 2};
            p->probe_edge = {{m.x, m.y, m.x, m.y}, m, m, p, true};
            p->has_probe = true;
        }
        for (const nest_edge_t& e : p->edges)
            all.push_back(&e);
        if (p->has_probe)
            all.push_back(&p->probe_edge);
    }
    // The order by left side is what lets the sweep drop an edge for good once the current item
    // starts beyond its right side.
    std::stable_sort(all.begin(), all.end(), [](const nest_edge_t* a, const nest_edge_t* b) {
        if (!near(a->box.xmin, b->box.xmin, 1e-10))
            return a->box.xmin < b->box.xmin;
        return !near(a->box.ymin, b->box.ymin, 1e-10) && a->box.ymin < b->box.ymin;
    });
    if (all.size() < 2)
        return ST_OK;
    std::vector<const nest_edge_t*> active;
    for (const nest_edge_t* c : all) {
        size_t kept = 0;
        for (const nest_edge_t* a : active) {
            if (c->box.xmin - 1e-6 > a->box.xmax)
                continue; // it can meet nothing further right
            // Compacts the list in place; `kept` never overtakes the read position. An edge above
            // the current item is still kept, because a later item may lie higher.
            active[kept++] = a;
            if (c->box.ymax + 1e-6 < a->box.ymin)
                continue; // wholly above
            // Only the newer item is tried as the probe. That is enough: an edge sorted after a
            // probe starts at or right of it, and ray_test counts no edge whose left end is at the
            // probe's x.
            ray_test(n, *c, *a);
        }
        active.resize(kept);
        active.push_back(c);
    }
    return ST_OK;
}

// Works in place, sorting the hits and nulling entries. The first sort reads every hit's polygon
// id, so the hits must be as the sweep left them.
nest_poly_t* nest_parent(nest_poly_t* p) {
    if (!p || p->hits.empty())
        return nullptr;
    if (p->hits.size() == 1)
        return p->hits.front().poly;
    std::vector<nest_hit_t>& h = p->hits;
    std::stable_sort(h.begin(), h.end(), [](const nest_hit_t& a, const nest_hit_t& b) {
        if (a.poly->id != b.poly->id)
            return a.poly->id < b.poly->id;
        return !near(a.y, b.y, 1e-6) && a.y > b.y;
    });
    // A polygon crossed an even number of times below the probe does not enclose it; an
    // enclosing one keeps only its lowest crossing.
    for (size_t i = 0; i < h.size();) {
        size_t k = i;
        while (k < h.size() && h[k].poly == h[i].poly)
            ++k;
        const size_t run = k - i;
        // Within a run the highest crossing comes first. Crossings at 8, 5 and 2 clear the first
        // two and keep 2; a run of two is cleared completely.
        const size_t cleared = run % 2 == 0 ? run : run - 1;
        for (size_t j = i; j < i + cleared; ++j)
            h[j].poly = nullptr;
        i = k;
    }
    // Cleared hits go last and the highest remaining crossing comes first. An enclosing polygon's
    // lowest crossing lies below those of the polygons inside it, so with lowest crossings at 0
    // and 3 the one at 3 is the innermost. If everything was cleared, the front is null and there
    // is no parent.
    std::stable_sort(h.begin(), h.end(), [](const nest_hit_t& a, const nest_hit_t& b) {
        if ((a.poly == nullptr) != (b.poly == nullptr))
            return a.poly != nullptr;
        if (!near(a.y, b.y, 1e-6))
            return a.y > b.y;
        const int32_t ia = a.poly ? a.poly->id : -1, ib = b.poly ? b.poly->id : -1;
        return ia < ib;
    });
    return h.front().poly;
}

int32_t mrg_nest_pass(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    // The touching classes are already stored as numbers in `group`, so the class set is reused
    // for nesting trees. The handles have to be nulled along with it, since they refer to the
    // cleared classes.
    eqc_clear(&ctx->classes);
    eqc_init(&ctx->classes);
    for (mrg_loop_t* l = ctx->first; l; l = l->next)
        l->cls = nullptr;
    nest_t* n = nullptr;
    if (nest_new(&n) != ST_OK)
        return ST_OK; // out of memory is recorded; depths stay unset
    // nest_parent works from the recorded hits, which are off by default.
    n->no_hits = 0;
    for (mrg_loop_t* l = ctx->first; l; l = l->next) {
        // Loops of a touching class are represented by their merge results, so they get no polygon
        // and keep depth -1.
        if (l->group >= 0 || nest_begin_poly(n, l) != ST_OK)
            continue;
        nest_add_loop(n, &l->loop);
        // nest_run skips this step by default, so it is done here. Clear loops are turned too,
        // which makes the winding count every enclosing loop whatever its polarity.
        nest_orient_poly(n->polys.back());
    }
    (void)nest_run(n); // a finder made here
    std::vector<nest_poly_t*> parents;
    for (nest_poly_t* p : n->polys)
        parents.push_back(nest_parent(p));
    for (size_t i = 0; i < n->polys.size(); ++i) {
        nest_poly_t* p = n->polys[i];
        // An outline gets 0, a hole in it 1 and an island in that hole 2.
        p->owner->depth = p->winding;
        // Linking each loop to its direct parent is enough to gather the whole tree: island with
        // hole and hole with outline end in one class.
        if (parents[i])
            (void)mrg_unite(ctx, p->owner, parents[i]->owner); // out of memory is recorded
    }
    nest_free(n);
    // The ids are read after the last union, so all loops of a tree get the same number.
    for (mrg_loop_t* l = ctx->first; l; l = l->next)
        l->group2 = eqc_id(l->cls);
    mrg_sort_by_nesting(ctx);
    return ST_OK;
}
