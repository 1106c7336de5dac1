// Aperture definitions, macro expressions and the outlines of the macro primitives.

#include "Utils/gerber274x.h"

#include "platform/sysutils.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using cutils::TAperture;
using cutils::TGBMacroAperture;
using cutils::TGerber274x;

constexpr double kPi = 3.141592653589793;

TEST(GerberApertureDefinition, StandardShapes) {
    // Rows with ok false carry zeros that are not compared. The polygon row expects size2 to stay
    // 0, since its second number is the vertex count and not a size. A single unknown letter such
    // as Q is refused, whereas the longer name THERM further down is taken as a macro.
    struct Case {
        const char* value;
        bool ok;
        int kind;
        double size1, size2, hole1;
    } cases[] = {
        {"D10C,0.5", true, cutils::apCircle, 0.5, 0, 0},
        {"D10C,", false, 0, 0, 0, 0},
        {"D0C,0.5", false, 0, 0, 0, 0},
        {"D10R,1X0.5X0.2", true, cutils::apRectangle, 1, 0.5, 0.2},
        {"D10O,1X0.5", true, cutils::apOblong, 1, 0.5, 0},
        {"D10Q,1", false, 0, 0, 0, 0},
        {"D10C,abc", false, 0, 0, 0, 0},
        {"D11P,1.0X6", true, cutils::apPolygon, 1.0, 0, 0},
    };
    for (const Case& c : cases) {
        TAperture a;
        EXPECT_EQ(TGerber274x::ParseApertureDefinition(c.value, a), c.ok) << c.value;
        if (!c.ok)
            continue;
        EXPECT_EQ(a.kind, c.kind) << c.value;
        EXPECT_DOUBLE_EQ(a.size1, c.size1) << c.value;
        EXPECT_DOUBLE_EQ(a.size2, c.size2) << c.value;
        EXPECT_DOUBLE_EQ(a.hole1, c.hole1) << c.value;
    }
}

// The vertices exist right after parsing, at half the outer diameter and 60 degrees apart,
// starting on the x axis: k = 1 gives about (0.25, 0.433).
TEST(GerberApertureDefinition, PolygonVerticesAreBuiltAtOnce) {
    TAperture hex;
    ASSERT_TRUE(TGerber274x::ParseApertureDefinition("D11P,1.0X6", hex));
    ASSERT_EQ(hex.polygons.size(), 1u);
    ASSERT_EQ(hex.polygons[0].points.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(hex.polygons[0].points[k].x, 0.5 * std::cos(k * kPi / 3), 1e-12);
        EXPECT_NEAR(hex.polygons[0].points[k].y, 0.5 * std::sin(k * kPi / 3), 1e-12);
    }
    // A vertex count of 2 cannot enclose an area and is raised to 3 instead of being refused.
    TAperture two;
    ASSERT_TRUE(TGerber274x::ParseApertureDefinition("D11P,1.0X2", two));
    EXPECT_EQ(two.polygons[0].points.size(), 3u);
}

TEST(GerberApertureDefinition, MacroApertures) {
    TAperture bare;
    ASSERT_TRUE(TGerber274x::ParseApertureDefinition("D12THERM", bare));
    EXPECT_EQ(bare.kind, cutils::apMacro);
    EXPECT_EQ(bare.macro_name, "THERM");
    EXPECT_TRUE(bare.parameters.empty());
    TAperture with;
    ASSERT_TRUE(TGerber274x::ParseApertureDefinition("D12THERM,0.5X0.1", with));
    EXPECT_EQ(with.parameters, (std::vector<double>{0.5, 0.1}));
    // The variables start as a copy of the parameters; assignments in the macro later change only
    // the variables.
    EXPECT_EQ(with.variables, with.parameters);
    TAperture bad;
    // A malformed macro parameter throws, while a malformed size of a standard shape, as in
    // D10C,abc, only returns false.
    EXPECT_THROW(TGerber274x::ParseApertureDefinition("D12THERM,0.5Xq", bad), EConvertError);
}

TEST(GerberMacroExpression, ArithmeticFollowsTheUsualPrecedence) {
    TAperture a;
    // These are $1 and $2 for the expressions below.
    a.variables = {0.25, 2.0};
    // Both x and X multiply, so $1X$2+1 is 0.25 * 2 + 1 = 1.5. Subtraction groups from the left,
    // 10-4-3 giving 3, a sign may follow an operator, and a variable never set, such as $9, reads
    // as 0.
    struct Case {
        const char* text;
        double value;
    } cases[] = {
        {"1+2x3", 7},     {"(1+2)x3", 9}, {"2x-1", -2},  {"$1x2", 0.5},
        {"-$1", -0.25},   {"$2/4", 0.5},  {"10-4-3", 3}, {"((1+1)x(2+1))", 6},
        {"$1X$2+1", 1.5}, {" 1 + 1 ", 2}, {"1.5E1", 15}, {"$9", 0},
    };
    for (const Case& c : cases) {
        double v = 0;
        ASSERT_TRUE(cutils::GetMacroCode(c.text, a, v)) << c.text;
        EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
    // Division by zero is reported as an error like the syntax errors, so no infinite size reaches
    // a shape.
    for (const char* bad : {"1/0", "1+", "(1", "$", "1=2", "abc"}) {
        double v = 0;
        EXPECT_THROW(cutils::GetMacroCode(bad, a, v), EConvertError) << bad;
    }
    // The brackets balance, yet the expression must fail: nesting depth has a limit below 100.
    double v = 0;
    EXPECT_THROW(cutils::GetMacroCode(std::string(100, '(') + "1" + std::string(100, ')'), a, v),
                 EConvertError);
}

// The aperture of one macro with its parameters, instantiated.
TAperture instantiate(const std::vector<std::string>& lines, std::vector<double> parameters,
                      bool* result = nullptr) {
    TGBMacroAperture macro("M");
    macro.lines = lines;
    TAperture a;
    a.kind = cutils::apMacro;
    a.macro_name = "M";
    // The inner assignment takes the moved vector first and the outer one copies it, so both
    // members hold the values.
    a.parameters = a.variables = std::move(parameters);
    // Callers that pass no result pointer notice a failure only through the polygons they expect.
    const bool ok = TGerber274x::InstantiateMacro(a, macro);
    if (result)
        *result = ok;
    return a;
}

// Each line adds one polygon in order, so index 0 is the circle and index 5 the regular polygon.
// The parameter 1.0 is the diameter $1 of the circle, hence the radius 0.5.
TEST(GerberMacroPrimitives, CircleLinesOutlineAndPolygon) {
    const TAperture a = instantiate({"1,1,$1,0.5,0", "20,1,0.2,0,0,1,0,90", "21,0,2,1,0,0,0",
                                     "22,1,1,2,0,0,0", "4,1,3,0,0,1,0,1,1,0,0,0", "5,1,8,0,0,2,0"},
                                    {1.0});
    ASSERT_EQ(a.polygons.size(), 6u);
    // circle: one arc vertex about (0.5, 0)
    EXPECT_DOUBLE_EQ(a.polygons[0].points[0].x, 0.5);
    EXPECT_DOUBLE_EQ(a.polygons[0].points[0].radius, 0.5);
    EXPECT_DOUBLE_EQ(a.polygons[0].points[0].end_angle, 2 * kPi);
    // vector line from (0,0) to (1,0), width 0.2, turned a quarter: corners along y
    const auto& line = a.polygons[1].points;
    ASSERT_EQ(line.size(), 5u);
    // The corner lies half the width, 0.1, below the start point; a quarter turn about the origin
    // takes (0, -0.1) to (0.1, 0) and (1, -0.1) to (0.1, 1).
    EXPECT_NEAR(line[0].x, 0.1, 1e-12);
    EXPECT_NEAR(line[0].y, 0.0, 1e-12);
    EXPECT_NEAR(line[1].x, 0.1, 1e-12);
    EXPECT_NEAR(line[1].y, 1.0, 1e-12);
    // centre line, clear
    EXPECT_FALSE(a.polygons[2].exposure);
    // A 2 by 1 rectangle centred on the origin begins at minus half its width and height.
    EXPECT_DOUBLE_EQ(a.polygons[2].points[0].x, -1.0);
    EXPECT_DOUBLE_EQ(a.polygons[2].points[0].y, -0.5);
    // lower-left line
    EXPECT_DOUBLE_EQ(a.polygons[3].points[2].x, 1.0);
    EXPECT_DOUBLE_EQ(a.polygons[3].points[2].y, 2.0);
    // outline: three corners, the closing one not repeated
    EXPECT_EQ(a.polygons[4].points.size(), 3u);
    // regular polygon of eight corners (the format allows up to twelve)
    EXPECT_EQ(a.polygons[5].points.size(), 8u);
    EXPECT_DOUBLE_EQ(a.polygons[5].points[0].x, 1.0);
}

TEST(GerberMacroPrimitives, VariablesMoireAndThermal) {
    // $4 becomes 2.0 * 0.75 = 1.5, a diameter, so the radius is 0.75. The assignment line adds no
    // polygon and leaves the parameters as they were.
    const TAperture v = instantiate({"$4=$1x0.75", "1,1,$4,0,0"}, {2.0});
    ASSERT_EQ(v.polygons.size(), 1u);
    EXPECT_DOUBLE_EQ(v.polygons[0].points[0].radius, 0.75);
    EXPECT_EQ(v.parameters, (std::vector<double>{2.0}));

    // Rings 0.5 thick with gaps of 0.5 go inwards from radius 2. Each ring is a dark disc with a
    // clear one on top: 2.0 and 1.5, then 1.0 and 0.5. A third ring would start at radius 0, so
    // only two of the four allowed are drawn, followed by the two bars of the cross.
    const TAperture moire = instantiate({"6,0,0,4,0.5,0.5,4,0.1,5,0"}, {});
    ASSERT_EQ(moire.polygons.size(), 6u);
    const bool expected[] = {true, false, true, false, true, true};
    const double radii[] = {2.0, 1.5, 1.0, 0.5};
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(moire.polygons[k].exposure, expected[k]) << k;
    for (int k = 0; k < 4; ++k)
        EXPECT_DOUBLE_EQ(moire.polygons[k].points[0].radius, radii[k]) << k;

    const TAperture thermal = instantiate({"7,0,0,2,1,0.2,0"}, {});
    ASSERT_EQ(thermal.polygons.size(), 4u);
    const auto& q = thermal.polygons[0].points;
    ASSERT_EQ(q.size(), 2u);
    EXPECT_DOUBLE_EQ(q[0].radius, 1.0);
    // Each quarter starts where the edge of the gap meets the outer circle: half the gap, 0.1,
    // over the radius 1.
    EXPECT_NEAR(q[0].start_angle, std::asin(0.1), 1e-12);
    EXPECT_DOUBLE_EQ(q[1].radius, 0.5);
    EXPECT_GT(q[1].start_angle, q[1].end_angle); // inner arc runs back
}

TEST(GerberMacroPrimitives, FailingPrimitivesStopTheInstantiation) {
    bool ok = true;
    // The gap of 0.2 is wider than the inner diameter of 0.1, so the quarters cannot be formed.
    // The circle before it is kept and the one after it is not drawn, which leaves one polygon.
    const TAperture thermal = instantiate({"1,1,1,0,0", "7,0,0,2,0.1,0.2,0", "1,1,1,0,0"}, {}, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(thermal.polygons.size(), 1u);
    // Thirteen corners exceed the limit of twelve; the next two calls use an unknown primitive and
    // an invalid exposure.
    instantiate({"5,1,13,0,0,1,0"}, {}, &ok);
    EXPECT_FALSE(ok);
    instantiate({"8,1,1"}, {}, &ok);
    EXPECT_FALSE(ok);
    instantiate({"1,5,1,0,0"}, {}, &ok);
    EXPECT_FALSE(ok);
    // Exposure 2 flips the current state, which starts as on: the first circle becomes clear and
    // the second dark again.
    const TAperture toggled = instantiate({"1,2,1,0,0", "1,2,1,0,0"}, {}, &ok);
    EXPECT_TRUE(ok);
    EXPECT_FALSE(toggled.polygons[0].exposure);
    EXPECT_TRUE(toggled.polygons[1].exposure);
}

TEST(GerberMacroScaling, ConstantsAreScaledAndParametersWrapped) {
    // Only lengths are scaled; the primitive number, exposure, point count and rotation stay.
    // Expressions go into brackets so that the factor applies to the whole of a sum. Assignments
    // are left alone because the primitive that uses the variable scales it.
    struct Case {
        const char* line;
        const char* scaled;
    } cases[] = {
        {"1,1,0.1,0.2,0.3", "1,1,2.54,5.08,7.62"},
        {"21,1,$1,$2,0,0,45", "21,1,($1)x25.4,($2)x25.4,0,0,45"},
        {"4,1,2,0,0,1,0,0,0,30", "4,1,2,0,0,25.4,0,0,0,30"},
        {"$4=$1x2", "$4=$1x2"},
        {"0 comment", "0 comment"},
    };
    for (const Case& c : cases) {
        std::string out;
        ASSERT_TRUE(TGerber274x::ScaleMacroLine(c.line, out, 25.4)) << c.line;
        EXPECT_EQ(out, c.scaled) << c.line;
    }
    std::string out;
    EXPECT_FALSE(TGerber274x::ScaleMacroLine("", out, 25.4));
    EXPECT_FALSE(TGerber274x::ScaleMacroLine("9,1,2", out, 25.4));
    // The scaled line draws the same shape in the new unit.
    const TAperture inch = instantiate({"21,1,$1,$2,0,0,0"}, {0.1, 0.2});
    std::string scaled;
    ASSERT_TRUE(TGerber274x::ScaleMacroLine("21,1,$1,$2,0,0,0", scaled, 25.4));
    // The parameters stay in the old unit, since the factor now sits in the line itself: the
    // corner at -0.05 moves to -1.27.
    const TAperture mm = instantiate({scaled}, {0.1, 0.2});
    EXPECT_NEAR(mm.polygons[0].points[0].x, inch.polygons[0].points[0].x * 25.4, 1e-12);
}

} // namespace
