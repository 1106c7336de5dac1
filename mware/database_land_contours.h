#pragma once

// The land-contour steps as operations on the database's main document. Each rebuilds the
// process layer of side `kind` (0 top, 1 bottom, 2 top then bottom unless the top was
// cancelled): MakeLandContours cuts the later contour passes back at the first pass's strokes,
// MakeLinedLandContours cuts the first pass down to what the second pass's strokes leave, for a
// thin tool (switches from section Study). The layers' entries leave the selection lists (their
// patterns are replaced), nothing is recorded for undo, a cancelled side stays as it was, and
// the snapshot is refilled at the end. A missing process board or layer raises
// std::logic_error.

#include "mware/artwork_loading.h"
#include "mware/prop_cad.h"

namespace mware {

class mware_basis;

void MakeLandContours(mware_basis& db, int kind, TProp_Cad& props,
                      const load_progress_callback& progress);
void MakeLinedLandContours(mware_basis& db, int kind, TProp_Cad& props,
                           const load_progress_callback& progress);

} // namespace mware
