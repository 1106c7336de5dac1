#pragma once

// The drill format to start from when a drill file states its unit ("INCH", "METRIC") but not
// its digits: of the format search's trials in that unit and coordinate mode (and in the zero
// mode the file states, if it states one), the best that lands hits on pads, when it is
// unambiguous: every
// trial of the same score reads the holes to the same extent. A file whose every trial reads
// alike (its numbers carry decimal points) has no digits to find.

#include "mware/drill_format_search.h"

#include <optional>
#include <vector>

namespace mware {

// inch_index: 0 millimetre, 1 inch; mode_index: 0 absolute, 1 incremental; zero_index: 0
// leading, 1 trailing zeros suppressed; -1 for a unit or zero mode the file does not state.
std::optional<TDrillFormatCandidate>
UnambiguousFormat(const TDrillFormatChoice& choice, int inch_index, int mode_index, int zero_index);

// When no pad can confirm a format: the formats of the search's range that the file allows (the
// unit, mode and zero mode it states; any where it states none), one per distinct extent of
// its hits (the first trial giving it), the smallest extent first. Fewer than two entries when
// the digits do not change where the holes lie (numbers with decimal points) or nothing reads.
std::vector<TDrillFormatCandidate> DrillFormatExtents(const cutils::TNCDrill& drill, int inch_index,
                                                      int mode_index, int zero_index);

// The entry whose holes fit the artwork of the given extent (millimetres) best: the largest that
// lies within it (with a margin of 5 %), else the smallest; -1 without entries or artwork.
int FittingFormat(const std::vector<TDrillFormatCandidate>& formats, double width, double height);

} // namespace mware
