#include "engine/dimension/dim_place.h"

#include "engine/base/status.h"
#include "engine/base/strings.h"
#include "engine/dimension/dim_text.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double kPi = 3.141592653589793;

// A working record with a four-character text in cells of 1 (no gap), text gap 1.
class DimPlace : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, dim_work_init(&work_));
        work_.style.text = str_dup("10.0");
        work_.style.text_gap = 1.0;
        work_.style.text_elem.width = 1.0;
        work_.style.text_elem.height = 2.0;
    }
    void TearDown() override { EXPECT_EQ(0, dim_work_free(&work_)); }

    void set(int32_t type, pt_t p0, pt_t p1, pt_t p2, uint32_t extra_flags = 0) {
        work_.type = type;
        work_.p0 = p0;
        work_.p1 = p1;
        work_.p2 = p2;
        work_.style.flags |= extra_flags;
    }
    const etext_t& place() {
        EXPECT_EQ(dim_place_text(&work_, &work_.style.text_elem), ST_OK);
        return work_.style.text_elem;
    }
    void expect_at(const etext_t& e, pt_t pos, double angle) {
        EXPECT_NEAR(e.pos.x, pos.x, 1e-9);
        EXPECT_NEAR(e.pos.y, pos.y, 1e-9);
        EXPECT_NEAR(e.angle, angle, 1e-9);
    }

    dim_work_t work_{};
};

TEST_F(DimPlace, HorizontalCentredOverTheLineOrBesideItOutside) {
    set(DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5});
    const etext_t& e = place();
    EXPECT_STREQ(e.text, "10.0");
    expect_at(e, {3, 6}, 0);
    work_.style.flags |= DIMF_OUTSIDE;
    work_.p2.x = -3;
    expect_at(place(), {-4, 6}, 0); // ends at p0.x
    work_.p2.x = 12;
    expect_at(place(), {10, 6}, 0);
    work_.p2.x = 4;
    expect_at(place(), {3, 6}, 0);
}

TEST_F(DimPlace, VerticalTurnedAQuarterLeftOfTheLine) {
    set(DIM_VERTICAL, {0, 0}, {0, 10}, {-5, 5});
    expect_at(place(), {-6, 3}, kPi / 2);
    work_.style.flags |= DIMF_OUTSIDE;
    work_.p2.y = 11;
    expect_at(place(), {-6, 10}, kPi / 2);
}

TEST_F(DimPlace, AlignedAlongItsLineAtItsOffset) {
    // The line (0,0)-(3,4) has length 5; p2 lies 2 to its left.
    set(DIM_ALIGNED, {0, 0}, {3, 4}, {1.5 - 1.6, 2 + 1.2});
    EXPECT_NEAR(dim_offset(work_.p0, work_.p1, work_.p2), 2.0, 1e-9);
    const double phi = std::atan2(4, 3);
    const etext_t& e = place();
    // Local (0.5, 3) turned by phi.
    expect_at(e, {0.5 * std::cos(phi) - 3 * std::sin(phi), 0.5 * std::sin(phi) + 3 * std::cos(phi)},
              phi);
    // Outside, before the first end: the block ends at the first extension line.
    work_.style.flags |= DIMF_OUTSIDE;
    work_.p2 = {-0.6 - 1.6, -0.8 + 1.2};
    EXPECT_EQ(dim_text_side(work_.p0, work_.p1, work_.p2, phi, 5), DIM_SIDE_BEFORE);
    expect_at(place(),
              {-4 * std::cos(phi) - 3 * std::sin(phi), -4 * std::sin(phi) + 3 * std::cos(phi)},
              phi);
}

TEST_F(DimPlace, AlignedAlongAnAxisIsPlacedAsThatAxis) {
    set(DIM_ALIGNED, {0, 0}, {10, 0}, {5, 5});
    expect_at(place(), {3, 6}, 0);
    set(DIM_ALIGNED, {0, 0}, {0, 10}, {-5, 5});
    expect_at(place(), {-6, 3}, kPi / 2);
}

TEST_F(DimPlace, OffsetSigns) {
    EXPECT_DOUBLE_EQ(dim_offset({0, 0}, {10, 0}, {3, -2}), -2);
    EXPECT_DOUBLE_EQ(dim_offset({0, 0}, {0, 10}, {3, 5}), -3);
    EXPECT_NEAR(dim_offset({0, 0}, {1, 1}, {0, 2}), std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(dim_offset({0, 0}, {1, 1}, {2, 0}), -std::sqrt(2.0), 1e-12);
    EXPECT_NEAR(dim_offset({0, 0}, {1, 1}, {5, 5}), 0, 1e-12);
}

TEST_F(DimPlace, DiameterAndRadiusAlongTheirLine) {
    set(DIM_DIAMETER, {0, 0}, {5, 0}, {1, 1});
    expect_at(place(), {-2, 1}, 0);
    work_.style.flags |= DIMF_OUTSIDE;
    work_.p2 = {8, 0};
    expect_at(place(), {5, 1}, 0);
    // The circle point on the left: the line still reads left to right, text beyond it.
    work_.p1 = {-5, 0};
    expect_at(place(), {-9, 1}, 0);

    set(DIM_RADIUS, {0, 0}, {5, 0}, {1, 1});
    work_.style.flags &= ~DIMF_OUTSIDE;
    expect_at(place(), {0.5, 1}, 0);
    work_.p1 = {0, 5}; // upwards: turned a quarter about the centre
    expect_at(place(), {-1, 0.5}, kPi / 2);
}

TEST_F(DimPlace, AngleCentredOverTheArcWithTheUnitAtTheEnd) {
    set(DIM_ANGLE, {0, 0}, {3, 0}, {0, 3}, DIMF_UNIT);
    const etext_t& e = place();
    // The middle of the sweep is 45 degrees; the text's baseline is tangent there.
    const double m = kPi / 4 - kPi / 2;
    const double j = 4 + 1; // four cells and the degree sign's one
    pt_t want{-j / 2 * std::cos(m) - 4 * std::sin(m), -j / 2 * std::sin(m) + 4 * std::cos(m)};
    expect_at(e, want, m);
    const etext_t* unit = dim_unit_element(&work_);
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->text, "\x81\x8B");
    // The unit starts after the four value cells and ends where the block ends.
    expect_at(*unit, {want.x + 4 * std::cos(m), want.y + 4 * std::sin(m)}, m);
}

TEST_F(DimPlace, LeaderCentredOverTheLanding) {
    set(DIM_LEADER, {-5, -5}, {10, 0}, {0, 0});
    expect_at(place(), {3, 1}, 0);
}

TEST_F(DimPlace, ToleranceFollowsTheValueTextCentredOnItsHeight) {
    set(DIM_HORIZONTAL, {0, 0}, {10, 0}, {5, 5}, DIMF_TOLERANCE);
    work_.tol.gap = 0.5;
    work_.tol.upper = str_dup("0.1");
    work_.tol.lower = str_dup("0.05");
    work_.tol.line_gap = 0.2;
    // Pair at half size: cells 0.5, height 1; widest line 5 cells = 2.5; J = 4 + 0.5 + 2.5.
    const etext_t& e = place();
    expect_at(e, {(10 - 7.0) / 2, 6}, 0);
    const etext_t& pair = work_.tol.pair_elem;
    // First baseline: 6 + 1 + (2 - 2.2) / 2 + 0.2.
    expect_at(pair, {1.5 + 4 + 0.5, 6 + 1 - 0.1 + 0.2}, 0);

    work_.tol.mode = TOL_SYMMETRIC;
    work_.tol.flags |= TOLF_SYM_SCALED;
    work_.tol.sym_percent = 50;
    const etext_t& s = place();
    expect_at(work_.tol.sym_elem, {s.pos.x + 4 + 0.5, 6 + (2 - 1) / 2.0}, 0);
}

} // namespace
