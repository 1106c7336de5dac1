#pragma once

// A pattern's outline elements taken apart, each as an open chain of its own.

#include "mware/db_cad2.h"

#include <cstdint>
#include <vector>

namespace mware {

// Each outline edge of the pattern, in order, as an open, unfilled, dark chain: a line as two
// corner vertices, an arc as its one vertex. Edges whose index is in `chosen_indexes` go to
// `chosen`, the others to `others`; both are appended to. Always true.
bool split_pattern_edges(const db_cad2::pattern_type& pattern,
                         const std::vector<std::uint32_t>& chosen_indexes,
                         std::vector<db_cad2::figure_type>& others,
                         std::vector<db_cad2::figure_type>& chosen);

} // namespace mware
