#pragma once

// A loop list that tests fill with polylines; everything is released after the test.

#include "engine/element/loop.h"

#include <gtest/gtest.h>

#include <vector>

class LoopFixture : public ::testing::Test {
protected:
    // A loop of lines through the points in order (closed only when the last repeats the first).
    loop_t* polyline(std::vector<pt_t> pts) {
        loop_t* loop = nullptr;
        EXPECT_EQ(loops_add(&list_, &loop), 0);
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            line_t l{pts[i], pts[i + 1]};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
        }
        return loop;
    }
    void TearDown() override { EXPECT_EQ(0, loops_clear(&list_)); }
    loops_t list_{};
};
