/*
 * Checks that a record's eight words become a comma-separated text and come back, and that parsing
 * changes just the words whose items hold a number.
 */
#include "engine/base/status.h"
#include "engine/gerber/gbr_table_extra.h"

#include <gtest/gtest.h>

namespace {

TEST(GbrTableExtra, TextListsTheWordsInItsOwnOrderAndReadsBack) {
    gbr_table_extra_t extra;
    ASSERT_EQ(gbr_table_extra_init(&extra), ST_OK);
    EXPECT_EQ(gbr_table_extra_text(&extra), "0,1,1,1,1,42,0,0");
    for (int32_t i = 0; i < 8; ++i)
        extra.words[i] = 10 + i;
    // The items are words 2, 4, 3, 5, 0, 1, 6, 7 in turn; distinct values 10 to 17 expose a swap.
    EXPECT_EQ(gbr_table_extra_text(&extra), "12,14,13,15,10,11,16,17");
    gbr_table_extra_t back;
    EXPECT_EQ(0, gbr_table_extra_init(&back));
    ASSERT_EQ(gbr_table_extra_parse(&back, "12,14,13,15,10,11,16,17"), ST_OK);
    EXPECT_EQ(gbr_table_extra_text(&back), gbr_table_extra_text(&extra));
}

TEST(GbrTableExtra, MissingOrBadItemsKeepTheirWords) {
    gbr_table_extra_t extra;
    EXPECT_EQ(0, gbr_table_extra_init(&extra));
    // Position decides the word, so the refused items still count and 9 reaches words[5].
    ASSERT_EQ(gbr_table_extra_parse(&extra, "7,x,,9"), ST_OK);
    EXPECT_EQ(extra.words[2], 7);
    EXPECT_EQ(extra.words[4], 1); // "x"
    EXPECT_EQ(extra.words[3], 1); // empty
    EXPECT_EQ(extra.words[5], 9);
    EXPECT_EQ(extra.words[1], 42); // missing
    EXPECT_EQ(gbr_table_extra_parse(&extra, nullptr), ST_OK);
    EXPECT_EQ(gbr_table_extra_parse(nullptr, "1"), ST_BAD_ARG);
}

} // namespace
