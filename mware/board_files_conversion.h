#pragma once

// A board's files turned into machining paths without a window: each file loaded as a board
// of its own by its kind (mware/layer_file_kind.h), then the conversions Lumora's commands run
// over the same document: isolation contours of the copper into the process board's contour
// layers, the board outline with its holding gaps into the routing layer, the drill holes onto
// the drill board's drill layer by the automatic drill assignment. A kind without a file is
// not converted. The document must have been made from the templates of the system file with
// the conditions' tables (mware/board_templates.h).

#include "mware/auto_drill_params.h"
#include "mware/contour_settings.h"
#include "mware/layer_file_kind.h"
#include "mware/mw_conditions.h"
#include "mware/outline_settings.h"
#include "mware/prop_cad.h"
#include "mware/trans_condition.h"

#include <ostream>
#include <string>
#include <vector>

namespace mware {

class mware_basis;

// The conditions of the three conversions, as the dialogs would have them.
struct TBoardConversionConditions {
    // The tool diameters (derived tables made): contour tools by number for the isolation
    // passes, board-outline tools for the routing, holes for the drill assignment.
    TMWConditions conditions;
    TTransCondition formats;
    // Passes, overlap and the three pass tools (tool_index_00 .. 02).
    TContourSettings contour;
    TContourEngineSettings engine;
    // The outer and the inner outline tool (outline_tool_index_00, 01), gap width and length.
    TOutlineSettings outline;
    double outline_tool_adjust = 0.001;
    bool outline_gaps = true;
    TAutoDrillParams drills;
};

struct TBoardFile {
    std::string path;
    TLayerFileClass kind;
};

enum class TBoardConversionStatus {
    Done,
    LoadFailed,    // a file could not be read or draws nothing (told to the user)
    ToolMissing,   // a conversion's tool is not in its table or has no diameter
    ContourFailed, // the isolation contours did not complete (told to the user)
    OutlineFailed, // the board outline did not complete (told to the user)
    DrillFailed,   // the drill holes found no tool (told to the user)
};

struct TBoardConversionResult {
    TBoardConversionStatus status = TBoardConversionStatus::Done;
    // The file or the conversion the status speaks of, and what went wrong.
    std::string subject;
    std::string message;
};

// Loads the files of the machined kinds (copper, outline, drill; others are passed over) and
// runs the conversions their kinds call for. The engine's steps are logged to `log`. A failed
// step ends the run; what was converted before it stays in the document.
TBoardConversionResult ConvertBoardFiles(mware_basis& db, TProp_Cad& props,
                                         const std::vector<TBoardFile>& files,
                                         const TBoardConversionConditions& conditions,
                                         std::ostream& log);

} // namespace mware
