#pragma once

// What a G-code program machines, gathered from the document before a word is written: the
// machining layers chosen, each with the tool records the machining run walks (mware/tool_paths.h:
// the same tools, paths and order, the holding gaps as the pieces the routing layer holds),
// each record with the values of its tool (mware/process_time.h) and the Z levels of its
// passes, each path as moves from its start (lines, and arcs about their centres), mirrored for
// the back side. The estimate is the machining run's, with the extra passes of tools that cut
// in steps.

#include "gcode/gcode_conditions.h"
#include "mware/process_time.h"
#include "mware/prop_cad.h"

#include <string>
#include <vector>

namespace mware {
class height_map;
class mware_basis;
} // namespace mware

namespace gcode {

// The layer types a program machines, in the order a side's program takes them: the copper
// of the top or bottom side, the drill holes, the board outline last (it frees the board).
inline constexpr int kMillTopLayer = 6;
inline constexpr int kMillBottomLayer = 7;
inline constexpr int kDrillLayer = 10;
inline constexpr int kRoutingLayer = 11;

struct TProgramLayer {
    int board_handle = 0;
    int layer_handle = 0;
    int layer_type = 0;
    std::string name;
};

struct TProgramJob {
    std::string board_name;
    TBoardSide side = TBoardSide::Front;
    TGcodeConditions conditions;
    // The tools' values by table (mware::FillToolParamSet); the machine values of the estimate
    // are the set's, the rapid speed the conditions'.
    mware::TToolParamSet params;
    std::vector<TProgramLayer> layers; // in machining order
    // When given, every cut follows this surface (see levelled_emitter.h); it must outlive the
    // job. A map with a point not measured is refused.
    const mware::height_map* height_map = nullptr;
};

// One move of a path from where the one before ended: a line, or an arc about a centre through
// the signed sweep (radians, positive counter-clockwise; a full turn for a circle).
struct TPlanMove {
    double x = 0, y = 0;
    bool arc = false;
    double cx = 0, cy = 0;
    double sweep = 0;
};

struct TPlanPath {
    bool hit = false;
    double x = 0, y = 0; // where it starts (a drill hit: the hole)
    std::vector<TPlanMove> moves;
    bool closed = false; // ends where it starts
};

// One tool record of a layer with its tool's values.
struct TPlanTool {
    int number = 0; // the T word: tools numbered by their first use in the program
    int layer_type = 0;
    int tool = 0; // the tool's number in its table
    std::string layer_name;
    double diameter = 0;
    mware::TToolParams params;
    // The Z of each pass, deepest last; a drill's one level is the hole's depth.
    std::vector<double> levels;
    // A drill that pecks (its entry says step), by the conditions' step.
    bool peck = false;
    std::vector<TPlanPath> paths;
    double cut_length = 0; // all passes
    double seconds = 0;
};

struct TMachiningPlan {
    std::vector<TPlanTool> tools;
    double seconds = 0;
    // The back side's mirror line (see MirrorCoordinate); 0 on the front side.
    double mirror_at = 0;
    // The records of skipped tools, as "layer: tool n".
    std::vector<std::string> skipped;
};

enum class TPlanStatus { Ready, LayerMissing, ToolMissing, NothingToMachine, HeightMapIncomplete };

struct TPlanResult {
    TPlanStatus status = TPlanStatus::Ready;
    std::string message;
    // What the status speaks of: the layer (missing, or whose tool is missing) and the tool.
    std::string layer;
    int tool = -1;
    TMachiningPlan plan;
};

TPlanResult PlanMachining(const mware::mware_basis& db, const TProgramJob& job);

// A tool's share of the program, over every record it machines.
struct TToolTotal {
    int number = 0;
    std::string layer_name; // the first layer it machines
    double diameter = 0;
    double cut_length = 0;
    double seconds = 0;
};

// One total per T number, in the order of first use.
std::vector<TToolTotal> ToolTotals(const TMachiningPlan& plan);

// The machining layers of the document that hold paths, in the order of MachiningLayerOrder.
std::vector<TProgramLayer> MachiningLayers(const mware::TProp_Cad& props);

// The layers a side's program takes of those: its side's copper, the drill holes, the outline.
std::vector<TProgramLayer> SideLayers(const std::vector<TProgramLayer>& layers, TBoardSide side);

// The place of a machining layer type in a program (mill, drill, routing); -1 for another type.
int MachiningLayerOrder(int layer_type);

// The coordinate the back side is mirrored about: the conditions' own, or the middle of the
// board: of the routing layer's paths when it has any, else of every machining layer's.
double MirrorCoordinate(const mware::mware_basis& db, const TGcodeConditions& conditions);

} // namespace gcode
