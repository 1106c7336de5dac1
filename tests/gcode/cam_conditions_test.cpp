// qxpath-cam's conditions: the shipped qxpath_cam.cnd holds what Lumora ships (the tool lists
// of Standard.cnd, the tool tables of the machine lines, the G-code settings Lumora starts
// from), a user's file replaces the parts it holds, and the board's name comes from the files.

#include "gcode/cli/cam_conditions.h"
#include "gcode/cli/cam_run.h"
#include "mware/condition_file.h"
#include "mware/machine_tool_file.h"

#include "support/file_contents.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

const std::string kShipped = std::string(QX_SOURCE_DATA_DIR) + "/qxpath_cam.cnd";

void expect_same_tools(const mware::MillToolEntry& a, const mware::MillToolEntry& b,
                       const std::string& where) {
    EXPECT_EQ(a.FeedSpeed, b.FeedSpeed) << where;
    EXPECT_EQ(a.SpindleSpeed, b.SpindleSpeed) << where;
    EXPECT_EQ(a.Depth, b.Depth) << where;
    EXPECT_EQ(a.Skip, b.Skip) << where;
    EXPECT_EQ(a.DescentSpeed2, b.DescentSpeed2) << where;
    EXPECT_EQ(a.Step, b.Step) << where;
}

TEST(ShippedCamConditions, HoldLumorasToolListsAndEveryLinesToolTables) {
    mware::TMWConditions shipped, standard;
    int code = 0;
    ASSERT_TRUE(mware::ReadConditionFile(kShipped, shipped, code));
    ASSERT_TRUE(mware::ReadConditionFile(std::string(QX_SOURCE_DATA_DIR) + "/shared/Standard.cnd",
                                         standard, code));
    EXPECT_EQ(shipped.Holes, standard.Holes);
    EXPECT_EQ(shipped.Outlines, standard.Outlines);
    EXPECT_EQ(shipped.OutwardForms, standard.OutwardForms);

    mware::TMachineToolTables tables;
    ASSERT_TRUE(mware::ReadToolTablesFile(kShipped, tables));
    int lines = 0;
    for (const auto& entry : fs::directory_iterator(std::string(QX_SOURCE_DATA_DIR) + "/shared")) {
        const fs::path process = entry.path() / "PROC.SYS";
        if (!fs::exists(process))
            continue;
        mware::TMachineToolTables line;
        ASSERT_TRUE(mware::ReadToolTablesFile(process.string(), line));
        for (std::size_t i = 0; i < tables.RinkTool.size(); ++i) {
            expect_same_tools(tables.RinkTool[i], line.RinkTool[i], process.string());
            expect_same_tools(tables.GaiTool[i], line.GaiTool[i], process.string());
        }
        for (std::size_t i = 0; i < tables.HoleTool.size(); ++i) {
            EXPECT_EQ(tables.HoleTool[i].SpindleSpeed, line.HoleTool[i].SpindleSpeed);
            EXPECT_EQ(tables.HoleTool[i].Depth, line.HoleTool[i].Depth);
            EXPECT_EQ(tables.HoleTool[i].Step, line.HoleTool[i].Step);
        }
        ++lines;
    }
    EXPECT_GT(lines, 0);
}

TEST(ShippedCamConditions, GcodeSettingsAreTheOnesLumoraStartsFrom) {
    cam_cli::TCamConditions read;
    std::string error;
    ASSERT_TRUE(cam_cli::LoadCamConditions(kShipped, "", read, error)) << error;
    const gcode::TGcodeConditions defaults;
    EXPECT_EQ(read.gcode.dialect, defaults.dialect);
    EXPECT_EQ(read.gcode.safe_z, defaults.safe_z);
    EXPECT_EQ(read.gcode.travel_z, defaults.travel_z);
    EXPECT_EQ(read.gcode.contour_depth, defaults.contour_depth);
    EXPECT_EQ(read.gcode.routing_depth, defaults.routing_depth);
    EXPECT_EQ(read.gcode.drill_depth, defaults.drill_depth);
    EXPECT_EQ(read.gcode.step_down, defaults.step_down);
    EXPECT_EQ(read.gcode.spin_up_seconds, defaults.spin_up_seconds);
    EXPECT_EQ(read.gcode.mirror_axis, defaults.mirror_axis);
    EXPECT_EQ(read.gcode.mirror_at_centre, defaults.mirror_at_centre);
    EXPECT_EQ(read.gcode.rapid_speed, defaults.rapid_speed);
    // The isolation passes take tools 0, 1, 2; the outline the 1 mm router outside.
    EXPECT_EQ(read.conversion.contour.tool_indexes[1], 1);
    EXPECT_EQ(read.conversion.outline.tool_indexes[0], 1);
    EXPECT_EQ(read.conversion.conditions.OutlineApertures.size(),
              read.conversion.conditions.Outlines.size());
}

class UserConditions : public testing::Test {
protected:
    cam_cli::TCamConditions Load(const std::string& text) {
        const std::string path = dir_.file("mine.cnd");
        testing_support::write_file(path, text);
        cam_cli::TCamConditions read;
        std::string error;
        EXPECT_TRUE(cam_cli::LoadCamConditions(kShipped, path, read, error)) << error;
        return read;
    }
    testing_support::TempDir dir_;
};

TEST_F(UserConditions, APartTheFileHoldsReplacesThatPartWhole) {
    const cam_cli::TCamConditions settings = Load("[GCode]\nSafeZ=9\n[ContourInfo]\nREPEAT_NUMBER=3\n");
    EXPECT_EQ(settings.gcode.safe_z, 9);
    EXPECT_EQ(settings.gcode.travel_z, 1) << "the shipped value";
    EXPECT_EQ(settings.conversion.contour.repeat_number, 3);
    EXPECT_EQ(settings.conversion.contour.tool_indexes[2], 2) << "key by key";
    EXPECT_EQ(settings.conversion.conditions.Outlines[0], 0.2) << "the shipped lists";
    EXPECT_EQ(settings.tables.RinkTool[0].FeedSpeed, 180) << "the shipped tables";

    const cam_cli::TCamConditions lists = Load("[Outline]\nOutlineNo000=0.15\n");
    EXPECT_EQ(lists.conversion.conditions.Outlines[0], 0.15);
    EXPECT_EQ(lists.conversion.conditions.Outlines[1], 0) << "the whole list from the file";
    EXPECT_TRUE(lists.conversion.conditions.Holes.empty() ||
                lists.conversion.conditions.Holes[0] == 0);

    const cam_cli::TCamConditions tables = Load("[RinkTool]\nRINKNO000=90,20000,0.05,0,0,0,0,V\n");
    EXPECT_EQ(tables.tables.RinkTool[0].FeedSpeed, 90);
    EXPECT_EQ(tables.tables.GaiTool[0].FeedSpeed, 0) << "the whole tables from the file";
}

TEST_F(UserConditions, AFaultNamesTheFileSectionAndKey) {
    const std::string path = dir_.file("bad.cnd");
    testing_support::write_file(path, "[RinkTool]\nRINKNO000=fast,1\n");
    cam_cli::TCamConditions read;
    std::string error;
    EXPECT_FALSE(cam_cli::LoadCamConditions(kShipped, path, read, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    EXPECT_NE(error.find("[RinkTool] RINKNO000"), std::string::npos) << error;
    EXPECT_FALSE(cam_cli::LoadCamConditions(kShipped, dir_.file("none.cnd"), read, error));
    EXPECT_NE(error.find("none.cnd"), std::string::npos) << error;
}

TEST_F(UserConditions, TheCommandLineComesLast) {
    cam_cli::TCamConditions read = Load("[GCode]\nDialect=linuxcnc\n");
    cam_cli::TCamOptions options;
    options.dialect = gcode::TDialect::Ngc;
    options.passes = 2;
    options.tool = 0.25;
    options.depth = 0.07;
    cam_cli::ApplyCommandLine(options, read);
    EXPECT_EQ(read.gcode.dialect, gcode::TDialect::Ngc);
    EXPECT_EQ(read.conversion.contour.repeat_number, 2);
    // No 0.25 mm tool: the nearest (0.2 or 0.3) becomes one, and every pass takes it.
    const int tool = read.conversion.contour.tool_indexes[0];
    EXPECT_EQ(read.conversion.conditions.Outlines[static_cast<std::size_t>(tool)], 0.25);
    EXPECT_EQ(read.conversion.contour.tool_indexes[2], tool);
    EXPECT_EQ(read.conversion.conditions.OutlineApertures[static_cast<std::size_t>(tool)].size1,
              0.25);
    EXPECT_EQ(read.tables.RinkTool[static_cast<std::size_t>(tool)].Depth, 0.07);

    options = cam_cli::TCamOptions();
    options.tool = 0.4;
    cam_cli::ApplyCommandLine(options, read);
    EXPECT_EQ(read.conversion.contour.tool_indexes[0], 2) << "the tool of that diameter";
}

TEST(BoardName, TheFilesCommonBeginning) {
    using cam_cli::BoardNameOfFiles;
    EXPECT_EQ(BoardNameOfFiles({"a/pic-F_Cu.gbr", "b/pic-Edge_Cuts.gbr", "pic-PTH.drl"}), "pic");
    EXPECT_EQ(BoardNameOfFiles({"x/board.GTL", "x/board.GKO"}), "board");
    EXPECT_EQ(BoardNameOfFiles({"top.gbr", "outline.gbr"}), "top") << "nothing in common";
    EXPECT_EQ(BoardNameOfFiles({"only_one.gbr"}), "only_one");
    EXPECT_EQ(BoardNameOfFiles({}), "");
}

} // namespace
