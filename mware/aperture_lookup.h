#pragma once

// Finding pens for geometry that moves between boards or becomes drill data: a circle aperture
// of a radius in a table (added when missing), and the drill whose width band holds a radius.

#include "Utils/aperture.h"

#include <utility>
#include <vector>

namespace mware {

enum : int { aperture_found = 1, aperture_added = 0, aperture_table_full = -1 };

// The circle aperture of the radius (within 5e-05): found (1), put into the first free slot, an
// entry of size 0 (0), or, with no free slot, the last entry's diameter overwritten (-1). An
// empty table has no entry to give: -1 and `index` untouched.
int find_or_add_circle_aperture(double radius, std::vector<cutils::TAperture>& table, int& index);

// The aperture index of the first (width, index) pair whose band width / 2 - minus / 2 ..
// width / 2 + plus / 2 holds the radius; false (index untouched) when none does.
bool find_aperture_for_radius(double radius, const std::vector<std::pair<double, int>>& widths,
                              double minus, double plus, int& index);

} // namespace mware
