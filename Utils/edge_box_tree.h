#pragma once

// A box tree over edges: each edge's bounding box, grown by a margin, with the edge's index,
// so that the clips of the land contours ask only for the edges near the one they cut.

#include "usrcl/geometric2/composite2_measures.h"
#include "usrcl/geometric2/edge2.h"
#include "usrcl/geometric2/rect2.h"

#include "usrcl/container/box_rtree.h"

#include <boost/iterator/function_output_iterator.hpp>

#include <algorithm>
#include <utility>
#include <vector>

namespace mware::edge_boxes {

using box_point = boost::geometry::model::point<double, 2, boost::geometry::cs::cartesian>;
using box = boost::geometry::model::box<box_point>;
using entry = std::pair<box, unsigned>;
using tree = boost::geometry::index::rtree<entry, boost::geometry::index::rstar<16>>;

inline box grown(const usrcl::geometric::drect2& r, double grow) {
    return box(box_point(r.corner0().x() - grow, r.corner0().y() - grow),
               box_point(r.corner1().x() + grow, r.corner1().y() + grow));
}

inline usrcl::geometric::drect2 rect_of(const usrcl::geometric::dedge2& e) {
    usrcl::geometric::drect2 r;
    usrcl::geometric::edge_rect_hull(e, r);
    return r;
}

// The indexes of the entries whose boxes meet the box, ascending. (Taken straight into `out`,
// whose room the callers keep from one query to the next: no list of the entries themselves
// made and freed for every query.)
inline void meeting(const tree& t, const box& b, std::vector<unsigned>& out) {
    out.clear();
    t.query(
        boost::geometry::index::intersects(b),
        boost::make_function_output_iterator([&out](const entry& e) { out.push_back(e.second); }));
    std::sort(out.begin(), out.end());
}

} // namespace mware::edge_boxes
