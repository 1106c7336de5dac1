#pragma once

// The short-segment check: every segment of every path on the machining layer of the front
// side and of the back side is measured, and per path and per side the segments not longer
// than the threshold (setting MINUTE_LENGTH_VALUE of section Study, 0.1 mm when missing or
// not a number) are counted. The result is shown in the segment tree; the check changes no
// document data, and no highlight outlives it.

#include "app/host_api/host_api.h"
#include "plugins/auxtest/segment_results.h"

namespace auxtest {

constexpr double kDefaultThreshold = 0.1;

// The threshold from the program settings.
double ShortSegmentThreshold();

// The machining layer a side's heading names.
enum class MachiningSide { top, bottom };

// Measures the paths of one side and builds its captions in the user's language; `count` is
// the host's count of the segments it delivered.
SideResult MeasureSide(const TPathPairs& paths, double threshold, MachiningSide side, int count);

void ShortSegmentCheck();

} // namespace auxtest
