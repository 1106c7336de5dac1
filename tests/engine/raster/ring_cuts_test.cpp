// Where a ring's rebuild may be cut: the corners' steps only inside a run of one source whose
// cut point and the point after it lie on different cells, the pieces only where the source
// changes along the walk from its start, and the places picked one per even share of the ring.
#include "engine/raster/ring_cuts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A ring of cells from their tags, each cell a column to the right of the one before, except
// where `same_cell` names a point that lies on the cell before it.
std::vector<rtov_cell_t> ring_of(const std::vector<int32_t>& tags, size_t same_cell = 0) {
    std::vector<rtov_cell_t> ring;
    for (size_t k = 0; k < tags.size(); ++k) {
        const int32_t x = static_cast<int32_t>(k) - (same_cell != 0 && k >= same_cell ? 1 : 0);
        ring.push_back(rtov_cell_t{tags[k], x, 7});
    }
    return ring;
}

struct corner_case_t {
    const char* what;
    std::vector<int32_t> tags;
    size_t same_cell;
    size_t at;
    bool fits;
};

TEST(RingCuts, CornersAreCutOnlyInsideARunOfOneSourceOnTwoCells) {
    const std::vector<corner_case_t> cases = {
        {"inside a run of four", {1, 2, 2, 2, 2, 3}, 0, 2, true},
        {"the point before from another source", {1, 2, 2, 2, 2, 3}, 0, 1, false},
        {"two points after from another source", {1, 2, 2, 2, 2, 3}, 0, 3, false},
        {"the cut point and the next on one cell", {1, 2, 2, 2, 2, 3}, 3, 2, false},
        {"the ring's first point", {2, 2, 2, 2, 2, 2}, 0, 0, false},
        {"too near the ring's end", {2, 2, 2, 2, 2, 2}, 0, 4, false},
        {"a ring of one source", {2, 2, 2, 2, 2, 2}, 0, 3, true},
    };
    for (const corner_case_t& c : cases)
        EXPECT_EQ(rcut_corners_at(ring_of(c.tags, c.same_cell), c.at), c.fits) << c.what;
}

TEST(RingCuts, PiecesAreCutWhereTheSourceChangesAlongTheWalk) {
    const std::vector<rtov_cell_t> ring = ring_of({1, 1, 2, 2, 3, 1});
    // The walk from the point at 2 (the first whose source is not the last point's): 2 2 3 1 1 1.
    const std::vector<bool> fits = {false, false, true, true, false, false};
    for (size_t at = 0; at < fits.size(); ++at)
        EXPECT_EQ(rcut_source_changes_at(ring, 2, at), fits[at]) << "at " << at;
    EXPECT_FALSE(rcut_source_changes_at(ring, 2, ring.size()));
}

struct pick_case_t {
    const char* what;
    size_t count;
    size_t parts;
    std::vector<size_t> fitting; // the places where a cut fits
    std::vector<size_t> picked;
};

TEST(RingCuts, PlacesArePickedOneAtOrAfterEachEvenShare) {
    const std::vector<pick_case_t> cases = {
        {"every place fits", 100, 4, {}, {25, 50, 75}},
        {"the first fitting place after each share", 100, 4, {10, 30, 31, 60, 99}, {30, 60}},
        {"a place serves one share only", 100, 4, {80}, {80}},
        {"never the ring's last place", 100, 2, {99}, {}},
        {"no place fits", 100, 4, {1000}, {}},
        {"one part", 100, 1, {}, {}},
        {"a ring of two points", 2, 2, {}, {}},
    };
    for (const pick_case_t& c : cases) {
        const auto fits = [&c](size_t at) {
            if (c.fitting.empty())
                return true;
            for (size_t f : c.fitting)
                if (f == at)
                    return true;
            return false;
        };
        EXPECT_EQ(rcut_pick(c.count, c.parts, fits), c.picked) << c.what;
    }
}

} // namespace
