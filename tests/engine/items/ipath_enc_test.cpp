// The compact path encoder: step codes as elements arrive, single elements, chain breaks, the
// value pool and taking the result.

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/path.h"
#include "engine/items/ipath_enc.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Step = std::pair<uint32_t, std::vector<int32_t>>;

// Feeds lines, points and circles to the encoder and compares the steps it writes, each a code
// with its integer values in millionths. Elements are added one at a time, and the encoder leaves
// out the move when an element starts where the last one ended. The result is then taken as a
// compact path, a real path or a single element, and taking it empties the encoder for the next
// chain. The block pool for step values is tested by itself at the end.
std::vector<Step> steps_of(const ipath_t* p) {
    std::vector<Step> out;
    for (int32_t i = 0; p && i < p->count; ++i) {
        const int32_t n = ipath_step_nvalues(&p->steps[i]);
        out.push_back(
            {p->steps[i].code, std::vector<int32_t>(p->steps[i].values, p->steps[i].values + n)});
    }
    return out;
}

class EncoderTest : public ::testing::Test {
protected:
    void SetUp() override { ipath_enc_init(&enc_); }
    void TearDown() override { ipath_enc_term(&enc_); }
    void add_line(pt_t s, pt_t e) {
        // The line dies when this helper returns, so the encoder has to take what it needs during
        // the call.
        line_t l{s, e};
        elem_t el{ELEM_LINE, &l};
        ASSERT_EQ(ipath_enc_add(&enc_, &el), ST_OK);
    }
    ipath_enc_t enc_{};
};

TEST_F(EncoderTest, AxisStepsAndMoves) {
    add_line({0, 0}, {1, 0});
    add_line({1, 0}, {1, 2});
    add_line({5, 5}, {6, 7});
    pt_t p{9, 9};
    elem_t pe{ELEM_POINT, &p};
    EXPECT_EQ(0, ipath_enc_add(&enc_, &pe));
    // Code 11 moves to a point, 2 draws to a new x, 1 to a new y, 12 to a new x and y, and 10 is a
    // lone point. The second line starts at (1, 0), where the first ended, so it needs no move;
    // the third starts at (5, 5) and does.
    const std::vector<Step> expected = {{11, {0, 0}},
                                        {2, {1000000}},
                                        {1, {2000000}},
                                        {11, {5000000, 5000000}},
                                        {12, {6000000, 7000000}},
                                        {10, {9000000, 9000000}}};
    EXPECT_EQ(steps_of(ipath_enc_take(&enc_)), expected);
    EXPECT_EQ(ipath_enc_take(&enc_), nullptr) << "taking resets the encoder";
}

TEST_F(EncoderTest, CircleBecomesAFullArcAboutACentreSharingY) {
    circle_t c{1, {0, 0}, 1};
    elem_t ce{ELEM_CIRCLE, &c};
    EXPECT_EQ(0, ipath_enc_add(&enc_, &ce));
    // The arc starts and ends at (1, 0). The centre shares the start's y, so only its x, 0, is
    // stored, before the end point.
    const std::vector<Step> expected = {{11, {1000000, 0}}, {23, {0, 1000000, 0}}};
    EXPECT_EQ(steps_of(ipath_enc_take(&enc_)), expected);
}

TEST_F(EncoderTest, SingleElementsComeBackAlone) {
    add_line({0, 0}, {3, 4});
    elem_t* single = ipath_enc_single(&enc_);
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->flags, elem_int_kind(ELEM_LINE));
    EXPECT_EQ(static_cast<iline_t*>(single->data)->end.y, 4000000);
    EXPECT_FALSE(ipath_enc_has_steps(&enc_));
    add_line({0, 0}, {3, 4});
    add_line({3, 4}, {5, 4});
    // Two lines are no single element. The refusal keeps the steps, which the next call takes: a
    // move, an oblique line and a horizontal one.
    EXPECT_EQ(ipath_enc_single(&enc_), nullptr);
    elem_t* compact = ipath_enc_take_compact(&enc_);
    EXPECT_EQ(compact->flags, ELEM_IPATH);
    EXPECT_EQ(static_cast<ipath_t*>(compact->data)->count, 3);
    add_line({0, 0}, {0, 2});
    elem_t* real = ipath_enc_single_real(&enc_);
    ASSERT_NE(real, nullptr);
    EXPECT_DOUBLE_EQ(static_cast<line_t*>(real->data)->end.y, 2);
}

TEST_F(EncoderTest, TakePathGivesARealPathOfTheChain) {
    add_line({0, 0}, {1, 0});
    add_line({1, 0}, {1, 1});
    elem_t* path = ipath_enc_take_path(&enc_);
    ASSERT_EQ(path->flags, ELEM_PATH);
    // Each line is a part; the opening move is not.
    EXPECT_EQ(epath_part_count(static_cast<epath_t*>(path->data)), 2);
}

TEST_F(EncoderTest, BreaksWhenTheNextElementDoesNotContinue) {
    add_line({0, 0}, {1, 0});
    // The chain ends at (1, 0). The gap line starts 0.001 past that; the touching line starts
    // 0.005 above the middle of the stroke, far from its end, and so passes at 0.01 but not at
    // 0.001.
    line_t cont{{1, 0}, {2, 0}}, gap{{1.001, 0}, {2, 0}}, touching{{0.5, 0.005}, {0.5, 1}};
    elem_t c{ELEM_LINE, &cont}, g{ELEM_LINE, &gap}, t{ELEM_LINE, &touching};
    EXPECT_EQ(ipath_enc_breaks(&enc_, &c, 0), 0);
    EXPECT_EQ(ipath_enc_breaks0(&enc_, &g), 1);
    EXPECT_EQ(ipath_enc_breaks(&enc_, &g, 0.01), 0) << "within the tolerance anywhere";
    EXPECT_EQ(ipath_enc_breaks(&enc_, &t, 0.01), 0);
    EXPECT_EQ(ipath_enc_breaks(&enc_, &t, 0.001), 1);
}

// A step array that cannot be had is reported (and cancels the command), never dropped in
// silence: here the first capacity is too large for the allocator's 32-bit sizes.
TEST_F(EncoderTest, AStepThatCannotBeStoredIsReported) {
    // The cancel signal outlives a test, so it is cleared before and after.
    sig_reset();
    // This is 2^28 steps; at 16 bytes each they need 2^32 bytes, one more than a 32-bit size can
    // express.
    enc_.initial_capacity = 0x10000000;
    line_t l{{0, 0}, {1, 1}};
    elem_t el{ELEM_LINE, &l};
    EXPECT_EQ(ipath_enc_add(&enc_, &el), ST_NO_MEMORY);
    EXPECT_EQ(sig_is_cancel(), 1);
    EXPECT_EQ(enc_.count, 0);
    sig_reset();
}

TEST(IvalPool, BlocksOfAtLeastTheMinimum) {
    ival_pool_t pool;
    ival_pool_init(&pool);
    // More than the minimum of 32768, so the block is made to fit and is full at once; the ten
    // values then need a second block.
    std::vector<int32_t> big(40000, 7);
    int32_t* a = ival_pool_put(&pool, 40000, big.data());
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(pool.blocks, 1);
    EXPECT_EQ(pool.head->capacity, 40000);
    const int32_t ten[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    int32_t* b = ival_pool_put(&pool, 10, ten);
    EXPECT_EQ(pool.blocks, 2);
    EXPECT_EQ(pool.tail->capacity, 32768);
    EXPECT_EQ(b[9], 10);
    ival_pool_reset(&pool);
    // Values put before a reset are overwritten, so pointers to them must not be used afterwards.
    EXPECT_EQ(ival_pool_put(&pool, 10, ten), a) << "a reset reuses the first block";
    ival_pool_free(&pool);
    ival_pool_t* heap = nullptr;
    ASSERT_EQ(ival_pool_new(&heap), ST_OK);
    EXPECT_EQ(ival_pool_delete(heap), ST_OK);
}

} // namespace
