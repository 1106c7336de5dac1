#pragma once

// A reference for the hatching's scan lines, for tests only: the crossings of one figure with
// the scan line y = const computed figure by figure and put into a multimap from x to the sign
// (+1 where a walk to the right enters, -1 where it leaves): circles as discs, the interiors of
// closed outlines (their single crossings collapsed where an outline passes a vertex), and the
// strokes that a pen of half width w draws along every edge (a pair per stroked line or
// y-monotone arc piece, with round caps at the ends). The engine's scan-line fill computes the
// same stretches in one sweep over pre-cut pieces (Utils/scanline_fill.h); the tests hold the
// two against each other.

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/composite2.h"
#include "usrcl/math/constants.h"

#include <boost/variant.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace scan_reference {

using crossings = std::multimap<double, int>;
using usrcl::geometric::darc2;
using usrcl::geometric::dcomposite2;
using usrcl::geometric::dpoint2;
using polyarc = usrcl::geometric::polyarc2<double>;

// An arc piece monotone in y: centre, signed radius (negative clockwise), start and end height.
struct yarc2 {
    dpoint2 center;
    double radius = 0;
    std::array<double, 2> y{};
    double lo() const { return std::min(y[0], y[1]); }
    double hi() const { return std::max(y[0], y[1]); }
};

inline double get_x(const yarc2& a, double y) {
    const double d = a.radius * a.radius - (y - a.center.y()) * (y - a.center.y());
    if (d < 0)
        return a.center.x();
    const bool right = (a.y[0] >= a.y[1]) != (a.radius >= 0);
    return right ? a.center.x() + std::sqrt(d) : a.center.x() - std::sqrt(d);
}

// At most three pieces, cut at the highest and lowest directions.
inline int split_to_yarc2s(const darc2& arc, std::array<yarc2, 4>& out) {
    const double pi = usrcl::math::pi<double>;
    double r = arc.radius, a0 = arc.angle0(), a1 = arc.angle1();
    if (r < 0) {
        r = -r;
        a0 += pi;
        a1 += pi;
    }
    const double span = std::clamp(a1 - a0, -2 * pi, 2 * pi);
    a0 = usrcl::geometric::normalize_angle(a0);
    a1 = a0 + span;
    int n = 0;
    auto emit = [&](double b, double e) {
        yarc2 p;
        p.center = arc.center;
        p.radius = b > e ? -r : r;
        p.y = {arc.center.y() + r * std::sin(b), arc.center.y() + r * std::sin(e)};
        out[static_cast<size_t>(n++)] = p;
    };
    if (span >= 0) {
        double t = pi / 2;
        while (t < a0)
            t += pi;
        for (; t < a1 && n < 3; t += pi) {
            emit(a0, t);
            a0 = t;
        }
        if (a1 > a0)
            emit(a0, a1);
    } else {
        double t = 3 * pi / 2;
        while (t > a0)
            t -= pi;
        for (; t > a1 && n < 3; t -= pi) {
            emit(a0, t);
            a0 = t;
        }
        if (a1 < a0)
            emit(a0, a1);
    }
    return n;
}

// The crossings of the circle of radius r about c with the line, left <= right.
inline std::optional<std::pair<double, double>> circle_cross(const dpoint2& c, double r, double y) {
    const double d = r * r - (y - c.y()) * (y - c.y());
    if (d < 0)
        return std::nullopt;
    return std::pair{c.x() - std::sqrt(d), c.x() + std::sqrt(d)};
}

inline void add_pair(double left, double right, int s, crossings& out) {
    out.emplace(left, s);
    out.emplace(right, -s);
}

// The end caps (circles of radius w) that the two ends of a stroke's pair fall beyond, when
// they reach the line: the left end moves to its cap's left crossing, the right end to its
// cap's right crossing.
inline void apply_caps(const dpoint2* cap_left, const dpoint2* cap_right, double w, double y,
                       double* left, double* right) {
    if (cap_left)
        if (const auto c = circle_cross(*cap_left, w, y))
            *left = c->first;
    if (cap_right)
        if (const auto c = circle_cross(*cap_right, w, y))
            *right = c->second;
}

inline void intersection_circle2_xline2(const dcomposite2::circle_type& c, double w, double y,
                                        bool inverted, crossings& out) {
    const double r = c.negative ? c.radius - w : c.radius + w;
    if (const auto p = circle_cross(c.center, r, y))
        add_pair(p->first, p->second, c.negative == inverted ? 1 : -1, out);
}

inline void intersection_line_stroke_xline2(const dpoint2& p0, const dpoint2& p1, double w,
                                            double y, int s, crossings& out) {
    if (!(std::min(p0.y(), p1.y()) - w <= y && y < std::max(p0.y(), p1.y()) + w))
        return;
    const dpoint2 d = p1 - p0;
    const double len = std::hypot(d.x(), d.y());
    if (len == 0) {
        if (const auto c = circle_cross(p0, w, y))
            add_pair(c->first, c->second, s, out);
        return;
    }
    const dpoint2 n(-d.y() / len * w, d.x() / len * w);
    if (d.y() == 0) { // horizontal: both caps must reach the line
        const auto c0 = circle_cross(p0, w, y), c1 = circle_cross(p1, w, y);
        if (!c0 || !c1)
            return;
        std::array<double, 4> v{c0->first, c0->second, c1->first, c1->second};
        std::sort(v.begin(), v.end());
        add_pair(v[0], v[3], s, out);
        return;
    }
    auto side_x = [&](const dpoint2& a, const dpoint2& b) {
        return a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
    };
    double left = side_x(p0 - n, p1 - n), right = side_x(p0 + n, p1 + n);
    if (left > right)
        std::swap(left, right);
    auto cap_for = [&](double x) -> const dpoint2* {
        const double t = ((x - p0.x()) * d.x() + (y - p0.y()) * d.y()) / (len * len);
        return t < 0 ? &p0 : t > 1 ? &p1 : nullptr;
    };
    apply_caps(cap_for(left), cap_for(right), w, y, &left, &right);
    if (left > right)
        std::swap(left, right);
    add_pair(left, right, s, out);
}

inline void intersection_arc_stroke_xline2(const darc2& arc, double w, double y, int s,
                                           crossings& out) {
    std::array<yarc2, 4> pieces{};
    const int n = split_to_yarc2s(arc, pieces);
    for (int i = 0; i < n; ++i) {
        const yarc2& p = pieces[static_cast<size_t>(i)];
        if (!(p.lo() - w <= y && y < p.hi() + w))
            continue;
        yarc2 inner = p, outer = p;
        inner.radius = p.radius - w;
        outer.radius = p.radius + w;
        const double xa = get_x(inner, y), xb = get_x(outer, y);
        double left = std::min(xa, xb), right = std::max(xa, xb);
        const dpoint2 lower(get_x(p, p.lo()), p.lo()), upper(get_x(p, p.hi()), p.hi());
        auto cap_for = [&](double x) -> const dpoint2* {
            const dpoint2 v(x - p.center.x(), y - p.center.y());
            const double len = std::hypot(v.x(), v.y());
            const double py = len > 0 ? p.center.y() + v.y() / len * std::fabs(p.radius) : y;
            return py < p.lo() ? &lower : py > p.hi() ? &upper : nullptr;
        };
        apply_caps(cap_for(left), cap_for(right), w, y, &left, &right);
        if (left <= right)
            add_pair(left, right, s, out);
    }
}

// The edges of a chain as the walk meets them: f(arc vertex) or g(gap line from, to).
template <typename Arc, typename Line> void walk_edges(const polyarc& chain, Arc arc, Line line) {
    if (chain.arcs.empty())
        return;
    const dpoint2 first = chain.arcs.front().point0();
    dpoint2 previous = first;
    bool start = true;
    for (const darc2& v : chain.arcs) {
        if (!start && v.point0() != previous)
            line(previous, v.point0());
        start = false;
        previous = v.point0();
        if (v.radius != 0) {
            arc(v);
            previous = v.point1();
        }
    }
    if (chain.closed && previous != first)
        line(previous, first);
}

inline void intersection_polybean2_stroke_xline2(const polyarc& chain, double w, double y,
                                                 bool inverted, crossings& out) {
    const int s = inverted ? -1 : 1;
    walk_edges(
        chain, [&](const darc2& a) { intersection_arc_stroke_xline2(a, w, y, s, out); },
        [&](const dpoint2& a, const dpoint2& b) {
            intersection_line_stroke_xline2(a, b, w, y, s, out);
        });
}

inline void intersection_interior_xline2(const polyarc& chain, double y, bool inverted,
                                         crossings& out) {
    const int flip = inverted ? -1 : 1;
    crossings local;
    auto line = [&](const dpoint2& a, const dpoint2& b) {
        if (a.y() == b.y() || y < std::min(a.y(), b.y()) || y > std::max(a.y(), b.y()))
            return;
        const double x = a.x() + (y - a.y()) * (b.x() - a.x()) / (b.y() - a.y());
        local.emplace(x, (a.y() > b.y() ? 1 : -1) * flip);
    };
    auto arc = [&](const darc2& a) {
        std::array<yarc2, 4> pieces{};
        const int n = split_to_yarc2s(a, pieces);
        for (int i = 0; i < n; ++i) {
            const yarc2& p = pieces[static_cast<size_t>(i)];
            if (!(p.lo() <= y && y < p.hi()))
                continue;
            const double x = get_x(p, y);
            const bool ccw = p.radius >= 0;
            const int sign = (ccw && p.center.x() > x) || (!ccw && p.center.x() <= x) ? 1 : -1;
            local.emplace(x, sign * flip);
        }
    };
    walk_edges(chain, arc, line);
    // A run of equal signs is one crossing: entering at its first x, leaving at its last.
    for (auto it = local.begin(); it != local.end();) {
        auto end = it;
        double last = it->first;
        while (end != local.end() && end->second == it->second)
            last = (end++)->first;
        out.emplace(it->second > 0 ? it->first : last, it->second);
        it = end;
    }
}

struct visitor : boost::static_visitor<void> {
    bool figure_flag;
    double w, y;
    bool inverted;
    crossings& out;
    visitor(bool f, double w, double y, bool inv, crossings& out)
        : figure_flag(f), w(w), y(y), inverted(inv), out(out) {}
    void operator()(const dcomposite2::group_type& g) const {
        for (const auto& m : g)
            boost::apply_visitor(*this, m.variant);
    }
    void operator()(const dcomposite2::circle_type& c) const {
        intersection_circle2_xline2(c, w, y, inverted, out);
    }
    void operator()(const polyarc& chain) const {
        crossings local;
        if (w != 0)
            intersection_polybean2_stroke_xline2(chain, w, y, inverted, local);
        if (chain.closed && figure_flag)
            intersection_interior_xline2(chain, y, inverted, local);
        out.insert(local.begin(), local.end());
    }
    template <class Shape> void operator()(const Shape&) const {}
};

inline void intersection_polybean2_xline2_1(const dcomposite2& figure, bool figure_flag, double w,
                                            double y, bool inverted, crossings& out) {
    boost::apply_visitor(visitor(figure_flag, w, y, inverted, out), figure.variant);
}

} // namespace scan_reference
