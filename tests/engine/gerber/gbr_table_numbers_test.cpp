/*
 * Converts coordinate words, pairs and numbers under a table's digit settings and compares them
 * with values worked out by hand. Each test takes the fixture's default table, changes the fields
 * it needs and passes it on. gbr_word_scale takes no table: it works with the divisor set by the
 * last gbr_table_reader_load, so the load has to come first.
 */
#include "engine/base/status.h"
#include "engine/gerber/gbr_table_numbers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class GbrTableNumbers : public ::testing::Test {
protected:
    void SetUp() override { EXPECT_EQ(0, gbr_table_init(&table_)); }
    void TearDown() override {
        (void)gbr_table_error(0); // clears the recorded code
        gbr_table_pool_free();
    }
    gbr_table_t table_;
};

// With zero_suppression 2 a short coordinate is filled on the right to 2 + 4 digits, so 25 becomes
// 250000. A D word is no coordinate and stays 25. A text with a decimal point is scaled by 10^4
// instead: 1.5 gives 15000, and -0.00005 gives -0.5, which rounds away from zero to -1.
TEST_F(GbrTableNumbers, TrailingZeroCoordinatesAreFilledToTheirDigits) {
    table_.zero_suppression = 2;
    table_.left_size = 2;
    table_.right_size = 4;
    const struct {
        const char* text;
        int32_t letter;
        int32_t value;
    } cases[] = {{"25", GBR_WORD_X, 250000},     {"-25", GBR_WORD_Y, -250000},
                 {"123456", GBR_WORD_I, 123456}, {"25", GBR_WORD_D, 25},
                 {"1.5", GBR_WORD_X, 15000},     {"-0.00005", GBR_WORD_J, -1}};
    for (const auto& c : cases) {
        int32_t value = 0;
        ASSERT_EQ(gbr_word_value(&table_, c.text, c.letter, &value), ST_OK) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST_F(GbrTableNumbers, ValuesBeyondThirtyTwoBitsOrNotNumbersAreRefused) {
    int32_t value = 7;
    EXPECT_EQ(gbr_word_value(&table_, "99999999999", GBR_WORD_X, &value), ST_INT_OVERFLOW);
    // A refused word sets the result to 0, so the 7 put there before the call does not survive.
    EXPECT_EQ(value, 0);
    EXPECT_EQ(gbr_word_value(&table_, "99999999999999999999999", GBR_WORD_X, &value),
              ST_INT_OVERFLOW);
    EXPECT_EQ(gbr_word_value(&table_, "1e300.", GBR_WORD_X, &value), ST_INT_OVERFLOW);
    EXPECT_EQ(gbr_word_value(&table_, "abc", GBR_WORD_X, &value), ST_RANGE);
    table_.right_size = 0;
    ASSERT_EQ(gbr_word_value(&table_, "2.5", GBR_WORD_X, &value), ST_OK);
    EXPECT_EQ(value, 3);
}

// Sizes from a damaged table neither overflow nor pad a word to gigabytes.
TEST_F(GbrTableNumbers, HugeCoordinateSizesAreBounded) {
    table_.zero_suppression = 2;
    for (const int32_t left : {1000000000, 2147483647}) {
        // 2147483647 + 5 digits no longer fits in 32 bits, so the sum of the sizes needs a bound
        // as well as the filling.
        table_.left_size = left;
        table_.right_size = 5;
        int32_t value = 7;
        EXPECT_EQ(gbr_word_value(&table_, "1", GBR_WORD_Y, &value), ST_INT_OVERFLOW) << left;
    }
}

// The letter need not come first: %D gives D, and XY gives Y, not X. A word without a known letter
// gives -1.
TEST_F(GbrTableNumbers, WordLettersFollowTheTablesAddressLetters) {
    const struct {
        const char* word;
        int32_t letter;
    } cases[] = {{"X", GBR_WORD_X}, {"Y12", GBR_WORD_Y}, {"I", GBR_WORD_I},  {"J", GBR_WORD_J},
                 {"D", GBR_WORD_D}, {"G", GBR_WORD_G},   {"M", GBR_WORD_M},  {"N", GBR_WORD_N},
                 {"T", GBR_WORD_T}, {"%D", GBR_WORD_D},  {"XY", GBR_WORD_Y}, {"Q", -1},
                 {"", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(gbr_word_letter(&table_, c.word), c.letter) << c.word;
}

TEST_F(GbrTableNumbers, LoadingTheReaderSetsDivisorAndState) {
    table_.right_size = 3;
    table_.quart_arc = 0;
    ASSERT_EQ(gbr_table_reader_load(&table_), ST_OK);
    const gbr_table_reader_t* r = gbr_table_reader();
    // The divisor is 10^(5 - right_size), here 10^2, and gbr_word_scale multiplies by it: 7
    // becomes 700. A product beyond 32 bits stops at 2147483647.
    EXPECT_EQ(r->table.divisor, 100);
    EXPECT_EQ(r->axis, 1);
    EXPECT_EQ(r->state[1], table_.word_i);
    EXPECT_EQ(r->state[3], 5);
    EXPECT_EQ(gbr_word_scale(7), 700);
    EXPECT_EQ(gbr_word_scale(2147483647), 2147483647);
    table_.zero_suppression = 2; // read with five decimals
    EXPECT_EQ(0, gbr_table_reader_load(&table_));
    EXPECT_EQ(gbr_table_reader()->table.right_size, 5);
    EXPECT_EQ(gbr_table_reader()->table.divisor, 1);
    table_.zero_suppression = 1;
    // More than five decimals would need a divisor below one, so it stays at 1.
    table_.right_size = 9;
    EXPECT_EQ(0, gbr_table_reader_load(&table_));
    EXPECT_EQ(gbr_table_reader()->table.divisor, 1);
}

TEST_F(GbrTableNumbers, PairsBecomeTenthsWithInchConverted) {
    int32_t a = 15;
    int32_t b = -15;
    // Dividing by ten rounds halves away from zero on both sides: 1.5 gives 2 and -1.5 gives -2.
    EXPECT_EQ(0, gbr_pair_to_tenths(&table_, &a, &b));
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, -2);
    table_.units = 1;
    a = 10;
    b = 1;
    EXPECT_EQ(0, gbr_pair_to_tenths(&table_, &a, &b));
    EXPECT_EQ(a, 25); // 254 tenths of ten
    EXPECT_EQ(b, 3);  // 25 / 10 rounded away
}

// The decimal kind fills the integer part with zeros, not counting the sign, and drops the point
// when there are no decimals. The integer kind scales by 10^decimals and rounds: 1.2345 becomes
// 1234.5 and then 1235. The padded kind also fills to ints + decimals digits, so 15000 becomes
// 015000.
TEST_F(GbrTableNumbers, NumberTextsOfTheThreeKinds) {
    const struct {
        double value;
        int32_t kind;
        int32_t ints;
        int32_t decimals;
        const char* text;
    } cases[] = {
        {1.5, GBR_NUMBER_DECIMAL, 3, 3, "001.500"}, {-1.5, GBR_NUMBER_DECIMAL, 3, 3, "-001.500"},
        {2.0, GBR_NUMBER_DECIMAL, 2, 0, "02"},      {1.2345, GBR_NUMBER_INTEGER, 2, 3, "1235"},
        {-0.0005, GBR_NUMBER_INTEGER, 2, 3, "-1"},  {1.5, GBR_NUMBER_PADDED, 2, 4, "015000"},
        {-1.5, GBR_NUMBER_PADDED, 2, 4, "-015000"}};
    char text[64];
    for (const auto& c : cases) {
        ASSERT_EQ(gbr_number_text(c.value, c.kind, c.ints, c.decimals, text, sizeof text), ST_OK);
        EXPECT_STREQ(text, c.text) << c.value;
    }
    EXPECT_EQ(gbr_number_text(1e300, GBR_NUMBER_INTEGER, 3, 3, text, sizeof text), ST_RANGE);
    // A failed conversion empties the buffer, so the text of the last case is not left in it.
    EXPECT_STREQ(text, "");
}

} // namespace
