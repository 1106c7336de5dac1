#include "engine/element/segment_distance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

struct SegCase {
    pt_t p, s, e, nearest;
    double distance;
};

class PointSegment : public ::testing::TestWithParam<SegCase> {};

TEST_P(PointSegment, DistanceAndNearestPoint) {
    const SegCase& c = GetParam();
    ptvec_t v{};
    double d = -1.0;
    pt_seg_nearest(c.p.x, c.p.y, c.s.x, c.s.y, c.e.x, c.e.y, &d, &v);
    EXPECT_NEAR(d, c.distance, 1e-12);
    ASSERT_EQ(v.count, 2);
    EXPECT_EQ(v.pts[0]->x, c.p.x);
    EXPECT_EQ(v.pts[0]->y, c.p.y);
    EXPECT_NEAR(v.pts[1]->x, c.nearest.x, 1e-12);
    EXPECT_NEAR(v.pts[1]->y, c.nearest.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PointSegment,
    ::testing::Values(SegCase{{5, 3}, {0, 0}, {10, 0}, {5, 0}, 3.0},   // foot inside
                      SegCase{{14, 0}, {0, 0}, {10, 0}, {10, 0}, 4.0}, // beyond the end
                      SegCase{{-3, 4}, {0, 0}, {10, 0}, {0, 0}, 5.0},  // before the start
                      SegCase{{5, 0}, {0, 0}, {10, 0}, {5, 0}, 0.0},   // on it
                      // ends 9e-7 apart on both axes: a point, measured to the start
                      SegCase{{3, 4}, {0, 0}, {9e-7, 9e-7}, {0, 0}, 5.0},
                      // 1e-6 along one axis is still a segment
                      SegCase{{1e-6, 1}, {0, 0}, {1e-6, 0}, {1e-6, 0}, 1.0}));

} // namespace
