#pragma once

// Chains that many tests build: corner chains through given points and axis-parallel squares.

#include "usrcl/geometric2/polyarc2.h"

#include <vector>

namespace chain_fixtures {

using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

// Corner vertices at the points, filled when closed.
inline dpolyarc2 corners(const std::vector<dpoint2>& points, bool closed) {
    dpolyarc2 chain;
    for (const dpoint2& p : points)
        chain.arcs.push_back(usrcl::geometric::corner(p));
    chain.closed = closed;
    chain.filled = closed;
    return chain;
}

// The counter-clockwise square from (x0, y0) with the given side.
inline dpolyarc2 square(double x0, double y0, double side, bool closed = true) {
    dpolyarc2 chain =
        corners({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, closed);
    chain.filled = true;
    return chain;
}

} // namespace chain_fixtures
