// Mirror, rotation, move, copy and transfer of the listed geometry: the copies each makes, what
// happens to the sources, and what a refused call leaves.

#include "editing_fixture.h"

#include "mware/aperture_pens.h"

#include <cmath>

namespace {

using namespace db_test;
const double pi = 3.141592653589793;

class transforming : public editing_fixture {};

void expect_at(const point& actual, const point& expected, const char* what) {
    EXPECT_NEAR(actual.x(), expected.x(), 1e-9) << what;
    EXPECT_NEAR(actual.y(), expected.y(), 1e-9) << what;
}

TEST_F(transforming, RotatedCopiesTurnByMultiplesOfTheAngleAndKeepTheSource) {
    db.UndoStart();
    pick(artwork, top, 0);
    ASSERT_TRUE(db.RotateSelection(0, 0, pi / 2, false, 3, props));
    db.UndoStop();
    const auto figures = live(artwork, top);
    ASSERT_EQ(figures.size(), 7u); // four sources and three copies
    expect_at(place_of(*figures[0]), point(10, 0), "source");
    expect_at(place_of(*figures[4]), point(0, 10), "copy 1");
    expect_at(place_of(*figures[5]), point(-10, 0), "copy 2");
    expect_at(place_of(*figures[6]), point(0, -10), "copy 3");
    EXPECT_TRUE(db.selected_geoms.empty());
    EXPECT_EQ(figures[0]->prop().state & mware::psPicked, 0u);
    // Each copy is a pattern of its own with a new id and the step's stamp.
    EXPECT_EQ(figures[6]->prop().Id(), 7u);
    EXPECT_EQ(figures[6]->prop().create_step, 1);
    EXPECT_EQ(db.registered_geoms.size(), 3u);
}

TEST_F(transforming, RepeatedMovesStepByTheDisplacement) {
    db.UndoStart();
    pick(artwork, top, 1);
    ASSERT_TRUE(db.MoveSelection(0, 0, 0, 0, 5, 0, -1, false, 3, false, props));
    db.UndoStop();
    const auto figures = live(artwork, top);
    ASSERT_EQ(figures.size(), 7u);
    for (int k = 1; k <= 3; ++k) {
        const pattern& copy = *figures[3 + static_cast<std::size_t>(k)];
        expect_at(place_of(copy), point(5.0 * k, 0), "flash copy");
        EXPECT_FALSE(copy.without_pen());
        EXPECT_EQ(copy.pen_index(), 0u);
    }
}

TEST_F(transforming, AMoveReplacesTheSourcesInOneUndoStep) {
    const std::string before = saved();
    db.UndoStart();
    pick(artwork, top, 0);
    pick(artwork, bottom, 0);
    ASSERT_TRUE(db.MoveSelection(0, 0, 1, 1, 4, 5, -1, true, 1, false, props));
    db.UndoStop();
    const auto tops = live(artwork, top);
    ASSERT_EQ(tops.size(), 4u);
    expect_at(place_of(*tops[3]), point(13, 4), "moved circle");
    EXPECT_TRUE(layer(artwork, top).patterns()[0].prop().IsDeleted());
    ASSERT_EQ(live(artwork, bottom).size(), 1u);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(transforming, OneEdgeOfAChainMovesAsAFigureOfItsOwn) {
    db.UndoStart();
    pick(artwork, top, 2, 1); // the line (10, 0) - (10, 10)
    ASSERT_TRUE(db.MoveSelection(0, 0, 0, 0, 1, 0, -1, true, 1, false, props));
    db.UndoStop();
    // The chain is gone; its first and last lines stay as figures, the moved line is added.
    std::vector<std::vector<point>> ends;
    for (const pattern* p : live(artwork, top)) {
        if (const auto* c = boost::get<chain>(&p->figure().variant)) {
            std::vector<point> corners;
            for (const auto& a : c->arcs)
                corners.push_back(a.center);
            ends.push_back(corners);
        }
    }
    const std::vector<std::vector<point>> expected{
        {point(0, 0), point(10, 0)}, {point(10, 10), point(0, 10)}, {point(11, 0), point(11, 10)}};
    EXPECT_EQ(ends, expected);
}

TEST_F(transforming, MirrorAboutAnAxisThroughTheCentreKeepsTheCircleInPlace) {
    const std::string before = saved();
    db.UndoStart();
    pick_target(artwork, top, 0);
    ASSERT_TRUE(db.MirrorTargets(10, -3, 10, 7, true, props));
    db.UndoStop();
    const auto figures = live(artwork, top);
    ASSERT_EQ(figures.size(), 4u);
    const chain& c = boost::get<chain>(figures[3]->figure().variant);
    ASSERT_EQ(c.arcs.size(), 1u);
    expect_at(c.arcs[0].center, point(10, 0), "mirrored circle");
    EXPECT_NEAR(c.arcs[0].radius, 1, 1e-12);
    EXPECT_TRUE(c.closed && c.filled);
    EXPECT_TRUE(db.target_geoms.empty());
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(transforming, MirrorOfASlantedAxisReflectsEveryPoint) {
    db.UndoStart();
    pick_target(artwork, top, 1); // the flash at the origin
    pick_target(artwork, bottom, 0);
    // The axis y = x - 2: (x, y) goes to (y + 2, x - 2).
    ASSERT_TRUE(db.MirrorTargets(2, 0, 5, 3, false, props));
    db.UndoStop();
    expect_at(place_of(*live(artwork, top).back()), point(2, -2), "flash");
    const chain& line = boost::get<chain>(live(artwork, bottom).back()->figure().variant);
    expect_at(line.arcs[0].center, point(7, -2), "line start");
    expect_at(line.arcs[1].center, point(7, 0), "line end");
}

TEST_F(transforming, RefusedCallsChangeNothing) {
    const std::string before = saved();
    const mware::TProp_Cad untouched = props;
    db.UndoStart();
    pick_target(artwork, top, 0);
    EXPECT_FALSE(db.MirrorTargets(1, 1, 1 + 1e-5, 1, true, props)); // one point
    EXPECT_EQ(db.target_geoms.size(), 1u);
    db.ClearTargetGeoms();
    EXPECT_FALSE(db.MirrorTargets(0, 0, 1, 1, true, props)); // no target
    EXPECT_FALSE(db.RotateSelection(0, 0, 1, true, 1, props));
    EXPECT_FALSE(db.MoveSelection(0, 0, 0, 0, 1, 1, -1, true, 1, false, props));
    db.UndoStop();
    EXPECT_EQ(props.boards.size(), untouched.boards.size());
    EXPECT_TRUE(db.UndoBuffer().steps.back().units.empty());
    EXPECT_EQ(saved(), before);
}

TEST_F(transforming, NoCopiesAskedForStillMovesTheSourcesAway) {
    const struct {
        const char* name;
        bool move;
        bool result;
        std::size_t left;
    } cases[] = {{"move", true, true, 3}, {"copy", false, false, 4}};
    for (const auto& c : cases) {
        restart();
        db.UndoStart();
        pick(artwork, top, 0);
        EXPECT_EQ(db.RotateSelection(0, 0, 1, c.move, 0, props), c.result) << c.name;
        db.UndoStop();
        EXPECT_EQ(live(artwork, top).size(), c.left) << c.name;
        restart();
        pick(artwork, top, 0);
        EXPECT_EQ(db.MoveSelection(0, 0, 0, 0, 1, 0, -1, c.move, -2, false, props), c.result)
            << c.name;
        EXPECT_EQ(live(artwork, top).size(), c.left) << c.name;
    }
}

// The drill board's tools: 0.8 mm, then an empty entry.
void set_drill_tools(mware::mware_basis& db) {
    for (auto& board : db.main_model.boards()) {
        if (board.prop().board_type != mware::tbDrill)
            continue;
        board.prop().apertures.resize(2);
        board.prop().apertures[0].kind = cutils::apCircle;
        board.prop().apertures[0].size1 = 0.8;
        board.prop().apertures[0].number = 1;
        board.prop().apertures[1].number = 2;
        std::vector<cutils::TAperture> work = board.prop().apertures;
        mware::pens_type pens;
        mware::apertures_to_pens(pens, work, 1.0);
        board.pens().swap(pens);
    }
}

TEST_F(transforming, RoundFiguresDropOntoADrillBoardAsHoles) {
    set_drill_tools(db);
    db.CollectProps(props);
    add(artwork, top, circle(3, 4, 0.4));  // position 5: matches the 0.8 tool
    add(artwork, top, circle(6, 4, 0.25)); // position 6: takes the empty entry
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true)); // a square
    db.UndoStart();
    pick(artwork, top, 4);
    pick(artwork, top, 5);
    pick(artwork, top, 6);
    ASSERT_TRUE(db.MoveSelection(drill, holes, 0, 0, 0, 0, -1, true, 1, true, props));
    db.UndoStop();
    const auto made = live(drill, holes);
    ASSERT_EQ(made.size(), 2u);
    expect_at(place_of(*made[0]), point(3, 4), "first hole");
    EXPECT_EQ(made[0]->pen_index(), 0u);
    EXPECT_EQ(made[1]->pen_index(), 1u);
    EXPECT_EQ(made[0]->prop().Kind(), 2); // a flash with a pen
    // The square stays where it was; the circles moved.
    const auto& tops = layer(artwork, top).patterns();
    EXPECT_TRUE(tops[4].prop().IsDeleted());
    EXPECT_TRUE(tops[5].prop().IsDeleted());
    EXPECT_FALSE(tops[6].prop().IsDeleted());
    // Every drill board and the snapshot know the new tool.
    for (const mware::Prop_Board& b : props.boards) {
        if (b.board_type != mware::tbDrill)
            continue;
        EXPECT_DOUBLE_EQ(b.apertures[1].size1, 0.5);
        EXPECT_TRUE(b.apertures_changed);
    }
}

TEST_F(transforming, ASquareDroppedOntoADrillBoardStaysWhereItWas) {
    set_drill_tools(db);
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, true, true));
    const std::string before = saved();
    db.UndoStart();
    pick(artwork, top, 4);
    EXPECT_FALSE(db.MoveSelection(drill, holes, 0, 0, 0, 0, -1, true, 1, true, props));
    db.UndoStop();
    db.ClearSelectedGeoms();
    EXPECT_EQ(saved(), before);
}

TEST_F(transforming, FilledAreasDropOntoArtworkBoardsAsOutlines) {
    int board = 0;
    ASSERT_TRUE(db.AddArtworkBoard({}, cutils::TGerber274Param(), cutils::macro_table(), "Gerber",
                                   1, props, board));
    int target = 0;
    ASSERT_TRUE(db.AddNewLayer(board, "Copper", 0, 0, target, props));
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}}, true, true));
    pick(artwork, top, 4);
    ASSERT_TRUE(db.MoveSelection(board, target, 0, 0, 0, 0, -1, false, 1, true, props));
    const auto made = live(board, target);
    ASSERT_EQ(made.size(), 1u);
    const chain& c = boost::get<chain>(made[0]->figure().variant);
    EXPECT_FALSE(c.closed || c.filled || c.negative);
    ASSERT_EQ(c.arcs.size(), 4u);
    expect_at(c.arcs.back().center, c.arcs.front().center, "closing corner");
    EXPECT_FALSE(made[0]->prop().IsFilled());
    EXPECT_TRUE(made[0]->prop().IsPositive());
    EXPECT_EQ(live(artwork, top).size(), 5u); // copied, not moved
}

} // namespace
