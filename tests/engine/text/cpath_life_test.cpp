// Life cycle, totals, clearing and the debug dump of coded path record sets, and record sets
// made from loops and stored in items.

#include "engine/text/cpath_life.h"

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/items/gitem.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// A record set owned by the fixture: a move to the origin, a line, a vertical, a horizontal
// and a circle (code 32, four values).
class CpathLifeTest : public ::testing::Test {
protected:
    // The offsets into values_ follow from the number of values each code takes: 11 and 12 take
    // two, 1 and 2 one, 32 four. The records therefore start at 0, 2, 4, 5 and 6 and use up all
    // ten entries. A changed code here moves every later offset.
    void SetUp() override {
        const std::vector<cpath_rec_t> recs = {{11, values_ + 0},
                                               {12, values_ + 2},
                                               {1, values_ + 4},
                                               {2, values_ + 5},
                                               {32 | 0x10000, values_ + 6}};
        path_ = cpath_new();
        // A fatal failure in SetUp skips the test body, but TearDown still runs, so cpath_free
        // must accept the null left in path_.
        ASSERT_NE(path_, nullptr);
        ASSERT_EQ(ipath_copy(static_cast<int32_t>(recs.size()), recs.data(), path_), ST_OK);
    }
    void TearDown() override { cpath_free(path_); }

    int32_t values_[10] = {0, 0, 1, 0, 1, 0, 5, 5, 6, 5};
    cpath_t* path_ = nullptr;
};

// Returns what cpath_dump_to writes for the path, by letting it print to a temporary file and
// reading that back.
std::string dump_text(const cpath_t* path) {
    std::FILE* f = std::tmpfile();
    cpath_dump_to(f, path);
    std::string out;
    // A stream that was written to must be repositioned before it is read, and reading has to
    // start at the first byte.
    std::rewind(f);
    // The character is kept as an int so that EOF stays distinct from every byte value.
    for (int c; (c = std::fgetc(f)) != EOF;)
        out += static_cast<char>(c);
    std::fclose(f);
    return out;
}

TEST(CpathRecords, ValueCountsFollowTheCode) {
    struct Case {
        uint32_t code;
        int32_t values;
    };
    // The last case carries bits above the code proper: 0x50000 | 12 must count two values, just
    // as plain 12 does.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{12, 2}, Case{11, 2}, Case{20, 3}, Case{31, 4},
                         Case{32, 4}, Case{0x50000 | 12, 2}}) {
        const cpath_rec_t rec{c.code, nullptr};
        EXPECT_EQ(cpath_rec_nvalues(&rec), c.values) << "code " << c.code;
    }
    EXPECT_EQ(cpath_rec_nvalues(nullptr), 0);
}

TEST(CpathRecords, NewSetIsEmptyAndNullsAreHarmless) {
    cpath_t* path = cpath_new();
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->count, 0);
    EXPECT_EQ(path->steps, nullptr);
    EXPECT_EQ(path->pool, nullptr);
    EXPECT_EQ(cpath_total(path), 0);
    cpath_clear_recs(path, 3); // no records: nothing to clear
    EXPECT_EQ(path->steps, nullptr);
    EXPECT_EQ(dump_text(path), "");
    cpath_free(path);

    EXPECT_EQ(cpath_total(nullptr), 0);
    cpath_clear_recs(nullptr, 1);
    cpath_destroy(nullptr);
    cpath_init(nullptr);
    cpath_free(nullptr);
}

TEST_F(CpathLifeTest, TotalCountsEveryValue) {
    // One term per record in fixture order, ten in all.
    EXPECT_EQ(cpath_total(path_), 2 + 2 + 1 + 1 + 4);
}

TEST_F(CpathLifeTest, DumpWritesEveryRecordAndItsValues) {
    // The last record was stored as 32 | 0x10000 but prints as 32, so the dump leaves out the high
    // bits. Values appear as the raw integers, without scaling.
    EXPECT_EQ(dump_text(path_), "cseg[0] type = 11\n"
                                "     val[0] = 0\n"
                                "     val[1] = 0\n"
                                "cseg[1] type = 12\n"
                                "     val[0] = 1\n"
                                "     val[1] = 0\n"
                                "cseg[2] type = 1\n"
                                "     val[0] = 1\n"
                                "cseg[3] type = 2\n"
                                "     val[0] = 0\n"
                                "cseg[4] type = 32\n"
                                "     val[0] = 5\n"
                                "     val[1] = 5\n"
                                "     val[2] = 6\n"
                                "     val[3] = 5\n");
}

// A cleared record keeps its place in the set with code 0 and no values, so the dump still prints
// its heading but no val lines under it.
TEST_F(CpathLifeTest, ClearingRecordsStopsAtTheCountAndDumpsWithoutValues) {
    cpath_clear_recs(path_, 2);
    EXPECT_EQ(path_->steps[0].code, 0u);
    EXPECT_EQ(path_->steps[1].values, nullptr);
    EXPECT_EQ(path_->steps[2].code, 1u) << "records after n are kept";
    // Searching backwards from position 0 can only match at the very start, so this compares just
    // the beginning of the dump.
    EXPECT_EQ(dump_text(path_).rfind("cseg[0] type = 0\ncseg[1] type = 0\ncseg[2] type = 1\n", 0),
              0u);

    cpath_clear_recs(path_, 100); // more than the set holds
    for (int32_t i = 0; i < path_->count; ++i)
        EXPECT_EQ(path_->steps[i].values, nullptr) << i;
    // A negative number of records must be tolerated; nothing is compared afterwards.
    cpath_clear_recs(path_, -1);

    // Destroying empties the set but leaves the structure itself usable, and TearDown still frees
    // it afterwards.
    cpath_destroy(path_);
    EXPECT_EQ(path_->count, 0);
    EXPECT_EQ(path_->steps, nullptr);
}

TEST_F(CpathLifeTest, WalkOfMovesAndAxisLines) {
    std::vector<cseg_t> segs;
    const cseg_t* seg = nullptr;
    // Each call returns the index to go on from and sets seg, which becomes null when the path is
    // used up.
    for (int32_t i = cpath_next_seg(path_, 0, &seg); seg; i = cpath_next_seg(path_, i, &seg))
        segs.push_back(*seg);
    // Five records give four segments, because the opening move only sets the current point. The
    // line runs to (1, 0), the vertical to (1, 1) and the horizontal to (0, 1).
    ASSERT_EQ(segs.size(), 4u);
    EXPECT_EQ(segs[0].x0, 0);
    EXPECT_EQ(segs[0].x1, 1);
    EXPECT_EQ(segs[1].x0, 1);
    EXPECT_EQ(segs[1].y1, 1);
    EXPECT_EQ(segs[2].x1, 0);
    EXPECT_EQ(segs[2].y1, 1);
}

class CpathLoopItemTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(0, loops_clear(&loops_));
        gitem_clear(&item_);
    }
    loops_t loops_{};
    gitem_t item_{};
};

TEST_F(CpathLoopItemTest, LoopBecomesKindNineKeepingTheOtherBits) {
    loop_t* loop = nullptr;
    ASSERT_EQ(loops_add(&loops_, &loop), ST_OK);
    line_t a{{0, 0}, {2, 0}};
    line_t b{{2, 0}, {2, 3}};
    const elem_t ea{ELEM_LINE, &a};
    const elem_t eb{ELEM_LINE, &b};
    EXPECT_EQ(0, loop_add_seg(loop, &ea, nullptr));
    EXPECT_EQ(0, loop_add_seg(loop, &eb, nullptr));
    // The item starts as a line with no data, so the test can tell the replaced kind from the
    // region bit that has to survive.
    item_.code = GITEM_REGION | GI_LINE;

    ASSERT_EQ(cpath_from_loop_item(loop, &item_), ST_OK);
    EXPECT_EQ(gitem_kind(item_.code), GI_IPATH);
    EXPECT_TRUE(item_.code & GITEM_REGION);
    const auto* path = static_cast<const cpath_t*>(item_.data);
    ASSERT_NE(path, nullptr);
    // Two lines give three records, since a move to the first start comes before them. Both lines
    // run along an axis and so take the one-value codes: 2 with the new x, then 1 with the new y,
    // in millionths. The total is 2 + 1 + 1 = 4.
    ASSERT_EQ(path->count, 3);
    EXPECT_EQ(path->steps[1].code, 2u);
    EXPECT_EQ(path->steps[1].values[0], 2000000);
    EXPECT_EQ(path->steps[2].code, 1u);
    EXPECT_EQ(path->steps[2].values[0], 3000000);
    EXPECT_EQ(cpath_total(path), 4);
}

TEST_F(CpathLoopItemTest, NullArgumentsStoreNothing) {
    EXPECT_EQ(cpath_from_loop_item(nullptr, &item_), ST_BAD_ARG);
    // A refused call leaves the item as it was, here still zeroed.
    EXPECT_EQ(item_.data, nullptr);
    EXPECT_EQ(item_.code, 0u);
    loop_t loop{};
    EXPECT_EQ(cpath_from_loop_item(&loop, nullptr), ST_BAD_ARG);
}

} // namespace
