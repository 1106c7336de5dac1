#include "gcode/machining_plan.h"

#include "mware/height_map.h"
#include "platform/system_info.h"

#include "mware/layer_walk.h"
#include "mware/mware_basis.h"
#include "mware/process_elements.h"
#include "mware/tool_paths.h"
#include "usrcl/geometric2/arc2.h"

#include <boost/variant/get.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

namespace gcode {

namespace geo = usrcl::geometric;

namespace {

// The machining layer types in program order, each with the tool table it takes its tools
// from (the contour table serves both copper sides, so their tools share T numbers).
struct LayerTypeEntry {
    int layer_type;
    int table;
};
constexpr LayerTypeEntry kLayerTypes[] = {
    {kMillTopLayer, 0}, {kMillBottomLayer, 0}, {kDrillLayer, 2}, {kRoutingLayer, 1}};

// Two points closer than this are one point of a path (the files' resolution).
constexpr double kSamePoint = 0.0005;
// A depth a whole number of steps covers within this is not given a further pass.
constexpr double kStepSlack = 1e-9;

const LayerTypeEntry* layer_type_entry(int layer_type) {
    for (const LayerTypeEntry& entry : kLayerTypes)
        if (entry.layer_type == layer_type)
            return &entry;
    return nullptr;
}

// The back side seen from above: mirrored about the line the conditions choose.
class SideMirror {
public:
    SideMirror() = default;
    SideMirror(TMirrorAxis axis, double at) : on_(true), axis_(axis), at_(at) {}

    void point(double& x, double& y) const {
        if (!on_)
            return;
        double& mirrored = axis_ == TMirrorAxis::X ? x : y;
        mirrored = 2 * at_ - mirrored;
    }
    double sweep(double sweep) const { return on_ ? -sweep : sweep; }

private:
    bool on_ = false;
    TMirrorAxis axis_ = TMirrorAxis::X;
    double at_ = 0;
};

double distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// The path of a pattern: its elements as moves from the first element's start.
TPlanPath plan_path(const mware::db_cad2::pattern_type& pattern, const SideMirror& mirror) {
    TPlanPath path;
    const int count = mware::ProcessElementCount(pattern);
    double x = 0, y = 0;
    for (int e = 0; e < count; ++e) {
        const mware::TProcessElement element = mware::ProcessElementOf(pattern, e);
        double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        mware::ElementEnds(element, x0, y0, x1, y1);
        if (e == 0) {
            path.x = x = x0;
            path.y = y = y0;
        }
        if (element.code == mware::kHitElement) {
            path.hit = true;
            break;
        }
        // An element that does not begin where the one before ended is reached by a cut.
        if (distance(x, y, x0, y0) > kSamePoint)
            path.moves.push_back({x0, y0});
        TPlanMove move{x1, y1};
        if (const auto* arc = boost::get<geo::darc2>(&element.edge)) {
            move.arc = true;
            move.cx = arc->center.x();
            move.cy = arc->center.y();
            move.sweep = arc->angle1() - arc->angle0();
        }
        path.moves.push_back(move);
        x = x1;
        y = y1;
    }
    path.closed = !path.hit && distance(path.x, path.y, x, y) <= kSamePoint;
    mirror.point(path.x, path.y);
    for (TPlanMove& move : path.moves) {
        mirror.point(move.x, move.y);
        mirror.point(move.cx, move.cy);
        move.sweep = mirror.sweep(move.sweep);
    }
    return path;
}

// The depth of a tool whose entry gives none, by what the layer machines.
double default_depth(const TGcodeConditions& conditions, int layer_type) {
    switch (layer_type) {
    case kDrillLayer:
        return conditions.drill_depth;
    case kRoutingLayer:
        return conditions.routing_depth;
    default:
        return conditions.contour_depth;
    }
}

// The Z of each pass: one at the depth, or equal steps no deeper than the conditions' step.
std::vector<double> pass_levels(double depth, bool stepped, double step) {
    const int passes =
        stepped ? std::max(1, static_cast<int>(std::ceil(depth / step - kStepSlack))) : 1;
    std::vector<double> levels;
    for (int k = 1; k <= passes; ++k)
        levels.push_back(-depth * k / passes);
    return levels;
}

double tool_diameter(const mware::db_cad2::board_type& board, int pen) {
    const std::vector<cutils::TAperture>& apertures = board.prop().apertures;
    if (pen < 0 || static_cast<std::size_t>(pen) >= apertures.size())
        return 0.0;
    return apertures[static_cast<std::size_t>(pen)].size1;
}

std::string tool_text(const std::string& layer, int tool) {
    return layer + ": tool " + std::to_string(tool);
}

// The box of a pattern's elements, united into `box`.
void extend_box(const mware::db_cad2::pattern_type& pattern, std::optional<geo::drect2>& box) {
    const int count = mware::ProcessElementCount(pattern);
    for (int e = 0; e < count; ++e) {
        const mware::TProcessElement element = mware::ProcessElementOf(pattern, e);
        geo::drect2 part;
        if (const auto* arc = boost::get<geo::darc2>(&element.edge);
            arc && element.code == mware::kArcElement) {
            geo::rect_hull(*arc, part);
        } else {
            double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            mware::ElementEnds(element, x0, y0, x1, y1);
            geo::normalised(geo::drect2(x0, y0, x1, y1), part);
        }
        if (box)
            geo::unite(*box, part, *box);
        else
            box = part;
    }
}

// The box of every live pattern of the live layers of the types.
std::optional<geo::drect2> layers_box(const mware::db_cad2& model,
                                      std::initializer_list<int> layer_types) {
    std::optional<geo::drect2> box;
    for (const auto& board : model.boards()) {
        if (!mware::is_live(board.prop()))
            continue;
        for (const auto& layer : board.layers()) {
            if (!mware::is_live(layer.prop()) ||
                std::find(layer_types.begin(), layer_types.end(), layer.prop().layer_type) ==
                    layer_types.end())
                continue;
            for (const auto& pattern : layer.patterns())
                if (mware::is_live(pattern.prop()))
                    extend_box(pattern, box);
        }
    }
    return box;
}

class Planner {
public:
    Planner(const mware::mware_basis& db, const TProgramJob& job) : db_(db), job_(job) {
        params_ = job.params;
        params_.rapid_speed = job.conditions.rapid_speed;
        params_.default_drill_depth = job.conditions.drill_depth;
        if (job.side == TBoardSide::Back) {
            result_.plan.mirror_at = MirrorCoordinate(db, job.conditions);
            mirror_ = SideMirror(job.conditions.mirror_axis, result_.plan.mirror_at);
        }
    }

    TPlanResult Run() {
        for (const TProgramLayer& layer : job_.layers)
            if (!PlanLayer(layer))
                return result_;
        result_.layer.clear();
        result_.tool = -1;
        if (result_.plan.tools.empty()) {
            result_.status = TPlanStatus::NothingToMachine;
            result_.message = "The chosen layers have nothing to machine.";
        }
        for (const TPlanTool& tool : result_.plan.tools)
            result_.plan.seconds += tool.seconds;
        return result_;
    }

private:
    bool Fail(TPlanStatus status, const std::string& message) {
        result_.status = status;
        result_.message = message;
        return false;
    }

    bool PlanLayer(const TProgramLayer& layer) {
        const auto found =
            mware::find_layer(db_.main_model, layer.board_handle, layer.layer_handle);
        const LayerTypeEntry* type = layer_type_entry(layer.layer_type);
        result_.layer = layer.name;
        if (!found || type == nullptr)
            return Fail(TPlanStatus::LayerMissing,
                        "The layer " + layer.name + " is no machining layer of the document.");
        std::vector<mware::TToolPInfo> records;
        mware::CollectToolPaths(*found.layer, records);
        mware::EstimateProcessTime(params_, layer.layer_type, records);
        for (const mware::TToolPInfo& record : records) {
            if (record.paths.empty())
                continue;
            if (record.skip == 1) {
                result_.plan.skipped.push_back(tool_text(layer.name, record.tool));
                continue;
            }
            result_.tool = record.tool;
            if (record.tool < 0 || !mware::HasToolParams(params_, layer.layer_type, record.tool))
                return Fail(TPlanStatus::ToolMissing, "Tool " + std::to_string(record.tool) +
                                                          " of " + layer.name +
                                                          " is not in the machine's tool table.");
            result_.plan.tools.push_back(
                PlanTool(*found.board, *found.layer, layer, *type, record));
        }
        return true;
    }

    TPlanTool PlanTool(const mware::db_cad2::board_type& board,
                       const mware::db_cad2::layer_type& layer, const TProgramLayer& entry,
                       const LayerTypeEntry& type, const mware::TToolPInfo& record) {
        TPlanTool tool;
        const auto number = numbers_.emplace(std::make_pair(type.table, record.tool),
                                             static_cast<int>(numbers_.size()) + 1);
        tool.number = number.first->second;
        tool.layer_type = entry.layer_type;
        tool.tool = record.tool;
        tool.layer_name = entry.name;
        tool.diameter = tool_diameter(board, record.tool);
        tool.params = mware::EffectiveToolParams(params_, entry.layer_type, record.tool);
        if (tool.params.depth <= 0)
            tool.params.depth = default_depth(job_.conditions, entry.layer_type);
        const bool drill = entry.layer_type == kDrillLayer;
        tool.peck = drill && tool.params.step;
        tool.levels =
            drill ? std::vector<double>{-tool.params.depth}
                  : pass_levels(tool.params.depth, tool.params.step, job_.conditions.step_down);
        const double passes = static_cast<double>(tool.levels.size());
        const double waits = params_.head_down_time + params_.head_up_time;
        for (const mware::TPInfor& info : record.paths) {
            const auto& pattern = layer.patterns()[static_cast<std::size_t>(info.object_index)];
            tool.paths.push_back(plan_path(pattern, mirror_));
            tool.cut_length += info.cut_length * passes;
            // The estimate holds one pass; each further pass cuts the path again.
            tool.seconds += info.seconds;
            if (!info.hit && tool.params.feed_speed > 0)
                tool.seconds +=
                    (passes - 1) * (info.cut_length / (tool.params.feed_speed / 60.0) + waits);
        }
        return tool;
    }

    const mware::mware_basis& db_;
    const TProgramJob& job_;
    mware::TToolParamSet params_;
    SideMirror mirror_;
    std::map<std::pair<int, int>, int> numbers_;
    TPlanResult result_;
};

} // namespace

TPlanResult PlanMachining(const mware::mware_basis& db, const TProgramJob& job) {
    if (job.height_map) {
        if (const mware::height_map_problem problem = job.height_map->validate()) {
            TPlanResult refused;
            refused.status = TPlanStatus::HeightMapIncomplete;
            refused.message = mware::describe(problem, platform::GetUserPrimaryLangID());
            return refused;
        }
    }
    return Planner(db, job).Run();
}

std::vector<TToolTotal> ToolTotals(const TMachiningPlan& plan) {
    std::vector<TToolTotal> totals;
    std::map<int, std::size_t> by_number;
    for (const TPlanTool& tool : plan.tools) {
        const auto entry = by_number.emplace(tool.number, totals.size());
        if (entry.second)
            totals.push_back({tool.number, tool.layer_name, tool.diameter, 0.0, 0.0});
        TToolTotal& total = totals[entry.first->second];
        total.cut_length += tool.cut_length;
        total.seconds += tool.seconds;
    }
    return totals;
}

int MachiningLayerOrder(int layer_type) {
    switch (layer_type) {
    case kMillTopLayer:
    case kMillBottomLayer:
        return 0;
    case kDrillLayer:
        return 1;
    case kRoutingLayer:
        return 2;
    default:
        return -1;
    }
}

std::vector<TProgramLayer> MachiningLayers(const mware::TProp_Cad& props) {
    std::vector<TProgramLayer> layers;
    for (const mware::Prop_Board& board : props.boards) {
        if (!mware::is_live(board))
            continue;
        for (const mware::Prop_Layer& layer : board.layer_props)
            if (mware::is_live(layer) && MachiningLayerOrder(layer.layer_type) >= 0 &&
                layer.live_pattern_count > 0)
                layers.push_back({board.handle, layer.handle, layer.layer_type, layer.name});
    }
    std::stable_sort(
        layers.begin(), layers.end(), [](const TProgramLayer& a, const TProgramLayer& b) {
            if (MachiningLayerOrder(a.layer_type) != MachiningLayerOrder(b.layer_type))
                return MachiningLayerOrder(a.layer_type) < MachiningLayerOrder(b.layer_type);
            return a.layer_type < b.layer_type;
        });
    return layers;
}

std::vector<TProgramLayer> SideLayers(const std::vector<TProgramLayer>& layers, TBoardSide side) {
    const int other_copper = side == TBoardSide::Front ? kMillBottomLayer : kMillTopLayer;
    std::vector<TProgramLayer> chosen;
    for (const TProgramLayer& layer : layers)
        if (layer.layer_type != other_copper)
            chosen.push_back(layer);
    return chosen;
}

double MirrorCoordinate(const mware::mware_basis& db, const TGcodeConditions& conditions) {
    if (!conditions.mirror_at_centre)
        return conditions.mirror_at;
    std::optional<geo::drect2> box = layers_box(db.main_model, {kRoutingLayer});
    if (!box)
        box = layers_box(db.main_model,
                         {kMillTopLayer, kMillBottomLayer, kDrillLayer, kRoutingLayer});
    if (!box)
        return 0.0;
    return conditions.mirror_axis == TMirrorAxis::X ? (box->corner0().x() + box->corner1().x()) / 2
                                                    : (box->corner0().y() + box->corner1().y()) / 2;
}

} // namespace gcode
