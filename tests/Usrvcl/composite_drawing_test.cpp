#include <gtest/gtest.h>

#include <boost/any.hpp>
#include <cmath>

#include "Usrvcl/composite2_drawing.h"
#include "platform/vcl/recording_canvas.h"
#include "usrcl/geometric2/point_mark.h"

namespace Usrvcl {
namespace {

using namespace Usrgeoms3;
namespace ug = usrcl::geometric;

// 10 pixels per millimetre, origin at (100, 100), y not mirrored.
const trsm2 kView(point2(100, 100), 0.0, point2(10, 10));

polyarc2 Chain(std::initializer_list<arc2> vertices, bool closed = false, bool filled = false) {
    return polyarc2(vertices.begin(), vertices.end(), closed, filled, false);
}

int Count(const TRecordingCanvas& c, TCanvasCall::Kind kind) {
    int n = 0;
    for (const auto& call : c.Calls())
        n += call.kind == kind;
    return n;
}

std::vector<TPoint> LineEnds(const TRecordingCanvas& c) {
    std::vector<TPoint> ends;
    for (const auto& call : c.Calls())
        if (call.kind == TCanvasCall::Line)
            ends.push_back(call.points[1]);
    return ends;
}

// A zoomed-in view maps far points beyond the int range: their pixels saturate in their own
// direction, so that a line toward them still leaves the view the right way.
TEST(ChainDrawingTest, FarPointsSaturateInTheirDirection) {
    constexpr int kFar = 1 << 29;
    struct Case {
        const char* name;
        point2 far;
        TPoint pixel;
    } cases[] = {
        {"right", point2(1e9, 0), {kFar, 100}},
        {"left and down", point2(-1e9, 1e9), {-kFar, kFar}},
        // floor(100 - 1e8 + 0.5): rounded half up on this side of the view's edge too, so that
        // a point off the view lies where a pan by whole pixels puts it.
        {"up, within range", point2(0, -1e7), {100, -99999900}},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        DrawPolyarc2(kView, &canvas, Chain({ug::corner(point2(0, 0)), ug::corner(c.far)}), 0);
        const auto ends = LineEnds(canvas);
        ASSERT_FALSE(ends.empty()) << c.name;
        EXPECT_EQ(ends.back(), c.pixel) << c.name;
    }
}

TEST(ArcDrawingTest, ChordCountFollowsThePixelLength) {
    struct Case {
        const char* name;
        trsm2 view;
        arc2 arc;
        int lines; // chords plus the last line to the end point
    } cases[] = {
        // L = 10 * 2 * pi / 2 = 31.4: 31 points, then the end.
        {"quarter of 2 mm at 10 px/mm", kView, arc2(point2(0, 0), 2, 0, M_PI / 2), 32},
        // Pixel radius 400 >= 300, L = 400: sqrt gives 20 points.
        {"large radius", trsm2(point2(0, 0), 0.0, point2(1, 1)), arc2(point2(0, 0), 400, 0, 1), 21},
        // L below 3: a line to the start and one to the end.
        {"tiny", kView, arc2(point2(0, 0), 0.1, 0, 1), 2},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        DrawPolyarc2(c.view, &canvas, Chain({c.arc}), 0);
        EXPECT_EQ(Count(canvas, TCanvasCall::Line), c.lines) << c.name;
        const auto ends = LineEnds(canvas);
        ASSERT_FALSE(ends.empty());
        EXPECT_EQ(ends.back(), ToPixel(c.view, c.arc.point1())) << c.name;
        EXPECT_EQ(ends.front(), ToPixel(c.view, c.arc.point0())) << c.name;
    }
}

// An arc whose centre and start lie far beyond the view, on one side: both pixels saturate to
// one point, so the chords are bounded instead of following its length of 5e8 pixels.
TEST(ArcDrawingTest, FarArcsDrawABoundedNumberOfChords) {
    TRecordingCanvas canvas;
    const arc2 far(point2(1e9, 0), 1e8, M_PI, M_PI + 0.5);
    DrawPolyarc2(kView, &canvas, Chain({far}), 0);
    const int lines = Count(canvas, TCanvasCall::Line);
    EXPECT_GT(lines, 1);
    EXPECT_LE(lines, 65538);
    EXPECT_EQ(LineEnds(canvas).back(), ToPixel(kView, far.point1()));
}

TEST(ArcDrawingTest, ClockwiseArcRunsBackwards) {
    TRecordingCanvas canvas;
    DrawPolyarc2(kView, &canvas, Chain({arc2(point2(0, 0), 2, M_PI / 2, 0)}), 0);
    const auto ends = LineEnds(canvas);
    EXPECT_EQ(ends.front(), TPoint(100, 120));
    EXPECT_EQ(ends.back(), TPoint(120, 100));
    for (const TPoint& p : ends)
        EXPECT_NEAR(std::hypot(p.X - 100, p.Y - 100), 20, 1);
}

TEST(ChainDrawingTest, ClosingJoinOnlyWhenTheEndsDiffer) {
    const auto a = ug::corner(point2(0, 0)), b = ug::corner(point2(5, 0)),
               c = ug::corner(point2(5, 5));
    TRecordingCanvas open_ended, closes, already_closed;
    DrawPolyarc2(kView, &closes, Chain({a, b, c}, true), 0);
    DrawPolyarc2(kView, &already_closed, Chain({a, b, c, a}, true), 0);
    DrawPolyarc2(kView, &open_ended, Chain({a, b, c}, false), 0);
    EXPECT_EQ(LineEnds(closes), (std::vector<TPoint>{{150, 100}, {150, 150}, {100, 100}}));
    EXPECT_EQ(LineEnds(already_closed), LineEnds(closes));
    EXPECT_EQ(LineEnds(open_ended), (std::vector<TPoint>{{150, 100}, {150, 150}}));
}

TEST(ChainDrawingTest, ModeThreeMarksEveryJoinAndModeSixTheWholeChain) {
    const auto chain =
        Chain({ug::corner(point2(0, 0)), ug::corner(point2(5, 0)), ug::corner(point2(5, 5))}, true);
    TRecordingCanvas three, six;
    DrawPolyarc2(kView, &three, chain, 3);
    DrawPolyarc2(kView, &six, chain, 6);
    EXPECT_EQ(Count(three, TCanvasCall::Polygon), 3); // an arrow per join
    EXPECT_EQ(Count(three, TCanvasCall::Ellipse), 3); // a start mark per join
    ASSERT_EQ(Count(six, TCanvasCall::Polygon), 1);
    ASSERT_EQ(Count(six, TCanvasCall::Ellipse), 1);
    // A closed chain gets both marks at its start point.
    for (const auto& call : six.Calls()) {
        if (call.kind == TCanvasCall::Polygon) {
            EXPECT_EQ(call.points[0], TPoint(100, 100));
        }
        if (call.kind == TCanvasCall::Ellipse) {
            EXPECT_LE(call.points[0].X, 100);
            EXPECT_GE(call.points[1].X, 100);
        }
        if (call.kind != TCanvasCall::Line) {
            EXPECT_EQ(call.brush_style, bsClear);
        }
    }
}

TEST(CircleDrawingTest, FullTurnArcInModeThreeIsACircleWithOneArrow) {
    TRecordingCanvas canvas;
    DrawArc2(kView, &canvas, arc2(point2(0, 0), 2, 0, 2 * M_PI), 3);
    ASSERT_EQ(Count(canvas, TCanvasCall::Ellipse), 1);
    ASSERT_EQ(Count(canvas, TCanvasCall::Polygon), 1);
    for (const auto& call : canvas.Calls()) {
        if (call.kind == TCanvasCall::Ellipse) {
            EXPECT_EQ(call.points, (std::vector<TPoint>{{80, 80}, {121, 121}}));
        }
        if (call.kind == TCanvasCall::Polygon) {
            EXPECT_EQ(call.points[0], TPoint(120, 100)); // the tip at angle 0
            EXPECT_LT(call.points[1].Y, 100);            // coming from below: counter-clockwise
        }
    }
}

TEST(CircleDrawingTest, ZeroPixelRadiusDrawsNothing) {
    TRecordingCanvas canvas;
    DrawCircle2(kView, &canvas, circle2(point2(1, 1), 0, false, false), 3);
    FillCircle2(kView, &canvas, circle2(point2(1, 1), 0, true, false));
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(PenDrawingTest, FlashesByPen) {
    const figure2 flash(ug::flush2<double>(point2(1, 2), 0, false));
    const figure2 clear_flash(ug::flush2<double>(point2(1, 2), 0, true));
    const pen_figure round = circle2(point2(0, 0), 0.5, true, false);
    {
        TRecordingCanvas canvas;
        DrawComposite2(kView, &canvas, flash, 0);
        ASSERT_EQ(canvas.Calls().size(), 1u);
        EXPECT_EQ(canvas.Calls()[0].points, (std::vector<TPoint>{{107, 117}, {113, 123}}));
    }
    {
        TRecordingCanvas canvas;
        DrawComposite2(kView, &canvas, flash, round, 2);
        DrawComposite2(kView, &canvas, clear_flash, round, 2);
        ASSERT_EQ(canvas.Calls().size(), 2u);
        EXPECT_EQ(canvas.Calls()[0].brush_style, bsSolid);
        EXPECT_EQ(canvas.Calls()[1].brush_style, bsClear);
        EXPECT_EQ(canvas.Calls()[0].points, (std::vector<TPoint>{{105, 115}, {116, 126}}));
    }
}

TEST(PenDrawingTest, FillDisplayFillsStrokesButLeavesCirclesToTheRegions) {
    figure2 figure(circle2(point2(0, 0), 1, false, false));
    figure.push_back(Chain({ug::corner(point2(0, 0)), ug::corner(point2(3, 0))}));
    const pen_figure round = circle2(point2(0, 0), 0.2, true, false);
    TRecordingCanvas canvas;
    DrawComposite2(kView, &canvas, figure, round, 2);
    EXPECT_EQ(Count(canvas, TCanvasCall::Ellipse), 0);
    ASSERT_EQ(Count(canvas, TCanvasCall::Path), 1);
    int top = 1000, bottom = -1000;
    for (const TPoint& p : canvas.Calls()[0].points)
        top = std::min(top, p.Y), bottom = std::max(bottom, p.Y);
    EXPECT_EQ(top, 98); // half width 0.2 mm: 2 pixels either side
    EXPECT_EQ(bottom, 102);
}

TEST(PenDrawingTest, RectanglePenStrokesArcsWithHalfItsSmallerSide) {
    const pen_figure pen = rect2(-1, -0.25, 1, 0.25);
    TRecordingCanvas canvas;
    DrawComposite2(kView, &canvas, figure2(Chain({arc2(point2(0, 0), 5, 0, M_PI / 2)})), pen, 1);
    double far = 0, near = 1e9;
    for (const TPoint& p : LineEnds(canvas)) {
        const double d = std::hypot(p.X - 100, p.Y - 100);
        far = std::max(far, d);
        near = std::min(near, d);
    }
    EXPECT_NEAR(far, 52.5, 1.0);
    EXPECT_NEAR(near, 47.5, 1.0);
}

TEST(PenDrawingTest, FigurePenShowsCentreLinesInOutlineAndFillModes) {
    const pen_figure pen = figure2(circle2(point2(0, 0), 0.5, true, false));
    const figure2 chain(Chain({ug::corner(point2(0, 0)), ug::corner(point2(3, 0))}));
    for (int mode : {1, 2}) {
        TRecordingCanvas canvas;
        DrawComposite2(kView, &canvas, chain, pen, mode);
        EXPECT_EQ(LineEnds(canvas), std::vector<TPoint>{TPoint(130, 100)}) << mode;
    }
    TRecordingCanvas canvas;
    DrawComposite2(kView, &canvas, figure2(ug::flush2<double>(point2(2, 0), 0, false)), pen, 1);
    ASSERT_EQ(Count(canvas, TCanvasCall::Ellipse), 1); // the pen figure's outline at the flash
    EXPECT_EQ(canvas.Calls()[0].points[0], TPoint(115, 95));
}

TEST(PenDrawingTest, TextsAndForeignAuxPayloadsDrawNothing) {
    const ug::aux2<double> mark(::Usrgeoms2::TPointMark<double>(point2(1, 1), 4, 3, 0),
                                point2(1, 1));
    const ug::aux2<double> other(std::string("not a mark"), point2(1, 1));
    figure2 figure(mark);
    figure.push_back(other);
    figure.push_back(ug::text2<double>());
    TRecordingCanvas canvas;
    DrawComposite2(kView, &canvas, figure, 0);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].kind, TCanvasCall::Rectangle);
    EXPECT_EQ(canvas.Calls()[0].points[0], TPoint(106, 106));
}

TEST(PixelDrawingTest, ClosedFilledChainPaintsItsInterior) {
    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image);
    canvas.Brush().SetColor(clRed);
    canvas.Pen().SetColor(clWhite);
    const polyarc2 square = Chain({ug::corner(point2(0, 0)), ug::corner(point2(5, 0)),
                                   ug::corner(point2(5, 5)), ug::corner(point2(0, 5))},
                                  true, true);
    FillPolyarc2(kView, &canvas, square);
    EXPECT_EQ(canvas.Pixel(125, 125), clRed);
    EXPECT_EQ(canvas.Pixel(100, 125), clWhite);
    EXPECT_EQ(canvas.Pixel(160, 125), clBlack);
    FillPolyarc2(
        kView, &canvas,
        Chain({ug::corner(point2(10, 10)), ug::corner(point2(15, 10)), ug::corner(point2(15, 15))},
              false, true));
    EXPECT_EQ(canvas.Pixel(240, 210), clBlack) << "an open chain is not filled";
}

} // namespace
} // namespace Usrvcl
