#pragma once

// The two planar nets of the program: the contour net, whose edges carry the tag of the figure
// they came from, and the loop-tracing net, whose edges carry the index of their pattern in its
// layer and of the segment within the pattern's figure.

#include "usrcl/geometric2/net2.h"

#include <utility>

namespace mware {

using RectiformNet = usrcl::geometric::net2<double, int>;
using TraceLoopNet = usrcl::geometric::net2<double, std::pair<long, long>>;

} // namespace mware
