#pragma once

// A named mark point of the drawing: the design datum, the grid datum, the four CAM points and
// any further marks, drawn by the view and offered by the snap.

#include "mware/view_records.h"

#include "usrcl/geometric2/text2.h"

namespace mware {

struct TMarkPoint {
    // Position = the mark's location, text = its name, height and width = the label size.
    usrcl::geometric::text2<double> label;
    TColor color = 0;
    bool visible = true;

    TMarkPoint() = default;
    TMarkPoint(const std::string& name, TColor color, double x, double y, double size)
        : label(usrcl::geometric::point2<double>(x, y), name, size, size, 0, 0.0, 0, 0, 0,
                usrcl::geometric::point2<double>(x, y), 0),
          color(color) {}
};

} // namespace mware
