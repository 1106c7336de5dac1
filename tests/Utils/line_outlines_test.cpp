/*
 * Checks how a path of lines and arcs is turned into filled outline pieces, and how the open wedge
 * at a joint is closed. The mitre tests call make_mitre_patch directly on hand-made border lines;
 * the rest go through polyoutlines, which appends side pieces and, at bends between straight
 * segments, corner pieces. Small helpers build paths from point lists and read pieces back as
 * corner lists.
 */
#include "Utils/line_outlines.h"
#include "Utils/mitre_patch.h"

#include "Utils/utils_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using cutils::kPi;
using cutils::TutilsLine;
using usrcl::geometric::darc2;
using usrcl::geometric::dpoint2;
using usrcl::geometric::dpolyarc2;

using Points = std::vector<std::pair<double, double>>;

// Reads the centres only, which are the corners as long as a piece is straight-sided. Radii and
// angles are dropped, so the arc tests look at the pieces directly.
Points corners_of(const dpolyarc2& piece) {
    Points out;
    for (const darc2& v : piece.arcs)
        out.emplace_back(v.center.x(), v.center.y());
    return out;
}

// Corners are compared by index, so an expectation fixes the starting corner and the direction
// round the piece as well as its shape. The ASSERT ends this helper only; the calling test goes on
// after a wrong count.
void expect_corners(const dpolyarc2& piece, const Points& expected) {
    const Points actual = corners_of(piece);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << "corner " << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << "corner " << i;
    }
    EXPECT_TRUE(piece.closed);
    EXPECT_TRUE(piece.filled);
    EXPECT_FALSE(piece.negative);
}

dpolyarc2 open_path(const Points& points, bool closed = false) {
    std::vector<darc2> arcs;
    for (const auto& p : points)
        arcs.push_back(usrcl::geometric::corner(dpoint2(p.first, p.second)));
    return dpolyarc2(arcs.begin(), arcs.end(), closed, false, false);
}

// The list is copied into a vector so that tests can pick a piece by its index.
std::vector<dpolyarc2> outline(const dpolyarc2& path, double start_hw, double hw, int mode) {
    std::list<dpolyarc2> pieces;
    cutils::polyoutlines(path, pieces, start_hw, hw, mode);
    return {pieces.begin(), pieces.end()};
}

// The L-shaped joint (1, 0), (0, 0), (0, 1) with half-width 0.5.
const TutilsLine kP1(1, -0.5, 0, -0.5), kP2(1, 0.5, 0, 0.5);
// The borders follow the direction of travel, towards the joint for kP1 and kP2 and away from it
// for kF1 and kF2. y = -0.5 meets x = -0.5 at the outer point (-0.5, -0.5), and y = 0.5 meets x =
// 0.5 at the inner point (0.5, 0.5).
const TutilsLine kF1(-0.5, 0, -0.5, 1), kF2(0.5, 0, 0.5, 1);

TEST(MitrePatch, ClosesTheOuterWedgeOfAJoint) {
    // The sign of the angle must not matter: both turns give the same patch. It runs from the
    // inner crossing to the end of kP1, the mitre point and the start of kF1.
    for (double corner : {kPi / 2, -kPi / 2}) {
        SCOPED_TRACE(corner);
        dpolyarc2::arcs_type patch;
        int index = -1;
        double mx = 0, my = 0, ix = 0, iy = 0;
        cutils::make_mitre_patch(kP1, kP2, kF1, kF2, corner, index, patch, mx, my, ix, iy);
        EXPECT_EQ(index, 0);
        EXPECT_EQ(mx, -0.5);
        EXPECT_EQ(my, -0.5);
        EXPECT_EQ(ix, 0.5);
        EXPECT_EQ(iy, 0.5);
        expect_corners(dpolyarc2(patch, true, true, false),
                       {{0.5, 0.5}, {0, -0.5}, {-0.5, -0.5}, {-0.5, 0}});
    }
}

TEST(MitrePatch, LeavesEverythingAloneForCollinearSegmentsOrAWrongAngle) {
    dpolyarc2::arcs_type patch;
    int index = -1;
    // The value -9 lies on none of the lines, so coordinates still holding it were not written.
    double mx = -9, my = -9, ix = -9, iy = -9;
    cutils::make_mitre_patch(TutilsLine(0, -0.5, 1, -0.5), TutilsLine(0, 0.5, 1, 0.5),
                             TutilsLine(1, -0.5, 2, -0.5), TutilsLine(1, 0.5, 2, 0.5), kPi, index,
                             patch, mx, my, ix, iy);
    EXPECT_TRUE(patch.empty());
    EXPECT_EQ(index, -1);
    EXPECT_EQ(mx, -9.0);
    EXPECT_EQ(ix, -9.0);
    // The outputs are not all or nothing: with an angle that does not fit the borders the patch
    // stays empty, yet the inner crossing has already been stored.
    cutils::make_mitre_patch(kP1, kP2, kF1, kF2, kPi / 4, index, patch, mx, my, ix, iy);
    EXPECT_TRUE(patch.empty()) << "no mitre point at that angle";
    EXPECT_EQ(ix, 0.5) << "the inner crossing is still written";
}

// The piece is given in the order polyoutlines produces it. In mode 2 the ends are flush with the
// path; in modes 0 and 1 they reach beyond it, so a half-width of 1 turns 0 to 10 into -1 to 11.
struct SegmentCase {
    const char* name;
    Points path;
    double start_hw, hw;
    int mode;
    Points piece;
};

class SegmentOutline : public testing::TestWithParam<SegmentCase> {};

TEST_P(SegmentOutline, SurroundsTheSegmentAndReachesBeyondItsEndsByTheMode) {
    const SegmentCase& c = GetParam();
    const std::vector<dpolyarc2> pieces = outline(open_path(c.path), c.start_hw, c.hw, c.mode);
    ASSERT_EQ(pieces.size(), 1u);
    expect_corners(pieces[0], c.piece);
}

// At 45 degrees a half-width of 2 moves a corner by 2 / sqrt(2) = sqrt(2) along each axis, and a
// half-width of 1 by sqrt(2) / 2.
const double kR2 = std::sqrt(2.0);

// In nearly_vertical the widths are laid off along x only: 0 -/+ 1 at the bottom and 0.05 -/+ 2 at
// the top, with both ends extended by the second half-width, 2. The two tapered diagonals expect
// one and the same piece, with the start half-width at (0, 0) whichever way the path is drawn.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentOutline,
    testing::Values(
        SegmentCase{"butt", {{0, 0}, {10, 0}}, 1, 1, 2, {{0, -1}, {0, 1}, {10, 1}, {10, -1}}},
        SegmentCase{
            "by_start_width", {{0, 0}, {10, 0}}, 1, 1, 0, {{-1, -1}, {-1, 1}, {11, 1}, {11, -1}}},
        SegmentCase{"by_width", {{0, 0}, {10, 0}}, 1, 1, 1, {{-1, -1}, {-1, 1}, {11, 1}, {11, -1}}},
        SegmentCase{
            "leftwards", {{10, 0}, {0, 0}}, 1, 1, 0, {{11, -1}, {11, 1}, {-1, 1}, {-1, -1}}},
        SegmentCase{"nearly_vertical",
                    {{0, 0}, {0.05, 10}},
                    1,
                    2,
                    1,
                    {{-1, -2}, {1, -2}, {2.05, 12}, {-1.95, 12}}},
        SegmentCase{
            "tapered_diagonal",
            {{0, 0}, {10, 10}},
            2,
            1,
            2,
            {{-kR2, kR2}, {10 - kR2 / 2, 10 + kR2 / 2}, {10 + kR2 / 2, 10 - kR2 / 2}, {kR2, -kR2}}},
        SegmentCase{"tapered_diagonal_drawn_back",
                    {{10, 10}, {0, 0}},
                    2,
                    1,
                    2,
                    {{-kR2, kR2},
                     {10 - kR2 / 2, 10 + kR2 / 2},
                     {10 + kR2 / 2, 10 - kR2 / 2},
                     {kR2, -kR2}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolyOutlines, EmptyPathAddsNothing) {
    // The list starts with one piece, so a size of 1 afterwards shows that nothing was added and
    // that the list was not cleared.
    std::list<dpolyarc2> pieces(1);
    cutils::polyoutlines(dpolyarc2(), pieces, 1, 1, 2);
    EXPECT_EQ(pieces.size(), 1u);
}

TEST(PolyOutlines, JointGetsAMitrePiece) {
    // The two sides come first, which puts the corner piece at index 2. It has the same corners as
    // the patch from make_mitre_patch for this joint.
    const std::vector<dpolyarc2> pieces = outline(open_path({{1, 0}, {0, 0}, {0, 1}}), 0.5, 0.5, 2);
    ASSERT_EQ(pieces.size(), 3u);
    expect_corners(pieces[2], {{0.5, 0.5}, {0, -0.5}, {-0.5, -0.5}, {-0.5, 0}});
}

TEST(PolyOutlines, StraightContinuationAndFoldBackGetNoCornerPiece) {
    EXPECT_EQ(outline(open_path({{0, 0}, {1, 0}, {2, 0}}), 0.5, 0.5, 2).size(), 2u);
    EXPECT_EQ(outline(open_path({{0, 0}, {1, 1}, {0, 0}}), 0.5, 0.5, 2).size(), 2u);
}

TEST(PolyOutlines, ClosedSquareGetsFourSidesAndFourCorners) {
    const Points square = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    EXPECT_EQ(outline(open_path(square, true), 0.5, 0.5, 2).size(), 8u);
    // Five points make four sides, and the three inner joints get corners: 4 + 3 = 7. The last
    // point is 0.0005 off the first, which is too far to count as closing.
    const Points almost = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0.0005, 0}};
    EXPECT_EQ(outline(open_path(almost, false), 0.5, 0.5, 2).size(), 7u)
        << "an end that misses the start gets no closing corner";
}

// With radius 5 and half-width 1 the ring runs between radii 6 and 4. The inner arc goes back from
// angle 0 at (14, 5) to -pi/2 at (10, 1), so that the two arcs bound one sector.
TEST(PolyOutlines, ArcsAreRingSectorsWithButtEndsOnly) {
    // A line into an arc into a line: the quarter arc about (10, 5) from -pi/2 to 0.
    std::vector<darc2> arcs = {usrcl::geometric::corner(dpoint2(0, 0)),
                               darc2(dpoint2(10, 5), 5, -kPi / 2, 0),
                               usrcl::geometric::corner(dpoint2(15, 15))};
    const dpolyarc2 path(arcs.begin(), arcs.end(), false, false, false);

    const std::vector<dpolyarc2> butt = outline(path, 1, 1, 2);
    ASSERT_EQ(butt.size(), 3u) << "no corner piece at the joints after or before an arc";
    ASSERT_EQ(butt[1].arcs.size(), 2u);
    EXPECT_EQ(butt[1].arcs[0].radius, 6.0);
    EXPECT_EQ(butt[1].arcs[1].radius, 4.0);
    EXPECT_NEAR(butt[1].arcs[1].point0().x(), 14, 1e-9) << "the inner arc runs backwards";
    EXPECT_NEAR(butt[1].arcs[1].point1().y(), 1, 1e-9);

    // Mode 0 leaves the arc out altogether, so only the two straight sides remain.
    EXPECT_EQ(outline(path, 1, 1, 0).size(), 2u) << "arcs skipped";
}

// The inner radius would be 0.5 - 1 = -0.5. It is held at 0, which shrinks the inner arc to the
// centre, while the outer radius is 0.5 + 1 = 1.5.
TEST(PolyOutlines, ArcNarrowerThanTheStrokeClosesAtItsCentre) {
    const dpolyarc2 path(darc2(dpoint2(0, 0), 0.5, 0, kPi), false, false, false);
    const std::vector<dpolyarc2> pieces = outline(path, 1, 1, 2);
    ASSERT_EQ(pieces.size(), 1u);
    ASSERT_EQ(pieces[0].arcs.size(), 2u);
    EXPECT_EQ(pieces[0].arcs[0].radius, 1.5);
    EXPECT_EQ(pieces[0].arcs[1].radius, 0.0);
    EXPECT_EQ(pieces[0].arcs[1].center, dpoint2(0, 0));
}

} // namespace
