// The pick: every pattern, and every element of a pattern, that a click hits within the
// tolerance becomes a candidate with its pick kind and distance. Only the patterns whose boxes
// lie near the point are looked at (pick_index).

#include "mware/aperture_pens.h"
#include "mware/figure_hit_test.h"
#include "mware/figure_reference.h"
#include "mware/hit_tests.h"
#include "mware/layer_walk.h"
#include "mware/mware_basis.h"

#include "Utils/utils_math.h"

#include "usrcl/geometric2/chain_conversion.h"

#include <algorithm>

namespace mware {

namespace {

namespace geo = usrcl::geometric;
using chain_type = db_cad2::figure_type::polyarc_type;

// Pick kinds (indexes into the label table).
enum : int {
    pick_flash = 2,
    pick_segment = 4,
    pick_element = 5,
    pick_closed_segment = 11,
    pick_region = 12,
    pick_point = 17,
    pick_text = 18
};

bool edge_mode(int mode) {
    return mode == 0 || mode == 1 || mode == 3 || mode == 4 || mode == 9 || mode == 12;
}
bool area_mode(int mode) {
    return mode == 0 || mode == 1 || mode == 12;
}
bool point_mode(int mode) {
    return mode == 0 || mode == 2 || mode == 11;
}

// What the tests found out about one pattern.
struct pattern_hit {
    int kind = 0;
    int companion = pick_element;
    bool companion_wanted = true;
    int element_count = 1;
    std::vector<int> elements;
    std::vector<double> distances;
};

// The point test of a pattern without outline elements; false when it is not hit.
bool point_hit(const db_cad2::pattern_type& pattern, const figure_type* pen, int mode, double x,
               double y, double reach, pattern_hit& hit) {
    double px = 0, py = 0, angle = 0;
    int style = -1;
    const int figure_kind = get_figure_reference(pattern.figure(), px, py, angle, style);
    const bool has_point =
        figure_kind == figure_circle || figure_kind == figure_flash || figure_kind == figure_text;
    const double d = has_point ? cutils::calc_distance(px, py, x, y) : 0;
    if (pen != nullptr) {
        if (mode == 11)
            return false;
        if (const auto* round = boost::get<geo::circle2<double>>(pen)) {
            // A group or auxiliary figure has no point to measure from: not hit.
            if (!has_point || !(round->radius + reach > d))
                return false;
        }
        hit.kind = pick_flash;
        hit.elements = {-1};
        hit.distances = {d};
        return true;
    }
    if (mode == 2)
        return false;
    if (figure_kind == figure_flash) {
        if (mode == 11 || !(d < reach))
            return false;
        hit.kind = pick_point;
        hit.elements = {-1};
        hit.distances = {d};
        return true;
    }
    if (figure_kind == figure_text) {
        hit.kind = pick_text;
        hit.elements = {-1};
        hit.distances = {0};
        return true;
    }
    return false;
}

} // namespace

int mware_basis::PickCandidates(double& x, double& y, double& tolerance, int mode,
                                bool skip_selected) {
    int result = 0;
    double reach = tolerance;
    std::vector<std::uint32_t> positions;
    for (db_cad2::board_type& board : CurrentModel().boards()) {
        for (db_cad2::layer_type& layer : board.layers()) {
            if (!is_live(layer.prop()) || !layer.prop().visible)
                continue;
            pick_boxes.near_point(layer, x, y, tolerance, positions);
            // The voids near the point: a click in a hole of a region does not hit the region.
            std::vector<chain_type> voids;
            for (const std::uint32_t at : positions) {
                const db_cad2::pattern_type& p = layer.patterns()[at];
                if (is_live(p.prop()) && !p.prop().IsPositive())
                    geo::transform_to_polyarc2s(p.figure(), voids);
            }
            std::vector<std::uint16_t> groups; // of the regions hit
            const std::size_t first_of_layer = candidate_geoms.size();
            std::int32_t last_pen = -1;
            for (const std::uint32_t at : positions) {
                db_cad2::pattern_type& pattern = layer.patterns()[at];
                const Prop_Pattern& prop = pattern.prop();
                if (!is_live(prop) || !prop.IsPositive())
                    continue; // voids are never candidates
                std::int32_t pen_index = -1;
                const figure_type* pen = pattern_pen(board, pattern, pen_index);
                if (pen == nullptr) {
                    last_pen = -1;
                } else if (pen_index != last_pen) {
                    reach = pen_pick_tolerance(*pen, tolerance, draw_style);
                    last_pen = pen_index;
                }
                pattern_hit hit;
                double px = 0, py = 0, angle = 0;
                int style = -1;
                const bool has_edges =
                    !pattern.edges().empty() ||
                    get_figure_reference(pattern.figure(), px, py, angle, style) == figure_chain;
                if (has_edges) {
                    if (!edge_mode(mode))
                        continue;
                    const bool lines_only = mode == 3;
                    hit.companion_wanted = mode != 3 && mode != 9;
                    if (hit_test_edges(pattern, x, y, reach, lines_only, hit.element_count,
                                       hit.distances, hit.elements))
                        hit.kind = hit.element_count == 1 ? pick_element : pick_segment;
                    if (hit.kind == 0 && prop.IsClosed()) {
                        double d = 0;
                        int area_kind = 0;
                        if (!area_mode(mode) ||
                            !hit_test_region(x, y, reach, prop.GroupNo(), pattern.figure(), voids,
                                             d, area_kind))
                            continue;
                        hit.kind = pick_region;
                        hit.elements = {-1};
                        hit.distances = {d};
                    }
                    if (hit.kind == 0)
                        continue;
                    if (prop.IsClosed()) {
                        if ((mode == 3 || mode == 4) && hit.element_count != 1)
                            continue;
                        if (hit.kind != pick_region)
                            hit.kind = pick_closed_segment;
                        hit.companion = pick_region;
                        if (mode != 9)
                            groups.push_back(prop.GroupNo());
                        if (mode == 12 && !prop.IsFilled())
                            continue;
                    }
                } else if (!point_mode(mode) || !point_hit(pattern, pen, mode, x, y, reach, hit)) {
                    continue;
                }
                if (skip_selected && (prop.state & psPicked) != 0)
                    continue;
                for (std::size_t i = 0; i < hit.elements.size(); ++i) {
                    selected_geom entry(layer, pattern, hit.kind, pen_index, pen,
                                        board.prop().handle, layer.prop().handle,
                                        static_cast<std::int32_t>(prop.Id()), prop.GroupNo());
                    entry.position = static_cast<std::int32_t>(at);
                    entry.element_index = hit.elements[i];
                    entry.distance = hit.distances[i];
                    candidate_geoms.push_back(std::move(entry));
                }
                const bool segment_kind =
                    hit.kind == pick_segment || hit.kind == pick_closed_segment;
                if (hit.element_count == 1 || !segment_kind) {
                    candidate_geoms.back().element_index = -1;
                } else if (hit.companion_wanted) {
                    selected_geom whole = candidate_geoms.back();
                    whole.kind = hit.companion;
                    whole.element_index = -1;
                    whole.distance = hit.distances.front();
                    candidate_geoms.push_back(std::move(whole));
                }
                if (candidate_geoms.size() > static_cast<std::size_t>(candidate_limit)) {
                    candidate_geoms.clear();
                    return 2;
                }
                result = 1;
            }
            AttachRegionVoids(layer, groups, first_of_layer);
        }
    }
    return result;
}

// The voids of each region hit: live, closed, negative patterns of the layer with the region's
// group number, by handle, in storage order. They lie within the region, so only the patterns
// whose boxes meet the regions' boxes are looked at.
void mware_basis::AttachRegionVoids(db_cad2::layer_type& layer,
                                    const std::vector<std::uint16_t>& groups, std::size_t first) {
    if (groups.empty())
        return;
    double xmin = 0, ymin = 0, xmax = 0, ymax = 0;
    bool any = false;
    for (std::size_t i = first; i < candidate_geoms.size(); ++i) {
        geo::rect2<double> box;
        const selected_geom& c = candidate_geoms[i];
        if (!c.pattern->prop().IsClosed() || !c.pattern->get_rect_hull(box))
            continue;
        xmin = any ? std::min(xmin, box.corner0().x()) : box.corner0().x();
        ymin = any ? std::min(ymin, box.corner0().y()) : box.corner0().y();
        xmax = any ? std::max(xmax, box.corner1().x()) : box.corner1().x();
        ymax = any ? std::max(ymax, box.corner1().y()) : box.corner1().y();
        any = true;
    }
    if (!any)
        return;
    std::vector<std::uint32_t> positions;
    pick_boxes.meeting_window(layer, xmin, ymin, xmax, ymax, positions);
    std::vector<std::uint16_t> done;
    for (const std::uint16_t group : groups) {
        if (std::find(done.begin(), done.end(), group) != done.end())
            continue;
        done.push_back(group);
        for (const std::uint32_t at : positions) {
            const Prop_Pattern& p = layer.patterns()[at].prop();
            if (!is_live(p) || p.IsPositive() || !p.IsClosed() || p.GroupNo() != group)
                continue;
            for (std::size_t i = first; i < candidate_geoms.size(); ++i)
                if (candidate_geoms[i].group_number == group)
                    candidate_geoms[i].void_handles.push_back(static_cast<std::int32_t>(p.Id()));
        }
    }
}

} // namespace mware
