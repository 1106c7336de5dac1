#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <random>

#include "platform/vcl/canvas.h"
#include "platform/vcl/segment_pixels.h"

namespace {

class CanvasTest : public ::testing::Test {
protected:
    CanvasTest() : image(64, 48, QImage::Format_RGB32), canvas(&image) {
        // A background with every channel in use, so that inversion and exclusive-or show.
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, (x ^ y) * 3));
    }

    QImage Snapshot() {
        canvas.Flush();
        return image.copy();
    }

    int ChangedPixels(const QImage& before) {
        canvas.Flush();
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                n += image.pixel(x, y) != before.pixel(x, y);
        return n;
    }

    QImage image;
    TCanvas canvas;
};

struct ShapeCase {
    const char* name;
    std::function<void(TCanvas&)> draw;
};

const ShapeCase kShapes[] = {
    {"line", [](TCanvas& c) { c.MoveTo(3, 4), c.LineTo(50, 30); }},
    {"joined lines",
     [](TCanvas& c) {
         c.MoveTo(3, 4);
         c.LineTo(30, 4);
         c.LineTo(30, 40);
         c.LineTo(3, 4);
     }},
    {"polyline",
     [](TCanvas& c) {
         c.Polyline({{2, 2}, {40, 10}, {20, 40}, {2, 2}});
     }},
    {"rectangle",
     [](TCanvas& c) {
         c.Rectangle({5, 6, 40, 30});
     }},
    {"ellipse",
     [](TCanvas& c) {
         c.Ellipse({5, 6, 40, 30});
     }},
    {"polygon",
     [](TCanvas& c) {
         c.Polygon({{10, 2}, {50, 20}, {12, 40}});
     }},
};

TEST_F(CanvasTest, ShapesDrawnTwiceInExclusiveModesLeaveTheImageAsItWas) {
    for (TPenMode mode : {pmXor, pmNot, pmNotXor}) {
        for (TBrushStyle brush : {bsClear, bsSolid}) {
            for (const auto& shape : kShapes) {
                SCOPED_TRACE(std::string(shape.name) + " mode " + std::to_string(mode) + " brush " +
                             std::to_string(brush));
                canvas.Pen().SetMode(mode);
                canvas.Pen().SetColor(clAqua);
                canvas.Brush().SetStyle(brush);
                canvas.Brush().SetColor(clFuchsia);
                const QImage before = Snapshot();
                shape.draw(canvas);
                EXPECT_GT(ChangedPixels(before), 0);
                shape.draw(canvas);
                EXPECT_EQ(ChangedPixels(before), 0);
            }
        }
    }
}

TEST_F(CanvasTest, NotModeInvertsWhatItCovers) {
    canvas.Pen().SetMode(pmNot);
    const TColor before = canvas.Pixel(20, 10);
    canvas.MoveTo(10, 10);
    canvas.LineTo(30, 10);
    EXPECT_EQ(canvas.Pixel(20, 10), before ^ 0xFFFFFF);
}

TEST_F(CanvasTest, ExclusiveOrOutlinesInvertEveryVertexOnce) {
    canvas.Pen().SetMode(pmXor);
    canvas.Pen().SetColor(clWhite);
    canvas.Brush().SetStyle(bsClear);
    const std::vector<TPoint> triangle{{5, 5}, {30, 5}, {30, 30}};
    std::vector<TColor> before;
    for (const TPoint& p : triangle)
        before.push_back(canvas.Pixel(p.X, p.Y));
    canvas.Polygon(triangle);
    for (std::size_t i = 0; i < triangle.size(); ++i)
        EXPECT_EQ(canvas.Pixel(triangle[i].X, triangle[i].Y), before[i] ^ 0xFFFFFF) << i;
    canvas.Polygon(triangle);
    canvas.Polyline(triangle); // the joint once, the last point left out
    EXPECT_EQ(canvas.Pixel(5, 5), before[0] ^ 0xFFFFFF);
    EXPECT_EQ(canvas.Pixel(30, 5), before[1] ^ 0xFFFFFF);
    EXPECT_EQ(canvas.Pixel(30, 30), before[2]);
}

TEST_F(CanvasTest, RectangleCoversLeftToRightMinusOne) {
    canvas.Pen().SetColor(clRed);
    canvas.Brush().SetColor(clBlue);
    canvas.Rectangle({10, 10, 20, 15});
    EXPECT_EQ(canvas.Pixel(10, 10), clRed);
    EXPECT_EQ(canvas.Pixel(19, 14), clRed);
    EXPECT_EQ(canvas.Pixel(15, 12), clBlue);
    EXPECT_NE(canvas.Pixel(20, 12), clRed);
    EXPECT_NE(canvas.Pixel(15, 15), clRed);
}

TEST_F(CanvasTest, LineLeavesOutItsLastPixelInExclusiveOr) {
    canvas.Pen().SetMode(pmXor);
    canvas.Pen().SetColor(clWhite);
    const TColor end = canvas.Pixel(30, 20);
    const TColor start = canvas.Pixel(10, 20);
    canvas.MoveTo(10, 20);
    canvas.LineTo(30, 20);
    EXPECT_EQ(canvas.Pixel(30, 20), end);
    EXPECT_EQ(canvas.Pixel(10, 20), start ^ 0xFFFFFF);
}

// Lines from the image to points far outside it, as a zoomed-in view gives them: drawn at once
// over the image's part, and undone by drawing them again.
TEST_F(CanvasTest, ExclusiveOrLinesReachingFarOutsideAreDrawnAndUndone) {
    canvas.Pen().SetMode(pmXor);
    canvas.Pen().SetColor(clWhite);
    struct Case {
        const char* name;
        TPoint from, to, inside;
    } cases[] = {
        {"to the right", {5, 20}, {2000000000, 20}, {40, 20}},
        {"across every coordinate", {-2147483647, 30}, {2147483647, 30}, {10, 30}},
        {"downwards", {12, 3}, {12, 1500000000}, {12, 40}},
    };
    for (const Case& c : cases) {
        const QImage before = Snapshot();
        const TColor inside = canvas.Pixel(c.inside.X, c.inside.Y);
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(canvas.Pixel(c.inside.X, c.inside.Y), inside ^ 0xFFFFFF) << c.name;
        canvas.MoveTo(c.from.X, c.from.Y);
        canvas.LineTo(c.to.X, c.to.Y);
        EXPECT_EQ(ChangedPixels(before), 0) << c.name;
    }
}

TEST_F(CanvasTest, FillRectCopiesWhateverThePenMode) {
    canvas.Pen().SetMode(pmXor);
    canvas.Brush().SetColor(clGreen);
    canvas.FillRect({0, 0, 4, 4});
    canvas.FillRect({0, 0, 4, 4});
    EXPECT_EQ(canvas.Pixel(1, 1), clGreen);
    EXPECT_NE(canvas.Pixel(4, 4), clGreen);
}

TEST_F(CanvasTest, ClearBrushAndClearPenPaintNothing) {
    canvas.Brush().SetStyle(bsClear);
    canvas.Pen().SetStyle(psClear);
    const QImage before = Snapshot();
    canvas.Rectangle({5, 5, 30, 30});
    canvas.FillRect({5, 5, 30, 30});
    canvas.Polygon({{1, 1}, {20, 1}, {1, 20}});
    EXPECT_EQ(ChangedPixels(before), 0);
}

TEST_F(CanvasTest, ClippingRegionLimitsDrawing) {
    canvas.SetClipRegion(QRegion(0, 0, 10, 10));
    canvas.Brush().SetColor(clRed);
    canvas.FillRect({0, 0, 64, 48});
    EXPECT_EQ(canvas.Pixel(9, 9), clRed);
    EXPECT_NE(canvas.Pixel(10, 10), clRed);
    EXPECT_EQ(canvas.ClipRect(), TRect(0, 0, 10, 10));
}

TEST_F(CanvasTest, TextIsDrawnInTheFontColourWithinItsExtent) {
    canvas.Brush().SetColor(clWhite);
    canvas.FillRect({0, 0, 64, 48});
    canvas.Font().SetHeight(-16);
    canvas.Font().SetColor(clBlack);
    const TPoint extent = canvas.TextExtent("Wg");
    EXPECT_GT(extent.X, 8);
    EXPECT_GE(extent.Y, 16);
    canvas.Brush().SetStyle(bsClear);
    canvas.TextOut(4, 4, "Wg");
    int black = 0, outside = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x) {
            if (canvas.Pixel(x, y) != clBlack)
                continue;
            ++black;
            outside += !TRect(4, 4, 4 + extent.X, 4 + extent.Y).Contains({x, y});
        }
    EXPECT_GT(black, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(CanvasTest, BlendRectTintsOnlyInsideItsClip) {
    canvas.Brush().SetColor(clBlack);
    canvas.FillRect({0, 0, 64, 48});
    canvas.Brush().SetColor(clWhite);
    canvas.BlendRect({0, 0, 64, 48}, QRegion(0, 0, 8, 8), 128);
    canvas.Flush();
    EXPECT_NEAR(QColor::fromRgb(image.pixel(2, 2)).red(), 128, 2);
    EXPECT_EQ(canvas.Pixel(9, 9), clBlack);
}

// Joined LineTo segments in a copying pen are drawn together; they cover what each segment
// drawn by itself covers, in the pen and clipping each was drawn under, and are there for
// whatever reads or draws next.
TEST_F(CanvasTest, JoinedLinesCoverWhatTheirSegmentsCoverOneByOne) {
    const std::vector<TPoint> chain = {{3, 40}, {4, 39}, {9, 37},  {9, 30},  {20, 5},
                                       {21, 5}, {40, 9}, {60, 44}, {30, 44}, {3, 40}};
    const QImage background = Snapshot();
    canvas.Pen().SetColor(clRed);
    for (std::size_t i = 0; i + 1 < chain.size(); ++i)
        canvas.Polyline({chain[i], chain[i + 1]});
    const QImage one_by_one = Snapshot();

    image = background;
    canvas.MoveTo(chain[0].X, chain[0].Y);
    for (std::size_t i = 1; i < chain.size(); ++i)
        canvas.LineTo(chain[i].X, chain[i].Y);
    EXPECT_EQ(canvas.Pixel(9, 33), clRed) << "a read sees the lines";
    EXPECT_EQ(ChangedPixels(one_by_one), 0);

    // A new colour or clipping applies from the next segment on.
    image = background;
    canvas.MoveTo(2, 20);
    canvas.LineTo(30, 20);
    canvas.Pen().SetColor(clBlue);
    canvas.LineTo(30, 40);
    canvas.SetClipRegion(QRegion(0, 0, 64, 30));
    canvas.LineTo(50, 40);
    canvas.LineTo(50, 10);
    canvas.SetClipRegion(std::nullopt);
    EXPECT_EQ(canvas.Pixel(10, 20), clRed);
    EXPECT_EQ(canvas.Pixel(30, 35), clBlue);
    EXPECT_EQ(canvas.Pixel(40, 40), FromQColor(QColor(background.pixel(40, 40))))
        << "outside the clipping";
    EXPECT_EQ(canvas.Pixel(50, 20), clBlue);
}

// Separate figures' lines and outlines of ellipses without a brush are gathered across MoveTo
// as long as the colour stays; a later colour still covers an earlier one where they cross, as
// when each is drawn at once. Segments of every length, steep and flat, reaching far outside
// the image, and ellipses of every size.
TEST_F(CanvasTest, SeparateLinesAndOutlinesGatheredCoverWhatEachCoversInOrder) {
    struct Shape {
        bool ellipse;
        TPoint from, to;
        TColor colour;
    };
    std::vector<Shape> shapes;
    std::uint32_t seed = 7;
    const auto next = [&seed](int span) {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<int>((seed >> 8) % static_cast<std::uint32_t>(2 * span + 1)) - span;
    };
    for (int i = 0; i < 400; ++i) {
        const int span = i % 4 == 0 ? 1 : i % 4 == 1 ? 3 : i % 4 == 2 ? 40 : 5000;
        const TPoint from{32 + next(40), 24 + next(30)};
        TPoint to{from.X + next(span), from.Y + next(span)};
        if (to.X == from.X && to.Y == from.Y)
            ++to.X;
        shapes.push_back({i % 7 == 0, from, to, i / 50 % 2 ? clBlue : clRed});
    }
    const auto draw = [this](const Shape& s) {
        canvas.Pen().SetColor(s.colour);
        if (s.ellipse) {
            canvas.Ellipse({std::min(s.from.X, s.to.X), std::min(s.from.Y, s.to.Y),
                            std::max(s.from.X, s.to.X), std::max(s.from.Y, s.to.Y)});
        } else {
            canvas.MoveTo(s.from.X, s.from.Y);
            canvas.LineTo(s.to.X, s.to.Y);
        }
    };
    canvas.Brush().SetStyle(bsClear);
    const QImage background = Snapshot();
    // Each segment by itself as a polyline of two points, each ellipse drawn at once.
    for (const Shape& s : shapes) {
        if (s.ellipse) {
            draw(s);
            canvas.Flush();
        } else {
            canvas.Pen().SetColor(s.colour);
            canvas.Polyline({s.from, s.to});
        }
    }
    const QImage one_by_one = Snapshot();

    image = background;
    for (const Shape& s : shapes)
        draw(s);
    EXPECT_EQ(ChangedPixels(one_by_one), 0);
    // A brush ends the gathering: the filled ellipse covers the outlines before it.
    canvas.Pen().SetColor(clRed);
    canvas.Ellipse({10, 10, 30, 30});
    canvas.Brush().SetStyle(bsSolid);
    canvas.Brush().SetColor(clLime);
    canvas.Ellipse({5, 5, 35, 35});
    EXPECT_EQ(canvas.Pixel(20, 10), clLime);
}

// An arc traced at about a pixel a chord repeats points and steps to neighbouring pixels; its
// gathered lines cover what each segment by itself covers, under no clipping, a rectangle and a
// region of several rectangles, and a line to where the pen stands draws nothing in any mode.
TEST_F(CanvasTest, PixelStepsWithRepeatedPointsCoverWhatTheirSegmentsCover) {
    std::vector<TPoint> arc;
    for (int i = 0; i <= 120; ++i) {
        const double a = i * M_PI / 120;
        arc.push_back({static_cast<int>(std::floor(32 + 20 * std::cos(a) + 0.5)),
                       static_cast<int>(std::floor(40 - 30 * std::sin(a) + 0.5))});
    }
    const std::optional<QRegion> clips[] = {
        std::nullopt, QRegion(10, 5, 40, 30),
        QRegion(0, 0, 20, 48) | QRegion(30, 10, 34, 20)};
    const QImage background = Snapshot();
    for (const std::optional<QRegion>& clip : clips) {
        image = background;
        canvas.SetClipRegion(clip);
        canvas.Pen().SetColor(clRed);
        for (std::size_t i = 0; i + 1 < arc.size(); ++i)
            if (arc[i] != arc[i + 1])
                canvas.Polyline({arc[i], arc[i + 1]});
        const QImage one_by_one = Snapshot();

        image = background;
        canvas.MoveTo(arc[0].X, arc[0].Y);
        for (std::size_t i = 1; i < arc.size(); ++i)
            canvas.LineTo(arc[i].X, arc[i].Y);
        EXPECT_EQ(ChangedPixels(one_by_one), 0) << (clip ? clip->rectCount() : 0);
        EXPECT_GT(ChangedPixels(background), 60);
    }
    canvas.SetClipRegion(std::nullopt);
    image = background;
    for (const TPenMode mode : {pmCopy, pmXor, pmNot}) {
        canvas.Pen().SetMode(mode);
        canvas.MoveTo(20, 20);
        canvas.LineTo(20, 20);
    }
    EXPECT_EQ(ChangedPixels(background), 0);
}

// Points handed over in one call draw what LineTo through each draws, and leave the pen at the
// last, in a gathering pen and in the raster modes, repeated points and colour changes
// included.
TEST_F(CanvasTest, LinesThroughPointsInOneCallDrawWhatLineToThroughEachDraws) {
    std::vector<TPoint> points;
    for (int i = 0; i <= 90; ++i) {
        const double a = i * M_PI / 45;
        points.push_back({static_cast<int>(std::floor(32 + (8 + i / 6.0) * std::cos(a) + 0.5)),
                          static_cast<int>(std::floor(24 - (6 + i / 8.0) * std::sin(a) + 0.5))});
    }
    points.push_back(points.back());
    points.push_back({60, 2});
    const QImage background = Snapshot();
    for (const TPenMode mode : {pmCopy, pmXor, pmNot}) {
        const auto draw = [&](bool batched) {
            image = background;
            canvas.Pen().SetMode(mode);
            // Lines of another colour gathered before: the batch draws them first.
            canvas.Pen().SetColor(clBlue);
            canvas.MoveTo(0, 47);
            canvas.LineTo(63, 0);
            canvas.Pen().SetColor(clRed);
            canvas.MoveTo(5, 5);
            if (batched) {
                canvas.LinesTo(points.data(), points.size());
            } else {
                for (const TPoint& p : points)
                    canvas.LineTo(p.X, p.Y);
            }
            EXPECT_EQ(canvas.PenPos(), points.back());
            return Snapshot();
        };
        const QImage one_by_one = draw(false);
        const QImage batched = draw(true);
        EXPECT_EQ(batched, one_by_one) << "pen mode " << mode;
        EXPECT_NE(batched, background);
    }
}

// The segment from a by d gathered on canvas (over image, which starts as background) and
// drawn by Qt's own one-pixel line on a copy of background, both within clip: whether the two
// differ, and whether the canvas drew anything.
struct SegmentDrawn {
    bool differs, drawn;
};
SegmentDrawn DrawSegment(QImage& image, TCanvas& canvas, const QImage& background,
                         const std::optional<QRegion>& clip, const QPoint& a, const QPoint& d) {
    QImage expected = background;
    {
        QPen pen(Qt::red);
        pen.setWidth(0);
        pen.setCapStyle(Qt::RoundCap);
        QPainter p(&expected);
        if (clip)
            p.setClipRegion(*clip);
        p.setPen(pen);
        p.drawLine(a, a + d);
    }
    image = background;
    canvas.Pen().SetColor(clRed);
    canvas.MoveTo(a.x(), a.y());
    canvas.LineTo(a.x() + d.x(), a.y() + d.y());
    canvas.Flush();
    return {image != expected, image != background};
}

// Short gathered segments are set from a table of what Qt draws for them; every segment a
// little past the table's reach each way, well inside the image, at its edges, reaching out of
// it and across the edges of a clipping rectangle, sets the pixels Qt's own line sets there.
TEST_F(CanvasTest, ShortGatheredLinesSetThePixelsQtDrawsForThem) {
    const QImage background = Snapshot();
    const int reach = SegmentPixels::kReach + 2;
    const QPoint starts[] = {{30, 24}, {0, 0}, {63, 47}, {1, 46}, {10, 5}, {49, 34}};
    const std::optional<QRegion> clips[] = {std::nullopt, QRegion(10, 5, 40, 30)};
    int differing = 0, drawn = 0;
    for (const std::optional<QRegion>& clip : clips) {
        canvas.SetClipRegion(clip);
        for (const QPoint& a : starts) {
            for (int dy = -reach; dy <= reach; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    // A line to where the pen stands draws nothing.
                    if (dx == 0 && dy == 0)
                        continue;
                    const SegmentDrawn d =
                        DrawSegment(image, canvas, background, clip, a, QPoint(dx, dy));
                    differing += d.differs;
                    drawn += d.drawn;
                }
            }
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 3000);
}

// Longer gathered segments, up to the learnt table's reach and past it, in every direction,
// whole or cut by the clipping rectangle, set the pixels Qt's own line sets for them.
TEST(CanvasLongLines, LongGatheredLinesSetThePixelsQtDrawsForThem) {
    QImage background(640, 600, QImage::Format_RGB32);
    background.fill(Qt::black);
    QImage image = background;
    TCanvas canvas(&image);
    std::mt19937 random(7);
    const int far = SegmentPixels::kLongReach + 20;
    std::uniform_int_distribution<int> delta(-far, far), at(0, 639);
    const std::optional<QRegion> clips[] = {std::nullopt, QRegion(100, 150, 400, 300)};
    int differing = 0, drawn = 0;
    for (const std::optional<QRegion>& clip : clips) {
        canvas.SetClipRegion(clip);
        for (int i = 0; i < 400; ++i) {
            // Every other segment goes along an axis or a diagonal, where ties are many.
            int dx = delta(random), dy = delta(random);
            if (i % 4 == 1)
                dy = 0;
            else if (i % 4 == 3)
                dy = (i % 8 == 3 ? dx : -dx);
            const QPoint a(std::clamp(at(random), 0, 639), std::clamp(at(random) - 20, 0, 599));
            const SegmentDrawn d = DrawSegment(image, canvas, background, clip, a, QPoint(dx, dy));
            differing += d.differs;
            drawn += d.drawn;
        }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(drawn, 400);
}

TEST(ColorTest, TColorIsBlueGreenRed) {
    EXPECT_EQ(ColorToRGB32(clRed), 0xFF0000u);
    EXPECT_EQ(ColorToRGB32(clBlue), 0x0000FFu);
    EXPECT_EQ(ColorToRGB32(RGB(1, 2, 3)), 0x010203u);
    EXPECT_EQ(FromQColor(ToQColor(RGB(10, 20, 30))), RGB(10, 20, 30));
}

} // namespace
