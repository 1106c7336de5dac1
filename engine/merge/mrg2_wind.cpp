// Winding labels of the graph merge's edges: the winding number on both sides of every edge.
//
// The faces of the planar graph are traced (at every node the half-edges in angle order, each
// face turning into the next half-edge clockwise), and the winding number is carried from face to
// face across the edges: crossing an edge from its left to its right lowers it by the edge's
// count. Each connected part of the graph gets one ray: straight down from its lowest point,
// counting the signed edges it passes (a column index keeps it to its column), which gives the
// winding of the face around that part.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/merge/mrg2_impl.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

using i128 = __int128;

struct ipt2_t {
    int64_t x;
    int64_t y;
};

// Points in doubled grid units (so edge middles are whole), optionally turned by -90 degrees:
// (x, y) -> (y, -x), which keeps orientation.
ipt2_t doubled(const mrg2_key_t& k, bool turned) {
    return turned ? ipt2_t{2 * k.y, -2 * k.x} : ipt2_t{2 * k.x, 2 * k.y};
}

i128 orient(ipt2_t a, ipt2_t b, ipt2_t c) {
    return static_cast<i128>(b.x - a.x) * (c.y - a.y) - static_cast<i128>(b.y - a.y) * (c.x - a.x);
}

// Edges by the columns of x (in one of the two frames) they span.
class column_index_t {
public:
    column_index_t(const mrg2_impl_t* m, bool turned) : m_(m), turned_(turned) {
        std::vector<int32_t> live;
        int64_t xmin = INT64_MAX, xmax = INT64_MIN;
        for (size_t e = 0; e < m->edges.size(); ++e) {
            if (m->edges[e].w == 0)
                continue;
            live.push_back(static_cast<int32_t>(e));
            auto [a, b] = ends(static_cast<int32_t>(e));
            xmin = std::min({xmin, a.x, b.x});
            xmax = std::max({xmax, a.x, b.x});
        }
        if (live.empty())
            return;
        xmin_ = xmin;
        int64_t n = static_cast<int64_t>(std::sqrt(static_cast<double>(live.size()))) * 4 + 1;
        n = std::min<int64_t>(n, 1 << 16);
        width_ = std::max<int64_t>(1, (xmax - xmin) / n + 1);
        // Two passes over the edges: the counts of every column, then the edges filed in order.
        column_at_.assign(static_cast<size_t>((xmax - xmin) / width_ + 2), 0);
        for_each_column(live, [&](size_t c, int32_t) { ++column_at_[c + 1]; });
        for (size_t c = 1; c < column_at_.size(); ++c)
            column_at_[c] += column_at_[c - 1];
        std::vector<int32_t> fill(column_at_.begin(), column_at_.end() - 1);
        filed_.resize(static_cast<size_t>(column_at_.back()));
        for_each_column(live, [&](size_t c, int32_t e) {
            filed_[static_cast<size_t>(fill[c]++)] = e;
        });
    }

    std::pair<ipt2_t, ipt2_t> ends(int32_t e) const {
        const mrg2_edge_t& edge = m_->edges[e];
        return {doubled(m_->nodes[edge.lo].key, turned_), doubled(m_->nodes[edge.hi].key, turned_)};
    }

    // Winding number just below p, without edge `self`.
    int32_t wind_below(ipt2_t p, int32_t self) const {
        if (column_at_.empty() || p.x < xmin_)
            return 0;
        size_t c = column(p.x);
        if (c + 1 >= column_at_.size())
            return 0;
        int32_t wind = 0;
        for (int32_t k = column_at_[c]; k < column_at_[c + 1]; ++k) {
            const int32_t e = filed_[static_cast<size_t>(k)];
            if (e == self)
                continue;
            auto [a, b] = ends(e);
            bool rightward = a.x < b.x;
            ipt2_t l = rightward ? a : b, r = rightward ? b : a;
            if (!(l.x <= p.x && p.x < r.x))
                continue;
            if (orient(l, r, p) > 0) // p lies above the edge
                wind += rightward ? m_->edges[e].w : -m_->edges[e].w;
        }
        return wind;
    }

private:
    size_t column(int64_t x) const { return static_cast<size_t>((x - xmin_) / width_); }

    // Every column every edge not parallel to the rays spans, edge after edge.
    template <typename Fn> void for_each_column(const std::vector<int32_t>& live, Fn&& use) const {
        for (int32_t e : live) {
            auto [a, b] = ends(e);
            if (a.x == b.x)
                continue; // parallel to the rays
            size_t c0 = column(std::min(a.x, b.x)), c1 = column(std::max(a.x, b.x));
            for (size_t c = c0; c <= c1; ++c)
                use(c, e);
        }
    }

    const mrg2_impl_t* m_;
    bool turned_;
    int64_t xmin_ = 0;
    int64_t width_ = 1;
    std::vector<int32_t> column_at_; // start of every column in `filed_` (one more entry)
    std::vector<int32_t> filed_;     // the edges of every column, column after column
};

// The half-edges of the live edges: 2e runs lo -> hi, 2e + 1 hi -> lo.
struct half_edges_t {
    std::vector<int32_t> face;    // face left of each half-edge, -1 for dead edges
    std::vector<int32_t> next;    // the half-edge that follows it around its face
    std::vector<int32_t> faces;   // the half-edges of every face, face after face
    std::vector<int32_t> face_at; // start of every face in `faces` (one more entry at the end)
    std::vector<int32_t> by_node; // live half-edges by their origin, counter-clockwise around it
    std::vector<int32_t> node_at; // start of every node's half-edges in `by_node` (one more entry)
    std::vector<double> angle;    // direction of every live half-edge
};

int32_t origin(const mrg2_impl_t* m, int32_t h) {
    const mrg2_edge_t& e = m->edges[static_cast<size_t>(h / 2)];
    return h % 2 ? e.hi : e.lo;
}

double half_angle(const mrg2_impl_t* m, int32_t h) {
    const mrg2_edge_t& e = m->edges[static_cast<size_t>(h / 2)];
    const mrg2_key_t& a = m->nodes[h % 2 ? e.hi : e.lo].key;
    const mrg2_key_t& b = m->nodes[h % 2 ? e.lo : e.hi].key;
    return std::atan2(static_cast<double>(b.y - a.y), static_cast<double>(b.x - a.x));
}

// A live half-edge with its sort key beside it, so that the sort reads no edge or node.
struct half_key_t {
    int32_t node; // origin
    int32_t h;
    double angle;
};

// Around every node, its half-edges counter-clockwise (sets by_node, node_at and angle).
void sort_around_nodes(const mrg2_impl_t* m, half_edges_t* out) {
    size_t n = m->edges.size() * 2;
    std::vector<half_key_t> keys;
    keys.reserve(n);
    out->angle.assign(n, 0.0);
    for (size_t h = 0; h < n; ++h)
        if (m->edges[h / 2].w != 0) {
            const int32_t hh = static_cast<int32_t>(h);
            out->angle[h] = half_angle(m, hh);
            keys.push_back({origin(m, hh), hh, out->angle[h]});
        }
    // Only origin and angle decide, as they always did: half-edges of one node in one direction
    // stay in the order this sort of this sequence leaves them.
    std::sort(keys.begin(), keys.end(), [](const half_key_t& a, const half_key_t& b) {
        if (a.node != b.node)
            return a.node < b.node;
        return a.angle < b.angle;
    });
    out->by_node.resize(keys.size());
    out->node_at.assign(m->nodes.size() + 1, 0);
    for (size_t i = 0; i < keys.size(); ++i) {
        out->by_node[i] = keys[i].h;
        ++out->node_at[static_cast<size_t>(keys[i].node) + 1];
    }
    for (size_t v = 1; v < out->node_at.size(); ++v)
        out->node_at[v] += out->node_at[v - 1];
}

void trace_faces(const mrg2_impl_t* m, half_edges_t* out) {
    size_t n = m->edges.size() * 2;
    sort_around_nodes(m, out);
    const std::vector<int32_t>& by_node = out->by_node;
    std::vector<int32_t> slot(n, -1), first(n, 0), count(n, 0);
    for (size_t v = 0; v + 1 < out->node_at.size(); ++v) {
        const int32_t i = out->node_at[v], j = out->node_at[v + 1];
        for (int32_t k = i; k < j; ++k) {
            const size_t h = static_cast<size_t>(by_node[static_cast<size_t>(k)]);
            slot[h] = k;
            first[h] = i;
            count[h] = j - i;
        }
    }
    // Arriving by h at its end, the face goes on by the half-edge next clockwise from h's twin.
    out->next.assign(n, -1);
    for (int32_t h : by_node) {
        size_t t = static_cast<size_t>(h ^ 1);
        int32_t k = slot[t] - first[t];
        int32_t prev = (k + count[t] - 1) % count[t];
        out->next[static_cast<size_t>(h)] = by_node[static_cast<size_t>(first[t] + prev)];
    }
    out->face.assign(n, -1);
    out->faces.clear();
    out->face_at.clear();
    int32_t faces = 0;
    for (int32_t h : by_node) {
        if (out->face[static_cast<size_t>(h)] >= 0)
            continue;
        out->face_at.push_back(static_cast<int32_t>(out->faces.size()));
        for (int32_t k = h; k >= 0 && out->face[static_cast<size_t>(k)] < 0;
             k = out->next[static_cast<size_t>(k)]) {
            out->face[static_cast<size_t>(k)] = faces;
            out->faces.push_back(k);
        }
        ++faces;
    }
    out->face_at.push_back(static_cast<int32_t>(out->faces.size()));
}

int32_t find_root(std::vector<int32_t>& parent, int32_t i) {
    while (parent[static_cast<size_t>(i)] != i) {
        parent[static_cast<size_t>(i)] =
            parent[static_cast<size_t>(parent[static_cast<size_t>(i)])];
        i = parent[static_cast<size_t>(i)];
    }
    return i;
}

// The lowest node (then leftmost) of every connected part of the live graph.
std::vector<int32_t> lowest_nodes(const mrg2_impl_t* m) {
    std::vector<int32_t> parent(m->nodes.size());
    std::iota(parent.begin(), parent.end(), 0);
    for (const mrg2_edge_t& e : m->edges)
        if (e.w != 0)
            parent[static_cast<size_t>(find_root(parent, e.lo))] = find_root(parent, e.hi);
    std::vector<int32_t> lowest(m->nodes.size(), -1);
    for (const mrg2_edge_t& e : m->edges) {
        if (e.w == 0)
            continue;
        for (int32_t n : {e.lo, e.hi}) {
            int32_t r = find_root(parent, n);
            int32_t& low = lowest[static_cast<size_t>(r)];
            const mrg2_key_t& k = m->nodes[static_cast<size_t>(n)].key;
            if (low < 0 || k.y < m->nodes[static_cast<size_t>(low)].key.y ||
                (k.y == m->nodes[static_cast<size_t>(low)].key.y &&
                 k.x < m->nodes[static_cast<size_t>(low)].key.x))
                low = n;
        }
    }
    std::vector<int32_t> out;
    for (size_t r = 0; r < lowest.size(); ++r)
        if (lowest[r] >= 0 && find_root(parent, static_cast<int32_t>(r)) == static_cast<int32_t>(r))
            out.push_back(lowest[r]);
    return out;
}

// The half-edge leaving the node with the smallest angle (of several, the lowest numbered): the
// region below the node (the lowest of its part) lies on its right, so in the face of its twin.
int32_t lowest_half_edge(const half_edges_t& he, int32_t node) {
    int32_t best = -1;
    double best_angle = 0;
    for (int32_t i = he.node_at[static_cast<size_t>(node)];
         i < he.node_at[static_cast<size_t>(node) + 1]; ++i) {
        int32_t h = he.by_node[static_cast<size_t>(i)];
        double a = he.angle[static_cast<size_t>(h)];
        if (best < 0 || a < best_angle || (a == best_angle && h < best)) {
            best = h;
            best_angle = a;
        }
    }
    return best;
}

} // namespace

int32_t mrg2_label_edges(mrg2_t* ctx) {
    if (ctx->params.mode != MRG2_UNION)
        return ST_OK;
    mrg2_impl_t* m = ctx->impl;
    half_edges_t he;
    trace_faces(m, &he);
    if (sig_is_cancel())
        return -3;
    size_t face_count = he.face_at.empty() ? 0 : he.face_at.size() - 1;
    std::vector<int32_t> wind(face_count, 0);
    std::vector<char> known(face_count, 0);
    column_index_t rays(m, false);
    std::vector<int32_t> queue;
    for (int32_t node : lowest_nodes(m)) {
        int32_t h = lowest_half_edge(he, node);
        if (h < 0)
            continue;
        int32_t outer = he.face[static_cast<size_t>(h ^ 1)];
        if (known[static_cast<size_t>(outer)])
            continue;
        wind[static_cast<size_t>(outer)] = rays.wind_below(doubled(m->nodes[node].key, false), -1);
        known[static_cast<size_t>(outer)] = 1;
        queue.assign(1, outer);
        // Across every edge of a face to the face on its other side.
        while (!queue.empty()) {
            int32_t f = queue.back();
            queue.pop_back();
            for (int32_t i = he.face_at[static_cast<size_t>(f)];
                 i < he.face_at[static_cast<size_t>(f) + 1]; ++i) {
                int32_t k = he.faces[static_cast<size_t>(i)];
                const mrg2_edge_t& e = m->edges[static_cast<size_t>(k / 2)];
                int32_t w = k % 2 ? -e.w : e.w;
                int32_t g = he.face[static_cast<size_t>(k ^ 1)];
                if (!known[static_cast<size_t>(g)]) {
                    known[static_cast<size_t>(g)] = 1;
                    wind[static_cast<size_t>(g)] = wind[static_cast<size_t>(f)] - w;
                    queue.push_back(g);
                }
            }
        }
        if (sig_is_cancel())
            return -3;
    }
    for (size_t i = 0; i < m->edges.size(); ++i) {
        mrg2_edge_t& e = m->edges[i];
        if (e.w == 0)
            continue;
        e.wind_left = wind[static_cast<size_t>(he.face[2 * i])];
        e.wind_right = wind[static_cast<size_t>(he.face[2 * i + 1])];
    }
    return ST_OK;
}
