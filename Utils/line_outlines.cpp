/*
 * Walks the edges of a path in order and emits separate closed pieces that together cover its
 * stroke. Each straight edge becomes four corners plus two side lines; the corners are written out
 * at once, while the side lines are kept so that the next straight edge, or the closing step, can
 * build a mitre from both neighbours. Pieces are gathered in one accumulator, which is flushed
 * after each of them so that they never run together. Edges must be fed in path order, with
 * close() last, because the joints depend on the remembered previous and first edges.
 */
#include "Utils/line_outlines.h"

#include "Utils/mitre_patch.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/edge2.h"

#include <cmath>
#include <utility>

namespace cutils {

using usrcl::geometric::darc2;
using usrcl::geometric::dline2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

namespace {

constexpr double kAxisTolerance = 0.1;
constexpr double kFoldTolerance = 0.01;

using Accumulator = dpolyarc2::arcs_type;

// The piece of one straight edge: its four corners and its two side lines.
struct EdgePiece {
    // The corners run round the quadrilateral in order. Both side lines point from the start end
    // of the piece to its far end, `lower` on the side of smaller x or y for axis-parallel edges.
    dpoint2 corners[4];
    TutilsLine lower;
    TutilsLine upper;
};

TutilsLine side(const dpoint2& a, const dpoint2& b) {
    return TutilsLine(a.x(), a.y(), b.x(), b.y());
}

dpoint2 rotated(double x, double y, double angle) {
    dpoint2 p;
    calc_rotate_point(x, y, angle, p.x(), p.y());
    return p;
}

// The edge's piece, or false for an axis-parallel edge of no length (skipped without a trace).
bool edge_piece(dpoint2 s, dpoint2 e, double w0, double w, int end_mode, EdgePiece& piece) {
    double d = end_mode == kEndsByStartWidth ? w0 : end_mode == kEndsByWidth ? w : 0.0;
    dpoint2* c = piece.corners;
    // Tested before the horizontal case, so an edge short in both directions is handled as
    // vertical, and is skipped when its two y values are exactly equal.
    if (is_same_value(s.x(), e.x(), kAxisTolerance)) {
        if (s.y() == e.y())
            return false;
        // Flipping d keeps both extensions pointing outward when the edge runs downward: from y =
        // 5 to y = 0 with d = 1, the ends land at 6 and -1.
        if (s.y() > e.y())
            d = -d;
        c[0] = dpoint2(s.x() - w0, s.y() - d);
        c[1] = dpoint2(s.x() + w0, s.y() - d);
        c[2] = dpoint2(e.x() + w, e.y() + d);
        c[3] = dpoint2(e.x() - w, e.y() + d);
        piece.lower = side(c[0], c[3]);
        piece.upper = side(c[1], c[2]);
        return true;
    }
    if (is_same_value(s.y(), e.y(), kAxisTolerance)) {
        if (s.x() > e.x())
            d = -d;
        c[0] = dpoint2(s.x() - d, s.y() - w0);
        c[1] = dpoint2(s.x() - d, s.y() + w0);
        c[2] = dpoint2(e.x() + d, e.y() + w);
        c[3] = dpoint2(e.x() + d, e.y() - w);
        piece.lower = side(c[0], c[3]);
        piece.upper = side(c[1], c[2]);
        return true;
    }
    // Inclined: the start half-width goes with the end of smaller x.
    if (s.x() > e.x())
        std::swap(s, e);
    // After the swap the angle lies between -90 and 90 degrees. Turning by -a lays the edge flat
    // with its start on the left, so the widths and extensions become plain x and y offsets that
    // need no sign change for direction; turning by a puts the corners back.
    const double a = std::atan2(e.y() - s.y(), e.x() - s.x());
    dpoint2 r1 = rotated(s.x(), s.y(), -a);
    dpoint2 r2 = rotated(e.x(), e.y(), -a);
    r1.x() -= d;
    r2.x() += d;
    c[0] = rotated(r1.x(), r1.y() + w0, a);
    c[1] = rotated(r2.x(), r1.y() + w, a);
    c[2] = rotated(r2.x(), r2.y() - w, a);
    c[3] = rotated(r1.x(), r2.y() - w0, a);
    piece.upper = side(c[0], c[1]);
    piece.lower = side(c[3], c[2]);
    return true;
}

// The ring sector about an arc edge: the outer arc forward, the inner arc backward. An inner
// radius of zero or less closes the sector at the centre.
void arc_piece(const darc2& arc, double w0, Accumulator& acc) {
    acc.push_back(darc2(arc.center, arc.radius + w0, arc.angle0(), arc.angle1()));
    // With radius 2 and w0 = 0.5 the arcs have radii 2.5 and 1.5; with w0 = 2 the inner arc has no
    // radius left and a single corner at the centre replaces it.
    if (arc.radius - w0 <= 0.0) {
        acc.push_back(usrcl::geometric::corner(arc.center));
        return;
    }
    const dpoint2 p0 = arc.point0();
    const dpoint2 p1 = arc.point1();
    double b0 = 0, b1 = 0;
    // The end points are passed in swapped order, so the inner arc starts beside the end of the
    // outer one and the outline closes into a ring sector.
    calc_se_angles(p1.x(), p1.y(), p0.x(), p0.y(), arc.center.x(), arc.center.y(),
                   !(arc.angle0() > arc.angle1()), b0, b1);
    acc.push_back(darc2(arc.center, arc.radius - w0, b0, b1));
}

// The joint angle at s from the previous edge's start to e; false for a fold-back joint or one
// whose previous start lies on s.
bool joint_angle(const dpoint2& s, const dpoint2& previous_start, const dpoint2& e, double& t) {
    return calc_vector_angle(s.x(), s.y(), previous_start.x(), previous_start.y(), e.x(), e.y(),
                             t) &&
           !is_same_value(t, 0.0, kFoldTolerance);
}

class Outliner {
public:
    Outliner(std::list<dpolyarc2>& pieces, int end_mode) : pieces_(pieces), end_mode_(end_mode) {}

    void arc(const darc2& a, double w0) {
        if (end_mode_ == kButtEnds) {
            arc_piece(a, w0, acc_);
            flush();
        }
        // Cleared even when the arc was outlined: previous_ still describes an older straight
        // edge, and a mitre against it would be put at the wrong joint.
        previous_outlined_ = false;
    }

    void line(std::size_t i, const dline2& l, double w0, double w) {
        EdgePiece piece;
        const dpoint2 s = l.point0();
        const dpoint2 e = l.point1();
        // Leaves before any state changes, so the next straight edge is joined to the one before
        // the skipped edge.
        if (!edge_piece(s, e, w0, w, end_mode_, piece))
            return;
        for (const dpoint2& c : piece.corners)
            acc_.push_back(usrcl::geometric::corner(c));
        flush();
        // Kept for close(). When the path starts with an arc or a skipped edge, has_first_ stays
        // false and no closing corner is made.
        if (i == 0) {
            has_first_ = true;
            first_ = piece;
            first_start_ = s;
            first_end_ = e;
        }
        double t = 0.0;
        // The patch has to come before the assignments below, which overwrite the previous edge it
        // needs.
        if (i > 0 && previous_outlined_ && joint_angle(s, previous_start_, e, t))
            patch(previous_, piece, t);
        previous_ = piece;
        previous_start_ = s;
        last_end_ = e;
        previous_outlined_ = true;
    }

    // The corner piece where a closed path's last edge meets its first.
    void close() {
        double t = 0.0;
        // The path's own closed flag is not consulted: the last straight edge must end exactly on
        // the start of the first, with no arc after it.
        if (has_first_ && previous_outlined_ && last_end_ == first_start_ &&
            joint_angle(first_start_, previous_start_, first_end_, t))
            patch(previous_, first_, t);
    }

private:
    void patch(const EdgePiece& before, const EdgePiece& after, double t) {
        int index = 0;
        double mx = 0, my = 0, ix = 0, iy = 0;
        // Only the vertices added to acc_ are used; the index and the four coordinates are
        // dropped. If no vertex is added, flush() emits nothing.
        make_mitre_patch(before.lower, before.upper, after.lower, after.upper, t, index, acc_, mx,
                         my, ix, iy);
        flush();
    }

    void flush() {
        if (acc_.empty())
            return;
        pieces_.emplace_back(acc_.begin(), acc_.end(), true, true, false);
        acc_.clear();
    }

    std::list<dpolyarc2>& pieces_;
    int end_mode_;
    Accumulator acc_;
    EdgePiece previous_;
    EdgePiece first_;
    dpoint2 previous_start_{0, 0};
    dpoint2 first_start_{0, 0};
    dpoint2 first_end_{0, 0};
    dpoint2 last_end_{0, 0};
    bool has_first_ = false;
    bool previous_outlined_ = false;
};

} // namespace

void polyoutlines(const dpolyarc2& path, std::list<dpolyarc2>& pieces,
                  const double& start_half_width, const double& half_width, const int& end_mode) {
    usrcl::geometric::dedge_list edges;
    usrcl::geometric::edges(path, edges);
    Outliner outliner(pieces, end_mode);
    double w0 = start_half_width;
    for (std::size_t i = 0; i < edges.size(); ++i) {
        // The start width applies to edge 0 alone, whether it is a line or an arc.
        if (i > 0)
            w0 = half_width;
        if (const darc2* a = boost::get<darc2>(&edges[i]))
            outliner.arc(*a, w0);
        else
            outliner.line(i, boost::get<dline2>(edges[i]), w0, half_width);
    }
    outliner.close();
}

} // namespace cutils
