// Series selection: the chain of lines and arcs of one layer that meet end to end, whatever
// patterns they belong to, found from one picked element through the planar net of the patterns
// joined to it (trace_loop_patterns); and the corner partner of a picked line.

#include "mware/layer_walk.h"
#include "mware/loop_tracing.h"
#include "mware/mware_basis.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/net2_types.h"

#include <algorithm>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

// The start element of a pick: the given one, or for a whole pattern its one element, or the
// middle of three; -1 for other counts.
int start_element(const db_cad2::pattern_type& pattern, int element_index) {
    if (element_index >= 0)
        return static_cast<std::size_t>(element_index) < pattern.edges().size() ? element_index
                                                                                : -1;
    const std::size_t n = pattern.edges().size();
    return n == 1 ? 0 : n == 3 ? 1 : -1;
}

// The walking direction: 1 from the element's first point on when the mouse lies nearer that
// point, else 0; `reverse` turns it. -1 for an element that is neither line nor arc.
int direction_of(const db_cad2::pattern_type& pattern, int element, double x, double y,
                 bool reverse) {
    const geo::dedge2& edge = pattern.edges()[static_cast<std::size_t>(element)];
    geo::dpoint2 first, second;
    if (const geo::dline2* line = boost::get<geo::dline2>(&edge)) {
        first = line->point0();
        second = line->point1();
    } else if (const geo::darc2* arc = boost::get<geo::darc2>(&edge)) {
        first = arc->point0();
        second = arc->point1();
    } else {
        return -1;
    }
    const double d0 = cutils::calc_distance(x, y, first.x(), first.y());
    const double d1 = cutils::calc_distance(x, y, second.x(), second.y());
    const bool nearer_first = d0 < d1;
    return nearer_first != reverse ? 1 : 0;
}

// How far apart two end points may lie and still be taken as one: twice the net's own merging
// distance, so that no pattern the net would join is left out.
constexpr double joining_reach = 2 * TraceLoopNet::point_tolerance();

// The live patterns joined to the one at `start` through end points, directly or over others,
// as positions in storage order: a series never leaves them, so its net needs no other pattern.
// Each end point is looked up in the layer's box tree, so the cost follows the series, not the
// layer.
std::vector<std::uint32_t> joined_patterns(pick_index& index, const db_cad2::layer_type& layer,
                                           std::uint32_t start) {
    const patterns_type& patterns = layer.patterns();
    std::vector<bool> seen(patterns.size(), false);
    std::vector<std::uint32_t> joined{start};
    seen[start] = true;
    std::vector<std::uint32_t> near;
    const auto visit = [&](const geo::dpoint2& p) {
        index.near_point(layer, p.x(), p.y(), joining_reach, near);
        for (const std::uint32_t at : near) {
            if (!seen[at] && is_live(patterns[at].prop())) {
                seen[at] = true;
                joined.push_back(at);
            }
        }
    };
    for (std::size_t k = 0; k < joined.size(); ++k) {
        for (const geo::dedge2& edge : patterns[joined[k]].edges()) {
            if (const geo::dline2* line = boost::get<geo::dline2>(&edge)) {
                visit(line->point0());
                visit(line->point1());
            } else if (const geo::darc2* arc = boost::get<geo::darc2>(&edge)) {
                visit(arc->point0());
                visit(arc->point1());
            }
        }
    }
    std::sort(joined.begin(), joined.end());
    return joined;
}

} // namespace

int mware_basis::TraceSeries(const db_cad2::layer_type& layer, int position, int element,
                             int direction, std::vector<element_reference>& trace) {
    trace.clear();
    if (position < 0 || static_cast<std::size_t>(position) >= layer.patterns().size())
        return 0;
    const std::vector<std::uint32_t> joined =
        joined_patterns(pick_boxes, layer, static_cast<std::uint32_t>(position));
    return trace_loop_patterns(layer, joined, position, element, direction, trace);
}

void mware_basis::AppendTrace(db_cad2::board_type& board, db_cad2::layer_type& layer,
                              const std::vector<element_reference>& trace) {
    for (const element_reference& ref : trace) {
        const auto at = static_cast<std::size_t>(ref.first);
        if (at >= layer.patterns().size())
            continue;
        db_cad2::pattern_type& pattern = layer.patterns()[at];
        const int element = pattern.edges().size() == 1 ? -1 : static_cast<int>(ref.second);
        selected_geoms.push_back(
            handle_entry(board, layer, pattern, static_cast<std::int32_t>(at), element));
        pattern.prop().state |= psPicked;
    }
}

int mware_basis::SelectSeriesByHandle(int& board_handle, int& layer_handle, int& pattern_handle,
                                      int element_index, bool reverse, double& x, double& y,
                                      bool& closed, bool& filled_loop) {
    closed = filled_loop = false;
    auto found = find_layer(CurrentModel(), board_handle, layer_handle);
    if (!found)
        return 0;
    patterns_type& patterns = found.layer->patterns();
    for (std::size_t i = 0; i < patterns.size(); ++i) {
        db_cad2::pattern_type& pattern = patterns[i];
        if (!is_live(pattern.prop()) || static_cast<int>(pattern.prop().Id()) != pattern_handle)
            continue;
        filled_loop = pattern.prop().IsClosed() && pattern.prop().IsFilled();
        const int element = start_element(pattern, element_index);
        if (element < 0)
            return -1;
        const int direction = direction_of(pattern, element, x, y, reverse);
        if (direction < 0)
            return -1;
        std::vector<element_reference> trace;
        closed = TraceSeries(*found.layer, static_cast<int>(i), element, direction, trace) != 0;
        if (trace.empty())
            return 0;
        if (filled_loop) {
            ToggleSelectionByHandle(board_handle, layer_handle, pattern_handle, -1);
            return 1;
        }
        AppendTrace(*found.board, *found.layer, trace);
        return static_cast<int>(trace.size());
    }
    return 0;
}

int mware_basis::ExtendSelectionToSeries(double& x, double& y, bool& closed) {
    if (selected_geoms.size() != 1)
        return 0;
    const selected_geom picked = selected_geoms.front();
    const db_cad2::pattern_type& pattern = *picked.pattern;
    if (picked.element_index == -1 && pattern.edges().size() != 1)
        return 0;
    const int element = picked.element_index == -1 ? 0 : picked.element_index;
    if (static_cast<std::size_t>(element) >= pattern.edges().size())
        return 0;
    const int direction = direction_of(pattern, element, x, y, false);
    if (direction < 0)
        return -1;
    std::vector<element_reference> trace;
    closed = TraceSeries(*picked.layer, picked.position, element, direction, trace) != 0;
    if (trace.empty())
        return 1;
    const int pairs = static_cast<int>(trace.size());
    auto found = find_layer(CurrentModel(), picked.board_handle, picked.layer_handle);
    ClearSelectedGeoms();
    if (!found)
        return 0;
    if (closed && picked.element_index != -1)
        trace.resize(1); // a closed chain from one element: its first pattern, whole
    AppendTrace(*found.board, *found.layer, trace);
    if (closed && picked.element_index != -1)
        selected_geoms.back().element_index = -1;
    return pairs;
}

void mware_basis::PickCornerPartner(int index, double& x, double& y, double& tolerance) {
    ClearTargetGeoms();
    if (candidate_geoms.empty() || index < 0 ||
        static_cast<std::size_t>(index) >= candidate_geoms.size())
        return;
    const selected_geom chosen = candidate_geoms[static_cast<std::size_t>(index)];
    target_geoms.push_back(chosen);
    chosen.pattern->prop().state |= psPicked;
    const auto line_of = [](const selected_geom& c) -> const geo::dline2* {
        const auto& edges = c.pattern->edges();
        const std::size_t e = c.element_index < 0 ? 0 : static_cast<std::size_t>(c.element_index);
        return e < edges.size() ? boost::get<geo::dline2>(&edges[e]) : nullptr;
    };
    const geo::dline2* line = line_of(chosen);
    if (line == nullptr)
        return;
    double best = 360.0;
    std::size_t partner = candidate_geoms.size();
    for (std::size_t i = 0; i < candidate_geoms.size(); ++i) {
        const selected_geom& c = candidate_geoms[i];
        if (i == static_cast<std::size_t>(index) || c.board_handle != chosen.board_handle ||
            c.layer_handle != chosen.layer_handle)
            continue;
        const geo::dline2* other = line_of(c);
        double angle = 0;
        // Parallel lines have no corner: they take no part.
        if (other == nullptr || !GetLinesAngle(*line, *other, angle))
            continue;
        const double degrees = cutils::calc_degree360(angle);
        if (degrees < best) {
            best = degrees;
            partner = i;
        }
    }
    if (partner == candidate_geoms.size())
        return;
    const geo::dline2& other = *line_of(candidate_geoms[partner]);
    // The corner both lines end at, compared exactly; the first equal pair decides.
    const geo::dpoint2 ends[2] = {line->point0(), line->point1()};
    const geo::dpoint2 others[2] = {other.point0(), other.point1()};
    for (const geo::dpoint2& a : ends) {
        for (const geo::dpoint2& b : others) {
            if (a.x() != b.x() || a.y() != b.y())
                continue;
            if (cutils::is_same_point(a.x(), a.y(), x, y, tolerance)) {
                target_geoms.push_back(candidate_geoms[partner]);
                candidate_geoms[partner].pattern->prop().state |= psPicked;
            }
            return;
        }
    }
}

} // namespace mware
