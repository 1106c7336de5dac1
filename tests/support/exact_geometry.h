#pragma once

// An exact reference for differential tests of the geometry code: points with rational
// coordinates (every double converts exactly), exact orientation, squared distances between
// points and segments, segment meeting and the crossing number of a point against a polygon;
// and seeded case generators at unit, board and micrometre scale with the adversarial cases
// (collinear, touching, shared ends, points level with vertices) that rounding gets wrong.
//
// The number of cases per property is QX_DIFFERENTIAL_CASES when set (for a longer run), else
// the given default.

// The rational type's own code trips GCC's flow-based uninitialised warning (a false report).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <boost/multiprecision/cpp_int.hpp>
#pragma GCC diagnostic pop

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace exact {

using rational = boost::multiprecision::cpp_rational;

struct point {
    rational x, y;
    point(double px, double py) : x(px), y(py) {}
    point(rational px, rational py) : x(std::move(px)), y(std::move(py)) {}
};

inline rational orient(const point& a, const point& b, const point& c) {
    return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

inline int sign(const rational& r) {
    return r > 0 ? 1 : (r < 0 ? -1 : 0);
}

// p on the closed segment ab, given that p is collinear with it.
inline bool within_box(const point& p, const point& a, const point& b) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

inline bool segments_meet(const point& a, const point& b, const point& c, const point& d) {
    const int o1 = sign(orient(a, b, c)), o2 = sign(orient(a, b, d));
    const int o3 = sign(orient(c, d, a)), o4 = sign(orient(c, d, b));
    if (o1 * o2 < 0 && o3 * o4 < 0)
        return true; // a proper crossing
    return (o1 == 0 && within_box(c, a, b)) || (o2 == 0 && within_box(d, a, b)) ||
           (o3 == 0 && within_box(a, c, d)) || (o4 == 0 && within_box(b, c, d));
}

inline rational dist2(const point& p, const point& q) {
    return (p.x - q.x) * (p.x - q.x) + (p.y - q.y) * (p.y - q.y);
}

inline rational point_segment_dist2(const point& p, const point& a, const point& b) {
    const rational len2 = dist2(a, b);
    if (len2 == 0)
        return dist2(p, a);
    rational t = ((p.x - a.x) * (b.x - a.x) + (p.y - a.y) * (b.y - a.y)) / len2;
    t = std::clamp(t, rational(0), rational(1));
    return dist2(p, point(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)));
}

inline rational segment_segment_dist2(const point& a, const point& b, const point& c,
                                      const point& d) {
    if (segments_meet(a, b, c, d))
        return 0;
    return std::min({point_segment_dist2(a, c, d), point_segment_dist2(b, c, d),
                     point_segment_dist2(c, a, b), point_segment_dist2(d, a, b)});
}

inline double to_double(const rational& r) {
    return static_cast<double>(r);
}

// The square root of a rational as a double, through long double.
inline double root(const rational& r) {
    return static_cast<double>(std::sqrt(static_cast<long double>(r)));
}

// Inside by the crossing number with the half-open rule, exact for points off the boundary.
inline bool inside(const std::vector<point>& polygon, const point& q) {
    bool in = false;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const point& a = polygon[i];
        const point& b = polygon[(i + 1) % n];
        if ((a.y > q.y) != (b.y > q.y)) {
            // The crossing lies left of q when the orientation says q is on the right side.
            const rational o = orient(a, b, q);
            if ((b.y > a.y) ? o < 0 : o > 0)
                in = !in;
        }
    }
    return in;
}

inline rational boundary_dist2(const std::vector<point>& polygon, const point& q) {
    rational best = -1;
    for (std::size_t i = 0, n = polygon.size(); i < n; ++i) {
        const rational d = point_segment_dist2(q, polygon[i], polygon[(i + 1) % n]);
        if (best < 0 || d < best)
            best = d;
    }
    return best;
}

inline int case_count(int fallback) {
    if (const char* text = std::getenv("QX_DIFFERENTIAL_CASES"))
        return std::max(1, std::atoi(text));
    return fallback;
}

// The scales the cases are drawn at: unit, board (up to 2000 mm) and micrometre features.
struct scale {
    const char* name;
    double extent;
    double centre;
};
inline const std::vector<scale>& scales() {
    static const std::vector<scale> all = {
        {"unit", 10.0, 0.0}, {"board", 2000.0, -1000.0}, {"micrometre", 0.01, 153.2}};
    return all;
}

class generator {
public:
    explicit generator(unsigned seed) : rng_(seed) {}

    double uniform(double lo, double hi) { return std::uniform_real_distribution<>(lo, hi)(rng_); }
    int below(int n) { return std::uniform_int_distribution<>(0, n - 1)(rng_); }
    double coordinate(const scale& s) { return s.centre + uniform(-s.extent, s.extent); }

    // A simple polygon: star-shaped about a centre, one corner in each of `corners` equal
    // sectors, so that no gap between corners reaches half a turn.
    std::vector<std::pair<double, double>> star_polygon(const scale& s, int corners) {
        const double cx = coordinate(s), cy = coordinate(s);
        const double sector = 6.283185307179586 / corners;
        std::vector<std::pair<double, double>> out;
        for (int i = 0; i < corners; ++i) {
            const double a = sector * (i + uniform(0.0, 1.0));
            const double r = s.extent * uniform(0.2, 1.0);
            out.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
        }
        return out;
    }

private:
    std::mt19937_64 rng_;
};

} // namespace exact
