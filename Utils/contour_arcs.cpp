/*
 * Turns a contour into its edge list and walks it once, writing corners for lines, unchanged
 * vertices for longer or rounder arcs and a replacement for short flat ones. One index is shared
 * by the loop and the handlers, because an arc that follows a line may also use up the line after
 * it. An arc at the very start is settled against the last and second edges, and the crossing
 * found there is remembered until the last line is written. The source's flags are put on the
 * finished vertices at the end.
 */
#include "Utils/contour_arcs.h"

#include "Utils/geom_arcs.h"
#include "Utils/geom_lines.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/edge2.h"

#include <cmath>
#include <stdexcept>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dedge_list;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

namespace {

constexpr double kSamePoint = 0.0001;
constexpr double kShortestLine = 0.001;
// With the usual definition of bulge, the tangent of a quarter of the sweep, 0.01 stands for a
// sweep of about 2.3 degrees.
constexpr double kFlatBulge = 0.01;

// Null when the edge is an arc: the pointer form of boost::get reports a mismatch this way, where
// the reference form would throw.
const dline2* line_of(const dedge_list& edges, std::size_t i) {
    return boost::get<dline2>(&edges[i]);
}

double distance(const dpoint2& a, const dpoint2& b) {
    return calc_distance(a.x(), a.y(), b.x(), b.y());
}

bool cross(const dline2& a, const dline2& b, dpoint2& x) {
    return geom_cross_normal_lines(TGeomPointMark(a.point0().x(), a.point0().y()),
                                   TGeomPointMark(a.point1().x(), a.point1().y()),
                                   TGeomPointMark(b.point0().x(), b.point0().y()),
                                   TGeomPointMark(b.point1().x(), b.point1().y()), x.x(), x.y());
}

// Short (below the threshold) and flat (|bulge| <= 0.01). An arc whose ends meet has no bulge
// and is never flat.
bool is_short_flat(const darc2& arc, double threshold) {
    double length = 0.0;
    if (!geom_get_circumference(arc.radius, arc.angle0(), arc.angle1(), length) ||
        length >= threshold)
        return false;
    double sx, sy, ex, ey, bulge = 0.0;
    try {
        geom_advance::get_arc_bulge(arc.center.x(), arc.center.y(), arc.radius, arc.angle0(),
                                    arc.angle1(), sx, sy, ex, ey, bulge);
    } catch (const std::runtime_error&) {
        return false;
    }
    return std::fabs(bulge) <= kFlatBulge;
}

class ShortArcReducer {
public:
    ShortArcReducer(const dedge_list& edges, double threshold)
        : edges_(edges), threshold_(threshold) {}

    int run() {
        const std::size_t n = edges_.size();
        // replace_after_line may advance i_ itself, so the loop has to run on the member and not
        // on a local copy.
        for (i_ = 0; i_ < n; ++i_) {
            if (const dline2* line = line_of(edges_, i_))
                add_line(*line);
            else
                add_arc(boost::get<darc2>(edges_[i_]));
        }
        return crossings_;
    }

    dpolyarc2::arcs_type& vertices() { return vertices_; }

private:
    void corner(const dpoint2& p) { vertices_.push_back(usrcl::geometric::corner(p)); }

    void drop_last() {
        if (!vertices_.empty())
            vertices_.pop_back();
    }

    bool is_last() const { return i_ + 1 == edges_.size(); }

    void add_line(const dline2& line) {
        current_ = line;
        const dpoint2& p0 = line.point0();
        const dpoint2& p1 = line.point1();
        if (is_same_point(p0.x(), p0.y(), p1.x(), p1.y(), kSamePoint))
            return;
        line_before_ = true;
        // When the first arc became a crossing, that crossing is already the last vertex written
        // and stands in for the start of the second edge.
        if (!(i_ == 1 && first_replaced_))
            corner(p0);
        // The last line then ends on that same crossing, so that it meets the second edge there.
        corner(is_last() && first_replaced_ ? first_crossing_ : p1);
    }

    void add_arc(const darc2& arc) {
        if (!is_short_flat(arc, threshold_)) {
            vertices_.push_back(arc);
            return;
        }
        if (line_before_)
            replace_after_line(arc);
        else
            replace_without_line(arc);
    }

    // The short arc follows a line: the lines before and after it meet at their crossing.
    void replace_after_line(const darc2& arc) {
        // Cleared first, so that after an early return the next short arc goes to
        // replace_without_line; only a usable following line sets it again.
        line_before_ = false;
        if (is_last()) {
            close_onto_first(arc);
            return;
        }
        ++i_;
        const dline2* next = line_of(edges_, i_);
        if (!next) {
            corner(arc.point1());
            --i_; // the next arc is examined in its own turn
            return;
        }
        const dpoint2& m0 = next->point0();
        const dpoint2& m1 = next->point1();
        // No crossing is sought with a line this short: it is used up here and only its start
        // point is written.
        if (distance(m0, m1) < kShortestLine) {
            corner(m0);
            return;
        }
        line_before_ = true;
        dpoint2 x;
        if (!cross(current_, *next, x)) {
            corner(m0);
            corner(m1);
        } else {
            // Counted before the distance test, so a crossing that lies too far away to be used
            // still adds one.
            ++crossings_;
            if (distance(m0, x) <= threshold_) {
                // For line, arc, line the vertex dropped is the end of the first line, which now
                // runs on to x. With a threshold of 0.1, a line along y = 0 ending at (1, 0) and a
                // next line from (1.05, 0.05) to (1.05, 1) cross at (1.05, 0). That is 0.05 from
                // the next line's start, so (1, 0) gives way to (1.05, 0).
                drop_last();
                corner(x);
            } else {
                corner(m0);
            }
            corner(m1);
        }
        // The next line is already written and the loop will not visit it, so it has to be
        // recorded here for another short arc right after it.
        current_ = *next;
    }

    // The short arc is the last edge: the first edge closes the chain.
    void close_onto_first(const darc2& arc) {
        const dline2* first = line_of(edges_, 0);
        if (!first) {
            corner(arc.point1());
            return;
        }
        dpoint2 x;
        if (!cross(current_, *first, x)) {
            vertices_.push_back(arc);
            return;
        }
        ++crossings_;
        if (distance(first->point0(), x) <= threshold_) {
            drop_last();
            corner(x);
            corner(first->point0());
        }
    }

    // The short arc does not follow a line: at the start of a chain whose last and second edges
    // are lines it becomes their crossing, elsewhere its chord.
    void replace_without_line(const darc2& arc) {
        const std::size_t n = edges_.size();
        // Only reached from the loop over the edges, so there is at least one and n - 1 is in
        // range; the second edge may still be absent.
        const dline2* last = line_of(edges_, n - 1);
        const dline2* second = n > 1 ? line_of(edges_, 1) : nullptr;
        dpoint2 x;
        if (i_ == 0 && last && second && cross(*last, *second, x) &&
            distance(second->point0(), x) <= threshold_) {
            corner(x);
            first_replaced_ = true;
            first_crossing_ = x;
            ++crossings_;
            return;
        }
        corner(arc.point0());
        corner(arc.point1());
    }

    // Held by reference, so the edge list must outlive the reducer.
    const dedge_list& edges_;
    double threshold_;
    std::size_t i_ = 0;
    dline2 current_{0, 0, 0, 0};
    bool line_before_ = false;
    bool first_replaced_ = false;
    dpoint2 first_crossing_{0, 0};
    int crossings_ = 0;
    dpolyarc2::arcs_type vertices_;
};

} // namespace

int geom_reduce_short_arcs(const dpolyarc2& source, const double& threshold, dpolyarc2& result) {
    dedge_list edges;
    usrcl::geometric::edges(source, edges);
    ShortArcReducer reducer(edges, threshold);
    const int crossings = reducer.run();
    result.assign(reducer.vertices(), source.closed, source.filled, source.negative);
    return crossings;
}

} // namespace cutils
