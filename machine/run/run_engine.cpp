/*
 * Checks a whole job first, then drives the machine through it and reports where to go on after a
 * stop or a fault. Run calls check_job, opens the machine, lets machine_from walk the paths and
 * then lifts the head, stops the spindle and closes the link. For each path machine_from calls
 * load_tool and then machine_path, which cuts through cut_element and cut_to. During the walk the
 * first nonzero code from an operation ends it. The methods share element_, stopped_, path_cut_
 * and loaded_tool_, from which machine_from works out the status and the resume position.
 */
#include "machine/run/run_engine.h"

#include "machine/result_codes.h"
#include "machine/run/levelled_cut.h"
#include "mware/arc_chords.h"
#include "mware/height_map_problem.h"
#include "mware/mware_basis.h"
#include "mware/process_elements.h"
#include "mware/spindle_speed.h"
#include "platform/system_info.h"
#include "usrcl/geometric2/arc_sweep.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

namespace machine_run {

namespace {

std::string path_text(int record, int path, int tool) {
    return "tool " + std::to_string(tool) + ", path " + std::to_string(path + 1) + " of record " +
           std::to_string(record + 1);
}

// The records and paths of the job from the position on, in machining order.
template <class Visit>
void for_each_path(const std::vector<mware::TToolPInfo>& records, TRunPosition from, Visit visit) {
    // Only the record the position names starts at its path; later records start at path 0. From
    // {1, 2} the visits run through record 1 from path 2 on, then record 2 from path 0. A path
    // index one past the end, as the progress and a fault at the last lift can give, visits
    // nothing in that record and goes on with the next. A negative index starts at 0.
    for (std::size_t r = static_cast<std::size_t>(std::max(from.record, 0)); r < records.size();
         ++r) {
        const mware::TToolPInfo& record = records[r];
        if (record.skip == 1)
            continue;
        const std::size_t first = static_cast<int>(r) == from.record
                                      ? static_cast<std::size_t>(std::max(from.path, 0))
                                      : 0;
        for (std::size_t p = first; p < record.paths.size(); ++p)
            visit(static_cast<int>(r), static_cast<int>(p));
    }
}

} // namespace

std::vector<std::pair<double, double>> ArcChordPoints(const cutils::TutilsVertex& arc,
                                                      double tolerance) {
    const double sweep = arc.end_angle - arc.start_angle;
    const double radius = std::fabs(arc.radius);
    const int chords = mware::ArcChordCount(radius, sweep, tolerance);
    std::vector<std::pair<double, double>> points;
    points.reserve(static_cast<std::size_t>(chords));
    // The walk covers chord ends 1 to the last, so a quarter circle split into three chords gives
    // three points, the last at the arc's end. The start is left out because the head already
    // stands there when the arc is cut.
    usrcl::geometric::for_each_chord_end(
        arc.x, arc.y, radius, arc.start_angle, sweep, chords, 1, chords,
        [&points](int, double x, double y) { points.emplace_back(x, y); });
    return points;
}

TRunEngine::TRunEngine(TRunMachine& machine, mware::mware_basis& db, TRunJob job)
    : machine_(machine), db_(db), job_(std::move(job)) {}

std::string TRunEngine::where(int record, int path) const {
    return path_text(record, path, job_.records[static_cast<std::size_t>(record)].tool);
}

int TRunEngine::pocket_of(int tool) const {
    return mware::EffectiveToolParams(job_.params, job_.layer_type, tool).pocket;
}

int TRunEngine::spindle_speed_of(int tool) const {
    return mware::SpindleUnitsOfRpm(
        mware::EffectiveToolParams(job_.params, job_.layer_type, tool).spindle_speed);
}

// A speed the machine refuses would stop the run at that tool's first path, with the board
// half machined: every tool's speed is checked before anything moves.
TRunResult TRunEngine::check_spindle_speeds() const {
    TRunResult result;
    // The range is in spindle units, so speeds are compared in units and turned back into rpm only
    // for the message. A machine that gives no range has every speed accepted here.
    const std::optional<mware::TSpindleUnitRange> range = machine_.SpindleRange();
    if (!range)
        return result;
    for (std::size_t r = 0; r < job_.records.size(); ++r) {
        const mware::TToolPInfo& record = job_.records[r];
        // Skipped and empty records never load their tool, so their speed does not matter. Records
        // before the restart position are checked all the same.
        if (record.skip == 1 || record.paths.empty())
            continue;
        const int speed = spindle_speed_of(record.tool);
        if (speed >= range->lower && speed <= range->upper)
            continue;
        result.status = TRunStatus::SpindleOutOfRange;
        result.resume = {static_cast<int>(r), 0};
        result.spindle = {
            mware::EffectiveToolParams(job_.params, job_.layer_type, record.tool).spindle_speed,
            mware::RpmOfSpindleUnits(range->lower), mware::RpmOfSpindleUnits(range->upper)};
        result.message = "Tool " + std::to_string(record.tool) + " turns the spindle at " +
                         std::to_string(result.spindle.rpm) +
                         " rpm, outside the machine's range of " +
                         std::to_string(result.spindle.lower_rpm) + " to " +
                         std::to_string(result.spindle.upper_rpm) + " rpm.";
        return result;
    }
    return result;
}

TRunResult TRunEngine::lift_rapids() {
    TRunResult result;
    const TRunMachine::TRapidLevels levels = machine_.RapidLevels();
    // A highest point of 0.4 mm and a clearance of 2 mm need 2.4 mm: a head that cannot be raised
    // further passes with an up level of 3 mm and is refused with one of 2 mm.
    const double needed = job_.height_map->highest() + levels.clearance;
    // A machine that can rise is told in any case: its rapids between drill hits, which stay
    // low on a flat board, pass above the map too.
    if (levels.raisable ? machine_.RaiseRapids(needed) == 0 : needed <= levels.up)
        return result;
    result.status = TRunStatus::MapAboveRapids;
    result.rapids = {job_.height_map->highest(), levels.clearance, needed, levels.up};
    char text[320];
    std::snprintf(text, sizeof text,
                  "The height map's highest point lies %.3f mm above the line's surface: with "
                  "the clearance of %.3f mm the rapids would have to pass %.3f mm above it, "
                  "higher than the head rises (%.3f mm).",
                  result.rapids.highest, result.rapids.clearance, needed, levels.up);
    result.message = text;
    return result;
}

// Run has not opened the machine yet, so SpindleRange, RapidLevels, RaiseRapids and CheckSoftLimit
// have to answer without that. The order matters: tools are known to exist before their speeds are
// read, and the map is known to be complete before its highest point is used. The first problem
// found becomes the result.
TRunResult TRunEngine::check_job(TRunPosition from) {
    TRunResult result;
    bool any = false;
    for_each_path(job_.records, from, [&](int, int) { any = true; });
    if (!any) {
        result.status = TRunStatus::NothingToMachine;
        result.message = "The layer has nothing to machine.";
        return result;
    }
    for (std::size_t r = 0; r < job_.records.size(); ++r) {
        const mware::TToolPInfo& record = job_.records[r];
        if (record.skip == 1 || record.paths.empty())
            continue;
        if (record.tool < 0 || !mware::HasToolParams(job_.params, job_.layer_type, record.tool)) {
            result.status = TRunStatus::ToolMissing;
            result.resume = {static_cast<int>(r), 0};
            result.message =
                "Tool " + std::to_string(record.tool) + " is not in the machine's tool table.";
            return result;
        }
    }
    if (const TRunResult speeds = check_spindle_speeds(); speeds.status != TRunStatus::Done)
        return speeds;
    if (job_.height_map) {
        if (const mware::height_map_problem problem = job_.height_map->validate()) {
            result.status = TRunStatus::HeightMapIncomplete;
            result.message = mware::describe(problem, platform::LANG_ENGLISH);
            return result;
        }
        if (TRunResult lifted = lift_rapids(); lifted.status != TRunStatus::Done)
            return lifted;
    }
    // Every point the head reaches, before the machine moves at all.
    bool outside = false;
    for_each_path(job_.records, from, [&](int r, int p) {
        if (outside)
            return;
        const mware::TPInfor& path =
            job_.records[static_cast<std::size_t>(r)].paths[static_cast<std::size_t>(p)];
        for (int e = 0; e < path.elements && !outside; ++e) {
            std::vector<cutils::TutilsPath> element;
            db_.GetProcessElement(job_.board_handle, job_.layer_handle, path.object_index, e,
                                  element);
            std::vector<std::pair<double, double>> points;
            for (const cutils::TutilsPath& piece : element)
                for (const cutils::TutilsVertex& v : piece.vertices) {
                    if (!v.arc) {
                        points.emplace_back(v.x, v.y);
                        continue;
                    }
                    // ArcChordPoints leaves out the arc's start, so it is added here. The chord
                    // ends use the job's tolerance, the same one cut_element uses.
                    points.emplace_back(v.x + v.radius * std::cos(v.start_angle),
                                        v.y + v.radius * std::sin(v.start_angle));
                    const auto chords = ArcChordPoints(v, job_.arc_tolerance);
                    points.insert(points.end(), chords.begin(), chords.end());
                }
            for (const auto& [x, y] : points) {
                if (machine_.CheckSoftLimit(x, y) == 0)
                    continue;
                // The walk of for_each_path cannot be left early: the flag makes the remaining
                // visits return at once, so the first element found outside stays in the result.
                outside = true;
                result.status = TRunStatus::OutsideLimits;
                result.resume = {r, p, e};
                result.message = "Element " + std::to_string(e + 1) + " of " + where(r, p) +
                                 " lies outside the soft limits.";
                break;
            }
        }
    });
    return result;
}

TRunResult TRunEngine::Run(TRunPosition from, const TRunCallbacks& callbacks) {
    TRunResult checked = check_job(from);
    if (checked.status != TRunStatus::Done)
        return checked;
    if (machine_.Open() != 0) {
        checked.status = TRunStatus::NotConnected;
        checked.resume = from;
        checked.message = "The machine could not be connected.";
        return checked;
    }
    // A new run forgets what the last one left. No tool of a checked job has the number -1, so the
    // first path goes through a tool change even when its tool is still fitted.
    loaded_tool_ = -1;
    spindle_on_ = false;
    if (callbacks.prepare && !callbacks.prepare()) {
        machine_.Close();
        checked.status = TRunStatus::Cancelled;
        checked.resume = from;
        checked.message = "The run was cancelled before the first move.";
        return checked;
    }
    TRunResult result = machine_from(from, callbacks);
    // Whatever happened, the head goes up and the spindle stops where the machine still answers.
    machine_.HeadUp();
    // The return codes of the closing calls are dropped, so the result keeps telling why the run
    // itself ended.
    machine_.Spindle(false, 0);
    // The dialogs after the run cut at the line's own level again.
    if (job_.height_map)
        machine_.SetCutLevel(0);
    if (callbacks.ended)
        callbacks.ended(result);
    machine_.Close();
    return result;
}

// A return of 0 has two meanings: the tool is in place with the spindle on, or the user declined
// the change and cancelled is set. The caller must look at cancelled before it goes on. The head
// goes up before the spindle stops, so that the tool is out of the board when it comes to rest.
int TRunEngine::load_tool(const mware::TToolPInfo& record, const TRunCallbacks& callbacks,
                          bool& cancelled) {
    cancelled = false;
    if (record.tool == loaded_tool_)
        return 0;
    if (int code = machine_.HeadUp(); code != 0)
        return code;
    if (spindle_on_) {
        if (int code = machine_.Spindle(false, 0); code != 0)
            return code;
        spindle_on_ = false;
    }
    const int pocket = pocket_of(record.tool);
    if (machine_.HasAtc()) {
        if (int code = machine_.ChangeTool(pocket); code != 0)
            return code;
    } else if (callbacks.manual_tool_change && !callbacks.manual_tool_change(record.tool, pocket)) {
        cancelled = true;
        return 0;
    }
    loaded_tool_ = record.tool;
    if (int code = machine_.Spindle(true, spindle_speed_of(record.tool)); code != 0)
        return code;
    spindle_on_ = true;
    return 0;
}

void TRunEngine::element_start(const cutils::TutilsPath& element, double& x, double& y) {
    const cutils::TutilsVertex& v = element.vertices.front();
    x = v.arc ? v.x + v.radius * std::cos(v.start_angle) : v.x;
    y = v.arc ? v.y + v.radius * std::sin(v.start_angle) : v.y;
}

// An arc's length is its radius times the sweep in radians: radius 2 over a quarter turn gives 2 *
// 1.5708, about 3.14 mm. The absolute value keeps a backward sweep positive. A piece without an
// arc and with fewer than two points counts as 0.
double TRunEngine::element_length(const cutils::TutilsPath& element) {
    if (element.vertices.empty())
        return 0;
    const cutils::TutilsVertex& v = element.vertices.front();
    if (v.arc)
        return std::fabs(v.radius * (v.end_angle - v.start_angle));
    if (element.vertices.size() < 2)
        return 0;
    return std::hypot(element.vertices[1].x - v.x, element.vertices[1].y - v.y);
}

void TRunEngine::mark_drawn(int object_index, int element_index) {
    db_.AddDrawnElement(job_.board_handle, job_.layer_handle, object_index, element_index);
    db_.RemoveDrawnElement(job_.board_handle, job_.layer_handle, object_index, element_index);
}

int TRunEngine::cut_to(double x, double y) {
    if (!job_.height_map) {
        at_x_ = x;
        at_y_ = y;
        return machine_.CutTo(x, y);
    }
    // With kLevelledStepRise at 0.005 mm, a surface that rises by 0.02 mm along the cut takes at
    // least four steps. The level is set before the move of each step, so the step is cut at its
    // own height.
    for (const TLevelledStep& step : LevelledCut(*job_.height_map, at_x_, at_y_, x, y)) {
        if (int code = machine_.SetCutLevel(step.height); code != 0)
            return code;
        if (int code = machine_.CutTo(step.x, step.y); code != 0)
            return code;
        // The position moves on only after the step was answered with 0, since the next levelled
        // cut starts from it. Arcs depend on this, as each chord begins where the last one ended.
        at_x_ = step.x;
        at_y_ = step.y;
    }
    return 0;
}

int TRunEngine::level_at(double x, double y) {
    return job_.height_map ? machine_.SetCutLevel(job_.height_map->height_at(x, y)) : 0;
}

int TRunEngine::cut_element(const cutils::TutilsPath& element) {
    if (element.vertices.empty())
        return 0;
    const cutils::TutilsVertex& v = element.vertices.front();
    if (element.kind == mware::kLineElement && element.vertices.size() == 2)
        return cut_to(element.vertices[1].x, element.vertices[1].y);
    if (element.kind == mware::kArcElement && v.arc) {
        for (const auto& [x, y] : ArcChordPoints(v, job_.arc_tolerance))
            if (int code = cut_to(x, y); code != 0)
                return code;
    }
    return 0;
}

// element_ is both input and output: it comes in as the element to begin with and is left at the
// element reached, which machine_from reads for the resume position.
int TRunEngine::machine_path(int r, int p, const TRunCallbacks& callbacks) {
    const mware::TToolPInfo& record = job_.records[static_cast<std::size_t>(r)];
    const mware::TPInfor& path = record.paths[static_cast<std::size_t>(p)];
    const int first = element_;
    std::vector<cutils::TutilsPath> element;
    double x = path.start_x, y = path.start_y;
    if (first > 0) {
        // A restart inside the path begins where its element begins.
        db_.GetToolPathElement(job_.board_handle, job_.layer_handle, job_.records, r, p, first,
                               element);
        if (!element.empty())
            element_start(element.front(), x, y);
    }
    if (int code = machine_.MoveTo(x, y); code != 0)
        return code;
    at_x_ = x;
    at_y_ = y;
    // The level is set for the start point before the head goes down or drills, so that the plunge
    // already follows the surface there.
    if (int code = level_at(x, y); code != 0)
        return code;
    const mware::TToolParams tool =
        mware::EffectiveToolParams(job_.params, job_.layer_type, record.tool);
    // A hit returns from this branch without HeadDown, a feed speed or the lift at the end, and
    // adds no cutting distance. It is marked as drawn only when the machine answered 0.
    if (path.hit) {
        if (callbacks.element_started)
            callbacks.element_started(path.object_index, 0);
        const int code = machine_.DrillOnce(tool.depth);
        if (code == 0)
            mark_drawn(path.object_index, 0);
        return code;
    }
    if (int code = machine_.HeadDown(); code != 0)
        return code;
    if (int code = machine_.SetSpeed(tool.feed_speed); code != 0)
        return code;
    for (int e = first; e < path.elements; ++e) {
        element_ = e;
        // The first element is left out because machine_from has already asked before this path.
        // element_ names the uncut element by now, so a stop asked before element index 3 resumes
        // at index 3.
        if (e > first && callbacks.stop_requested && callbacks.stop_requested()) {
            stopped_ = true;
            return machine_.HeadUp();
        }
        if (callbacks.element_started)
            callbacks.element_started(path.object_index, e);
        element.clear();
        db_.GetToolPathElement(job_.board_handle, job_.layer_handle, job_.records, r, p, e,
                               element);
        for (const cutils::TutilsPath& piece : element) {
            if (int code = cut_element(piece); code != 0)
                return code;
            // The length is added after the piece was answered, so a fault leaves out the piece it
            // struck. Run does not clear the map: the distances add up over all runs of this
            // engine.
            cut_by_post_[tool.pocket] += element_length(piece);
        }
        mark_drawn(path.object_index, e);
    }
    // All elements are cut, so the position goes back to element 0 before the lift. A stop during
    // the lift then resumes at the start of this path and cuts it again, while path_cut_ lets a
    // fault there go on with the next path.
    element_ = 0;
    path_cut_ = true;
    return machine_.HeadUp();
}

TRunResult TRunEngine::machine_from(TRunPosition from, const TRunCallbacks& callbacks) {
    TRunResult result;
    double remaining = 0;
    for_each_path(job_.records, from, [&](int r, int p) {
        remaining +=
            job_.records[static_cast<std::size_t>(r)].paths[static_cast<std::size_t>(p)].seconds;
    });
    if (int code = machine_.HeadUp(); code != 0) {
        result.status = TRunStatus::MachineFault;
        result.fault = RunFaultOf(code);
        result.resume = from;
        result.message = "The machine did not answer before the first move.";
        return result;
    }
    bool ended = false;
    int highlighted_record = -1;
    for_each_path(job_.records, from, [&](int r, int p) {
        if (ended)
            return;
        const mware::TToolPInfo& record = job_.records[static_cast<std::size_t>(r)];
        const mware::TPInfor& path = record.paths[static_cast<std::size_t>(p)];
        // The element of the restart position holds for that one path only; the paths after it
        // start at element 0.
        element_ = r == from.record && p == from.path ? std::max(from.element, 0) : 0;
        result.resume = {r, p, element_};
        if (callbacks.stop_requested && callbacks.stop_requested()) {
            result.status = TRunStatus::Stopped;
            result.message = "Stopped before " + where(r, p) + ".";
            ended = true;
            return;
        }
        bool cancelled = false;
        // This has to be read before load_tool, which sets loaded_tool_ to the new tool and would
        // make the comparison false.
        const bool changes_tool = record.tool != loaded_tool_;
        int code = load_tool(record, callbacks, cancelled);
        if (cancelled) {
            result.status = TRunStatus::ToolChangeCancelled;
            result.message = "The tool change to tool " + std::to_string(record.tool) +
                             " was cancelled before " + where(r, p) + ".";
            ended = true;
            return;
        }
        // A tool change takes a while (and may ask the user): a stop asked meanwhile is
        // honoured before the new tool cuts.
        if (code == 0 && changes_tool && callbacks.stop_requested && callbacks.stop_requested()) {
            result.status = TRunStatus::Stopped;
            result.message = "Stopped before " + where(r, p) + ".";
            ended = true;
            return;
        }
        if (code == 0 && r != highlighted_record) {
            // The highlight shows what remains of the tool's paths from here.
            db_.StartHighlight(job_.board_handle, job_.layer_handle, path.object_index, element_);
            highlighted_record = r;
        }
        // machine_path only sets these two flags and does not clear them. A path_cut_ left over
        // from the path before would make a fault in this one resume after it, with its cuts
        // missing.
        stopped_ = false;
        path_cut_ = false;
        if (code == 0)
            code = machine_path(r, p, callbacks);
        result.resume = {r, p, element_};
        // This test comes before the general one, which would report the user's stop as a machine
        // fault.
        if (code == machine::kStopped) {
            // The machine stopped at the user's request while it worked off what it was sent.
            result.status = TRunStatus::Stopped;
            result.message =
                "Stopped at element " + std::to_string(element_ + 1) + " of " + where(r, p) + ".";
            ended = true;
            return;
        }
        if (code != 0) {
            // A machine lost at the lift after the path's last cut goes on with the next path:
            // the path's cuts were all answered, and going on lifts the head first. (A stop
            // there stays at the path: a machine that streams ahead may not have cut it yet.)
            if (path_cut_)
                result.resume = {r, p + 1};
            result.status = TRunStatus::MachineFault;
            result.fault = RunFaultOf(code);
            result.message = RunFaultText(result.fault) + " at element " +
                             std::to_string(element_ + 1) + " of " + where(r, p) + " (code " +
                             std::to_string(code) + ").";
            ended = true;
            return;
        }
        // The code is tested first because the lift after a stop request can itself fail, and that
        // is reported as a fault.
        if (stopped_) {
            result.status = TRunStatus::Stopped;
            result.message = "Stopped before element " + std::to_string(element_ + 1) + " of " +
                             where(r, p) + ".";
            ended = true;
            return;
        }
        remaining = std::max(0.0, remaining - path.seconds);
        if (callbacks.progress)
            callbacks.progress({{r, p + 1}, remaining});
    });
    if (!ended) {
        result.status = TRunStatus::Done;
        // The position lies past the last record, so a run started from it finds nothing to
        // machine.
        result.resume = {static_cast<int>(job_.records.size()), 0};
        result.message.clear();
    }
    return result;
}

} // namespace machine_run
