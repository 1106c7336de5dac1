#include "Utils/point_matching.h"

#include <algorithm>
#include <cmath>

namespace cutils {

namespace {

// Cells twice as wide as the tolerance: two points that meet lie in neighbouring cells however
// the division rounds.
constexpr double kCellSize = 2 * kPointMatchTolerance;
constexpr double kCellLimit = 1e9;

std::int64_t cell_of(double value) {
    if (std::isnan(value))
        return 0; // meets nothing; any cell will do
    return static_cast<std::int64_t>(
        std::clamp(std::floor(value / kCellSize), -kCellLimit, kCellLimit));
}

std::uint64_t key_of(std::int64_t column, std::int64_t row) {
    return static_cast<std::uint64_t>(static_cast<std::uint32_t>(column)) << 32 |
           static_cast<std::uint32_t>(row);
}

bool meet(const TMatchPoint& a, double x, double y) {
    return (a.x() == x && a.y() == y) || (std::fabs(a.x() - x) < kPointMatchTolerance &&
                                          std::fabs(a.y() - y) < kPointMatchTolerance);
}

} // namespace

TPointMatcher::TPointMatcher(const std::vector<TMatchPoint>& reference) : reference_(reference) {
    cells_.reserve(reference_.size());
    for (std::size_t i = 0; i < reference_.size(); ++i)
        cells_[key_of(cell_of(reference_[i].x()), cell_of(reference_[i].y()))].push_back(
            static_cast<long>(i));
}

long TPointMatcher::FirstMeeting(double x, double y) const {
    const std::int64_t column = cell_of(x);
    const std::int64_t row = cell_of(y);
    long first = -1;
    for (std::int64_t dc = -1; dc <= 1; ++dc)
        for (std::int64_t dr = -1; dr <= 1; ++dr) {
            const auto cell = cells_.find(key_of(column + dc, row + dr));
            if (cell == cells_.end())
                continue;
            for (long index : cell->second) {
                if (first >= 0 && index >= first)
                    break;
                if (meet(reference_[static_cast<std::size_t>(index)], x, y)) {
                    first = index;
                    break;
                }
            }
        }
    return first;
}

double TPointMatcher::Share(const std::vector<TMatchPoint>& others) const {
    return ShareMoved(others, 0.0, 0.0);
}

double TPointMatcher::ShareMoved(const std::vector<TMatchPoint>& others, double dx,
                                 double dy) const {
    if (reference_.empty())
        return 0.0;
    // A point of `others` goes to the first reference point it meets, which is the one that
    // takes it when the reference points take their points in order.
    std::vector<char> met(reference_.size(), 0);
    std::size_t count = 0;
    for (const TMatchPoint& p : others) {
        const long first = FirstMeeting(p.x() + dx, p.y() + dy);
        if (first >= 0 && !met[static_cast<std::size_t>(first)]) {
            met[static_cast<std::size_t>(first)] = 1;
            ++count;
        }
    }
    return static_cast<double>(count) / static_cast<double>(reference_.size());
}

double match_coodinates(const std::vector<TMatchPoint>& a, const std::vector<TMatchPoint>& b) {
    return TPointMatcher(a).Share(b);
}

} // namespace cutils
