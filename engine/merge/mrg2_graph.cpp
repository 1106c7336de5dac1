// The graph merge's planar graph: sources flattened into chords on the point grid, chords cut at
// every crossing and touching, and the pieces merged into the edges between nodes.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/elem_box.h"
#include "engine/kernel/box_sweep.h"
#include "engine/merge/mrg2_impl.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace {

using i128 = __int128;

using usrcl::math::kTwoPi;

i128 orient(const mrg2_key_t& a, const mrg2_key_t& b, const mrg2_key_t& c) {
    return static_cast<i128>(b.x - a.x) * (c.y - a.y) - static_cast<i128>(b.y - a.y) * (c.x - a.x);
}

// A grid coordinate held to +-2^60 steps, so that the difference of two keys, even doubled in
// the winding's frame, fits in 64 bits and the orientation's products in 128; only damaged data
// lies that far out (not-a-number counts as 0).
int64_t key_step(double steps) {
    constexpr double kLimit = 1152921504606846976.0; // 2^60
    if (!(steps == steps))
        return 0;
    // Rounded half away from zero, as llround rounds, without a call for every point: within the
    // limit the truncation and the fraction it leaves are exact.
    const double held = std::clamp(steps, -kLimit, kLimit);
    const auto whole = static_cast<int64_t>(held);
    const double fraction = held - static_cast<double>(whole);
    if (fraction >= 0.5)
        return whole + 1;
    if (fraction <= -0.5)
        return whole - 1;
    return whole;
}

int sign(i128 v) {
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

// At most this many steps round a whole circle: at the merge's tolerance of 0.1 um a circle
// needs them from a radius of about 87 m on, which no board has. A damaged file's arc of
// kilometres would otherwise be cut into up to a million chords, and its region merged for
// seconds in hundreds of megabytes; beyond this radius the chords deviate more than the
// tolerance instead.
constexpr int32_t kMaxCircleSteps = 65536;

// Steps of the flattening of an arc: no chord deviates more than tol (up to kMaxCircleSteps
// round a circle), no step is wider than max_step.
int32_t arc_steps(double radius, double sweep, double tol, double max_step) {
    double step = max_step;
    if (tol < radius) {
        double chord_step = 2.0 * std::acos(1.0 - tol / radius);
        if (chord_step < step)
            step = chord_step;
    }
    double n = std::ceil(std::fabs(sweep) / step);
    if (n < 1)
        n = 1;
    return n > kMaxCircleSteps ? kMaxCircleSteps : static_cast<int32_t>(n);
}

void add_segment(mrg2_t* ctx, int32_t src, pt_t a, pt_t b, double t0, double t1, int32_t chain) {
    mrg2_seg_t s;
    s.a = {mrg2_key_of(ctx, a), a};
    s.b = {mrg2_key_of(ctx, b), b};
    if (s.a.key == s.b.key)
        return;
    s.src = src;
    s.t0 = t0;
    s.t1 = t1;
    s.chain = chain;
    ctx->impl->segs.push_back(std::move(s));
}

// Offers point v as a cut of segment `seg` unless it is one of its ends.
void offer_cut(mrg2_impl_t* m, int32_t seg, const mrg2_vtx_t& v) {
    const mrg2_seg_t& s = m->segs[static_cast<size_t>(seg)];
    if (v.key == s.a.key || v.key == s.b.key)
        return;
    double dx = static_cast<double>(s.b.key.x - s.a.key.x);
    double dy = static_cast<double>(s.b.key.y - s.a.key.y);
    double f = (static_cast<double>(v.key.x - s.a.key.x) * dx +
                static_cast<double>(v.key.y - s.a.key.y) * dy) /
               (dx * dx + dy * dy);
    m->offers.push_back({seg, {f, v}});
}

// The end point p of another segment lies on s (within one grid step, strictly between s's ends).
bool on_segment(const mrg2_seg_t& s, const mrg2_vtx_t& p, long double reach = 1.0L) {
    if (p.key == s.a.key || p.key == s.b.key)
        return false;
    long double dx = static_cast<long double>(s.b.key.x - s.a.key.x);
    long double dy = static_cast<long double>(s.b.key.y - s.a.key.y);
    long double px = static_cast<long double>(p.key.x - s.a.key.x);
    long double py = static_cast<long double>(p.key.y - s.a.key.y);
    long double len2 = dx * dx + dy * dy;
    long double dot = px * dx + py * dy;
    if (dot <= 0 || dot >= len2)
        return false;
    long double cross = dx * py - dy * px;
    return cross * cross <= reach * reach * len2; // distance at most `reach` grid steps
}

// The two segments cross properly: each has the other's ends strictly on either side. Segments
// that share an end never do (that end lies on both), which spares the orientations for the
// neighbours in a chain, the most common pair.
bool cross_properly(const mrg2_seg_t& s, const mrg2_seg_t& t) {
    if (s.a.key == t.a.key || s.a.key == t.b.key || s.b.key == t.a.key || s.b.key == t.b.key)
        return false;
    int o1 = sign(orient(s.a.key, s.b.key, t.a.key));
    int o2 = sign(orient(s.a.key, s.b.key, t.b.key));
    int o3 = sign(orient(t.a.key, t.b.key, s.a.key));
    int o4 = sign(orient(t.a.key, t.b.key, s.b.key));
    return o1 * o2 < 0 && o3 * o4 < 0;
}

// Whether cut_pair offers any cut for the pair (most pairs are neighbours in a chain that only
// share an end).
bool cuts_any(const mrg2_seg_t& s, const mrg2_seg_t& t) {
    return on_segment(s, t.a) || on_segment(s, t.b) || on_segment(t, s.a) || on_segment(t, s.b) ||
           cross_properly(s, t);
}

void cut_pair(mrg2_t* ctx, int32_t si, int32_t ti) {
    mrg2_impl_t* m = ctx->impl;
    const mrg2_seg_t& s = m->segs[static_cast<size_t>(si)];
    const mrg2_seg_t& t = m->segs[static_cast<size_t>(ti)];
    const mrg2_vtx_t* ends_t[2] = {&t.a, &t.b};
    const mrg2_vtx_t* ends_s[2] = {&s.a, &s.b};
    for (const mrg2_vtx_t* p : ends_t)
        if (on_segment(s, *p))
            offer_cut(m, si, *p);
    for (const mrg2_vtx_t* p : ends_s)
        if (on_segment(t, *p))
            offer_cut(m, ti, *p);
    if (!cross_properly(s, t))
        return;
    // A proper crossing: the point from the exact ends, on the grid.
    double dsx = s.b.p.x - s.a.p.x, dsy = s.b.p.y - s.a.p.y;
    double dtx = t.b.p.x - t.a.p.x, dty = t.b.p.y - t.a.p.y;
    double den = dsx * dty - dsy * dtx;
    if (den == 0.0)
        return;
    double f = ((t.a.p.x - s.a.p.x) * dty - (t.a.p.y - s.a.p.y) * dtx) / den;
    f = std::min(1.0, std::max(0.0, f));
    pt_t p{s.a.p.x + f * dsx, s.a.p.y + f * dsy};
    mrg2_vtx_t v{mrg2_key_of(ctx, p), p};
    offer_cut(m, si, v);
    offer_cut(m, ti, v);
}

// The pair finder's context: the graph merge and the segments' own line records.
struct cut_ctx_t {
    mrg2_t* ctx;
    int32_t pairs;
};

// A pair goes on when it would be cut and the segments come within the sweep's distance; the
// exact tests on the grid keys come first, as they are much cheaper than the distance.
int32_t cut_filter(void* user, sweep_item_t* item, sweep_item_t* other) {
    auto* c = static_cast<cut_ctx_t*>(user);
    if ((++c->pairs & 4095) == 0 && sig_is_cancel())
        return -3;
    const mrg2_impl_t* m = c->ctx->impl;
    if (!cuts_any(m->segs[static_cast<size_t>(item->id)], m->segs[static_cast<size_t>(other->id)]))
        return 1;
    return sweep_elements_meet(item, other) ? 0 : 1;
}

int32_t cut_found_pair(void* user, sweep_item_t* item, sweep_item_t* other) {
    cut_pair(static_cast<cut_ctx_t*>(user)->ctx, item->id, other->id);
    return 0;
}

} // namespace

mrg2_key_t mrg2_key_of(const mrg2_t* ctx, pt_t p) {
    double g = ctx->params.snap > 0 ? ctx->params.snap : 1e-6;
    return {key_step(p.x / g), key_step(p.y / g)};
}

namespace {

// A point met again at a node it made: an end of a source element refines the node's position.
void refine_node(mrg2_impl_t* m, int32_t id, const mrg2_vtx_t& v, int32_t exact) {
    mrg2_node_t& n = m->nodes[static_cast<size_t>(id)];
    if (exact && !n.exact) {
        n.p = v.p;
        n.exact = 1;
    }
}

} // namespace

int32_t mrg2_node_of(mrg2_impl_t* m, const mrg2_vtx_t& v, int32_t exact) {
    bool added = false;
    int32_t id = m->node_index.find_or_add(v.key, static_cast<int32_t>(m->nodes.size()), &added);
    if (added)
        m->nodes.push_back({v.key, v.p, exact});
    else
        refine_node(m, id, v, exact);
    return id;
}

int32_t mrg2_flatten(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    m->segs.clear();
    m->offers.clear();
    // A segment a line, more for an arc: room for the lines at once.
    m->segs.reserve(m->srcs.size());
    int32_t chain = 0;
    mrg2_key_t prev_end{0, 0};
    for (size_t i = 0; i < m->srcs.size(); ++i) {
        const mrg2_src_t& s = m->srcs[i];
        mrg2_key_t start = mrg2_key_of(ctx, s.a);
        if (i > 0 && !(start == prev_end))
            ++chain;
        prev_end = mrg2_key_of(ctx, s.b);
        int32_t id = static_cast<int32_t>(i);
        if (!s.is_arc) {
            add_segment(ctx, id, s.a, s.b, 0.0, 1.0, chain);
            continue;
        }
        // Vertices at whole multiples of one angle step of the circle, so that arcs of one
        // circle that overlap share their chords exactly.
        double step =
            kTwoPi / arc_steps(s.radius, kTwoPi, ctx->params.chord_tol, ctx->params.max_step);
        double dir = s.sweep > 0 ? 1.0 : -1.0;
        double k = dir > 0 ? std::floor(s.a0 / step) + 1 : std::ceil(s.a0 / step) - 1;
        pt_t prev = s.a;
        double prev_t = 0.0;
        for (;; k += dir) {
            double t = k * step - s.a0; // position along the arc, signed like the sweep
            if (t * dir >= std::fabs(s.sweep) - 1e-9)
                break;
            pt_t p{s.centre.x + s.radius * std::cos(k * step),
                   s.centre.y + s.radius * std::sin(k * step)};
            size_t before = m->segs.size();
            add_segment(ctx, id, prev, p, prev_t, t, chain);
            if (m->segs.size() != before) {
                prev = p;
                prev_t = t;
            }
        }
        add_segment(ctx, id, prev, s.b, prev_t, s.sweep, chain);
        if (sig_is_cancel())
            return -3;
    }
    return ST_OK;
}

// Every pair of segments whose boxes come within one grid step is cut at its crossings and
// touchings; the box sweep finds the pairs.
int32_t mrg2_cut_segments(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    sweep_t* finder = &m->seg_sweep;
    (void)sweep_truncate(finder, 0);  // a member, never null: emptied with the defaults back
    (void)sweep_set_ref_mode(finder); // a member, never null
    m->seg_lines.assign(m->segs.size(), line_t{});
    finder->tolerance = ctx->params.snap > 0 ? ctx->params.snap : 1e-6;
    cut_ctx_t pairs{ctx, 0};
    finder->user = &pairs;
    finder->filter = cut_filter;
    finder->action = cut_found_pair;
    int32_t st = ST_OK;
    for (size_t i = 0; i < m->segs.size() && st == ST_OK; ++i) {
        m->seg_lines[i] = {m->segs[i].a.p, m->segs[i].b.p};
        elem_t e{ELEM_LINE, &m->seg_lines[i]};
        box_t box{};
        line_extent(m->seg_lines[i].start, m->seg_lines[i].end, &box); // the line's own box
        st = sweep_add(finder, static_cast<int32_t>(i), &e, &box, nullptr);
    }
    if (st == ST_OK)
        st = sweep_run(finder);
    finder->user = nullptr; // the pair context ends here
    return st;
}

// Rounding the crossing points to the grid moves them by up to 0.71 of a step, so a segment can
// pass a node it should go through on the wrong side. Every segment that passes within 1.5 steps
// of a node (one of the points now on the grid: ends and cuts) is cut there too.
namespace {

struct snap_ctx_t {
    mrg2_t* ctx;
    const std::vector<mrg2_vtx_t>* vertices;
    int32_t pairs;
};

// The sweep pairs a segment only with a node (it splits by sign); the pair goes on when the node
// lies within 1.5 steps of the segment and within the sweep's distance of it (the grid test
// first: it is the cheaper one).
int32_t snap_filter(void* user, sweep_item_t* item, sweep_item_t* other) {
    auto* c = static_cast<snap_ctx_t*>(user);
    if ((++c->pairs & 4095) == 0 && sig_is_cancel())
        return -3;
    const sweep_item_t* seg = item->id >= 0 ? item : other;
    const sweep_item_t* node = item->id >= 0 ? other : item;
    const mrg2_vtx_t& v = (*c->vertices)[static_cast<size_t>(-1 - node->id)];
    if (!on_segment(c->ctx->impl->segs[static_cast<size_t>(seg->id)], v, 1.5L))
        return 1;
    return sweep_elements_meet(item, other) ? 0 : 1;
}

// The filter has found the node on the segment: it cuts the segment there.
int32_t snap_pair(void* user, sweep_item_t* item, sweep_item_t* other) {
    auto* c = static_cast<snap_ctx_t*>(user);
    sweep_item_t* seg = item->id >= 0 ? item : other;
    sweep_item_t* node = item->id >= 0 ? other : item;
    offer_cut(c->ctx->impl, seg->id, (*c->vertices)[static_cast<size_t>(-1 - node->id)]);
    return 0;
}

// The offers grouped by segment, each segment's in the order they were made: the cuts of
// segment i are cuts[first[i]] to cuts[first[i + 1]].
struct cut_lists_t {
    std::vector<int32_t> first;
    std::vector<mrg2_cut_t> cuts;
};

void group_offers(const mrg2_impl_t* m, cut_lists_t* out) {
    out->first.assign(m->segs.size() + 1, 0);
    for (const mrg2_offer_t& o : m->offers)
        ++out->first[static_cast<size_t>(o.seg) + 1];
    for (size_t i = 1; i < out->first.size(); ++i)
        out->first[i] += out->first[i - 1];
    std::vector<int32_t> fill(out->first.begin(), out->first.end() - 1);
    out->cuts.resize(m->offers.size());
    for (const mrg2_offer_t& o : m->offers)
        out->cuts[static_cast<size_t>(fill[static_cast<size_t>(o.seg)]++)] = o.cut;
}

// Runs the snap sweep: the segments' sweep of the cut stage (the same items in the same order
// as a sweep of its own would hold) with the points behind them.
int32_t snap_sweep(mrg2_t* ctx, const std::vector<mrg2_vtx_t>& vertices) {
    mrg2_impl_t* m = ctx->impl;
    double g = ctx->params.snap > 0 ? ctx->params.snap : 1e-6;
    std::vector<pt_t> points(vertices.size());
    sweep_t* finder = &m->seg_sweep;
    finder->tolerance = 2 * g;
    finder->split_by_sign = 1; // a segment (id 0 or more) meets only nodes (negative ids)
    snap_ctx_t pairs{ctx, &vertices, 0};
    finder->user = &pairs;
    finder->filter = snap_filter;
    finder->action = snap_pair;
    int32_t st = ST_OK;
    for (size_t i = 0; i < vertices.size() && st == ST_OK; ++i) {
        points[i] = {static_cast<double>(vertices[i].key.x) * g,
                     static_cast<double>(vertices[i].key.y) * g};
        elem_t e{ELEM_POINT, &points[i]};
        box_t b{points[i].x, points[i].y, points[i].x, points[i].y};
        st = sweep_add(finder, -1 - static_cast<int32_t>(i), &e, &b, nullptr);
    }
    if (st == ST_OK)
        st = sweep_run(finder);
    (void)sweep_clear(finder); // a member, never null; its points are local
    return st;
}

} // namespace

int32_t mrg2_snap_to_nodes(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    std::vector<mrg2_vtx_t> vertices;
    mrg2_key_map_t seen;
    auto note = [&](const mrg2_vtx_t& v) {
        bool added = false;
        (void)seen.find_or_add(v.key, 0, &added); // the id is not needed, only whether it is new
        if (added)
            vertices.push_back(v);
    };
    if (m->offers.empty()) {
        (void)sweep_clear(&m->seg_sweep); // a member, never null
        return ST_OK;                     // nothing was rounded
    }
    // At most: the start of every segment, the end of the last in every chain, and the cuts.
    const size_t chains = m->segs.empty() ? 0 : static_cast<size_t>(m->segs.back().chain) + 1;
    const size_t most = m->segs.size() + chains + m->offers.size();
    seen.reserve(most);
    vertices.reserve(most);
    cut_lists_t lists;
    group_offers(m, &lists);
    for (size_t i = 0; i < m->segs.size(); ++i) {
        if (i == 0 || !(m->segs[i - 1].b.key == m->segs[i].a.key)) // else noted as that end
            note(m->segs[i].a);
        note(m->segs[i].b);
        for (int32_t k = lists.first[i]; k < lists.first[i + 1]; ++k)
            note(lists.cuts[static_cast<size_t>(k)].v);
    }
    return snap_sweep(ctx, vertices);
}

// Pieces between consecutive cut points, merged into edges by their pair of nodes.
int32_t mrg2_build_edges(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    m->nodes.clear();
    m->node_index.clear();
    m->pieces.clear();
    m->edges.clear();
    m->node_index.reserve(m->segs.size() * 2);
    m->nodes.reserve(m->segs.size() * 2);
    m->pieces.reserve(m->segs.size() * 2);
    cut_lists_t lists;
    group_offers(m, &lists);
    m->offers = {};
    int32_t last_node = -1; // the node of the previous segment's end
    for (size_t i = 0; i < m->segs.size(); ++i) {
        const mrg2_seg_t& s = m->segs[i];
        auto cuts_begin = lists.cuts.begin() + lists.first[i];
        auto cuts_end = lists.cuts.begin() + lists.first[i + 1];
        std::sort(cuts_begin, cuts_end,
                  [](const mrg2_cut_t& p, const mrg2_cut_t& q) { return p.s < q.s; });
        const mrg2_src_t& src = m->srcs[s.src];
        int32_t a_exact = (s.t0 == 0.0) || !src.is_arc;
        int32_t b_exact = !src.is_arc || s.t1 == src.sweep;
        // A chain's segment starts at the node where the one before it ended: no lookup.
        int32_t u = -1;
        if (i > 0 && m->segs[i - 1].b.key == s.a.key) {
            u = last_node;
            refine_node(m, u, s.a, a_exact);
        } else {
            u = mrg2_node_of(m, s.a, a_exact);
        }
        double tu = s.t0;
        auto emit = [&](int32_t v, double tv) {
            if (u != v)
                m->pieces.push_back({u, v, static_cast<int32_t>(i), tu, tv});
            u = v;
            tu = tv;
        };
        for (auto c = cuts_begin; c != cuts_end; ++c)
            emit(mrg2_node_of(m, c->v, 0),
                 s.t0 + (s.t1 - s.t0) * std::min(1.0, std::max(0.0, c->s)));
        last_node = mrg2_node_of(m, s.b, b_exact);
        emit(last_node, s.t1);
    }
    mrg2_key_map_t by_pair;
    by_pair.reserve(m->pieces.size());
    for (size_t k = 0; k < m->pieces.size(); ++k) {
        const mrg2_piece_t& p = m->pieces[k];
        int32_t lo = std::min(p.u, p.v), hi = std::max(p.u, p.v);
        bool added = false;
        int32_t e = by_pair.find_or_add({lo, hi}, static_cast<int32_t>(m->edges.size()), &added);
        if (added)
            m->edges.push_back({lo, hi, 0, -1, -1, 0, 0});
        mrg2_edge_t& edge = m->edges[static_cast<size_t>(e)];
        if (p.u == lo) {
            ++edge.w;
            if (edge.fwd < 0)
                edge.fwd = static_cast<int32_t>(k);
        } else {
            --edge.w;
            if (edge.back < 0)
                edge.back = static_cast<int32_t>(k);
        }
    }
    return sig_is_cancel() ? -3 : ST_OK;
}
