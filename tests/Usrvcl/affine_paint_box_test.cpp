/*
 * Exercises the paint box's window-to-viewport matrix, the mouse drags that alter it and the
 * painting of its background. The fixture gives each test a new 200 x 100 box and counts OnChange
 * calls, which lets a test tell a real change of view from an operation that left things alone.
 * Mouse handlers are called directly in the order press, move, release. Drags are judged by where
 * window points land afterwards, and by comparing image copies to see that no drawn rectangle
 * stays behind.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Usrvcl/Usrpbxs2.h"
#include "platform/sysutils.h"

namespace Usrvcl {
namespace {

class AffinePaintBoxTest : public ::testing::Test {
protected:
    AffinePaintBoxTest() : box(nullptr) {
        box.SetBounds(0, 0, 200, 100);
        // Attached after SetBounds, so anything reported while sizing the box is not counted.
        box.OnChange = [this](TObject*) { ++changes; };
        box.Image().constBits(); // the image exists from the bounds on
    }

    // Flushes first so pending drawing reaches the image, then takes a deep copy that later
    // drawing cannot alter.
    QImage Snapshot() {
        box.Canvas()->Flush();
        return box.Image().copy();
    }

    // Two moves, the first to the midpoint, so that a rectangle drawn on one move has to be
    // replaced on the next before the release removes it.
    void Drag(TShiftState shift, TPoint from, TPoint to, TMouseButton button = mbLeft) {
        box.MouseDown(button, shift, from.X, from.Y);
        box.MouseMove(shift, (from.X + to.X) / 2, (from.Y + to.Y) / 2);
        box.MouseMove(shift, to.X, to.Y);
        box.MouseUp(button, shift, to.X, to.Y);
    }

    TAffinePaintBox box;
    int changes = 0;
};

TEST_F(AffinePaintBoxTest, PixelsRoundHalfUpTruncatedTowardZero) {
    // The box still has its initial matrix, which leaves coordinates as they are, so only the
    // rounding shows: add 0.5, then cut toward zero. -1.6 gives -1.1 and so -1, -0.6 gives -0.1
    // and so 0, and 2.5 gives 3.
    struct Case {
        point2 window;
        TPoint pixel;
    } cases[] = {{{3.4, -0.6}, {3, 0}},
                 {{-1.6, -1.2}, {-1, 0}},
                 {{2.5, -2.5}, {3, -2}},
                 {{0.49, 7.5}, {0, 8}},
                 // Beyond the int range the pixel saturates at 2^29 in its direction.
                 {{1e12, -1e12}, {1 << 29, -(1 << 29)}}};
    for (const auto& c : cases)
        EXPECT_EQ(box.WindowToViewport(c.window), c.pixel) << c.window.x() << "," << c.window.y();
}

TEST_F(AffinePaintBoxTest, OperationsThatKeepTheMatrixReportNothing) {
    const int repaints = box.InvalidateCount();
    box.SetMatrix(box.GetMatrix());
    box.Rotate({10, 10}, 0);
    box.Zoom({10, 10}, 1);
    box.Scroll(0, 0);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(box.InvalidateCount(), repaints);
    // The counterpart to the calls above: one pixel of scrolling does report and invalidate, so
    // the zero counts are not due to a dead handler.
    box.Scroll(1, 0);
    EXPECT_EQ(changes, 1);
    EXPECT_GT(box.InvalidateCount(), repaints);
}

TEST_F(AffinePaintBoxTest, ViewOperationsComposeInViewportSpace) {
    box.Scroll(10, 5);
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(10, 5));
    // The centre is in viewport pixels and applies after the scroll: (3, 4) is at (13, 9), which
    // is (3, 4) from the centre; doubled, that gives (16, 13).
    box.Zoom({10, 5}, 2);
    EXPECT_EQ(box.WindowToViewport(3, 4), TPoint(16, 13));
    // A positive angle turns clockwise on the screen (y points down).
    box.Rotate({10, 5}, M_PI / 2);
    // Before the turn (3, 0) is at (16, 5), 6 pixels right of the centre; a clockwise quarter turn
    // puts it 6 pixels below, at (10, 11).
    EXPECT_EQ(box.WindowToViewport(3, 0), TPoint(10, 11));
    const point2 back = box.ViewportToWindow(10, 11);
    EXPECT_NEAR(back.x(), 3, 1e-9);
    EXPECT_NEAR(back.y(), 0, 1e-9);
}

TEST_F(AffinePaintBoxTest, MirrorTwiceRestoresTheViewAndReportsTwice) {
    box.Scroll(7, 3);
    changes = 0;
    const matrix before = box.GetMatrix();
    box.Mirror(true, false);
    // Mirrors about the full width: x becomes 200 - x, not 199 - x, and y stays.
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(200 - 7, 3));
    box.Mirror(true, false);
    EXPECT_EQ(changes, 2);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(box.GetMatrix()[i][j], before[i][j], 1e-12);
}

TEST_F(AffinePaintBoxTest, SingularMatrixRaisesAndKeepsTheMatrix) {
    // Zooming by 0 is accepted and collapses the plane; the error comes only when the matrix has
    // to be inverted.
    box.Zoom({0, 0}, 0);
    const matrix singular = box.GetMatrix();
    EXPECT_THROW(box.ViewportToWindow(1, 1), EZeroDivide);
    try {
        box.ViewportToWindow(1, 1);
    } catch (const EZeroDivide& e) {
        EXPECT_STREQ(e.what(), "TCustomAffinePaintBox::ViewportToWindow");
    }
    EXPECT_TRUE(same_matrix(box.GetMatrix(), singular));
}

TEST_F(AffinePaintBoxTest, SetWindowMapsThreePointsOntoTheCorners) {
    // The points go to the top left, top right and bottom left corners in that order. Here window
    // y 50 is at the top, so the view is flipped, at 2 pixels per unit both ways.
    box.SetWindow({0, 50}, {100, 50}, {0, 0});
    EXPECT_EQ(box.WindowToViewport(0, 50), TPoint(0, 0));
    EXPECT_EQ(box.WindowToViewport(100, 50), TPoint(200, 0));
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(0, 100));
    const matrix kept = box.GetMatrix();
    changes = 0;
    // Three points on one line span no area. The call must fail before it stores or reports
    // anything.
    EXPECT_THROW(box.SetWindow({0, 0}, {1, 1}, {2, 2}), EZeroDivide);
    EXPECT_TRUE(same_matrix(box.GetMatrix(), kept));
    EXPECT_EQ(changes, 0);
}

TEST_F(AffinePaintBoxTest, SetWindowRectFitsTheSmallerScaleCentred) {
    box.SetWindowRect(rect2({0, 0}, {10, 10}));
    // 200 x 100 pixels: the height limits the scale to 10.
    EXPECT_EQ(box.WindowToViewport(5, 5), TPoint(100, 50));
    // At scale 10 the square is 100 pixels wide, which leaves 50 free on either side.
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(50, 0));
    const matrix kept = box.GetMatrix();
    // A rectangle without width gives no scale, and the earlier view must survive the failure.
    EXPECT_THROW(box.SetWindowRect(rect2({1, 1}, {1, 5})), EZeroDivide);
    EXPECT_TRUE(same_matrix(box.GetMatrix(), kept));
}

TEST_F(AffinePaintBoxTest, MousePressStartsOnlyTheExactShiftState) {
    struct Case {
        TShiftState shift;
        TPoint at;
        TAffineDrag drag;
    } cases[] = {
        {{ssRight}, {5, 5}, TAffineDrag::Scroll},
        {{ssShift, ssRight}, {5, 5}, TAffineDrag::Rotate},
        {{ssLeft}, {5, 5}, TAffineDrag::ZoomRect},
        {{ssShift, ssLeft}, {5, 5}, TAffineDrag::SelectRect},
        {{ssRight, ssDouble}, {5, 5}, TAffineDrag::None},
        {{ssCtrl, ssLeft}, {5, 5}, TAffineDrag::None},
        {{ssRight}, {200, 5}, TAffineDrag::None},
    };
    for (const auto& c : cases) {
        int points = 0;
        box.OnSelectPoint = [&](TObject*, const TPoint&, TShiftState, bool&) { ++points; };
        // Passes mbLeft even for the right-button rows: the shift state picks the drag, not the
        // button argument. The last row presses at x = 200, just past the last column, 199. The
        // point handler runs once in each row, even where no drag starts.
        box.MouseDown(mbLeft, c.shift, c.at.X, c.at.Y);
        EXPECT_EQ(box.Drag(), c.drag) << c.shift.Bits() << " at " << c.at.X;
        EXPECT_EQ(box.MouseCapture(), c.drag != TAffineDrag::None);
        EXPECT_EQ(points, 1);
        box.MouseUp(mbLeft, c.shift, c.at.X, c.at.Y);
        EXPECT_EQ(box.Drag(), TAffineDrag::None);
        EXPECT_FALSE(box.MouseCapture());
    }
}

TEST_F(AffinePaintBoxTest, SelectPointHandlerThatIsDoneStartsNothing) {
    // The same press starts a scroll when no handler claims it, so done alone is what stops it
    // here.
    box.OnSelectPoint = [](TObject*, const TPoint&, TShiftState, bool& done) { done = true; };
    box.MouseDown(mbRight, {ssRight}, 5, 5);
    EXPECT_EQ(box.Drag(), TAffineDrag::None);
}

TEST_F(AffinePaintBoxTest, OptionsSwitchInteractionsOff) {
    // Assigning a single flag drops the others, scrolling among them.
    box.Options = apbRotatable;
    box.MouseDown(mbRight, {ssRight}, 5, 5);
    EXPECT_EQ(box.Drag(), TAffineDrag::None);
}

TEST_F(AffinePaintBoxTest, ScrollDragMovesThePictureWithTheMouse) {
    Drag({ssRight}, {10, 10}, {30, 15}, mbRight);
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(20, 5));
}

TEST_F(AffinePaintBoxTest, ZoomRectangleFillsTheViewKeepingItsAspect) {
    const QImage before = Snapshot();
    Drag({ssLeft}, {10, 10}, {30, 20});
    // s = (10, 10, 30, 20): kx = 10, ky = 10, k = 10; its centre (20, 15) lands on (100, 50).
    EXPECT_EQ(box.WindowToViewport(20, 15), TPoint(100, 50));
    // One window unit now spans 10 pixels, so the next unit to the right lands at 100 + 10.
    EXPECT_EQ(box.WindowToViewport(21, 15), TPoint(110, 50));
    EXPECT_EQ(Snapshot(), before) << "the rubber rectangle must be erased";
}

TEST_F(AffinePaintBoxTest, ZoomRectangleThatCannotZoomLeavesMatrixAndImage) {
    const QImage before = Snapshot();
    Drag({ssLeft}, {10, 10}, {30, 10});  // no height
    // x = 250 lies beyond the width of 200, so the release cancels the zoom, yet the rectangle
    // drawn on the way must still go.
    Drag({ssLeft}, {10, 10}, {250, 50}); // released outside
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AffinePaintBoxTest, SelectionRectangleIsReportedNormalisedAndNeedsExtent) {
    std::vector<TRect> selected;
    box.OnSelectRect = [&](TObject*, const TRect& r, TShiftState, bool&) { selected.push_back(r); };
    const QImage before = Snapshot();
    // Dragged up and to the left, so the corners must be swapped before reporting: left 20, top
    // 10, right 50, bottom 40.
    Drag({ssShift, ssLeft}, {50, 40}, {20, 10});
    Drag({ssShift, ssLeft}, {50, 40}, {50, 10}); // same X as the anchor
    Drag({ssShift, ssLeft}, {50, 40}, {20, 40}); // same Y
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0], TRect(20, 10, 50, 40));
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(Snapshot(), before);
}

TEST_F(AffinePaintBoxTest, BackgroundIsPaintedOnlyWhenNotTransparent) {
    int erases = 0;
    box.OnEraseBkgnd = [&](TObject*, bool&) { ++erases; };
    box.SetColor(clRed);
    box.Repaint();
    EXPECT_EQ(erases, 0);
    EXPECT_NE(box.Canvas()->Pixel(5, 5), clRed);
    box.SetTransparent(false);
    // The one change comes from SetTransparent; the SetColor call before it reported none.
    EXPECT_EQ(changes, 1);
    box.Repaint();
    EXPECT_EQ(erases, 1);
    EXPECT_EQ(box.Canvas()->Pixel(5, 5), clRed);
    // A handler that sets done takes over the erasing. The blue fill is skipped and the red of the
    // previous repaint stays in the image.
    box.OnEraseBkgnd = [&](TObject*, bool& done) { done = true; };
    box.SetColor(clBlue);
    box.Repaint();
    EXPECT_EQ(box.Canvas()->Pixel(5, 5), clRed);
}

} // namespace
} // namespace Usrvcl

namespace Usrvcl {
namespace {

TEST(AffinePaintBoxPropertiesTest, ShiftSetsAreSetByName) {
    // The main view switches the built-in mouse interaction off with a shift state that no
    // press produces.
    TAffinePaintBox box(nullptr);
    box.SetBounds(0, 0, 100, 100);
    const TShiftState never{ssAlt, ssDouble};
    for (const char* name : {"ScrollShift", "RotateShift", "SelectWindowShift", "SelectRectShift"})
        GetPropInfo(box, name).SetInteger(never.Bits());
    // Rotation stays enabled, so for the shift and right press it is the replaced RotateShift, not
    // the options, that prevents a drag.
    GetPropInfo(box, "Options").SetInteger(apbRotatable);
    EXPECT_EQ(box.RotateShift, never);
    // The last press shares ssAlt with the assigned set, which shows that a partial match is not
    // enough.
    for (const TShiftState& press : {TShiftState{ssLeft}, TShiftState{ssRight},
                                     TShiftState{ssShift, ssRight}, TShiftState{ssAlt, ssLeft}}) {
        box.MouseDown(mbLeft, press, 5, 5);
        EXPECT_EQ(box.Drag(), TAffineDrag::None);
        box.MouseUp(mbLeft, press, 5, 5);
    }
}

} // namespace
} // namespace Usrvcl
