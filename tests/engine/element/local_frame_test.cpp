/*
 * Checks a local frame, an origin with a unit axis, that carries points, arcs and whole elements
 * between world and local coordinates. Each test first builds the frame with frame_from_pts from
 * an origin and a second point that sets the direction of local x, then passes geometry through it
 * one way or both. The frame has to be built before any conversion, because the conversions work
 * from its stored origin and axis.
 */
#include "engine/element/local_frame.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(LocalFrame, CoincidentPointsGiveAZeroAxisAndCode1000) {
    lframe_t f{};
    const pt_t o{3, 4};
    const pt_t near{3 + 1e-11, 4};
    err_clear();
    // The gap of 1e-11 is too small to give a direction, while 1e-9 further down is enough.
    EXPECT_EQ(frame_from_pts(&f, &o, &near), 1000);
    EXPECT_EQ(err_last(), 0); // traced, not recorded
    EXPECT_EQ(f.ux, 0.0);
    EXPECT_EQ(f.uy, 0.0);
    EXPECT_EQ(f.origin.x, 3.0);
    const pt_t p{7, 7};
    pt_t w{};
    frame_to_world(&f, &p, &w);
    EXPECT_EQ(w.x, 3.0); // collapses onto the origin
    const pt_t apart{3 + 1e-9, 4};
    EXPECT_EQ(frame_from_pts(&f, &o, &apart), 0);
    EXPECT_NEAR(f.ux, 1.0, 1e-12);
}

struct FrameCase {
    pt_t origin, toward, point;
};

class LocalFrameRoundTrip : public ::testing::TestWithParam<FrameCase> {};

TEST_P(LocalFrameRoundTrip, LocalThenWorldGivesThePointBack) {
    const FrameCase& c = GetParam();
    lframe_t f{};
    // Stops the case here on failure, because a zero axis would collapse every point onto the
    // origin.
    ASSERT_EQ(frame_from_pts(&f, &c.origin, &c.toward), 0);
    const double length = std::hypot(c.toward.x - c.origin.x, c.toward.y - c.origin.y);
    EXPECT_NEAR(frame_to_local_x(&f, &c.toward), length, 1e-12);
    EXPECT_NEAR(frame_to_local_y(&f, &c.toward), 0.0, 1e-12);
    pt_t p = c.point;
    frame_to_local_inplace(&f, &p);
    frame_to_world_inplace(&f, &p);
    EXPECT_NEAR(p.x, c.point.x, 1e-12);
    EXPECT_NEAR(p.y, c.point.y, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocalFrameRoundTrip,
                         ::testing::Values(FrameCase{{0, 0}, {1, 0}, {5, -2}},
                                           FrameCase{{1, 1}, {1, 5}, {-3, 2}},
                                           FrameCase{{-2, 3}, {4, -5}, {0.5, 0.25}}));

TEST(LocalFrame, LeftOfTheAxisIsPositiveY) {
    lframe_t f{};
    const pt_t o{1, 1};
    const pt_t t{1, 3}; // axis pointing up
    EXPECT_EQ(0, frame_from_pts(&f, &o, &t));
    const pt_t left{0, 2};
    EXPECT_NEAR(frame_to_local_y(&f, &left), 1.0, 1e-12);
    EXPECT_NEAR(frame_to_world_x(&f, &left), -1.0, 1e-12); // local (0, 2) lies at world (-1, 1)
}

TEST(LocalFrame, ArcsKeepRadiusAndDirectionAndGetNewAngles) {
    lframe_t f{};
    const pt_t o{0, 0};
    const pt_t t{0, 1}; // a quarter turn
    EXPECT_EQ(0, frame_from_pts(&f, &o, &t));
    arc_t a{{1, 0}, {0, 1}, {-1, 0}, {0, 0}, 1.0, 1, 0.0, K_PI};
    arc_t out{};
    frame_arc_to_world(&f, &a, &out);
    EXPECT_NEAR(out.start.y, 1.0, 1e-12);
    // The axis points up, so both angles grow by a quarter turn: 0 becomes PI / 2 and PI becomes 3
    // * PI / 2.
    EXPECT_NEAR(out.start_angle, K_PI_2, 1e-12);
    EXPECT_NEAR(out.end_angle, K_3PI_2, 1e-12);
    EXPECT_EQ(out.dir, 1);
    EXPECT_EQ(out.radius, 1.0);
    arc_t full{{2, 0}, {-2, 0}, {2, 0}, {0, 0}, 2.0, -1, 0.0, 0.0};
    // Both ends are the same point, so both angles must come out identical, not merely close, for
    // the circle to stay a full one.
    frame_arc_to_local_inplace(&f, &full);
    EXPECT_EQ(full.start_angle, full.end_angle);
}

TEST(LocalFrame, ElementsByKind) {
    lframe_t f{};
    const pt_t o{10, 0};
    const pt_t t{11, 0};
    EXPECT_EQ(0, frame_from_pts(&f, &o, &t));
    circle_t c{2, {12, 0}, 3.0};
    elem_t e{ELEM_CIRCLE, &c};
    frame_elem_to_local(&f, &e);
    EXPECT_EQ(c.centre.x, 2.0);
    EXPECT_EQ(c.dir_code, 2);
    line_t l{{10, 0}, {10, 5}};
    elem_t le{ELEM_LINE, &l};
    frame_elem_to_local(&f, &le);
    EXPECT_EQ(l.end.x, 0.0);
    EXPECT_EQ(l.end.y, 5.0);
    // Conversion would move the centre from 10 to 20, so the unchanged 10 shows that the rectangle
    // was skipped.
    rect_t r{1, {10, 0}, 1, 1, 0};
    elem_t re{ELEM_RECT, &r};
    frame_elem_to_world(&f, &re);
    EXPECT_EQ(r.centre.x, 10.0); // other kinds are left alone
}

} // namespace
