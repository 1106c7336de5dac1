// Outline loops of a layer's copper with their sources and codes, the pens built from aperture
// tables, and the grouping mask.

#include "database_fixture.h"

#include "mware/aperture_pens.h"

#include "support/one_processor.h"

#include <cmath>
#include <random>
#include <sstream>

namespace {

using namespace db_test;

// Checks the lists that GetLayerPolygonOutlineSegments fills for one layer, the pens that
// apertures_to_pens builds, and the marks that SetGroupingMask leaves on layers and boards. The
// outline tests add patterns through the fixture, read them back with outlines::read and compare
// the results by loop position, so the order of the add calls fixes the expected indices and
// handles. One large seeded layer is read twice, confined to one processor and then unconfined,
// and both readings are turned into text by described() for comparison. The pen tests need no
// database and work on aperture tables filled by hand.
constexpr int artwork = 1, top = 1;

// Entry k of loops, segments, sources, parts and codes describes the same loop. groups runs by
// pattern instead, so its length differs as soon as a pattern gives several loops or none.
struct outlines {
    std::vector<chain> loops;
    std::vector<cutils::TutilsLine> segments;
    std::vector<std::pair<long, int>> sources;
    std::vector<unsigned> parts;
    std::vector<long> groups;
    std::vector<int> codes;

    bool read(const mware::mware_basis& db, int board, int layer) {
        return db.GetLayerPolygonOutlineSegments(board, layer, loops, segments, sources, parts,
                                                 groups, codes);
    }
};

class layer_outlines : public database_fixture {};

TEST_F(layer_outlines, StrokesGiveOneLoopPerEdge) {
    // Pen 0 is round with aperture size 0.4.
    add(artwork, top, corners({{0, 0}, {2, 0}, {2, 2}, {2, 2.0005}, {4, 2}}, false, false), 0);
    add(artwork, top, corners({{10, 0}, {12, 0}}, false, false), 0);
    outlines out;
    ASSERT_TRUE(out.read(db, artwork, top));
    ASSERT_EQ(out.loops.size(), 4u); // the 0.0005 edge is too short to draw
    EXPECT_EQ(out.codes, (std::vector<int>{1, 1, 1, 3}));
    // parts holds the edge count of the loop's whole chain, and the undrawn short edge still
    // counts: three loops are drawn, yet each says 4. The lone segment says 1, and its code is 3
    // where a line within a longer chain has 1.
    EXPECT_EQ(out.parts, (std::vector<unsigned>{4, 4, 4, 1}));
    // The pair is the pattern's handle and the edge's index from 0. Edge 2 was the short one, so
    // the third loop names edge 3: indices are not closed up over skipped edges.
    EXPECT_EQ(out.sources[2], (std::pair<long, int>(1, 3)));
    EXPECT_EQ(out.groups, (std::vector<long>{0, 0}));
    EXPECT_EQ(out.segments[0].margin_x, 0.2); // the round pen's radius
    EXPECT_EQ(out.segments[0].points[1].x, 2);
    geo::rect2<double> box;
    // Loops 0 to 2 belong to the first chain, which makes loop 3 the segment from (10, 0) to (12,
    // 0).
    ASSERT_TRUE(rect_hull(out.loops[3], box));
    EXPECT_NEAR(box.corners[0].x(), 9.8, 1e-9); // half the aperture size round the ends
    EXPECT_NEAR(box.corners[1].y(), 0.2, 1e-9);
}

TEST_F(layer_outlines, ArcStrokesDescribeTheirArc) {
    // An open chain of one arc, then one of a line and an arc, then an arc of no sweep.
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(0, 0), 2.0, 0.0, M_PI / 2), false, false, false)), 0);
    // A vertex of radius 0 is a plain corner. The arc about (7, 0) with radius 1 starts at angle
    // pi, at (6, 0), so the chain is a line from (5, 0) to (6, 0) followed by an arc to (8, 0).
    chain::arcs_type vertices;
    vertices.push_back(geo::arc2<double>(point(5, 0), 0.0, 0.0, 0.0));
    vertices.push_back(geo::arc2<double>(point(7, 0), 1.0, M_PI, 0.0));
    add(artwork, top, figure(chain(vertices, false, false, false)), 0);
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(9, 9), 1.0, 1.0, 1.0), false, false, false)), 0);
    outlines out;
    ASSERT_TRUE(out.read(db, artwork, top));
    // A lone arc has code 4; within a longer chain the line has 1 and the arc 2. The arc from
    // angle 1.0 to 1.0 gives no loop, which is why three patterns end in three loops and not four.
    EXPECT_EQ(out.codes, (std::vector<int>{4, 1, 2}));
    EXPECT_EQ(out.parts, (std::vector<unsigned>{1, 2, 2}));
    const cutils::TutilsLine& arc_source = out.segments[0];
    EXPECT_EQ(arc_source.points[0].x, 0);        // centre
    EXPECT_EQ(arc_source.points[1].y, M_PI / 2); // end angle
    EXPECT_EQ(arc_source.radius, 2.0);
    EXPECT_EQ(arc_source.margin_x, 0.2);
    EXPECT_EQ(out.sources[2], (std::pair<long, int>(2, 1)));
}

TEST_F(layer_outlines, FlashesByPenShapeAndPolarity) {
    add(artwork, top, flash(1, 1), 0);           // round: code 5
    add(artwork, top, flash(2, 2), 1);           // rectangle: code 6
    add(artwork, top, flash(3, 3, 0, true), 0);  // negative: code 0
    add(artwork, top, flash(4, 4, M_PI / 4), 1); // turned rectangle: code 0
    add(artwork, top, flash(5, 5), -1);          // without pen: nothing
    outlines out;
    ASSERT_TRUE(out.read(db, artwork, top));
    EXPECT_EQ(out.codes, (std::vector<int>{5, 6, 0, 0}));
    // The flash without a pen gives no loop but still takes its place in groups: four codes, five
    // groups.
    EXPECT_EQ(out.groups.size(), 5u);
    EXPECT_EQ(out.segments[0].radius, 0.2);
    EXPECT_EQ(out.segments[1].radius, 1.0); // the larger side
    EXPECT_EQ(out.segments[1].margin_x, 1.0);
    EXPECT_EQ(out.segments[1].margin_y, 0.5);
    EXPECT_EQ(out.segments[2].radius, 0.2); // same source segment as a positive flash
    EXPECT_TRUE(out.loops[2].negative);
    // The turned flash uses the same rectangle pen as the second one, but its source segment
    // carries no radius.
    EXPECT_EQ(out.segments[3].radius, 0.0);
}

TEST_F(layer_outlines, ClosedFiguresAndRectangles) {
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, true, true)); // code 5
    add(artwork, top, corners({{0, 0}, {0, 2}, {4, 2}, {4, 0}}, true, true)); // vertical first
    add(artwork, top, corners({{0, 0}, {3, 0}, {3, 3}}, true, false));        // unfilled: none
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(9, 9), 1.0, 0.0, 2 * M_PI), true, false,
                     false)));          // one edge: kept
    add(artwork, top, circle(9, 9, 1)); // a circle has no edges: nothing
    add(artwork, top, text(1, 1, "X"));
    outlines out;
    ASSERT_TRUE(out.read(db, artwork, top));
    // The first two figures cover the same rectangle; only the one whose first edge is horizontal
    // gets code 5. The unfilled figure, the circle and the text give no loop, though groups below
    // still counts them.
    EXPECT_EQ(out.codes, (std::vector<int>{5, 0, 0}));
    // The source of a rectangle is its centre, here x = 4 / 2, with its full sides as margins,
    // unlike a round pen, whose margin is the radius.
    EXPECT_EQ(out.segments[0].points[0].x, 2);
    EXPECT_EQ(out.segments[0].margin_x, 4);
    EXPECT_EQ(out.segments[0].margin_y, 2);
    EXPECT_EQ(out.groups, (std::vector<long>{0, 0, 0, 0, 0, 0}));
}

TEST_F(layer_outlines, DeadLayersAndBoardsGiveNothing) {
    add(artwork, top, flash(1, 1), 0);
    outlines out;
    layer(artwork, top).prop().deleted = true;
    EXPECT_FALSE(out.read(db, artwork, top));
    // The layer is made live again first, so that the next false answer is owed to the board's
    // undone mark.
    layer(artwork, top).prop().deleted = false;
    db.main_model.boards()[0].prop().undone = true;
    EXPECT_FALSE(out.read(db, artwork, top));
    EXPECT_FALSE(out.read(db, artwork, 17));
    EXPECT_TRUE(out.groups.empty());
}

// Every number of the six lists, to the last bit, as text: a loop's flags and vertices, a
// source segment's points, radius and margins.
std::vector<std::string> described(const outlines& out) {
    std::vector<std::string> lines;
    const auto number = [](std::ostringstream& text, double v) { text << ' ' << v; };
    // One index runs through the parallel lists, which relies on segments, sources, parts and
    // codes being at least as long as loops.
    for (std::size_t k = 0; k < out.loops.size(); ++k) {
        std::ostringstream text;
        // Seventeen significant digits tell any two different finite doubles apart, so equal text
        // means equal values and not merely close ones.
        text.precision(17);
        const chain& loop = out.loops[k];
        text << loop.closed << loop.filled << loop.negative;
        for (const auto& a : loop.arcs) {
            number(text, a.center.x());
            number(text, a.center.y());
            number(text, a.radius);
            number(text, a.angle0());
            number(text, a.angle1());
        }
        const cutils::TutilsLine& s = out.segments[k];
        text << " |";
        for (const cutils::TutilsVertex& v : s.points) {
            number(text, v.x);
            number(text, v.y);
        }
        number(text, s.radius);
        number(text, s.margin_x);
        number(text, s.margin_y);
        text << " | " << out.sources[k].first << ' ' << out.sources[k].second << ' ' << out.parts[k]
             << ' ' << out.codes[k];
        lines.push_back(text.str());
    }
    // Groups follow the loops as lines of their own because their number is independent of the
    // number of loops.
    for (const long group : out.groups)
        lines.push_back("group " + std::to_string(group));
    return lines;
}

TEST_F(layer_outlines, ALargeLayerOnHelpersGivesTheListsOfOneThread) {
    // Some 4 000 patterns of every kind the outlines take, in a seeded order, some deleted.
    std::mt19937 seed(17);
    std::uniform_real_distribution<double> at(0, 100), turn(0, 2 * M_PI);
    for (int k = 0; k < 4000; ++k) {
        const double x = at(seed), y = at(seed);
        long id = 0;
        switch (k % 6) {
        case 0:
            id = add(artwork, top, corners({{x, y}, {x + 2, y}, {x + 2, y + 1}}, false, false), 0);
            break;
        case 1:
            id = add(artwork, top,
                     figure(chain(geo::arc2<double>(point(x, y), 1.5, 0.0, turn(seed)), false,
                                  false, false)),
                     1);
            break;
        case 2:
            // Here k is 2, 8, 14, 20 and so on. The flashes with k % 12 == 2 are turned and get
            // pen 1, the rectangle, while the others stay unturned with round pen 0. Each third
            // one, such as 2 and 20, is negative.
            id = add(artwork, top, flash(x, y, k % 12 == 2 ? turn(seed) : 0.0, k % 18 == 2),
                     k % 4 == 0 ? 0 : 1);
            break;
        case 3:
            id = add(
                artwork, top,
                corners({{x, y}, {x + 3, y}, {x + 3, y + 2}, {x, y + 2}}, true, true, k % 9 == 3));
            break;
        case 4:
            id = add(artwork, top, flash(x, y), -1);
            break;
        default:
            id = add(artwork, top, corners({{x, y}, {x + 1, y + 1}, {x, y + 2}}, true, true));
            break;
        }
        // 97 shares no factor with 6, so the deletions wander through the six kinds of pattern
        // instead of hitting one of them.
        if (k % 97 == 0) {
            ASSERT_TRUE(db.DeletePatternById(artwork, top, id, props)) << k;
        }
    }
    outlines alone, helped;
    ASSERT_TRUE(testing_support::run_on_one_processor([&] { alone.read(db, artwork, top); }));
    ASSERT_TRUE(helped.read(db, artwork, top));
    // Two empty readings would compare equal as well, so the layer must first prove to have given
    // plenty of loops.
    ASSERT_GT(alone.loops.size(), 3000u);
    // The lines are compared by position, so a loop that moves within the lists fails the test
    // even if its numbers are right.
    EXPECT_EQ(described(helped), described(alone));
}

TEST(aperture_pens, OnePenPerApertureWhateverItsKind) {
    std::vector<cutils::TAperture> table(7);
    table[0].kind = cutils::apCircle;
    table[0].size1 = 0.5;
    table[1].kind = cutils::apRectangle;
    table[1].size1 = 2;
    table[1].size2 = 1;
    table[2].kind = cutils::apOblong;
    table[2].size1 = 1;
    table[2].size2 = 2;
    table[3].kind = cutils::apOblong;
    table[3].size1 = 1;
    table[3].size2 = 1;
    table[4].kind = cutils::apPolygon;
    table[4].size1 = 2;
    table[4].vertices = 2;
    table[5].kind = cutils::apMacro;
    table[5].polygons.resize(2);
    table[5].polygons[0].points = {{-1, -1, 0, 0, 0}, {1, -1, 0, 0, 0}, {1, 1, 0, 0, 0}};
    table[5].polygons[1].exposure = false;
    table[5].polygons[1].points = {{0, 0, 0, 0, 0}, {0.5, 0, 0, 0, 0}, {0, 0.5, 0, 0, 0}};
    table[6].kind = 42;
    mware::pens_type pens;
    mware::apertures_to_pens(pens, table, 25.39998628);
    ASSERT_EQ(pens.size(), 7u);
    // boost::get on a reference throws when the variant holds another type, so these lines check
    // the pen's form along with its size. The radius is 0.5 / 2: aperture sizes are not multiplied
    // by the unit, as the macro's points are.
    EXPECT_EQ(boost::get<geo::circle2<double>>(pens[0].figure()).radius, 0.25);
    EXPECT_EQ(boost::get<geo::rect2<double>>(pens[1].figure()).corners[0].x(), -1);
    geo::rect2<double> box;
    ASSERT_TRUE(rect_hull(boost::get<figure>(pens[2].figure()), box));
    EXPECT_NEAR(box.corners[0].y(), -1, 1e-9); // the 1 x 2 oblong stands upright
    EXPECT_NEAR(box.corners[1].x(), 0.5, 1e-9);
    // An oblong with equal sides has no straight part left and becomes a circle of radius 1 / 2.
    EXPECT_EQ(boost::get<geo::circle2<double>>(pens[3].figure()).radius, 0.5);
    ASSERT_EQ(table[4].polygons.size(), 1u); // generated into the working copy
    // The table asked for two vertices, which enclose no area; the count is raised to three.
    EXPECT_EQ(table[4].polygons[0].points.size(), 3u);
    const auto& macro = boost::get<figure>(pens[5].figure());
    std::vector<figure> shapes;
    macro.decompose(shapes);
    ASSERT_EQ(shapes.size(), 2u);
    EXPECT_FALSE(shapes[0].negative());
    // The polygon with exposure off comes out as a negative shape, after the positive one, in
    // table order.
    EXPECT_TRUE(shapes[1].negative());
    ASSERT_TRUE(rect_hull(shapes[0], box));
    EXPECT_NEAR(box.corners[1].x(), 25.39998628, 1e-9); // macro outlines scale with the unit
    // An unknown kind still takes a place, as a circle of radius 0, so pen indices keep matching
    // aperture indices.
    EXPECT_EQ(boost::get<geo::circle2<double>>(pens[6].figure()).radius, 0.0);
}

TEST(aperture_pens, PolygonCornerCountIsBounded) {
    std::vector<cutils::TAperture> table(1);
    table[0].kind = cutils::apPolygon;
    table[0].size1 = 1;
    table[0].vertices = 2000000000;
    mware::pens_type pens;
    mware::apertures_to_pens(pens, table, 1.0);
    ASSERT_EQ(table[0].polygons.size(), 1u);
    // The upper bound on corners is 360, which keeps an absurd count in a table from becoming two
    // billion points.
    EXPECT_EQ(table[0].polygons[0].points.size(), 360u);
}

class grouping_mask : public database_fixture {};

TEST_F(grouping_mask, OneLayerCarriesTheMask) {
    db.SetGroupingMask(1, 2, {'m', 'n'});
    // The named layer gets mark 2, and the others checked get 1, even on another board. The
    // characters themselves are kept by the board, not by the layer.
    EXPECT_EQ(layer(1, 2).prop().pick_mode, 2);
    EXPECT_EQ(layer(1, 1).prop().pick_mode, 1);
    EXPECT_EQ(layer(2, 1).prop().pick_mode, 1);
    EXPECT_EQ(db.main_model.boards()[0].prop().pen_marks, (std::vector<char>{'m', 'n'}));
    // Naming a layer of board 2 takes the mask away from board 1: a new call replaces the former
    // mask and does not add to it.
    db.SetGroupingMask(2, 1, {'m'});
    EXPECT_EQ(layer(1, 2).prop().pick_mode, 1);
    EXPECT_TRUE(db.main_model.boards()[0].prop().pen_marks.empty());
    db.SetGroupingMask(7, 7, {'m'}); // names no layer: every mark 1, no mask
    EXPECT_EQ(layer(2, 1).prop().pick_mode, 1);
    EXPECT_TRUE(db.main_model.boards()[1].prop().pen_marks.empty());
    db.ClearGroupingMask();
    // Clearing returns the mark to 0, which differs from the 1 that a layer outside the mask
    // carries.
    EXPECT_EQ(layer(1, 1).prop().pick_mode, 0);
}

} // namespace
