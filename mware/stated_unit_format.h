#pragma once

// The drill format to start from when a drill file states its unit ("INCH", "METRIC") but not
// its digits: of the format search's trials in that unit and coordinate mode (and in the zero
// mode the file states, if it states one), the best that lands hits on pads, when it is
// unambiguous: every
// trial of the same score reads the holes to the same extent. A file whose every trial reads
// alike (its numbers carry decimal points) has no digits to find.

#include "mware/drill_format_search.h"

#include <optional>

namespace mware {

// inch_index: 0 millimetre, 1 inch; mode_index: 0 absolute, 1 incremental; zero_index: 0
// leading, 1 trailing zeros suppressed, -1 when the file does not say.
std::optional<TDrillFormatCandidate> UnambiguousFormat(const TDrillFormatChoice& choice,
                                                       int inch_index, int mode_index,
                                                       int zero_index);

} // namespace mware
