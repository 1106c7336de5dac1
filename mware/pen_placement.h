#pragma once

// A rectangular pen placed at a flash, as the closed outline the layer queries hand out.

#include "mware/db_cad2.h"

namespace mware {

// The closed, filled chain through the corners (x0, y0), (x0, y1), (x1, y1), (x1, y0) of the pen
// moved to (x, y), ending on its first corner again.
inline db_cad2::figure_type::polyarc_type
placed_rectangle(const usrcl::geometric::rect2<double>& pen, double x, double y, bool negative) {
    using point = usrcl::geometric::point2<double>;
    const double x0 = pen.corners[0].x() + x, y0 = pen.corners[0].y() + y;
    const double x1 = pen.corners[1].x() + x, y1 = pen.corners[1].y() + y;
    db_cad2::figure_type::polyarc_type::arcs_type corners;
    for (const point& p :
         {point(x0, y0), point(x0, y1), point(x1, y1), point(x1, y0), point(x0, y0)})
        corners.push_back(usrcl::geometric::arc2<double>(p, 0.0, 0.0, 0.0));
    return db_cad2::figure_type::polyarc_type(corners, true, true, negative);
}

} // namespace mware
