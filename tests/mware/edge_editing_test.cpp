// Cutting an edge at two points, trimming one or several edges to a cutting edge and extending
// an edge to a point: the figures each leaves, the refusals, and undo back to the saved bytes.

#include "database_fixture.h"

#include "usrcl/math/constants.h"

#include <cmath>

namespace {

using namespace db_test;
// These are handles, counted from 1, whereas the pattern positions given to select and the edge
// numbers start at 0.
constexpr int artwork = 1, top = 1, bottom = 2;
const double pi = usrcl::math::pi<double>;

class edge_editing : public database_fixture {
public:
    // Fixes the board to the artwork one. Declaring this name hides the base version, hence the
    // qualified call.
    std::vector<std::vector<point>> live_outlines(int layer_handle) {
        return database_fixture::live_outlines(artwork, layer_handle);
    }
};

// Has to stand before cut_cases, which copies it: objects in one source file are initialised in
// the order they are written.
const std::vector<point> ten_line{{0, 0}, {10, 0}};

// The element is -1 to pick the whole pattern or the number of one edge. The pick point decides
// which pieces stay, and c1 and c2 are the cut points in either order. For a refused cut, the
// expected outlines are those of the untouched source.
struct cut_case {
    const char* name;
    figure source;
    int element;
    point pick, c1, c2;
    int code;
    std::vector<std::vector<point>> left; // the live figures afterwards
};

// On the line from 0 to 10 cut at 3 and 7, a pick at x = 5 lies between the cuts and keeps 3 to 7,
// while a pick at x = 1 keeps 0 to 3 and 7 to 10. In the chain of three lines the neighbours of
// the cut edge survive as figures of their own. The last case fails because a cut point on the
// arc's centre gives no angle on the arc.
const cut_case cut_cases[] = {
    {"picked between the cut points",
     corners(ten_line, false, false),
     -1,
     {5, 0},
     {3, 0},
     {7, 0},
     mware::cut_done,
     {{{3, 0}, {7, 0}}}},
    {"picked outside",
     corners(ten_line, false, false),
     -1,
     {1, 0},
     {3, 0},
     {7, 0},
     mware::cut_done,
     {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}}},
    {"cut points the other way round",
     corners(ten_line, false, false),
     -1,
     {1, 0},
     {7, 0},
     {3, 0},
     mware::cut_done,
     {{{0, 0}, {3, 0}}, {{7, 0}, {10, 0}}}},
    {"middle of three lines",
     corners({{0, 0}, {0, 10}, {10, 10}, {10, 0}}, false, false),
     -1,
     {5, 10},
     {2, 10},
     {8, 10},
     mware::cut_done,
     {{{2, 10}, {8, 10}}, {{0, 0}, {0, 10}}, {{10, 10}, {10, 0}}}},
    {"closed filled rectangle",
     corners({{0, 0}, {4, 0}, {4, 4}, {0, 4}}, true, true),
     0,
     {2, 0},
     {1, 0},
     {3, 0},
     mware::cut_filled,
     {{{0, 0}, {4, 0}, {4, 4}, {0, 4}}}},
    {"five edges picked whole",
     corners({{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}, false, false),
     -1,
     {0.5, 0},
     {0.2, 0},
     {0.4, 0},
     mware::cut_too_many_edges,
     {{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}}},
    {"edge beyond the figure",
     corners(ten_line, false, false),
     3,
     {5, 0},
     {3, 0},
     {7, 0},
     mware::cut_no_such_edge,
     {{{0, 0}, {10, 0}}}},
    {"full circle picked near the first cut point",
     figure(chain(geo::arc2<double>(point(0, 0), 2, 0, 2 * pi), false, false, false)),
     -1,
     {2, 0.1},
     {2, 0},
     {0, 2},
     mware::cut_done,
     {{{0, 2}, {2, 0}}}},
    {"cut point on the centre",
     figure(chain(geo::arc2<double>(point(0, 0), 2, 0, pi), false, false, false)),
     -1,
     {0, 2},
     {0, 0},
     {-2, 0},
     mware::cut_failed,
     {{{2, 0}, {-2, 0}}}},
};

class cutting : public edge_editing, public ::testing::WithParamInterface<cut_case> {};

TEST_P(cutting, LeavesTheFiguresOfThePick) {
    const cut_case& c = GetParam();
    add(artwork, top, c.source, 0);
    db.CollectProps(props);
    // Saved before the pick, so both the undone cut and the refused one are compared with a
    // document in which nothing is selected.
    const std::string before = saved();
    db.UndoStart();
    select(artwork, top, 0, c.element);
    EXPECT_EQ(db.CutSegment(c.pick.x(), c.pick.y(), c.c1.x(), c.c1.y(), c.c2.x(), c.c2.y(), props),
              c.code);
    db.UndoStop();
    expect_outlines(live_outlines(top), c.left, c.name);
    if (c.code == mware::cut_done) {
        for (const pattern& p : layer(artwork, top).patterns()) {
            if (mware::is_live(p.prop())) {
                // The pieces take over pen 0 from the figure they were cut from.
                EXPECT_EQ(p.pen_index(), 0u) << c.name;
            }
        }
        ASSERT_TRUE(db.DoUndo(props));
    } else {
        // A refused cut still leaves the step opened by UndoStart in the buffer, but with no units
        // in it, so there is nothing to undo here.
        EXPECT_TRUE(db.UndoBuffer().steps.back().units.empty()) << c.name;
        db.ClearSelectedGeoms(); // the refused pick stays selected
    }
    EXPECT_EQ(saved(), before) << c.name;
}

// No name generator is given, so the cases are numbered in the test list; the name in each failure
// message tells which one it was.
INSTANTIATE_TEST_SUITE_P(Cases, cutting, ::testing::ValuesIn(cut_cases));

// The cutting line is vertical at cut_x and is picked at height 1. With the end (0, 0) kept, a cut
// at 6 shortens the line to 0 to 6 and a cut at 15 lengthens it to 0 to 15; with (10, 0) kept, the
// part from 6 to 10 remains.
TEST_F(edge_editing, TrimCutsBackOrLengthensTheEdgeOnTheKeptSide) {
    const struct {
        const char* name;
        point kept;
        double cut_x;
        std::vector<point> result;
    } cases[] = {
        {"picked near the end", {0, 0}, 6, {{0, 0}, {6, 0}}},
        {"picked near the start", {10, 0}, 6, {{6, 0}, {10, 0}}},
        {"cutting line beyond the end", {0, 0}, 15, {{0, 0}, {15, 0}}},
    };
    for (const auto& c : cases) {
        // Each case begins with a fresh document, so position 0 is its own line on both layers.
        restart();
        add(artwork, top, corners(ten_line, false, false), 1);
        add(artwork, bottom, corners({{c.cut_x, -5}, {c.cut_x, 5}}, false, false));
        const std::string before = saved();
        db.UndoStart();
        select(artwork, top, 0);
        select(artwork, bottom, 0);
        // The first call only tests whether the trim is possible, the second carries it out. Both
        // work on the same two picks, so the test run must leave the selection and the figures as
        // they were.
        ASSERT_TRUE(db.TrimToEdge(c.kept.x(), c.kept.y(), c.cut_x, 1, false, true, props));
        ASSERT_TRUE(db.TrimToEdge(c.kept.x(), c.kept.y(), c.cut_x, 1, false, false, props));
        db.UndoStop();
        expect_outlines(live_outlines(top), {c.result}, c.name);
        EXPECT_EQ(live_outlines(bottom).size(), 1u) << c.name; // the cutting edge stays
        for (const pattern& p : layer(artwork, top).patterns()) {
            if (mware::is_live(p.prop())) {
                EXPECT_EQ(p.pen_index(), 1u) << c.name;
            }
        }
        // A single undo must be enough, which also shows that the test run recorded no step of its
        // own.
        ASSERT_TRUE(db.DoUndo(props));
        EXPECT_EQ(saved(), before) << c.name;
    }
}

TEST_F(edge_editing, ArcsTrimAlongTheirCircle) {
    // A quarter arc of radius 5 from (5, 0) to (0, 5), trimmed at the line y = 3 keeping (5, 0).
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(0, 0), 5, 0, pi / 2), false, false, false)));
    add(artwork, bottom, corners({{-10, 3}, {10, 3}}, false, false));
    select(artwork, top, 0);
    select(artwork, bottom, 0);
    // At y = 3 the circle of radius 5 has x = 4 or -4, since 16 + 9 = 25, and only (4, 3) lies on
    // the quarter arc. The kept part therefore runs from (5, 0) to (4, 3).
    ASSERT_TRUE(db.TrimToEdge(5, 0, 3, 3, true, false, props));
    expect_outlines(live_outlines(top), {{{5, 0}, {4, 3}}}, "arc");
}

TEST_F(edge_editing, TrimRefusalsChangeNothing) {
    add(artwork, top, corners(ten_line, false, false));
    add(artwork, bottom, corners({{0, 5}, {10, 5}}, false, false)); // parallel
    add(artwork, bottom, circle(20, 0, 3, false));                  // a full circle
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(20, 0), 4, 0, pi / 2), false, false, false)));
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 4}}, true, false)); // closed
    const std::string before = saved();
    // The positions follow the order of the add calls above: on top the line is 0, the arc 1 and
    // the closed figure 2; on the bottom the parallel line is 0 and the full circle 1. Adding a
    // figure in between would shift them.
    const struct {
        const char* name;
        int first_layer;
        std::size_t first;
        int second_layer;
        std::size_t second;
        bool test;
    } cases[] = {
        {"parallel lines", top, 0, bottom, 0, true},
        {"arc against a full circle", top, 1, bottom, 1, false},
        {"closed figure", top, 2, bottom, 0, false},
        {"one edge twice", top, 0, top, 0, true},
    };
    for (const auto& c : cases) {
        db.UndoStart();
        select(artwork, c.first_layer, c.first);
        select(artwork, c.second_layer, c.second);
        EXPECT_FALSE(db.TrimToEdge(0, 0, 0, 5, false, c.test, props)) << c.name;
        // A refusal keeps both picks, even when the same edge was picked twice.
        EXPECT_EQ(db.selected_geoms.size(), 2u) << c.name;
        db.UndoStop();
        // The picks are dropped before the next case, which would otherwise start with four of
        // them, and before the bytes are compared.
        db.ClearSelectedGeoms();
        EXPECT_EQ(saved(), before) << c.name;
    }
    EXPECT_FALSE(db.TrimToEdge(0, 0, 0, 5, false, true, props)); // nothing selected
}

// The vertical line at x = 10, picked last, does the cutting. The lines ending at 8 and 9 are
// lengthened to it and the one ending at 12 is cut back.
TEST_F(edge_editing, GroupTrimBringsEveryEdgeToTheCuttingEdge) {
    add(artwork, top, corners({{0, 0}, {8, 0}}, false, false), 0);
    add(artwork, top, corners({{0, 1}, {9, 1}}, false, false), 1);
    add(artwork, bottom, corners({{0, 2}, {12, 2}}, false, false));
    add(artwork, bottom, corners({{10, -5}, {10, 5}}, false, false));
    const std::string before = saved();
    db.UndoStart();
    select(artwork, top, 0);
    select(artwork, top, 1);
    select(artwork, bottom, 0);
    select(artwork, bottom, 1);
    // The call with true comes first and must leave the picks and figures usable for the call with
    // false, which makes the change.
    ASSERT_TRUE(db.GroupTrimToEdge(true, props));
    ASSERT_TRUE(db.GroupTrimToEdge(false, props));
    db.UndoStop();
    expect_outlines(live_outlines(top), {{{0, 0}, {10, 0}}, {{0, 1}, {10, 1}}}, "top");
    // The cutting edge comes first because it was left alone, while the trimmed line is a new
    // pattern at the end of the layer.
    expect_outlines(live_outlines(bottom), {{{10, -5}, {10, 5}}, {{0, 2}, {10, 2}}}, "bottom");
    // Each keeps its own pen.
    std::vector<std::uint32_t> pens;
    for (const pattern& p : layer(artwork, top).patterns())
        if (mware::is_live(p.prop()))
            pens.push_back(p.pen_index());
    EXPECT_EQ(pens, (std::vector<std::uint32_t>{0, 1}));
    // The last pattern is the trimmed replacement of a line added without a pen, and it must not
    // gain one.
    EXPECT_TRUE(layer(artwork, bottom).patterns().back().without_pen());
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

// One closed figure among the picks, even by a single edge, blocks the whole group: the open line
// that could be trimmed stays as it is.
TEST_F(edge_editing, GroupTrimWithAClosedFigureRefusesEverything) {
    add(artwork, top, corners({{0, 0}, {8, 0}}, false, false));
    add(artwork, top, corners({{0, 1}, {4, 1}, {4, 4}, {0, 4}}, true, false));
    add(artwork, bottom, corners({{10, -5}, {10, 5}}, false, false));
    select(artwork, top, 0);
    select(artwork, top, 1, 0);
    select(artwork, bottom, 0);
    // Saved with the picks in place, unlike in the tests above, so the refusal must also leave the
    // selection untouched.
    const std::string before = saved();
    EXPECT_FALSE(db.GroupTrimToEdge(false, props));
    EXPECT_EQ(saved(), before);
}

TEST_F(edge_editing, ExtendingMovesTheFreeEndToTheTarget) {
    // A line keeps its direction and takes one coordinate of the target. The steep line rises 10
    // over 2, so a target height of 20 gives x = 2 * 20 / 10 = 4. The arc ends where the ray from
    // its centre to the target meets the circle of radius 5, at about (-5, 0.05).
    const struct {
        const char* name;
        figure source;
        point kept, target;
        bool clockwise;
        std::vector<point> result;
    } cases[] = {
        {"horizontal line",
         corners(ten_line, false, false),
         {0, 0},
         {14, 3},
         false,
         {{0, 0}, {14, 0}}},
        {"45 degrees uses the target's x",
         corners({{0, 0}, {10, 10}}, false, false),
         {0, 0},
         {12, 0},
         false,
         {{0, 0}, {12, 12}}},
        {"steep line uses the target's y",
         corners({{0, 0}, {2, 10}}, false, false),
         {0, 0},
         {0, 20},
         false,
         {{0, 0}, {4, 20}}},
        {"kept end last",
         corners(ten_line, false, false),
         {10, 0},
         {-3, 3},
         false,
         {{-3, 0}, {10, 0}}},
        {"quarter arc",
         figure(chain(geo::arc2<double>(point(0, 0), 5, 0, pi / 2), false, false, false)),
         {5, 0},
         {-10, 0.1},
         true,
         {{5, 0}, {-10 * 5 / std::hypot(10, 0.1), 0.1 * 5 / std::hypot(10, 0.1)}}},
    };
    for (const auto& c : cases) {
        restart();
        add(artwork, top, c.source, 0);
        db.UndoStart();
        select(artwork, top, 0);
        ASSERT_TRUE(db.ExtendToPoint(c.kept.x(), c.kept.y(), c.target.x(), c.target.y(),
                                     c.clockwise, props))
            << c.name;
        db.UndoStop();
        expect_outlines(live_outlines(top), {c.result}, c.name);
        // The extended figure is appended to the layer, so it is the last pattern.
        const pattern& made = layer(artwork, top).patterns().back();
        EXPECT_EQ(made.pen_index(), 0u) << c.name;
        // A positive radius marks an arc. Its angles must still increase although this case asks
        // for the clockwise direction; for straight lines the check does not apply.
        const auto& vertex = boost::get<chain>(made.figure().variant).arcs[0];
        if (vertex.radius > 0) { // counter-clockwise as before
            EXPECT_LT(vertex.angle0(), vertex.angle1()) << c.name;
        }
    }
}

// Each case lacks something the extension needs: the closed figure has no end, the line from (1,
// 1) to (1, 1) has no direction, and a target on the centre gives no angle. The positions follow
// the order of the add calls.
TEST_F(edge_editing, ExtendRefusesWhatHasNoFreeEnd) {
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 4}}, true, false));
    add(artwork, top, corners({{1, 1}, {1, 1}}, false, false));
    add(artwork, top,
        figure(chain(geo::arc2<double>(point(0, 0), 5, 0, pi / 2), false, false, false)));
    const std::string before = saved();
    const struct {
        const char* name;
        std::size_t position;
        point kept, target;
    } cases[] = {
        {"closed figure", 0, {0, 0}, {9, 9}},
        {"line without length", 1, {1, 1}, {9, 9}},
        {"target on the arc's centre", 2, {5, 0}, {0, 0}},
    };
    for (const auto& c : cases) {
        select(artwork, top, c.position);
        EXPECT_FALSE(
            db.ExtendToPoint(c.kept.x(), c.kept.y(), c.target.x(), c.target.y(), false, props))
            << c.name;
        db.ClearSelectedGeoms();
        EXPECT_EQ(saved(), before) << c.name;
    }
}

} // namespace
