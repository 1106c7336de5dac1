/*
 * Checks how coded paths, single segments and segment tables turn into one another. Steps go
 * through cpath_next_seg into cseg_t values, through segtab_fill into a table, and back into steps
 * through ipath_from_segtab; the normalise tests expect the sorted result in the path they passed
 * in. Expected rows are written out by hand, which pins each code's value order and the current
 * point it starts from. Tests on the Segtab fixture get a table that is set up before and released
 * after each one.
 */
#include "engine/items/cpath_segments.h"

#include "engine/base/status.h"
#include "engine/items/gitem.h"
#include "engine/items/gitem_iview.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A path built from (code, values) records; the values live in the fixture.
class CodedPath {
public:
    // Links the pointers from the inside out: steps_ points into the vectors of values_, and path_
    // into steps_. path_ is set last because growing steps_ would move its array. The path from
    // get() is good only while this object lives.
    CodedPath(std::initializer_list<std::pair<uint32_t, std::vector<int32_t>>> records) {
        for (const auto& r : records)
            values_.push_back(r.second);
        for (size_t i = 0; i < values_.size(); ++i)
            steps_.push_back({records.begin()[i].first, values_[i].data()});
        path_ = ipath_t{nullptr, static_cast<int32_t>(steps_.size()), steps_.data()};
    }
    const ipath_t* get() const { return &path_; }

private:
    std::vector<std::vector<int32_t>> values_;
    std::vector<ipath_step_t> steps_;
    ipath_t path_{};
};

// Each returned index is fed into the next call, and a null segment marks the end. Segments are
// copied out at once, so the list does not depend on how long the pointer stays good.
std::vector<cseg_t> walk(const ipath_t* path) {
    std::vector<cseg_t> out;
    const cseg_t* seg = nullptr;
    int32_t index = 0;
    while (true) {
        index = cpath_next_seg(path, index, &seg);
        if (seg == nullptr)
            return out;
        out.push_back(*seg);
    }
}

void expect_seg(const cseg_t& s, const cseg_t& e) {
    EXPECT_EQ(s.type, e.type);
    EXPECT_EQ(s.x0, e.x0);
    EXPECT_EQ(s.y0, e.y0);
    EXPECT_EQ(s.x1, e.x1);
    EXPECT_EQ(s.y1, e.y1);
    // The centre is compared only for types numbered from CSEG_CW_ARC on; for lower types the
    // zeros in the expected rows are mere filler.
    if (s.type >= CSEG_CW_ARC) {
        EXPECT_EQ(s.cx, e.cx);
        EXPECT_EQ(s.cy, e.cy);
    }
}

TEST(CpathLetters, EveryCodeHasOneLetterAndReadsBack) {
    const int32_t codes[] = {1, 2, 10, 11, 12, 20, 21, 22, 23, 30, 31, 32};
    std::string letters;
    for (int32_t code : codes) {
        char buffer[2] = {0, 0};
        ASSERT_EQ(cpath_letter(code, buffer), buffer + 1) << code;
        letters += buffer[0];
        int32_t back = -1;
        ASSERT_EQ(cpath_code(buffer, &back), buffer + 1);
        EXPECT_EQ(back, code);
    }
    EXPECT_EQ(letters, "VHPUDAIBJQRC");
    // A code without a letter gives null and leaves the buffer alone, which the x still in it
    // shows. The lower-case v is refused although V stands for code 1.
    char buffer[2] = {'x', 0};
    EXPECT_EQ(cpath_letter(13, buffer), nullptr);
    EXPECT_EQ(buffer[0], 'x');
    int32_t code = -1;
    EXPECT_EQ(cpath_code("Z", &code), nullptr);
    EXPECT_EQ(cpath_code("v", &code), nullptr);
}

TEST(CpathLetters, ValueCounts) {
    EXPECT_EQ(cpath_nvalues(1), 1);
    EXPECT_EQ(cpath_nvalues(12), 2);
    EXPECT_EQ(cpath_nvalues(22), 3);
    EXPECT_EQ(cpath_nvalues(32), 4);
    EXPECT_EQ(cpath_nvalues(0x10000 | 32), 4); // only the low 16 bits count
}

TEST(CpathWalk, MovesAndAxisLinesFollowTheCurrentPoint) {
    const CodedPath path{{11, {0, 0}}, {12, {1, 0}}, {1, {1}}, {2, {0}}, {11, {5, 5}}};
    const std::vector<cseg_t> segs = walk(path.get());
    ASSERT_EQ(segs.size(), 3u); // the trailing move produces nothing
    expect_seg(segs[0], {CSEG_LINE, 0, 0, 1, 0, 0, 0});
    expect_seg(segs[1], {CSEG_LINE, 1, 0, 1, 1, 0, 0});
    expect_seg(segs[2], {CSEG_LINE, 1, 1, 0, 1, 0, 0});
}

TEST(CpathWalk, ArcsTakeTheMissingCentreCoordinateFromTheCurrentPoint) {
    // Codes 20 and 22 give the centre's y and then the end; 21 and 23 give its x instead. From (3,
    // 4), {0, 3, -4} under code 20 means centre (3, 0) and end (3, -4). From there {0, -3, -4}
    // under code 21 means centre (0, -4) and end (-3, -4). The point record moves the current
    // point too: the last arc starts at (7, 8).
    const CodedPath path{{11, {3, 4}},         {20, {0, 3, -4}},
                         {21, {0, -3, -4}},    {22, {2, -3, 4}},
                         {23, {-2, 0, 0}},     {30, {1, 1, 2, 2}},
                         {31, {-1, -1, 3, 3}}, {10, {7, 8}},
                         {32, {0, 0, 5, 0}},   {99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}}};
    const std::vector<cseg_t> segs = walk(path.get());
    ASSERT_EQ(segs.size(), 8u); // the unknown code is skipped
    expect_seg(segs[0], {CSEG_CW_ARC, 3, 4, 3, -4, 3, 0});
    expect_seg(segs[1], {CSEG_CW_ARC, 3, -4, -3, -4, 0, -4});
    expect_seg(segs[2], {CSEG_CCW_ARC, -3, -4, -3, 4, -3, 2});
    expect_seg(segs[3], {CSEG_CCW_ARC, -3, 4, 0, 0, -2, 4});
    expect_seg(segs[4], {CSEG_CW_ARC, 0, 0, 2, 2, 1, 1});
    expect_seg(segs[5], {CSEG_CCW_ARC, 2, 2, 3, 3, -1, -1});
    expect_seg(segs[6], {CSEG_POINT, 7, 8, 7, 8, 0, 0});
    // Code 32 is the arc from the current point through its first pair to its second.
    expect_seg(segs[7], {CSEG_THROUGH_ARC, 7, 8, 5, 0, 0, 0});
}

TEST(CpathWalk, EmptyAndNullPathsGiveNothing) {
    EXPECT_TRUE(walk(nullptr).empty());
    const CodedPath moves{{11, {1, 1}}, {11, {2, 2}}};
    EXPECT_TRUE(walk(moves.get()).empty());
}

class Segtab : public ::testing::Test {
protected:
    void SetUp() override { segtab_init(&table_); }
    void TearDown() override { segtab_release(&table_); }
    segtab_t table_;
};

TEST_F(Segtab, FillsFromThePathAndRefills) {
    const CodedPath path{{11, {0, 0}}, {12, {1, 0}}, {1, {1}}};
    ASSERT_EQ(segtab_fill(&table_, path.get()), ST_OK);
    ASSERT_EQ(table_.count, 2);
    EXPECT_EQ(table_.capacity, 1024);
    ASSERT_EQ(segtab_fill(&table_, path.get()), ST_OK);
    EXPECT_EQ(table_.count, 2); // emptied first
    EXPECT_EQ(segtab_fill(nullptr, path.get()), ST_BAD_ARG);
}

// Two entries already take a capacity of 1024; 1500 take 2048. Without a leading move the first
// line runs from the origin to (0, 0) and still counts as an entry, so entry i starts at x = i - 1
// and entry 1499 at 1498.
TEST_F(Segtab, GrowsPastOneBlock) {
    std::vector<int32_t> values;
    std::vector<ipath_step_t> steps(1500);
    values.resize(2 * steps.size());
    for (size_t i = 0; i < steps.size(); ++i) {
        values[2 * i] = static_cast<int32_t>(i);
        values[2 * i + 1] = 0;
        steps[i] = {12, &values[2 * i]};
    }
    const ipath_t path{nullptr, static_cast<int32_t>(steps.size()), steps.data()};
    ASSERT_EQ(segtab_fill(&table_, &path), ST_OK);
    EXPECT_EQ(table_.count, 1500);
    EXPECT_EQ(table_.capacity, 2048);
    EXPECT_EQ(table_.entries[1499].x0, 1498);
}

struct SortCase {
    int32_t order;
    std::vector<cseg_t> entries;
    // Not a flag for a changed order: it is 0 for a single entry and for two equal ones, and 1
    // where entries differ, even if they were in order already, as in the third case.
    int32_t result;
    std::vector<int32_t> first_keys; // x0 of each entry after the call
};

// Gets its Test base from Segtab and adds just the parameter interface; TestWithParam would bring
// in Test a second time.
class SegtabSort : public Segtab, public ::testing::WithParamInterface<SortCase> {};

TEST_P(SegtabSort, OrdersByTheTablesKeys) {
    const SortCase& c = GetParam();
    std::vector<cseg_t> entries = c.entries;
    table_.order = c.order;
    table_.count = static_cast<int32_t>(entries.size());
    // The table borrows the vector's memory for this one call. The pointer has to be taken out
    // again before the test ends, since TearDown runs segtab_release on table_ when the vector is
    // already gone.
    table_.entries = entries.data();
    EXPECT_EQ(segtab_sort(&table_), c.result);
    for (size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].x0, c.first_keys[i]) << i;
    table_.entries = nullptr; // the vector owns them
}

// Order 0 looks at x0 first: starts at 5, -2, 5 become -2, 5, 5. Under order 1 the entry at (9, 0)
// goes before the one at (1, 5), because y 0 is below 5.
INSTANTIATE_TEST_SUITE_P(
    Orders, SegtabSort,
    ::testing::Values(SortCase{0, {{1, 2, 0, 0, 0, 0, 0}}, 0, {2}},
                      SortCase{0, {{1, 2, 0, 3, 3, 0, 0}, {1, 2, 0, 3, 3, 0, 0}}, 0, {2, 2}},
                      SortCase{0, {{1, 1, 0, 0, 0, 0, 0}, {1, 2, 0, 0, 0, 0, 0}}, 1, {1, 2}},
                      SortCase{
                          0,
                          {{1, 5, 0, 0, 0, 0, 0}, {1, -2, 9, 0, 0, 0, 0}, {1, 5, -1, 0, 0, 0, 0}},
                          1,
                          {-2, 5, 5}},
                      // y first: y0 decides before x0.
                      SortCase{1, {{1, 1, 5, 0, 0, 0, 0}, {1, 9, 0, 0, 0, 0, 0}}, 1, {9, 1}},
                      SortCase{1, {{1, 4, 0, 0, 2, 0, 0}, {1, 3, 0, 0, 1, 0, 0}}, 1, {3, 4}}));

using Steps = std::vector<std::pair<uint32_t, std::vector<int32_t>>>;

Steps steps_of(const ipath_t& path) {
    Steps out;
    for (int32_t i = 0; i < path.count; ++i) {
        const ipath_step_t& st = path.steps[i];
        const int32_t n = ipath_step_nvalues(&st);
        out.push_back({st.code, std::vector<int32_t>(st.values, st.values + n)});
    }
    return out;
}

TEST_F(Segtab, RebuildsStepsWithMovesWhereTheChainBreaks) {
    // A move is needed wherever an entry does not start where the one before it ended. The first
    // arc's centre (1, 0) shares its x with the start (1, 1), so code 20 is enough; the arc from
    // (7, 5) about (9, 5) shares y and takes code 23; the last shares neither and needs the full
    // code 31.
    cseg_t entries[] = {{CSEG_LINE, 0, 0, 1, 0, 0, 0},    {CSEG_LINE, 1, 0, 1, 1, 0, 0},
                        {CSEG_CW_ARC, 1, 1, 2, 0, 1, 0},  {9, 4, 4, 8, 8, 0, 0}, // unknown: skipped
                        {CSEG_POINT, 5, 5, 5, 5, 0, 0},   {CSEG_THROUGH_ARC, 5, 5, 7, 5, 6, 6},
                        {CSEG_CCW_ARC, 7, 5, 9, 7, 9, 5}, {CSEG_CCW_ARC, 0, 0, 2, 2, 1, 1}};
    const segtab_t table{0, 8, 8, entries};
    ipath_t path;
    ASSERT_EQ(ipath_from_segtab(&table, &path), ST_OK);
    // Lines along an axis take the short steps H (2) and V (1), as every encoder writes them.
    const Steps expected{{11, {0, 0}}, {2, {1}},          {1, {1}},           {20, {0, 2, 0}},
                         {11, {5, 5}}, {10, {5, 5}},      {32, {6, 6, 7, 5}}, {23, {9, 9, 7}},
                         {11, {0, 0}}, {31, {1, 1, 2, 2}}};
    EXPECT_EQ(steps_of(path), expected);

    // Walking the rebuilt path gives the segments back.
    ASSERT_EQ(segtab_fill(&table_, &path), ST_OK);
    ASSERT_EQ(table_.count, 7);
    // The unknown entry was dropped, so from there on the table runs one index behind the array.
    expect_seg(table_.entries[5], entries[6]);
    expect_seg(table_.entries[4], entries[5]);
    ipath_clear(&path);
    EXPECT_EQ(ipath_from_segtab(&table, nullptr), ST_OK);
}

TEST_F(Segtab, NormaliseSortsThePathInPlace) {
    CodedPath source{{11, {5, 0}}, {12, {6, 0}}, {11, {0, 0}}, {12, {1, 0}}};
    ipath_t path;
    ASSERT_EQ(ipath_copy(source.get()->count, source.get()->steps, &path), ST_OK);
    ASSERT_EQ(cpath_normalise(&table_, &path), ST_OK);
    const Steps sorted{{11, {0, 0}}, {2, {1}}, {11, {5, 0}}, {2, {6}}};
    EXPECT_EQ(steps_of(path), sorted);

    table_.order = 1; // y first changes nothing here: all starts lie on y 0
    ASSERT_EQ(cpath_normalise(&table_, &path), ST_OK);
    EXPECT_EQ(steps_of(path), sorted);
    EXPECT_EQ(cpath_normalise(nullptr, &path), ST_OK);
    EXPECT_EQ(cpath_normalise(&table_, nullptr), ST_OK);
    ipath_clear(&path);
}

TEST_F(Segtab, ItemsNormaliseOnlyTheirCompactPath) {
    CodedPath source{{11, {5, 0}}, {12, {6, 0}}, {11, {0, 0}}, {12, {1, 0}}};
    ipath_t path;
    ASSERT_EQ(ipath_copy(source.get()->count, source.get()->steps, &path), ST_OK);
    gitem_t item;
    gitem_init(&item);
    item.code = GI_IPATH + 1; // another kind: its data is not a compact path and stays alone
    item.data = &path;
    ASSERT_EQ(gitem_cpath_normalise(&table_, &item), ST_OK);
    EXPECT_EQ(steps_of(path)[0].second, (std::vector<int32_t>{5, 0}));
    // The item refers to path itself, not to a copy: normalising the item now changes path, whose
    // first move goes from (5, 0) to (0, 0).
    gitem_put_ipath(&item, &path);
    ASSERT_EQ(gitem_cpath_normalise(&table_, &item), ST_OK);
    EXPECT_EQ(steps_of(path)[0].second, (std::vector<int32_t>{0, 0}));
    EXPECT_EQ(gitem_cpath_normalise(&table_, nullptr), ST_OK);
    ipath_clear(&path);
}

} // namespace
