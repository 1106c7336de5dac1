#pragma once

// A point with a mark: the element of the quadrant point list of an arc (marked points are the
// ones offered for snapping) and the point form of the line-equation helpers.

namespace cutils {

struct TGeomPointMark {
    double x = 0.0;
    double y = 0.0;
    bool mark = false;

    TGeomPointMark() = default;
    // A point built from coordinates is marked.
    TGeomPointMark(double x_, double y_) : x(x_), y(y_), mark(true) {}
};

} // namespace cutils
