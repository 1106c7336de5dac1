#pragma once

// The format and tool table a drill file starts from before its holes become figures: the
// document's drill board fills in what the file does not state (its digits, its zero mode, its
// tools), and the file's unit decides whether the tool sizes are converted from inch; then the
// format the search against the document's pads proposes. Lumora's drill load shows the result
// for the user to confirm (with the readings when no pad confirms one); the command-line
// conversion takes it.

#include "Utils/aperture.h"
#include "Utils/nc_drill.h"
#include "mware/flash_layers.h"
#include "mware/prop_cad.h"

#include <vector>

namespace mware {

struct TDrillLoadStart {
    // The document has no drill board: the file's own unit and tools decide.
    bool no_drill_board = true;
    // The tools are the file's own, not the drill board's table.
    bool tools_from_file = true;
};

// `format` holds the file's format block and `tools` its tool table (empty when the file
// defines none). With a drill board, a stated format takes the board's digits (and its zero mode
// when the file gives none), an unstated one the board's whole number format; a file that
// states no unit is inch when it defines its tools and the display unit is inch; the file's
// tools are converted to millimetres for an inch file, and a file without tools takes the
// board's table.
TDrillLoadStart StartDrillFormat(const TProp_Cad& props, bool display_in_inch,
                                 cutils::TDrillParam& format,
                                 std::vector<cutils::TAperture>& tools);

// After StartDrillFormat: the format the document's pads propose for the file (ProposeDrillFormat,
// `stated` the block as the file gave it) put into `format`; when that changed the unit, the
// file's own tool sizes, which are in its unit, converted with it.
TDrillFormatProposal ProposeDrillLoadFormat(mware_basis& database, const cutils::TNCDrill& drill,
                                            const cutils::TDrillParam& stated,
                                            const TDrillLoadStart& start,
                                            cutils::TDrillParam& format,
                                            std::vector<cutils::TAperture>& tools);

} // namespace mware
