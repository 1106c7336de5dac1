#pragma once

// The pens of the machining tools on the boards that receive machining paths: a contour or
// hatching pass names its tool by its number in the outline tool table, and the paths are drawn
// with the pen of that number, so such a board without apertures gets the table first.

#include "Utils/aperture.h"
#include "mware/prop_cad.h"

#include <vector>

namespace mware {

class mware_basis;

// The boards holding the top and bottom contour layers (kinds 6 and 7), each once.
std::vector<int> ContourBoardHandles(const TProp_Cad& props);

// Gives each named board that has no aperture the outline tool table and writes the change into
// the document; true when a board got it.
bool ProvideProcessToolPens(mware_basis& db, TProp_Cad& props,
                            const std::vector<int>& board_handles,
                            const std::vector<cutils::TAperture>& outline_apertures);
// The same in the database's own snapshot, written back as one change.
bool ProvideProcessToolPens(mware_basis& db, const std::vector<int>& board_handles,
                            const std::vector<cutils::TAperture>& outline_apertures);

} // namespace mware
