#pragma once

// The chord ends of an arc as the outline drawings trace it: the points at angles a0 + i * step
// for i from 0 below n, each placed by ToPixel exactly as from its own cosine and sine, made
// faster by turning each point from the one before wherever that gives the same pixel.

#include <functional>

#include "Usrvcl/view_geometry.h"
#include "platform/vcl/types.h"
#include "usrcl/geometric2/arc2.h"

namespace Usrvcl::Usrgeoms3 {

void TraceArcChords(const trsm2& t, const usrcl::geometric::arc2<double>& arc, double a0,
                    double step, int n, const std::function<void(const TPoint&)>& point);

} // namespace Usrvcl::Usrgeoms3
