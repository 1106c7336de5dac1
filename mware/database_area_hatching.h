#pragma once

// The area hatching of the editing commands on the database: the hatch lines of the picked
// areas written into a layer with one pen.

#include "mware/db_cad2.h"
#include "mware/prop_cad.h"

#include <vector>

namespace mware {

class mware_basis;

enum class area_hatch_status {
    done,
    cancelled,   // the user stopped the run; nothing was added
    no_layer,    // no layer with the handles
    unknown_pen, // no aperture of the board has the pen's number
};

// The closed outlines of the areas (even-odd, so holes and the common part of two areas stay
// free) filled with straight lines `pitch` apart in the frame turned by `angle` (radians; the
// lines run at -angle from the x axis), each line added to the layer of the main model as an
// open two-point polyline drawn with the board's aperture numbered `tool`. Progress goes
// through the user services; the lines are computed whole before any is added, so a cancel
// adds nothing. The caller brackets the call in an undo step. Throws std::invalid_argument for
// a pitch that is not a positive number.
area_hatch_status HatchAreas(mware_basis& db, int board_handle, int layer_handle, int tool,
                             double angle, double pitch,
                             const std::vector<db_cad2::figure_type>& areas, TProp_Cad& props);

} // namespace mware
