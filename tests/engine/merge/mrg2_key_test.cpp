// The graph merge's grid keys: a coordinate is rounded to the grid half away from zero (as
// llround rounds), held to +-2^60 steps, and not-a-number counts as 0.

#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_impl.h"
#include "tests/support/rounding_edge_cases.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

int64_t rounded_as_llround(double steps) {
    constexpr double kLimit = 1152921504606846976.0; // 2^60
    if (std::isnan(steps))
        return 0;
    return std::llround(std::clamp(steps, -kLimit, kLimit));
}

TEST(Mrg2Key, GridStepsRoundLikeLlroundOnEveryEdgeCase) {
    mrg2_t ctx{};
    ASSERT_EQ(mrg2_init(&ctx), 0);
    ctx.params.snap = 1.0; // keys are the coordinates rounded
    std::vector<double> cases = test_support::rounding_edge_cases();
    cases.push_back(std::nan(""));
    for (double v : cases) {
        const mrg2_key_t k = mrg2_key_of(&ctx, pt_t{v, -v});
        EXPECT_EQ(k.x, rounded_as_llround(v)) << v;
        EXPECT_EQ(k.y, rounded_as_llround(-v)) << v;
    }
    mrg2_term(&ctx);
}

} // namespace
