#include "mware/area_clipping.h"

#include "mware/edge_runs.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>
#include <list>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
const double full_turn = usrcl::math::two_pi<double>;

bool within(double t) {
    return t >= 0 && t <= 1;
}

// Left, top, right and bottom side, each running on round the rectangle.
std::vector<geo::dline2> sides_of(const clip_area& a) {
    return {geo::dline2(point(a.xmin, a.ymin), point(a.xmin, a.ymax)),
            geo::dline2(point(a.xmin, a.ymax), point(a.xmax, a.ymax)),
            geo::dline2(point(a.xmax, a.ymax), point(a.xmax, a.ymin)),
            geo::dline2(point(a.xmax, a.ymin), point(a.xmin, a.ymin))};
}

bool outside(const clip_area& a, const point& p) {
    return !a.holds(p.x(), p.y());
}

bool same_point(const point& a, const point& b) {
    return std::abs(a.x() - b.x()) < 5e-05 && std::abs(a.y() - b.y()) < 5e-05;
}

// A piece without length is no figure.
void keep_line(const point& a, const point& b, std::vector<db_cad2::figure_type>& out) {
    if (!same_point(a, b))
        out.push_back(edge_figure(geo::dline2(a, b)));
}

} // namespace

int clip_segment_by_rect(const point& s, const point& e, const clip_area& area,
                         std::vector<db_cad2::figure_type>& out) {
    const geo::dline2 segment(s, e);
    int count = 0;
    point slot[2];
    double at[2] = {0, 0};
    for (const geo::dline2& side : sides_of(area)) {
        point x;
        double u = 0, v = 0;
        if (!cutils::geom_lines_intersection(segment, side, x, u, v) || !within(u) || !within(v))
            continue;
        // A corner of the rectangle is found on two sides: once the second slot holds a point
        // of its own, the first point found again does not replace it.
        const int k = count == 0 ? 0 : 1;
        if (k == 0 || count == 1 || !same_point(x, slot[0])) {
            slot[k] = x;
            at[k] = u;
        }
        ++count;
    }
    const bool keep_inside = area.keep_inside;
    if (count >= 2) {
        const bool second_first = at[1] <= at[0];
        const point& n = second_first ? slot[1] : slot[0];
        const point& f = second_first ? slot[0] : slot[1];
        if (keep_inside) {
            keep_line(n, f, out);
        } else {
            keep_line(s, n, out);
            keep_line(f, e, out);
        }
    } else if (count == 1) {
        const point& c = slot[0];
        if (outside(area, s)) {
            if (!outside(area, e))
                keep_inside ? keep_line(c, e, out) : keep_line(s, c, out);
        } else {
            keep_inside ? keep_line(s, c, out) : keep_line(c, e, out);
        }
    } else if (keep_inside && !outside(area, s) && !outside(area, e)) {
        keep_line(s, e, out);
    }
    return count;
}

void arc_mid_point(double cx, double cy, double r, double a0, double a1, double& x, double& y) {
    double mid = usrcl::math::pi<double>;
    const bool whole = (a0 == 0 && a1 == full_turn) || (a0 == full_turn && a1 == 0);
    if (!whole) {
        const double c = std::fmod(cutils::calc_degree360(a0), 360.0);
        const double d = std::fmod(cutils::calc_degree360(a1), 360.0);
        double m = (c + d) / 2;
        const bool clockwise = a0 > a1;
        if (!((clockwise && c > d) || (!clockwise && c < d))) {
            m -= 180;
            if (m < 0)
                m += 360;
        }
        mid = cutils::calc_radian(m);
    }
    cutils::calc_arc_point(r, cx, cy, mid, x, y);
}

int clip_arc_by_rect(double cx, double cy, double r, double a0, double a1, const clip_area& area,
                     std::vector<db_cad2::figure_type>& out) {
    const point centre(cx, cy);
    const geo::darc2 arc(centre, r, a0, a1);
    const bool whole = a0 == 0 && a1 == full_turn;
    std::list<TArcMidPoint> marks;
    for (const geo::dline2& side : sides_of(area)) {
        point p[2];
        double u[2], t[2];
        if (!geo::intersect_arc_line(arc, side, p[0], p[1], u[0], u[1], t[0], t[1]))
            continue;
        for (int k = 0; k < 2; ++k) {
            if (!within(u[k]) || !within(t[k]))
                continue;
            marks.push_back({p[k].x(), p[k].y(), whole ? 1 - u[k] : u[k]});
        }
    }
    const int count = static_cast<int>(marks.size());
    marks.sort();
    if (!whole) {
        marks.push_front({arc.point0().x(), arc.point0().y(), 0});
        marks.push_back({arc.point1().x(), arc.point1().y(), 1});
    } else {
        if (marks.empty())
            return 0;
        marks.push_back(marks.front());
    }
    const bool clockwise = whole || a0 > a1;
    for (auto prev = marks.begin(), cur = std::next(prev); cur != marks.end(); ++prev, ++cur) {
        if (std::abs(prev->x - cur->x) < 5e-05 && std::abs(prev->y - cur->y) < 5e-05 &&
            !(whole && count == 1))
            continue; // a crossing on an end point leaves no piece between them
        double b0 = 0, b1 = 0;
        cutils::calc_se_angles(prev->x, prev->y, cur->x, cur->y, cx, cy, clockwise, b0, b1);
        double mx = 0, my = 0;
        arc_mid_point(cx, cy, r, b0, b1, mx, my);
        const bool inside = area.xmin < mx && mx < area.xmax && area.ymin < my && my < area.ymax;
        if (inside == area.keep_inside)
            out.push_back(edge_figure(geo::darc2(centre, r, b0, b1)));
    }
    return count;
}

} // namespace mware
