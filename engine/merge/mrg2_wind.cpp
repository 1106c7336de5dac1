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
        columns_.resize(static_cast<size_t>((xmax - xmin) / width_ + 1));
        for (int32_t e : live) {
            auto [a, b] = ends(e);
            if (a.x == b.x)
                continue; // parallel to the rays
            size_t c0 = column(std::min(a.x, b.x)), c1 = column(std::max(a.x, b.x));
            for (size_t c = c0; c <= c1; ++c)
                columns_[c].push_back(e);
        }
    }

    std::pair<ipt2_t, ipt2_t> ends(int32_t e) const {
        const mrg2_edge_t& edge = m_->edges[e];
        return {doubled(m_->nodes[edge.lo].key, turned_), doubled(m_->nodes[edge.hi].key, turned_)};
    }

    // Winding number just below p, without edge `self`.
    int32_t wind_below(ipt2_t p, int32_t self) const {
        if (columns_.empty() || p.x < xmin_)
            return 0;
        size_t c = column(p.x);
        if (c >= columns_.size())
            return 0;
        int32_t wind = 0;
        for (int32_t e : columns_[c]) {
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

    const mrg2_impl_t* m_;
    bool turned_;
    int64_t xmin_ = 0;
    int64_t width_ = 1;
    std::vector<std::vector<int32_t>> columns_;
};

// The half-edges of the live edges: 2e runs lo -> hi, 2e + 1 hi -> lo.
struct half_edges_t {
    std::vector<int32_t> face;    // face left of each half-edge, -1 for dead edges
    std::vector<int32_t> next;    // the half-edge that follows it around its face
    std::vector<int32_t> faces;   // the half-edges of every face, face after face
    std::vector<int32_t> face_at; // start of every face in `faces` (one more entry at the end)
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

void trace_faces(const mrg2_impl_t* m, half_edges_t* out) {
    size_t n = m->edges.size() * 2;
    // Around every node, its half-edges counter-clockwise.
    std::vector<int32_t> by_node;
    for (size_t h = 0; h < n; ++h)
        if (m->edges[h / 2].w != 0)
            by_node.push_back(static_cast<int32_t>(h));
    std::vector<double> angle(n, 0.0);
    for (int32_t h : by_node)
        angle[static_cast<size_t>(h)] = half_angle(m, h);
    std::sort(by_node.begin(), by_node.end(), [&](int32_t a, int32_t b) {
        int32_t na = origin(m, a), nb = origin(m, b);
        if (na != nb)
            return na < nb;
        return angle[static_cast<size_t>(a)] < angle[static_cast<size_t>(b)];
    });
    std::vector<int32_t> slot(n, -1), first(n, 0), count(n, 0);
    for (size_t i = 0; i < by_node.size();) {
        size_t j = i;
        int32_t node = origin(m, by_node[i]);
        while (j < by_node.size() && origin(m, by_node[j]) == node)
            ++j;
        for (size_t k = i; k < j; ++k) {
            slot[static_cast<size_t>(by_node[k])] = static_cast<int32_t>(k);
            first[static_cast<size_t>(by_node[k])] = static_cast<int32_t>(i);
            count[static_cast<size_t>(by_node[k])] = static_cast<int32_t>(j - i);
        }
        i = j;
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

// The half-edge leaving the node with the smallest angle: the region below the node (the lowest
// of its part) lies on its right, so in the face of its twin.
int32_t lowest_half_edge(const mrg2_impl_t* m, const std::vector<std::vector<int32_t>>& out_of,
                         int32_t node) {
    int32_t best = -1;
    double best_angle = 0;
    for (int32_t h : out_of[static_cast<size_t>(node)]) {
        double a = half_angle(m, h);
        if (best < 0 || a < best_angle) {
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
    std::vector<std::vector<int32_t>> out_of(m->nodes.size());
    for (size_t h = 0; h < he.face.size(); ++h)
        if (he.face[h] >= 0)
            out_of[static_cast<size_t>(origin(m, static_cast<int32_t>(h)))].push_back(
                static_cast<int32_t>(h));
    column_index_t rays(m, false);
    std::vector<int32_t> queue;
    for (int32_t node : lowest_nodes(m)) {
        int32_t h = lowest_half_edge(m, out_of, node);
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
