// The reader's region collector: a chain of draws handed on through the path builder reaches
// the sink whole, and a failure of the path builder while the region is handed on comes back to
// the caller instead of being lost.

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/gerber/rs_ctx.h"
#include "engine/gerber/rs_region.h"

#include <gtest/gtest.h>

namespace {

void count_element(rs_sink_rec_t* rec) {
    ++*static_cast<int32_t*>(rec->user_data);
}

class RsRegion : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, rs_ctx_init_inplace(&ctx));
        ctx.direct_elements = 0; // through the path builder
        ctx.element_hook = count_element;
        ctx.user_data = &sunk;
        // Two draws that continue each other: one collected chain.
        const pt_t corners[] = {{0, 0}, {1, 0}, {1, 1}};
        for (int32_t k = 0; k < 2; ++k) {
            line_t line{corners[k], corners[k + 1]};
            const elem_t e{ELEM_LINE, &line};
            ASSERT_EQ(0, rs_region_add(&ctx, 10, &e));
        }
    }
    void TearDown() override { rs_ctx_release(&ctx); }

    rs_ctx_t ctx{};
    int32_t sunk = 0;
};

TEST_F(RsRegion, ACollectedChainReachesTheSinkWhole) {
    EXPECT_EQ(0, rs_flush(&ctx));
    EXPECT_EQ(sunk, 2);
    EXPECT_EQ(ctx.region.collected.count, 0);
}

TEST_F(RsRegion, APathBuilderWithoutMemoryIsReported) {
    mem_fail_nth(1);
    const int32_t status = rs_region_flush(&ctx);
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // a failure also asks the run to stop
    EXPECT_EQ(status, ST_NO_MEMORY);
    EXPECT_EQ(ctx.region.collected.count, 0); // the collector is empty again all the same
}

} // namespace
