// Rings of the graph merge: the directed edges that are kept are paired at every node by a turn
// rule that never crosses, traced into closed rings, and the rings rebuilt into loops from
// pieces of the source lines and arcs.
//
// The pairing reads the ports of a node clockwise, an arriving edge as an opening and a leaving
// edge as a closing bracket: each arrival leaves by the first departure at which the count of
// both comes back level. Around a boundary arrivals and departures alternate, so the rule takes
// the next departure clockwise and keeps loops that touch at a point apart; at a crossing of a
// contour with itself it splits the contour there instead of running through.

#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/loop_geom.h"
#include "engine/merge/mrg2_impl.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace {

using usrcl::math::kTwoPi;

struct dedge_t {
    int32_t from;
    int32_t to;
    int32_t edge;
    int32_t forward; // runs lo -> hi
    int32_t in_port;
    int32_t next; // the directed edge that follows it, -1 when none
    int32_t used;
};

struct port_t {
    double angle;
    int32_t dedge;
    int32_t arriving;
};

double key_angle(const mrg2_node_t& from, const mrg2_node_t& to) {
    return std::atan2(static_cast<double>(to.key.y - from.key.y),
                      static_cast<double>(to.key.x - from.key.x));
}

std::vector<dedge_t> kept_edges(const mrg2_t* ctx) {
    const mrg2_impl_t* m = ctx->impl;
    std::vector<dedge_t> out;
    for (size_t i = 0; i < m->edges.size(); ++i) {
        const mrg2_edge_t& e = m->edges[i];
        int32_t copies = 0, forward = 1;
        if (ctx->params.mode == MRG2_CONTOUR) {
            copies = std::abs(e.w);
            forward = e.w > 0;
        } else {
            bool in_l = e.wind_left >= ctx->params.min_wind;
            bool in_r = e.wind_right >= ctx->params.min_wind;
            copies = (e.w != 0 && in_l != in_r) ? 1 : 0;
            forward = in_l;
        }
        for (int32_t k = 0; k < copies; ++k)
            out.push_back({forward ? e.lo : e.hi, forward ? e.hi : e.lo, static_cast<int32_t>(i),
                           forward, -1, -1, 0});
    }
    return out;
}

// The ports of all nodes, node after node, each node's in the order of the directed edges (the
// leaving port of an edge before its arriving one): the ports of node n are
// port[port_at[n]] to port[port_at[n + 1]].
struct node_ports_t {
    std::vector<int32_t> port_at;
    std::vector<port_t> port;
};

// Whether the pairing of a node's ports depends on their angles: two ports pair the same way
// in either order (an arrival with a departure, or not at all), so only nodes of more than two
// ports need them, which spares most nodes two arc tangents.
bool needs_angles(const node_ports_t& ports, int32_t node) {
    const auto n = static_cast<size_t>(node);
    return ports.port_at[n + 1] - ports.port_at[n] > 2;
}

void collect_ports(const mrg2_impl_t* m, const std::vector<dedge_t>& d, node_ports_t* out) {
    out->port_at.assign(m->nodes.size() + 1, 0);
    for (const dedge_t& e : d) {
        ++out->port_at[static_cast<size_t>(e.from) + 1];
        ++out->port_at[static_cast<size_t>(e.to) + 1];
    }
    for (size_t n = 1; n < out->port_at.size(); ++n)
        out->port_at[n] += out->port_at[n - 1];
    std::vector<int32_t> fill(out->port_at.begin(), out->port_at.end() - 1);
    out->port.resize(2 * d.size());
    for (size_t i = 0; i < d.size(); ++i) {
        const int32_t from = d[i].from;
        const int32_t to = d[i].to;
        const mrg2_node_t& a = m->nodes[from];
        const mrg2_node_t& b = m->nodes[to];
        out->port[static_cast<size_t>(fill[from]++)] = {
            needs_angles(*out, from) ? key_angle(a, b) : 0.0, static_cast<int32_t>(i), 0};
        out->port[static_cast<size_t>(fill[to]++)] = {
            needs_angles(*out, to) ? key_angle(b, a) : 0.0, static_cast<int32_t>(i), 1};
    }
}

// Pairs the ports of one node, p[0] to p[count - 1]; `open` is scratch.
void pair_node_ports(port_t* p, size_t count, std::vector<dedge_t>& d, std::vector<int32_t>& open) {
    if (count == 2) {
        // In either order an arrival leaves by the departure; two of a kind do not pair.
        if (p[0].arriving != p[1].arriving) {
            const port_t& in = p[0].arriving ? p[0] : p[1];
            const port_t& out = p[0].arriving ? p[1] : p[0];
            d[in.dedge].next = out.dedge;
        }
        return;
    }
    // Clockwise: angles falling; arrivals before departures at one angle.
    std::sort(p, p + count, [](const port_t& x, const port_t& y) {
        if (x.angle != y.angle)
            return x.angle > y.angle;
        return x.arriving > y.arriving;
    });
    // Start after the lowest running count, so the brackets nest from there on.
    int32_t run = 0, low = 0;
    size_t start = 0;
    for (size_t k = 0; k < count; ++k) {
        run += p[k].arriving ? 1 : -1;
        if (run < low) {
            low = run;
            start = k + 1;
        }
    }
    open.clear();
    for (size_t j = 0; j < count; ++j) {
        const port_t& q = p[(start + j) % count];
        if (q.arriving) {
            open.push_back(q.dedge);
        } else if (!open.empty()) {
            d[open.back()].next = q.dedge;
            open.pop_back();
        }
    }
}

// Pairs arrivals with departures at every node (sets dedge_t::next).
void pair_ports(const mrg2_impl_t* m, std::vector<dedge_t>& d, std::vector<int32_t>& cross) {
    node_ports_t ports;
    collect_ports(m, d, &ports);
    std::vector<int32_t> open;
    for (size_t n = 0; n + 1 < ports.port_at.size(); ++n) {
        const size_t count = static_cast<size_t>(ports.port_at[n + 1] - ports.port_at[n]);
        if (count == 0)
            continue;
        if (count > 2)
            cross.push_back(static_cast<int32_t>(n));
        pair_node_ports(ports.port.data() + ports.port_at[n], count, d, open);
    }
}

// The piece standing for a directed edge and whether it runs along its source.
const mrg2_piece_t* piece_of(const mrg2_impl_t* m, const dedge_t& d, int32_t* sense) {
    const mrg2_edge_t& e = m->edges[d.edge];
    int32_t k = d.forward ? (e.fwd >= 0 ? e.fwd : e.back) : (e.back >= 0 ? e.back : e.fwd);
    const mrg2_piece_t* p = &m->pieces[k];
    *sense = p->u == d.from ? 1 : -1;
    return p;
}

// A run of consecutive pieces of one source in one sense.
struct run_t {
    int32_t src;
    int32_t sense;
    int32_t from; // node
    int32_t to;   // node
    double span;  // summed position change along the source
    double t_end; // source position at `to`
};

double sq(double v) {
    return v * v;
}

// Points where a line carrier and a circle meet.
int32_t line_circle(pt_t a, pt_t b, pt_t c, double r, pt_t out[2]) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    if (len2 <= 0)
        return 0;
    double t = ((c.x - a.x) * dx + (c.y - a.y) * dy) / len2;
    pt_t f{a.x + t * dx, a.y + t * dy};
    double h2 = r * r - (sq(f.x - c.x) + sq(f.y - c.y));
    if (h2 < 0)
        h2 = 0;
    double h = std::sqrt(h2 / len2);
    out[0] = {f.x + h * dx, f.y + h * dy};
    out[1] = {f.x - h * dx, f.y - h * dy};
    return 2;
}

int32_t circle_circle(pt_t c1, double r1, pt_t c2, double r2, pt_t out[2]) {
    double dx = c2.x - c1.x, dy = c2.y - c1.y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d <= 1e-12)
        return 0;
    double a = (r1 * r1 - r2 * r2 + d * d) / (2 * d);
    double h2 = r1 * r1 - a * a;
    if (h2 < 0)
        h2 = 0;
    double h = std::sqrt(h2);
    pt_t f{c1.x + a * dx / d, c1.y + a * dy / d};
    out[0] = {f.x - h * dy / d, f.y + h * dx / d};
    out[1] = {f.x + h * dy / d, f.y - h * dx / d};
    return 2;
}

pt_t project(const mrg2_src_t& s, pt_t p) {
    double dx = p.x - s.centre.x, dy = p.y - s.centre.y;
    double d = std::sqrt(dx * dx + dy * dy);
    if (d <= 1e-12)
        return p;
    return {s.centre.x + dx * s.radius / d, s.centre.y + dy * s.radius / d};
}

// A node between two runs that is not an end of a source sits where the sources' carriers meet
// (the chords only came near it).
void refine_node(mrg2_t* ctx, mrg2_node_t& n, const mrg2_src_t& s1, const mrg2_src_t& s2) {
    if (n.exact || (!s1.is_arc && !s2.is_arc))
        return;
    const mrg2_src_t& arc = s1.is_arc ? s1 : s2;
    const mrg2_src_t& other = s1.is_arc ? s2 : s1;
    pt_t cand[2];
    int32_t count = 0;
    if (&arc != &other) {
        if (!other.is_arc)
            count = line_circle(other.a, other.b, arc.centre, arc.radius, cand);
        else
            count = circle_circle(arc.centre, arc.radius, other.centre, other.radius, cand);
    }
    pt_t best = project(arc, n.p);
    double limit = sq(4 * ctx->params.chord_tol + 2 * ctx->params.snap);
    double best_d = limit;
    for (int32_t k = 0; k < count; ++k) {
        double dd = sq(cand[k].x - n.p.x) + sq(cand[k].y - n.p.y);
        if (dd < best_d) {
            best_d = dd;
            best = cand[k];
        }
    }
    n.p = best;
    n.exact = 1;
}

void normalise(double* a) {
    while (*a < 0)
        *a += kTwoPi;
    while (*a >= kTwoPi)
        *a -= kTwoPi;
    if (*a > kTwoPi - 1e-10)
        *a = 0;
}

// Whether the arc from p to q in direction dir would not be the run it stands for: ends that
// agree within 1e-6 read as a closed arc, the whole circle, and ends that the refinement moved
// past each other along a short run read as the long way round. Both happen where tiny pieces
// of nearly tangent circles meet (the round joins of an offset at steps of a few micrometres):
// such a run is a sliver, and its chord is what it is.
bool arc_run_is_sliver(const mrg2_src_t& s, int32_t dir, pt_t p, pt_t q, double span) {
    if (std::fabs(p.x - q.x) < 1e-6 && std::fabs(p.y - q.y) < 1e-6)
        return true;
    double turn = dir * (std::atan2(q.y - s.centre.y, q.x - s.centre.x) -
                         std::atan2(p.y - s.centre.y, p.x - s.centre.x));
    normalise(&turn);
    return std::fabs(turn - span) > kTwoPi / 2;
}

int32_t add_run(mrg2_t* ctx, loop_t* loop, const run_t& r) {
    const mrg2_impl_t* m = ctx->impl;
    const mrg2_src_t& s = m->srcs[r.src];
    pt_t p = m->nodes[r.from].p, q = m->nodes[r.to].p;
    if (!s.is_arc)
        return mrg2_add_line(loop, p, q);
    int32_t dir = (s.sweep > 0 ? 1 : -1) * r.sense;
    double sweep = std::fabs(r.span);
    if (r.from == r.to) { // the whole circle: two halves
        pt_t o{2 * s.centre.x - p.x, 2 * s.centre.y - p.y};
        int32_t st = mrg2_add_arc(loop, s.centre, s.radius, dir, p, o, sweep / 2);
        return st != ST_OK ? st : mrg2_add_arc(loop, s.centre, s.radius, dir, o, p, sweep / 2);
    }
    if (arc_run_is_sliver(s, dir, p, q, sweep)) {
        if (std::fabs(p.x - q.x) <= 1e-10 && std::fabs(p.y - q.y) <= 1e-10)
            return ST_OK; // nothing between two neighbours that meet already
        return mrg2_add_line(loop, p, q);
    }
    return mrg2_add_arc(loop, s.centre, s.radius, dir, p, q, sweep);
}

// Rebuilds one ring (directed edges in order) as a loop of the results.
int32_t rebuild_ring(mrg2_t* ctx, const std::vector<dedge_t>& d, const std::vector<int32_t>& ring) {
    mrg2_impl_t* m = ctx->impl;
    std::vector<run_t> runs;
    for (int32_t k : ring) {
        int32_t sense = 0;
        const mrg2_piece_t* p = piece_of(m, d[k], &sense);
        int32_t src = m->segs[p->seg].src;
        double t_from = sense > 0 ? p->t0 : p->t1;
        double t_to = sense > 0 ? p->t1 : p->t0;
        if (!runs.empty()) {
            run_t& last = runs.back();
            if (last.src == src && last.sense == sense && std::fabs(last.t_end - t_from) < 1e-9) {
                last.to = d[k].to;
                last.span += t_to - t_from;
                last.t_end = t_to;
                continue;
            }
        }
        runs.push_back({src, sense, d[k].from, d[k].to, t_to - t_from, t_to});
    }
    // The first and the last run join when they continue each other.
    if (runs.size() > 1) {
        run_t& first = runs.front();
        const run_t& last = runs.back();
        double t_first = first.t_end - first.span;
        if (last.src == first.src && last.sense == first.sense &&
            std::fabs(last.t_end - t_first) < 1e-9) {
            first.from = last.from;
            first.span += last.span;
            runs.pop_back();
        }
    }
    for (size_t i = 0; i < runs.size(); ++i) {
        const run_t& prev = runs[(i + runs.size() - 1) % runs.size()];
        refine_node(ctx, m->nodes[runs[i].from], m->srcs[prev.src], m->srcs[runs[i].src]);
    }
    loop_t* loop = nullptr;
    int32_t st = loops_add(&ctx->results, &loop);
    if (st != ST_OK)
        return st;
    for (const run_t& r : runs) {
        st = add_run(ctx, loop, r);
        if (st != ST_OK)
            return st;
    }
    loop_orient(loop);
    return ST_OK;
}

// The contour's own course: the piece that follows a piece in its chain.
std::vector<int32_t> successors(const mrg2_impl_t* m) {
    std::vector<int32_t> next(m->pieces.size(), -1);
    size_t first = 0;
    for (size_t k = 0; k < m->pieces.size(); ++k) {
        bool last = k + 1 == m->pieces.size() ||
                    m->segs[m->pieces[k + 1].seg].chain != m->segs[m->pieces[k].seg].chain;
        next[k] = static_cast<int32_t>(last ? first : k + 1);
        if (last)
            first = k + 1;
    }
    return next;
}

// The crossing nodes where the trace turned off its own contour; 0x1001 when they cannot be
// held (a repair told of no turns would take a crossing contour for a clean one).
int32_t record_turns(mrg2_t* ctx, const std::vector<dedge_t>& d,
                     const std::vector<int32_t>& cross) {
    const mrg2_impl_t* m = ctx->impl;
    std::vector<int32_t> next = successors(m);
    std::vector<char> turned(m->nodes.size(), 0);
    for (const dedge_t& in : d) {
        if (in.next < 0 || turned[in.to])
            continue;
        int32_t sense = 0;
        const mrg2_piece_t* p = piece_of(m, in, &sense);
        if (sense < 0)
            continue;
        const mrg2_piece_t& own = m->pieces[next[p - m->pieces.data()]];
        int32_t sense_out = 0;
        const mrg2_piece_t* taken = piece_of(m, d[in.next], &sense_out);
        if (own.u == in.to && (taken->u != own.u || taken->v != own.v))
            turned[in.to] = 1;
    }
    int32_t count = 0;
    for (int32_t n : cross)
        count += turned[n];
    if (count == 0)
        return ST_OK;
    ctx->turn_points = static_cast<pt_t*>(mem_realloc(nullptr, sizeof(pt_t) * count));
    if (!ctx->turn_points)
        return err_raise(ST_NO_MEMORY);
    for (int32_t n : cross)
        if (turned[n])
            ctx->turn_points[ctx->turns++] = m->nodes[n].p;
    return ST_OK;
}

} // namespace

int32_t mrg2_add_arc(loop_t* loop, pt_t centre, double radius, int32_t dir, pt_t p, pt_t q,
                     double sweep) {
    arc_t a{};
    a.start = p;
    a.end = q;
    a.centre = centre;
    a.radius = radius;
    a.dir = dir;
    a.start_angle = std::atan2(p.y - centre.y, p.x - centre.x);
    a.end_angle = std::atan2(q.y - centre.y, q.x - centre.x);
    double mid = a.start_angle + dir * sweep / 2;
    a.mid = {centre.x + radius * std::cos(mid), centre.y + radius * std::sin(mid)};
    normalise(&a.start_angle);
    normalise(&a.end_angle);
    elem_t e{ELEM_ARC, &a};
    return loop_add_seg(loop, &e, nullptr);
}

int32_t mrg2_add_line(loop_t* loop, pt_t p, pt_t q) {
    line_t l{p, q};
    elem_t e{ELEM_LINE, &l};
    return loop_add_seg(loop, &e, nullptr);
}

int32_t mrg2_trace(mrg2_t* ctx) {
    mrg2_impl_t* m = ctx->impl;
    std::vector<dedge_t> d = kept_edges(ctx);
    std::vector<int32_t> cross;
    pair_ports(m, d, cross);
    ctx->cross_nodes = static_cast<int32_t>(cross.size());
    if (ctx->params.mode == MRG2_CONTOUR)
        if (const int32_t st = record_turns(ctx, d, cross))
            return st;
    // Without a cross node the rings are still walked, for the rings that do not close.
    const int32_t wanted = ctx->params.results;
    const bool rebuild =
        wanted == MRG2_RESULTS_ALL || (wanted == MRG2_RESULTS_CROSSED && !cross.empty());
    int32_t rings = 0;
    std::vector<int32_t> ring;
    for (size_t start = 0; start < d.size(); ++start) {
        if (d[start].used)
            continue;
        ring.clear();
        int32_t k = static_cast<int32_t>(start);
        bool closed = false;
        while (k >= 0 && !d[k].used) {
            d[k].used = 1;
            ring.push_back(k);
            k = d[k].next;
            if (k == static_cast<int32_t>(start)) {
                closed = true;
                break;
            }
        }
        if (!closed) {
            ++ctx->open_rings;
            continue;
        }
        if (rebuild)
            if (const int32_t st = rebuild_ring(ctx, d, ring))
                return st;
        if ((++rings & 255) == 0 && sig_is_cancel())
            return -3;
    }
    return ST_OK;
}
