#include "mware/stated_unit_format.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

bool same_extent(const TDrillFormatCandidate& a, const TDrillFormatCandidate& b) {
    const double tolerance = 1e-6 * std::max({1.0, std::fabs(a.width), std::fabs(a.height)});
    return std::fabs(a.width - b.width) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
}

} // namespace

std::optional<TDrillFormatCandidate> UnambiguousFormat(const TDrillFormatChoice& choice,
                                                       int inch_index, int mode_index,
                                                       int zero_index) {
    const auto stated = [&](const TDrillFormatCandidate& c) {
        return c.inch_index == inch_index && c.mode_index == mode_index &&
               (zero_index < 0 || c.zero_index == zero_index);
    };
    const TDrillFormatCandidate* first = nullptr;
    const TDrillFormatCandidate* best = nullptr;
    bool all_alike = true;
    for (const TDrillFormatCandidate& c : choice.candidates) {
        if (!stated(c))
            continue;
        if (!first)
            first = &c;
        else if (!same_extent(c, *first))
            all_alike = false;
        // Among equal scores the first trial wins, as in the search itself.
        if (c.score > 0 && (!best || c.score > best->score))
            best = &c;
    }
    if (!best || all_alike)
        return std::nullopt;
    for (const TDrillFormatCandidate& c : choice.candidates)
        if (stated(c) && c.score == best->score && !same_extent(c, *best))
            return std::nullopt;
    return *best;
}

} // namespace mware
