#pragma once

// The land steps that complete an isolation-contour conversion on the sides it converted: with
// lands only after the first pass, the later passes are cut back at the first-pass strokes
// (land contours); with the post-narrow option, the first pass is cut down to what the second
// pass leaves for a thin tool (lining). The pattern kinds are brought up to date after each.

#include "mware/contour_engine_phases.h"
#include "mware/contour_sources.h"

#include <string>

namespace mware {

class mware_basis;

// Progress goes to the user services under the side's caption (top, bottom) with the step text
// "clipping"; a side cancelled there keeps its contours as imported, and a cancel also skips
// the steps and sides after it.
void ClipConvertedSides(mware_basis& db, TProp_Cad& props, const TContourSides& sides,
                        const TContourRunOptions& options, const std::string (&captions)[2]);

} // namespace mware
