#pragma once

// The machining run: the paths of the process model (see mware/process_model.cpp), tool by
// tool in their order, driven element by element through the machine operations. Before the
// first move the whole job is checked: something to machine, every tool in the machine's tool
// table, every point inside the soft limits. The head travels up at the rapid speed, goes down
// to the cut level at the start of a path, cuts its lines and arcs (arcs as chords within a
// tolerance) at the tool's feed speed and comes up at its end; a drill hit is one plunge. A
// tool change happens where the tool changes: by the machine itself where it has a tool
// changer, else by the user through the tool-change callback. A stop request is honoured
// before the next element (head up, spindle off, the position kept); the result names the
// element to restart from, and a run started there machines exactly the rest. While it runs, the
// database's highlight holds what remains of the current tool's paths. With a height map every
// cut and plunge follows the board's surface (machine/run/levelled_cut.h): the cut level is
// set for each step of a cut, a drill hit goes to its tool's depth below the surface at its
// point, the rapids pass above the map's highest point by the line's clearance (raised where
// the machine's up level lies lower; refused where the machine cannot rise so far), and the
// line's own cut level is set again at the end.

#include "machine/run/run_fault.h"
#include "machine/run/run_machine.h"
#include "mware/arc_chords.h"
#include "mware/height_map.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"
#include "usrcl/io/utils_geom.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace mware {
class mware_basis;
}

namespace machine_run {

// Where a run starts or stopped: a record of the job, a path of it and an element of that.
struct TRunPosition {
    int record = 0;
    int path = 0;
    int element = 0;
};

enum class TRunStatus {
    Done,
    Stopped,          // the user's stop request; restart from `resume`
    MachineFault,     // an operation failed (the link lost, a machine error); restart from `resume`
    NothingToMachine, // no path of an unskipped tool
    ToolMissing,      // a tool the machine's tool table does not have
    SpindleOutOfRange, // a tool's spindle speed the machine does not accept
    OutsideLimits,     // an element outside the soft limits
    NotConnected,      // the machine could not be opened
    ToolChangeCancelled,
    Cancelled,           // the preparation after connecting was declined; nothing moved
    HeightMapIncomplete, // the board's height map has a point without a height
    MapAboveRapids,      // the map's highest point and the clearance rise above the head's top
};

struct TRunResult {
    TRunStatus status = TRunStatus::Done;
    // Where to go on from; for a tool missing or a spindle speed out of range the tool's
    // record, for an element outside the soft limits that element.
    TRunPosition resume;
    // For the user: what went wrong and where; empty when done.
    std::string message;
    // For a spindle speed out of range: the tool's speed and the machine's range, rpm.
    struct {
        int rpm = 0;
        int lower_rpm = 0;
        int upper_rpm = 0;
    } spindle;
    // MachineFault: what the machine or the link did.
    TRunFault fault = TRunFault::None;
    // MapAboveRapids: the map's highest point, the clearance over it, the level the rapids
    // would need (their sum) and the head's up level, mm over the line's surface.
    struct {
        double highest = 0;
        double clearance = 0;
        double needed = 0;
        double up = 0;
    } rapids;
};

// The layer and its paths as the process model gave them, with the values of the tools.
struct TRunJob {
    int board_handle = 0;
    int layer_handle = 0;
    int layer_type = 0;
    std::vector<mware::TToolPInfo> records;
    mware::TToolParamSet params;
    // How far a chord of an arc may stray from the arc (millimetres).
    double arc_tolerance = mware::kArcChordTolerance;
    // The board's surface the cuts follow (heights as TRunMachine::SetCutLevel takes them, in
    // the paths' coordinates); none: every cut at the line's cut level.
    std::optional<mware::height_map> height_map;
};

struct TRunProgress {
    TRunPosition position;
    double remaining_seconds = 0;
};

struct TRunCallbacks {
    std::function<bool()> stop_requested;
    // Once the machine is connected, before the first move (the board-side change); false ends
    // the run there with nothing moved.
    std::function<bool()> prepare;
    // The user changes to the tool (its pocket); false cancels the run there.
    std::function<bool(int tool, int pocket)> manual_tool_change;
    std::function<void(const TRunProgress&)> progress;
    // Before each element: the highlight of what is being machined.
    std::function<void(int object_index, int element_index)> element_started;
    // At the end of a run that reached the machine, head up and spindle off, before the
    // machine is closed (the end-of-run dialogs still talk to it).
    std::function<void(const TRunResult&)> ended;
};

class TRunEngine {
public:
    TRunEngine(TRunMachine& machine, mware::mware_basis& db, TRunJob job);

    // Checks the job, connects and machines it from `from` on; the machine is closed again.
    TRunResult Run(TRunPosition from, const TRunCallbacks& callbacks);

    // The cutting distance (millimetres) of each tool post (ATC pocket) so far.
    const std::map<int, double>& CutDistanceByPost() const { return cut_by_post_; }
    const TRunJob& Job() const { return job_; }

private:
    TRunResult check_job(TRunPosition from);
    // Over a height map: the rapids raised to pass the map's highest point by the clearance,
    // or the run refused where the machine's head cannot rise that far.
    TRunResult lift_rapids();
    TRunResult check_spindle_speeds() const;
    TRunResult machine_from(TRunPosition from, const TRunCallbacks& callbacks);
    int load_tool(const mware::TToolPInfo& record, const TRunCallbacks& callbacks, bool& cancelled);
    int machine_path(int record, int path, const TRunCallbacks& callbacks);
    int cut_element(const cutils::TutilsPath& element);
    // A straight cut from where the head is, levelled over the map when there is one.
    int cut_to(double x, double y);
    // The cut level for the surface under the point (nothing without a map).
    int level_at(double x, double y);
    // The element is machined: drawn, and out of the highlight.
    void mark_drawn(int object_index, int element_index);
    static void element_start(const cutils::TutilsPath& element, double& x, double& y);
    static double element_length(const cutils::TutilsPath& element);
    int pocket_of(int tool) const;
    int spindle_speed_of(int tool) const;
    std::string where(int record, int path) const;

    TRunMachine& machine_;
    mware::mware_basis& db_;
    TRunJob job_;
    int loaded_tool_ = -1;
    bool spindle_on_ = false;
    // Where the head is, in the paths' coordinates.
    double at_x_ = 0, at_y_ = 0;
    // The element being machined, and whether the run stopped before it.
    int element_ = 0;
    bool stopped_ = false;
    // Every element of the path was cut: only the head's lift remains of it.
    bool path_cut_ = false;
    std::map<int, double> cut_by_post_;
};

// The points a chord walk of the arc vertex passes, start excluded, end included, each chord
// within the tolerance of the arc.
std::vector<std::pair<double, double>> ArcChordPoints(const cutils::TutilsVertex& arc,
                                                      double tolerance);

} // namespace machine_run
