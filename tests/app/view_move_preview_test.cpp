// The move preview on the main window's view: while the group move waits for its target, and
// while the selection is dragged, the selection is shown where the click (or the release)
// would put it; when the command or the drag ends, the view shows the bitmap again and nothing
// of the preview is left.

#include <gtest/gtest.h>

#include <string>

#include <QTimer>

#include "app/status_panel.h"
#include "app/view_interaction.h"
#include "edit_command_driver.h"
#include "edit_command_fixture.h"

namespace {

using point2 = Usrvcl::point2;

// Runs edit commands with a scripted user and compares the view's image with the offscreen bitmap,
// where a differing pixel means that something is drawn on top. The callbacks given to During run
// while a command waits for input, so they store what they see in locals, which the tests check
// once RunAction has returned. The drag test has no command to wait in and calls the form's mouse
// handlers directly. The tests finish by comparing the whole view with the bitmap, so a forgotten
// erase shows up anywhere on it.
class ViewMovePreview : public EditCommandFixture {
protected:
    QImage& View() { return *form->PlotBox1->Canvas()->Image(); }

    TPoint Pixel(const point2& p) { return form->PlotBox1->WindowToViewport(p.x(), p.y()); }

    // Whether the view shows something else than the bitmap at the document point.
    bool Marked(const point2& p) {
        // The image is read directly, so drawing still held by the canvas has to reach it first.
        form->PlotBox1->Canvas()->Flush();
        const TPoint px = Pixel(p);
        return View().pixel(px.X, px.Y) != form->CadView->OffscreenImage.pixel(px.X, px.Y);
    }

    bool ViewIsBitmap() {
        form->PlotBox1->Canvas()->Flush();
        return View() == form->CadView->OffscreenImage;
    }

    // An empty shift is a pointer moving with no button held; the drag test passes ssLeft instead.
    void MoveTo(const point2& p, TShiftState shift = {}) {
        const TPoint px = Pixel(p);
        form->PlotBox1MouseMove(form->PlotBox1, shift, px.X, px.Y);
    }
};

TEST_F(ViewMovePreview, TheGroupMoveShowsTheSelectionAtThePointer) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    // first_left starts as true so that the check for false passes only if the callback really
    // ran.
    bool at_first = false, at_second = false, first_left = true;
    user.Click({0, 0}).During([&] {
        MoveTo({2, 4});
        // The offset (2, 4) puts the line from (2, 4) to (12, 4), so (5, 4) lies on it, away from
        // the pointer.
        at_first = Marked({5, 4});
        MoveTo({3, 6});
        at_second = Marked({5, 6});
        // Sampled after the second move, when the line runs along y = 6 and nothing should cover
        // (5, 4) any more.
        first_left = Marked({5, 4});
        MoveTo({3, 5});
    });
    user.Click({3, 5});
    form->RunAction(form->Action("EditGMove"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(at_first);
    EXPECT_TRUE(at_second);
    EXPECT_FALSE(first_left) << "the preview at the earlier pointer is taken away";
    ExpectCorners(Live(), {{{3, 5}, {13, 5}}});
    EXPECT_TRUE(ViewIsBitmap());
    EXPECT_TRUE(db().preview_geoms.empty());
    EXPECT_EQ(db().rubber_band.kind, 0);
}

TEST_F(ViewMovePreview, TheSingleMoveShowsTheSelectionAtThePointerToo) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    bool shown = false;
    user.Click({0, 0}).During([&] {
        MoveTo({2, 4});
        // Picked up at (0, 0) with the pointer at (2, 4), the line lies along y = 4 from x = 2 to
        // x = 12.
        shown = Marked({5, 4});
    });
    user.Click({2, 4});
    form->RunAction(form->Action("EditMove"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(shown);
    ExpectCorners(Live(), {{{2, 4}, {12, 4}}});
    EXPECT_TRUE(ViewIsBitmap());
    EXPECT_TRUE(db().preview_geoms.empty());
}

TEST_F(ViewMovePreview, ACancelledTargetLeavesNothingOnTheView) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    // The pointer moves before the Esc, so there is a drawn preview for the cancel to take away.
    user.Click({0, 0}).During([&] { MoveTo({2, 4}); }).Escape();
    form->RunAction(form->Action("EditGMove"));
    ExpectCorners(Live(), {{{0, 0}, {10, 0}}});
    EXPECT_TRUE(ViewIsBitmap());
    EXPECT_TRUE(db().preview_geoms.empty());
}

TEST_F(ViewMovePreview, TheRotationShowsTheTurnedSelectionAndTheAngle) {
    AddLine({{0, 0}, {10, 0}});
    SelectAll();
    EditCommandDriver user(*form);
    bool turned = false;
    std::string angle;
    // Centre (0, 0), reference (10, 0); the pointer a quarter turn round.
    user.Click({0, 0}).Click({10, 0}).During([&] {
        MoveTo({0, 7});
        // Seen from the centre the reference lies at 0 degrees and (0, 8) at 90, so the line turns
        // onto x = 0 from y = 0 to y = 10.
        MoveTo({0, 8});
        // Beyond the dashed line to the pointer, which runs along the turned line.
        turned = Marked({0, 9});
        angle = form->Status->Text(3);
    });
    user.Escape().Escape();
    form->RunAction(form->Action("EditGRotateMove"));
    EXPECT_TRUE(turned);
    // Stops the test here, because std::stod throws on an empty string.
    ASSERT_FALSE(angle.empty());
    EXPECT_NEAR(std::stod(angle), 90.0, 1e-9);
    EXPECT_TRUE(ViewIsBitmap());
    EXPECT_TRUE(db().preview_geoms.empty());
}

TEST_F(ViewMovePreview, TheDraggedSelectionIsShownUntilItsRelease) {
    AddLine({{0, 0}, {10, 0}});
    db().SelectPatternByHandles(board, layer, HandleOfFigure(0), false);
    form->CadView->DrawSelections(0, false);
    const TPoint press = Pixel({5, 0});
    MoveTo({5, 0});
    form->PlotBox1MouseDown(form->PlotBox1, mbLeft, {ssLeft}, press.X, press.Y);
    MoveTo({5, 1}, {ssLeft});
    EXPECT_FALSE(form->Interaction().moveDragActive) << "ten pixels are not yet a drag";
    // Forty pixels from the press, against ten in the move before, and now the drag begins.
    MoveTo({5, 4}, {ssLeft});
    ASSERT_TRUE(form->Interaction().moveDragActive);
    // Grabbed at (5, 0) and held at (5, 4), the line lies along y = 4; x = 8 is on it but clear of
    // the pointer.
    EXPECT_TRUE(Marked({8, 4}));
    MoveTo({5, 6}, {ssLeft});
    EXPECT_TRUE(Marked({8, 6}));
    EXPECT_FALSE(Marked({8, 4}));
    const TPoint release = Pixel({5, 6});
    form->PlotBox1MouseUp(form->PlotBox1, mbLeft, {}, release.X, release.Y);
    EXPECT_FALSE(form->Interaction().moveDragActive);
    ExpectCorners(Live(), {{{0, 6}, {10, 6}}});
    EXPECT_TRUE(ViewIsBitmap());
    EXPECT_TRUE(db().preview_geoms.empty());
}

TEST_F(ViewMovePreview, TheOfferedArcIsShownWhileTheListWaits) {
    EditCommandDriver user(*form);
    // Circles of radius 5 through (0, 0) and (6, 0) have their centres at (3, 4) and (3, -4), as
    // 5² - 3² = 4², so there is more than one arc to offer.
    user.Click({0, 0}).Click({6, 0}).Type("5").Escape();
    bool first_shown = false;
    // RunAction does not return while the list waits, so a timer has to look at the view and
    // answer the list from inside that wait.
    QTimer chooser;
    chooser.setInterval(1);
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        // The early ticks come before the list exists or is visible; once the arc has been seen,
        // later ticks do nothing.
        if (Form24 == nullptr || !Form24->isVisible() || first_shown)
            return;
        // The first arc runs about (3, 4) through (3, 9).
        first_shown = Marked({3, 9});
        // The row is chosen only after the sample, so the arc must already be on the view without
        // any choice.
        Form24->ListBox1->setCurrentRow(0);
        Form24->ListBox1MouseUp(Qt::LeftButton);
    });
    chooser.start();
    form->RunAction(form->Action("AddArc2ptR"));
    EXPECT_TRUE(user.Finished());
    EXPECT_TRUE(first_shown);
    EXPECT_EQ(db().highlighted_preview, -1);
    EXPECT_TRUE(ViewIsBitmap());
}

} // namespace
