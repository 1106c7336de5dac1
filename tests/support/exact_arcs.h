#pragma once

// A reference for differential tests of arcs: circles, sweeps and the distances and common
// points of points, segments and arcs, and point location in boundaries of lines and arcs, in
// extended precision. Every double converts exactly, and the square roots and angles the arcs
// need then carry three more digits than a double can tell; the tests compare only where the
// answer lies far more than that from a tie (their margins are 1e-9 of the scale and more), so
// the reference stands for exact arithmetic there. The arc is the one the geometry records
// describe: a centre, a radius and the counter-clockwise sweep from the direction of one end to
// the other's; ends that coincide within the point tolerance make the whole circle.

#include <boost/math/constants/constants.hpp>

#include <algorithm>
#include <cmath>
#include <vector>

namespace exact {

using real = long double;
using std::abs;
using std::atan2;
using std::cos;
using std::fmod;
using std::sin;
using std::sqrt;

struct rpoint {
    real x, y;
};

inline const real& two_pi() {
    static const real value = 2 * boost::math::constants::pi<real>();
    return value;
}

inline real distance(const rpoint& p, const rpoint& q) {
    return sqrt((p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y));
}

inline real direction(const rpoint& from, const rpoint& to) {
    return atan2(to.y - from.y, to.x - from.x);
}

// The angle brought into [0, 2 pi).
inline real turn(real a) {
    a = fmod(a, two_pi());
    return a < 0 ? a + two_pi() : a;
}

struct real_arc {
    rpoint centre;
    real radius;
    real from;  // direction of the counter-clockwise start
    real sweep; // counter-clockwise, in [0, 2 pi)
    bool whole;

    rpoint at(const real& angle) const {
        return {centre.x + radius * cos(angle), centre.y + radius * sin(angle)};
    }
    rpoint first() const { return at(from); }
    rpoint last() const { return at(from + sweep); }
    bool holds(const real& angle) const { return whole || turn(angle - from) <= sweep; }
};

// An arc from its record's values; dir -1 runs clockwise from start to end.
inline real_arc make_arc(double cx, double cy, double radius, double sx, double sy, double ex,
                         double ey, int dir) {
    real_arc a;
    a.centre = {cx, cy};
    a.radius = radius;
    a.whole = std::fabs(sx - ex) < 1e-6 && std::fabs(sy - ey) < 1e-6;
    const rpoint s{sx, sy}, e{ex, ey};
    const real to_start = direction(a.centre, s), to_end = direction(a.centre, e);
    a.from = dir == -1 ? to_end : to_start;
    a.sweep = turn(dir == -1 ? to_start - to_end : to_end - to_start);
    return a;
}

inline real point_segment(const rpoint& p, const rpoint& a, const rpoint& b) {
    const real dx = b.x - a.x, dy = b.y - a.y;
    const real len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return distance(p, a);
    real t = ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2;
    t = std::min(std::max(t, real(0)), real(1));
    return distance(p, {a.x + t * dx, a.y + t * dy});
}

inline real point_arc(const rpoint& p, const real_arc& arc) {
    const real d = distance(p, arc.centre);
    if (d == 0 || arc.holds(direction(arc.centre, p)))
        return abs(d - arc.radius);
    return std::min(distance(p, arc.first()), distance(p, arc.last()));
}

// The points two circles share (none for one centre).
inline std::vector<rpoint> circle_points(const real_arc& a, const real_arc& b) {
    const real d = distance(a.centre, b.centre);
    if (d == 0 || d > a.radius + b.radius || d < abs(a.radius - b.radius))
        return {};
    const real ux = (b.centre.x - a.centre.x) / d, uy = (b.centre.y - a.centre.y) / d;
    const real along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    const real h = sqrt(std::max(real(a.radius * a.radius - along * along), real(0)));
    const rpoint base{a.centre.x + along * ux, a.centre.y + along * uy};
    if (h == 0)
        return {base};
    return {{base.x - h * uy, base.y + h * ux}, {base.x + h * uy, base.y - h * ux}};
}

// The points the segment's carrier shares with the arc's circle, with their parameter along
// the segment (0 at a, 1 at b).
struct line_point {
    rpoint p;
    real t;
};
inline std::vector<line_point> line_circle_points(const rpoint& a, const rpoint& b,
                                                  const real_arc& arc) {
    const real dx = b.x - a.x, dy = b.y - a.y;
    const real len2 = dx * dx + dy * dy;
    if (len2 == 0)
        return {};
    const real t0 = ((arc.centre.x - a.x) * dx + (arc.centre.y - a.y) * dy) / len2;
    const rpoint foot{a.x + t0 * dx, a.y + t0 * dy};
    const real off = distance(foot, arc.centre);
    if (off > arc.radius)
        return {};
    const real half = sqrt(arc.radius * arc.radius - off * off) / sqrt(len2);
    if (half == 0)
        return {{foot, t0}};
    return {{{foot.x - half * dx, foot.y - half * dy}, t0 - half},
            {{foot.x + half * dx, foot.y + half * dy}, t0 + half}};
}

inline bool sweeps_overlap(const real_arc& a, const real_arc& b) {
    return a.whole || b.whole || a.holds(b.from) || a.holds(b.from + b.sweep) || b.holds(a.from);
}

inline real arc_arc(const real_arc& a, const real_arc& b) {
    for (const rpoint& p : circle_points(a, b))
        if (a.holds(direction(a.centre, p)) && b.holds(direction(b.centre, p)))
            return 0;
    real best = -1;
    const auto offer = [&best](const real& d) {
        if (best < 0 || d < best)
            best = d;
    };
    if (!a.whole) {
        offer(point_arc(a.first(), b));
        offer(point_arc(a.last(), b));
    }
    if (!b.whole) {
        offer(point_arc(b.first(), a));
        offer(point_arc(b.last(), a));
    }
    const real d = distance(a.centre, b.centre);
    if (d == 0) {
        if (sweeps_overlap(a, b))
            offer(abs(a.radius - b.radius));
        return best;
    }
    // Inner points nearest each other have both normals on the line through the centres.
    const real towards = direction(a.centre, b.centre);
    for (const real& ta : {towards, towards + boost::math::constants::pi<real>()})
        for (const real& tb : {towards, towards + boost::math::constants::pi<real>()})
            if (a.holds(ta) && b.holds(tb))
                offer(distance(a.at(ta), b.at(tb)));
    return best;
}

inline real segment_arc(const rpoint& s, const rpoint& e, const real_arc& arc) {
    for (const line_point& c : line_circle_points(s, e, arc))
        if (c.t >= 0 && c.t <= 1 && arc.holds(direction(arc.centre, c.p)))
            return 0;
    real best = std::min(point_arc(s, arc), point_arc(e, arc));
    if (!arc.whole)
        best = std::min({best, point_segment(arc.first(), s, e), point_segment(arc.last(), s, e)});
    // An inner point of the arc nearest the segment has its normal across the segment.
    const real along = direction(s, e);
    const real half = boost::math::constants::half_pi<real>();
    if (s.x != e.x || s.y != e.y)
        for (const real& normal : {along + half, along - half})
            if (arc.holds(normal))
                best = std::min(best, point_segment(arc.at(normal), s, e));
    return best;
}

// How far a common point of the circles lies from the nearest end of either arc, and how far
// the circles are from touching: below rounding, the number of common points is a tie.
inline real arc_arc_margin(const real_arc& a, const real_arc& b) {
    const real d = distance(a.centre, b.centre);
    real margin = std::min(abs(d - (a.radius + b.radius)), abs(d - abs(a.radius - b.radius)));
    for (const rpoint& p : circle_points(a, b))
        for (const real_arc* arc : {&a, &b})
            if (!arc->whole)
                margin = std::min({margin, distance(p, arc->first()), distance(p, arc->last())});
    return margin;
}

inline int arc_arc_count(const real_arc& a, const real_arc& b) {
    int count = 0;
    for (const rpoint& p : circle_points(a, b))
        count += a.holds(direction(a.centre, p)) && b.holds(direction(b.centre, p));
    return count;
}

inline real segment_arc_margin(const rpoint& s, const rpoint& e, const real_arc& arc) {
    const real len = distance(s, e);
    if (len == 0)
        return 0;
    const real off =
        abs((e.x - s.x) * (arc.centre.y - s.y) - (e.y - s.y) * (arc.centre.x - s.x)) / len;
    real margin = abs(off - arc.radius);
    for (const line_point& c : line_circle_points(s, e, arc)) {
        margin = std::min({margin, distance(c.p, s), distance(c.p, e)});
        if (!arc.whole)
            margin = std::min({margin, distance(c.p, arc.first()), distance(c.p, arc.last())});
    }
    return margin;
}

inline int segment_arc_count(const rpoint& s, const rpoint& e, const real_arc& arc) {
    int count = 0;
    for (const line_point& c : line_circle_points(s, e, arc))
        count += c.t >= 0 && c.t <= 1 && arc.holds(direction(arc.centre, c.p));
    return count;
}

// One piece of a closed boundary: a segment from a to b, or an arc.
struct boundary_piece {
    bool is_arc;
    rpoint a, b;
    real_arc arc;
};

inline real piece_distance(const boundary_piece& piece, const rpoint& q) {
    return piece.is_arc ? point_arc(q, piece.arc) : point_segment(q, piece.a, piece.b);
}

// How far q lies from the boundary and from the levels where the scan line through q would
// pass a vertex or touch a circle: below rounding, the crossing count is a tie.
inline real crossing_margin(const std::vector<boundary_piece>& boundary, const rpoint& q) {
    real margin = -1;
    const auto offer = [&margin](const real& d) {
        if (margin < 0 || d < margin)
            margin = d;
    };
    for (const boundary_piece& piece : boundary) {
        offer(piece_distance(piece, q));
        if (piece.is_arc) {
            offer(abs(q.y - piece.arc.first().y));
            offer(abs(q.y - piece.arc.last().y));
            offer(abs(q.y - (piece.arc.centre.y + piece.arc.radius)));
            offer(abs(q.y - (piece.arc.centre.y - piece.arc.radius)));
        } else {
            offer(abs(q.y - piece.a.y));
            offer(abs(q.y - piece.b.y));
        }
    }
    return margin;
}

// Inside by the number of boundary crossings left of q on its level; q must keep a margin
// (crossing_margin) above rounding.
inline bool inside(const std::vector<boundary_piece>& boundary, const rpoint& q) {
    int crossings = 0;
    for (const boundary_piece& piece : boundary) {
        if (!piece.is_arc) {
            if ((piece.a.y > q.y) != (piece.b.y > q.y)) {
                const real x = piece.a.x + (q.y - piece.a.y) * (piece.b.x - piece.a.x) /
                                               (piece.b.y - piece.a.y);
                crossings += x < q.x;
            }
            continue;
        }
        const real_arc& arc = piece.arc;
        const real dy = q.y - arc.centre.y;
        if (abs(dy) >= arc.radius)
            continue;
        const real dx = sqrt(arc.radius * arc.radius - dy * dy);
        for (const real& x : {arc.centre.x - dx, arc.centre.x + dx})
            crossings += x < q.x && arc.holds(atan2(dy, x - arc.centre.x));
    }
    return crossings % 2 == 1;
}

inline double to_double(const real& r) {
    return static_cast<double>(r);
}

} // namespace exact
