// Changing the selected geometry (text replaced, moved to another layer and pen) and the
// document-wide operations (origin shift, layer rebuild, optimise).

#include "database_fixture.h"

#include "mware/figure_reference.h"

namespace {

using namespace db_test;

// Adds patterns to a layer, selects some of them and runs one operation of the database on the
// selection or on the whole document. The selection is state kept in db.selected_geoms: a
// successful move or replacement empties it, a refused move leaves it. Changed patterns can stay
// in their layer as dead records until the document is optimised, so results are mostly read
// through live().
constexpr int artwork = 1, top = 1, bottom = 2;

class changing : public database_fixture {
public:
    // Gives the live patterns in layer order. An index into the result is not a position in the
    // layer once dead patterns lie between, and the pointers should be fetched again after a
    // change to the layer.
    std::vector<const pattern*> live(int layer_handle) {
        std::vector<const pattern*> out;
        for (const pattern& p : layer(artwork, layer_handle).patterns())
            if (mware::is_live(p.prop()))
                out.push_back(&p);
        return out;
    }
};

TEST_F(changing, FilledOutlinesMoveWithoutPenAndFlashesBecomeDark) {
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 4}}, true, true));
    add(artwork, top, flash(5, 5, 0.5, true), 0);
    add(artwork, top, corners({{0, 9}, {4, 9}}, false, false), 0);
    const std::string before = saved(); // the selection marks are not history
    select(artwork, top, 0);
    select(artwork, top, 1);
    select(artwork, top, 2);
    int b = artwork, l = bottom, pen = 1;
    db.UndoStart();
    ASSERT_TRUE(db.MoveSelectedToLayer(b, l, pen, props));
    db.UndoStop();
    EXPECT_TRUE(live(top).empty());
    const auto moved = live(bottom);
    ASSERT_EQ(moved.size(), 3u);
    // Pen 1 was asked for, but a filled outline has no line to draw and stays without pen. The
    // flash and the open outline change from pen 0 to pen 1.
    EXPECT_TRUE(moved[0]->without_pen());
    EXPECT_TRUE(moved[0]->prop().IsFilled());
    EXPECT_EQ(moved[1]->pen_index(), 1u);
    EXPECT_TRUE(moved[1]->prop().IsPositive());
    EXPECT_EQ(boost::get<figure::flush_type>(moved[1]->figure().variant).angle, 0.5);
    EXPECT_EQ(moved[2]->pen_index(), 1u);
    EXPECT_TRUE(db.selected_geoms.empty());
    ASSERT_TRUE(db.DoUndo(props));
    EXPECT_EQ(saved(), before);
}

TEST_F(changing, OneEdgeMovesAndTheRestStays) {
    add(artwork, top, corners({{0, 0}, {4, 0}, {4, 4}}, false, false), 0);
    // The last argument picks one edge, here 1, the segment from (4, 0) to (4, 4). Only that edge
    // arrives on the other layer; the segment from (0, 0) to (4, 0) stays behind as a live
    // pattern.
    select(artwork, top, 0, 1);
    int b = artwork, l = bottom, pen = 1;
    ASSERT_TRUE(db.MoveSelectedToLayer(b, l, pen, props));
    ASSERT_EQ(live(bottom).size(), 1u);
    EXPECT_EQ(live(bottom)[0]->edges().size(), 1u);
    ASSERT_EQ(live(top).size(), 1u); // the first segment, cut off by the deletion
}

TEST_F(changing, ATextAloneDoesNotMoveAndStaysWithTextsInAMixedSelection) {
    add(artwork, top, text(1, 1, "T"));
    select(artwork, top, 0);
    int b = artwork, l = bottom, pen = 1;
    EXPECT_FALSE(db.MoveSelectedToLayer(b, l, pen, props));
    EXPECT_EQ(db.selected_geoms.size(), 1u);
    add(artwork, top, corners({{0, 9}, {4, 9}}, false, false), 0);
    // The refused move left the text selected, so the list is emptied before the mixed selection
    // is built.
    db.ClearSelectedGeoms();
    select(artwork, top, 0);
    select(artwork, top, 1);
    ASSERT_TRUE(db.MoveSelectedToLayer(b, l, pen, props));
    ASSERT_EQ(live(top).size(), 1u); // the text is not lost
    EXPECT_EQ(live(top)[0]->prop().Kind(), 7);
}

TEST_F(changing, SelectedTextIsReadAndReplaced) {
    add(artwork, top, corners({{0, 0}, {4, 0}}, false, false));
    add(artwork, bottom, text(1, 1, "A1"));
    add(artwork, bottom, text(2, 2, "A2"));
    int b = 9, l = 9, id = 9, style = 9;
    select(artwork, top, 0);
    EXPECT_FALSE(db.GetSelectedTextInfo(b, l, id, style));
    EXPECT_EQ(b + l + id, 0);
    db.ClearSelectedGeoms();
    // The order matters: the first pattern selected supplies the information. Position 1 is chosen
    // first, so the id is 2 and the text "A2". The replacement then puts a single text in place of
    // both selected ones.
    select(artwork, bottom, 1);
    select(artwork, bottom, 0);
    ASSERT_TRUE(db.GetSelectedTextInfo(b, l, id, style));
    EXPECT_EQ(id, 2);
    EXPECT_EQ(style, 1);
    mware::TTextObject t;
    ASSERT_TRUE(db.GetSelectedText(t));
    EXPECT_EQ(t.text, "A2");
    t.text = "B";
    db.ReplaceSelectedText(t, props);
    ASSERT_EQ(live(bottom).size(), 1u);
    EXPECT_EQ(boost::get<figure::text_type>(live(bottom)[0]->figure().variant).text(), "B");
    EXPECT_TRUE(db.selected_geoms.empty());
}

TEST_F(changing, FigureReferencesByKind) {
    double x = 0, y = 0, angle = 9;
    int style = 9;
    EXPECT_EQ(mware::get_figure_reference(flash(3, 4, 0.25), x, y, angle, style),
              mware::figure_flash);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(angle, 0.25);
    EXPECT_EQ(mware::get_figure_reference(circle(1, 2, 1), x, y, angle, style),
              mware::figure_circle);
    EXPECT_EQ(angle, 0);
    EXPECT_EQ(style, -1);
    EXPECT_EQ(mware::get_figure_reference(figure(figure::group_type()), x, y, angle, style),
              mware::figure_other);
}

TEST_F(changing, ShiftingTheOriginMovesFiguresAndPaper) {
    add(artwork, top, corners({{10, 5}, {20, 5}}, false, false), 0);
    db.paper_type = 6;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    db.GetPaperRect(x0, y0, x1, y1);
    // The given point becomes the new origin, so 10 and 5 are subtracted: (10, 5) becomes (0, 0)
    // and (20, 5) becomes (10, 0). The paper moves by the same amount and keeps its place under
    // the figures.
    db.ShiftOrigin(10, 5);
    const auto& c = boost::get<chain>(layer(artwork, top).patterns()[0].figure().variant);
    EXPECT_EQ(c.arcs[0].point0(), point(0, 0));
    EXPECT_EQ(c.arcs[1].point0(), point(10, 0));
    EXPECT_EQ(layer(artwork, top).patterns()[0].pen_index(), 0u);
    EXPECT_EQ(db.paper_rect.x1, x0 - 10);
    EXPECT_EQ(db.paper_rect.y2, y1 - 5);
}

TEST_F(changing, OptimizeDropsDeadPatternsAndRepairsKinds) {
    add(artwork, top, circle(1, 1, 1));
    add(artwork, top, corners({{0, 0}, {1, 0}}, false, false));
    add(artwork, top, circle(5, 5, 1));
    // The 2 is a pattern id and means the open outline, whereas select() takes positions. The
    // erased record still occupies index 1, so the second circle is ps[2] below and moves up to
    // ps[1] only when the document is optimised.
    erase(artwork, top, 2);
    auto& ps = layer(artwork, top).patterns();
    mware::mware_basis::SetPatternKindBits(ps[2].prop(), mware::psKindPolygon);
    db.OptimizeDocument(props);
    ASSERT_EQ(ps.size(), 2u);
    // The kind is worked out again from the figure, so the circle wrongly marked as polygon is a
    // circle again.
    EXPECT_EQ(ps[1].prop().state & mware::psKindMask, mware::psKindCircle);
    EXPECT_EQ(ps[1].prop().state & 0xFF, ps[0].prop().state & 0xFF);
    mware::Prop_Pattern p;
    p.state = 0x10215;
    mware::mware_basis::SetPatternKindBits(p, mware::psKindText);
    // From 0x10215 the low byte 0x15 stays, the old kind 0x0200 and the higher bit 0x10000 go, and
    // text adds 0x1000.
    EXPECT_EQ(p.state, 0x1015u);
}

TEST_F(changing, RebuildingALayerGivesOutlinesAndFlashesThePen) {
    add(artwork, top, corners({{0, 0}, {1, 0}, {1, 1}}, false, false));
    add(artwork, top, flash(3, 3), 1);
    add(artwork, top, text(5, 5, "T"));
    int b = artwork, l = top, id = 0, pen = 0;
    ASSERT_TRUE(db.RebuildLayerPatterns(b, l, id, pen, props));
    const auto rebuilt = live(top);
    ASSERT_EQ(rebuilt.size(), 3u);
    EXPECT_EQ(rebuilt[0]->pen_index(), 0u);
    // Index 0 alone would also fit a pattern without pen, so this check proves that the outline
    // really received pen 0. The flash changes from pen 1 to 0, and the text keeps its kind.
    EXPECT_FALSE(rebuilt[0]->without_pen());
    EXPECT_EQ(rebuilt[1]->pen_index(), 0u);
    EXPECT_EQ(rebuilt[2]->prop().Kind(), 7);
    id = 99;
    EXPECT_FALSE(db.RebuildLayerPatterns(b, l, id, pen, props));
}

} // namespace
