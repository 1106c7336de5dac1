#include "mware/arc_loop_crossing.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/geometric2/chain_area.h"
#include "usrcl/math/constants.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace mware {

namespace {

using point = usrcl::geometric::point2<double>;
using arc = usrcl::geometric::arc2<double>;
using line = usrcl::geometric::line2<double>;

constexpr double smallest = 0.001;

bool within(double t) {
    return t >= 0 && t <= 1;
}

bool usable_arc(const arc& a) {
    return a.radius > smallest && a.radius * (a.angle1() - a.angle0()) >= smallest;
}

bool arc_crosses_line(const arc& a, const line& l) {
    point p1, p2;
    double u1 = 0, u2 = 0, t1 = 0, t2 = 0;
    if (!usrcl::geometric::intersect_arc_line(a, l, p1, p2, u1, u2, t1, t2))
        return false;
    return (within(u1) && within(t1)) || (within(u2) && within(t2));
}

// Where two circles meet: none, or two points (one twice where they touch).
bool circle_crossings(const arc& a, const arc& b, point& q1, point& q2) {
    const double dx = b.center.x() - a.center.x(), dy = b.center.y() - a.center.y();
    const double d = std::hypot(dx, dy);
    if (d == 0 || d > a.radius + b.radius || d < std::fabs(a.radius - b.radius))
        return false;
    const double along = (a.radius * a.radius - b.radius * b.radius + d * d) / (2 * d);
    const double h = std::sqrt(std::max(0.0, a.radius * a.radius - along * along));
    const double mx = a.center.x() + along * dx / d, my = a.center.y() + along * dy / d;
    q1 = point(mx - h * dy / d, my + h * dx / d);
    q2 = point(mx + h * dy / d, my - h * dx / d);
    return true;
}

// The point lies within the arc's sweep.
bool on_arc(const arc& a, const point& q) {
    double angle = 0, t = 0;
    return usrcl::geometric::angle(q - a.center, angle) &&
           usrcl::geometric::arc_parameter(a.angle0(), a.angle1(), angle, t) && within(t);
}

using rect = usrcl::geometric::rect2<double>;

// The axis directions in the order of the quarter turns from angle 0.
constexpr int kQuarterTurns = 4;

rect grown(const rect& r, double margin) {
    return rect(r.corners[0].x() - margin, r.corners[0].y() - margin, r.corners[1].x() + margin,
                r.corners[1].y() + margin);
}

rect segment_box(const point& p, const point& q) {
    return rect(std::min(p.x(), q.x()), std::min(p.y(), q.y()), std::max(p.x(), q.x()),
                std::max(p.y(), q.y()));
}

// The box of the whole circle, which holds every arc on it.
rect circle_box(const arc& a) {
    const double r = std::fabs(a.radius);
    return rect(a.center.x() - r, a.center.y() - r, a.center.x() + r, a.center.y() + r);
}

bool arcs_cross(const arc& a, const arc& b) {
    point q1, q2;
    if (!circle_crossings(a, b, q1, q2))
        return false;
    return (on_arc(a, q1) && on_arc(b, q1)) || (on_arc(a, q2) && on_arc(b, q2));
}

} // namespace

void path_to_polyarc2(const cutils::TutilsPath& path, arc_loop_chain& out) {
    arc_loop_chain::arcs_type vertices;
    vertices.reserve(path.vertices.size());
    for (const cutils::TutilsVertex& v : path.vertices) {
        if (v.arc)
            vertices.push_back(arc(point(v.x, v.y), v.radius, v.start_angle, v.end_angle));
        else
            vertices.push_back(arc(point(v.x, v.y), 0.0, 0.0, 0.0));
    }
    arc_loop_chain chain(vertices, path.closed, path.filled, !path.positive);
    const bool counter_clockwise = usrcl::geometric::area(chain) > 0;
    if (counter_clockwise != path.positive)
        usrcl::geometric::reverse(chain, chain);
    out = chain;
}

rect arc_box(const arc& a, double margin) {
    rect box = segment_box(a.point0(), a.point1());
    if (a.radius < 0) {
        // Such a vertex puts its points opposite its angles; its circle is box enough.
        box = circle_box(a);
    } else if (a.radius > 0) {
        const double quarter = usrcl::math::pi<double> / 2;
        const double low = std::min(a.angle0(), a.angle1()),
                     high = std::max(a.angle0(), a.angle1());
        // Axis direction k lies at k quarter turns; those after the lower angle up to the
        // higher one are swept (one at the lower angle is the end point itself).
        const double first = std::floor(low / quarter) + 1, last = std::floor(high / quarter);
        const point extremes[kQuarterTurns] = {point(a.center.x() + a.radius, a.center.y()),
                                               point(a.center.x(), a.center.y() + a.radius),
                                               point(a.center.x() - a.radius, a.center.y()),
                                               point(a.center.x(), a.center.y() - a.radius)};
        if (last - first + 1 >= kQuarterTurns) {
            box = circle_box(a);
        } else {
            for (double k = first; k <= last; ++k) {
                const long long turn = static_cast<long long>(k) % kQuarterTurns;
                usrcl::geometric::extend(box, extremes[turn < 0 ? turn + kQuarterTurns : turn],
                                         box);
            }
        }
    }
    return grown(box, margin);
}

bool figure_path_box(const db_cad2::figure_type& figure, double margin, rect& out) {
    using figure_type = db_cad2::figure_type;
    // The boxes of the vertices as path_box takes them from the path get_geoms makes: an arc
    // vertex (a radius) by its centre, radius and angles, any other by its point.
    bool started = false;
    rect box;
    const auto add = [&](const rect& piece) {
        if (started)
            usrcl::geometric::unite(box, piece, box);
        else
            box = piece;
        started = true;
    };
    if (const auto* chain = boost::get<figure_type::polyarc_type>(&figure.variant)) {
        for (const arc& a : chain->arcs)
            add(a.radius != 0.0 ? arc_box(arc(point(a.center.x(), a.center.y()), a.radius,
                                              a.angle0(), a.angle1()),
                                          0.0)
                                : rect(a.center.x(), a.center.y(), a.center.x(), a.center.y()));
    } else if (const auto* polygon = boost::get<figure_type::polygon_type>(&figure.variant)) {
        for (const point& p : polygon->points)
            add(rect(p.x(), p.y(), p.x(), p.y()));
    }
    if (!started)
        return false;
    out = grown(box, margin);
    return true;
}

bool path_box(const cutils::TutilsPath& path, double margin, rect& out) {
    if (path.vertices.empty())
        return false;
    bool started = false;
    rect box;
    for (const cutils::TutilsVertex& v : path.vertices) {
        const rect piece =
            v.arc ? arc_box(arc(point(v.x, v.y), v.radius, v.start_angle, v.end_angle), 0.0)
                  : rect(v.x, v.y, v.x, v.y);
        if (started)
            usrcl::geometric::unite(box, piece, box);
        else
            box = piece;
        started = true;
    }
    out = grown(box, margin);
    return true;
}

namespace {

bool long_enough(const line& join) {
    const point d = join.point1() - join.point0();
    return std::hypot(d.x(), d.y()) >= smallest;
}

// The join from vertex i to the next one.
line join_after(const arc_loop_chain& chain, std::size_t i) {
    return line(chain.arcs[i].point1(), chain.arcs[i + 1].point0());
}

// The pieces in the order of the chain: every join and every usable arc (the length of a join
// is only measured when an arc comes near it).
std::vector<chain_piece> pieces_of(const arc_loop_chain& chain) {
    std::vector<chain_piece> pieces;
    const auto& arcs = chain.arcs;
    pieces.reserve(2 * arcs.size());
    for (std::size_t i = 0; i < arcs.size(); ++i) {
        if (i + 1 < arcs.size())
            pieces.push_back({segment_box(arcs[i].point1(), arcs[i + 1].point0()), i, true});
        if (usable_arc(arcs[i]))
            pieces.push_back({circle_box(arcs[i]), i, false});
    }
    return pieces;
}

bool piece_crossed(const arc& a, const arc_loop_chain& chain, const chain_piece& p) {
    if (!p.is_join)
        return arcs_cross(a, chain.arcs[p.vertex]);
    const line join = join_after(chain, p.vertex);
    return long_enough(join) && arc_crosses_line(a, join);
}

} // namespace

chain_pieces::chain_pieces(arc_loop_chain chain)
    : chain_(std::move(chain)), pieces_(pieces_of(chain_)) {}

bool chain_pieces::crossed_by(const arc& a) const {
    // Pieces far from the arc are not tried: a long outline meets a small pad with only a few
    // of its pieces.
    const rect near = arc_box(a, kCrossingBoxMargin);
    const auto crossed = [&](std::size_t k) {
        const chain_piece& p = pieces_[k];
        return rects_meet(near, p.box) && piece_crossed(a, chain_, p);
    };
    // The grid pays for itself only over many arcs: the first few go through the boxes.
    if (queries_ < kArcsBeforeTheGrid) {
        ++queries_;
        for (std::size_t k = 0; k < pieces_.size(); ++k)
            if (crossed(k))
                return true;
        return false;
    }
    if (!grid_) {
        std::vector<rect> boxes;
        boxes.reserve(pieces_.size());
        for (const chain_piece& p : pieces_)
            boxes.push_back(p.box);
        grid_.emplace(boxes);
    }
    return grid_->any_near(near, crossed);
}

bool arcs_cross_pieces(const arc_loop_chain& candidate, const chain_pieces& other) {
    for (const arc& a : candidate.arcs)
        if (usable_arc(a) && other.crossed_by(a))
            return true;
    return false;
}

bool arcs_cross_polyarc2(const arc_loop_chain& candidate, const arc_loop_chain& other) {
    const std::vector<chain_piece> pieces = pieces_of(other);
    for (const arc& a : candidate.arcs) {
        if (!usable_arc(a))
            continue;
        for (const chain_piece& p : pieces)
            if (piece_crossed(a, other, p))
                return true;
    }
    return false;
}

} // namespace mware
