// The flag-word helpers on the records of the layer database.
#include "engine/layers/flag_word.h"
#include "engine/layers/layer_items.h"

#include <gtest/gtest.h>

namespace {

TEST(FlagWordTest, EachMarkSetsAndClearsOnlyItsBit) {
    struct Case {
        void (*mark)(uint32_t*);
        void (*unmark)(uint32_t*);
        int32_t (*test)(const uint32_t*);
        uint32_t bit;
    };
    const Case cases[] = {
        {mark_deleted, unmark_deleted, is_deleted, 0x1},
        {mark_20, unmark_20, is_marked_20, 0x20},
        {mark_400, unmark_400, is_marked_400, 0x400},
        {mark_2, unmark_2, is_marked_2, 0x2},
    };
    for (const Case& c : cases) {
        litem_t item{};
        // 0x8000 lies outside all four tested bits, so any mark or unmark that touched a neighbour
        // would change it.
        item.flags = 0x8000;
        c.mark(&item.flags);
        EXPECT_EQ(item.flags, 0x8000u | c.bit);
        EXPECT_EQ(c.test(&item.flags), 1);
        c.unmark(&item.flags);
        EXPECT_EQ(item.flags, 0x8000u);
        EXPECT_EQ(c.test(&item.flags), 0);
        c.mark(nullptr); // nothing
    }
    uint32_t word = 0;
    mark_4(&word);
    mark_8(&word);
    EXPECT_EQ(word, 0xCu);
    // One common bit is enough, and the answer is 1, not the bit itself: 0xC and 0x5 share 0x4.
    // 0xC and 0x3 share nothing, which gives 0.
    EXPECT_EQ(flagword_test(&word, 0x5), 1);
    EXPECT_EQ(flagword_test(&word, 0x3), 0);
}

TEST(FlagWordTest, ANullWordReadsAsDeletedAndUnmarked) {
    // Null counts as deleted, so a loop that skips deleted records passes over a missing one too.
    // The other tests answer 0, even for a mask of all bits.
    EXPECT_EQ(is_deleted(nullptr), 1);
    EXPECT_EQ(is_marked_20(nullptr), 0);
    EXPECT_EQ(flagword_test(nullptr, ~0u), 0);
}

} // namespace
