#pragma once

// The contour preview's mirror rule: which kinds of machining layer are shown from the other
// side of the board. The preview model itself is built by mware_basis::BuildContourView.

namespace mware {

// Top-side kinds (0-2 milling, 6 drill, 7 routing, 8) are mirrored when the side flag is clear,
// the bottom-side kinds (3-5, 9) when it is set; kinds above 9 never.
bool ContourViewMirrored(int kind, bool side);

} // namespace mware
