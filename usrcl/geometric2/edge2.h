#pragma once

// An explicit edge of a chain, a polygon or a figure: an arc (alternative 0) or a line
// (alternative 1). Edge lists are the common currency of the drawing, region, contour and net
// code.

#include "usrcl/geometric2/arc2.h"
#include "usrcl/geometric2/line2.h"

#include <boost/variant.hpp>

#include <vector>

namespace usrcl::geometric {

template <class T> using edge2 = boost::variant<arc2<T>, line2<T>>;
template <class T> using edge_list = std::vector<edge2<T>>;

using dedge2 = edge2<double>;
using dedge_list = edge_list<double>;

// Direction of travel where the edge starts: an arc's tangent, a line's (not normalised) vector.
template <class T> point2<T> edge_start_direction(const edge2<T>& edge) {
    if (const arc2<T>* arc = boost::get<arc2<T>>(&edge))
        return tangent(*arc, arc->angle0());
    const line2<T>& line = boost::get<line2<T>>(edge);
    return line.point1() - line.point0();
}

// Direction of travel where the edge ends.
template <class T> point2<T> edge_end_direction(const edge2<T>& edge) {
    if (const arc2<T>* arc = boost::get<arc2<T>>(&edge))
        return tangent(*arc, arc->angle1());
    const line2<T>& line = boost::get<line2<T>>(edge);
    return line.point1() - line.point0();
}

} // namespace usrcl::geometric
