#include "engine/raster/span_row.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

namespace {

std::vector<int32_t> edges_of(const span_row_t& row) {
    return std::vector<int32_t>(row.edge, row.edge + row.count);
}

std::vector<int32_t> tags_of(const span_row_t& row) {
    return row.tag ? std::vector<int32_t>(row.tag, row.tag + row.count) : std::vector<int32_t>{};
}

// Runs added and cleared with the row's search starting anywhere (the hint left by the last
// edit, a hint at the answer, past the end, before the start) give the same edges and tags as
// with every search starting at the first edge: the hint only says where a search begins.
TEST(SpanRowHint, AnyHintGivesTheSameRow) {
    std::mt19937 random(11);
    for (int32_t round = 0; round < 200; ++round) {
        span_row_t a{}, b{};
        span_row_init(&a);
        span_row_init(&b);
        a.tagged = b.tagged = 1;
        for (int32_t k = 0; k < 60; ++k) {
            const auto lo = static_cast<int32_t>(random() % 300) + 1;
            const auto hi = lo + static_cast<int32_t>(random() % 12);
            const int32_t flag = random() % 4 ? 1 : 0;
            const auto tag = static_cast<int32_t>(k + 1);
            switch (random() % 4) {
            case 0: a.hint = 0; break;
            case 1: a.hint = a.count; break;
            case 2: a.hint = a.count + 5; break;
            default: a.hint = static_cast<int32_t>(random() % (a.count + 1)); break;
            }
            b.hint = 0;
            ASSERT_EQ(span_row_paint_tagged(&a, flag, lo, hi, tag, -tag), 0);
            ASSERT_EQ(span_row_paint_tagged(&b, flag, lo, hi, tag, -tag), 0);
            ASSERT_EQ(edges_of(a), edges_of(b)) << "round " << round << " edit " << k;
            ASSERT_EQ(tags_of(a), tags_of(b)) << "round " << round << " edit " << k;
        }
        span_row_free(&a);
        span_row_free(&b);
    }
}

} // namespace
