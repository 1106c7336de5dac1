#pragma once

// The conditions of a qxpath-cam run, from one file that holds any of these parts:
//   - the tool lists of the machining conditions ("Standard.cnd": [Hole], [Outline] for the
//     isolation tools, [OutwardForm] for the routers ...);
//   - the tool tables of a machine line ("PROC.SYS": [RinkTool], [GaiTool], [HoleTool] with
//     feeds, spindle speeds, depths, skip and step flags, and [ProcSection]);
//   - the settings of the conversions as Lumora keeps them ([ContourInfo]: REPEAT_NUMBER,
//     OVERWRAP_VALUE, tool_index_00 .. 02, outline_tool_index_00 and 01; [SystemDefine]:
//     AUTODOT_ON_OUTLINE_GAP, AUTODOT_ON_OUTLINE_LENGTH, ADRILL_TOLERANCE_MINUS ...);
//   - the G-code settings ([GCode], gcode/gcode_conditions.h).
// The shipped defaults ("qxpath_cam.cnd" of the install folder) give every part the user's
// file does not hold: a tool list or tool table part is taken whole from the file that has it,
// the settings key by key. The command line's values come last.

#include "gcode/cli/cam_options.h"
#include "gcode/gcode_conditions.h"
#include "mware/board_files_conversion.h"
#include "mware/machine_tool_tables.h"

#include <string>

namespace cam_cli {

inline constexpr const char* default_conditions_file = "qxpath_cam.cnd";

struct TCamConditions {
    mware::TBoardConversionConditions conversion;
    mware::TMachineToolTables tables;
    gcode::TGcodeConditions gcode;
};

// Reads the defaults and the user's file (none when the path is empty) over them. False, with
// the reason naming the file (and the section and key of a value that is wrong), when a file
// cannot be read or holds a value that cannot be used.
bool LoadCamConditions(const std::string& defaults_path, const std::string& user_path,
                       TCamConditions& conditions, std::string& error);

// The command line's passes, isolation tool, depth and dialect over the conditions. The tool
// diameter picks the isolation tool of that diameter, or gives it to the nearest one.
void ApplyCommandLine(const TCamOptions& options, TCamConditions& conditions);

} // namespace cam_cli
