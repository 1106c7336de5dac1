#include "mware/process_time.h"

#include "Utils/land_edges.h"
#include "mware/machine_tool_tables.h"
#include "mware/motion_time.h"
#include "mware/process_time_view.h"
#include "mware/tool_paths.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace geo = usrcl::geometric;

namespace {

constexpr int kContourTable = 0, kOutlineTable = 1, kDrillTable = 2;

// The tools of a table by number; `feed` gives an entry's feed speed (drills have none).
template <class Entries, class Feed>
std::vector<TToolParams> tools_of(const Entries& entries, Feed feed) {
    std::vector<TToolParams> tools;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        TToolParams& tool = tools.emplace_back();
        tool.tool = static_cast<int>(i);
        tool.feed_speed = feed(entries[i]);
        tool.descent_speed = entries[i].DescentSpeed2;
        tool.depth = entries[i].Depth;
        tool.skip = entries[i].Skip == 1;
        tool.step = entries[i].Step == 1;
        tool.spindle_speed = entries[i].SpindleSpeed;
        tool.pocket = entries[i].AtcNo;
    }
    return tools;
}

std::vector<TToolParams> mill_tools(const std::array<MillToolEntry, kMillToolCount>& entries) {
    return tools_of(entries, [](const MillToolEntry& entry) { return entry.FeedSpeed; });
}

double distance(double x0, double y0, double x1, double y1) {
    return std::hypot(x1 - x0, y1 - y0);
}

// Millimetres per minute into millimetres per second; a speed of 0 or below moves nothing.
double per_second(double speed) {
    return speed > 0 ? speed / 60.0 : 0;
}

double travel_time(double length, double speed) {
    const double rate = per_second(speed);
    return rate > 0 ? length / rate : 0;
}

// One move as the machine makes it: at most at the set's speed limit, speeding up and braking.
double move_time(const TToolParamSet& set, double length, double speed) {
    const double limited = set.xy_speed_limit > 0 ? std::min(speed, set.xy_speed_limit) : speed;
    return MotionSeconds(length, limited, set.xy_acceleration);
}

// The cutting of a path: its moves one by one, or its whole length as one move.
double cut_time(const TToolParamSet& set, const TPInfor& path, double feed_speed) {
    if (path.moves.empty())
        return move_time(set, path.cut_length, feed_speed);
    double seconds = 0;
    for (const double length : path.moves)
        seconds += move_time(set, length, feed_speed);
    return seconds;
}

// A drill hit: the plunge the machine makes, or the tool's own where the set has no machine.
double hit_time(const TToolParamSet& set, const TToolParams& tool) {
    return set.hit_wait >= 0 ? set.head_down_time + set.hit_wait + set.head_up_time
                             : DrillHitTime(tool);
}

} // namespace

void FillToolParamSet(const TMachineToolTables& tables, TToolParamSet& set) {
    const std::vector<TToolParams> contour = mill_tools(tables.RinkTool);
    set.process_types = {
        {6, kContourTable, contour},
        {7, kContourTable, contour},
        {11, kOutlineTable, mill_tools(tables.GaiTool)},
        {10, kDrillTable, tools_of(tables.HoleTool, [](const HoleToolEntry&) { return 0.0; })},
    };
}

bool HasToolParams(const TToolParamSet& set, int layer_type, int tool) {
    if (set.process_types.empty())
        return true;
    for (const TProcTypeToolInfo& type : set.process_types)
        if (type.layer_type == layer_type)
            return std::any_of(type.tools.begin(), type.tools.end(),
                               [&](const TToolParams& t) { return t.tool == tool; });
    return false;
}

TToolParams EffectiveToolParams(const TToolParamSet& set, int layer_type, int tool) {
    TToolParams found;
    found.tool = tool;
    for (const TProcTypeToolInfo& type : set.process_types) {
        if (type.layer_type != layer_type)
            continue;
        const auto entry = std::find_if(type.tools.begin(), type.tools.end(),
                                        [&](const TToolParams& t) { return t.tool == tool; });
        if (entry != type.tools.end())
            found = *entry;
        break;
    }
    if (found.feed_speed <= 0)
        found.feed_speed = set.default_feed_speed;
    if (found.descent_speed <= 0)
        found.descent_speed = set.default_descent_speed;
    if (found.depth <= 0 && layer_type == 10)
        found.depth = set.default_drill_depth;
    return found;
}

bool ArcFeedTime(double feed_rate, double, double, double, double, const geo::darc2& arc,
                 double& time) {
    time = std::fabs(arc.radius * (arc.angle1() - arc.angle0())) / feed_rate;
    return true;
}

double EdgeFeedTime(const geo::dedge2& edge, double feed_rate, TArcTimeFunction arc_time) {
    if (feed_rate <= 0)
        return 0;
    if (const auto* arc = boost::get<geo::darc2>(&edge)) {
        double time = 0;
        arc_time(feed_rate, 0, 0, 0, 0, *arc, time);
        return time;
    }
    return edge_length(edge) / feed_rate;
}

double DrillHitTime(const TToolParams& tool) {
    return 2 * travel_time(tool.depth, tool.descent_speed);
}

namespace {

// A path's times as the process-time view shows them.
struct TShownPath {
    int pattern = 0;
    int index = 0;
    double seconds = 0;
    double rapid = 0;
    double machining = 0;
};

// The remaining time after each path is known only once every path is estimated.
void show_paths(TProcessTimeView& view, const std::vector<TShownPath>& paths) {
    double remaining = 0;
    for (const TShownPath& path : paths)
        remaining += path.seconds;
    const double total = remaining;
    for (const TShownPath& path : paths) {
        remaining -= path.seconds;
        view.Element(path.pattern, path.index, std::max(0.0, remaining), path.rapid,
                     path.machining);
    }
    view.Total(total);
}

} // namespace

void EstimateProcessTime(const TToolParamSet& set, int layer_type, std::vector<TToolPInfo>& records,
                         std::size_t first, TProcessStart start) {
    double x = start.x, y = start.y;
    int loaded_tool = -1;
    bool spindle_running = false;
    double overhead = set.run_overhead;
    TProcessTimeView* const view = ProcessTimeView();
    std::vector<TShownPath> shown;
    for (std::size_t r = first; r < records.size(); ++r) {
        TToolPInfo& record = records[r];
        const TToolParams tool = EffectiveToolParams(set, layer_type, record.tool);
        record.skip = tool.skip ? 1 : 0;
        record.cut_time = record.move_time = 0;
        for (TPInfor& path : record.paths)
            path.seconds = 0;
        if (tool.skip || record.paths.empty())
            continue;
        // A tool comes into the spindle once, however many path kinds it machines in a row;
        // the spindle stops for it unless it is the first.
        double start_up = overhead;
        overhead = 0;
        if (record.tool != loaded_tool) {
            start_up += (spindle_running ? set.spindle_stop_wait : 0) + set.tool_change_time +
                        set.spindle_wait;
            loaded_tool = record.tool;
            spindle_running = true;
        }
        record.move_time += start_up;
        record.paths.front().seconds += start_up;
        if (view)
            view->Speeds(tool.feed_speed / 60, set.rapid_speed / 60);
        for (std::size_t p = 0; p < record.paths.size(); ++p) {
            TPInfor& path = record.paths[p];
            const double rapid =
                move_time(set, distance(x, y, path.start_x, path.start_y), set.rapid_speed);
            const double cut = path.hit ? 0 : cut_time(set, path, tool.feed_speed);
            const double waits =
                path.hit ? hit_time(set, tool) : set.head_down_time + set.head_up_time;
            record.move_time += rapid + waits;
            record.cut_time += cut;
            path.seconds += rapid + waits + cut;
            x = path.end_x;
            y = path.end_y;
            if (view)
                shown.push_back({path.object_index, static_cast<int>(p), path.seconds, rapid, cut});
        }
    }
    if (view)
        show_paths(*view, shown);
}

double TotalProcessTime(const std::vector<TToolPInfo>& records) {
    double total = 0;
    for (const TToolPInfo& record : records)
        total += record.cut_time + record.move_time;
    return total;
}

} // namespace mware
