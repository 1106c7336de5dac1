// Candidates offered for a choice: the bevels of a corner, the arcs through two points with a
// radius, and the chosen candidate replacing the picked figures in one undo step.

#include "database_fixture.h"

#include "mware/corner_bend.h"

#include <cmath>

namespace {

using namespace db_test;
// Handles of the board and its layers, as the fixture's helpers and the database calls take them.
constexpr int artwork = 1, top = 1, bottom = 2;

class candidates : public database_fixture {};

TEST_F(candidates, ARightAngledCornerGivesABevelBeforeAndOneBeyondTheCorner) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false), 1);
    add(artwork, top, corners({{10, 0}, {10, 10}}, false, false), 1);
    const std::string before = saved();
    select(artwork, top, 0);
    select(artwork, top, 1);
    // The points (2, 0) and (10, 8) lie on the first and the second line, and the last 2 is the
    // distance from the corner. From (10, 0) that gives a cut from (8, 0) to (10, 2), and for the
    // second candidate one from (12, 0) to (10, -2).
    ASSERT_EQ(db.MakeCornerBendCandidates(2, 0, 10, 8, 2), 0);
    ASSERT_EQ(db.preview_geoms.size(), 2u);
    expect_outlines(
        {outline_points(db.preview_geoms[0].first), outline_points(db.preview_geoms[1].first)},
        {{{0, 0}, {8, 0}, {10, 2}, {10, 10}}, {{0, 0}, {12, 0}, {10, -2}, {10, 10}}}, "bevels");
    // Both picked lines were drawn with pen 1, and the edited pen is now that pen.
    EXPECT_EQ(db.edited_pen, 1);

    // The first candidate replaces both lines; one undo brings them back.
    db.UndoStart();
    // The candidate was one outline of four points. Applied, it becomes three separate lines in
    // place of the two picked ones, so the layer holds one figure more than before.
    db.ApplyCandidate(0, props);
    db.UndoStop();
    expect_outlines(live_outlines(artwork, top),
                    {{{0, 0}, {8, 0}}, {{8, 0}, {10, 2}}, {{10, 2}, {10, 10}}}, "applied");
    EXPECT_TRUE(db.selected_geoms.empty());
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(candidates, LinesThatOnlyMeetWhenLengthenedStillBend) {
    std::vector<mware::bevel_lines> out;
    // The segments stop at (6, 0) and (10, 4), but their lines meet at (10, 0). A distance of 2 at
    // a quarter of pi puts the bevel, the middle line of the result, from (8, 0) to (10, 2).
    ASSERT_TRUE(mware::corner_bend_candidates(geo::dline2(point(0, 0), point(6, 0)),
                                              geo::dline2(point(10, 4), point(10, 10)), point(1, 0),
                                              point(10, 9), 2, M_PI / 4, out));
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NEAR(out[0][1].point0().x(), 8, 1e-12);
    EXPECT_NEAR(out[0][1].point1().y(), 2, 1e-12);
}

TEST_F(candidates, CornerBendRefusals) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false));
    add(artwork, top, corners({{0, 5}, {10, 5}}, false, false)); // parallel
    add(artwork, top, figure(chain(geo::arc2<double>(point(0, 0), 3, 0, 1), false, false, false)));
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 4}}, true, false)); // closed
    // The picks are positions in the layer in the order of the adds above. A single figure returns
    // 0, as a successful call does, so the empty preview is what tells the two apart.
    const struct {
        const char* name;
        std::vector<std::size_t> picks;
        int result;
    } cases[] = {{"one figure", {0}, 0},
                 {"parallel lines", {0, 1}, -1},
                 {"a line twice", {0, 0}, -1},
                 {"an arc", {0, 2}, -1},
                 {"a closed figure", {3, 0}, -1}};
    for (const auto& c : cases) {
        for (std::size_t at : c.picks)
            select(artwork, top, at);
        EXPECT_EQ(db.MakeCornerBendCandidates(1, 0, 1, 5, 1), c.result) << c.name;
        EXPECT_TRUE(db.preview_geoms.empty()) << c.name;
        // Without this the picks of one case would still be selected in the next.
        db.ClearSelectedGeoms();
    }
}

TEST_F(candidates, ArcsThroughTwoPointsRunFromTheFirstToTheSecond) {
    // The result is the number of arcs. Points 6 apart with radius 5 have two centres, (3, 4) and
    // (3, -4), with two arcs each, hence 4. At 10 apart the centres fall together in (5, 0) and 2
    // arcs remain, while 10.5 is out of reach. Equal points give no distinct arc and are refused.
    const struct {
        const char* name;
        point p2;
        double radius;
        int result;
    } cases[] = {{"closer than two radii", {6, 0}, 5, 4},
                 {"two radii apart", {10, 0}, 5, 2},
                 {"too far apart", {10.5, 0}, 5, -1},
                 {"one point", {0, 0}, 5, -1}};
    for (const auto& c : cases) {
        db.ClearPreviewGeoms();
        // A value that none of the calls passes, so a refused call that touched the edited board
        // would show.
        db.edited_board = 7;
        EXPECT_EQ(db.MakeArc2ptRCandidates(0, 0, c.p2.x(), c.p2.y(), c.radius, artwork, bottom, 0),
                  c.result)
            << c.name;
        if (c.result < 0) {
            EXPECT_TRUE(db.preview_geoms.empty()) << c.name;
            EXPECT_EQ(db.edited_board, 7) << c.name;
            continue;
        }
        ASSERT_EQ(db.preview_geoms.size(), static_cast<std::size_t>(c.result)) << c.name;
        for (std::size_t i = 0; i < db.preview_geoms.size(); ++i) {
            const auto& arc = boost::get<chain>(db.preview_geoms[i].first.variant).arcs[0];
            EXPECT_NEAR(arc.point0().x(), 0, 1e-9) << c.name;
            EXPECT_NEAR(arc.point1().x(), c.p2.x(), 1e-9) << c.name;
            EXPECT_EQ(arc.radius, c.radius);
            // Arcs at even positions run clockwise, with a falling angle, and those at odd
            // positions counterclockwise.
            EXPECT_EQ(arc.angle0() > arc.angle1(), i % 2 == 0) << c.name << " " << i;
        }
        // Of the two arcs about one centre, one is the minor and the other the major arc.
        const auto& cw = boost::get<chain>(db.preview_geoms[0].first.variant).arcs[0];
        const auto& ccw = boost::get<chain>(db.preview_geoms[1].first.variant).arcs[0];
        // For points 6 apart and radius 5 the minor arc sweeps 2 asin(0.6), about 1.287, and the
        // major one about 4.996, together a full turn.
        EXPECT_NEAR(std::abs(cw.angle1() - cw.angle0()) + std::abs(ccw.angle1() - ccw.angle0()),
                    2 * M_PI, 1e-9)
            << c.name;
    }
    EXPECT_EQ(db.edited_layer, bottom);
}

TEST_F(candidates, AnIndexOutsideTheListChangesNothing) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false));
    select(artwork, top, 0);
    db.MakeArc2ptRCandidates(0, 0, 6, 0, 5, artwork, top, -1);
    const std::string before = saved();
    // The preview holds four arcs, so 4 is the first index past the end and 3, used below, the
    // last valid one.
    db.ApplyCandidate(4, props);
    db.ApplyCandidate(-1, props);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(db.selected_geoms.size(), 1u);
    db.ApplyCandidate(3, props);
    EXPECT_EQ(live_outlines(artwork, top).size(), 1u); // the line replaced by the arc
    // The arcs were made with pen -1, which leaves the applied figure without a pen.
    EXPECT_TRUE(layer(artwork, top).patterns().back().without_pen());
}

TEST_F(candidates, ClearingThePreviewEmptiesTheShownAndTheSourceList) {
    db.MakeArc2ptRCandidates(0, 0, 6, 0, 5, artwork, top, -1);
    ASSERT_FALSE(db.preview_geoms.empty());
    // The source list is filled by hand so that there is something in it to clear.
    db.preview_source_geoms = db.preview_geoms;
    db.ClearPreviewGeoms();
    EXPECT_TRUE(db.preview_geoms.empty());
    EXPECT_TRUE(db.preview_source_geoms.empty());
}

} // namespace
