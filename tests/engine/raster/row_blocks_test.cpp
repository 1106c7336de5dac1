#include "engine/base/memory.h"
#include "engine/raster/row_blocks.h"
#include "engine/raster/span_row.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

// A row of a band as the deferred painting makes it: its first block reserved, one run painted.
span_row_t band_row(bool tags, int32_t a, int32_t b) {
    span_row_t row{};
    span_row_init(&row);
    row.tagged = tags ? 1 : 0;
    EXPECT_EQ(span_row_reserve(&row, ROW_KEPT_EDGES), 0);
    EXPECT_EQ(span_row_paint_tagged(&row, 1, a, b, 7, 8), 0);
    return row;
}

// The next band's row takes the block the last one freed, and paints into it as into a new one.
TEST(RowBlocks, AFreedBandRowsBlocksGoToTheNextRow) {
    row_blocks_release();
    for (const bool tags : {false, true}) {
        span_row_t first = band_row(tags, 10, 20);
        const int32_t* edges = first.edge;
        const int32_t* tag_block = first.tag;
        EXPECT_EQ(tag_block != nullptr, tags);
        span_row_free(&first);
        EXPECT_EQ(first.edge, nullptr);
        EXPECT_EQ(first.capacity, 0);
        span_row_t next = band_row(tags, 30, 45);
        EXPECT_EQ(next.edge, edges);
        EXPECT_EQ(next.tag, tag_block);
        ASSERT_EQ(next.count, 2);
        EXPECT_EQ(next.edge[0], 30);
        EXPECT_EQ(next.edge[1], -45);
        if (tags) {
            EXPECT_EQ(next.tag[0], 7);
            EXPECT_EQ(next.tag[1], 8);
        }
        span_row_free(&next);
    }
    row_blocks_release();
}

// Rows with tags never take an edge block alone, nor rows without tags a tag block; blocks of
// another size are released, not kept.
TEST(RowBlocks, BlocksAreKeptByKindAndSize) {
    row_blocks_release();
    span_row_t plain = band_row(false, 1, 5);
    span_row_free(&plain);
    span_row_t tagged{};
    tagged.tagged = 1;
    EXPECT_FALSE(row_blocks_take(&tagged, true));
    EXPECT_EQ(tagged.edge, nullptr);
    span_row_t untagged{};
    EXPECT_TRUE(row_blocks_take(&untagged, false)); // the plain block was kept for it
    EXPECT_EQ(untagged.tag, nullptr);
    EXPECT_EQ(untagged.capacity, ROW_KEPT_EDGES);
    span_row_free(&untagged);
    row_blocks_release();
    span_row_t small{};
    ASSERT_EQ(span_row_reserve(&small, 16), 0);
    EXPECT_FALSE(row_blocks_keep(&small));
    span_row_free(&small);
    span_row_t fresh{};
    EXPECT_FALSE(row_blocks_take(&fresh, false));
}

// Under allocation faults the rows ask the heap for every block, as the failure tests count.
TEST(RowBlocks, NothingIsKeptOrTakenUnderFaults) {
    row_blocks_release();
    span_row_t row = band_row(false, 1, 9);
    span_row_free(&row); // kept
    mem_fail_nth(1 << 30);
    span_row_t other{};
    EXPECT_FALSE(row_blocks_take(&other, false));
    ASSERT_EQ(span_row_reserve(&other, ROW_KEPT_EDGES), 0);
    EXPECT_EQ(mem_fail_counted(), 1);
    EXPECT_FALSE(row_blocks_keep(&other));
    span_row_free(&other);
    mem_fail_nth(0);
    row_blocks_release();
}

// Each thread keeps its own: a block freed on a helper is not handed to another thread's row.
TEST(RowBlocks, EachThreadKeepsItsOwn) {
    row_blocks_release();
    std::thread helper([] {
        span_row_t row = band_row(false, 2, 4);
        span_row_free(&row);
        span_row_t again{};
        EXPECT_TRUE(row_blocks_take(&again, false));
        span_row_free(&again);
    });
    helper.join();
    span_row_t mine{};
    EXPECT_FALSE(row_blocks_take(&mine, false));
}

} // namespace
