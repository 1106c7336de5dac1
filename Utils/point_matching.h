#pragma once

// Which points of a reference list (pads, say) meet a point of another list (drill hits): two
// points meet when they are equal or lie closer than 0.01 in x and in y. The reference points
// are taken in order, and each takes every other point not taken yet that meets it, so a point
// of the second list counts for the first reference point it meets only. The reference list
// is put in a grid once, so many lists can be matched against it in time linear in their size.

#include "usrcl/geometric2/point2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace cutils {

using TMatchPoint = usrcl::geometric::dpoint2;

constexpr double kPointMatchTolerance = 0.01;

class TPointMatcher {
public:
    explicit TPointMatcher(const std::vector<TMatchPoint>& reference);

    // The share of the reference points met by a point of `others`; 0 for no reference point.
    double Share(const std::vector<TMatchPoint>& others) const;
    // The same for `others` moved by (dx, dy).
    double ShareMoved(const std::vector<TMatchPoint>& others, double dx, double dy) const;

private:
    // The lowest index of a reference point that meets (x, y); -1 for none.
    long FirstMeeting(double x, double y) const;

    std::vector<TMatchPoint> reference_;
    std::unordered_map<std::uint64_t, std::vector<long>> cells_; // indexes in ascending order
};

// The share of the points of `a` that meet a point of `b`; 0 when `a` is empty.
double match_coodinates(const std::vector<TMatchPoint>& a, const std::vector<TMatchPoint>& b);

} // namespace cutils
