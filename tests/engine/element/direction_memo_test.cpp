#include "engine/element/direction_memo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

struct offset_t {
    double dx, dy;
};

// The memo answers every offset as vec_angle does, status and bits, whether the offset is new,
// the one before, met again after others, or on or beside an axis (never kept): a table of such
// offsets and a long random run over few distinct offsets, repeated at random.
TEST(DirectionMemo, AnswersAsVecAngle) {
    std::vector<offset_t> offsets = {
        {0.3, 0.4},      {0.3, 0.4},   {-0.3, 0.4},      {0.3, -0.4},  {-0.3, -0.4},
        {1e-6, 0.5},     {9.9e-7, 0.5}, {0.5, -9.9e-7},  {0.0, 0.0},   {-0.0, 1.0},
        {1.0, -0.0},     {5e-7, 5e-7}, {std::nan(""), 1.0}, {1.0, HUGE_VAL}, {-HUGE_VAL, 2.0},
        {0.3, 0.4},      {1e-6, 0.5},  {0.0707106781, 0.0707106781},
    };
    std::mt19937_64 random(20270105);
    std::uniform_real_distribution<double> coordinate(-0.2, 0.2);
    std::vector<offset_t> few;
    for (int i = 0; i < 300; ++i)
        few.push_back({coordinate(random), coordinate(random)});
    for (int i = 0; i < 100000; ++i) {
        offsets.push_back(few[random() % few.size()]);
        if (random() % 2)
            offsets.push_back(offsets.back());
    }
    direction_memo_t memo;
    for (const offset_t& o : offsets) {
        double want = -1.0;
        double got = -2.0;
        const int32_t want_st = vec_angle(o.dx, o.dy, &want);
        ASSERT_EQ(memo.direction(o.dx, o.dy, &got), want_st) << o.dx << ", " << o.dy;
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << o.dx << ", " << o.dy;
    }
}

} // namespace
