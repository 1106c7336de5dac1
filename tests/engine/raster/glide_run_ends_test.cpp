// A glide's union run ends found as its places are set up along the row, against a plain scan
// for each end in turn: the first crossing at its column from the previous end's on, moved on to
// the last crossing at that column, each crossing marked with the last end found on it; and the
// first crossing at its neighbour's column, two crossings a step, against a plain scan.
#include "engine/raster/glide_run_ends.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// No end on the crossing (the mark it keeps).
constexpr int32_t UNMARKED = -1;

struct found_t {
    bool all;
    std::vector<int32_t> runs;  // per end found, its crossing
    std::vector<int32_t> marks; // per crossing, the last end on it or UNMARKED
};

std::vector<rsweep_active_t> crossings_at(const std::vector<int32_t>& columns) {
    std::vector<rsweep_active_t> active(columns.size());
    for (size_t i = 0; i < columns.size(); ++i)
        active[i].key = rsweep_key(columns[i], static_cast<uint32_t>(i));
    return active;
}

std::vector<rtov_run_t> ends_at(const std::vector<int32_t>& columns) {
    std::vector<rtov_run_t> ends;
    for (const int32_t x : columns)
        ends.push_back({x, 1});
    return ends;
}

size_t first_shared(const std::vector<int32_t>& columns) {
    for (size_t i = 1; i < columns.size(); ++i)
        if (columns[i] == columns[i - 1])
            return i;
    return columns.size();
}

found_t scanned(const std::vector<int32_t>& columns, const std::vector<int32_t>& ends) {
    found_t out{true, {}, std::vector<int32_t>(columns.size(), UNMARKED)};
    size_t i = 0;
    for (const int32_t x : ends) {
        while (i < columns.size() && columns[i] != x)
            ++i;
        if (i == columns.size())
            return {false, out.runs, out.marks};
        while (i + 1 < columns.size() && columns[i + 1] == x)
            ++i;
        out.runs.push_back(static_cast<int32_t>(i));
    }
    for (size_t j = 0; j < out.runs.size(); ++j)
        out.marks[static_cast<size_t>(out.runs[j])] = static_cast<int32_t>(j);
    return out;
}

template <bool SHARED>
found_t taken(const std::vector<int32_t>& columns, const std::vector<int32_t>& end_columns) {
    const std::vector<rsweep_active_t> active = crossings_at(columns);
    const std::vector<rtov_run_t> ends = ends_at(end_columns);
    std::vector<int32_t> runs(ends.size(), UNMARKED);
    found_t out{false, {}, std::vector<int32_t>(columns.size(), UNMARKED)};
    glide_run_ends_t<SHARED> finder{ends.data(),   ends.size(),   runs.data(),
                                    active.data(), active.size(), first_shared(columns)};
    for (size_t i = 0; i < active.size(); ++i)
        finder.take(i, active[i].column(), &out.marks[i]);
    out.all = finder.all_found();
    out.runs.assign(runs.begin(), runs.begin() + static_cast<ptrdiff_t>(finder.found));
    return out;
}

std::string text(const std::vector<int32_t>& v) {
    std::string s;
    for (const int32_t x : v)
        s += std::to_string(x) + " ";
    return s;
}

void expect_same(const found_t& want, const found_t& got) {
    ASSERT_EQ(want.all, got.all);
    if (!want.all)
        return; // (a look refused: its places are not read)
    EXPECT_EQ(text(want.runs), text(got.runs));
    EXPECT_EQ(text(want.marks), text(got.marks));
}

// The finder that reads the crossing after a match on every row, the one that does not where
// no two crossings share a column (as a look takes them), and where that is so the first shared
// column found as a plain scan finds it.
void expect_as_scanned(const std::vector<int32_t>& columns, const std::vector<int32_t>& ends) {
    const found_t want = scanned(columns, ends);
    expect_same(want, taken<true>(columns, ends));
    const std::vector<rsweep_active_t> active = crossings_at(columns);
    EXPECT_EQ(first_shared(columns), glide_first_shared_column(active.data(), active.size()));
    if (first_shared(columns) == columns.size())
        expect_same(want, taken<false>(columns, ends));
}

struct ends_case_t {
    const char* name;
    std::vector<int32_t> columns; // the crossings' columns, in the list's order
    std::vector<int32_t> ends;    // the run ends' columns
};

TEST(GlideRunEnds, FindsTheEndsAPlainScanFinds) {
    const ends_case_t cases[] = {
        {"every crossing an end", {3, 8, 12, 20}, {3, 8, 12, 20}},
        {"ends with crossings inside their runs", {3, 5, 6, 8, 12, 14, 20}, {3, 8, 12, 20}},
        {"a one-column run on one crossing", {3, 5, 9}, {3, 5, 5, 9}},
        {"ends one column apart", {3, 4, 9, 10}, {3, 4, 9, 10}},
        {"the first end's column shared", {3, 3, 3, 7}, {3, 7}},
        {"the last end's column shared", {3, 7, 7}, {3, 7}},
        {"a shared column inside a run", {3, 5, 5, 8}, {3, 8}},
        {"a one-column run at a shared column", {3, 6, 6, 9}, {3, 6, 6, 9}},
        {"shared columns after the first", {2, 4, 6, 6, 9, 9, 11}, {2, 6, 9, 11}},
        {"an end at no crossing", {3, 8, 12}, {3, 9}},
        {"an end past the last crossing", {3, 8}, {3, 8, 9, 12}},
        {"ends out of the list's order", {3, 8, 12, 20}, {3, 12, 8, 20}},
        {"no ends", {3, 8}, {}},
        {"the second crossing at the first's column", {3, 3}, {3}},
        {"the last two crossings at one column, an odd count", {1, 3, 5, 5}, {1, 5}},
        {"the last two crossings at one column, an even count", {1, 3, 5, 7, 7}, {1, 7}},
        {"one crossing", {4}, {4}},
        {"no crossings", {}, {4, 6}},
    };
    for (const ends_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        expect_as_scanned(c.columns, c.ends);
    }
}

// Rows of sorted crossings, some sharing columns, with run ends picked from their columns (in
// order, some twice) and now and then one moved off them.
TEST(GlideRunEnds, FindsTheEndsAPlainScanFindsOnRandomRows) {
    std::mt19937 rng(20270102);
    int32_t refused = 0;
    for (int32_t row = 0; row < 4000; ++row) {
        std::vector<int32_t> columns;
        int32_t x = static_cast<int32_t>(rng() % 5);
        const auto n = static_cast<int32_t>(rng() % 24);
        for (int32_t i = 0; i < n; ++i) {
            x += rng() % 6 == 0 ? 0 : 1 + static_cast<int32_t>(rng() % 4);
            columns.push_back(x);
        }
        std::vector<int32_t> ends;
        for (size_t i = 0; i < columns.size(); ++i)
            for (uint32_t k = rng() % 5; k < 2; ++k) // none, one or two ends on a crossing
                ends.push_back(columns[i]);
        if (!ends.empty() && rng() % 8 == 0)
            ends[rng() % ends.size()] += 1;
        SCOPED_TRACE("columns " + text(columns) + "ends " + text(ends));
        expect_as_scanned(columns, ends);
        refused += scanned(columns, ends).all ? 0 : 1;
    }
    EXPECT_GT(refused, 0) << "some rows have an end at no crossing";
}

// A look is refused where a run end carries no tag: the finder tells it of the ends it finds,
// which are every end where the look goes on.
TEST(GlideRunEnds, TellsAnEndWithoutATag) {
    const std::vector<int32_t> columns = {2, 5, 9, 12};
    const std::vector<rsweep_active_t> active = crossings_at(columns);
    for (size_t untagged = 0; untagged <= columns.size(); ++untagged) {
        SCOPED_TRACE(untagged);
        std::vector<rtov_run_t> ends = ends_at(columns);
        if (untagged < ends.size())
            ends[untagged].tag = 0;
        std::vector<int32_t> runs(ends.size());
        int32_t mark = UNMARKED;
        glide_run_ends_t<false> finder{ends.data(),   ends.size(),   runs.data(),
                                       active.data(), active.size(), active.size()};
        for (size_t i = 0; i < active.size(); ++i)
            finder.take(i, active[i].column(), &mark);
        EXPECT_TRUE(finder.all_found());
        EXPECT_EQ(untagged < ends.size(), finder.untagged);
    }
}

} // namespace
