#pragma once

// A set of closed parameter intervals of one edge, ascending: what remains of an edge while
// strokes and repeated edges are cut out of it. An edge starts as [0, 1].

#include "platform/assertion.h"

#include <map>
#include <utility>
#include <vector>

namespace usrcl::geometric::detail {

struct region1 {
    std::vector<std::pair<double, double>> intervals;

    region1() = default;
    region1(double a0, double a1) {
        QX_ASSERT(a0 <= a1);
        intervals.emplace_back(a0, a1);
    }

    bool empty() const { return intervals.empty(); }
    void clear() { intervals.clear(); }
};

// a minus b by one sweep over the interval ends. Ends with equal parameters keep their order
// (a's before b's), so an interval of b that begins where one of a begins leaves the
// zero-length interval at that point. `out` may be `a`.
inline void region1_subtract(const region1& a, const region1& b, region1& out) {
    std::multimap<double, int> events;
    for (const auto& i : a.intervals) {
        events.emplace(i.first, +1);
        events.emplace(i.second, -1);
    }
    for (const auto& i : b.intervals) {
        events.emplace(i.first, -1);
        events.emplace(i.second, +1);
    }
    region1 result;
    int counter = 0;
    double open = 0.0;
    for (const auto& [key, step] : events) {
        const int before = counter;
        counter += step;
        if (before == 0 && counter == 1)
            open = key;
        else if (before == 1 && counter == 0)
            result.intervals.emplace_back(open, key);
    }
    out.intervals.swap(result.intervals);
}

// Removes [t0, t1] (t0 <= t1) from the region in place.
inline void region1_remove(region1& region, double t0, double t1) {
    region1_subtract(region, region1(t0, t1), region);
}

} // namespace usrcl::geometric::detail
