#pragma once

// Board files loaded without a dialog, each as a board of its own, for the conversions that run
// from files alone (the command-line conversion): the same readers and the same completion of
// what a file leaves unstated as Lumora's loads, with the values Lumora's format dialog would
// show taken as they are. A failure is told through the user services, naming the file (and
// the line where a reader stopped), and adds nothing.

#include "Utils/aperture.h"
#include "Utils/gerber274_param.h"
#include "mware/cad_kinds.h"
#include "mware/load_progress.h"
#include "mware/prop_cad.h"

#include <string>
#include <vector>

namespace mware {

class mware_basis;

// What a Gerber file that states no number format or defines no apertures takes: the
// conversion conditions' artwork format and the machining conditions' artwork table.
struct TArtworkLoadDefaults {
    cutils::TGerber274Param format;
    std::vector<cutils::TAperture> apertures;
};

// The Gerber file as a new board of the kind; its handle, or 0 when nothing was added.
int LoadGerberFileBoard(mware_basis& db, TProp_Cad& props, const std::string& path,
                        const TArtworkLoadDefaults& defaults, TCadBoardType kind,
                        const load_progress_callback& progress = nullptr);

// The NC drill file as a new drill artwork board, in the format the document's drill board
// completes (mware/drill_load_format.h) or the search against the document's pads finds for a
// file that states only its unit; its handle, or 0 when nothing was added. Statements that
// make no hole are passed over.
int LoadDrillFileBoard(mware_basis& db, TProp_Cad& props, const std::string& path,
                       const load_progress_callback& progress = nullptr);

// The message of a file that draws nothing, naming it.
std::string NoFigureMessage(const std::string& path);

} // namespace mware
