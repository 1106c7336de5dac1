#include "mware/drill_flash_matching.h"

#include "Utils/inch_factor.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace mware {

namespace {

constexpr int kFlashesOnly = 2;

// A run of flashes of one aperture, or of hits of one tool: its size and lower-left corner.
struct PointGroup {
    int number = -1; // pen index or tool number
    std::size_t count = 0;
    double min_x = 0;
    double min_y = 0;

    void add(double x, double y) {
        min_x = count == 0 ? x : std::min(min_x, x);
        min_y = count == 0 ? y : std::min(min_y, y);
        ++count;
    }
};

std::string number_text(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

void log_groups(cutils::TDetectionLog* log, const char* title,
                const std::vector<PointGroup>& groups) {
    if (log == nullptr)
        return;
    log->Write(title);
    for (const PointGroup& group : groups)
        log->Write(" index/num " + std::to_string(group.number) + " / " +
                   std::to_string(group.count) + " minx:miny = (" + number_text(group.min_x) + ":" +
                   number_text(group.min_y));
}

std::vector<PointGroup> flash_groups(const mware_basis::object_list& flashes) {
    std::vector<PointGroup> groups;
    for (const auto& [pen, path] : flashes) {
        if (groups.empty() || groups.back().number != pen) {
            groups.emplace_back();
            groups.back().number = pen;
        }
        for (const cutils::TutilsVertex& v : path.vertices)
            groups.back().add(v.x, v.y);
    }
    return groups;
}

std::vector<PointGroup> tool_groups(const std::vector<std::vector<cutils::TDrillPoint>>& runs,
                                    const std::vector<int>& tool_indexes,
                                    const std::vector<cutils::TAperture>& tools) {
    std::vector<PointGroup> groups;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (runs[i].empty())
            continue;
        PointGroup group;
        const int index = tool_indexes[i];
        group.number = index >= 0 && static_cast<std::size_t>(index) < tools.size()
                           ? tools[static_cast<std::size_t>(index)].number
                           : index;
        for (const cutils::TDrillPoint& p : runs[i])
            group.add(p.x(), p.y());
        groups.push_back(group);
    }
    return groups;
}

} // namespace

void TDrillFlashMatching::ClearFlashCache() {
    flash_objects_.clear();
    flash_points_.clear();
    matcher_.reset();
}

bool TDrillFlashMatching::FillFlashCache(int board_handle, int layer_handle) {
    if (flash_objects_.empty()) {
        int elements = 0;
        if (!database_.GetLayerObjectsEx(board_handle, layer_handle, kFlashesOnly, flash_objects_,
                                         elements)) {
            flash_objects_.clear();
            return false;
        }
    }
    if (!matcher_) {
        flash_points_.clear();
        for (const auto& object : flash_objects_)
            for (const cutils::TutilsVertex& v : object.second.vertices)
                flash_points_.emplace_back(v.x, v.y);
        matcher_ = std::make_unique<cutils::TPointMatcher>(flash_points_);
    }
    return true;
}

int TDrillFlashMatching::ScoreDrillAgainstFlashes(int board_handle, int layer_handle,
                                                  const cutils::TNCDrill& drill, double& score) {
    if (!FillFlashCache(board_handle, layer_handle))
        return kDrillMatchNoFlashes;
    cutils::TNCDrill copy = drill;
    std::vector<cutils::TDrillPoint> positions;
    copy.GetHitPositions(cutils::MillimetreFactor(copy.Param().inch), positions);
    if (positions.empty())
        return kDrillMatchNoDrillPositions;
    score = matcher_->Share(positions);
    return kDrillMatchDone;
}

int TDrillFlashMatching::FindDrillOffset(int board_handle, int layer_handle,
                                         const cutils::TNCDrill& drill, double& offset_x,
                                         double& offset_y, double& best_score,
                                         cutils::TDetectionLog* log) {
    if (!FillFlashCache(board_handle, layer_handle))
        return kDrillMatchNoFlashes;
    const std::vector<PointGroup> flashes = flash_groups(flash_objects_);

    cutils::TNCDrill copy = drill;
    const cutils::TDrillParam& param = drill.Param();
    const double scale = cutils::MillimetreFactor(param.inch);
    std::vector<std::vector<cutils::TDrillPoint>> runs;
    std::vector<int> tool_indexes;
    copy.GetHitPositionsByTool(scale, runs, tool_indexes);
    const std::vector<PointGroup> tools = tool_groups(runs, tool_indexes, copy.Tools());
    if (tools.empty())
        return kDrillMatchNoDrillPositions;
    std::vector<cutils::TDrillPoint> positions;
    for (const auto& run : runs)
        positions.insert(positions.end(), run.begin(), run.end());

    log_groups(log, "Souce GERBER", flashes);
    log_groups(log, "Drill data", tools);

    // A change of the format's offset moves the hits by that change in drill units, turned
    // with the mirror; the candidates are scored by moving the hits read with the present one.
    const double to_drill_units = param.inch ? kInchesPerMillimetre : 1.0;
    const double mirror_x = param.mirror_x ? -1.0 : 1.0;
    const double mirror_y = param.mirror_y ? -1.0 : 1.0;
    bool found = false;
    double best_x = 0, best_y = 0, best = 0;
    for (const PointGroup& flash : flashes)
        for (const PointGroup& tool : tools) {
            const double dx = (flash.min_x - tool.min_x) * to_drill_units;
            const double dy = (flash.min_y - tool.min_y) * to_drill_units;
            const double score = matcher_->ShareMoved(positions, dx * scale, dy * scale);
            if (!found || score >= best) {
                found = true;
                best = score;
                best_x = param.offset_x + dx * mirror_x;
                best_y = param.offset_y + dy * mirror_y;
            }
        }
    if (!found)
        return kDrillMatchNoCandidate;
    offset_x = best_x;
    offset_y = best_y;
    best_score = best;
    return kDrillMatchDone;
}

bool KeepNearerValue(double candidate, double target, double& kept) {
    if (std::fabs(candidate - target) > std::fabs(kept - target))
        return false;
    kept = candidate;
    return true;
}

} // namespace mware
