#include "mware/stated_unit_format.h"

#include <algorithm>
#include <cmath>

namespace mware {

namespace {

bool same_extent(const TDrillFormatCandidate& a, const TDrillFormatCandidate& b) {
    const double tolerance = 1e-6 * std::max({1.0, std::fabs(a.width), std::fabs(a.height)});
    return std::fabs(a.width - b.width) <= tolerance && std::fabs(a.height - b.height) <= tolerance;
}

bool allowed(const TDrillFormatCandidate& c, int inch_index, int mode_index, int zero_index) {
    return (inch_index < 0 || c.inch_index == inch_index) && c.mode_index == mode_index &&
           (zero_index < 0 || c.zero_index == zero_index);
}

// Of the trials that read a file alike (only the integer digits matter with trailing zeros
// left out, only the decimals with leading ones), the one of six digits in all, as drill files
// mostly are (2.4 in inch, 3.3 in millimetres), names the reading.
constexpr int kUsualDigits = 6;
bool usual_total(const TDrillFormatCandidate& c) {
    return c.integer_digits + c.decimal_digits == kUsualDigits;
}

// Holes lie on the board: an extent within the artwork's, allowing for rounding and a hole that
// reaches its edge.
constexpr double kFitMargin = 1.05;

} // namespace

std::optional<TDrillFormatCandidate> UnambiguousFormat(const TDrillFormatChoice& choice,
                                                       int inch_index, int mode_index,
                                                       int zero_index) {
    const auto stated = [&](const TDrillFormatCandidate& c) {
        return allowed(c, inch_index, mode_index, zero_index);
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

std::vector<TDrillFormatCandidate> DrillFormatExtents(const cutils::TNCDrill& drill, int inch_index,
                                                      int mode_index, int zero_index) {
    std::vector<TDrillFormatCandidate> out;
    cutils::TNCDrill copy = drill;
    for (int n = 0; n <= 1; ++n)
        for (int l = 0; l <= 1; ++l)
            for (int j = kDrillSearchMinIntegerDigits; j <= kDrillSearchMaxIntegerDigits; ++j)
                for (int k = kDrillSearchMinDecimals; k <= kDrillSearchMaxDecimals; ++k) {
                    TDrillFormatCandidate c{j, k, l, n, mode_index};
                    if (!allowed(c, inch_index, mode_index, zero_index) || !c.ReadExtent(copy) ||
                        !(c.width > 0.0 || c.height > 0.0))
                        continue;
                    const auto known = std::find_if(
                        out.begin(), out.end(), [&](const auto& o) { return same_extent(o, c); });
                    if (known == out.end())
                        out.push_back(c);
                    else if (usual_total(c) && !usual_total(*known))
                        *known = c;
                }
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) {
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    });
    return out;
}

int FittingFormat(const std::vector<TDrillFormatCandidate>& formats, double width, double height) {
    if (formats.empty() || !(width > 0.0 || height > 0.0))
        return -1;
    int fitting = 0;
    for (std::size_t i = 0; i < formats.size(); ++i)
        if (formats[i].width <= width * kFitMargin && formats[i].height <= height * kFitMargin)
            fitting = static_cast<int>(i);
    return fitting;
}

} // namespace mware
