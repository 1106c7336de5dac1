#pragma once

// Expectations on points and boxes shared by the element-model and kernel tests; `what` names
// the case in a failure message.

#include "engine/element/elem_records.h"

#include <gtest/gtest.h>

#include <string>

inline void expect_pt(pt_t p, double x, double y, const std::string& what = {}, double tol = 1e-9) {
    EXPECT_NEAR(p.x, x, tol) << what;
    EXPECT_NEAR(p.y, y, tol) << what;
}

inline void expect_box(const box_t& b, double xmin, double ymin, double xmax, double ymax,
                       const std::string& what = {}, double tol = 1e-12) {
    EXPECT_NEAR(b.xmin, xmin, tol) << what;
    EXPECT_NEAR(b.ymin, ymin, tol) << what;
    EXPECT_NEAR(b.xmax, xmax, tol) << what;
    EXPECT_NEAR(b.ymax, ymax, tol) << what;
}
