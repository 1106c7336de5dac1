#include "Utils/polygon_measures.h"

#include "Utils/geom_arcs.h"

#include "usrcl/geometric2/bean2.h"
#include "usrcl/geometric2/oval2.h"

#include <algorithm>
#include <cmath>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

namespace {

// The angle under which the polygon winds around p: about +-2 pi inside, about 0 outside.
// Edges that p lies on (between or at their ends) add nothing and set on_edge.
double winding_angle(const dpoint2& p, const std::vector<dpoint2>& polygon, bool& on_edge) {
    double sum = 0.0;
    on_edge = false;
    const std::size_t n = polygon.size();
    for (std::size_t j = 0; j < n; ++j) {
        const dpoint2 u = polygon[j] - p;
        const dpoint2 v = polygon[(j + 1) % n] - p;
        const double dot = geom_dot(u.x(), u.y(), v.x(), v.y());
        const double cross = geom_cross(u.x(), u.y(), v.x(), v.y());
        if (cross != 0.0 || dot > 0.0)
            sum += geom_direction_angle(dot, cross);
        else
            on_edge = true;
    }
    return sum;
}

// Where the angle of an edge seen from p lies within rounding of a half turn (a cross under
// some 3e-16 of a negative dot rounds the angle to -pi, which geom_direction_angle turns into
// +pi), the side of the cut the angle ends on need not be that of the edge's end: there the
// angle itself is asked.
constexpr double kNearHalfTurn = 1e-14;
// Below this in both dot and cross the angle's vector length may underflow to 0, and
// geom_direction_angle then gives no angle: the sum is no longer whole turns.
constexpr double kUnderflowing = 1e-150;

// The side of the angles' cut at a half turn that w lies on: above the x axis, or on it to the
// left (the half turn itself), against below it or on it to the right.
bool above_cut(const dpoint2& w) {
    return w.y() > 0.0 || (w.y() == 0.0 && w.x() < 0.0);
}

// The direction of w in (-pi, pi], on the cut's sides as above_cut takes them.
double cut_direction(const dpoint2& w) {
    return w.y() == 0.0 && w.x() < 0.0 ? kPi : std::atan2(w.y(), w.x());
}

// How winding_turns could answer.
enum class Winding {
    turns,   // the count of turns is the sum's
    on_edge, // p lies on an edge: the sum of the other edges' angles is near a half turn
    unsure,  // a product is not finite or an angle underflows: only the sum answers
};

// winding_angle's sum in whole turns, without an arc tangent on most edges. Each edge's angle is
// the change of direction from u to v plus a whole number of turns, and the changes telescope
// around the polygon, so the sum is those whole numbers' sum within rounding. An edge adds a
// turn where its angle carries the direction across the cut at a half turn: counter-clockwise
// from above to below, or clockwise back; near a half turn the angle decides it. The sum then
// passes a half turn exactly when the count is not 0.
Winding winding_turns(const dpoint2& p, const std::vector<dpoint2>& polygon, int& turns) {
    turns = 0;
    const std::size_t n = polygon.size();
    if (n == 0)
        return Winding::turns;
    dpoint2 u = polygon[0] - p;
    for (std::size_t j = 0; j < n; ++j) {
        const dpoint2 v = (j + 1 < n ? polygon[j + 1] : polygon[0]) - p;
        // geom_dot and geom_cross, as winding_angle computes them.
        const double dot = u.x() * v.x() + u.y() * v.y();
        const double cross = u.x() * v.y() - u.y() * v.x();
        if (cross == 0.0 && !(dot > 0.0))
            return Winding::on_edge;
        if (!std::isfinite(dot) || !std::isfinite(cross) ||
            (std::fabs(dot) < kUnderflowing && std::fabs(cross) < kUnderflowing))
            return Winding::unsure;
        if (dot < 0.0 && std::fabs(cross) < -kNearHalfTurn * dot) {
            const double change = cut_direction(v) - cut_direction(u);
            turns += static_cast<int>(
                std::lround((geom_direction_angle(dot, cross) - change) / (2.0 * kPi)));
        } else if (above_cut(u) != above_cut(v)) {
            if (cross > 0.0 && above_cut(u))
                ++turns;
            else if (cross < 0.0 && above_cut(v))
                --turns;
        }
        u = v;
    }
    return Winding::turns;
}

// Whether winding_angle's sum passes a half turn, and whether p lies on an edge.
bool sum_winds_around(const dpoint2& p, const std::vector<dpoint2>& polygon, bool& on_edge) {
    const double sum = winding_angle(p, polygon, on_edge);
    return sum <= -kPi || sum >= kPi;
}

// The outline as a closed path of point and arc vertices, ending at its own start.
TutilsPath path_of(const dpolyarc2& outline) {
    TutilsPath path;
    for (const darc2& v : outline.arcs) {
        TutilsVertex vertex(v.center.x(), v.center.y());
        if (v.radius != 0.0)
            vertex =
                TutilsVertex(v.center.x(), v.center.y(), v.angle0(), v.angle1(), v.radius, true);
        path.vertices.push_back(vertex);
    }
    if (!outline.arcs.empty()) {
        const darc2& first = outline.arcs.front();
        const dpoint2 start = first.radius == 0.0 ? first.center : first.point0();
        path.vertices.emplace_back(start.x(), start.y());
    }
    return path;
}

dpoint2 arc_end(const TutilsVertex& v) {
    return dpoint2(v.x + v.radius * std::cos(v.end_angle), v.y + v.radius * std::sin(v.end_angle));
}

bool is_arc(const TutilsVertex& v) {
    return v.arc && v.radius > 0.0;
}

// How far outside the polygon's box a point must lie for the box to answer for it, as a share of
// the box's larger side: an edge's angle seen from the point is then no near half turn (that
// needs the point within some 1e-14 of the box's size of the edge's line), so the walk of the
// edges counts no turn for it and finds it on no edge. Nearer, the walk's rounding may count one,
// and the walk answers.
constexpr double kBoxMarginShare = 1e-12;
// The least margin, in units: beyond it an edge's dot and cross products cannot both underflow
// (kUnderflowing), which would leave the answer to the sum of the angles.
constexpr double kBoxMarginLeast = 1e-60;

// The polygon's bounding box grown by the margin above, which tells most points outside the
// polygon without a walk of its edges, with the walk's own answer for them. Not `usable` where a
// corner is not finite: the walk alone then answers (its unsure case).
struct PolygonBox {
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool usable = false;

    explicit PolygonBox(const std::vector<dpoint2>& polygon) {
        if (polygon.empty())
            return;
        xmin = xmax = polygon[0].x();
        ymin = ymax = polygon[0].y();
        bool finite = true;
        for (const dpoint2& c : polygon) {
            finite = finite && std::isfinite(c.x()) && std::isfinite(c.y());
            xmin = std::min(xmin, c.x());
            xmax = std::max(xmax, c.x());
            ymin = std::min(ymin, c.y());
            ymax = std::max(ymax, c.y());
        }
        if (!finite)
            return;
        const double margin =
            std::max(kBoxMarginShare * std::max(xmax - xmin, ymax - ymin), kBoxMarginLeast);
        xmin -= margin;
        ymin -= margin;
        xmax += margin;
        ymax += margin;
        usable = true;
    }

    bool outside(const dpoint2& p) const {
        return usable && (p.x() < xmin || p.x() > xmax || p.y() < ymin || p.y() > ymax);
    }
};

} // namespace

int geom_check_figure_in(const std::vector<dpoint2>& tested, const std::vector<dpoint2>& polygon,
                         bool strict) {
    bool some_inside = false;
    bool all_inside = true;
    bool on_edges = false;
    // (A pour's thousands of vertices tested against a pad's few edges are nearly all outside
    // the pad's box: the box answers for them, not a walk of the edges for each.)
    const PolygonBox box(polygon);
    for (const dpoint2& p : tested) {
        // (Once one vertex is inside and another is not, the rest cannot change the answer.)
        if (some_inside && !all_inside)
            break;
        if (box.outside(p)) {
            if (strict)
                return kNoneInside;
            all_inside = false;
            continue;
        }
        int turns = 0;
        bool on_edge = false;
        bool inside = false;
        switch (winding_turns(p, polygon, turns)) {
        case Winding::turns:
            inside = turns != 0;
            break;
        case Winding::on_edge:
            // Such a vertex clears all-inside; whether the other edges' angles still place it
            // inside matters only when no other vertex is: it is asked last.
            if (strict)
                return kNoneInside;
            all_inside = false;
            on_edges = true;
            continue;
        case Winding::unsure:
            inside = sum_winds_around(p, polygon, on_edge);
            break;
        }
        // A vertex on an edge never leaves all-inside set, but the other edges' angles may still
        // place it inside.
        if (on_edge) {
            if (strict)
                return kNoneInside;
            all_inside = false;
        }
        if (inside) {
            some_inside = true;
        } else {
            if (strict)
                return kNoneInside;
            all_inside = false;
        }
    }
    for (std::size_t k = 0; k < tested.size() && on_edges && !some_inside; ++k) {
        int turns = 0;
        bool on_edge = false;
        if (!box.outside(tested[k]) && winding_turns(tested[k], polygon, turns) == Winding::on_edge)
            some_inside = sum_winds_around(tested[k], polygon, on_edge);
    }
    if (!some_inside)
        return kNoneInside;
    return all_inside ? kAllInside : kSomeInside;
}

double geom_path_area(const TutilsPath& path) {
    const std::vector<TutilsVertex>& v = path.vertices;
    double area = 0.0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        const TutilsVertex& a = v[i];
        const TutilsVertex& b = v[(i + 1) % v.size()];
        area += 0.5 * (a.x * b.y - a.y * b.x);
    }
    return area;
}

void geom_stroke_outlines(const TutilsPath& path, const double& width,
                          std::vector<TutilsPath>& outlines) {
    const std::vector<TutilsVertex>& v = path.vertices;
    if (v.empty())
        return;
    const double half = width * 0.5;
    dpoint2 running = is_arc(v[0]) ? arc_end(v[0]) : dpoint2(v[0].x, v[0].y);
    for (std::size_t i = 1; i < v.size(); ++i) {
        if (is_arc(v[i])) {
            const darc2 arc(dpoint2(v[i].x, v[i].y), v[i].radius, v[i].start_angle, v[i].end_angle);
            outlines.push_back(
                path_of(usrcl::geometric::dbean2(arc, half, true, false, true, true).polyarc()));
            running = arc.point1();
        } else {
            const dpoint2 next(v[i].x, v[i].y);
            outlines.push_back(path_of(
                usrcl::geometric::doval2(running, next, half, true, false, true, true).polyarc()));
            running = next;
        }
    }
}

} // namespace cutils
