#include "mware/auto_drills.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "usrcl/math/pi.h"

#include <algorithm>
#include <cmath>
#include <list>
#include <utility>

namespace mware {

namespace {

namespace geo = usrcl::geometric;

constexpr double length_epsilon = 1e-6;
constexpr double full_turn = 2.0 * usrcl::math::kPi;

// A hole of the source layer: its centre and diameter, and the pattern it comes from.
struct source_hole {
    geo::dpoint2 centre;
    double diameter = 0.0;
    std::uint32_t id = 0;
};

// A hole from a flash of a circular pen, or from a closed dark chain that begins with a full
// circle; false for any other pattern.
bool hole_of(const db_cad2::pattern_type& pattern, source_hole& hole) {
    const auto& variant = pattern.figure().variant;
    if (const auto* flash = boost::get<db_cad2::figure_type::flush_type>(&variant)) {
        const auto* pen = pattern.pen();
        const auto* circle = pen ? boost::get<geo::circle2<double>>(&pen->figure()) : nullptr;
        if (!circle)
            return false;
        hole.centre = flash->point;
        hole.diameter = 2.0 * circle->radius;
        return true;
    }
    const auto* chain = boost::get<db_cad2::figure_type::polyarc_type>(&variant);
    if (!chain || !chain->closed || chain->negative || chain->arcs.empty())
        return false;
    const auto& first = chain->arcs.front();
    if (first.radius <= 0.0 || first.angle0() != 0.0 ||
        std::fabs(first.angle1() - full_turn) > 1e-9)
        return false;
    hole.centre = first.center;
    hole.diameter = 2.0 * first.radius;
    return true;
}

// A closed dark figure other than a hole, copied to the large-hole layer from drill artwork.
bool closed_dark_figure(const db_cad2::pattern_type& pattern) {
    const auto* chain = boost::get<db_cad2::figure_type::polyarc_type>(&pattern.figure().variant);
    return chain && chain->closed && !chain->negative;
}

struct layer_ref {
    int board = 0;
    int layer = 0;
    TCadBoardType board_type = 0;
    explicit operator bool() const { return layer != 0; }
};

struct assignment_layers {
    layer_ref source; // the first layer marked as source
    layer_ref target; // the last layer marked as large-hole target
    layer_ref drill;  // the last layer of the last drill board
    const Prop_Board* drill_board = nullptr;
};

assignment_layers find_assignment_layers(const TProp_Cad& props) {
    assignment_layers found;
    for (const Prop_Board& board : props.boards) {
        if (board.board_type == tbDrill && !board.layer_props.empty()) {
            found.drill_board = &board;
            found.drill = {board.handle, board.layer_props.back().handle, board.board_type};
        }
        for (const Prop_Layer& layer : board.layer_props) {
            if (layer.layer_type == tcDrillSource && !found.source)
                found.source = {board.handle, layer.handle, board.board_type};
            else if (layer.layer_type == tcLargeHoleTarget)
                found.target = {board.handle, layer.handle, board.board_type};
        }
    }
    return found;
}

db_cad2::pattern_type hit_pattern(const geo::dpoint2& centre, int aperture) {
    Prop_Pattern prop;
    prop.SetKind(psKindFlash);
    return db_cad2::pattern_type(
        db_cad2::figure_type(db_cad2::figure_type::flush_type(centre, 0.0, false)),
        static_cast<std::uint32_t>(aperture), prop);
}

db_cad2::pattern_type circle_pattern(const source_hole& hole) {
    const db_cad2::figure_type::polyarc_type chain(
        geo::darc2(hole.centre, hole.diameter / 2.0, 0.0, full_turn), true, true, false);
    return db_cad2::pattern_type(db_cad2::figure_type(chain), Prop_Pattern());
}

} // namespace

std::vector<drill_tool> sorted_drill_tools(const std::vector<cutils::TAperture>& table) {
    std::vector<drill_tool> tools;
    for (std::size_t i = 0; i < table.size(); ++i)
        if (table[i].kind == cutils::apCircle && table[i].size1 != 0.0)
            tools.push_back({table[i].size1, static_cast<int>(i)});
    std::stable_sort(tools.begin(), tools.end(), [](const drill_tool& a, const drill_tool& b) {
        return a.diameter < b.diameter;
    });
    return tools;
}

std::size_t choose_drill_tool(const std::vector<drill_tool>& tools, double diameter, double minus,
                              double plus) {
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (tools[i].diameter - minus <= diameter + length_epsilon &&
            diameter <= tools[i].diameter + plus + length_epsilon)
            return i;
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < tools.size(); ++i)
        if (tools[i].diameter < diameter)
            chosen = i;
    return chosen;
}

int MakeAutoDrills(mware_basis& db, double minus, double plus, double max_diameter,
                   bool select_sources, TProp_Cad& props) {
    const assignment_layers layers = find_assignment_layers(props);
    if (!layers.source)
        return static_cast<int>(auto_drill_result::no_source);
    const std::vector<drill_tool> tools = layers.drill_board
                                              ? sorted_drill_tools(layers.drill_board->apertures)
                                              : std::vector<drill_tool>();
    if (tools.empty())
        return static_cast<int>(auto_drill_result::no_tools);

    using pattern_type = db_cad2::pattern_type;
    std::list<pattern_type> hits, large;
    std::vector<std::uint32_t> converted;
    const auto source =
        find_layer(std::as_const(db.main_model), layers.source.board, layers.source.layer);
    const bool drill_artwork = layers.source.board_type == tbDrillArtwork;
    for (const pattern_type& pattern : source.layer->patterns()) {
        if (!is_live(pattern.prop()))
            continue;
        source_hole hole;
        hole.id = pattern.prop().Id();
        if (!hole_of(pattern, hole)) {
            if (layers.target && drill_artwork && closed_dark_figure(pattern)) {
                pattern_type copy(pattern.figure(), Prop_Pattern());
                large.push_back(std::move(copy));
                converted.push_back(hole.id);
            }
            continue;
        }
        if (hole.diameter <= max_diameter + length_epsilon) {
            const drill_tool& tool = tools[choose_drill_tool(tools, hole.diameter, minus, plus)];
            hits.push_back(hit_pattern(hole.centre, tool.aperture));
            converted.push_back(hole.id);
        } else if (layers.target) {
            large.push_back(circle_pattern(hole));
            converted.push_back(hole.id);
        }
    }

    if (!hits.empty())
        db.RegisterLayerPatterns(layers.drill.board, layers.drill.layer, hits, false);
    if (!large.empty())
        db.RegisterLayerPatterns(layers.target.board, layers.target.layer, large, false);
    if (select_sources)
        for (const std::uint32_t id : converted)
            db.SelectPatternByHandles(layers.source.board, layers.source.layer,
                                      static_cast<int>(id), false);
    db.InvalidatePickIndex();
    db.RefreshSnapshot(props);
    return static_cast<int>(auto_drill_result::done);
}

} // namespace mware
