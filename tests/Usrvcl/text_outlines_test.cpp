/*
 * Tests turning text into chains of outline points, either from TrueType glyphs or from a stroke
 * font. A font name is chosen by the text's style index, and each figure becomes a chain with
 * flags for closed, filled and negative, the last marking holes. The tests check these flags, the
 * position and advance of characters, and what happens with unknown fonts and damaged measures.
 */
#include <gtest/gtest.h>

#include <QPainterPath>
#include <cmath>

#include "Usrvcl/text_outlines.h"

namespace Usrvcl {
namespace {

using namespace TextOutlines;

text2 Text(const std::string& s, int style = 0, double angle = 0, double height = 3.2,
           double width = 1.6) {
    return text2(point2(10, 20), s, height, width, style, angle, 0, 0, 0, point2(10, 20), 0);
}

// Signed area by the shoelace sum over the start points, taking arcs as straight edges. The index
// wraps to close the chain, and a chain without arcs gives 0. The square (0, 0), (1, 0), (1, 1),
// (0, 1) sums to 2 and gives 1; the reverse order gives -1.
double Area(const polyarc2& chain) {
    double sum = 0;
    const std::size_t n = chain.arcs.size();
    for (std::size_t i = 0; i < n; ++i) {
        const point2 a = chain.arcs[i].point0(), b = chain.arcs[(i + 1) % n].point0();
        sum += a.x() * b.y() - b.x() * a.y();
    }
    return sum / 2;
}

TEST(TransformPathTest, ClosedFiguresAreFilledAndClockwiseOnesNegative) {
    QPainterPath p;
    p.addRect(0, 0, 100, 100); // one way round
    p.moveTo(20, 20);
    p.lineTo(20, 80), p.lineTo(80, 80), p.lineTo(80, 20), p.closeSubpath(); // the other
    // Starts with one chain to show that the output is replaced, not extended: the result has 2
    // and not 3.
    std::vector<polyarc2> out{polyarc2()};
    TransformPath(Usrpaths::TPath(p), point2(1, 1), true, out, true);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_NE(out[0].negative, out[1].negative);
    for (const auto& c : out) {
        EXPECT_TRUE(c.closed);
        EXPECT_TRUE(c.filled);
        EXPECT_EQ(c.negative, Area(c) < 0);
    }
    // Mirroring one axis reverses the order, so the flags stay with the same figures.
    std::vector<polyarc2> mirrored;
    TransformPath(Usrpaths::TPath(p), point2(0.01, -0.01), true, mirrored, false);
    ASSERT_EQ(mirrored.size(), 2u);
    EXPECT_EQ(mirrored[0].negative, out[0].negative);
    EXPECT_FALSE(mirrored[0].filled);
    EXPECT_DOUBLE_EQ(mirrored[0].arcs[0].point0().y(), -0.0);

    std::vector<polyarc2> open;
    // Filling is requested here but has no effect, as the figures are not to be closed.
    TransformPath(Usrpaths::TPath(p), point2(1, 1), false, open, true);
    ASSERT_EQ(open.size(), 2u);
    EXPECT_FALSE(open[0].closed || open[0].filled || open[0].negative);
}

TEST(TextOutlinesTest, GlyphOHasAnOuterOutlineAndANegativeHole) {
    std::vector<polyarc2> out;
    TrueTypeTextOutlines("DejaVu Sans", Text("O"), out);
    ASSERT_EQ(out.size(), 2u);
    // The order of the two outlines is not assumed; the larger area is the outer one.
    const polyarc2& outer = std::fabs(Area(out[0])) > std::fabs(Area(out[1])) ? out[0] : out[1];
    const polyarc2& hole = &outer == &out[0] ? out[1] : out[0];
    EXPECT_FALSE(outer.negative);
    EXPECT_TRUE(hole.negative);
    EXPECT_TRUE(outer.closed && outer.filled && hole.filled);
    // Millimetres, y upward, hanging below the text's origin.
    for (const arc2& v : outer) {
        EXPECT_LE(v.point0().y(), Text("O").origin().y() + 0.01);
        EXPECT_GE(v.point0().y(), Text("O").origin().y() - 4);
    }
}

TEST(TextOutlinesTest, StrokeCharactersAdvanceAlongTheTextDirection) {
    struct Case {
        double angle;
        point2 advance;
    } cases[] = {{0, {0.8, 0}}, {90, {0, 0.8}}};
    for (const auto& c : cases) {
        std::vector<polyarc2> one, two;
        StrokeTextOutlines(Text("1", 0, c.angle), one);
        StrokeTextOutlines(Text("11", 0, c.angle), two);
        ASSERT_FALSE(one.empty());
        ASSERT_EQ(two.size(), 2 * one.size());
        const point2 a = one[0].arcs[0].point0();
        // The strokes of the first character come before those of the second, so index one.size()
        // is the same stroke one character on. The distance 0.8 is half the width 1.6, turned to
        // the y axis at 90 degrees.
        const point2 b = two[one.size()].arcs[0].point0();
        EXPECT_NEAR(b.x() - a.x(), c.advance.x(), 1e-9) << c.angle;
        EXPECT_NEAR(b.y() - a.y(), c.advance.y(), 1e-9) << c.angle;
        for (const auto& stroke : two)
            EXPECT_FALSE(stroke.closed || stroke.filled || stroke.negative);
    }
}

TEST(TextOutlinesTest, FontByStyleIndexAndUnknownFontsGiveNothing) {
    // Styles from 0 on index the list, and 3 is past its end; -1 selects the separate name after
    // it.
    const TFontNames fonts{{"DejaVu Sans", "", "(stroke_font)"}, "(stroke_font)"};
    std::string name;
    EXPECT_TRUE(GetTextFontName(fonts, Text("A", -1), name));
    EXPECT_EQ(name, "(stroke_font)");
    EXPECT_FALSE(GetTextFontName(fonts, Text("A", 1), name));
    EXPECT_FALSE(GetTextFontName(fonts, Text("A", 3), name));

    const std::vector<polyarc2> kept{polyarc2()};
    // A text whose font is not found must leave this chain in place, while the later calls replace
    // it.
    std::vector<polyarc2> out = kept;
    TextToOutlines(fonts, Text("A", 3), out);
    EXPECT_EQ(out.size(), 1u);
    TextToOutlines(fonts, Text("A", 2), out);
    ASSERT_FALSE(out.empty());
    EXPECT_FALSE(out[0].closed) << "the stroke font gives open strokes";
    TextToOutlines(fonts, Text("A", 0), out);
    ASSERT_FALSE(out.empty());
    EXPECT_TRUE(out[0].closed);
    TextToOutlines(fonts, Text("", 0), out);
    EXPECT_TRUE(out.empty());
}

// Texts of a damaged document: font measures that are NaN or beyond the int range must not
// overflow the int (the sanitizer build checks the conversions); a huge angle still outlines.
TEST(TextOutlineTest, DamagedMeasuresAreHandled) {
    const double nan = std::nan("");
    for (const text2& text : {Text("A", 0, 0, nan), Text("A", 0, nan, 3.2, nan)}) {
        std::vector<polyarc2> out;
        EXPECT_NO_THROW(TrueTypeTextOutlines("DejaVu Sans", text, out));
    }
    std::vector<polyarc2> turned;
    // Only finite coordinates are asked for at this angle, not a particular direction.
    TrueTypeTextOutlines("DejaVu Sans", Text("A", 0, 1e12), turned);
    ASSERT_FALSE(turned.empty());
    for (const polyarc2& chain : turned)
        for (const arc2& v : chain.arcs)
            EXPECT_TRUE(std::isfinite(v.point0().x()) && std::isfinite(v.point0().y()));
}

} // namespace
} // namespace Usrvcl
