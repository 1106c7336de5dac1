#pragma once

// A loop builder made for a test: loose lines fed to it and a run at a chosen tolerance.

#include "engine/element/loop_geom.h"
#include "engine/loops/loop_builder.h"

#include <gtest/gtest.h>

#include <cstdint>

// The line from (x0, y0) to (x1, y1) handed to the builder (which copies it).
inline void add_line(lbld_t* b, double x0, double y0, double x1, double y1) {
    line_t l{{x0, y0}, {x1, y1}};
    elem_t e{ELEM_LINE, &l};
    ASSERT_EQ(lbld_add_elem(b, &e, nullptr), 0);
}

class LoopBuilderFixture : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(lbld_create(&b_), 0); }
    void TearDown() override { EXPECT_EQ(0, lbld_destroy(b_)); }
    void line(double x0, double y0, double x1, double y1) { add_line(b_, x0, y0, x1, y1); }
    int32_t run(double tol) {
        lbld_params_t p;
        EXPECT_EQ(0, lbld_params_init(&p));
        p.tol = tol;
        return lbld_run(b_, &p);
    }
    lbld_t* b_ = nullptr;
};
