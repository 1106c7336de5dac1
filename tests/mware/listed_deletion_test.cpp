// Deleting listed geometry by marking, cutting chains at named elements, and the offset copies
// of a selected element; each a change that undo takes back to the saved bytes.

#include "database_fixture.h"

#include "mware/pattern_splitting.h"

namespace {

using namespace db_test;

// Runs deletions, cuts and offset copies on listed geometry and checks the layers, the handles and
// the undo history after each. A test puts its entries in the selection with select() and calls
// the operation, between UndoStart and UndoStop where undo is examined, then compares saved() with
// the text taken before. Deleted patterns keep their place in the layer under a mark and new ones
// are appended, so positions stay valid while live_edge_counts() shows what is left.
constexpr int artwork = 1, top = 1, bottom = 2;

class deleting : public database_fixture {
public:
    // Top: a three-segment open chain (1) drawn with pen 0, a filled square (2); Bottom: a
    // line (1).
    void SetUp() override {
        database_fixture::SetUp();
        add(artwork, top, corners({{0, 0}, {10, 0}, {10, 10}, {0, 10}}, false, false), 0);
        add(artwork, top, corners({{20, 0}, {30, 0}, {30, 10}, {20, 10}}, true, true));
        add(artwork, bottom, corners({{0, 5}, {2, 5}}, false, false));
        db.CollectProps(props);
    }

    // The position is the index in the layer's pattern list, not the handle. Element -1 selects
    // the whole pattern, and other values name an edge from 0.
    void select(int layer_handle, std::size_t position, int element = -1) {
        database_fixture::select(artwork, layer_handle, position, element);
    }

    std::vector<std::size_t> live_edge_counts(int layer_handle) {
        std::vector<std::size_t> out;
        for (const pattern& p : layer(artwork, layer_handle).patterns())
            if (mware::is_live(p.prop()))
                out.push_back(p.edges().size());
        return out;
    }
};

TEST_F(deleting, AWholePatternIsMarkedAndUndoBringsItBack) {
    // Taken before select(), because selecting sets a mark in the pattern's state.
    const std::string before = saved();
    db.UndoStart();
    select(bottom, 0);
    ASSERT_TRUE(db.DeleteListedGeoms(false));
    db.UndoStop();
    const pattern& line = layer(artwork, bottom).patterns()[0];
    EXPECT_TRUE(line.prop().IsDeleted());
    EXPECT_EQ(line.prop().delete_step, 1);
    EXPECT_EQ(line.prop().state & mware::psPicked, 0u);
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(deleting, CuttingTheMiddleSegmentLeavesTheOtherTwoAsPatterns) {
    const std::string before = saved();
    db.UndoStart();
    select(top, 0, 1);
    ASSERT_TRUE(db.DeleteListedGeoms(false));
    db.UndoStop();
    // The filled square (four edges) stays; the chain's first and last segments come back.
    EXPECT_EQ(live_edge_counts(top), (std::vector<std::size_t>{4, 1, 1}));
    const auto& ps = layer(artwork, top).patterns();
    ASSERT_EQ(ps.size(), 4u);
    // Handles 1 and 2 belong to the chain and the square, and the deleted chain's handle is not
    // given out again.
    EXPECT_EQ(ps[2].prop().Id(), 3u); // new handles
    EXPECT_EQ(ps[3].prop().Id(), 4u);
    EXPECT_EQ(ps[2].pen_index(), 0u);
    EXPECT_EQ(ps[2].prop().state & mware::psKindMask, mware::psKindChain);
    EXPECT_EQ(db.registered_geoms.size(), 2u);
    const std::string after = saved();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
    // Redo must restore the pieces with the same handles, as the comparison covers the whole saved
    // text.
    ASSERT_TRUE(db.DoRedo(props));
    EXPECT_EQ(saved(), after);
}

TEST_F(deleting, EntriesOfOneChainMergeIntoOneCut) {
    select(top, 0, 0);
    select(top, 0, 2);
    ASSERT_TRUE(db.DeleteListedGeoms(false));
    // The second entry is passed over after its element has joined the first one's list. Cut
    // separately, each entry would bring back the segment that the other one names.
    EXPECT_TRUE(db.selected_geoms[1].skip);
    EXPECT_EQ(db.selected_geoms[0].element_list, (std::vector<std::uint32_t>{0, 2}));
    EXPECT_EQ(live_edge_counts(top), (std::vector<std::size_t>{4, 1}));
}

TEST_F(deleting, AWholeEntryAfterAnElementEntryLeavesNoPieces) {
    select(top, 0, 1);
    select(top, 0);
    ASSERT_TRUE(db.DeleteListedGeoms(false));
    // The whole entry wins although the element entry came first: only the square is left.
    EXPECT_EQ(live_edge_counts(top), (std::vector<std::size_t>{4}));
}

TEST_F(deleting, NamingEveryElementLeavesNoPieceAndRecordsNoAdd) {
    db.UndoStart();
    for (int e = 0; e < 3; ++e)
        select(top, 0, e);
    ASSERT_TRUE(db.DeleteListedGeoms(false));
    db.UndoStop();
    // With no segment left over nothing is added, so the step may hold deletions alone.
    EXPECT_EQ(live_edge_counts(top), (std::vector<std::size_t>{4}));
    for (const mware::TCommUnit& unit : db.UndoBuffer().steps.back().units)
        EXPECT_EQ(unit.kind, mware::undo_deleted);
}

TEST_F(deleting, BadListsDeleteNothing) {
    const std::string before = saved();
    EXPECT_FALSE(db.DeleteListedGeoms(false)); // empty
    select(top, 1, 0);                         // a segment of a filled figure
    EXPECT_FALSE(db.DeleteListedGeoms(false));
    select(bottom, 0);
    // The argument chooses the list, and with true the filled selection is not looked at.
    EXPECT_FALSE(db.DeleteListedGeoms(true)); // the target list is empty
    db.ClearSelectedGeoms();                  // the marks are not part of the comparison
    EXPECT_EQ(saved(), before);
}

TEST_F(deleting, TwoDeletesOfOneLayerInOneStepUndoTogether) {
    add(artwork, bottom, corners({{0, 7}, {2, 7}}, false, false));
    const std::string before = saved();
    db.UndoStart();
    select(bottom, 0);
    db.DeleteListedGeoms(false);
    // Emptying the list by hand keeps the second deletion from naming the first line again; both
    // still fall into one undo step.
    db.selected_geoms.clear();
    db.reset_stale_stamps = false;
    select(bottom, 1);
    db.DeleteListedGeoms(false);
    db.UndoStop();
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(deleting, AnAlreadyDeletedPatternKeepsTheStampOfItsDeletion) {
    db.UndoStart();
    select(bottom, 0);
    db.DeleteListedGeoms(false);
    db.UndoStop();
    db.UndoStart();
    db.DeleteListedGeoms(false); // the same stale list once more
    db.UndoStop();
    // The second step meets a pattern already marked and leaves stamp 1. Stamped with 2, the
    // pattern would no longer belong to the step that really deleted it.
    EXPECT_EQ(layer(artwork, bottom).patterns()[0].prop().delete_step, 1);
    // Both steps are in the history, even the one that deleted nothing, so it takes two undos to
    // bring the line back.
    ASSERT_TRUE(db.DoUndo(props));
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_TRUE(mware::is_live(layer(artwork, bottom).patterns()[0].prop()));
}

TEST(PatternSplitting, EachEdgeBecomesAnOpenChainInOrder) {
    const pattern p(corners({{0, 0}, {1, 0}, {1, 1}}, true, true), mware::Prop_Pattern());
    std::vector<figure> others, chosen;
    // Edge 1 goes to chosen and the rest to others. The closing edge from (1, 1) back to (0, 0)
    // counts as the third edge.
    EXPECT_TRUE(mware::split_pattern_edges(p, {1}, others, chosen));
    ASSERT_EQ(others.size(), 2u); // the first edge and the closing edge
    ASSERT_EQ(chosen.size(), 1u);
    const chain& c = boost::get<chain>(chosen[0].variant);
    // The pieces do not inherit the closed and filled marks of the triangle.
    EXPECT_FALSE(c.closed || c.filled || c.negative);
    EXPECT_EQ(c.arcs[0].point0(), point(1, 0));
    EXPECT_EQ(c.arcs[1].point0(), point(1, 1));
}

// Offset copies --------------------------------------------------------------------------------

struct offset_case {
    const char* name;
    figure element;
    int element_index;
    // The point (px, py) picks the side on which the copies lie; distance is the step from one
    // copy to the next.
    double px, py, distance;
    int count;
    // Per copy: its first point (segments) or radius (arcs, x only).
    std::vector<point> expected;
};

class offsets : public deleting, public ::testing::WithParamInterface<offset_case> {};

TEST_P(offsets, CopiesLieOnThePickSide) {
    const offset_case& c = GetParam();
    // The fixture's line is at position 0, so the case's element lands at position 1. Pen 1 is
    // there to be found again on the copies.
    add(artwork, bottom, c.element, 1);
    select(bottom, 1, c.element_index);
    // The selection is not part of the history: compare without its mark.
    pattern& source = layer(artwork, bottom).patterns()[1];
    source.prop().state &= ~mware::psPicked;
    const std::string before = saved();
    source.prop().state |= mware::psPicked;
    db.UndoStart();
    const bool added = db.AddSegmentOffsets(c.px, c.py, c.distance, c.count, props);
    db.UndoStop();
    // An empty expected list means that the call must refuse.
    ASSERT_EQ(added, !c.expected.empty());
    if (!added) {
        EXPECT_EQ(db.selected_geoms.size(), 1u); // the selection stays for another try
        source.prop().state &= ~mware::psPicked;
        EXPECT_EQ(saved(), before);
        return;
    }
    EXPECT_TRUE(db.selected_geoms.empty());
    const auto& ps = layer(artwork, bottom).patterns();
    ASSERT_EQ(db.registered_geoms.size(), c.expected.size());
    ASSERT_EQ(ps.size(), 2 + c.expected.size());
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
        const pattern& copy = ps[2 + i];
        EXPECT_EQ(copy.pen_index(), 1u);
        const chain& ch = boost::get<chain>(copy.figure().variant);
        // A lone arc is stored as one vertex, while a segment needs two, so the vertex count tells
        // which value to compare.
        if (ch.arcs.size() == 1) {
            EXPECT_NEAR(ch.arcs[0].radius, c.expected[i].x(), 1e-12) << i;
        } else {
            EXPECT_NEAR(ch.arcs[0].point0().x(), c.expected[i].x(), 1e-12) << i;
            EXPECT_NEAR(ch.arcs[0].point0().y(), c.expected[i].y(), 1e-12) << i;
        }
    }
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

figure arc_of(double r) {
    return figure(chain(geo::darc2(point(0, 0), r, 0, M_PI), false, false, false));
}

// With the segment running towards +x, a pick above it is on the left and gives copies at y = 1
// and 2. For an arc of radius 5, distance 2 and count 3, a pick inside gives 3 and 1 and drops 5 -
// 6 = -1; a pick outside gives 7, 9 and 11.
const offset_case offset_cases[] = {
    {"SegmentLeftSide",
     corners({{0, 0}, {10, 0}}, false, false),
     0,
     5,
     3,
     1,
     2,
     {point(0, 1), point(0, 2)}},
    {"SegmentRightSide",
     corners({{0, 0}, {10, 0}}, false, false),
     0,
     5,
     -3,
     1,
     2,
     {point(0, -1), point(0, -2)}},
    {"PickOnTheLineIsLeft",
     corners({{0, 0}, {10, 0}}, false, false),
     0,
     20,
     0,
     1,
     1,
     {point(0, 1)}},
    {"WholePatternTakesItsFirstEdge",
     corners({{0, 0}, {10, 0}, {10, 5}}, false, false),
     -1,
     5,
     3,
     1,
     1,
     {point(0, 1)}},
    {"ArcShrinksAndSkipsNegativeRadii", arc_of(5), 0, 1, 0, 2, 3, {point(3, 0), point(1, 0)}},
    {"ArcGrows", arc_of(5), 0, 8, 0, 2, 3, {point(7, 0), point(9, 0), point(11, 0)}},
    {"ZeroLengthSegment", corners({{1, 1}, {1.00001, 1}}, false, false), 0, 5, 3, 1, 1, {}},
    {"ZeroRadiusArc", arc_of(0.00001), 0, 5, 3, 1, 1, {}},
    {"ElementBeyondThePattern", corners({{0, 0}, {10, 0}}, false, false), 3, 5, 3, 1, 1, {}},
    {"NoCount", corners({{0, 0}, {10, 0}}, false, false), 0, 5, 3, 1, 0, {}},
    {"NoDistance", corners({{0, 0}, {10, 0}}, false, false), 0, 5, 3, 0, 1, {}},
};

// The names become part of the test names, so they have to be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, offsets, ::testing::ValuesIn(offset_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(deleting, OffsetsNeedASelection) {
    EXPECT_FALSE(db.AddSegmentOffsets(0, 0, 1, 1, props));
}

} // namespace
