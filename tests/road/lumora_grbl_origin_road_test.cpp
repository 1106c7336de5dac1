// The maker's work origin on a GRBL controller: the board's drills machined once from the
// controller's own origin, then in Machining > Manual operation the head jogged by the jog
// cross to the blank's corner and the origin set there with "HOME" (no second hole: the
// question answered No), OK; the drill layer machined again lands every hole at its pad moved by
// the new origin, where the first run's holes lay moved by the head's jogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_grbl.h"
#include "road_home.h"
#include "road_program.h"

namespace {

using road::GrblMove;
using road::MachineTheLayer;
using road::Path;
using road::RunSeen;
using road::SeenText;

const QString kGrblMode = "CAM GRBL";
const QString kManualDialog = "JqMLManualDlg2";
const std::vector<std::string> kController = {"--speed", "20"};

// The drills' depth in the line's tool table as installed, mm: a hole's plunge reaches it.
constexpr double kHoleDepthMm = 1.8;
// The log's millimetres have three decimals.
constexpr double kLoggedMm = 0.0015;
// The jog step typed into the manual dialog, mm, and the jogs to the corner by the jog cross:
// right twice, towards the user once (the table reaches from the machine's origin that way).
constexpr const char* kJogStep = "3.5";
const char* const kJogsToCorner[] = {"BtnRight", "BtnRight", "BtnPrev"};

using Point = std::pair<double, double>;

// The holes of the drill run among the moves from `first` on: the ends of the plunges to the
// drills' depth, in order of X then Y.
std::vector<Point> HolesOf(const std::vector<GrblMove>& moves, std::size_t first) {
    std::set<Point> holes;
    for (std::size_t i = first; i < moves.size(); ++i)
        if (moves[i].word == "G1" && std::fabs(moves[i].z + kHoleDepthMm) < kLoggedMm)
            holes.insert({moves[i].x, moves[i].y});
    return {holes.begin(), holes.end()};
}

class LumoraGrblOriginRoad : public ::testing::TestWithParam<road::Language> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

TEST_P(LumoraGrblOriginRoad, TheOriginSetAtTheHeadMovesEveryHoleOnTheController) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    road::RoadGrblController controller(home, kController);
    ASSERT_TRUE(controller.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());

    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeDrillHoles());
    ASSERT_TRUE(road.ChooseMode(kGrblMode));
    ASSERT_NO_FATAL_FAILURE(road::OpenTheLineSettings(road));
    ASSERT_NO_FATAL_FAILURE(road::TypeTheGrblPort(road, controller.Pty()));

    // The drills from the controller's own origin (a fresh controller's: its machine zero).
    ASSERT_TRUE(road.ChooseLayer("Drill"));
    RunSeen first;
    ASSERT_TRUE(MachineTheLayer(road, first)) << lumora.Dump();
    const std::vector<GrblMove> first_run = controller.Moves();
    const std::vector<Point> first_holes = HolesOf(first_run, 0);
    ASSERT_EQ(first_holes.size(), road.Board().pads.size())
        << SeenText(first) << controller.LogText();

    // Manual operation: the head jogged to the corner by the jog cross, the origin set there.
    const road::LumoraCaptions& captions = road.Captions();
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {captions.machining, captions.manual_operation}));
    ASSERT_TRUE(lumora.WaitForWindow(kManualDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    ASSERT_TRUE(lumora.Type(kManualDialog, Path("IDC_EDIT1"), kJogStep));
    for (const char* button : kJogsToCorner) {
        const std::size_t before = controller.Moves().size();
        ASSERT_TRUE(lumora.Click(kManualDialog, Path(button)));
        ASSERT_TRUE(
            lumora.WaitFor([&] { return controller.Moves().size() > before && lumora.Idle(); },
                           std::string("the head jogged by ") + button))
            << lumora.Dump() << controller.LogText();
    }
    const GrblMove corner = controller.Moves().back();
    EXPECT_EQ(corner.word, "$J");
    const std::size_t before_home = controller.Moves().size();
    ASSERT_TRUE(lumora.Click(kManualDialog, Path("IDC_SET_ORG")));
    // The question whether the head goes on to a second hole: not on this board.
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(language.japanese ? "~いいえ" : "=No")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox")) << lumora.Dump();
    EXPECT_EQ(controller.Moves().size(), before_home) << "the head moved: " << controller.LogText();
    // The dialog shows the head at the new origin.
    EXPECT_EQ(lumora.TextOf(kManualDialog, Path("IDC_ED_X")), "0.0000") << lumora.Dump();
    EXPECT_EQ(lumora.TextOf(kManualDialog, Path("IDC_ED_Y")), "0.0000") << lumora.Dump();
    ASSERT_TRUE(lumora.Click(kManualDialog, Path("OKBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(kManualDialog)) << lumora.Dump();

    // The drills again: every hole where the first run's lay, moved by the new origin (the head
    // at the corner; the old origin was the machine's zero).
    RunSeen second;
    ASSERT_TRUE(MachineTheLayer(road, second)) << lumora.Dump();
    const std::vector<Point> second_holes = HolesOf(controller.Moves(), first_run.size());
    ASSERT_EQ(second_holes.size(), first_holes.size()) << SeenText(second) << controller.LogText();
    for (std::size_t i = 0; i < first_holes.size(); ++i) {
        EXPECT_NEAR(second_holes[i].first, first_holes[i].first + corner.x, kLoggedMm) << i;
        EXPECT_NEAR(second_holes[i].second, first_holes[i].second + corner.y, kLoggedMm) << i;
    }
    EXPECT_FALSE(second.end_outcome.contains("Stopped") || second.end_outcome.contains("停止"))
        << SeenText(second);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGrblOriginRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const ::testing::TestParamInfo<road::Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
