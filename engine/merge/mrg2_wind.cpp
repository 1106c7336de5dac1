// Winding labels of the graph merge's edges: the winding number on both sides of every edge,
// found by a ray from the edge's middle that counts the signed edges it passes. Rays run down
// for edges that are wider than high and sideways for the others, so a ray never runs along its
// own edge; a column index keeps every ray to the edges above or beside its own column.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/merge/mrg2_impl.h"

#include <algorithm>
#include <cmath>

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

} // namespace

int32_t mrg2_label_edges(mrg2_t* ctx) {
    if (ctx->params.mode != MRG2_UNION)
        return ST_OK;
    mrg2_impl_t* m = ctx->impl;
    column_index_t upright(m, false), turned(m, true);
    for (size_t i = 0; i < m->edges.size(); ++i) {
        mrg2_edge_t& e = m->edges[i];
        if (e.w == 0)
            continue;
        const mrg2_key_t& a = m->nodes[e.lo].key;
        const mrg2_key_t& b = m->nodes[e.hi].key;
        bool steep = std::llabs(b.y - a.y) > std::llabs(b.x - a.x);
        ipt2_t da = doubled(a, steep), db = doubled(b, steep);
        ipt2_t mid{(da.x + db.x) / 2, (da.y + db.y) / 2};
        int32_t below = (steep ? turned : upright).wind_below(mid, static_cast<int32_t>(i));
        if (da.x < db.x) { // the right side lies below
            e.wind_right = below;
            e.wind_left = below + e.w;
        } else {
            e.wind_left = below;
            e.wind_right = below - e.w;
        }
        if ((i & 1023) == 1023 && sig_is_cancel())
            return -3;
    }
    return ST_OK;
}
