// The area delete on the rectangle (0, 0) - (10, 10): what each kind of figure leaves in mode 0
// (inside deleted) and mode 1 (outside deleted), the clipping of lines and arcs at the border,
// and undo of the whole delete back to the saved bytes.

#include "database_fixture.h"

#include "mware/area_clipping.h"

#include "usrcl/math/constants.h"

namespace {

using namespace db_test;
constexpr int artwork = 1, top = 1;
const double pi = usrcl::math::pi<double>;

class area_delete : public database_fixture {
public:
    // One undo step as the command runs it on a layer.
    void run(bool keep_inside) {
        // The three calls between UndoStart and UndoStop form a single step, so one DoUndo takes
        // back both the deletion and the added pieces. The order matters: the selection comes
        // first, then the selected figures go, then the pieces cut at the border are added.
        db.UndoStart();
        db.SelectAreaDelete(0, 0, 10, 10, artwork, top, keep_inside);
        db.DeleteSelectedGeoms(props);
        db.AddAreaDeletePieces(props);
        db.UndoStop();
    }
};

// An open, unfilled chain holding a single arc, with angles in radians.
figure arc_figure(point centre, double r, double a0, double a1) {
    return figure(chain(geo::arc2<double>(centre, r, a0, a1), false, false, false));
}

struct area_case {
    const char* name;
    figure source;
    // An empty list means nothing live may remain in that mode.
    std::vector<std::vector<point>> mode0, mode1; // live chains left
};

// The centre lies 1 below the border, so h = sqrt(8), about 2.828, and the crossings are at x =
// 7.828 and x = 2.172.
const double h = std::sqrt(9.0 - 1.0); // where the circle of radius 3 about (5, -1) meets y = 0

// A cut chain falls apart: in "chain with one edge outside", mode 0 leaves the untouched edge (15,
// 5) - (15, 20) and the remnant (10, 5) - (15, 5) as two separate chains. The filled square has
// the same list twice, because a filled figure inside the area stays whole even in mode 0.
const area_case area_cases[] = {
    {"line across the area",
     corners({{-5, 5}, {15, 5}}, false, false),
     {{{-5, 5}, {0, 5}}, {{10, 5}, {15, 5}}},
     {{{0, 5}, {10, 5}}}},
    {"line from inside to outside",
     corners({{5, 5}, {15, 5}}, false, false),
     {{{10, 5}, {15, 5}}},
     {{{5, 5}, {10, 5}}}},
    {"line wholly inside", corners({{2, 2}, {3, 3}}, false, false), {}, {{{2, 2}, {3, 3}}}},
    {"line wholly outside",
     corners({{20, 20}, {21, 21}}, false, false),
     {{{20, 20}, {21, 21}}},
     {}},
    {"line through a corner of the area",
     corners({{-5, -5}, {15, 15}}, false, false),
     {{{-5, -5}, {0, 0}}, {{10, 10}, {15, 15}}},
     {{{0, 0}, {10, 10}}}},
    {"chain with one edge outside",
     corners({{5, 5}, {15, 5}, {15, 20}}, false, false),
     {{{15, 5}, {15, 20}}, {{10, 5}, {15, 5}}},
     {{{5, 5}, {10, 5}}}},
    {"arc crossing the bottom twice",
     arc_figure(point(5, -1), 3, 0, pi),
     {{{8, -1}, {5 + h, 0}}, {{5 - h, 0}, {2, -1}}},
     {{{5 + h, 0}, {5 - h, 0}}}},
    {"filled square inside",
     corners({{2, 2}, {4, 2}, {4, 4}}, true, true),
     {{{2, 2}, {4, 2}, {4, 4}}},
     {{{2, 2}, {4, 2}, {4, 4}}}},
};

// area_delete already brings in the gtest Test base, so only the parameter interface is added
// here; TestWithParam would bring in a second one.
class area_cases_test : public area_delete, public ::testing::WithParamInterface<area_case> {};

TEST_P(area_cases_test, LeavesTheKeptSide) {
    const area_case& c = GetParam();
    for (const bool keep_inside : {false, true}) {
        // Each mode starts from a fresh document, so the second pass does not see what the first
        // one left.
        restart();
        add(artwork, top, c.source, 0);
        db.CollectProps(props);
        // Taken after the figure is added and before the undo step opens, so the undo must bring
        // the figure back, not empty the layer.
        const std::string before = saved();
        run(keep_inside);
        expect_outlines(live_outlines(artwork, top), keep_inside ? c.mode1 : c.mode0,
                        std::string(c.name) + (keep_inside ? " mode 1" : " mode 0"));
        EXPECT_TRUE(db.preview_geoms.empty());
        EXPECT_TRUE(db.selected_geoms.empty());
        ASSERT_TRUE(db.DoUndo(props));
        EXPECT_EQ(saved(), before) << c.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, area_cases_test, ::testing::ValuesIn(area_cases));

TEST_F(area_delete, FlashesGoByTheirPositionBoundsIncluded) {
    add(artwork, top, flash(10, 5), 0);   // on the border
    add(artwork, top, flash(10.5, 5), 0); // outside, its pen reaching in
    run(false);
    std::vector<point> left;
    // Deleted patterns can still be in the layer's list, so dead ones are skipped before their
    // positions are compared.
    for (const pattern& p : layer(artwork, top).patterns())
        if (mware::is_live(p.prop()))
            left.push_back(boost::get<figure::flush_type>(p.figure().variant).point);
    // x = 10 counts as inside and is deleted; 10.5 stays.
    EXPECT_EQ(left, std::vector<point>{point(10.5, 5)});
}

// Both y bounds are 0, so the rectangle has width but no height.
TEST_F(area_delete, ADegenerateRectangleSelectsNothing) {
    add(artwork, top, corners({{2, 2}, {3, 3}}, false, false));
    EXPECT_EQ(db.SelectAreaDelete(0, 0, 10, 0, artwork, top, false), 0);
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_TRUE(db.preview_geoms.empty());
}

TEST(AreaClipping, FullCircleCrossingTheAreaClosesItsLoop) {
    // A circle of radius 5 about (0, 5) crosses the left side at (0, 0) and (0, 10).
    mware::clip_area area;
    area.xmin = 0;
    area.ymin = -20;
    area.xmax = 20;
    area.ymax = 20;
    for (const bool keep_inside : {false, true}) {
        area.keep_inside = keep_inside;
        std::vector<figure> pieces;
        // Two crossings but one piece: the sweep starts at (5, 5), in the middle of the right
        // half, so the parts before and after angle 0 must be joined when the inside is kept.
        EXPECT_EQ(mware::clip_arc_by_rect(0, 5, 5, 0, 2 * pi, area, pieces), 2);
        ASSERT_EQ(pieces.size(), 1u) << keep_inside;
        const auto& arc = boost::get<chain>(pieces[0].variant).arcs[0];
        double mx = 0, my = 0;
        // Both halves end at the same two points, so only the middle of the arc tells which one
        // was kept.
        mware::arc_mid_point(0, 5, 5, arc.angle0(), arc.angle1(), mx, my);
        EXPECT_NEAR(mx, keep_inside ? 5 : -5, 1e-9);
        EXPECT_NEAR(my, 5, 1e-9);
    }
}

TEST(AreaClipping, ArcMidPoints) {
    const struct {
        // Swapped angles give the same middle: 0 to pi / 2 and pi / 2 to 0 both give pi / 4. A
        // sweep past a full turn works too: 3 pi / 2 to 5 pi / 2 has its middle at 2 pi, the point
        // (1, 0).
        double a0, a1, x, y;
    } cases[] = {{0, pi / 2, std::sqrt(0.5), std::sqrt(0.5)},
                 {pi / 2, 0, std::sqrt(0.5), std::sqrt(0.5)},
                 {3 * pi / 2, 5 * pi / 2, 1, 0},
                 {0, 2 * pi, -1, 0},
                 {2 * pi, 0, -1, 0}};
    for (const auto& c : cases) {
        double x = 0, y = 0;
        mware::arc_mid_point(0, 0, 1, c.a0, c.a1, x, y);
        EXPECT_NEAR(x, c.x, 1e-9) << c.a0 << " " << c.a1;
        EXPECT_NEAR(y, c.y, 1e-9) << c.a0 << " " << c.a1;
    }
}

} // namespace
