// The RS-274X writer: blocks made from paths, the lines of the file, aperture renumbering, and
// a written layer read back.

#include "gerber_figures.h"
#include "gerber_test_support.h"

#include "Utils/gerber274x.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

namespace {

using cutils::TAperture;
using cutils::TGerber274x;
using cutils::TutilsPath;
using cutils::TutilsVertex;

constexpr double kPi = 3.141592653589793;

// Holes, second size and macro data keep their defaults, so a definition made from this holds just
// a number and a diameter.
TAperture circle(int number, double d) {
    TAperture a;
    a.number = number;
    a.kind = cutils::apCircle;
    a.size1 = d;
    return a;
}

// The constructor has no argument for the kind, so it is set afterwards. In these tests kind 5
// comes out as draws, kind 2 as a flash at its one vertex, and kind 12 as a G36/G37 region.
TutilsPath path(int kind, bool positive, bool closed, bool filled,
                std::vector<TutilsVertex> vertices) {
    TutilsPath p(positive, closed, filled, vertices);
    p.kind = kind;
    return p;
}

// The lines after the image parameters and the aperture definitions.
std::vector<std::string> body(TGerber274x& set) {
    // Relies on the writer closing its header with "G75*" and the file with one last line, "M02*".
    // Both are cut off, so a test compares just the lines its paths gave. The arguments 0, 0 leave
    // the coordinates unshifted.
    std::vector<std::string> lines;
    set.MakeLines(0, 0, lines);
    const auto g75 = std::find(lines.begin(), lines.end(), "G75*");
    return std::vector<std::string>(g75 + 1, lines.end() - 1);
}

class GerberWriter : public ::testing::Test {
protected:
    // Gives each test a millimetre format and two apertures. A path names its aperture by place in
    // this table, not by D number: 0 selects D10, 1 selects D11, and the regions pass -1.
    GerberWriter() {
        cutils::TGerber274Param param;
        param.inch = false;
        // Three decimals make a coordinate a count of thousandths: 4.5 is written as 4500. The
        // digits before the point keep their default, which the header test sees as the 4 in
        // "X43".
        param.x_dec_digits = param.y_dec_digits = 3;
        param.title = "copper.gbr";
        set.SetParam(param);
        set.SetApertures({circle(10, 0.2), circle(11, 0.5)});
    }
    TGerber274x set;
};

TEST_F(GerberWriter, HeaderFormatAndImageLines) {
    std::vector<std::string> lines;
    set.MakeLines(0, 0, lines);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], "G04 copper.gbr *");
    EXPECT_EQ(lines[1], "G04 ------------------ Header Informations *");
    // The rest of this line is the time of writing, so just its start can be compared.
    EXPECT_EQ(lines[2].rfind("G04 File Created at ", 0), 0u);
    EXPECT_EQ(lines[4], "%FSLAX43Y43*%");
    EXPECT_EQ(lines[5], "%MOMM*%");
    EXPECT_EQ(lines[6], "%IR0*IPPOS*OFA0.00000B0.00000*MIA0B0*SFA1.00000B1.00000*%");
    EXPECT_EQ(lines.back(), "M02*");
}

TEST_F(GerberWriter, PolylineOfThreeCorners) {
    // Coordinates are modal: the second corner keeps Y2000 and writes X alone, the third keeps
    // X3000 and writes Y alone.
    set.SetLineData({{0, false, path(5, true, false, false, {{1, 2}, {3, 2}, {3, 4.5}})}}, "");
    EXPECT_EQ(body(set), (std::vector<std::string>{"%LPD*%", "G54D10*", "G01X1000Y2000D02*",
                                                   "X3000D01*", "Y4500D01*"}));
}

TEST_F(GerberWriter, RepeatedCornerIsDropped) {
    // The repeated corner would otherwise be a draw of no length between the move and X3000.
    set.SetLineData({{0, false, path(5, true, false, false, {{1, 2}, {1, 2}, {3, 2}})}}, "");
    EXPECT_EQ(body(set),
              (std::vector<std::string>{"%LPD*%", "G54D10*", "G01X1000Y2000D02*", "X3000D01*"}));
}

TEST_F(GerberWriter, ArcVertexAfterACornerAndAFullCircle) {
    // The first arc has centre (10, 10) and radius 5 and starts at angle 0, which is the corner
    // (15, 10), so no joining line is written. I-5000 J0000 leads from that start to the centre.
    // The second path starts and ends at (1, 0), which under G75 is a full circle. G01 comes back
    // after an arc, or the next draw would still be read as one.
    set.SetLineData(
        {{0, false,
          path(5, true, false, false, {{15, 10}, TutilsVertex(10, 10, 5, 0, kPi / 2), {0, 15}})},
         {0, false, path(5, true, false, false, {TutilsVertex(0, 0, 1, 0, 2 * kPi)})}},
        "");
    const std::vector<std::string> lines = body(set);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"%LPD*%", "G54D10*", "G01X15000Y10000D02*",
                                        "G03X10000Y15000I-5000J0000D01*", "G01X0000D01*",
                                        "G01X1000Y0000D02*", "G03X1000Y0000I-1000J0000D01*"}));
}

TEST_F(GerberWriter, RegionsAndPolarity) {
    // The region selects D0 and repeats its first corner to close the outline. The last path is
    // negative, so %LPC*% has to stand before its flash, and its aperture is selected anew after
    // the region.
    set.SetLineData({{0, false, path(2, true, false, false, {{1, 1}})},
                     {-1, false, path(12, true, true, true, {{0, 0}, {1, 0}, {1, 1}})},
                     {1, false, path(2, false, false, false, {{2, 2}})}},
                    "");
    EXPECT_EQ(body(set), (std::vector<std::string>{
                             "%LPD*%", "G54D10*", "G01X1000Y1000D03*", "G54D0*", "G36*",
                             "G01X0000Y0000D02*", "X1000D01*", "Y1000D01*", "X0000Y0000D01*",
                             "G37*", "%LPC*%", "G54D11*", "G01X2000Y2000D03*"}));
}

TEST_F(GerberWriter, HelpersPrintTheLinesOneThreadPrints) {
    // Tracks, arcs, flashes and regions of both polarities with both apertures, seeded: some
    // 60 000 blocks, the aperture selections between them included.
    std::vector<cutils::TGeomStructure1> paths;
    // A fixed seed gives the same paths on every run, so a difference can be reproduced.
    std::uint64_t seed = 12345;
    const auto next = [&seed](double span) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        // The shift leaves 53 bits and the divisor is 2 to the 53rd, so the result lies from 0 up
        // to, but not including, span.
        return span * static_cast<double>(seed >> 11) / 9007199254740992.0;
    };
    for (int k = 0; k < 12000; ++k) {
        const double x = next(80.0) - 10.0, y = next(60.0);
        switch (k % 4) {
        case 0:
            paths.push_back({k % 3 == 0 ? 0 : 1, false,
                             path(5, true, false, false, {{x, y}, {x + next(3), y}, {x, y + 1}})});
            break;
        case 1:
            // The first corner is the arc's start at angle 0, two units right of its centre, so
            // the arc joins the track without a gap.
            paths.push_back({0, false,
                             path(5, true, false, false,
                                  {{x + 2, y}, TutilsVertex(x, y, 2, 0, next(3)), {x, y - 2}})});
            break;
        case 2:
            // Here k is 2, 6, 10 and so on; k % 8 is 2 for every other one, which makes half of
            // the flashes negative and forces polarity changes between the blocks.
            paths.push_back({1, false, path(2, k % 8 != 2, false, false, {{x, y}})});
            break;
        default:
            paths.push_back(
                {-1, false, path(12, true, true, true, {{x, y}, {x + 1, y}, {x + 1, y + 1}})});
        }
    }
    set.SetLineData(paths, "");
    std::vector<std::string> alone, shared;
    // Both calls print the same layer with the same offset; the last argument alone differs, 0
    // against 5 helpers.
    set.MakeLines(1.5, -2.25, alone, 0);
    set.MakeLines(1.5, -2.25, shared, 5);
    // Guards the comparison below: two short or empty results would also be equal.
    ASSERT_GT(alone.size(), 50000u);
    ASSERT_EQ(alone.size(), shared.size());
    for (std::size_t k = 0; k < alone.size(); ++k)
        if (alone[k].rfind("G04 File Created at ", 0) != 0) { // the clock's second may turn
            ASSERT_EQ(alone[k], shared[k]) << k;
        }
}

TEST_F(GerberWriter, FlashWithoutApertureIsRefusedAndAddsNothing) {
    // This set has no aperture table, so index 0 names nothing. The refusal must come before a
    // layer record is added, or a half-made layer would stay behind.
    TGerber274x bare;
    EXPECT_THROW(bare.SetLineData({{0, false, path(2, true, false, false, {{1, 1}})}}, "L"),
                 std::runtime_error);
    EXPECT_TRUE(bare.Layers().empty());
}

TEST_F(GerberWriter, AperturesBelowTenAreRenumbered) {
    TGerber274x s;
    s.SetParam(set.Param());
    // D codes below 10 are not aperture numbers in the format, so D1 and D2 move to D10 and D11.
    // The third aperture already has number 10, but no path uses it: its definition is left out
    // and the numbers do not clash.
    s.SetApertures({circle(1, 0.1), circle(2, 0.2), circle(10, 0.3)});
    s.SetLineData({{0, false, path(2, true, false, false, {{1, 1}})},
                   {1, false, path(2, true, false, false, {{2, 2}})}},
                  "");
    std::vector<std::string> lines;
    s.MakeLines(0, 0, lines);
    std::vector<std::string> defined;
    for (const std::string& l : lines)
        if (l.rfind("%ADD", 0) == 0)
            defined.push_back(l);
    EXPECT_EQ(defined, (std::vector<std::string>{"%ADD10C,0.1000*%", "%ADD11C,0.2000*%"}));
    // A second writing must find the numbers settled and give two definitions again, neither more
    // nor fewer.
    std::vector<std::string> again;
    s.MakeLines(0, 0, again);
    EXPECT_EQ(std::count_if(again.begin(), again.end(),
                            [](const std::string& l) { return l.rfind("%ADD", 0) == 0; }),
              2);
}

TEST_F(GerberWriter, OffsetsAreAddedInFileUnits) {
    cutils::TGerber274Param inch = set.Param();
    inch.inch = true;
    inch.x_int_digits = inch.y_int_digits = 2;
    inch.x_dec_digits = inch.y_dec_digits = 4;
    set.SetParam(inch);
    // This length is one inch by the factor 0.0393701. With the offset of 1, also an inch, X is 2
    // inches, or 20000 at four decimals; an offset taken as millimetres would give about 10394.
    // Zero is padded to one digit more than the decimals, hence Y00000.
    set.SetLineData({{0, false, path(2, true, false, false, {{25.39998628, 0}})}}, "");
    std::ostringstream out;
    EXPECT_EQ(set.WriteLines(1, 0, out), 1);
    EXPECT_NE(out.str().find("G01X20000Y00000D03*"), std::string::npos) << out.str();
}

// The "%ADD" lines of the apertures, each flashed once, in a format block of the unit.
std::vector<std::string> definitions(const std::vector<TAperture>& apertures, bool inch,
                                     const cutils::macro_table& macros = {}) {
    // Path k flashes aperture k, because an aperture that no path uses gets no definition line.
    TGerber274x s;
    cutils::TGerber274Param param;
    param.inch = inch;
    s.SetParam(param);
    s.SetApertures(apertures);
    s.SetMacros(macros);
    std::vector<cutils::TGeomStructure1> flashes;
    for (std::size_t k = 0; k < apertures.size(); ++k)
        flashes.push_back({static_cast<int>(k), false, path(2, true, false, false, {{1, 1}})});
    s.SetLineData(flashes, "");
    std::vector<std::string> lines, out;
    s.MakeLines(0, 0, lines);
    // Macro primitives are the lines that begin with a digit; coordinate blocks begin with a
    // letter and drop out.
    for (const std::string& l : lines)
        if (l.rfind("%ADD", 0) == 0 || l.rfind("%AM", 0) == 0 ||
            (!l.empty() && l[0] >= '0' && l[0] <= '9'))
            out.push_back(l);
    return out;
}

// For a polygon size2 carries the rotation, not a length. One hole value gives a round hole, two
// give a rectangular one, and zeros leave the hole out of the definition.
TAperture shape(int number, int kind, double size1, double size2, double hole1, double hole2,
                int vertices = 0) {
    TAperture a;
    a.number = number;
    a.kind = kind;
    a.size1 = size1;
    a.size2 = size2;
    a.hole1 = hole1;
    a.hole2 = hole2;
    a.vertices = vertices;
    return a;
}

TEST(GerberWriterApertures, HolesAreWrittenAndReadBack) {
    const std::vector<TAperture> apertures = {
        shape(10, cutils::apCircle, 1.0, 0, 0.4, 0),
        shape(11, cutils::apRectangle, 1.2, 0.8, 0.3, 0),
        shape(12, cutils::apOblong, 1.6, 0.8, 0.4, 0),
        shape(13, cutils::apPolygon, 1.4, 30, 0.5, 0, 6),
        shape(14, cutils::apRectangle, 1.5, 1.5, 0.6, 0.4),
        shape(15, cutils::apCircle, 0.5, 0, 0, 0),
    };
    const std::vector<std::string> lines = definitions(apertures, false);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "%ADD10C,1.0000X0.4000*%", "%ADD11R,1.2000X0.8000X0.3000*%",
                         "%ADD12O,1.6000X0.8000X0.4000*%", "%ADD13P,1.4000X6X30.0000X0.5000*%",
                         "%ADD14R,1.5000X1.5000X0.6000X0.4000*%", "%ADD15C,0.5000*%"}));
    // The reader gives the same holes back.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        TAperture read;
        // Takes off "%AD" in front and "*%" behind, five characters in all: "%ADD15C,0.5000*%"
        // becomes "D15C,0.5000", the form the parser takes.
        const std::string value = lines[k].substr(3, lines[k].size() - 5);
        ASSERT_TRUE(TGerber274x::ParseApertureDefinition(value, read)) << value;
        EXPECT_DOUBLE_EQ(read.hole1, apertures[k].hole1) << value;
        EXPECT_DOUBLE_EQ(read.hole2, apertures[k].hole2) << value;
    }
    // In inch the holes are divided like the sizes.
    EXPECT_EQ(definitions({shape(10, cutils::apCircle, 25.39998628, 0, 2.539998628, 0)}, true),
              std::vector<std::string>{"%ADD10C,1.0000X0.1000*%"});
}

TEST(GerberWriterApertures, InchOutputWritesTheMacroBodiesInInch) {
    TAperture box;
    box.number = 20;
    box.kind = cutils::apMacro;
    box.macro_name = "BOX";
    // Both lists get the same values, $1 = 2.54 and $2 = 1.27.
    box.parameters = box.variables = {2.54, 1.27};
    cutils::TGBMacroAperture macro("BOX");
    // One primitive takes its lengths from the parameters and the other has a plain number, so
    // both ways of converting are covered. In inch $1 is multiplied in the body, 2.54 x 0.0393701
    // = 0.1, while 0.508 is written as 0.02; exposure and rotation are no lengths and stay.
    // Dividing the parameters as well would shrink the pad twice.
    macro.lines = {"21,1,$1,$2,0,0,0", "1,0,0.508,0,0"};
    // Millimetres: the body and the parameters as the document holds them.
    EXPECT_EQ(definitions({box}, false, {macro}),
              (std::vector<std::string>{"%AMBOX*", "21,1,$1,$2,0,0,0*", "1,0,0.508,0,0*%",
                                        "%ADD20BOX,2.54X1.27*%"}));
    // Inch: the lengths of the body divided by the inch factor, the parameters as they stand
    // (the body converts them), so the pad keeps its size.
    EXPECT_EQ(definitions({box}, true, {macro}),
              (std::vector<std::string>{"%AMBOX*", "21,1,($1)x0.0393701,($2)x0.0393701,0,0,0*",
                                        "1,0,0.02,0,0*%", "%ADD20BOX,2.54X1.27*%"}));
}

} // namespace
