// The texts of Gerber block codes, both ways, and the points and box of a list of blocks.

#include "Utils/gerber_code_names.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using cutils::GerberDCodeName;
using cutils::GerberGCodeName;

TEST(GerberCodeNames, EveryGCodeIndexHasItsText) {
    const char* const texts[] = {"",    "%",   "G00", "G01", "G02", "G03", "G04", "G10",
                                 "G11", "G12", "G13", "G17", "G36", "G37", "G54", "G55",
                                 "G70", "G71", "G74", "G75", "G90", "G91", "G95"};
    for (unsigned index = 0; index < std::size(texts); ++index)
        EXPECT_EQ(GerberGCodeName(index), texts[index]) << index;
    EXPECT_EQ(GerberGCodeName(cutils::gkParameter), "%");
    EXPECT_EQ(GerberGCodeName(cutils::gkG36), "G36");
    for (unsigned index : {23u, 99u, ~0u})
        EXPECT_EQ(GerberGCodeName(index), "GXX") << index;
}

TEST(GerberCodeNames, EveryDCodeIndexHasItsText) {
    const char* const texts[] = {"", "D01", "D02", "D03", "D06"};
    for (unsigned index = 0; index < std::size(texts); ++index)
        EXPECT_EQ(GerberDCodeName(index), texts[index]) << index;
    for (unsigned index : {5u, 10u, ~0u})
        EXPECT_EQ(GerberDCodeName(index), "DXX") << index;
}

TEST(GerberCodeNames, DCodeTextsParseExactly) {
    const struct {
        const char* text;
        unsigned index;
    } cases[] = {{"D01", 1}, {"D1", 1}, {"D02", 2},  {"D2", 2},   {"D03", 3}, {"D3", 3},
                 {"D06", 4}, {"D6", 4}, {"d01", 0},  {"D001", 0}, {"D04", 0}, {"D5", 0},
                 {"", 0},    {"D", 0},  {"D01 ", 0}, {"D10", 0}};
    for (const auto& c : cases) {
        unsigned index = 77;
        cutils::ParseGerberDCode(c.text, index);
        EXPECT_EQ(index, c.index) << '"' << c.text << '"';
    }
    // Parsed and named again, the codes come back in their long form.
    for (unsigned index = 1; index <= 4; ++index) {
        unsigned back = 0;
        cutils::ParseGerberDCode(GerberDCodeName(index), back);
        EXPECT_EQ(back, index);
    }
}

cutils::TGerberData block(double x, double y) {
    cutils::TGerberData data;
    data.x = x;
    data.y = y;
    return data;
}

TEST(GerberDataExtents, PointsInListOrderAndTheirBox) {
    std::vector<usrcl::geometric::dpoint2> points = {{9, 9}, {8, 8}, {7, 7}, {6, 6}, {5, 5}};
    const std::vector<cutils::TGerberData> blocks = {block(2, -1), block(-3, 4), block(5, 0.5),
                                                     block(2, -1)};
    const usrcl::geometric::drect2 box = cutils::GerberDataExtents(blocks, points);
    ASSERT_EQ(points.size(), 4u);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(points[i].x(), blocks[i].x) << i;
        EXPECT_EQ(points[i].y(), blocks[i].y) << i;
    }
    EXPECT_EQ(box, usrcl::geometric::drect2(-3, -1, 5, 4));

    // One block: its point is the whole box.
    EXPECT_EQ(cutils::GerberDataExtents({block(1.5, 2.5)}, points),
              usrcl::geometric::drect2(1.5, 2.5, 1.5, 2.5));
    EXPECT_EQ(points.size(), 1u);
}

TEST(GerberDataExtents, AnEmptyListGivesNoPointsAndTheZeroBox) {
    std::vector<usrcl::geometric::dpoint2> points = {{1, 1}};
    EXPECT_EQ(cutils::GerberDataExtents({}, points), usrcl::geometric::drect2(0, 0, 0, 0));
    EXPECT_TRUE(points.empty());
}

} // namespace
