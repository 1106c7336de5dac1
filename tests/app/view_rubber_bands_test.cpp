// Rubber bands and move previews over a drawn document: every figure drawn in exclusive-or is
// taken away exactly once, whatever the sequence of kinds, repaints and previews.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "app/view_candidate_highlight.h"
#include "app/view_move_previews.h"
#include "app/view_rubber_bands.h"
#include "view_canvas_fixture.h"

namespace {

using Usrvcl::point2;

// Draws rubber bands, move previews and candidate highlights on a canvas that already shows a
// square, and compares it with the picture taken before. A rubber call takes away the figure
// recorded in db.rubber_band, draws the new one and records it, and DrawRubberBand takes away the
// last. The record and the canvas must therefore agree: after a repaint the skip flag tells the
// next call that the recorded figure is no longer there. Candidate highlights are painted in plain
// colours instead, so their tests compare colours and not a restored picture.
class ViewRubberBands : public ViewCanvasFixture {
protected:
    void SetUp() override {
        database_fixture::SetUp();
        add(1, 1, db_test::corners({{2, 2}, {8, 2}, {8, 8}, {2, 8}}, true, false));
        ShowDocument();
    }

    bool Changed(int x, int y) {
        canvas.Flush();
        return image.pixel(x, y) != before.pixel(x, y);
    }
    // Whether a pixel within one of the document point changed.
    bool ChangedNear(const point2& p) {
        const TPoint px = box.WindowToViewport(p.x(), p.y());
        // Slanted edges may round to a neighbouring pixel, so the 3 by 3 block about the point is
        // searched.
        for (int dx = -1; dx <= 1; ++dx)
            for (int dy = -1; dy <= 1; ++dy)
                if (Changed(px.X + dx, px.Y + dy))
                    return true;
        return false;
    }
    // A repaint of the view from the drawn document.
    void Repaint() {
        // Pending drawing must land in the old image; flushed later, it would appear on top of the
        // repainted one.
        canvas.Flush();
        // Only the picture is replaced. db.rubber_band still describes the figure that was on it,
        // which is the state the skip flag is meant for.
        image = before.copy();
    }
    void SelectFirstFigure() {
        auto& l = layer(1, 1);
        db.SelectPatternByHandles(1, 1, static_cast<int>(l.patterns().front().prop().Id()),
                                  false);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(db.selected_geoms.size(), 1u);
    }
};

// One call of a rubber-band kind with the cursor as its moving point.
using RubberCall = std::function<void(Usrvcl::TAPCadBox*, TCanvas*, mware::mware_basis&,
                                      const point2& cursor, bool skip)>;

struct RubberCase {
    const char* name;
    // The fixed points are bound inside each entry, so the parameterised tests can drive every
    // kind with just a cursor and the skip flag.
    RubberCall call;
};

// The names become test name suffixes, so they must be unique and hold only letters, digits and
// underscores.
const RubberCase kRubberCases[] = {
    {"line",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberLine(b, c, db, point2(1, 1), p, s);
     }},
    {"dotted_rect",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberDotRect(b, c, db, point2(1, 1), p, s);
     }},
    {"circle",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberCircle(b, c, db, point2(10, 5), p, s);
     }},
    {"rect",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberRect(b, c, db, point2(1, 1), p, s);
     }},
    {"arc_center",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberArcCenter(b, c, db, point2(10, 5), point2(13, 5), p, true, s);
     }},
    {"arc_3points",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         // The two fixed points must not lie on a line with a cursor used by the tests, since
         // three points in a line leave the arc as it was.
         view::RubberArc3Points(b, c, db, point2(1, 1), point2(5, 8), p, s);
     }},
    {"circle_3points",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberCircle3Points(b, c, db, point2(4, 1), point2(5, 8), p, s);
     }},
    {"polyline",
     [](auto* b, auto* c, auto& db, const point2& p, bool s) {
         view::RubberPolyline(b, c, db, point2(1, 1), point2(18, 2), p, s);
     }},
};

class RubberKinds : public ViewRubberBands, public testing::WithParamInterface<RubberCase> {};

TEST_P(RubberKinds, EachMoveTakesTheLastFigureAwayAndTheEndTakesTheRest) {
    const RubberCall& call = GetParam().call;
    call(&box, &canvas, db, point2(15, 7), false);
    EXPECT_FALSE(Unchanged());
    // Erases the figure for (15, 7) before drawing its own; an erase with the wrong points would
    // leave pixels that the final comparison finds.
    call(&box, &canvas, db, point2(12, 3), false);
    call(&box, &canvas, db, point2(16, 8.5), false);
    // Only the last figure is on the view: the end takes it away.
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
    EXPECT_EQ(db.rubber_band.kind, 0);
    // Nothing is left to erase: a second end draws nothing.
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_P(RubberKinds, AfterARepaintTheSkipFlagErasesNothing) {
    const RubberCall& call = GetParam().call;
    call(&box, &canvas, db, point2(15, 7), false);
    Repaint();
    // With skip set the figure for (15, 7) is not erased. Drawing it again in exclusive-or over
    // the fresh picture would put it back instead of removing it.
    call(&box, &canvas, db, point2(12, 3), true);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_P(RubberKinds, TheEndRestoresThePenAndBrush) {
    // Values set by the caller before the band starts must still be there after it ends, even
    // though the band draws with its own pen mode.
    canvas.Pen().SetColor(clFuchsia);
    canvas.Pen().SetMode(pmCopy);
    canvas.Brush().SetStyle(bsSolid);
    GetParam().call(&box, &canvas, db, point2(15, 7), false);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_EQ(canvas.Pen().Color(), clFuchsia);
    EXPECT_EQ(canvas.Pen().Mode(), pmCopy);
    EXPECT_EQ(canvas.Brush().Style(), bsSolid);
}

INSTANTIATE_TEST_SUITE_P(Kinds, RubberKinds, testing::ValuesIn(kRubberCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ViewRubberBands, ALineDrawnTwiceWithTheSamePointsStays) {
    view::RubberLine(&box, &canvas, db, point2(1, 1), point2(15, 1));
    // The second call has to erase and draw again; a bare second drawing would cancel the first
    // and the line would vanish.
    view::RubberLine(&box, &canvas, db, point2(1, 1), point2(15, 1));
    // The view has ten pixels to a unit with y upwards, so pixel (100, 90) is the point (10, 1) on
    // the line.
    EXPECT_TRUE(Changed(100, 90));
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, AfterTheEndTheNextLineErasesNothing) {
    view::RubberLine(&box, &canvas, db, point2(1, 1), point2(15, 1));
    view::DrawRubberBand(&box, &canvas, db);
    view::RubberLine(&box, &canvas, db, point2(1, 3), point2(15, 3));
    // Had the ended line at y = 1 been erased once more, it would have reappeared here.
    EXPECT_FALSE(Changed(100, 90));
    EXPECT_TRUE(Changed(100, 70));
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, ARectangleStartedAsAPointErasesNothing) {
    // Sets up by hand a band whose corners are both (3, 3) and which counts as not erased, though
    // nothing of it was ever drawn. The first real rectangle must not try to take it away, or a
    // stray mark would stay.
    db.SetRubberBandPoints(3, 3, 3, 3, 0, 0);
    db.rubber_band.kind = 4;
    db.rubber_band_erased = false;
    view::RubberRect(&box, &canvas, db, point2(3, 3), point2(12, 6), false);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, AKindChangeTakesTheOtherKindsFigureAway) {
    view::RubberLine(&box, &canvas, db, point2(1, 1), point2(15, 7));
    // The line has to be erased as a line, from the recorded kind and points, before the rectangle
    // overwrites that record.
    view::RubberRect(&box, &canvas, db, point2(1, 1), point2(12, 6), false);
    view::RubberCircle(&box, &canvas, db, point2(10, 5), point2(12, 5), false);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, TheArcAboutACentreTurnsWithItsDirection) {
    // From (13, 5) to (10, 8) about (10, 5): a quarter counter-clockwise, three clockwise.
    view::RubberArcCenter(&box, &canvas, db, point2(10, 5), point2(13, 5), point2(10, 8), true,
                          false);
    // Points on the circle of radius 3 at 45 degrees lie 3 / sqrt 2, about 2.12, from the centre
    // on each axis: (12.12, 7.12) is on the short arc and (7.88, 2.88) on the long one.
    const double h = 3 / std::sqrt(2.0);
    const TPoint upper_right = box.WindowToViewport(10 + h, 5 + h);
    const TPoint lower_left = box.WindowToViewport(10 - h, 5 - h);
    EXPECT_TRUE(Changed(upper_right.X, upper_right.Y));
    EXPECT_FALSE(Changed(lower_left.X, lower_left.Y));
    // Same three points, other direction: the quarter through the upper right must go and the
    // remaining three quarters appear.
    view::RubberArcCenter(&box, &canvas, db, point2(10, 5), point2(13, 5), point2(10, 8), false,
                          false);
    EXPECT_FALSE(Changed(upper_right.X, upper_right.Y));
    EXPECT_TRUE(Changed(lower_left.X, lower_left.Y));
    // The direction is part of the record, because the end could not redraw the same arc from the
    // points alone.
    EXPECT_TRUE(db.rubber_band.clockwise);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, ThreePointsOnALineLeaveTheArcAsItWas) {
    view::RubberArc3Points(&box, &canvas, db, point2(1, 1), point2(5, 8), point2(12, 2), false);
    canvas.Flush();
    // A deep copy, since later drawing goes into image itself.
    const QImage shown = image.copy();
    // All three points lie on y = x and no circle passes through them, so neither the view nor the
    // record may change.
    view::RubberArc3Points(&box, &canvas, db, point2(1, 1), point2(5, 5), point2(9, 9), false);
    canvas.Flush();
    EXPECT_TRUE(image == shown);
    // Still the x of the earlier third point (12, 2), so the end erases the arc that is really
    // shown.
    EXPECT_EQ(db.rubber_band.x[2], 12.0);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, TheLineToTheSelectedLineEndsOnItUnderTheCursor) {
    // The line rises 3 over 6 units, so at x = 16 its height is 1 + 4 / 2 = 3.
    const long id = add(1, 1, db_test::corners({{12, 1}, {18, 4}}, false, false));
    db.SelectPatternByHandles(1, 1, static_cast<int>(id), false);
    // The line is within 45 degrees of horizontal: its point with the cursor's x, (16, 3).
    view::RubberLineToSelected(&box, &canvas, db, point2(12, 8), point2(16, 9), false);
    EXPECT_EQ(db.rubber_band.kind, 11);
    EXPECT_DOUBLE_EQ(db.rubber_band.x[1], 16.0);
    EXPECT_DOUBLE_EQ(db.rubber_band.y[1], 3.0);
    // Halfway between the start (12, 8) and the end found on the line, (16, 3).
    const TPoint middle = box.WindowToViewport(14, 5.5);
    EXPECT_TRUE(Changed(middle.X, middle.Y));
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, TheLineToASelectedArcDrawsNothingAndKeepsTheFigure) {
    view::RubberLine(&box, &canvas, db, point2(1, 1), point2(15, 1));
    // The circle is added after ShowDocument and is never drawn, so the picture before stays valid
    // for the comparison.
    const long id = add(1, 1, db_test::circle(14, 5, 2, false));
    db.SelectPatternByHandles(1, 1, static_cast<int>(id), false);
    canvas.Flush();
    const QImage shown = image.copy();
    view::RubberLineToSelected(&box, &canvas, db, point2(12, 8), point2(16, 9), false);
    canvas.Flush();
    EXPECT_TRUE(image == shown);
    // Still the plain line's kind; were the record replaced without drawing, the end could not
    // take that line away.
    EXPECT_EQ(db.rubber_band.kind, 1);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, TheMovePreviewFollowsTheTargetAndLeavesNothingBehind) {
    SelectFirstFigure();
    // Base and target are equal, so the preview starts at offset zero, right on top of the square.
    ASSERT_TRUE(view::StartMovePreview(&box, &canvas, db, point2(5, 5), point2(5, 5)));
    ASSERT_EQ(db.preview_source_geoms.size(), 1u);
    ASSERT_EQ(db.preview_geoms.size(), 1u);
    // The offsets are (2, 0), (4, 1) and (10, 0), each counted from the source figures and not
    // added to the previous one.
    for (const point2& target : {point2(7, 5), point2(9, 6), point2(15, 5)})
        view::RubberMovePreview(&box, &canvas, db, point2(5, 5), target, false);
    // The square's left side now runs at x = 12, its top at y = 8.
    const TPoint left_side = box.WindowToViewport(12, 5);
    // The last offset carries the square from 2..8 to 12..18 in x and leaves y alone, so (15, 8)
    // is on its top side.
    const TPoint top_side = box.WindowToViewport(15, 8);
    const TPoint old_side = box.WindowToViewport(4.5, 2);
    EXPECT_TRUE(Changed(left_side.X, left_side.Y));
    EXPECT_TRUE(Changed(top_side.X, top_side.Y));
    // Five pixels on is the point (5, 2) on the square's bottom side, which the previews at
    // offsets (0, 0) and (2, 0) also covered; both must be gone.
    EXPECT_FALSE(Changed(old_side.X + 5, old_side.Y));
    EXPECT_EQ(db.rubber_band.kind, 12);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, AMovePreviewAfterARepaintDrawsWithoutErasing) {
    SelectFirstFigure();
    view::StartMovePreview(&box, &canvas, db, point2(5, 5), point2(5, 5));
    view::RubberMovePreview(&box, &canvas, db, point2(5, 5), point2(8, 5), false);
    Repaint();
    // The repaint wiped the preview at (8, 5), so this call only draws; the next one, without
    // skip, erases this preview as usual.
    view::RubberMovePreview(&box, &canvas, db, point2(5, 5), point2(11, 6), true);
    view::RubberMovePreview(&box, &canvas, db, point2(5, 5), point2(13, 6), false);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, TheRotatePreviewTurnsTheSelectionAboutTheCentre) {
    SelectFirstFigure();
    view::StartMovePreview(&box, &canvas, db, point2(5, 5), point2(5, 5));
    // An eighth of a turn about the square's centre: a corner comes to (5 + 3 sqrt 2, 5), and
    // its edge to the next corner runs through (5 + 1.5 sqrt 2, 5 + 1.5 sqrt 2).
    view::RubberRotatePreview(&box, &canvas, db, point2(5, 5), point2(9, 5), point2(9, 6),
                              false);
    view::RubberRotatePreview(&box, &canvas, db, point2(5, 5), point2(9, 5), point2(8, 8),
                              false);
    // Each side's middle is 3 from the centre, and turned by 45 degrees it lies 3 / sqrt 2 = 1.5
    // sqrt 2, about 2.12, away on both axes.
    const double h = 1.5 * std::sqrt(2.0);
    EXPECT_TRUE(ChangedNear(point2(5 + h, 5 + h)));
    EXPECT_TRUE(ChangedNear(point2(5 - h, 5 - h)));
    EXPECT_EQ(db.rubber_band.kind, 13);
    // A target on the centre changes nothing.
    canvas.Flush();
    const QImage shown = image.copy();
    // The centre has no direction from itself and so gives no angle; the turn already shown must
    // stay.
    view::RubberRotatePreview(&box, &canvas, db, point2(5, 5), point2(9, 5), point2(5, 5),
                              false);
    canvas.Flush();
    EXPECT_TRUE(image == shown);
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

TEST_F(ViewRubberBands, AMovePreviewNeedsASelection) {
    // Nothing is selected, so the start reports false and leaves no copies that a later preview
    // could draw.
    EXPECT_FALSE(view::StartMovePreview(&box, &canvas, db, point2(5, 5), point2(5, 5)));
    EXPECT_TRUE(Unchanged());
    EXPECT_TRUE(db.preview_geoms.empty());
}

TEST_F(ViewRubberBands, ATextIsPreviewedAsItsBox) {
    // Fills both preview lists by hand instead of through StartMovePreview, so nothing needs to be
    // selected. The source list holds the unmoved figures and the other one what is shown.
    db.preview_source_geoms.clear();
    mware::db_cad2::figure_type text(mware::db_cad2::figure_type::text_type(
        point2(12, 4), "AB", 2, 1.5, 0, 0, 0, 0, 0, point2(12, 4), 0));
    db.preview_source_geoms.emplace_back(text, view::kPreviewTextKind, 0);
    db.preview_geoms = db.preview_source_geoms;
    view::RubberMovePreview(&box, &canvas, db, point2(0, 0), point2(1, 1), false);
    canvas.Flush();
    EXPECT_FALSE(Unchanged());
    view::DrawRubberBand(&box, &canvas, db);
    EXPECT_TRUE(Unchanged());
}

class PreviewCandidates : public ViewRubberBands {
protected:
    void SetUp() override {
        // The base draws the document first, so neither candidate is on the view until a highlight
        // paints it.
        ViewRubberBands::SetUp();
        db.preview_geoms.emplace_back(db_test::corners({{11, 2}, {18, 2}}, false, false), 0, -1);
        db.preview_geoms.emplace_back(db_test::corners({{11, 6}, {18, 6}}, false, false), 0, -1);
        db.ClearHighlightedPreview();
    }
    TColor At(double x, double y) {
        canvas.Flush();
        const TPoint p = box.WindowToViewport(x, y);
        return canvas.Pixel(p.X, p.Y);
    }
};

TEST_F(PreviewCandidates, AreShownInTheGroupingColourAndWipedInTheBackground) {
    const TColor grouping = view::PaletteColour(db, db.system_color_index.selection);
    const TColor background = view::PaletteColour(db, db.system_color_index.background);
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, 1);
    EXPECT_EQ(db.highlighted_preview, 1);
    EXPECT_EQ(At(14, 6), grouping);
    // Candidate 0 runs along y = 2 and was not asked for, so its place still has the background
    // colour.
    EXPECT_EQ(At(14, 2), background);
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, -1);
    EXPECT_EQ(db.highlighted_preview, -1);
    // Removal paints the line over in the background colour; it does not restore what lay beneath.
    EXPECT_EQ(At(14, 6), background);
}

TEST_F(PreviewCandidates, RefuseTheCurrentIndexIndexesOutsideAndASecondRemoval) {
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, 0);
    canvas.Flush();
    QImage shown = image.copy();
    // With two candidates, 0 is the one already highlighted, 2 is just past the end and -2 lies
    // below the -1 that means removal.
    for (int index : {0, 2, -2}) {
        view::DrawPreviewCandidateHighlight(&box, &canvas, db, index);
        canvas.Flush();
        EXPECT_TRUE(image == shown) << index;
        EXPECT_EQ(db.highlighted_preview, 0) << index;
    }
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, -1);
    canvas.Flush();
    shown = image.copy();
    // Nothing is highlighted any more, so a second removal must not paint.
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, -1);
    canvas.Flush();
    EXPECT_TRUE(image == shown);
}

TEST_F(PreviewCandidates, ANewIndexKeepsTheOldHighlight) {
    const TColor grouping = view::PaletteColour(db, db.system_color_index.selection);
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, 0);
    // Moving on to 1 without a removal paints the second line and leaves the first in the grouping
    // colour; only the recorded index changes from 0 to 1.
    view::DrawPreviewCandidateHighlight(&box, &canvas, db, 1);
    EXPECT_EQ(At(14, 2), grouping);
    EXPECT_EQ(At(14, 6), grouping);
    EXPECT_EQ(db.highlighted_preview, 1);
}

} // namespace
