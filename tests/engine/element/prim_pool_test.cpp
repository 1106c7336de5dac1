// The pools of the primitive walks: a handed-out element stays valid until the pool has handed
// out PRIM_POOL_SLOTS more, on every thread, a helper's pools its own.

#include "engine/element/prim_pool.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

// Whether `n` lines and `n` micro arcs handed out in a row each still hold their own ends once
// all are handed out, and the pools then go round to their first slots.
bool pools_keep_their_elements(int n) {
    std::vector<elem_t*> lines;
    std::vector<elem_t*> arcs;
    for (int i = 0; i < n; ++i) {
        lines.push_back(prim_line({1.0 * i, 0}, {0, 2.0 * i}));
        iarc_t arc{};
        arc.start = {i, -i};
        arcs.push_back(prim_iarc(arc));
    }
    for (int i = 0; i < n; ++i) {
        const auto* line = static_cast<const line_t*>(lines[i]->data);
        const auto* arc = static_cast<const iarc_t*>(arcs[i]->data);
        if (elem_kind(lines[i]->flags) != ELEM_LINE || line->start.x != i || line->end.y != 2 * i ||
            elem_kind(arcs[i]->flags) != ELEM_ARC || arc->start.x != i || arc->start.y != -i)
            return false;
    }
    return prim_line({0, 0}, {0, 0}) == lines[0] && prim_iarc(iarc_t{}) == arcs[0];
}

TEST(PrimPool, ElementsStayValidForAPoolsRoundOnEveryThread) {
    bool helper_kept = false;
    std::thread helper([&] { helper_kept = pools_keep_their_elements(PRIM_POOL_SLOTS); });
    EXPECT_TRUE(pools_keep_their_elements(PRIM_POOL_SLOTS)); // while the helper takes its own
    helper.join();
    EXPECT_TRUE(helper_kept);
}

} // namespace
