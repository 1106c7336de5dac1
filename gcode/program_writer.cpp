#include "gcode/program_writer.h"

#include "gcode/levelled_emitter.h"
#include "gcode/number_text.h"
#include "gcode/program_emitter.h"
#include "mware/height_map.h"
#include "usrcl/math/pi.h"

#include <cmath>
#include <cstdio>
#include <set>

namespace gcode {

namespace {

// The program's resolution: what rounds to the same thousandth is one point.
constexpr double kResolution = 0.001;
// An arc whose chord strays less than this from it is cut as its chord.
constexpr double kArcAsChord = 0.001;
// A pecking drill expanded into moves comes back down to this far above the depth it reached.
constexpr double kPeckClearance = 0.25;
constexpr const char* kModes = "G21 G90 G94 G17";

const char* layer_kind(int layer_type) {
    switch (layer_type) {
    case kDrillLayer:
        return "drill";
    case kRoutingLayer:
        return "outline";
    default:
        return "contour";
    }
}

std::string side_text(const TProgramJob& job, double mirror_at) {
    if (job.side == TBoardSide::Front)
        return "front";
    const char* axis = job.conditions.mirror_axis == TMirrorAxis::X ? "X" : "Y";
    return std::string("back, mirrored about ") + axis + " = " + NumberText(mirror_at);
}

class ProgramWriter {
public:
    ProgramWriter(const TMachiningPlan& plan, const TProgramJob& job, std::ostream& out)
        : plan_(plan), job_(job), conditions_(job.conditions),
          dialect_(DialectTraits(job.conditions.dialect)), emit_(out, dialect_),
          move_(emit_, job.height_map) {}

    void Write() {
        Header();
        emit_.Line(kModes);
        if (*dialect_.path_mode)
            emit_.Line(dialect_.path_mode);
        move_.Rapid(std::nullopt, std::nullopt, conditions_.safe_z);
        for (const TPlanTool& tool : plan_.tools) {
            if (tool.number != loaded_)
                ChangeTool(tool);
            if (tool.layer_type == kDrillLayer)
                DrillHoles(tool);
            else
                CutPaths(tool);
        }
        move_.Rapid(std::nullopt, std::nullopt, conditions_.safe_z);
        emit_.Line("M5");
        emit_.Line(dialect_.program_end);
    }

private:
    void Header() {
        emit_.Comment("QX Path G-code program");
        emit_.Comment("Board: " + job_.board_name);
        emit_.Comment(std::string("Controller: ") + dialect_.title);
        emit_.Comment("Side: " + side_text(job_, plan_.mirror_at));
        std::string layers;
        for (const TProgramLayer& layer : job_.layers)
            layers += (layers.empty() ? "" : ", ") + layer.name;
        emit_.Comment("Layers: " + layers);
        emit_.Comment("Z 0 is the board's surface; safe Z " + NumberText(conditions_.safe_z) +
                      ", travel Z " + NumberText(conditions_.travel_z));
        std::set<int> listed;
        for (const TPlanTool& tool : plan_.tools)
            if (listed.insert(tool.number).second)
                emit_.Comment(ToolText(tool));
        for (const std::string& skipped : plan_.skipped)
            emit_.Comment("Skipped: " + skipped);
        if (const mware::height_map* map = job_.height_map)
            emit_.Comment("Levelled by a height map of " + std::to_string(map->point_count()) +
                          " points, surface from " + NumberText(map->lowest()) + " to " +
                          NumberText(map->highest()) + "; rapids lifted by " +
                          NumberText(map->highest()));
        emit_.Comment("Estimated time: " + DurationText(plan_.seconds));
    }

    std::string ToolText(const TPlanTool& tool) const {
        const mware::TToolParams& p = tool.params;
        std::string text = "T" + std::to_string(tool.number) + ": " + NumberText(tool.diameter) +
                           " mm " + layer_kind(tool.layer_type) + " tool " +
                           std::to_string(tool.tool) + " of " + tool.layer_name;
        if (tool.layer_type != kDrillLayer)
            text += ", feed " + NumberText(p.feed_speed);
        text += ", plunge " + NumberText(p.descent_speed) + ", spindle " +
                std::to_string(p.spindle_speed) + ", depth " + NumberText(p.depth);
        if (tool.levels.size() > 1)
            text += " in " + std::to_string(tool.levels.size()) + " passes";
        if (tool.peck)
            text += " in pecks of " + NumberText(PeckDepth(tool));
        return text;
    }

    double PeckDepth(const TPlanTool& tool) const {
        return std::min(conditions_.step_down, tool.params.depth);
    }

    void ChangeTool(const TPlanTool& tool) {
        move_.Rapid(std::nullopt, std::nullopt, conditions_.safe_z);
        if (loaded_ != 0)
            emit_.Line("M5");
        emit_.Message("Change to " + ToolText(tool));
        const std::string t_word = "T" + std::to_string(tool.number);
        emit_.Line(dialect_.tool_change_m6 ? t_word + " M6" : t_word);
        if (*dialect_.pause)
            emit_.Line(dialect_.pause);
        const int rpm = tool.params.spindle_speed;
        emit_.Line(rpm > 0 ? "M3 S" + std::to_string(rpm) : "M3");
        if (conditions_.spin_up_seconds > 0)
            emit_.Line("G4 P" + NumberText(conditions_.spin_up_seconds));
        loaded_ = tool.number;
    }

    // Up to the travel height unless the head is there or higher.
    void Lift() {
        if (!move_.Z() || *move_.Z() < RoundedValue(conditions_.travel_z))
            move_.Rapid(std::nullopt, std::nullopt, conditions_.travel_z);
    }

    void GoTo(double x, double y) {
        if (move_.At(x, y))
            return;
        Lift();
        move_.Rapid(x, y, std::nullopt);
    }

    // Down to the travel height in rapid motion from above it (after a tool change the head
    // is at the safe height), so that only the last millimetre is fed at the plunge rate.
    void Approach() {
        if (move_.Z() && *move_.Z() > RoundedValue(conditions_.travel_z))
            move_.Rapid(std::nullopt, std::nullopt, conditions_.travel_z);
    }

    void CutPaths(const TPlanTool& tool) {
        const double feed = tool.params.feed_speed, plunge = tool.params.descent_speed;
        for (const TPlanPath& path : tool.paths) {
            for (const double level : tool.levels) {
                // A closed path goes down to its next pass where it ended; an open one starts
                // again from its beginning.
                GoTo(path.x, path.y);
                Approach();
                move_.Cut(std::nullopt, std::nullopt, level, plunge);
                for (const TPlanMove& move : path.moves)
                    CutMove(move, feed);
            }
            Lift();
        }
    }

    void CutMove(const TPlanMove& move, double feed) {
        if (!move.arc) {
            move_.Cut(move.x, move.y, std::nullopt, feed);
            return;
        }
        const double sx = move_.X().value_or(move.x), sy = move_.Y().value_or(move.y);
        const double radius = std::hypot(sx - move.cx, sy - move.cy);
        const bool full = std::fabs(move.sweep) > usrcl::math::kPi && move_.At(move.x, move.y);
        if (full) {
            if (radius >= kResolution)
                move_.Arc(move.x, move.y, move.cx, move.cy, move.sweep < 0, feed);
            return;
        }
        // What rounds to the start moves nothing; an arc flat enough is its chord.
        if (move_.At(move.x, move.y))
            return;
        const double half = std::min(std::fabs(move.sweep), usrcl::math::kPi) / 2;
        if (radius * (1 - std::cos(half)) < kArcAsChord)
            move_.Cut(move.x, move.y, std::nullopt, feed);
        else
            move_.Arc(move.x, move.y, move.cx, move.cy, move.sweep < 0, feed);
    }

    void DrillHoles(const TPlanTool& tool) {
        const double depth = tool.levels.back();
        const double plunge = tool.params.descent_speed;
        // The cycles start from the travel height, which is their retract plane.
        move_.Rapid(std::nullopt, std::nullopt, conditions_.travel_z);
        for (const TPlanPath& hole : tool.paths) {
            // A canned cycle repeats the first hole's depth: levelled holes are moves.
            if (dialect_.canned_drilling && !job_.height_map) {
                emit_.DrillCycle(hole.x, hole.y, depth, conditions_.travel_z,
                                 tool.peck ? std::optional<double>(PeckDepth(tool)) : std::nullopt,
                                 plunge);
                continue;
            }
            GoTo(hole.x, hole.y);
            if (tool.peck)
                Pecks(depth, PeckDepth(tool), plunge);
            else
                move_.Cut(std::nullopt, std::nullopt, depth, plunge);
            move_.Rapid(std::nullopt, std::nullopt, conditions_.travel_z);
        }
        emit_.EndCycles();
    }

    // The pecks of a hole as moves: down by a peck, out to the travel height, back down
    // quickly to just above the depth reached, as G83 does.
    void Pecks(double depth, double peck, double plunge) {
        for (double reached = 0; reached > depth + kResolution / 2;) {
            const double next = std::max(depth, reached - peck);
            if (reached < 0) {
                move_.Rapid(std::nullopt, std::nullopt, conditions_.travel_z);
                move_.Rapid(std::nullopt, std::nullopt, reached + kPeckClearance);
            }
            move_.Cut(std::nullopt, std::nullopt, next, plunge);
            reached = next;
        }
    }

    const TMachiningPlan& plan_;
    const TProgramJob& job_;
    const TGcodeConditions& conditions_;
    const TDialectTraits& dialect_;
    TProgramEmitter emit_;
    // Every move goes through here, levelled when the job has a height map.
    TLevelledEmitter move_;
    int loaded_ = 0;
};

} // namespace

std::string DurationText(double seconds) {
    const long long s = std::llround(std::max(0.0, seconds));
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
    return text;
}

void WritePlan(const TMachiningPlan& plan, const TProgramJob& job, std::ostream& out) {
    ProgramWriter(plan, job, out).Write();
}

TPlanResult WriteProgram(const mware::mware_basis& db, const TProgramJob& job, std::ostream& out) {
    TPlanResult result = PlanMachining(db, job);
    if (result.status != TPlanStatus::Ready)
        return result;
    WritePlan(result.plan, job, out);
    return result;
}

} // namespace gcode
