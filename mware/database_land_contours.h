#pragma once

// The land-contour steps as operations on the database's main document: the side's process
// layer (0 top, 1 bottom, 2 top then bottom) rebuilt by the land contours or by the lining
// (switches from section Study). The layers' entries leave the selection and target lists (their
// patterns are replaced), nothing is recorded for undo, a cancelled side stays as it was, and the
// snapshot is refilled at the end. A missing process board or layer raises std::logic_error.

#include "mware/artwork_loading.h"
#include "mware/prop_cad.h"

namespace mware {

class mware_basis;

void ClipLandContours(mware_basis& db, int side, TProp_Cad& props,
                      const load_progress_callback& progress);
void ClipLandContoursLining(mware_basis& db, int side, TProp_Cad& props,
                            const load_progress_callback& progress);

} // namespace mware
