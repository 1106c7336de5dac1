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

TAperture circle(int number, double d) {
    TAperture a;
    a.number = number;
    a.kind = cutils::apCircle;
    a.size1 = d;
    return a;
}

TutilsPath path(int kind, bool positive, bool closed, bool filled,
                std::vector<TutilsVertex> vertices) {
    TutilsPath p(positive, closed, filled, vertices);
    p.kind = kind;
    return p;
}

// The lines after the image parameters and the aperture definitions.
std::vector<std::string> body(TGerber274x& set) {
    std::vector<std::string> lines;
    set.MakeLines(0, 0, lines);
    const auto g75 = std::find(lines.begin(), lines.end(), "G75*");
    return std::vector<std::string>(g75 + 1, lines.end() - 1);
}

class GerberWriter : public ::testing::Test {
protected:
    GerberWriter() {
        cutils::TGerber274Param param;
        param.inch = false;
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
    EXPECT_EQ(lines[2].rfind("G04 File Created at ", 0), 0u);
    EXPECT_EQ(lines[4], "%FSLAX43Y43*%");
    EXPECT_EQ(lines[5], "%MOMM*%");
    EXPECT_EQ(lines[6], "%IR0*IPPOS*OFA0.00000B0.00000*MIA0B0*SFA1.00000B1.00000*%");
    EXPECT_EQ(lines.back(), "M02*");
}

TEST_F(GerberWriter, PolylineOfThreeCorners) {
    set.SetLineData({{0, false, path(5, true, false, false, {{1, 2}, {3, 2}, {3, 4.5}})}}, "");
    EXPECT_EQ(body(set), (std::vector<std::string>{"%LPD*%", "G54D10*", "G01X1000Y2000D02*",
                                                   "X3000D01*", "Y4500D01*"}));
}

TEST_F(GerberWriter, RepeatedCornerIsDropped) {
    set.SetLineData({{0, false, path(5, true, false, false, {{1, 2}, {1, 2}, {3, 2}})}}, "");
    EXPECT_EQ(body(set),
              (std::vector<std::string>{"%LPD*%", "G54D10*", "G01X1000Y2000D02*", "X3000D01*"}));
}

TEST_F(GerberWriter, ArcVertexAfterACornerAndAFullCircle) {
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
    set.SetLineData({{0, false, path(2, true, false, false, {{1, 1}})},
                     {-1, false, path(12, true, true, true, {{0, 0}, {1, 0}, {1, 1}})},
                     {1, false, path(2, false, false, false, {{2, 2}})}},
                    "");
    EXPECT_EQ(body(set), (std::vector<std::string>{
                             "%LPD*%", "G54D10*", "G01X1000Y1000D03*", "G54D0*", "G36*",
                             "G01X0000Y0000D02*", "X1000D01*", "Y1000D01*", "X0000Y0000D01*",
                             "G37*", "%LPC*%", "G54D11*", "G01X2000Y2000D03*"}));
}

TEST_F(GerberWriter, FlashWithoutApertureIsRefusedAndAddsNothing) {
    TGerber274x bare;
    EXPECT_THROW(bare.SetLineData({{0, false, path(2, true, false, false, {{1, 1}})}}, "L"),
                 std::runtime_error);
    EXPECT_TRUE(bare.Layers().empty());
}

TEST_F(GerberWriter, AperturesBelowTenAreRenumbered) {
    TGerber274x s;
    s.SetParam(set.Param());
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
    set.SetLineData({{0, false, path(2, true, false, false, {{25.39998628, 0}})}}, "");
    std::ostringstream out;
    EXPECT_EQ(set.WriteLines(1, 0, out), 1);
    EXPECT_NE(out.str().find("G01X20000Y00000D03*"), std::string::npos) << out.str();
}

} // namespace
