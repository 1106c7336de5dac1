#pragma once

// Candidate pairs of boxes that overlap, found by a sweep along x instead of testing all
// pairs: the boxes are sorted by their left side and each box is compared only with the boxes
// whose left side lies before its right side.

#include "usrcl/geometric2/rect2.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace usrcl::geometric::net2_detail {

// Every pair (i, j), i < j, of the given boxes whose interiors overlap (boxes that only touch
// are no pair), ascending by i, then j. `boxes` are normalised.
template <class T, class RV>
std::vector<std::pair<unsigned, unsigned>> overlapping_box_pairs(const RV& boxes) {
    // A box with a NaN side overlaps nothing; leaving it out also keeps the sort well defined.
    std::vector<unsigned> order;
    order.reserve(boxes.size());
    for (unsigned i = 0; i < boxes.size(); ++i) {
        if (!std::isnan(boxes[i].corner0().x()) && !std::isnan(boxes[i].corner1().x()))
            order.push_back(i);
    }
    std::sort(order.begin(), order.end(), [&](unsigned a, unsigned b) {
        const T ax = boxes[a].corner0().x();
        const T bx = boxes[b].corner0().x();
        return ax < bx || (ax == bx && a < b);
    });
    std::vector<std::pair<unsigned, unsigned>> pairs;
    rect2<T> common;
    for (std::size_t k = 0; k < order.size(); ++k) {
        const rect2<T>& a = boxes[order[k]];
        for (std::size_t m = k + 1; m < order.size(); ++m) {
            const rect2<T>& b = boxes[order[m]];
            if (!(b.corner0().x() < a.corner1().x()))
                break;
            if (intersect(a, b, common))
                pairs.emplace_back(std::min(order[k], order[m]), std::max(order[k], order[m]));
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace usrcl::geometric::net2_detail
