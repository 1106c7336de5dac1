#pragma once

// A G-code program of a machining plan (gcode/machining_plan.h), in millimetres, absolute,
// feed per minute, XY plane (G21 G90 G94 G17): a header of comments that names the board,
// the dialect, the side, the layers, the tools and the estimated time; for each tool a tool
// change at the safe height (spindle off, the T word, the dialect's pause, the spindle on at
// the tool's speed, a dwell for its run-up); each path reached at the travel height, entered at
// the plunge rate and cut at the feed rate, pass by pass down to the tool's depth, lines as G1
// and arcs as G2/G3 with the centre as I/J; drill holes as canned cycles (G81, G83 for a
// pecking drill) where the dialect has them, else as moves; the spindle off at the safe height
// at the end.
//
// Arcs whose chord strays from them by less than a thousandth of a millimetre are written as
// lines, and moves shorter than the program's resolution are left out, so that no controller
// meets an arc it cannot check (or a full circle where a tiny arc was meant).

#include "gcode/machining_plan.h"

#include <ostream>

namespace mware {
class mware_basis;
}

namespace gcode {

// Plans the job and writes its program; nothing is written unless the plan is ready.
TPlanResult WriteProgram(const mware::mware_basis& db, const TProgramJob& job, std::ostream& out);

// Writes the program of a ready plan.
void WritePlan(const TMachiningPlan& plan, const TProgramJob& job, std::ostream& out);

// The text of a time in seconds: "h:mm:ss".
std::string DurationText(double seconds);

} // namespace gcode
