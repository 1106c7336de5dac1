// The graph merge's grid keys: a coordinate is rounded to the grid half away from zero (as
// llround rounds), held to +-2^60 steps, and not-a-number counts as 0.

#include "engine/merge/mrg2.h"
#include "engine/merge/mrg2_impl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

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
    const double inf = std::numeric_limits<double>::infinity();
    const double below_half = std::nextafter(0.5, 0.0);
    const double two52 = 4503599627370496.0;
    const double two60 = 1152921504606846976.0;
    const double cases[] = {0.0,
                            -0.0,
                            0.5,
                            -0.5,
                            below_half,
                            -below_half,
                            1.5,
                            2.5,
                            -2.5,
                            std::nextafter(2.5, 3.0),
                            std::nextafter(2.5, 2.0),
                            1e-300,
                            -4.9e-324,
                            123456.49999999999,
                            -987654321.5,
                            two52 - 0.5,
                            -(two52 - 0.5),
                            two52 + 1.0,
                            two52 * 2 + 2.0,
                            two60,
                            std::nextafter(two60, 0.0),
                            two60 * 2,
                            -two60 * 4,
                            1e300,
                            inf,
                            -inf,
                            std::nan("")};
    for (double v : cases) {
        const mrg2_key_t k = mrg2_key_of(&ctx, pt_t{v, -v});
        EXPECT_EQ(k.x, rounded_as_llround(v)) << v;
        EXPECT_EQ(k.y, rounded_as_llround(-v)) << v;
    }
    mrg2_term(&ctx);
}

} // namespace
