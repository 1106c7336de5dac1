#pragma once

// What a G-code program takes beyond the tool tables: the dialect, the Z levels (the safe
// height of tool changes and of the program's start and end, the travel height between paths,
// which is also the drill cycles' retract plane), the depths of tools whose table entry gives
// none, the depth of each pass of a tool that cuts in steps (and the peck of a drill that
// does), the spindle's run-up, and the axis the back side is mirrored about. Lengths are
// millimetres below the board's surface (Z 0, where the operator sets the work zero), speeds
// millimetres per minute.
//
// Lumora keeps them in section "GCode" of its settings file; the command-line program reads
// the same section from its conditions file.

#include "gcode/dialect.h"

#include <string>

class TMemIniFile;

namespace gcode {

inline constexpr const char* gcode_section = "GCode";

enum class TBoardSide { Front, Back };

// The board is turned over about a line parallel to the Y axis (X mirrored) or to the X axis.
enum class TMirrorAxis { X, Y };

struct TGcodeConditions {
    TDialect dialect = TDialect::Grbl;        // Dialect: grbl, linuxcnc, ngc
    double safe_z = 5.0;                      // SafeZ
    double travel_z = 1.0;                    // TravelZ
    double contour_depth = 0.1;               // ContourDepth: isolation and hatching
    double routing_depth = 1.8;               // RoutingDepth: the board outline
    double drill_depth = 1.8;                 // DrillDepth
    double step_down = 0.6;                   // StepDown
    double spin_up_seconds = 2.0;             // SpinUpDwell
    TMirrorAxis mirror_axis = TMirrorAxis::X; // MirrorAxis: X or Y
    // MirrorAt: "centre" (the middle of the board, see machining_plan.h) or a coordinate (mm)
    // of the line the back side is mirrored about.
    bool mirror_at_centre = true;
    double mirror_at = 0.0;
    // RapidSpeed: the controller's rapid rate, for the time estimate only.
    double rapid_speed = 2400.0;
};

// The section's values over the defaults; a key that is missing or empty keeps its default. A
// value that is no number or out of its range (a depth or step of 0 or less, a travel height
// above the safe height or not above the board) raises EConvertError naming the file, the
// section and the key; `path` names the file.
TGcodeConditions ReadGcodeConditions(const TMemIniFile& ini, const std::string& path);

// Every value into the section.
void WriteGcodeConditions(TMemIniFile& ini, const TGcodeConditions& conditions);

} // namespace gcode
