#pragma once

// A board's pens from its aperture table: one pen per aperture, in table order, so that a
// pattern's pen index is also its aperture index.

#include "Utils/aperture.h"
#include "Utils/inch_factor.h"
#include "mware/db_cad2.h"

#include <vector>

namespace mware {

// Unit factor of pens rebuilt from an inch aperture table.
inline constexpr double inch_pen_factor = cutils::kMillimetresPerInch;

// Appends one pen per aperture to `pens`. Sizes of the table are millimetres; macro and polygon
// outlines are scaled by `factor`. `apertures` is a working copy: a polygon aperture without
// outlines receives its generated regular polygon there.
void apertures_to_pens(pens_type& pens, std::vector<cutils::TAperture>& apertures, double factor);

} // namespace mware

namespace mware {

// The pick distance for a pattern drawn with `pen`: in draw styles 0 and 3 and for a figure pen
// the base; else a circle pen's radius plus the base, or a rectangle pen's larger side.
double pen_pick_tolerance(const figure_type& pen, double base, int draw_style);

} // namespace mware
