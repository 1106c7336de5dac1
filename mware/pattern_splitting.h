#pragma once

// A pattern's outline elements taken apart, each as an open chain of its own.

#include "mware/db_cad2.h"

#include <cstdint>
#include <list>
#include <vector>

namespace mware {

// Each outline edge of the pattern, in order, as an open, unfilled, dark chain: a line as two
// corner vertices, an arc as its one vertex. Edges whose index is in `chosen_indexes` go to
// `chosen`, the others to `others`; both are appended to. Always true.
bool split_pattern_edges(const db_cad2::pattern_type& pattern,
                         const std::vector<std::uint32_t>& chosen_indexes,
                         std::vector<db_cad2::figure_type>& others,
                         std::vector<db_cad2::figure_type>& chosen);

// The chosen edges of the pattern as new open patterns appended to `out`, with the pattern's
// closed, filled and clear flags and its properties (selection mark cleared); without pen when
// the pattern is closed and filled or the pen index is -1, else with the pen and the pattern's
// story. False when no edge was chosen; else whether `out` holds a pattern.
bool copy_pattern_segments(const db_cad2::pattern_type& pattern,
                           const std::vector<std::uint32_t>& chosen_indexes, int pen_index,
                           std::list<db_cad2::pattern_type>& out);

} // namespace mware
