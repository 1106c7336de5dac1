// The board's height map on a GRBL controller, as a maker uses it: the blank lies tilted (or
// bowed) on the bed of the simulated controller (its probe touches the tilted surface, and it logs
// each cut's depth under it). From a fresh install the maker loads the board, makes its contours,
// chooses CAM GRBL, names the controller's port in Machining > Machine line settings..., and
// machines the top contours: without a map the cuts' depths spread with the tilt. Machining >
// "Probe height map..." probes the board through G38.2 with the dialog's default spacing; machined
// again, every cut stays within 0.01 mm of the line's cut depth under the surface. File >
// "Check height map at the head" then probes under the head and finds the map's value there.
// On a blank that falls away beyond the probe's reach, a point without contact stops the
// probing, told in GRBL's words and naming the point.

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

// The controller's blanks, brisk: a tilted plane, 0.4 % along X and -0.3 % along Y through the
// work's zero, and a bowl of 5 m radius round the machine's origin, each a quarter of a
// millimetre over the board, more than the cut is deep (the bowl within the map's bilinear
// error of 0.005 mm at its spacing of 10 mm). The controller logs each cut's depth under it.
std::vector<std::string> ControllerOn(const char* surface) {
    return {"--speed", "100", "--surface", surface, "--log-depths", "on"};
}
constexpr const char* kTiltedBlank = "plane:0,0.004,-0.003";
constexpr const char* kBowlBlank = "bowl:-0.1,5000";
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

// The road on the blank: machined without the map, probed, machined with it, checked.
void MachineLevelled(const road::Language& language, const char* blank) {
    road::RoadHome home;
    road::RoadGrblController controller(home, ControllerOn(blank));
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

    // Between its points the map follows the plane exactly and the bowl within 0.005 mm.
    EXPECT_LE(std::fabs(CheckAtTheHead(road, language, controller)), kLevellingTolerance);
}

TEST_P(LumoraGrblLevellingRoad, TheProbedMapKeepsEveryCutAtItsDepthOnATiltedBlank) {
    MachineLevelled(GetParam(), kTiltedBlank);
}

TEST_P(LumoraGrblLevellingRoad, TheProbedMapKeepsEveryCutAtItsDepthOnABowl) {
    MachineLevelled(GetParam(), kBowlBlank);
}

// A blank that falls away beyond the probe's reach: the probe finds the near side, then runs its
// whole search at a point of the far side without contact. GRBL's alarm is told in its words,
// the probing stops naming the point, and no half-probed map is taken for the board's.
TEST_P(LumoraGrblLevellingRoad, APointWithoutContactStopsTheProbingNamingIt) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    // From the work's zero down 40 % along X: out of the search (10 mm below the 2 mm lift)
    // beyond 20 mm.
    road::RoadGrblController controller(home, {"--speed", "100", "--surface", "plane:0,-0.4,0"});
    ASSERT_TRUE(controller.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(1));
    ASSERT_TRUE(road.ChooseMode("CAM GRBL"));
    ASSERT_NO_FATAL_FAILURE(road::OpenTheLineSettings(road));
    ASSERT_NO_FATAL_FAILURE(road::TypeTheGrblPort(road, controller.Pty()));

    const road::ProbeCaptions probe = road::ProbeCaptionsOf(language);
    ASSERT_TRUE(
        lumora.Menu(road::kLumoraWindow, {road.Captions().machining, probe.probe_height_map}));
    ASSERT_TRUE(lumora.WaitForWindow("ProbeHeightMap")) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    ASSERT_TRUE(lumora.Click("ProbeHeightMap", Path("Button1")));
    // Every message until the probing's own, which names the point, each closed as the user
    // reads it.
    const QString no_surface = language.japanese
                                   ? QString::fromUtf8("でプローブが表面を検出しませんでした")
                                   : QString("The probe found no surface at");
    QStringList said;
    const auto ended = [&] {
        const QString all = said.join("\n");
        return all.contains(no_surface) || all.contains(probe.probed);
    };
    while (!ended()) {
        ASSERT_TRUE(lumora.WaitFor(
            [&] { return lumora.WindowShown(":QMessageBox") && lumora.Idle(); }, "a message"))
            << said.join("\n").toStdString() << lumora.Dump() << controller.LogText();
        said << road::MessageShown(lumora);
        ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
        // Gone, or the next one shown in its place.
        ASSERT_TRUE(lumora.WaitFor([&] { return road::MessageShown(lumora) != said.back(); },
                                   "the message closed"))
            << lumora.Dump();
    }
    const QString all = said.join("\n");
    EXPECT_TRUE(all.contains("ALARM:5")) << all.toStdString();
    EXPECT_FALSE(all.contains(probe.probed)) << all.toStdString();
    const std::vector<GrblMove> moves = controller.Moves();
    EXPECT_TRUE(std::any_of(moves.begin(), moves.end(),
                            [](const GrblMove& move) { return move.word == "G38.2"; }))
        << "the near side was probed\n"
        << controller.LogText();

    // The document has no map: checking one at the head says so.
    const QString caption = language.japanese ? QString::fromUtf8("ヘッド位置で高さマップを確認")
                                              : QString("Check height map at the head");
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {road.Captions().file, caption}));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    const QString none = language.japanese ? QString::fromUtf8("確かめる高さマップがありません")
                                           : QString("has no height map to check");
    EXPECT_TRUE(road::MessageShown(lumora).contains(none)) << lumora.Dump();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGrblLevellingRoad,
                         ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
