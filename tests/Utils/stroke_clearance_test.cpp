#include "Utils/stroke_clearance.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using cutils::kPi;
using cutils::kTwoPi;
using cutils::TutilsLine;
using cutils::TutilsVertex;

constexpr double kEps = 1e-9;

struct RangeCase {
    const char* name;
    double ra, a0, a1, rb, b0, b1;
    bool found;
    double start, end;
};

class CommonRange : public testing::TestWithParam<RangeCase> {};

// Arcs about the origin.
TEST_P(CommonRange, IsTheOverlapOfTheAngles) {
    const RangeCase& c = GetParam();
    double start = -9, end = -9;
    EXPECT_EQ(cutils::geom_arcs_common_range(TutilsVertex(0, 0, c.ra, c.a0, c.a1),
                                             TutilsVertex(0, 0, c.rb, c.b0, c.b1), start, end),
              c.found);
    double line_start = -9, line_end = -9;
    EXPECT_EQ(cutils::geom_line_arcs_common_range(TutilsLine(0, 0, c.a0, c.a1, c.ra),
                                                  TutilsLine(0, 0, c.b0, c.b1, c.rb), line_start,
                                                  line_end),
              c.found);
    if (!c.found)
        return;
    EXPECT_NEAR(start, c.start, kEps);
    EXPECT_NEAR(end, c.end, kEps);
    EXPECT_EQ(line_start, start);
    EXPECT_EQ(line_end, end);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, CommonRange,
    testing::Values(RangeCase{"outer_start_inside_inner", 1, 0, kPi / 2, 2, kPi / 4, kPi, true,
                              kPi / 4, kPi / 2},
                    RangeCase{"inner_start_inside_outer", 2, kPi / 4, kPi, 1, 0, kPi / 2, true,
                              kPi / 4, kPi / 2},
                    RangeCase{"inner_within_outer", 1, 0.5, 1, 2, 0, kPi, true, 0.5, 1},
                    RangeCase{"apart", 1, 0, kPi / 2, 2, kPi, 3 * kPi / 2, false, 0, 0},
                    RangeCase{"first_full_keeps_a_clockwise_second", 1, 0, kTwoPi, 2, kPi, 0.5,
                              true, kPi, 0.5},
                    RangeCase{"second_full", 1, 1, 2, 5, kTwoPi, 0, true, 1, 2},
                    RangeCase{"clockwise_inner", 1, kPi / 2, 0, 2, 0, kPi / 2, true, 0, kPi / 2}),
    [](const auto& info) { return std::string(info.param.name); });

struct GapCase {
    const char* name;
    double cx, r2, width, b0, b1;
    int result;
};

class ConcentricGap : public testing::TestWithParam<GapCase> {};

// Arc a: radius 10 about the origin from 0 to pi/2.
TEST_P(ConcentricGap, ComparesTheRadiiWithTheHalfWidths) {
    const GapCase& c = GetParam();
    const TutilsLine a(0, 0, 0, kPi / 2, 10);
    const TutilsLine b(c.cx, 0, c.b0, c.b1, c.r2);
    EXPECT_EQ(cutils::check_concentric_arcs_gap(a, c.width, b, c.width, 0.01), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Arcs, ConcentricGap,
    testing::Values(GapCase{"clear", 0, 10.5, 0.4, 0, kPi / 2, cutils::kArcsClear},
                    GapCase{"overlapping_strokes", 0, 10.5, 0.6, 0, kPi / 2, cutils::kArcsTooClose},
                    GapCase{"within_the_tolerance", 0, 10.5, 0.505, 0, kPi / 2, cutils::kArcsClear},
                    GapCase{"not_concentric", 0.001, 10.5, 0.6, 0, kPi / 2, cutils::kArcsClear},
                    GapCase{"no_common_angle", 0, 10.5, 0.6, kPi, 3 * kPi / 2, cutils::kArcsClear}),
    [](const auto& info) { return std::string(info.param.name); });

struct ClearanceCase {
    const char* name;
    TutilsLine b;
    double width_b;
    int result;
    bool trimmed;
    double x0, y0, x1, y1;
};

class LineClearance : public testing::TestWithParam<ClearanceCase> {};

// A: (0, 0)-(10, 0), width 1.
TEST_P(LineClearance, FindsTheTooCloseEndAndTrimsAtTheBand) {
    const ClearanceCase& c = GetParam();
    const TutilsLine untouched(-7, -7, -8, -8);
    TutilsLine out = untouched;
    EXPECT_EQ(cutils::check_line_clearance(TutilsLine(0, 0, 10, 0), 1, c.b, c.width_b, out),
              c.result);
    if (!c.trimmed) {
        EXPECT_EQ(out.points[0].x, -7.0) << "out is written only when a trim happens";
        return;
    }
    EXPECT_NEAR(out.points[0].x, c.x0, 1e-4);
    EXPECT_NEAR(out.points[0].y, c.y0, 1e-4);
    EXPECT_NEAR(out.points[1].x, c.x1, 1e-4);
    EXPECT_NEAR(out.points[1].y, c.y1, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Strokes, LineClearance,
    testing::Values(ClearanceCase{"start_near_the_end", TutilsLine(10.5, 0.2, 5, 5), 1,
                                  cutils::kStrokeStartTooClose, true, 9.5833, 1, 5, 5},
                    ClearanceCase{"crossing_beyond_the_band_copy", TutilsLine(10.5, 0.2, 15, 5), 1,
                                  cutils::kStrokeStartTooClose, false, 0, 0, 0, 0},
                    ClearanceCase{"boxes_apart", TutilsLine(11.5, 0, 15, 5), 1,
                                  cutils::kStrokesClear, false, 0, 0, 0, 0},
                    ClearanceCase{"start_on_the_interior", TutilsLine(5, 0, 5, 5), 1,
                                  cutils::kStrokeStartTooClose, true, 5, 1, 5, 5},
                    ClearanceCase{"start_within_the_band_of_the_interior", TutilsLine(5, 0.3, 5, 5),
                                  1, cutils::kStrokeStartTooClose, true, 5, 1, 5, 5},
                    ClearanceCase{"end_within_the_band", TutilsLine(5, 5, 5, 0.3), 1,
                                  cutils::kStrokeEndTooClose, true, 5, 5, 5, 1},
                    ClearanceCase{"clear_of_the_band", TutilsLine(5, 1.2, 5, 5), 1,
                                  cutils::kStrokesClear, false, 0, 0, 0, 0},
                    ClearanceCase{"identical", TutilsLine(0, 0, 10, 0), 1,
                                  cutils::kStrokesIdentical, false, 0, 0, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TrimAtOffset, ReportsATargetThatNeverEntersTheBand) {
    TutilsLine out(-7, -7, -8, -8);
    EXPECT_EQ(cutils::trim_line_at_offset(TutilsLine(0, 0, 10, 0), 1, TutilsLine(0, 5, 10, 5), 1,
                                          true, out),
              cutils::kNotTrimmed);
    EXPECT_EQ(cutils::trim_line_at_offset(TutilsLine(3, 3, 3, 3), 1, TutilsLine(0, 5, 10, 5), 1,
                                          true, out),
              cutils::kNotTrimmed)
        << "a reference without length";
    EXPECT_EQ(out.points[0].x, -7.0);
    ASSERT_EQ(cutils::trim_line_at_offset(TutilsLine(0, 0, 10, 0), 1, TutilsLine(2, -5, 2, 5), 1,
                                          true, out),
              cutils::kTrimmed);
    EXPECT_NEAR(out.points[1].y, 1, kEps) << "the left copy is tried first";
}

} // namespace
