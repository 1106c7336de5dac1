// The board's height map on a GRBL controller, as a maker uses it: the blank lies tilted on the
// bed of the simulated controller (its probe touches the tilted surface, and it logs each cut's
// depth under it). From a fresh install the maker loads the board, makes its contours, chooses
// CAM GRBL, names the controller's port in Machining > Machine line settings..., and machines
// the top contours: without a map the cuts' depths spread with the tilt. Machining > "Probe
// height map..." probes the board through G38.2 with the dialog's default spacing; machined
// again, every cut stays within 0.01 mm of the line's cut depth under the surface. File >
// "Check height map at the head" then probes under the head and finds the map's value there.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "levelling_steps.h"
#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_grbl.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::GrblMove;
using road::Path;

// The controller's blank: 0.4 % along X and -0.3 % along Y through the work's zero, a quarter
// of a millimetre over the board, more than the cut is deep. The controller runs brisk.
const std::vector<std::string> kController = {
    "--speed", "100", "--surface", "plane:0,0.004,-0.003", "--log-depths", "on"};
// The line's cut depth below the surface and how closely a levelled cut keeps it, mm.
constexpr const char* kCutDepth = "0.1";
constexpr double kCutDepthMm = 0.1;
constexpr double kLevellingTolerance = 0.01;
// Unlevelled, the cuts' depths spread over at least this much on the tilt.
constexpr double kUnlevelledSpread = 0.1;
constexpr double kLoggedMm = 0.0015;

// The depths the controller logged for the cuts from `first` on, and the cuts along the board
// with the tool above the copper (no depth logged).
struct CutDepths {
    double least = 1e9, greatest = -1e9;
    int cuts = 0, dry = 0;

    CutDepths(const std::vector<GrblMove>& moves, std::size_t first) {
        for (std::size_t i = std::max<std::size_t>(first, 1); i < moves.size(); ++i) {
            const GrblMove& move = moves[i];
            if (move.word != "G1")
                continue;
            if (move.has_depth) {
                ++cuts;
                least = std::min(least, move.least);
                greatest = std::max(greatest, move.greatest);
            } else if (std::fabs(move.x - moves[i - 1].x) > kLoggedMm ||
                       std::fabs(move.y - moves[i - 1].y) > kLoggedMm) {
                ++dry;
            }
        }
    }
};

class LumoraGrblLevellingRoad : public ::testing::TestWithParam<road::Language> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// File > "Check height map at the head": the message's difference between the probed height
// and the map's there, mm.
double CheckAtTheHead(road::LumoraRoad& road, const road::Language& language,
                      const road::RoadGrblController& controller) {
    road::RoadProgram& lumora = road.Program();
    const QString caption = language.japanese ? QString::fromUtf8("ヘッド位置で高さマップを確認")
                                              : QString("Check height map at the head");
    EXPECT_TRUE(lumora.Menu(road::kLumoraWindow, {road.Captions().file, caption}));
    EXPECT_TRUE(lumora.WaitFor([&] { return lumora.WindowShown(":QMessageBox") && lumora.Idle(); },
                               "the check's message"))
        << lumora.Dump() << controller.LogText();
    const QString said = road::MessageShown(lumora);
    const QRegularExpression difference(language.japanese ? QString::fromUtf8("差は (\\S+) mm")
                                                          : QString("difference is (\\S+) mm"));
    const QRegularExpressionMatch match = difference.match(said);
    EXPECT_TRUE(match.hasMatch()) << said.toStdString();
    EXPECT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    EXPECT_TRUE(lumora.WaitWindowGone(":QMessageBox")) << lumora.Dump();
    bool number = false;
    const double value = match.captured(1).toDouble(&number);
    EXPECT_TRUE(number) << said.toStdString();
    return number ? value : 1e9;
}

TEST_P(LumoraGrblLevellingRoad, TheProbedMapKeepsEveryCutAtItsDepthOnATiltedBlank) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    road::RoadGrblController controller(home, kController);
    ASSERT_TRUE(controller.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(1));
    road::SetIniValue(home.SharedData() + "/grbl/PROC.SYS", "ProcSection", "CutDepth", kCutDepth);
    ASSERT_TRUE(road.ChooseMode("CAM GRBL"));
    ASSERT_NO_FATAL_FAILURE(road::OpenTheLineSettings(road));
    ASSERT_NO_FATAL_FAILURE(road::TypeTheGrblPort(road, controller.Pty()));

    // Without a map the cuts go as deep as the tilt puts the copper.
    ASSERT_TRUE(road.ChooseLayer("Mill_Top"));
    road::RunSeen plain;
    ASSERT_TRUE(road::MachineTheLayer(road, plain)) << lumora.Dump();
    const CutDepths unlevelled(controller.Moves(), 0);
    ASSERT_GT(unlevelled.cuts, 0) << road::SeenText(plain) << controller.LogText();
    EXPECT_GT(unlevelled.greatest - unlevelled.least, kUnlevelledSpread)
        << "the error the map corrects";

    ASSERT_NO_FATAL_FAILURE(
        road::ProbeTheBoard(road, language, [&] { return controller.LogText(); }));
    const std::vector<GrblMove> probed = controller.Moves();
    EXPECT_GT(std::count_if(probed.begin(), probed.end(),
                            [](const GrblMove& move) { return move.word == "G38.2"; }),
              1)
        << "the probe touched the board point by point";

    road::RunSeen followed;
    ASSERT_TRUE(road::MachineTheLayer(road, followed)) << lumora.Dump();
    const CutDepths levelled(controller.Moves(), probed.size());
    ASSERT_GT(levelled.cuts, unlevelled.cuts) << "the cuts were split" << road::SeenText(followed);
    EXPECT_EQ(levelled.dry, 0) << "cuts above the copper\n" << controller.LogText();
    EXPECT_NEAR(levelled.least, kCutDepthMm, kLevellingTolerance) << controller.LogText();
    EXPECT_NEAR(levelled.greatest, kCutDepthMm, kLevellingTolerance) << controller.LogText();

    // The tilt is a plane, which the map follows exactly between its points.
    EXPECT_LE(std::fabs(CheckAtTheHead(road, language, controller)), kLevellingTolerance);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGrblLevellingRoad,
                         ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
