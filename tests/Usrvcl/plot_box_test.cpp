/*
 * Tests a plot control that maps a window in real coordinates, y upward, onto a pixel viewport
 * inside its borders. The tests set options or simulate mouse drags and then read back the window
 * rectangle, the recorded grid lines, the selection or the hint. Left drags select a rectangle and
 * zoom to it unless a handler takes over, and right drags pan. The fixture counts OnChange events
 * to tell real changes from repeated values.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <map>

#include "Usrvcl/Usrpbxs.h"
#include "platform/sysutils.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

class PlotBoxTest : public ::testing::Test {
protected:
    PlotBoxTest() : box(nullptr) {
        box.OnChange = [this](TObject*) { ++changes; };
    }

    // Paints into a recording canvas and sorts the grid lines by pen colour.
    std::map<TColor, std::vector<std::vector<TPoint>>> GridLines() {
        QImage image(105, 105, QImage::Format_RGB32);
        TRecordingCanvas canvas(&image);
        box.FinePen().SetColor(clRed);
        box.LinePen().SetColor(clGreen);
        box.PaintTo(&canvas, {0, 0, 105, 105});
        std::map<TColor, std::vector<std::vector<TPoint>>> lines;
        for (const auto& call : canvas.Calls())
            if (call.kind == TCanvasCall::Line)
                lines[call.pen_color].push_back(call.points);
        labels = 0;
        for (const auto& call : canvas.Calls())
            labels += call.kind == TCanvasCall::Text;
        return lines;
    }

    TPlotBox box;
    int changes = 0;
    int labels = 0;
};

TEST_F(PlotBoxTest, DefaultViewportAndWindowMapping) {
    EXPECT_EQ(box.GetViewportRect(), TRect(81, 21, 104, 104));
    // The viewport is 23 wide and 83 high, and the window runs from -1 to 1 both ways. The origin
    // therefore falls at 81 + 11.5 and 21 + 41.5, and the halves are not rounded up.
    EXPECT_EQ(box.WindowToViewport(0, 0), TPoint(92, 62));
    EXPECT_EQ(box.WindowToViewport(-1, 1), TPoint(81, 21));
    const TDPoint back = box.ViewportToWindow(81, 104);
    EXPECT_DOUBLE_EQ(back.x, -1);
    EXPECT_DOUBLE_EQ(back.y, -1);
}

TEST_F(PlotBoxTest, AutomaticIntervalsAreOneTwoOrFiveTimesAPowerOfTen) {
    const struct {
        // In these cases the extent holds 10 to 20 intervals: 2 / 0.1 is 20, 3 / 0.2 is 15. The
        // sign does not matter, and an extent of 0 must give exactly 0, as its tolerance is 0 too.
        double extent, interval;
    } cases[] = {{2, 0.1}, {10, 1}, {50, 5}, {-3, 0.2}, {0.07, 0.005}, {0, 0}};
    for (const auto& c : cases)
        EXPECT_NEAR(AutoInterval(c.extent), c.interval, c.interval * 1e-9) << c.extent;
}

TEST_F(PlotBoxTest, DefaultGridHasFineMainAndAxisLines) {
    auto lines = GridLines();
    // Rows and columns at multiples of 0.1 from -1 to 1 that fall inside the viewport (the
    // bottom row and the right column at -1 and 1 fall on the exclusive edges).
    EXPECT_EQ(lines[clRed].size(), 32u);  // +-0.1 ... +-0.9 without +-0.5, both ways
    // Every fifth line is a main line. Rows at 0.5, -0.5 and 1 and columns at 0.5, -0.5 and -1
    // make six.
    EXPECT_EQ(lines[clGreen].size(), 6u); // +-0.5 and the top row / left column at the edge
    EXPECT_EQ(lines[clBlue].size(), 2u);  // the axes
    EXPECT_EQ(lines[clBlue][0], (std::vector<TPoint>{{81, 62}, {104, 62}}));
    EXPECT_EQ(lines[clBlue][1], (std::vector<TPoint>{{92, 21}, {92, 104}}));
    EXPECT_EQ(labels, 8); // left of every main row and axis, above every main column and axis
}

TEST_F(PlotBoxTest, FrequencyOneMakesEveryLineAMainLine) {
    box.SetVertFrequency(1);
    box.SetHorzFrequency(1);
    auto lines = GridLines();
    EXPECT_EQ(lines[clRed].size(), 0u);
    // Each way there are 18 lines between the axis and the edges and one on the included edge, so
    // 2 * 19.
    EXPECT_EQ(lines[clGreen].size(), 38u);
}

TEST_F(PlotBoxTest, TinyIntervalDrawsNoGridInsteadOfHanging) {
    box.SetOptions(pboEditable);
    // Over an extent of 2 this interval would mean 2e12 lines, so drawing must give up before
    // looping over them. An interval of 0 has no lines either.
    box.SetVertInterval(1e-12);
    box.SetHorzInterval(0);
    auto lines = GridLines();
    EXPECT_TRUE(lines[clRed].empty());
    EXPECT_TRUE(lines[clGreen].empty());
}

TEST_F(PlotBoxTest, SettersReportOnlyRealChanges) {
    box.SetHorzInterval(0.1);
    box.SetVertFrequency(5);
    box.SetTransparent(false);
    box.SetWindowRect({-1, 1, 1, -1});
    box.SetLabelPositions(1u << lpAbove | 1u << lpLeft);
    EXPECT_EQ(changes, 0);
    box.BorderWidths().SetValue(0, 81); // always reported
    EXPECT_EQ(changes, 1);
    TPen red;
    red.SetColor(clRed);
    box.SetAxesPen(red);
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(box.AxesPen().Color(), clRed);
}

TEST_F(PlotBoxTest, ZoomScalesAboutTheWindowCentre) {
    box.Zoom(2);
    EXPECT_EQ(box.GetWindowRect(), (TDRect{-2, 2, 2, -2}));
}

TEST_F(PlotBoxTest, SelectionZoomsUnlessTheHandlerIsDone) {
    box.SetBounds(0, 0, 182, 122); // viewport 100 x 100 at (81, 21)
    box.MouseDown(mbLeft, {ssLeft}, 81, 21);
    box.MouseMove({ssLeft}, 100, 50);
    // Only the corner at release counts, not the one of the move before. The width 131 - 81 is
    // half of 100, so the right edge becomes -1 + 2 * 0.5 = 0.
    box.MouseUp(mbLeft, {ssLeft}, 131, 70);
    const TDRect w = box.GetWindowRect();
    EXPECT_DOUBLE_EQ(w.Left, -1);
    EXPECT_DOUBLE_EQ(w.Right, 0);
    EXPECT_DOUBLE_EQ(w.Top, 1);
    EXPECT_NEAR(w.Bottom, 1 - 2 * 49.0 / 100, 1e-12);

    bool asked = false;
    box.OnSelectRect = [&](TObject*, const TRect&, bool& done) { asked = done = true; };
    box.MouseDown(mbLeft, {ssLeft}, 90, 30);
    box.MouseUp(mbLeft, {ssLeft}, 120, 60);
    EXPECT_TRUE(asked);
    EXPECT_EQ(box.GetWindowRect(), w);
}

TEST_F(PlotBoxTest, SelectionWithoutExtentOrOutsideChangesNothing) {
    box.SetBounds(0, 0, 182, 122);
    int selections = 0;
    box.OnSelectRect = [&](TObject*, const TRect&, bool&) { ++selections; };
    const struct {
        TPoint down, up;
    } cases[] = {{{90, 30}, {90, 60}}, {{90, 30}, {120, 30}}, {{90, 30}, {10, 60}}};
    for (const auto& c : cases) {
        box.MouseDown(mbLeft, {ssLeft}, c.down.X, c.down.Y);
        box.MouseUp(mbLeft, {ssLeft}, c.up.X, c.up.Y);
    }
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(changes, 0);
}

TEST_F(PlotBoxTest, FixedAspectSelectionKeepsTheViewportShape) {
    box.SetBounds(0, 0, 182, 72); // viewport 100 x 50
    box.SetOptions(box.Options() | pboFixedSelectionAspect);
    TRect selected;
    box.OnSelectRect = [&](TObject*, const TRect& r, bool& done) {
        selected = r;
        done = true;
    };
    box.MouseDown(mbLeft, {ssLeft}, 100, 50);
    box.MouseUp(mbLeft, {ssLeft}, 150, 60);       // |dx| > |dy|: height from the width
    // The release y of 60 is not used, and the derived bottom of 75 may lie beyond the viewport,
    // which ends at 71.
    EXPECT_EQ(selected, TRect(100, 50, 150, 75)); // n = trunc(50 * 50 / 100 + 0.5) = 25
}

TEST_F(PlotBoxTest, RightDragPansThePictureWithTheMouse) {
    box.SetBounds(0, 0, 182, 122);
    box.MouseDown(mbRight, {ssRight}, 100, 50);
    // Ten of 100 pixels are a tenth of the window width 2, so the window shifts left by 0.2 and
    // the picture follows the mouse to the right. This happens on the move, before the release.
    box.MouseMove({ssRight}, 110, 50);
    const TDRect w = box.GetWindowRect();
    EXPECT_NEAR(w.Left, -1.2, 1e-12);
    EXPECT_NEAR(w.Right, 0.8, 1e-12);
    box.MouseUp(mbRight, {ssRight}, 110, 50);
    box.SetOptions(box.Options() & ~pboEditable);
    box.MouseDown(mbRight, {ssRight}, 100, 50);
    box.MouseMove({ssRight}, 150, 50);
    EXPECT_EQ(box.GetWindowRect(), w);
}

TEST_F(PlotBoxTest, RubberRectangleLeavesNoTrace) {
    box.SetBounds(0, 0, 182, 122);
    box.Repaint();
    box.Canvas()->Flush();
    // A deep copy, taken after flushing, so later painting cannot alter it. The handler below
    // reports done, since a zoom would change the picture for good.
    const QImage before = box.Image().copy();
    box.OnSelectRect = [](TObject*, const TRect&, bool& done) { done = true; };
    box.MouseDown(mbLeft, {ssLeft}, 90, 30);
    box.MouseMove({ssLeft}, 120, 60);
    box.MouseMove({ssLeft}, 130, 40);
    box.MouseUp(mbLeft, {ssLeft}, 130, 40);
    box.Canvas()->Flush();
    EXPECT_EQ(box.Image(), before);
}

TEST_F(PlotBoxTest, LabelsAreFormattedAndCanBeReplaced) {
    // In doubles 0.1 * 3 is slightly above 0.3, and the label must not show the excess digits.
    EXPECT_EQ(box.FormatLabel(0.1 * 3, lpLeft), "0.3");
    EXPECT_EQ(box.FormatLabel(-0.5, lpAbove), "-0.5");
    box.OnFormatLabel = [](TObject*, double v, TLabelPosition, std::string& text) {
        text = FloatToStr(v * 100) + "%";
    };
    EXPECT_EQ(box.FormatLabel(0.5, lpLeft), "50%");
}

TEST_F(PlotBoxTest, ZeroWidthWindowRaisesInsteadOfDividingByZero) {
    // The setter accepts equal left and right edges; it is the mapping that raises, because the
    // window width it has to divide by is 0.
    box.SetWindowRect({1, 1, 1, -1});
    EXPECT_THROW(box.WindowToViewport(0, 0), EZeroDivide);
}

TEST_F(PlotBoxTest, PointHintIsShownBesideTheCursorOnlyWithText) {
    THintInfo info;
    info.CursorPos = {10, 20};
    EXPECT_EQ(box.CMHintShow(info), 1);
    box.OnPointHint = [](TObject*, int x, int y, std::string& hint, TPoint&) {
        hint = std::to_string(x) + "," + std::to_string(y);
    };
    ASSERT_EQ(box.CMHintShow(info), 0);
    EXPECT_EQ(info.HintStr, "10,20");
    // The hint lies 18 pixels right of and below the cursor at (10, 20).
    EXPECT_EQ(info.HintPos, TPoint(28, 38));
    EXPECT_EQ(info.CursorRect, TRect(28, 38, 29, 39));
    EXPECT_EQ(info.HideTimeout, -1);
    EXPECT_EQ(info.ReshowTimeout, 500);
    box.ShowPointHint = false;
    EXPECT_EQ(box.CMHintShow(info), 1);
}

} // namespace
} // namespace Usrvcl
