/*
 * Measures edge-to-edge gaps between two elements that may each carry an aperture, and checks the
 * gap, the pair of nearest points and the status codes. The elem_t values only point at local
 * geometry, so that geometry has to outlive the calls. The last test takes the shared shape maker
 * out and puts it back, since a square aperture on a drawn line cannot be outlined without it.
 */
#include "engine/kernel/aperture_clearance.h"

#include "engine/element/elem_tmp.h"
#include "engine/element/path.h"
#include "engine/kernel/aperture_outline.h"
#include "tests/engine/layers/apt_test_support.h"

#include <gtest/gtest.h>

namespace {

struct GapCase {
    const char* label;
    double width_a, width_b; // round apertures; 0 for none
    double expected;
};

class ParallelLinesClearance : public ::testing::TestWithParam<GapCase> {};

// Two parallel lines 1.0 apart.
TEST_P(ParallelLinesClearance, EdgeToEdgeGap) {
    line_t la{{0, 0}, {10, 0}}, lb{{0, 1}, {10, 1}};
    const elem_t a{ELEM_LINE, &la}, b{ELEM_LINE, &lb};
    const apt_t aa = test_aperture(APT_ROUND, GetParam().width_a);
    const apt_t ab = test_aperture(APT_ROUND, GetParam().width_b);
    // No expected gap is negative, so -1 exposes a gap that was never written.
    double gap = -1;
    ptvec_t vec{};
    // A width of 0 becomes a null aperture, so the bare centre line is measured. Widths 0.6 and
    // 0.6 each take 0.3 off the distance 1.0 and leave 0.4; with one side bare, 0.7 remains.
    ASSERT_EQ(elem_clearance(&a, GetParam().width_a > 0 ? &aa : nullptr, &b,
                             GetParam().width_b > 0 ? &ab : nullptr, &gap, &vec),
              0);
    EXPECT_NEAR(gap, GetParam().expected, 1e-9);
    ASSERT_EQ(vec.count, 2);
    EXPECT_LT(vec.pts[0]->y, vec.pts[1]->y); // the first element's point first
}

INSTANTIATE_TEST_SUITE_P(Cases, ParallelLinesClearance,
                         ::testing::Values(GapCase{"thin", 0.6, 0.6, 0.4},
                                           GapCase{"touching", 1.0, 1.0, 0.0},
                                           GapCase{"one_side", 0.6, 0, 0.7},
                                           GapCase{"centre_lines", 0, 0, 1.0}),
                         [](const auto& info) { return std::string(info.param.label); });

struct InsideCase {
    pt_t point;
    double expected;
};

class PadClearance : public ::testing::TestWithParam<InsideCase> {};

// A long rectangular pad 10 x 1 flashed at the origin against a bare point.
TEST_P(PadClearance, PointInsideThePadOutlineTouchesIt) {
    pt_t centre{0, 0};
    pt_t p = GetParam().point;
    const elem_t pad{ELEM_POINT, &centre}, dot{ELEM_POINT, &p};
    const apt_t rect = test_aperture(APT_RECTANGLE, 10, 1);
    double gap = -1;
    // The pad reaches 5 in x and 0.5 in y, so (6, 0.2) is 1.0 away and (0, 2) is 1.5 away. The
    // point (4, 0.2) is 0.3 from the nearest edge but inside, which must count as 0. The second
    // call swaps the arguments, as the gap must not depend on their order.
    ASSERT_EQ(elem_clearance_value(&pad, &rect, &dot, nullptr, &gap), 0);
    EXPECT_NEAR(gap, GetParam().expected, 1e-9);
    ASSERT_EQ(elem_clearance_value(&dot, nullptr, &pad, &rect, &gap), 0);
    EXPECT_NEAR(gap, GetParam().expected, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Cases, PadClearance,
                         ::testing::Values(InsideCase{{4, 0.2}, 0.0}, InsideCase{{6, 0.2}, 1.0},
                                           InsideCase{{0, 2}, 1.5}));

TEST(AptClearance, PathPartsCarryThePathsAperture) {
    epath_t path{};
    epath_init(&path);
    epath_append_data(&path, elem_tmp_line({0, 0}, {4, 0}));
    epath_append_data(&path, elem_tmp_line({4, 0}, {4, 4}));
    const elem_t drawn_path{ELEM_PATH, &path};
    line_t line{{6, 0}, {6, 4}};
    const elem_t drawn_line{ELEM_LINE, &line};
    const apt_t round = test_aperture(APT_ROUND, 0.2);
    double gap = -1;
    ptvec_t vec{};
    EXPECT_EQ(elem_clearance(&drawn_path, &round, &drawn_line, &round, &gap, &vec), 0);
    // The leg at x = 4 reaches 4.1 and the line at x = 6 reaches back to 5.9, which leaves 1.8.
    EXPECT_NEAR(gap, 1.8, 1e-9);
    ASSERT_EQ(vec.count, 2);
    EXPECT_NEAR(vec.pts[0]->x, 5.9, 1e-9); // the line is not walked: its point first
    EXPECT_EQ(epath_clearance(&drawn_path, &round, &drawn_path, &round, &gap), 0);
    EXPECT_NEAR(gap, 0, 1e-12); // a path against itself
    epath_clear(&path);
}

TEST(AptClearance, OutlinesThatCannotBeMadeAreReported) {
    line_t la{{0, 0}, {10, 0}}, lb{{0, 5}, {10, 5}};
    const elem_t a{ELEM_LINE, &la}, b{ELEM_LINE, &lb};
    const apt_t square = test_aperture(APT_SQUARE, 0.5); // drawn lines need the general maker
    double gap = -1;
    EXPECT_EQ(elem_clearance_value(&a, &square, &b, nullptr, &gap), 0);
    // Half the square's side, 0.25, comes off the distance of 5; the second line has no aperture.
    EXPECT_NEAR(gap, 4.75, 1e-9);
    const apt_shape_maker_fn installed = apt_outline_shape_maker();
    // Until the maker is put back the checks must be EXPECT, because an ASSERT would return early
    // and leave later tests without it.
    apt_outline_set_shape_maker(nullptr);
    EXPECT_EQ(elem_clearance_value(&a, &square, &b, nullptr, &gap), ST_BAD_STATE);
    apt_outline_set_shape_maker(installed);
    EXPECT_EQ(elem_clearance_value(nullptr, nullptr, &b, nullptr, &gap), ST_BAD_ARG);
    // After the failed calls the gap no longer holds 4.75, so a caller has to read the status
    // before the gap.
    EXPECT_EQ(gap, 99999.0);
    EXPECT_EQ(elem_clearance_value(&a, nullptr, &b, nullptr, nullptr), ST_BAD_ARG);
}

} // namespace
