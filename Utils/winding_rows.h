#pragma once

// Point tests against one large polygon: its edges are filed by rows of y, so that a point meets
// only the edges whose height range holds it instead of every edge. Many points tested against
// one copper pour (the clear regions cut out of it) then cost about their number, not their
// number times the pour's.

#include "usrcl/geometric2/point2.h"

#include <cstddef>
#include <vector>

namespace cutils {

class TWindingRows {
public:
    explicit TWindingRows(const std::vector<usrcl::geometric::dpoint2>& polygon);

    // Whether every point lies inside the closed polygon by the non-zero winding rule, none of
    // them on an edge: the answer geom_check_figure_in gives in strict mode, reached by counting
    // the edges that cross each point's level instead of summing angles. `edges_met` grows by
    // the number of edges looked at (the cost of the test).
    bool AllInside(const std::vector<usrcl::geometric::dpoint2>& points,
                   std::size_t& edges_met) const;

private:
    int row_of(double y) const;
    // The winding number of p; false when p lies on an edge.
    bool winding(const usrcl::geometric::dpoint2& p, int& number, std::size_t& edges_met) const;

    const std::vector<usrcl::geometric::dpoint2>& polygon_;
    double y0_ = 0, row_height_ = 1;
    int rows_ = 1;
    std::vector<std::vector<int>> edges_; // per row, the edges whose height range meets it
};

} // namespace cutils
