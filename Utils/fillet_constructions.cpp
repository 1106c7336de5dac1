#include "Utils/fillet_constructions.h"

#include "Utils/geom_advanced.h"
#include "Utils/geom_nearest.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/circle2.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using line = geo::dline2;
using arc = geo::darc2;

// A crossing this close to an arc's end point is that end point (compared squared).
constexpr double kEndPointSnap2 = 0.0001 * 0.0001;

// The four constructions in the order the candidates are offered: the tangent fillet, the
// arc about the corner one way and the other way, the tangent arc on the far side.
struct construction {
    bool tangent;
    int sign;
};
constexpr construction kOrder[] = {{true, 1}, {false, -1}, {false, 1}, {true, -1}};

template <class Candidate, class Make> void make_in_order(Make make, std::vector<Candidate>& out) {
    for (const construction& step : kOrder) {
        Candidate c;
        if (make(step, c))
            out.push_back(c);
    }
}

double cross(const point& u, const point& v) {
    return u.x() * v.y() - u.y() * v.x();
}

double dot(const point& u, const point& v) {
    return u.x() * v.x() + u.y() * v.y();
}

// The end kept when an element is cut at the corner X: an arc keeps its start (is not turned
// round) when this holds for the corner's and the pick's parameters on it.
bool keeps_start(double at_corner, double at_pick) {
    if (at_corner < 0 || at_corner > 1)
        return at_pick >= 0.5;
    return at_corner <= at_pick;
}

// The foot of p on the infinite line; false for a line without length.
bool foot(const line& l, const point& p, point& out) {
    double t = 0;
    if (!geo::project(l.point0(), l.point1(), p, t))
        return false;
    out = l.point_at(t);
    return true;
}

// The point at the distance r from x on the way from x towards p; false when p is x.
bool short_of(const point& p, const point& x, double r, point& out) {
    const double d = geo::norm(x - p);
    if (d == 0)
        return false;
    out = p + (x - p) * ((d - r) / d);
    return true;
}

// The point of the circle (centre, radius) in the direction of p.
bool towards(const point& center, double radius, const point& p, point& out) {
    point u;
    if (!geo::unit(p - center, u))
        return false;
    out = center + u * radius;
    return true;
}

const point& nearer(const point& reference, const point& a, const point& b) {
    return geo::norm2(b - reference) < geo::norm2(a - reference) ? b : a;
}

// The point of the arc where its parameter is exactly 0 or 1 near the end points.
bool parameter_on(const arc& a, const point& p, double angle, double& t) {
    if (geo::norm2(p - a.point0()) < kEndPointSnap2) {
        t = 0;
        return true;
    }
    if (geo::norm2(p - a.point1()) < kEndPointSnap2) {
        t = 1;
        return true;
    }
    return geo::arc_parameter(a.angle0(), a.angle1(), angle, t);
}

// ---- line and line ---------------------------------------------------------------------------

// The first line runs from its kept end P to the corner X, the second from X's side to its
// kept end Q; sigma = (P - X) x (Q - X).
struct line_corner {
    line first, second;
    point x;
    double sigma;
};

bool line_line_tangent(const line_corner& k, int sign, double r, TLineLineFillet& c) {
    const int s = k.sigma > 0 ? -sign : sign;
    point n1, n2;
    if (!geo::unit(geo::perpendicular(k.first.point1() - k.first.point0()), n1) ||
        !geo::unit(geo::perpendicular(k.second.point1() - k.second.point0()), n2))
        return false;
    const point m1 = n1 * (s * r), m2 = n2 * (s * r);
    point center, t1, t2;
    double u = 0, v = 0;
    if (!geom_lines_intersection(line(k.first.point0() + m1, k.first.point1() + m1),
                                 line(k.second.point0() + m2, k.second.point1() + m2), center, u,
                                 v) ||
        !foot(k.first, center, t1) || !foot(k.second, center, t2) ||
        !geo::make_arc(center, r, t1, t2, s, c.corner))
        return false;
    c.first = line(k.first.point0(), c.corner.point0());
    c.second = line(c.corner.point1(), k.second.point1());
    return true;
}

bool line_line_corner(const line_corner& k, int sign, double r, TLineLineFillet& c) {
    const point p = k.first.point0(), q = k.second.point1();
    point e1, e2;
    if (!short_of(p, k.x, r, e1) || !short_of(q, k.x, r, e2) ||
        !geo::make_arc(k.x, r, e1, e2, k.sigma <= 0 ? sign : -sign, c.corner))
        return false;
    c.first = line(p, e1);
    c.second = line(e2, q);
    return true;
}

// ---- arc and line ----------------------------------------------------------------------------

// The arc A runs from its kept start to the corner X (or beyond), the line L from X's side to
// its kept end Q; omega = (tangent of A at X) x (Q - X).
struct arc_line_corner {
    arc a;
    line l;
    point x;
    double omega;
    point arc_pick;
};

// The centre of the tangent fillet: at the signed distance -R from L (its normal turned to the
// side the sense asks for) and at R +- rho from A's centre; of the two, the one nearer to X.
bool arc_line_tangent_center(const arc_line_corner& k, int s, double r, point& out) {
    const point& c0 = k.a.center;
    point n;
    if (!geo::unit(geo::perpendicular(k.l.point1() - k.l.point0()), n))
        return false;
    double dc = dot(c0 - k.l.point0(), n);
    const double kappa = cross(k.l.point0() - c0, k.l.point1() - c0);
    if ((dc < 0) != ((kappa >= 0 ? s : -s) < 0)) {
        n = -n;
        dc = -dc;
    }
    const double e = dc + r;
    const double q = geo::direction(k.a) > 0 ? r + s * k.a.radius : r - s * k.a.radius;
    if (q * q < e * e)
        return false;
    const point f = c0 - n * e;
    const point h = geo::perpendicular(n) * std::sqrt(q * q - e * e);
    out = nearer(k.x, f + h, f - h);
    return true;
}

bool arc_line_tangent(const arc_line_corner& k, int sign, double r, TArcLineFillet& c) {
    const int s = k.omega >= 0 ? sign : -sign;
    point center, t1, t2;
    if (!arc_line_tangent_center(k, s, r, center) ||
        !towards(k.a.center, k.a.radius, center, t1) || !foot(k.l, center, t2) ||
        !geo::make_arc(k.a.center, k.a.radius, k.a.point0(), t1, geo::direction(k.a), c.first) ||
        !geo::make_arc(center, r, t1, t2, s, c.corner))
        return false;
    c.second = line(c.corner.point1(), k.l.point1());
    return true;
}

bool arc_line_corner_arc(const arc_line_corner& k, int sign, double r, TArcLineFillet& c) {
    const point q = k.l.point1();
    point e2, y1, y2;
    if (!short_of(q, k.x, r, e2) || !arc_circle_crossings(k.a, k.x, r, y1, y2))
        return false;
    const point y = nearer(k.arc_pick, y1, y2);
    if (!geo::make_arc(k.a.center, k.a.radius, k.a.point0(), y, geo::direction(k.a), c.first) ||
        !geo::make_arc(k.x, r, y, e2, k.omega >= 0 ? sign : -sign, c.corner))
        return false;
    c.second = line(e2, q);
    return true;
}

// The arc-line constructions; `reference` chooses the corner among the two crossings.
bool arc_line_fillets(arc a, line l, const point& arc_pick, double at_pick, double at_line_pick,
                      const point& reference, double r, std::vector<TArcLineFillet>& out) {
    point x1, x2;
    double u1 = 0, u2 = 0, t1 = 0, t2 = 0;
    if (!geo::intersect_arc_line(a, l, x1, x2, u1, u2, t1, t2))
        return false;
    const bool second = geo::norm2(x2 - reference) < geo::norm2(x1 - reference);
    arc_line_corner k{a, l, second ? x2 : x1, 0, arc_pick};
    if (!keeps_start(second ? u2 : u1, at_pick))
        k.a = geo::reverse(k.a);
    if (at_line_pick < (second ? t2 : t1))
        k.l = geo::reverse(k.l);
    double theta = 0;
    if (!geo::angle(k.x - k.a.center, theta))
        return false;
    k.omega = cross(geo::tangent(k.a, theta), k.l.point1() - k.x);
    make_in_order(
        [&](const construction& step, TArcLineFillet& c) {
            return step.tangent ? arc_line_tangent(k, step.sign, r, c)
                                : arc_line_corner_arc(k, step.sign, r, c);
        },
        out);
    return true;
}

// ---- arc and arc -----------------------------------------------------------------------------

// A runs from its kept start to the corner X, B from X's side to its kept end.
struct arc_arc_corner {
    arc a, b;
    point x;
};

bool arc_arc_tangent(const arc_arc_corner& k, int sign, double r, TArcArcFillet& c) {
    point first, second;
    if (!geom_circles_cross(geo::dcircle2(k.b.center, k.b.radius + r, false, false),
                            geo::dcircle2(k.a.center, k.a.radius + r, false, false), first,
                            second))
        return false;
    const double d1 = geo::norm2(first - k.x), d2 = geo::norm2(second - k.x);
    const point center = sign > 0 ? (d1 < d2 ? first : second) : (d2 > d1 ? second : first);
    const double phi = cross(geo::tangent(k.a, k.a.angle1()), geo::tangent(k.b, k.b.angle1()));
    point t1, t2;
    return towards(k.a.center, k.a.radius, center, t1) &&
           towards(k.b.center, k.b.radius, center, t2) &&
           geo::make_arc(k.a.center, k.a.radius, k.a.point0(), t1, geo::direction(k.a),
                         c.first) &&
           geo::make_arc(center, r, t1, t2, phi >= 0 ? 1 : -1, c.corner) &&
           geo::make_arc(k.b.center, k.b.radius, t2, k.b.point1(), geo::direction(k.b), c.second);
}

// How far the arc travels, in its own sense, from its start angle to the direction of p:
// within [0, 2 pi).
double travel_to(const arc& a, const point& p) {
    double g = 0;
    geo::angle(p - a.center, g);
    return geo::normalize_angle(geo::direction(a) * (g - a.angle0()));
}

// The arc from its start to where the circle (x, r) cuts it last before x, x lying on the arc's
// circle; to x itself when the circle misses the arc's circle. Choosing the cut by its place
// before x, not by the smaller or larger parameter, keeps it on the kept side of the corner for
// arcs drawn either way round: by parameter, a clockwise arc was cut beyond the corner and its
// candidate ran past the corner and back.
bool cut_at_circle(const arc& a, const point& x, double r, arc& out) {
    const int d = geo::direction(a);
    if (d == 0 || x == a.center)
        return false;
    double to_cut = travel_to(a, x);
    point p1, p2;
    if (arc_circle_crossings(a, x, r, p1, p2)) {
        const double before1 = geo::normalize_angle(to_cut - travel_to(a, p1));
        const double before2 = geo::normalize_angle(to_cut - travel_to(a, p2));
        to_cut = travel_to(a, before2 < before1 ? p2 : p1);
    }
    out = arc(a.center, a.radius, a.angle0(), a.angle0() + d * to_cut);
    return true;
}

bool arc_arc_corner_arc(const arc_arc_corner& k, int sign, double r, TArcArcFillet& c) {
    arc b_reversed;
    if (!cut_at_circle(k.a, k.x, r, c.first) ||
        !cut_at_circle(geo::reverse(k.b), k.x, r, b_reversed))
        return false;
    c.second = geo::reverse(b_reversed);
    const double psi = cross(geo::tangent(k.a, k.a.angle1()), geo::tangent(k.b, k.b.angle0()));
    return geo::make_arc(k.x, r, c.first.point1(), c.second.point0(), psi >= 0 ? sign : -sign,
                         c.corner);
}

} // namespace

bool fillet_line_line(const line& first, const line& second, const point& pick1,
                      const point& pick2, double radius, std::vector<TLineLineFillet>& out) {
    point snapped;
    double t1 = 0, t2 = 0, s1 = 0, s2 = 0;
    line_corner k{first, second, point(), 0};
    if (!geo::closest_point(first, pick1, snapped, t1) ||
        !geo::closest_point(second, pick2, snapped, t2) ||
        !geom_lines_intersection(first, second, k.x, s1, s2))
        return false;
    if (t1 > s1)
        k.first = geo::reverse(first);
    if (t2 < s2)
        k.second = geo::reverse(second);
    k.sigma = cross(k.first.point0() - k.x, k.second.point1() - k.x);
    make_in_order(
        [&](const construction& step, TLineLineFillet& c) {
            return step.tangent ? line_line_tangent(k, step.sign, radius, c)
                                : line_line_corner(k, step.sign, radius, c);
        },
        out);
    return true;
}

bool fillet_arc_line(const arc& first, const line& second, const point& pick1, const point& pick2,
                     double radius, std::vector<TArcLineFillet>& out) {
    point arc_pick, line_pick;
    double at_arc = 0, at_line = 0;
    if (!geo::closest_point(first, pick1, arc_pick, at_arc) ||
        !geo::closest_point(second, pick2, line_pick, at_line))
        return false;
    return arc_line_fillets(first, second, arc_pick, at_arc, at_line, arc_pick, radius, out);
}

bool fillet_line_arc(const line& first, const arc& second, const point& pick1, const point& pick2,
                     double radius, std::vector<TLineArcFillet>& out) {
    point arc_pick, line_pick;
    double at_arc = 0, at_line = 0;
    if (!geo::closest_point(first, pick1, line_pick, at_line) ||
        !geo::closest_point(second, pick2, arc_pick, at_arc))
        return false;
    // Built from the arc's side, the corner chosen by the line's pick, then turned round so
    // that the chain runs from the line to the arc.
    std::vector<TArcLineFillet> from_arc;
    if (!arc_line_fillets(second, first, arc_pick, at_arc, at_line, line_pick, radius, from_arc))
        return false;
    for (const TArcLineFillet& c : from_arc)
        out.push_back({geo::reverse(c.second), geo::reverse(c.corner), geo::reverse(c.first)});
    return true;
}

bool fillet_arc_arc(const arc& first, const arc& second, const point& pick1, const point& pick2,
                    double radius, std::vector<TArcArcFillet>& out) {
    point pick_a, pick_b, x1, x2;
    double at_a = 0, at_b = 0, s1a = 0, s2a = 0, s1b = 0, s2b = 0;
    if (!geo::closest_point(first, pick1, pick_a, at_a) ||
        !geo::closest_point(second, pick2, pick_b, at_b) ||
        !geom_arcs_circle_cross(first, second, x1, x2, s1a, s2a, s1b, s2b))
        return false;
    const bool other = geo::norm2(x2 - pick_a) < geo::norm2(x1 - pick_a);
    arc_arc_corner k{first, second, other ? x2 : x1};
    if (!keeps_start(other ? s2a : s1a, at_a))
        k.a = geo::reverse(first);
    // B leaves the corner, so it is turned round in the opposite case.
    if (keeps_start(other ? s2b : s1b, at_b))
        k.b = geo::reverse(second);
    make_in_order(
        [&](const construction& step, TArcArcFillet& c) {
            return step.tangent ? arc_arc_tangent(k, step.sign, radius, c)
                                : arc_arc_corner_arc(k, step.sign, radius, c);
        },
        out);
    return true;
}

bool arc_circle_crossings(const arc& a, const point& center, double radius, point& p1, point& p2,
                          double& t1, double& t2, double& angle1, double& angle2) {
    point q1, q2;
    double a1 = 0, a2 = 0, g1 = 0, g2 = 0, u1 = 0, u2 = 0;
    if (!geom_circles_cross(geo::dcircle2(a.center, a.radius, false, false),
                            geo::dcircle2(center, radius, false, false), q1, q2) ||
        !geo::angle(q1 - a.center, a1) || !geo::angle(q2 - a.center, a2) ||
        !geo::angle(q1 - center, g1) || !geo::angle(q2 - center, g2) ||
        !parameter_on(a, q1, a1, u1) || !parameter_on(a, q2, a2, u2))
        return false;
    p1 = q1;
    p2 = q2;
    t1 = u1;
    t2 = u2;
    angle1 = g1;
    angle2 = g2;
    return true;
}

bool arc_circle_crossings(const arc& a, const point& center, double radius, point& p1,
                          point& p2) {
    double t1 = 0, t2 = 0, g1 = 0, g2 = 0;
    return arc_circle_crossings(a, center, radius, p1, p2, t1, t2, g1, g2);
}

bool arc_circle_crossings(const arc& a, const point& center, double radius, double& t1,
                          double& t2, double& angle1, double& angle2) {
    point p1, p2;
    return arc_circle_crossings(a, center, radius, p1, p2, t1, t2, angle1, angle2);
}

} // namespace cutils
