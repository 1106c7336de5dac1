#include "mware/outline_gap_splitting.h"

#include "Utils/geom_arcs.h"
#include "Utils/utils_math.h"
#include "usrcl/math/pi.h"

#include <cmath>

namespace mware {

namespace {

using cutils::TutilsPath;
using cutils::TutilsVertex;

using usrcl::math::kTwoPi;
constexpr double kHalfPi = 1.5707963267948966;

struct Point {
    double x = 0.0;
    double y = 0.0;
};

// The point percent / 100 of the way from a to b; false outside 0 < percent < 100.
bool point_at_percent(const Point& a, const Point& b, double percent, Point& out) {
    return cutils::geom_get_ratio_point(a.x, a.y, b.x, b.y, percent, out.x, out.y) == 1;
}

double distance(const Point& a, const Point& b) {
    return cutils::calc_distance(a.x, a.y, b.x, b.y);
}

// h of a piece as a percentage of its length; the piece must be longer than nothing.
bool percent_of(double h, double length, double& percent) {
    if (!(length > 0.0))
        return false;
    percent = h / length * 100.0;
    return true;
}

class GapSplitter {
public:
    GapSplitter(double half_cut, std::vector<TutilsPath>& out) : h_(half_cut), out_(out) {}

    bool LineOneGap(const Point& s, const Point& e) {
        Point m;
        if (cutils::geom_get_mid_point(s.x, s.y, e.x, e.y, m.x, m.y) == 0)
            return false;
        double q = 0.0;
        Point cut_end, cut_start;
        if (!percent_of(h_, distance(s, m), q) || !point_at_percent(s, m, 100.0 - q, cut_end) ||
            !point_at_percent(m, e, q, cut_start))
            return false;
        Line(s, cut_end);
        NewPath();
        Line(cut_start, e);
        return true;
    }

    bool LineTwoGaps(const Point& s, const Point& e) {
        Point a, b;
        if (!point_at_percent(s, e, 33.33333, a) || !point_at_percent(s, e, 66.66666, b))
            return false;
        double q1 = 0.0, q2 = 0.0, q3 = 0.0;
        Point p1, p2, p3, p4;
        if (!percent_of(h_, distance(s, a), q1) || !point_at_percent(s, a, 100.0 - q1, p1) ||
            !percent_of(h_, distance(a, b), q2) || !point_at_percent(a, b, 100.0 - q2, p2) ||
            !point_at_percent(a, b, q2, p3) || !percent_of(h_, distance(b, e), q3) ||
            !point_at_percent(b, e, q3, p4))
            return false;
        Line(s, p1);
        NewPath();
        Line(p2, p3);
        NewPath();
        Line(p4, e);
        return true;
    }

    bool ArcOneGap(const Point& c, double r, double a0, double a1) {
        const double middle = (a0 + a1) / 2.0;
        return Arc(c, r, a0, middle, false, true) &&
               (NewPath(), Arc(c, r, middle, a1, true, false));
    }

    bool ArcTwoGaps(const Point& c, double r, double a0, double a1) {
        const double sweep = std::fabs(a0 - a1);
        const double turn = a1 >= a0 ? 1.0 : -1.0;
        const double third = turn * 0.3333333 * sweep;
        const double two_thirds = turn * 0.6666666 * sweep;
        return Arc(c, r, a0 + two_thirds, a1, true, false) &&
               (NewPath(), Arc(c, r, a0 + third, a1 - third, true, true)) &&
               (NewPath(), Arc(c, r, a0, a1 - two_thirds, false, true));
    }

    bool CircleTwoGaps(const Point& c, double r, double a0, double a1) {
        // From the top down on the circle's own side, then back up on the other.
        const double turn = a1 >= a0 ? 1.0 : -1.0;
        const double top = kHalfPi;
        const double bottom = kHalfPi + turn * (kTwoPi / 2.0);
        return Arc(c, r, top, bottom, true, true) &&
               (NewPath(), Arc(c, r, bottom, bottom + turn * (kTwoPi / 2.0), true, true));
    }

    void Copy(const TutilsVertex& v) { out_.back().vertices.push_back(v); }

private:
    void NewPath() { out_.emplace_back(); }
    void Line(const Point& a, const Point& b) {
        out_.back().vertices.emplace_back(a.x, a.y);
        out_.back().vertices.emplace_back(b.x, b.y);
    }
    // The arc from a0 to a1 with h taken off its start and/or end along the arc.
    bool Arc(const Point& c, double r, double a0, double a1, bool cut_start, bool cut_end) {
        const double sweep = std::fabs(a1 - a0);
        const double step = h_ / r;
        const double cuts = (cut_start ? 1.0 : 0.0) + (cut_end ? 1.0 : 0.0);
        if (!(r > 0.0) || !(step * cuts < sweep))
            return false;
        const double turn = a1 >= a0 ? 1.0 : -1.0;
        if (cut_start)
            a0 += turn * step;
        if (cut_end)
            a1 -= turn * step;
        out_.back().vertices.emplace_back(c.x, c.y, a0, a1, r, true);
        return true;
    }

    double h_;
    std::vector<TutilsPath>& out_;
};

bool is_full_circle(const TutilsVertex& v) {
    return std::fabs(std::fabs(v.end_angle - v.start_angle) - kTwoPi) < 1e-9;
}

} // namespace

bool SplitOutlineForGaps(const TutilsPath& path, const double& split_length, const double& gap,
                         const double& tool_diameter, std::vector<TutilsPath>& out) {
    const double d = tool_diameter;
    const double length_limit = split_length;
    GapSplitter splitter((gap + tool_diameter) / 2.0, out);
    const std::vector<TutilsVertex>& v = path.vertices;
    for (std::size_t i = 0; i < v.size();) {
        out.emplace_back();
        if (v[i].arc) {
            const TutilsVertex& arc = v[i++];
            const Point c{arc.x, arc.y};
            double l = 0.0;
            bool split = true;
            if (!cutils::geom_get_circumference(arc.radius, arc.start_angle, arc.end_angle, l) ||
                4.0 * d >= l)
                splitter.Copy(arc);
            else if (is_full_circle(arc))
                split = splitter.CircleTwoGaps(c, arc.radius, arc.start_angle, arc.end_angle);
            else if (l >= length_limit)
                split = splitter.ArcTwoGaps(c, arc.radius, arc.start_angle, arc.end_angle);
            else
                split = splitter.ArcOneGap(c, arc.radius, arc.start_angle, arc.end_angle);
            if (!split)
                return false;
            continue;
        }
        if (i + 1 >= v.size()) { // a point without a partner stays as it is
            splitter.Copy(v[i++]);
            continue;
        }
        const Point s{v[i].x, v[i].y};
        const Point e{v[i + 1].x, v[i + 1].y};
        const double length = distance(s, e);
        bool split = true;
        if (4.0 * d >= length || length >= length_limit) {
            if (length <= length_limit) {
                splitter.Copy(v[i]);
                splitter.Copy(v[i + 1]);
            } else {
                split = splitter.LineTwoGaps(s, e);
            }
        } else {
            split = splitter.LineOneGap(s, e);
        }
        if (!split)
            return false;
        i += 2;
    }
    return true;
}

} // namespace mware
