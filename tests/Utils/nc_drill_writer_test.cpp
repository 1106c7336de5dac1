// The drill writer: hit records from flash paths, the program's lines, and files that read
// back to the same holes in every number form the writer knows.

#include "drill_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

namespace {

using cutils::TGeomStructure1;
using cutils::TutilsPath;
using cutils::TutilsVertex;

// Scale handed to the reader for inch forms, and also used to turn the inch tolerance into
// millimetres, so both sides of the comparison share one factor.
constexpr double kMillimetresPerInch = 25.39998628;

// The aperture is a position in the list given to SetTools, not a tool number. Of the kinds used
// here, 2 yields a hole per vertex, 17 yields none, and 5 yields none but still selects the tool.
TGeomStructure1 path(int aperture, int kind, std::vector<TutilsVertex> vertices) {
    TutilsPath p;
    p.kind = kind;
    p.vertices = std::move(vertices);
    return TGeomStructure1(aperture, false, p);
}

cutils::TAperture tool(int number, double diameter) {
    cutils::TAperture a;
    a.number = number;
    a.kind = cutils::apCircle;
    a.size1 = diameter;
    return a;
}

// A failed write is recorded without stopping the test, so the caller still compares whatever text
// was produced.
std::string written(const cutils::TNCDrill& drill) {
    std::ostringstream out;
    EXPECT_TRUE(drill.WriteLines(out));
    return out.str();
}

TEST(DrillWriter, WritesToolBlocksOfDrillCycles) {
    cutils::TNCDrill drill;
    drill.SetTools({tool(1, 0.8), tool(100, 1.0)});
    drill.Param().inch = false;
    drill.SetLineData({path(0, 2, {{1.5, 2}}), path(0, 2, {{10, 0.25}}),
                       path(0, 17, {{3, 3}}), // a circle is no hole
                       path(1, 2, {{-0.5, 0}, {7, 8}})});
    // The count is of vertices, not paths: one, one and two from the three paths of kind 2.
    ASSERT_EQ(drill.Statements().size(), 4u);
    const cutils::TDrillData& first = drill.Statements()[0];
    EXPECT_STREQ(first.x_text, "1.500000");
    EXPECT_EQ(first.tool, 1);
    EXPECT_EQ(first.hit_kind, 0);
    // Distance from the origin: the root of 1.5 * 1.5 + 2 * 2 is 2.5.
    EXPECT_DOUBLE_EQ(first.distance, 2.5);
    // With the default digits, coordinates are thousandths padded to at least four digits, so 0.25
    // becomes 0250 and -0.5 becomes -0500. The second path shares the first one's tool and opens
    // no new block; aperture 1 picks T100.
    EXPECT_EQ(written(drill), "%\nG90\nT01\nG81\nX1500Y2000\nX10000Y0250\nT100\nG81\n"
                              "X-0500Y0000\nX7000Y8000\nG80\nX0Y0\nT00\nM02\n");

    // Asterisk line ends, inch values, and the tool cancel left out.
    drill.Param().reserved_flag_a = false;
    drill.Param().inch = true;
    drill.Param().tool_cancel = 1;
    drill.Param().x_dec_digits = 4;
    drill.Param().y_dec_digits = 2;
    // Units and digits are applied on writing, so the changed parameters need no second
    // SetLineData. 1.5 mm is 0.05906 inch, written 00591 with four decimals; 2 mm is 0.0787 inch,
    // written 008 with two.
    const std::string inch = written(drill);
    EXPECT_EQ(inch.find('\n'), std::string::npos);
    EXPECT_EQ(inch.substr(0, 25), "%*G90*T01*G81*X00591Y008*");
    EXPECT_EQ(inch.substr(inch.size() - 13), "G80*X0Y0*M02*");
}

TEST(DrillWriter, AFlashBeforeAnyToolIsRefusedWholly) {
    cutils::TNCDrill drill;
    drill.SetTools({tool(1, 0.8)});
    // No tool has been selected yet, so an index outside the list has nothing to fall back on.
    EXPECT_THROW(drill.SetLineData({path(5, 2, {{1, 1}})}), std::runtime_error);
    EXPECT_TRUE(drill.Statements().empty());
    try {
        drill.SetLineData({path(0, 5, {{0, 0}, {1, 1}}), path(-1, 2, {{1, 1}})});
    } catch (const std::runtime_error& e) {
        ADD_FAILURE() << e.what(); // the polyline named tool 1 for the flash after it
    }
    // The single statement is the flash; the polyline's two vertices add none.
    EXPECT_EQ(drill.Statements().size(), 1u);
    cutils::TNCDrill fresh;
    fresh.SetTools({tool(1, 0.8)});
    try {
        fresh.SetLineData({path(0, 2, {{1, 1}}), path(9, 2, {{2, 2}})});
    } catch (const std::runtime_error&) {
        ADD_FAILURE() << "a later unknown aperture reuses the tool before it";
    }
    EXPECT_EQ(fresh.Statements().back().tool, 1);

    cutils::TNCDrill none;
    try {
        // With no tools set, even index 0 is out of range.
        none.SetLineData({path(0, 2, {{1, 1}})});
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "TNCDrill::SetLineData() : elligal aperture index");
    }
}

// Holes written in one form and read back with that form's number format.
TEST(DrillWriter, WrittenFilesReadBackToTheSameHoles) {
    // The values include negatives, three integer digits, and -0.001, which rounds to zero in the
    // coarser forms.
    const std::vector<TutilsVertex> holes = {
        {1.5, 2}, {10, 0.25}, {-3.175, 120.65}, {250.123, -0.001}, {0, 0.5}};
    struct Form {
        bool inch;
        int decimals;
        bool line_feed;
    };
    const Form forms[] = {
        {false, 3, true}, {false, 4, false}, {true, 4, true}, {true, 5, false}, {false, 2, true}};
    for (const Form& form : forms) {
        cutils::TNCDrill out;
        out.SetTools({tool(1, 0.8), tool(2, 1.2)});
        out.Param().inch = form.inch;
        out.Param().x_dec_digits = out.Param().y_dec_digits = form.decimals;
        out.Param().reserved_flag_a = form.line_feed;
        // Tool 1 is used again after tool 2, which must give a third group rather than extend the
        // first.
        out.SetLineData({path(0, 2, {holes[0], holes[1]}), path(1, 2, {holes[2]}),
                         path(0, 2, {holes[3], holes[4]})});

        drill_testing::LoadedDrill in;
        ASSERT_TRUE(in.load(written(out)));
        cutils::TDrillParam param = in.drill.Param();
        EXPECT_TRUE(param.fs_given); // G90
        // The digit counts and the unit are set by hand to match the writer, before the positions
        // are asked for. Digits are counted from the right: 1500 with three decimals is 1.5.
        param.zero_omission = cutils::kLeadingZerosOmitted;
        param.x_dec_digits = param.y_dec_digits = form.decimals;
        param.inch = form.inch;
        in.drill.SetParam(param);
        std::vector<std::vector<cutils::TDrillPoint>> groups;
        std::vector<int> tools;
        in.drill.GetHitPositionsByTool(form.inch ? kMillimetresPerInch : 1.0, groups, tools);

        ASSERT_EQ(groups.size(), 3u) << form.decimals;
        const std::vector<std::size_t> sizes = {2, 1, 2};
        // Rounding moves a coordinate by at most half a unit of the last decimal: 0.0005 mm for
        // three decimals, or 0.00005 inch, about 0.00127 mm, for four inch decimals.
        double resolution = 0.5;
        for (int i = 0; i < form.decimals; ++i)
            resolution /= 10;
        if (form.inch)
            resolution *= kMillimetresPerInch;
        // k runs on across the groups, so the loop also checks that the holes come back in the
        // order written.
        std::size_t k = 0;
        for (std::size_t g = 0; g < groups.size(); ++g) {
            ASSERT_EQ(groups[g].size(), sizes[g]);
            for (const cutils::TDrillPoint& p : groups[g]) {
                EXPECT_NEAR(p.x(), holes[k].x, resolution + 1e-9) << k;
                EXPECT_NEAR(p.y(), holes[k].y, resolution + 1e-9) << k;
                ++k;
            }
        }
        // tools holds positions in Tools(), not tool numbers.
        EXPECT_EQ(in.drill.Tools()[static_cast<std::size_t>(tools[1])].number, 2);
    }
}

} // namespace
