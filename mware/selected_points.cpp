// Particular points of what is selected: where two selected elements cross, where a selected
// element starts and ends, which end of a picked segment lies away from the pick, the cursor
// snap to the grid, the mark points and the geometry, the snap onto the one selected element,
// and summaries of the selection.

#include "mware/entry_element.h"
#include "mware/mware_basis.h"

#include "Utils/geom_advanced.h"
#include "Utils/utils_math.h"

#include "usrcl/geometric2/angle.h"
#include "usrcl/geometric2/arc_line_intersection.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr double full_turn = usrcl::math::kTwoPi;
// Snap codes: indexes into the label table.
constexpr int snap_grid = 20;
constexpr int snap_first_mark = 22; // design datum; then grid datum, CAM points 1 to 4
constexpr int snap_other_mark = 28;
// The first six marks have codes of their own and later ones share one: index 0 gives 22, index 5
// gives 27, index 6 and up give 28.
constexpr int fixed_marks = 6;
constexpr int snap_free = -1;
// Snap modes of the main window's snap box.
enum : int { mode_grid = 0, mode_point = 1, mode_free = 2, mode_auto = 3, mode_on_line = 4 };

// The element an entry names; element index -1 is edge 0. Null for a pattern without one.
const geo::dedge2* entry_edge(const selected_geom& entry) {
    const auto& edges = entry.pattern->edges();
    const std::size_t index =
        entry.element_index < 0 ? 0 : static_cast<std::size_t>(entry.element_index);
    return index < edges.size() ? &edges[index] : nullptr;
}

geo::dpoint2 arc_end(const geo::darc2& arc, double angle) {
    double x = 0, y = 0;
    cutils::calc_arc_point(arc.radius, arc.center.x(), arc.center.y(), angle, x, y);
    return geo::dpoint2(x, y);
}

// One grid coordinate: the origin reduced into the first cell, then the nearest multiple.
double grid_coordinate(double value, double origin, double pitch) {
    // The pitch must be above 0, which SnapToGrid checks first. Take value 7.3, origin 12 and
    // pitch 5: the origin reduces to 2, (7.3 - 2) / 5 + 0.5 is 1.56 and rounds down to 1, so the
    // result is 2 + 5 = 7. A value halfway between two grid lines goes to the higher one.
    const double first = origin - std::floor(origin / pitch) * pitch;
    return first + std::floor((value - first) / pitch + 0.5) * pitch;
}

// The element's point nearest to (x, y) appended with code 10, whatever its distance.
bool nearest_on(const geo::dedge2& edge, double x, double y,
                std::vector<std::pair<double, double>>& points, std::vector<int>& kinds) {
    if (const geo::dline2* line = boost::get<geo::dline2>(&edge))
        return cutils::snap_line_perpendicular(*line, x, y, cutils::kNoSnapLimit, points, kinds);
    if (const geo::darc2* arc = boost::get<geo::darc2>(&edge))
        return cutils::snap_arc_perpendicular(*arc, x, y, cutils::kNoSnapLimit, points, kinds);
    return false;
}

// A grid without pitch leaves the coordinate as it is.
double round_to_pitch(double v, double pitch) {
    // Halves go up, also below 0: with pitch 1, 2.5 becomes 3 and -2.5 becomes -2.
    return pitch > 0 ? pitch * std::floor(v / pitch + 0.5) : v;
}

// The snap work lists into the caller's lists; the work lists are left empty.
void hand_over(std::vector<std::pair<double, double>>& work_points, std::vector<int>& work_kinds,
               std::vector<std::pair<double, double>>& points, std::vector<int>& kinds) {
    // After the swaps the work lists hold the caller's former contents, so they are cleared; the
    // next snap appends to them and relies on finding them empty.
    points.swap(work_points);
    kinds.swap(work_kinds);
    work_points.clear();
    work_kinds.clear();
}

} // namespace

// Needs exactly two entries, each with an edge; otherwise the result is 0 and no point is written.
// Two lines give one point at most, so they never write x2 and y2. A line is handed over before an
// arc whatever the order of selection.
int mware_basis::GetSelectedObjectsCPoints(double& x1, double& y1, double& x2, double& y2) const {
    if (selected_geoms.size() != 2)
        return 0;
    const geo::dedge2* a = entry_edge(selected_geoms[0]);
    const geo::dedge2* b = entry_edge(selected_geoms[1]);
    if (a == nullptr || b == nullptr)
        return 0;
    const geo::dline2* line_a = boost::get<geo::dline2>(a);
    const geo::dline2* line_b = boost::get<geo::dline2>(b);
    if (line_a != nullptr && line_b != nullptr)
        return cutils::geom_segment_cross(*line_a, *line_b, x1, y1) ? 1 : 0;
    if (line_a != nullptr)
        return cutils::geom_segment_arc_cross(*line_a, boost::get<geo::darc2>(*b), x1, y1, x2, y2);
    const geo::darc2& arc_a = boost::get<geo::darc2>(*a);
    // An arc record with radius and angles 0 is a bare point and has no curve to cross.
    if (arc_a.radius == 0 && arc_a.angle0() == 0 && arc_a.angle1() == 0)
        return 0;
    if (line_b != nullptr)
        return cutils::geom_segment_arc_cross(*line_b, arc_a, x1, y1, x2, y2);
    return cutils::geom_arc_pair_cross(boost::get<geo::darc2>(*b), arc_a, x1, y1, x2, y2);
}

int mware_basis::GetSelectedObjectsEPoints(double& x1, double& y1, double& x2, double& y2) const {
    if (selected_geoms.size() != 1)
        return 0;
    return GetSelectedObjectsEPoints1(0, 0, x1, y1, x2, y2);
}

// Start and end of one entry's element, taken from the list that list_number names: 0 selected, 1
// target, 2 registered, 3 unselected, 4 candidate geometries. A bad list number or index gives 0
// without touching the outputs.
int mware_basis::GetSelectedObjectsEPoints1(int list_number, int index, double& x1, double& y1,
                                            double& x2, double& y2) const {
    const std::vector<selected_geom>* lists[] = {&selected_geoms, &target_geoms, &registered_geoms,
                                                 &unselected_geoms, &candidate_geoms};
    if (list_number < 0 || list_number > 4)
        return 0;
    const std::vector<selected_geom>& list = *lists[list_number];
    if (index < 0 || static_cast<std::size_t>(index) >= list.size())
        return 0;
    const geo::dedge2* edge = entry_edge(list[static_cast<std::size_t>(index)]);
    if (edge == nullptr)
        return 0;
    if (const geo::dline2* line = boost::get<geo::dline2>(edge)) {
        x1 = line->point0().x();
        y1 = line->point0().y();
        x2 = line->point1().x();
        y2 = line->point1().y();
        return 1;
    }
    const geo::darc2& arc = boost::get<geo::darc2>(*edge);
    const geo::dpoint2 start = arc_end(arc, arc.angle0());
    const geo::dpoint2 end = arc_end(arc, arc.angle1());
    x1 = start.x();
    y1 = start.y();
    x2 = end.x();
    y2 = end.y();
    const double a0 = arc.angle0(), a1 = arc.angle1();
    // A full circle and a bare point have no two distinct ends, so the result is 0, although the
    // coordinates above have been written. The angles are compared exactly; a sweep just short of
    // a full turn counts as an open arc.
    const bool full_circle =
        arc.radius != 0 && ((a0 == 0 && a1 == full_turn) || (a0 == full_turn && a1 == 0));
    const bool bare_point = arc.radius == 0 && a0 == 0 && a1 == 0;
    return full_circle || bare_point ? 0 : 1;
}

// Appends each mark near the cursor, so several can come out of one call. The tolerance applies to
// x and y separately, which makes the catch area a square and not a circle.
bool mware_basis::SnapToMarkPoints(double x, double y, double tolerance) {
    bool any = false;
    for (std::size_t i = 0; i < mark_points.size(); ++i) {
        const geo::dpoint2& p = mark_points[i].label.point();
        if (!cutils::is_same_value(p.x(), x, tolerance) ||
            !cutils::is_same_value(p.y(), y, tolerance))
            continue;
        snap_points.emplace_back(p.x(), p.y());
        snap_kinds.push_back(i < fixed_marks ? snap_first_mark + static_cast<int>(i)
                                             : snap_other_mark);
        any = true;
    }
    return any;
}

// Appends one point and one kind in either branch, so a grid snap can't come up empty. The negated
// comparisons also send a pitch that is not a number to the cursor branch, away from the division
// in grid_coordinate.
void mware_basis::SnapToGrid(double x, double y) {
    // Far outside any board the grid has no point: the cursor stands for it.
    if (std::abs(x) > 1e7 || std::abs(y) > 1e7 || !(grid.pitch_x > 0) || !(grid.pitch_y > 0)) {
        snap_points.emplace_back(x, y);
    } else {
        snap_points.emplace_back(grid_coordinate(x, grid.origin_x, grid.pitch_x),
                                 grid_coordinate(y, grid.origin_y, grid.pitch_y));
    }
    snap_kinds.push_back(snap_grid);
}

// Runs the snaps of the current mode into the work lists snap_points and snap_kinds and hands
// these over at the end. Snaps add to one another: in automatic mode the grid point follows what
// SnapAtPoint left there, and the marks come last.
bool mware_basis::GetSnapPoints(double x, double y, double tolerance,
                                std::vector<std::pair<double, double>>& points,
                                std::vector<int>& kinds) {
    points.clear();
    kinds.clear();
    candidate_geoms.clear();
    bool found = true;
    switch (snap_mode) {
    case mode_grid:
        SnapToGrid(x, y);
        break;
    case mode_point:
        found = SnapAtPoint(x, y, tolerance, 0);
        // The mark snap stands before the ||, so it runs even when SnapAtPoint has already found
        // something.
        if (show_mark_points)
            found = SnapToMarkPoints(x, y, tolerance) || found;
        break;
    case mode_auto:
        // The results are ignored here: the grid supplies a point in any case, so found stays
        // true.
        SnapAtPoint(x, y, tolerance, 0);
        SnapToGrid(x, y);
        if (show_mark_points)
            SnapToMarkPoints(x, y, tolerance);
        break;
    case mode_on_line:
        found = SnapAtPoint(x, y, tolerance, 1);
        break;
    default:
        snap_points.emplace_back(x, y);
        snap_kinds.push_back(snap_free);
        break;
    }
    hand_over(snap_points, snap_kinds, points, kinds);
    return found;
}

// Gives the end of the element farther from the pick. kind is 0 for a line; for an arc it is 1
// when the angle rises along the arc starting from the returned end, 2 when it falls. An empty
// selection returns false without a write, a closed pattern returns false with kind -1.
bool mware_basis::GetFarEndOfSelected(double pick_x, double pick_y, int& kind, double& x, double& y,
                                      double& center_x, double& center_y) const {
    if (selected_geoms.empty())
        return false;
    const selected_geom& entry = selected_geoms.front();
    const geo::dedge2* edge = entry_element(entry, false);
    if (edge == nullptr)
        return false;
    if (entry.pattern->prop().IsClosed()) {
        kind = -1;
        return false;
    }
    if (const geo::dline2* line = boost::get<geo::dline2>(edge)) {
        kind = 0;
        const double d0 =
            cutils::calc_distance(pick_x, pick_y, line->point0().x(), line->point0().y());
        const double d1 =
            cutils::calc_distance(pick_x, pick_y, line->point1().x(), line->point1().y());
        const geo::dpoint2 far = d1 > d0 ? line->point1() : line->point0();
        x = far.x();
        y = far.y();
        return true;
    }
    const geo::darc2& arc = boost::get<geo::darc2>(*edge);
    kind = arc.angle0() < arc.angle1() ? 1 : 2;
    center_x = arc.center.x();
    center_y = arc.center.y();
    double u1 = 0, u2 = 0, t1 = 0, t2 = 0;
    // An arc is judged by the half of its sweep that faces the pick, not by distances: the ray
    // from the centre through the pick is crossed with the arc, u being the place along the sweep
    // and t the place along the ray.
    const geo::dline2 ray(arc.center, geo::dpoint2(pick_x, pick_y));
    if (!geo::intersect_arc_line_params(arc, ray, u1, u2, t1, t2))
        return true; // on the centre, or no sweep: the point stays as it was
    // The crossing on the pick's side of the centre.
    const double w = t1 >= 0 ? u1 : u2;
    double angle = 0;
    // The pick faces the first half, so the far end is angle1 and the direction turns round. On an
    // arc from 0 to 90 degrees, a pick towards 30 degrees gives w = 1/3, the end at 90 degrees and
    // kind 2.
    if (w > 0 && w <= 0.5) {
        angle = arc.angle1();
        kind = kind == 1 ? 2 : 1;
    } else if (w > 0.5 && w <= 1) {
        angle = arc.angle0();
    } else {
        return false;
    }
    cutils::calc_arc_point(arc.radius, arc.center.x(), arc.center.y(), angle, x, y);
    return true;
}

// An empty selection returns 0 and leaves every output as it was. board_handle is written only
// when all entries share one board. No pen (-1) counts as a pen of its own: entries with pens 2
// and -1 set both several_pens and without_pen.
int mware_basis::GetSelectionBoardsAndPens(bool& several_boards, int& board_handle,
                                           bool& several_pens, bool& without_pen) const {
    if (selected_geoms.empty())
        return 0;
    std::vector<int> boards, pens;
    without_pen = false;
    for (const selected_geom& entry : selected_geoms) {
        if (std::find(boards.begin(), boards.end(), entry.board_handle) == boards.end())
            boards.push_back(entry.board_handle);
        if (std::find(pens.begin(), pens.end(), entry.pen_index) == pens.end())
            pens.push_back(entry.pen_index);
        without_pen = without_pen || entry.pen_index == -1;
    }
    several_boards = boards.size() > 1;
    if (!several_boards)
        board_handle = boards.front();
    several_pens = pens.size() != 1;
    return 1;
}

bool mware_basis::GetSelectedKind(int index, int& kind) const {
    if (index < 0 || static_cast<std::size_t>(index) >= selected_geoms.size())
        return false;
    kind = selected_geoms[static_cast<std::size_t>(index)].pattern->prop().Kind();
    return true;
}

bool mware_basis::SnapOnSelectedElement(double& x, double& y, double& tolerance,
                                        std::vector<std::pair<double, double>>& points,
                                        std::vector<int>& kinds) {
    if (selected_geoms.size() != 1)
        return false;
    points.clear();
    kinds.clear();
    candidate_geoms.clear();
    const geo::dedge2* edge = entry_element(selected_geoms.front(), false);
    if (edge == nullptr)
        return false;
    bool found = false;
    // Snaps as usual first, then moves each found point onto the element. The found points are
    // swapped out to local lists, which empties the work lists for nearest_on to fill.
    const auto onto_snap_points = [&](int flag) {
        if (!SnapAtPoint(x, y, tolerance, flag))
            return false;
        std::vector<std::pair<double, double>> near_points;
        std::vector<int> near_kinds, kept_kinds;
        near_points.swap(snap_points);
        near_kinds.swap(snap_kinds);
        // nearest_on appends a kind of its own for each point; kept_kinds collects the snap's
        // kinds in the same order, so that it can replace them and stay parallel to the points.
        for (std::size_t i = 0; i < near_points.size(); ++i)
            if (nearest_on(*edge, near_points[i].first, near_points[i].second, snap_points,
                           snap_kinds))
                kept_kinds.push_back(near_kinds[i]);
        snap_kinds = kept_kinds; // each point says which snap point it came from
        return true;
    };
    switch (snap_mode) {
    case mode_grid:
        // Rounded to the pitches; the grid origin plays no part here.
        found = nearest_on(*edge, round_to_pitch(x, grid.pitch_x), round_to_pitch(y, grid.pitch_y),
                           snap_points, snap_kinds);
        break;
    case mode_point:
        found = onto_snap_points(0);
        break;
    case mode_free:
        found = nearest_on(*edge, x, y, snap_points, snap_kinds);
        break;
    case mode_auto:
        // The cursor itself is projected only when SnapAtPoint reports nothing.
        found = onto_snap_points(0) || nearest_on(*edge, x, y, snap_points, snap_kinds);
        break;
    case mode_on_line:
        found = onto_snap_points(1);
        break;
    default:
        snap_points.emplace_back(x, y);
        snap_kinds.push_back(snap_free);
        break;
    }
    hand_over(snap_points, snap_kinds, points, kinds);
    return found;
}

} // namespace mware
