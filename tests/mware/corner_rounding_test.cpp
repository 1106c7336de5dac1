// Corner rounding in the database: the check pass and its radius proposals, the build pass
// filling the preview list, and the chosen candidate replacing the picked elements in one undo
// step.

#include "database_fixture.h"

#include <cmath>

namespace {

using namespace db_test;
// Draws one or two figures on a layer, selects them and calls MakeCornerRCandidates with two pick
// points, first to check and then to build. The outcome is a code, 0 for success, 2 with a
// proposal or -1 for a refusal, together with the radius left behind. The build pass puts chains
// into db.preview_geoms and leaves the document alone. ApplyCandidate then takes one of them by
// index, between UndoStart and UndoStop, and changes the document.
constexpr int artwork = 1, top = 1;

// An open chain of the vertices (corners and arcs).
figure vertices_figure(const std::vector<geo::arc2<double>>& vertices) {
    return figure(chain(chain::arcs_type(vertices.begin(), vertices.end()), false, false, false));
}

figure arc_figure(point center, double radius, double a0, double a1) {
    return figure(chain(geo::arc2<double>(center, radius, a0, a1), false, false, false));
}

class corner_rounding : public database_fixture {
public:
    // Both passes as the command runs them; the preview list's chains by their vertex counts.
    struct passes {
        // 99 is none of the expected codes, so a result that was not filled in fails the
        // comparison.
        int check = 99, build = 99;
        double proposal = 0;
        std::vector<std::size_t> vertices;
    };
    passes run(point pick1, point pick2, double radius) {
        passes out;
        // The same variable carries the radius in and the proposal out, so without a proposal it
        // still holds the caller's radius.
        out.proposal = radius;
        out.check = db.MakeCornerRCandidates(pick1.x(), pick1.y(), pick2.x(), pick2.y(),
                                             out.proposal, true, out.proposal);
        // The build pass gets the caller's radius again, not the proposal. A row where the check
        // answers 2 therefore builds at radius 1 and gets -1.
        out.build = db.MakeCornerRCandidates(pick1.x(), pick1.y(), pick2.x(), pick2.y(), radius,
                                             false, out.proposal);
        for (const auto& entry : db.preview_geoms) {
            EXPECT_EQ(entry.second, 0);
            EXPECT_EQ(entry.third, 0);
            out.vertices.push_back(boost::get<chain>(entry.first.variant).arcs.size());
        }
        return out;
    }
};

TEST_F(corner_rounding, TheChosenFilletReplacesBothLinesAndOneUndoBringsThemBack) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false), 1);
    add(artwork, top, corners({{10, 0}, {10, 10}}, false, false), 1);
    const std::string before = saved();
    select(artwork, top, 0);
    select(artwork, top, 1);
    const std::string selected = saved();
    const passes p = run(point(2, 0), point(10, 8), 2);
    EXPECT_EQ(p.check, 0);
    EXPECT_EQ(p.proposal, 2) << "no proposal while candidates exist";
    EXPECT_EQ(p.build, 0);
    // Two crossing lines have four circles of radius 2 that touch both, one per quadrant, hence
    // four candidates.
    EXPECT_EQ(p.vertices, (std::vector<std::size_t>{5, 5, 5, 5}));
    EXPECT_EQ(db.edited_pen, 1);
    EXPECT_EQ(saved(), selected) << "the passes do not change the document";
    // The first candidate's arc has its centre at (8, 2). It touches the lower line at (8, 0) and
    // the upright one at (10, 2), and both lines are cut back to these points.
    expect_outlines({outline_points(db.preview_geoms[0].first)},
                    {{{0, 0}, {8, 0}, {8, 0}, {10, 2}, {10, 2}, {10, 10}}}, "fillet chain");

    db.UndoStart();
    // The index counts in the preview list, so the candidate is applied before the list is
    // cleared.
    db.ApplyCandidate(0, props);
    db.UndoStop();
    db.ClearPreviewGeoms();
    expect_outlines(live_outlines(artwork, top),
                    {{{0, 0}, {8, 0}}, {{8, 0}, {10, 2}}, {{10, 2}, {10, 10}}}, "applied");
    const std::string after = saved();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), after);
}

TEST_F(corner_rounding, PassesByPairOfElements) {
    const auto line = [](point a, point b) { return corners({a, b}, false, false); };
    const double quarter = M_PI / 2;
    // The vertex counts add up as two for a line, one for an arc and one for the fillet: 5 for two
    // lines, 4 for a line and an arc, 3 for two arcs.
    const struct {
        const char* name;
        std::vector<figure> figures; // selected in order, whole unless an element is given
        std::vector<int> elements;
        point pick1, pick2;
        // Code 2 comes with a distance. The ends (10, 0) and (13, 4) are 5 apart; the line x = 8
        // passes the circle of radius 5 with a gap of 3; arcs with centres 10 apart and radii 2
        // and 3 leave 5. Lines whose ends coincide at (5, 0) have no gap and give -1.
        int check;
        double proposal; // what the check pass leaves in the radius (1 when unchanged)
        // 0 does not promise a candidate: with one selected entry both passes return 0 and the
        // list stays empty.
        int build;
        std::vector<std::size_t> vertices;
    } cases[] = {
        {"one entry", {line({0, 0}, {10, 0})}, {-1}, {1, 0}, {1, 0}, 0, 1, 0, {}},
        {"lines at a corner", {line({0, 0}, {10, 0}), line({10, 0}, {10, 10})}, {-1, -1},
         {2, 0}, {10, 8}, 0, 1, 0, {5, 5, 5, 5}},
        {"closed first figure",
         {corners({{0, 0}, {4, 0}, {4, 4}}, true, false), line({10, 0}, {10, 10})}, {0, -1},
         {2, 0}, {10, 8}, -1, 1, -1, {}},
        {"closed second figure, one edge picked",
         {line({0, 5}, {0, -5}), corners({{10, 0}, {20, 0}, {20, 10}}, true, false)}, {-1, 0},
         {0, 3}, {15, 0}, 0, 1, 0, {5, 5, 5, 5}},
        {"a whole figure of two edges",
         {corners({{0, 0}, {5, 0}, {5, 5}}, false, false), line({10, 0}, {10, 10})}, {-1, -1},
         {2, 0}, {10, 8}, -1, 1, -1, {}},
        {"parallel lines propose the nearest ends",
         {line({0, 0}, {10, 0}), line({13, 4}, {20, 4})}, {-1, -1}, {2, 0}, {15, 4}, 2, 5, -1, {}},
        {"parallel lines end to end", {line({0, 0}, {5, 0}), line({5, 0}, {10, 0})}, {-1, -1},
         {2, 0}, {8, 0}, -1, 1, -1, {}},
        {"arc and line", {arc_figure({0, 0}, 5, 0, quarter), line({4, -10}, {4, 10})}, {-1, -1},
         {2.5, 4.33}, {4, 8}, 0, 1, 0, {4, 4, 4, 4}},
        {"line and arc", {line({4, -10}, {4, 10}), arc_figure({0, 0}, 5, 0, quarter)}, {-1, -1},
         {4, 8}, {2.5, 4.33}, 0, 1, 0, {4, 4, 4, 4}},
        {"the middle edge of a line-arc-line figure",
         {vertices_figure({geo::corner(point(10, 0)), geo::arc2<double>(point(0, 0), 5, 0, quarter),
                           geo::corner(point(0, 10))}),
          line({4, -10}, {4, 10})},
         {-1, -1}, {2.5, 4.33}, {4, 8}, 0, 1, 0, {4, 4, 4, 4}},
        {"a line missing the circle proposes the gap",
         {arc_figure({0, 0}, 5, 0, quarter), line({8, -10}, {8, 10})}, {-1, -1}, {3, 4}, {8, 0},
         2, 3, -1, {}},
        {"crossing arcs", {arc_figure({0, 0}, 5, -quarter, quarter),
                           arc_figure({8, 0}, 5, quarter, 3 * quarter)},
         {-1, -1}, {2.5, 4.33}, {5.5, 4.33}, 0, 1, 0, {3, 3, 3, 3}},
        {"separate arcs propose the gap", {arc_figure({0, 0}, 2, 0, quarter),
                                           arc_figure({10, 0}, 3, quarter, 3 * quarter)},
         {-1, -1}, {1, 1}, {8, 1}, 2, 5, -1, {}},
        {"an arc inside the other's circle", {arc_figure({0, 0}, 5, 0, quarter),
                                              arc_figure({1, 0}, 2, 0, quarter)},
         {-1, -1}, {3, 4}, {3, 0}, -1, 1, -1, {}},
    };
    for (const auto& c : cases) {
        restart();
        // The build pass appends, so candidates left by the previous row would be counted in this
        // one.
        db.ClearPreviewGeoms();
        for (std::size_t i = 0; i < c.figures.size(); ++i)
            add(artwork, top, c.figures[i], 0);
        for (std::size_t i = 0; i < c.figures.size(); ++i)
            select(artwork, top, i, c.elements[i]);
        const std::string before = saved();
        int undo = 0, redo = 0;
        // The passes must not record an undo step, so both positions are compared again after the
        // run.
        db.GetUndoRedoPositions(undo, redo);
        const passes p = run(c.pick1, c.pick2, 1);
        EXPECT_EQ(p.check, c.check) << c.name;
        EXPECT_NEAR(p.proposal, c.proposal, 1e-12) << c.name;
        EXPECT_EQ(p.build, c.build) << c.name;
        EXPECT_EQ(p.vertices, c.vertices) << c.name;
        EXPECT_EQ(saved(), before) << c.name;
        int undo_after = 0, redo_after = 0;
        db.GetUndoRedoPositions(undo_after, redo_after);
        EXPECT_EQ(undo_after, undo) << c.name;
        EXPECT_EQ(redo_after, redo) << c.name;
    }
}

TEST_F(corner_rounding, TheBuildPassAppendsToThePreviewList) {
    add(artwork, top, corners({{0, 0}, {10, 0}}, false, false));
    add(artwork, top, corners({{10, 0}, {10, 10}}, false, false));
    select(artwork, top, 0);
    select(artwork, top, 1);
    double radius = 1;
    // The build pass works without a check pass before it. Two calls with no clearing in between
    // add four candidates each, which makes eight.
    ASSERT_EQ(db.MakeCornerRCandidates(2, 0, 10, 8, radius, false, radius), 0);
    ASSERT_EQ(db.MakeCornerRCandidates(2, 0, 10, 8, radius, false, radius), 0);
    EXPECT_EQ(db.preview_geoms.size(), 8u);
    EXPECT_EQ(db.edited_pen, -1);
}

} // namespace
