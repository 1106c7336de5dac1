// Cutting one edge of a figure at two points: the part between the points, or the parts
// outside them, goes away depending on which side the figure was picked. The edges before and
// after the cut edge stay as figures of their own.

#include "mware/edge_runs.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/math/constants.h"

#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using point = geo::dpoint2;
using figure = db_cad2::figure_type;
using pattern_type = db_cad2::pattern_type;

// Points closer than this are one point.
constexpr double same_point = 5e-05;

bool near_point(const point& a, const point& b) {
    return std::abs(a.x() - b.x()) < same_point && std::abs(a.y() - b.y()) < same_point;
}

// A straight piece; none when its ends are one point.
void add_line(const point& a, const point& b, std::vector<figure>& out) {
    if (!near_point(a, b))
        out.push_back(edge_figure(geo::dline2(a, b)));
}

bool add_arc(const geo::darc2& arc, const point& a, const point& b, bool clockwise,
             std::vector<figure>& out) {
    geo::darc2 piece;
    if (!geo::make_arc(arc.center, arc.radius, a, b, clockwise ? -1 : 1, piece))
        return false;
    out.push_back(edge_figure(piece));
    return true;
}

// Where the ray from the arc's centre through the point meets the arc, as a parameter along
// the arc (0 at its start, 1 at its end); -1 when it misses the sweep.
double position_on(const geo::darc2& arc, const point& p) {
    double a = 0, t = -1;
    if (!geo::angle(p - arc.center, a) || !geo::arc_parameter(arc.angle0(), arc.angle1(), a, t))
        return -1;
    return t >= 0 && t <= 1 ? t : -1;
}

bool cut_line(const geo::dline2& line, const point& pick, const point& c1, const point& c2,
              std::vector<figure>& out) {
    const point& s = line.point0();
    const point& e = line.point1();
    double fx = 0, fy = 0, dist = 0;
    if (cutils::check_vertline(c1.x(), c1.y(), c2.x(), c2.y(), pick.x(), pick.y(), fx, fy, dist)) {
        add_line(c1, c2, out);
        return true;
    }
    const bool first_nearer = cutils::calc_distance(s.x(), s.y(), c1.x(), c1.y()) <=
                              cutils::calc_distance(s.x(), s.y(), c2.x(), c2.y());
    const point& n = first_nearer ? c1 : c2;
    const point& f = first_nearer ? c2 : c1;
    add_line(s, n, out);
    add_line(f, e, out);
    return true;
}

bool cut_arc(const geo::darc2& arc, const point& pick, point c1, point c2,
             std::vector<figure>& out) {
    if (near_point(c1, arc.center) || near_point(c2, arc.center))
        return false;
    const double s = position_on(arc, pick);
    double u = position_on(arc, c1), v = position_on(arc, c2);
    const double a0 = arc.angle0(), a1 = arc.angle1();
    const double full = usrcl::math::two_pi<double>;
    const bool whole = (a0 == 0 && a1 == full) || (a0 == full && a1 == 0);
    if (!whole) {
        const bool clockwise = a0 > a1;
        if (u > v) {
            std::swap(c1, c2);
            std::swap(u, v);
        }
        if (s >= u && s <= v)
            return add_arc(arc, c1, c2, clockwise, out);
        return add_arc(arc, arc.point0(), c1, clockwise, out) &&
               add_arc(arc, c2, arc.point1(), clockwise, out);
    }
    // A circle stored from 0 to 2 pi is cut clockwise, one stored from 2 pi to 0
    // counter-clockwise: the arc between the cut points that holds the pick.
    const bool clockwise = a0 < a1;
    const bool inside = u >= v ? (s >= v && s <= u) : (s >= u && s <= v);
    const bool outside = u >= v ? ((s >= 0 && s < v) || (s > u && s <= 1))
                                : ((s >= 0 && s < u) || (s > v && s <= 1));
    if (inside)
        return u >= v ? add_arc(arc, c1, c2, clockwise, out) : add_arc(arc, c2, c1, clockwise, out);
    if (outside)
        return u >= v ? add_arc(arc, c2, c1, clockwise, out) : add_arc(arc, c1, c2, clockwise, out);
    out.push_back(edge_figure(arc));
    return true;
}

} // namespace

bool mware_basis::CutEdgeAtPoints(double pick_x, double pick_y, double x1, double y1, double x2,
                                  double y2, const edge_type& edge, std::vector<figure>& out) {
    const point pick(pick_x, pick_y), c1(x1, y1), c2(x2, y2);
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge))
        return cut_arc(*arc, pick, c1, c2, out);
    return cut_line(boost::get<geo::dline2>(edge), pick, c1, c2, out);
}

int mware_basis::CutSegment(double pick_x, double pick_y, double x1, double y1, double x2,
                            double y2, TProp_Cad& props) {
    if (selected_geoms.size() != 1 || selected_geoms[0].pattern == nullptr)
        return cut_done;
    const selected_geom entry = selected_geoms[0];
    pattern_type& source = *entry.pattern;
    const std::size_t n = source.edges().size();
    std::size_t index = 0;
    if (entry.element_index != -1)
        index = static_cast<std::size_t>(entry.element_index);
    else if (n == 3)
        index = 1;
    else if (n > 3)
        return cut_too_many_edges;
    if (index >= n)
        return cut_no_such_edge;
    if (source.prop().IsClosed() && source.prop().IsFilled())
        return cut_filled;
    if (reset_stale_stamps)
        ClearStaleDeleteStamps();

    std::vector<figure> runs;
    edge_type removed;
    if (!split_at_edge(source, index, runs, removed))
        return cut_done;
    std::vector<figure> pieces;
    if (!CutEdgeAtPoints(pick_x, pick_y, x1, y1, x2, y2, removed, pieces))
        return cut_failed;

    std::list<pattern_type> made;
    const auto with_pen = [&](figure f, const Prop_Pattern& prop) {
        pattern_type p =
            entry.pen_index == -1
                ? pattern_type(std::move(f), prop)
                : pattern_type(std::move(f), static_cast<std::uint32_t>(entry.pen_index), prop);
        made.push_back(std::move(p));
    };
    for (figure& piece : pieces)
        with_pen(std::move(piece), Prop_Pattern());
    Prop_Pattern kept = source.prop();
    kept.state &= ~(psPicked | psDeleted | psUndone);
    kept.delete_step = kept.create_step = 0;
    for (figure& run : runs)
        with_pen(std::move(run), kept);

    source.prop().state = (source.prop().state & ~psPicked) | psDeleted;
    if (undo_recording) {
        source.prop().delete_step = static_cast<std::int16_t>(undo_buffer.position);
        RecordUndoUnit(undo_deleted, entry.board_handle, entry.layer_handle,
                       {static_cast<long>(source.prop().Id())});
    }
    if (!made.empty())
        RegisterLayerPatterns(entry.board_handle, entry.layer_handle, made, false);
    EndListedEdit(false);
    RefreshSnapshot(props);
    return cut_done;
}

} // namespace mware
