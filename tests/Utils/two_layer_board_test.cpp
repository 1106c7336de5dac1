// The test board that other tests (the users' roads among them) load: every form of it, read
// with the readers of the suite, holds what the board says it holds.
#include "gerber_test_support.h"
#include "support/temp_dir.h"
#include "support/two_layer_board.h"

#include "Utils/nc_drill.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using testing_support::BoardFileOptions;
using testing_support::BoardUnits;
using testing_support::TwoLayerBoard;

std::string contents(const std::string& path) {
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

const BoardFileOptions kForms[] = {
    {"mmx2", BoardUnits::Millimetres, true, true},
    {"mmplain", BoardUnits::Millimetres, false, false},
    {"inchx2", BoardUnits::Inches, true, false},
    {"inchplain", BoardUnits::Inches, false, true},
};

TEST(TwoLayerBoard, EveryFormReadsAsTheBoard) {
    const TwoLayerBoard board;
    testing_support::TempDir folder;
    for (const BoardFileOptions& form : kForms) {
        SCOPED_TRACE(form.name);
        const testing_support::BoardFiles files = WriteTwoLayerBoard(folder.path(), form);
        for (const std::string& file : files.All())
            EXPECT_TRUE(std::filesystem::exists(file)) << file;
        EXPECT_EQ(files.top_copper.find("-F_Cu.gbr") != std::string::npos, form.kicad_names);
        EXPECT_EQ(files.outline.find(".gm1") != std::string::npos, !form.kicad_names);
        EXPECT_EQ(contents(files.top_copper).find("%TF.FileFunction,Copper,L1,Top*%") !=
                      std::string::npos,
                  form.x2_attributes);

        // Top: a flash per pad and the pour's clearance, the pour, the tracks.
        const gerber_test::Geometry top = gerber_test::read_and_convert(contents(files.top_copper));
        EXPECT_EQ(top.flashes(), board.pads.size() + 1);
        EXPECT_EQ(top.regions(), 1u);
        EXPECT_EQ(top.chains(), board.top_tracks.size());
        const gerber_test::Geometry bottom =
            gerber_test::read_and_convert(contents(files.bottom_copper));
        EXPECT_EQ(bottom.flashes(), board.pads.size());
        EXPECT_EQ(bottom.regions(), 0u);
        EXPECT_EQ(bottom.chains(), board.bottom_tracks.size());
        const gerber_test::Geometry outline =
            gerber_test::read_and_convert(contents(files.outline));
        EXPECT_EQ(outline.chains(), 1u);
        EXPECT_EQ(outline.flashes(), 0u);

        // Drill: the holes of each size where the pads are, and the slot.
        platform::ScriptedUserServices services;
        platform::ScopedUserServices scoped(services);
        cutils::TNCDrill drill;
        std::string ignored;
        ASSERT_TRUE(drill.LoadFromFile(files.drill, ignored));
        EXPECT_EQ(drill.Param().inch, form.units == BoardUnits::Inches);
        // The digit counts the drill load asks the user to confirm; decimal numbers carry
        // their point, so any counts read them alike.
        cutils::TDrillParam param = drill.Param();
        param.x_int_digits = param.y_int_digits = 3;
        param.x_dec_digits = param.y_dec_digits = 4;
        drill.SetParam(param);
        std::vector<std::vector<cutils::TDrillPoint>> groups;
        std::vector<int> tools;
        const double scale = cutils::MillimetreFactor(drill.Param().inch);
        ASSERT_TRUE(drill.GetHitPositionsByTool(scale, groups, tools));
        ASSERT_EQ(groups.size(), 2u);
        // The large tool drills its pads and cuts the slot.
        EXPECT_EQ(groups[0].size(), static_cast<std::size_t>(board.HolesOf(board.small_drill)));
        EXPECT_EQ(groups[1].size(), static_cast<std::size_t>(board.HolesOf(board.large_drill)) + 1);
        EXPECT_NEAR(groups[0][0].x(), board.pads[4].at.x, 0.01);
        EXPECT_NEAR(groups[0][0].y(), board.pads[4].at.y, 0.01);
        EXPECT_TRUE(services.messages().empty());
    }
}

} // namespace
