#pragma once

// The elements a machine works through on one pattern of a CAM layer: the edges of its
// outline in their order (lines and arcs, as the selection numbers them), a circle as one full
// arc, and a flash (a drill hit) as one point.

#include "mware/db_cad2.h"
#include "usrcl/geometric2/edge2.h"

namespace mware {

// What an element is, by the codes the process model hands out.
enum TProcessElementCode : int {
    kNoElement = -1,
    kHitElement = 0,
    kLineElement = 1,
    kArcElement = 2,
};

struct TProcessElement {
    TProcessElementCode code = kNoElement;
    // The hit's point (code 0).
    double x = 0, y = 0;
    // The line or arc (codes 1 and 2).
    usrcl::geometric::dedge2 edge;
};

// The number of elements of the pattern; 0 for one that is no machining path (a text, a mark).
int ProcessElementCount(const db_cad2::pattern_type& pattern);

// The element at the index; code kNoElement for an index outside the pattern's elements.
TProcessElement ProcessElementOf(const db_cad2::pattern_type& pattern, int element_index);

// Where the element starts and where it ends.
void ElementEnds(const TProcessElement& element, double& x0, double& y0, double& x1, double& y1);

} // namespace mware
