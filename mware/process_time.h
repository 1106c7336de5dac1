#pragma once

// The process-time estimate: how long the machine takes for the machining paths of a CAM
// layer, tool by tool. Cutting runs at the tool's feed speed, the moves between paths at the
// rapid speed with the head up; each path adds the head's descent and lift, each drill hit its
// plunge, and each tool its change and the spindle's run-up. The tool and machine values come
// from the machine line's tool tables; a value the tables leave at 0 takes the set's default.
// With the machine line's figures (machine_run::MachineTiming) every move speeds up and brakes
// as the machine's clock counts it (mware/motion_time.h), so the estimate is the time the
// machine itself takes.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/edge2.h"

#include <vector>

namespace mware {

struct TMachineToolTables;
struct TToolPInfo;

// The values of one tool that the estimate and the run use. Speeds in millimetres per minute,
// depth in millimetres, the spindle speed in revolutions per minute; the pocket is the tool's
// place in the tool changer (its post). A tool whose entry says step cuts its depth in steps
// (a drill: in pecks).
struct TToolParams {
    int tool = 0;
    double feed_speed = 0;
    double descent_speed = 0;
    double depth = 0;
    bool skip = false;
    bool step = false;
    int spindle_speed = 0;
    int pocket = 0;
};

// The tools of one process type: the CAM layer type they machine, the tool table they come
// from (0 contour, 1 outline, 2 drill) and the tools by number.
struct TProcTypeToolInfo {
    int layer_type = 0;
    int table = 0;
    std::vector<TToolParams> tools;
};

// The machine's values of the estimate and the process types' tools. Speeds in millimetres
// per minute, waits in seconds. The defaults are those of a small prototyping machine.
struct TToolParamSet {
    double rapid_speed = 2400;
    double default_feed_speed = 300;
    double default_descent_speed = 120;
    // The spindle's run-up after a tool change.
    double spindle_wait = 2;
    double tool_change_time = 5;
    // The head from its top to the cut level and back, the machine's waits included.
    double head_down_time = 0.3;
    double head_up_time = 0.3;
    // The depth a drill plunges to when its table entry gives none.
    double default_drill_depth = 2;
    // What a machine line adds (machine_run::MachineTiming). Every move speeds up and brakes at
    // xy_acceleration (mm/s^2; 0: at its speed at once) and runs at most at xy_speed_limit
    // (0: no limit). A drill hit is the head's descent, hit_wait at the bottom and its lift
    // (below 0: the tool's own plunge, DrillHitTime). The spindle stops before every tool
    // change but the first (spindle_stop_wait), and a run takes run_overhead on top (the
    // machine made ready when it connects, the spindle stopped at the end).
    double xy_acceleration = 0;
    double xy_speed_limit = 0;
    double hit_wait = -1;
    double spindle_stop_wait = 0;
    double run_overhead = 0;
    std::vector<TProcTypeToolInfo> process_types;
};

// Fills the set's process types from the tool tables: the contour table for the top and bottom
// process layers (types 6 and 7), the outline table for the routing layer (11) and the drill
// table for the drill layer (10). The machine values stay as they are.
void FillToolParamSet(const TMachineToolTables& tables, TToolParamSet& set);

// Whether the set names the tool for the layer type: always when the set has no process types
// (the machine's tables were never read), else when the layer type's table has the tool.
bool HasToolParams(const TToolParamSet& set, int layer_type, int tool);

// The values the estimate and the run take for a tool of a layer type: the table's, with the
// set's defaults for the values the table leaves at 0.
TToolParams EffectiveToolParams(const TToolParamSet& set, int layer_type, int tool);

// The time to travel the arc at the feed rate: |radius x (end angle - start angle)| / rate. The
// four values in between are not used; they keep the signature of the element time functions.
// Always true.
bool ArcFeedTime(double feed_rate, double, double, double, double,
                 const usrcl::geometric::darc2& arc, double& time);
using TArcTimeFunction = bool (*)(double, double, double, double, double,
                                  const usrcl::geometric::darc2&, double&);

// The time to cut the edge at the feed rate (length units per second).
double EdgeFeedTime(const usrcl::geometric::dedge2& edge, double feed_rate,
                    TArcTimeFunction arc_time = ArcFeedTime);

// Where the estimate and the run have the head before the first path (document millimetres).
struct TProcessStart {
    double x = 0;
    double y = 0;
};

// Fills the time parts of the records from `first` on and the seconds of each of their paths,
// in their order, the head starting at `start`. A path's seconds hold the rapid move to it,
// the head's descent and lift and its cutting (or its plunge for a hit); the first path of a
// tool also the tool change and the spindle's run-up, the first path timed also the run's
// overhead. Skipped tools take no time and leave the head where it was. The paths' cut lengths
// must be set; their moves are timed one by one where they are (else the cut as one move).
void EstimateProcessTime(const TToolParamSet& set, int layer_type, std::vector<TToolPInfo>& records,
                         std::size_t first = 0, TProcessStart start = {});

// The time of a drill hit: the plunge to the depth at the descent speed and back, both ways.
double DrillHitTime(const TToolParams& tool);

// The sum of the time parts of all records, in seconds.
double TotalProcessTime(const std::vector<TToolPInfo>& records);

} // namespace mware
