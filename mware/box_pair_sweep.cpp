#include "mware/box_pair_sweep.h"

#include <algorithm>

namespace mware {

namespace {

using rect = usrcl::geometric::rect2<double>;

struct entry {
    double x0;
    std::size_t index;
    bool of_first;
};

bool ordered(const rect& r) {
    return r.corners[0].x() <= r.corners[1].x() && r.corners[0].y() <= r.corners[1].y();
}

// The boxes of one list still open at the sweep's position: those whose right side has not
// been passed.
class open_boxes {
public:
    explicit open_boxes(const std::vector<rect>& boxes) : boxes_(boxes) {}

    void add(std::size_t index) { open_.push_back(index); }

    // Every open box that meets `box`, whose left side is at or right of all open boxes' left
    // sides; the boxes the sweep has left behind are closed on the way.
    template <class Found> void meet(const rect& box, const Found& found) {
        std::size_t kept = 0;
        for (const std::size_t index : open_) {
            const rect& other = boxes_[index];
            if (other.corners[1].x() < box.corners[0].x())
                continue;
            open_[kept++] = index;
            if (other.corners[0].y() <= box.corners[1].y() &&
                box.corners[0].y() <= other.corners[1].y())
                found(index);
        }
        open_.resize(kept);
    }

private:
    const std::vector<rect>& boxes_;
    std::vector<std::size_t> open_;
};

} // namespace

std::vector<box_pair> meeting_box_pairs(const std::vector<rect>& first,
                                        const std::vector<rect>& second) {
    std::vector<entry> entries;
    entries.reserve(first.size() + second.size());
    for (std::size_t k = 0; k < first.size(); ++k)
        if (ordered(first[k]))
            entries.push_back({first[k].corners[0].x(), k, true});
    for (std::size_t k = 0; k < second.size(); ++k)
        if (ordered(second[k]))
            entries.push_back({second[k].corners[0].x(), k, false});
    std::sort(entries.begin(), entries.end(),
              [](const entry& a, const entry& b) { return a.x0 < b.x0; });

    // Each pair is found once, when the box of the two further right is reached.
    std::vector<box_pair> pairs;
    open_boxes open_first(first), open_second(second);
    for (const entry& e : entries) {
        if (e.of_first) {
            open_second.meet(first[e.index],
                             [&](std::size_t other) { pairs.emplace_back(e.index, other); });
            open_first.add(e.index);
        } else {
            open_first.meet(second[e.index],
                            [&](std::size_t other) { pairs.emplace_back(other, e.index); });
            open_second.add(e.index);
        }
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

} // namespace mware
