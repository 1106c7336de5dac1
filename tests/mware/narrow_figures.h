#pragma once

// The copper of the narrow-path tests: straight tracks and arc tracks about the origin drawn
// with the pens of the fixture's artwork board.

#include "database_fixture.h"

namespace db_test {

constexpr int round_pen = 0;     // circle 0.4: tracks 0.4 wide, round pads of radius 0.2
constexpr int rectangle_pen = 1; // rectangle 1.0 x 0.5

inline figure track(double x0, double y0, double x1, double y1) {
    return corners({{x0, y0}, {x1, y1}}, false, false);
}

inline figure arc_track(double r, double a0, double a1) {
    return figure(chain(geo::arc2<double>(point(0, 0), r, a0, a1), false, false, false));
}

} // namespace db_test
