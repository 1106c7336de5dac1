#pragma once

// The closed outline through one picked element of a layer: every line and arc of the layer's
// live patterns becomes an edge of one planar net, a closed path is walked from the picked
// element, and the elements of the path come back as (pattern index, element index) pairs.

#include "mware/db_cad2.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace mware {

// A pattern's index in its layer (dead patterns counted) and the index of a line or arc among
// the edges of its figure.
using element_reference = std::pair<long, long>;

// Walks from the picked element: from its end point back along it (StartEnd 0), or from its
// start point along it (1), then on through the net in angular order. Non-zero when the walk came
// back to where it began; the references of the walk, in path order, replace `out` either way. A
// reference that names no line or arc of a live pattern gives 0 and an empty list.
int trace_loop_layer(const db_cad2::layer_type& layer, int pattern_index, int element_index,
                     int StartEnd, std::vector<element_reference>& out);

// As trace_loop_layer over the live patterns at `positions` (storage order, each once) only:
// the walk never leaves the patterns joined to the picked one end to end, so those suffice.
int trace_loop_patterns(const db_cad2::layer_type& layer,
                        const std::vector<std::uint32_t>& positions, int pattern_index,
                        int element_index, int StartEnd, std::vector<element_reference>& out);

} // namespace mware
