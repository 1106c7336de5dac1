#pragma once

// The automatic drill assignment: the round pads and full circles of a drawing layer become
// drill hits of the drill board, each with the tool of the drill board's table that fits its
// diameter; holes too large to drill become full circles of a second layer. The layers are
// chosen by temporary layer kinds that the caller sets for the run.

#include "Utils/aperture.h"
#include "mware/cad_kinds.h"
#include "mware/prop_cad.h"

#include <cstddef>
#include <vector>

namespace mware {

class mware_basis;

// The layer whose holes are drilled (the first one of this kind counts).
inline constexpr TCadLayerType tcDrillSource = 17;
// The layer that receives the holes above the largest drilled diameter (the last one counts).
inline constexpr TCadLayerType tcLargeHoleTarget = 18;

// How an assignment ended.
enum class auto_drill_result {
    done = 0,
    no_source = 1, // no layer of kind tcDrillSource
    no_tools = 2,  // no drill board, or its table has no tool of a diameter above 0
};

// A tool of the drill board: its diameter (mm) and the index of its aperture, which is the
// pen of its hits.
struct drill_tool {
    double diameter = 0.0;
    int aperture = 0;
};

// The circle apertures of a drill board's table whose diameter is not 0, by ascending diameter
// and then ascending index.
std::vector<drill_tool> sorted_drill_tools(const std::vector<cutils::TAperture>& table);

// The tool for a hole of that diameter (index into `tools`, which must not be empty): the first
// tool with diameter - minus <= d <= diameter + plus; without one, the largest tool smaller
// than the hole, or the smallest tool when none is smaller. Lengths that agree within 1e-6 mm
// count as equal, so a tolerance typed to the hundredth takes a hole on its boundary whatever
// the binary rounding of the numbers.
std::size_t choose_drill_tool(const std::vector<drill_tool>& tools, double diameter, double minus,
                              double plus);

// The holes of the first layer of kind tcDrillSource become hits of the last layer of the last
// drill board, each with the tool of the board's table its diameter fits (tolerances minus and
// plus, millimetres); holes above max_diameter become full circles of the last layer of kind
// tcLargeHoleTarget, if any, which on drill artwork also gets the other closed dark figures.
// With select_sources the converted source patterns join the selection for the caller to
// delete. Recorded in the open undo step; the snapshot refilled. 0 done, 1 no source layer,
// 2 no drill board or no tool (nothing changed).
int MakeAutoDrills(mware_basis& db, double minus, double plus, double max_diameter,
                   bool select_sources, TProp_Cad& props);

} // namespace mware
