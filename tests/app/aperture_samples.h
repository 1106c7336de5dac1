#pragma once

// The aperture table the tests of the aperture editors show: one aperture of every kind, a
// circle with a hole, a polygon with its evaluated outline and a macro with its parameters.

#include <vector>

#include "Utils/aperture.h"

namespace aperture_samples {

constexpr double kInch = 25.39998628;

inline cutils::TAperture aperture(int number, int kind, double x, double y = 0, int sides = 0) {
    cutils::TAperture a;
    a.number = number;
    a.kind = kind;
    a.size1 = x;
    a.size2 = y;
    a.vertices = sides;
    return a;
}

inline std::vector<cutils::TAperture> table() {
    cutils::TAperture macro = aperture(13, cutils::apMacro, 0);
    macro.macro_name = "THERMAL";
    macro.parameters = {1.5, 0.2};
    cutils::TAperture circle = aperture(10, cutils::apCircle, 0.254);
    circle.hole1 = 0.1;
    cutils::TAperture polygon = aperture(12, cutils::apPolygon, 2.0, 45, 6);
    polygon.polygons.resize(1);
    return {circle,
            aperture(11, cutils::apRectangle, 1.0, 0.5),
            polygon,
            macro,
            aperture(14, cutils::apOblong, 1, 2),
            aperture(15, cutils::apNone, 0)};
}

} // namespace aperture_samples
