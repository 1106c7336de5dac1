/*
 * Checks how CombineComposite2Rgn turns vector figures into pixel regions, with and without a pen.
 * The tests build a figure, combine it into a TRgn through the shared view kView, then probe
 * points with Covers, measure the hull or compare whole regions. The target is input as well as
 * output: positive shapes are added to what it holds and negative ones are cut from it, so a cut
 * shows only where the target is already covered.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Usrvcl/composite2_regions.h"

namespace Usrvcl {
namespace {

using namespace Usrgeoms3;
using Usrrgns::TRgn;
namespace ug = usrcl::geometric;

// One unit is ten pixels and the origin lands on pixel (100, 100), so figure point (1.5, 0)
// becomes pixel (115, 100). Y is not flipped: y = 5 becomes row 150.
const trsm2 kView(point2(100, 100), 0.0, point2(10, 10));

// Tests the one pixel the point maps to, so probes are kept at least a pixel away from an expected
// edge, where rounding could decide the answer.
bool Covers(const TRgn& r, double x, double y) {
    const TPoint p = ToPixel(kView, point2(x, y));
    return r.Region().contains(QPoint(p.X, p.Y));
}

// The flags are in the opposite order to circle2's: here negative comes before filled.
figure2 Disc(double x, double y, double r, bool negative = false, bool filled = true) {
    return figure2(circle2(point2(x, y), r, filled, negative));
}

TEST(CompositeRegionTest, PositiveFiguresUniteAndNegativeOnesCut) {
    figure2 group = Disc(0, 0, 2);
    group.push_back(Disc(3, 0, 2));
    group.push_back(Disc(0, 0, 1, true));
    TRgn target;
    CombineComposite2Rgn(kView, group, target);
    EXPECT_TRUE(Covers(target, 1.5, 0));
    // Only the second disc, spanning x = 1 to 5, reaches this point.
    EXPECT_TRUE(Covers(target, 4.5, 0));
    EXPECT_FALSE(Covers(target, 0, 0));
    EXPECT_TRUE(Covers(target, 0, 1.5));

    // With nothing to cut from, a negative figure leaves the region empty.
    TRgn empty;
    CombineComposite2Rgn(kView, Disc(0, 0, 2, true), empty);
    EXPECT_TRUE(empty.GetEmpty());
}

TEST(CompositeRegionTest, CirclePenWidensCirclesAndPrintsFlashes) {
    // The pen's radius is w = 0.5. A circle of radius 2 outlined with it covers radii 1.5 to 2.5,
    // which the probes at 1.6 and 2.4 and at 1.3 and 2.7 bracket. For radius 0.4 the inner radius
    // would be negative, so no hole is left and the disc reaches 0.9.
    const pen_figure pen = circle2(point2(0, 0), 0.5, true, false);
    struct Case {
        const char* name;
        figure2 figure;
        std::vector<std::pair<point2, bool>> probes;
    } cases[] = {
        {"outlined circle: ring 2w wide",
         Disc(0, 0, 2, false, false),
         {{{0, 0}, false},
          {{2, 0}, true},
          {{2.4, 0}, true},
          {{1.6, 0}, true},
          {{2.7, 0}, false},
          {{1.3, 0}, false}}},
        {"pen wider than the circle: full disc",
         Disc(0, 0, 0.4, false, false),
         {{{0, 0}, true}, {{0.8, 0}, true}, {{1.0, 0}, false}}},
        {"filled circle: radius r + w",
         Disc(0, 0, 2),
         {{{0, 0}, true}, {{2.4, 0}, true}, {{2.7, 0}, false}}},
        {"flash: disc of w",
         figure2(ug::flush2<double>(point2(3, 3), 0, false)),
         {{{3, 3}, true}, {{3.4, 3}, true}, {{3.7, 3}, false}}},
    };
    for (const auto& c : cases) {
        TRgn target;
        CombineComposite2Rgn(kView, c.figure, pen, target);
        for (const auto& [p, inside] : c.probes)
            EXPECT_EQ(Covers(target, p.x(), p.y()), inside) << c.name << " at " << p.x();
    }
}

TEST(CompositeRegionTest, NegativeOutlinedCircleCutsItsRing) {
    // The target starts filled so that the cut ring shows; its centre and the area outside radius
    // 2.5 must survive.
    TRgn target(0, 0, 300, 300);
    CombineComposite2Rgn(kView, Disc(0, 0, 2, true, false), circle2(point2(0, 0), 0.5, true, false),
                         target);
    EXPECT_FALSE(Covers(target, 2, 0));
    EXPECT_TRUE(Covers(target, 0, 0));
    EXPECT_TRUE(Covers(target, 5, 0));
}

TEST(CompositeRegionTest, OnlyClosedFilledChainsAddArea) {
    auto square = [](bool closed, bool filled) {
        const arc2 corners[] = {ug::corner(point2(0, 0)), ug::corner(point2(4, 0)),
                                ug::corner(point2(4, 4)), ug::corner(point2(0, 4))};
        return figure2(polyarc2(corners, corners + 4, closed, filled, false));
    };
    // One pen of each form: circle, rectangle and composite figure.
    const pen_figure pens[] = {circle2(point2(0, 0), 0.5, true, false), rect2(-1, -1, 1, 1),
                               Disc(0, 0, 1)};
    for (bool closed : {false, true}) {
        for (bool filled : {false, true}) {
            const bool adds = closed && filled;
            TRgn alone;
            CombineComposite2Rgn(kView, square(closed, filled), alone);
            EXPECT_EQ(Covers(alone, 2, 2), adds) << closed << filled;
            for (const auto& pen : pens) {
                TRgn with_pen;
                CombineComposite2Rgn(kView, square(closed, filled), pen, with_pen);
                EXPECT_EQ(with_pen.GetEmpty(), !adds) << closed << filled << pen.which();
                if (adds) {
                    // The pen never widens a filled chain.
                    EXPECT_FALSE(Covers(with_pen, 4.3, 2));
                }
            }
        }
    }
}

TEST(CompositeRegionTest, RectanglePenFlashIsTurnedByTheFlashAngle) {
    TRgn target;
    // The pen is 2 wide and 1 high; a quarter turn swaps the sides. The tolerance of one pixel
    // absorbs rounding of the turned corners.
    CombineComposite2Rgn(kView, figure2(ug::flush2<double>(point2(5, 5), M_PI / 2, false)),
                         rect2(-1, -0.5, 1, 0.5), target);
    TRect hull;
    ASSERT_TRUE(target.RectHull(hull));
    EXPECT_NEAR(hull.Width(), 10, 1);  // 1 mm across
    EXPECT_NEAR(hull.Height(), 20, 1); // 2 mm high
    EXPECT_NEAR((hull.Left + hull.Right) / 2.0, 150, 1);
    EXPECT_NEAR((hull.Top + hull.Bottom) / 2.0, 150, 1);
}

TEST(CompositeRegionTest, FigurePenPrintsItsAnnulusAndANegativeFlashCutsIt) {
    figure2 pen = Disc(0, 0, 2);
    pen.push_back(Disc(0, 0, 1, true));
    TRgn target;
    CombineComposite2Rgn(kView, figure2(ug::flush2<double>(point2(5, 0), 0, false)), pen, target);
    EXPECT_TRUE(Covers(target, 6.5, 0));
    EXPECT_FALSE(Covers(target, 5, 0));

    // A negative flash removes only the pen's printed ring, radii 1 to 2 around (5, 0). The pen's
    // own hole cuts nothing, so the centre stays covered.
    TRgn full(0, 0, 400, 400);
    CombineComposite2Rgn(kView, figure2(ug::flush2<double>(point2(5, 0), 0, true)), pen, full);
    EXPECT_FALSE(Covers(full, 6.5, 0));
    EXPECT_TRUE(Covers(full, 5, 0));
    EXPECT_TRUE(Covers(full, 9, 0));
}

TEST(CompositeRegionTest, TextsAuxiliariesAndZeroRadiiChangeNothing) {
    figure2 figure{ug::text2<double>()};
    figure.push_back(ug::aux2<double>(std::string("note"), point2(1, 1)));
    figure.push_back(Disc(1, 1, 0));
    TRgn target(0, 0, 10, 10);
    CombineComposite2Rgn(kView, figure, target);
    // A pen of zero radius must not alter the target either.
    CombineComposite2Rgn(kView, figure, circle2(point2(0, 0), 0, true, false), target);
    EXPECT_EQ(target, TRgn(0, 0, 10, 10));
}

} // namespace
} // namespace Usrvcl
