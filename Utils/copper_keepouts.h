#pragma once

// Keep-outs of a copper layer for hatching its copper-free area: every flash, draw and region
// of the layer as a dark outline grown by a clearance, so that a hatch line laid outside the
// keep-outs keeps at least that distance (typically the tool radius) from the copper.

#include "Utils/aperture.h"
#include "Utils/hatch_keepouts.h"

#include "usrcl/io/composite2_prim.h"

#include <vector>

namespace cutils {

// The dark outline of a pen of radius `radius` drawn from p0 to p1, round ends, running
// counter-clockwise.
usrcl::geometric::polyarc2<double> stroke_outline(const usrcl::geometric::dpoint2& p0,
                                                  const usrcl::geometric::dpoint2& p1,
                                                  double radius);

// Appends one keep-out (turned by `angle` into the hatch frame) per dark figure of the layer:
// circular flashes as circles, rectangular and oblong flashes as their outlines, draws as the
// strokes of their pens (each straight piece of a chain; arcs by their chords), regions as
// their outlines; everything grown by `clearance`. Flashes of other aperture kinds are taken
// by the circle of their largest size. Clear figures are left out: the copper under them is
// kept free all the same, which errs on the safe side.
void copper_keepouts(const TGeometricDatasComposite& layer, const std::vector<TAperture>& apertures,
                     double clearance, double angle, keepouts_type& keepouts);

} // namespace cutils
