/*
 * Checks the drawing helpers for point marks, arrows, placed text, alpha fills, stroke-font text
 * and font outlines. Where the sequence of drawing calls matters, a TRecordingCanvas stands in for
 * the screen and the tests compare the kind and points of the recorded calls; fills are read back
 * as pixels from a QImage. The stroke-font tests go from the bottom up: glyph commands first, then
 * character codes and the glyph table, and finally the paths GetTextStroke32 builds from them.
 */
#include <gtest/gtest.h>

#include "Usrvcl/Usrgeoms2.h"
#include "Usrvcl/Usrgeoms3.h"
#include "Usrvcl/Usrutils.h"
#include "Usrvcl/stroke_font.h"
#include "platform/vcl/recording_canvas.h"

namespace Usrvcl {
namespace {

using Usrgeoms2::DrawPointMark;
using Points = std::vector<TPoint>;

TEST(PointMarkTest, EachKindDrawsItsShape) {
    // Marks are centred on (100, 50) with size 10, so box shapes span 90 to 110 by 40 to 60. The
    // triangles have their corners on a circle of radius 10: 10 * cos 30 degrees is 8.66, rounded
    // to 9, and 10 * sin 30 degrees is 5, giving (109, 55).
    struct Case {
        Usrgeoms2::TPointMarkKind kind;
        int pen_width;
        TCanvasCall::Kind call;
        Points points;
    } cases[] = {
        {Usrgeoms2::pmkCircle, 1, TCanvasCall::Ellipse, {{90, 40}, {110, 60}}},
        {Usrgeoms2::pmkSquare, 1, TCanvasCall::Rectangle, {{90, 40}, {110, 60}}},
        {Usrgeoms2::pmkDiamond,
         1,
         TCanvasCall::Polygon,
         {{100, 40}, {90, 50}, {100, 60}, {110, 50}}},
        {Usrgeoms2::pmkTriangleUp, 1, TCanvasCall::Polygon, {{100, 40}, {109, 55}, {91, 55}}},
        {Usrgeoms2::pmkTriangleDown, 1, TCanvasCall::Polygon, {{100, 60}, {109, 45}, {91, 45}}},
        {Usrgeoms2::pmkPlus, 2, TCanvasCall::Line, {{90, 50}, {110, 50}}},
        {Usrgeoms2::pmkCross, 2, TCanvasCall::Line, {{90, 40}, {110, 60}}},
    };
    for (const auto& c : cases) {
        TRecordingCanvas canvas;
        // Plus and cross are drawn as plain lines only with a pen wider than one pixel, hence the
        // width of 2 in their cases. Only the first recorded call is compared.
        canvas.Pen().SetWidth(c.pen_width);
        DrawPointMark(&canvas, {100, 50}, 10, c.kind);
        ASSERT_FALSE(canvas.Calls().empty()) << int(c.kind);
        EXPECT_EQ(canvas.Calls()[0].kind, c.call) << int(c.kind);
        EXPECT_EQ(canvas.Calls()[0].points, c.points) << int(c.kind);
    }
}

TEST(PointMarkTest, ThinPlusIsAClosedOutlineAndWidePlusTwoLines) {
    TRecordingCanvas thin;
    DrawPointMark(&thin, {0, 0}, 5, Usrgeoms2::pmkPlus);
    ASSERT_EQ(thin.Calls().size(), 1u);
    const Points& outline = thin.Calls()[0].points;
    // A plus has twelve corners; the thirteenth point repeats the first to close the outline. The
    // arms are one pixel to either side of the axis, as (-5, -1) shows.
    ASSERT_EQ(outline.size(), 13u);
    EXPECT_EQ(outline.front(), outline.back());
    EXPECT_EQ(outline[1], TPoint(-5, -1));

    TRecordingCanvas wide;
    wide.Pen().SetWidth(2);
    DrawPointMark(&wide, {0, 0}, 5, Usrgeoms2::pmkPlus);
    ASSERT_EQ(wide.Calls().size(), 2u);
    EXPECT_EQ(wide.Calls()[1].points, (Points{{0, -5}, {0, 5}}));
}

TEST(PointMarkTest, BoldMarksUseTheirInnerOffsets) {
    TRecordingCanvas canvas;
    // For bold marks c is the inner offset of the outline: the plus starts at (c, size) and the
    // cross at (0, c).
    DrawPointMark(&canvas, {0, 0}, 9, Usrgeoms2::pmkBoldPlus);  // c = 3
    DrawPointMark(&canvas, {0, 0}, 9, Usrgeoms2::pmkBoldCross); // c = 5
    DrawPointMark(&canvas, {0, 0}, 9, Usrgeoms2::pmkCross);     // thin: c = 1
    ASSERT_EQ(canvas.Calls().size(), 3u);
    EXPECT_EQ(canvas.Calls()[0].points[0], TPoint(3, 9));
    EXPECT_EQ(canvas.Calls()[1].points[0], TPoint(0, 5));
    EXPECT_EQ(canvas.Calls()[2].points[1], TPoint(1, 9));
    for (const auto& call : canvas.Calls())
        EXPECT_EQ(call.points.front(), call.points.back());
}

TEST(PointMarkTest, UnknownKindDrawsNothing) {
    TRecordingCanvas canvas;
    // The cast makes a value outside the kinds tested above; it must be ignored, not drawn as some
    // default shape.
    DrawPointMark(&canvas, {0, 0}, 5, static_cast<Usrgeoms2::TPointMarkKind>(9));
    EXPECT_TRUE(canvas.Calls().empty());
}

TEST(ArrowTest, HeadAndTailGeometry) {
    TRecordingCanvas canvas;
    // The head's tip sits on the second point. Its base lies 4 back along the line and reaches 2
    // to either side, so the width of 4 is the full width: (16, 12) and (16, 8).
    Usrutils::DrawArrow_1(&canvas, {10, 10}, {20, 10}, 4, 4);
    // The circle touches the first point and extends towards the second: its box from x = 20 to 28
    // has its centre at (24, 20).
    Usrutils::DrawArrow_2(&canvas, {20, 20}, {30, 20}, 10);
    // Centre (-7, 0), r = 4: the corners -11, -4 and -3, 4 round half up toward zero.
    Usrutils::DrawArrow_2(&canvas, {-3, 0}, {-10, 0}, 10);
    Usrutils::DrawArrow_1(&canvas, {5, 5}, {5, 5}, 4, 4); // no direction: nothing
    ASSERT_EQ(canvas.Calls().size(), 3u);
    EXPECT_EQ(canvas.Calls()[0].points, (Points{{20, 10}, {16, 12}, {16, 8}}));
    EXPECT_EQ(canvas.Calls()[1].points, (Points{{20, 16}, {28, 24}}));
    EXPECT_EQ(canvas.Calls()[2].points, (Points{{-10, -3}, {-2, 4}}));
}

TEST(ArrowTest, PolylineOfTwoPointsGetsNoHeadOrTail) {
    const TPoint two[] = {{0, 0}, {10, 0}};
    TRecordingCanvas canvas;
    // The number passed is the index of the last point, not the count: 1 for two points and 2 for
    // three.
    Usrutils::DrawArrow(&canvas, two, 1, 4, 4, true, true, true);
    ASSERT_EQ(canvas.Calls().size(), 1u);
    EXPECT_EQ(canvas.Calls()[0].kind, TCanvasCall::Polyline);

    const TPoint three[] = {{0, 0}, {10, 0}, {10, 10}};
    canvas.ClearCalls();
    // With the first flag off the polyline itself is left out, so just the head and then the tail
    // are recorded.
    Usrutils::DrawArrow(&canvas, three, 2, 4, 4, false, true, true);
    ASSERT_EQ(canvas.Calls().size(), 2u);
    EXPECT_EQ(canvas.Calls()[0].points[0], TPoint(10, 10)); // head on the last point
    EXPECT_EQ(canvas.Calls()[1].kind, TCanvasCall::Ellipse);
}

TEST(TextPlacementTest, AlignedTextLandsWhereItsLayoutSays) {
    TRecordingCanvas canvas;
    canvas.Font().SetHeight(-10);
    const TPoint e = canvas.TextExtent("Abc");
    // The rectangle is 8 pixels taller than the text, so bottom layout starts at y = 8 and centred
    // layout at y = 4, whatever font metrics the platform has.
    const TRect r(0, 0, 100, e.Y + 8);
    struct Case {
        TAlignment align;
        TTextLayout layout;
        TPoint at;
    } cases[] = {
        {taLeftJustify, tlTop, {0, 0}},
        {taRightJustify, tlBottom, {100 - e.X, 8}},
        {taCenter, tlCenter, {(100 - e.X) / 2, 4}},
    };
    for (const auto& c : cases) {
        canvas.ClearCalls();
        Usrutils::DrawTextA(&canvas, r, c.align, c.layout, "Abc");
        ASSERT_EQ(canvas.Calls().size(), 1u); // a solid brush adds no fill of r
        EXPECT_EQ(canvas.Calls()[0].points[0], c.at);
    }
    // With a clear brush the rectangle fill is recorded first, before the text.
    canvas.Brush().SetStyle(bsClear);
    canvas.ClearCalls();
    Usrutils::DrawTextA(&canvas, r, taLeftJustify, tlTop, "Abc");
    EXPECT_EQ(canvas.Calls()[0].kind, TCanvasCall::FillRect);
}

TEST(TextPlacementTest, TextBesideAPoint) {
    TRecordingCanvas canvas;
    const TPoint e = canvas.TextExtent("Label");
    struct Case {
        TLabelPosition position;
        TPoint at;
    } cases[] = {
        {lpBelow, {50 - e.X / 2, 50}},
        {lpLeft, {50 - e.X, 50 - e.Y / 2}},
        {lpRight, {50, 50 - e.Y / 2}},
        {lpAbove, {50 - e.X / 2, 50 - e.Y}},
    };
    for (const auto& c : cases) {
        canvas.ClearCalls();
        Usrutils::DrawTextA(&canvas, 50, 50, c.position, "Label");
        EXPECT_EQ(canvas.Calls()[0].points[0], c.at) << c.position;
    }
}

TEST(AlphaFillTest, EmptyRegionDrawsNothingAndOpaqueFillsTheRegionOnly) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    TRecordingCanvas canvas(&image);
    canvas.Brush().SetColor(clRed);
    Usrgeoms3::FillAlphaRgn(&canvas, {0, 0, 20, 20}, Usrrgns::TRgn(), 255, ALTERNATE);
    EXPECT_TRUE(canvas.Calls().empty());
    canvas.SetPolyFillMode(ALTERNATE);
    // The fill runs with WINDING while the canvas is set to ALTERNATE, which shows that the
    // canvas's own mode is put back. The lock count of 0 shows that locks taken on the way are
    // released again.
    Usrgeoms3::FillAlphaRgn(&canvas, {0, 0, 20, 20}, Usrrgns::TRgn(2, 2, 6, 6), 255, WINDING);
    EXPECT_EQ(canvas.Pixel(3, 3), clRed);
    EXPECT_EQ(canvas.Pixel(7, 7), clBlack);
    EXPECT_EQ(canvas.PolyFillMode(), ALTERNATE);
    EXPECT_EQ(canvas.LockCount(), 0);
}

TEST(AlphaFillTest, CanvasClippingLimitsTheTint) {
    QImage image(20, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    TCanvas canvas(&image);
    canvas.Brush().SetColor(clWhite);
    // The clip covers columns 0 to 3 and the region columns 2 to 9. Pixel (3, 3) lies in both,
    // while (5, 5) is only in the region and must stay black.
    canvas.SetClipRegion(QRegion(0, 0, 4, 20));
    Usrgeoms3::FillAlphaRgn(&canvas, {0, 0, 20, 20}, Usrrgns::TRgn(2, 2, 10, 10), 255, ALTERNATE);
    EXPECT_EQ(canvas.Pixel(3, 3), clWhite);
    EXPECT_EQ(canvas.Pixel(5, 5), clBlack);
}

TEST(BrushSaverTest, RestoresStyleAndColour) {
    TBrush brush;
    {
        // The inner scope ends the saver's life before the checks, since its destructor does the
        // restoring. The expected solid white is the state of a newly made brush.
        Usrgeoms3::TBrushStyleColorSaver saver(&brush);
        brush.SetStyle(bsClear);
        brush.SetColor(clRed);
    }
    EXPECT_EQ(brush.Style(), bsSolid);
    EXPECT_EQ(brush.Color(), clWhite);
}

TEST(StrokeFontTest, CommandsDecodeToMovesAndLines) {
    // Digit one: move (3,0), move (3,3), line (11,3), move (7,3), line (7,28), x := 3,
    // line (3,22).
    std::vector<std::string> steps;
    // The origin 100 is added to x only. Seven command bytes give six callbacks, because setting x
    // to 3 just changes the current position and reports nothing.
    RunStrokeGlyph(
        "\x24\xA3\x4B\x29\xDC\x63\xD6", 100,
        [&](int x, int y) { steps.push_back("M" + std::to_string(x) + "," + std::to_string(y)); },
        [&](int x, int y) { steps.push_back("L" + std::to_string(x) + "," + std::to_string(y)); });
    EXPECT_EQ(steps, (std::vector<std::string>{"M103,0", "M103,3", "L111,3", "M107,3", "L107,28",
                                               "L103,22"}));
    steps.clear();
    RunStrokeGlyph(
        "\x50\x01\x7F", 0, [&](int, int) { steps.push_back("M"); },
        [&](int x, int y) { steps.push_back("L" + std::to_string(x) + "," + std::to_string(y)); });
    // A line without a current point starts at the cell's origin; unknown bytes are ignored.
    EXPECT_EQ(steps, (std::vector<std::string>{"M", "L16,0"}));
}

TEST(StrokeFontTest, ShiftJisCodesConvertToJis) {
    struct Case {
        unsigned char lead, trail;
        std::uint16_t jis;
    } cases[] = {{0x81, 0x40, 0x2121}, {0x82, 0x60, 0x2341}, {0x83, 0x9F, 0x2621},
                 {0x88, 0x9F, 0x3021}, {0x81, 0x80, 0x2160}, {0xE0, 0x40, 0x5F21},
                 {0xEA, 0xA4, 0x7426}};
    for (const auto& c : cases)
        EXPECT_EQ(ShiftJisToJis(c.lead, c.trail), c.jis) << std::hex << int(c.lead) << int(c.trail);
}

TEST(StrokeFontTest, TableIsSortedAndEveryGlyphStaysInItsCell) {
    ASSERT_GT(kStrokeGlyphCount, 95u);
    // Strict order also rules out duplicate keys, so a lookup can have one answer at most.
    for (std::size_t i = 1; i < kStrokeGlyphCount; ++i)
        ASSERT_LT(kStrokeGlyphs[i - 1].key, kStrokeGlyphs[i].key);
    for (std::size_t i = 0; i < kStrokeGlyphCount; ++i) {
        const StrokeGlyph& g = kStrokeGlyphs[i];
        // Keys below 0x100 are half-width glyphs, 16 units wide; the others must stay within 30
        // units. Move and line targets are both checked.
        const int width = g.key < 0x100 ? 16 : 30;
        auto inside = [&](int x, int y) {
            EXPECT_TRUE(x >= 0 && x < width && y >= 0 && y < 32) << std::hex << g.key;
        };
        RunStrokeGlyph(g.commands, 0, inside, inside);
    }
    // The printable ASCII characters after the space must have a glyph.
    for (int c = 0x21; c <= 0x7E; ++c)
        EXPECT_NE(FindStrokeGlyph(static_cast<std::uint16_t>(c)), nullptr) << c;
    EXPECT_EQ(FindStrokeGlyph(0x7F), nullptr);
}

// Passes the length in bytes, not characters; a new canvas and path keep calls independent of each
// other.
Usrpaths::TPath Stroke(const std::string& text) {
    TCanvas canvas;
    Usrpaths::TPath path;
    Usrgeoms3::GetTextStroke32(&canvas, text.data(), static_cast<int>(text.size()), path);
    return path;
}

TEST(StrokeTextTest, CharactersAdvanceByTheirCellWidths) {
    const Usrpaths::TPath one = Stroke("1");
    const Usrpaths::TPath a1 = Stroke("A1");
    ASSERT_GT(one.Count(), 1);
    // The digit's points come last, moved by one half-width cell.
    const int offset = a1.Count() - one.Count();
    for (int i = 0; i < one.Count(); ++i) {
        EXPECT_EQ(a1.Point(offset + i).X, one.Point(i).X + 16);
        EXPECT_EQ(a1.Point(offset + i).Y, one.Point(i).Y);
        EXPECT_EQ(a1.Type(offset + i), one.Type(i));
    }
    // Full-width A (Shift-JIS 82 60) fills a 32-unit cell; the digit follows at 32.
    const Usrpaths::TPath wide = Stroke("\xEF\xBC\xA1"
                                        "1");
    EXPECT_EQ(wide.Point(wide.Count() - 1).X, one.Point(one.Count() - 1).X + 32);
    // Glyph-less characters advance all the same.
    const Usrpaths::TPath kanji = Stroke("\xE4\xBA\x9C"
                                         "1");
    // The kanji adds no points, so the path is the digit alone, moved by a full 32-unit cell.
    EXPECT_EQ(kanji.Count(), one.Count());
    EXPECT_EQ(kanji.Point(0).X, one.Point(0).X + 32);
}

TEST(StrokeTextTest, PathHoldsOnlyMovesAndLines) {
    const Usrpaths::TPath p = Stroke("Hello, 0O8");
    ASSERT_GT(p.Count(), 10);
    EXPECT_EQ(p.Type(0), Usrpaths::PT_MOVETO);
    for (int i = 0; i < p.Count(); ++i) {
        EXPECT_TRUE(p.Type(i) == Usrpaths::PT_MOVETO || p.Type(i) == Usrpaths::PT_LINETO);
        if (i > 0 && p.Type(i) == Usrpaths::PT_MOVETO) {
            // Two moves in a row would leave a point that starts no line; only the last one may
            // stay. For the same reason the path must not end in a move.
            EXPECT_EQ(p.Type(i - 1), Usrpaths::PT_LINETO) << "moves collapse";
        }
    }
    EXPECT_EQ(p.Type(p.Count() - 1), Usrpaths::PT_LINETO);
}

TEST(StrokeTextTest, LeadByteFollowedByZeroEndsTheText) {
    // The length of 4 is given because the text contains a zero byte, and the literal is split so
    // that the zero and the 1 are not read as one octal escape.
    const std::string bytes("1\x82\0"
                            "1",
                            4); // Shift-JIS already: not UTF-8
    TCanvas canvas;
    Usrpaths::TPath path;
    Usrgeoms3::GetTextStroke32(&canvas, bytes.data(), 4, path);
    // Neither the unfinished pair nor the 1 after it adds a point.
    EXPECT_EQ(path, Stroke("1"));
}

TEST(TextOutlineTest, OutlineFollowsTheCanvasFont) {
    TCanvas canvas;
    canvas.Font().SetHeight(-20);
    Usrpaths::TPath small, large;
    Usrgeoms3::GetTextOutline(&canvas, "H", 1, small);
    canvas.Font().SetHeight(-40);
    Usrgeoms3::GetTextOutline(&canvas, "H", 1, large);
    ASSERT_GT(small.Count(), 3);
    // Vertical extent over the path's points. It reads point 0 before looping, so the path must
    // not be empty.
    auto height = [](const Usrpaths::TPath& p) {
        int lo = p.Point(0).Y, hi = lo;
        for (int i = 0; i < p.Count(); ++i)
            lo = std::min(lo, p.Point(i).Y), hi = std::max(hi, p.Point(i).Y);
        return hi - lo;
    };
    // Doubling the font height doubles the outline, give or take the rounding of points to whole
    // units.
    EXPECT_NEAR(height(large), 2 * height(small), 2);
    EXPECT_EQ(canvas.LockCount(), 0);
}

} // namespace
} // namespace Usrvcl
