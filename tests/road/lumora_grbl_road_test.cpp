// Lumora's road to a GRBL controller from a fresh install: the maker opens the board's files,
// makes the isolation contours and the drill holes, chooses CAM GRBL in the Mode menu, names
// the controller's port (the simulated controller's pseudo-terminal, typed into the box) in
// Machining > Machine line settings..., and machines the drill layer and the top contours
// through Machining > Start machining, changing the tools by hand when the run asks. The
// controller's log holds a hole at every pad at the drills' depth of the line's tool table and
// the contours' cuts on the board at the line's cut depth; Esc in the run's status window stops a
// run, and the next start goes on from there and finishes it, every cut of the whole run made.
// Manual operation then jogs the head along X and Y, and the controller's position follows by the
// jog step; P1 takes it back to the work origin. The controller switched off mid-run is told, and
// switched on again the run goes on to the end; a held arrow key jogs the head until it is let go,
// and the probe on a plate zeroes the work's Z.
#include <gtest/gtest.h>

#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_grbl.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::GrblMove;
using road::MachineTheLayer;
using road::Path;
using road::RunSeen;
using road::SeenText;

const QString kGrblMode = "CAM GRBL";
const QString& kLineSettings = road::kLineSettingsWindow;

// The controller's moves run a little faster than real time, slow enough for the user to
// stop a run while it cuts.
const std::vector<std::string> kController = {"--speed", "20"};

// The line's cut depth below the work's zero (its PROC.SYS, as the manual dialog sets it), mm:
// the cuts and the holes go that deep. A fresh controller's work offset is zero, so its log's
// machine Z is the work Z.
constexpr const char* kCutDepth = "0.15";
constexpr double kCutDepthMm = 0.15;
// The drills' depth in the line's tool table as installed (HoleTool of its PROC.SYS): the holes
// go through the board, not to the contours' cut depth.
constexpr double kHoleDepthMm = 1.8;
// The log's millimetres have three decimals.
constexpr double kLoggedMm = 0.0015;
// How far a contour may lie outside the board's edge: the outer contours of pads near it.
constexpr double kBoardMarginMm = 3;
// The jog step typed into the manual dialog, mm.
constexpr const char* kJogStep = "2";
constexpr double kJogStepMm = 2;

// The machining menu's entry of the line settings.
bool IsCut(const GrblMove& move) {
    return move.word == "G1" || move.word == "G2" || move.word == "G3";
}

using Point = std::pair<double, double>;

// The ends of the cuts at the lowest level of the moves from `first` on, rounded to the log's
// micrometres, and that level.
std::set<std::pair<long long, long long>> CutEnds(const std::vector<GrblMove>& moves,
                                                  std::size_t first, double z) {
    std::set<std::pair<long long, long long>> ends;
    for (std::size_t i = std::max<std::size_t>(first, 1); i < moves.size(); ++i)
        if (IsCut(moves[i]) && std::fabs(moves[i].z - z) < kLoggedMm &&
            std::fabs(moves[i - 1].z - z) < kLoggedMm)
            ends.insert({std::llround(moves[i].x * 1000), std::llround(moves[i].y * 1000)});
    return ends;
}

double LowestZ(const std::vector<GrblMove>& moves, std::size_t first) {
    double lowest = 0;
    for (std::size_t i = first; i < moves.size(); ++i)
        lowest = std::min(lowest, moves[i].z);
    return lowest;
}

class LumoraGrblRoad : public ::testing::TestWithParam<road::Language> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// Machining > Machine line settings...: the port typed into its box (OK first without one,
// which the dialog refuses with the reason and stays), 115200 baud as offered.
void NameThePort(road::LumoraRoad& road, const road::Language& language, const std::string& pty) {
    road::RoadProgram& lumora = road.Program();
    ASSERT_NO_FATAL_FAILURE(road::OpenTheLineSettings(road));
    ASSERT_TRUE(lumora.Click(kLineSettings, Path("Button1")));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    EXPECT_TRUE(lumora.ShowsTextContaining(
        ":QMessageBox", language.japanese ? QString::fromUtf8("ポート") : QString("port")))
        << lumora.Dump();
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitWindowGone(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.WindowShown(kLineSettings));
    ASSERT_NO_FATAL_FAILURE(road::TypeTheGrblPort(road, pty));
}

// The moves from `first` on cut every cut of the whole run (none lost), and those from
// `going_on` on, the run that went on, not all of them again.
void ExpectEveryCutMadeOnce(const std::set<std::pair<long long, long long>>& all_cuts,
                            const std::vector<GrblMove>& moves, std::size_t first,
                            std::size_t going_on, double cut_z, const std::string& seen) {
    const auto made = CutEnds(moves, first, cut_z);
    for (const auto& end : all_cuts)
        EXPECT_EQ(made.count(end), 1u) << "a cut to " << end.first / 1000.0 << ", "
                                       << end.second / 1000.0 << " was lost" << seen;
    EXPECT_LT(CutEnds(moves, going_on, cut_z).size(), all_cuts.size())
        << "going on cut the whole run again";
}

// The line's manual dialog, through Machining > Manual operation.
const QString kManualDialog = "JqMLManualDlg2";
void OpenManualOperation(road::LumoraRoad& road) {
    road::RoadProgram& lumora = road.Program();
    const road::LumoraCaptions& captions = road.Captions();
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow, {captions.machining, captions.manual_operation}));
    ASSERT_TRUE(lumora.WaitForWindow(kManualDialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
}

TEST_P(LumoraGrblRoad, TheBoardIsMachinedOnTheControllerStoppedGoneOnWithAndJogged) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    road::RoadGrblController controller(home, kController);
    ASSERT_TRUE(controller.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());

    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(1));
    ASSERT_TRUE(road.MakeDrillHoles());
    road::SetIniValue(home.SharedData() + "/grbl/PROC.SYS", "ProcSection", "CutDepth", kCutDepth);
    ASSERT_TRUE(road.ChooseMode(kGrblMode));
    ASSERT_NO_FATAL_FAILURE(NameThePort(road, language, controller.Pty()));

    // The drill layer: a hole at every pad, the pads moved as a whole to the work origin, each
    // at its drill's depth.
    ASSERT_TRUE(road.ChooseLayer("Drill"));
    RunSeen drilled;
    ASSERT_TRUE(MachineTheLayer(road, drilled)) << lumora.Dump();
    const std::vector<GrblMove> drilling = controller.Moves();
    const double drill_z = LowestZ(drilling, 0);
    EXPECT_NEAR(drill_z, -kHoleDepthMm, kLoggedMm) << controller.LogText();
    std::set<Point> hole_set;
    for (const GrblMove& move : drilling)
        if (move.word == "G1" && std::fabs(move.z - drill_z) < kLoggedMm)
            hole_set.insert({move.x, move.y});
    const testing_support::TwoLayerBoard& board = road.Board();
    ASSERT_EQ(hole_set.size(), board.pads.size()) << SeenText(drilled) << controller.LogText();
    std::vector<Point> holes(hole_set.begin(), hole_set.end()), pads;
    for (const testing_support::BoardPad& pad : board.pads)
        pads.emplace_back(pad.at.x, pad.at.y);
    std::sort(pads.begin(), pads.end());
    const double dx = holes[0].first - pads[0].first, dy = holes[0].second - pads[0].second;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        EXPECT_NEAR(holes[i].first - pads[i].first, dx, kLoggedMm) << i;
        EXPECT_NEAR(holes[i].second - pads[i].second, dy, kLoggedMm) << i;
    }
    // Two drill sizes and no tool changer: the user changes both tools when asked.
    EXPECT_EQ(std::count(drilled.forms.begin(), drilled.forms.end(), "IDD_TOOL_CHG"), 2)
        << SeenText(drilled);
    EXPECT_FALSE(drilled.end_outcome.contains("Stopped") || drilled.end_outcome.contains("停止"))
        << SeenText(drilled);

    // The top contours, whole: every cut on the board, at the contour tool's depth.
    ASSERT_TRUE(road.ChooseLayer("Mill_Top"));
    RunSeen whole;
    ASSERT_TRUE(MachineTheLayer(road, whole)) << lumora.Dump();
    const std::vector<GrblMove> after_whole = controller.Moves();
    const double cut_z = LowestZ(after_whole, drilling.size());
    EXPECT_NEAR(cut_z, -kCutDepthMm, kLoggedMm) << controller.LogText();
    const auto all_cuts = CutEnds(after_whole, drilling.size(), cut_z);
    ASSERT_FALSE(all_cuts.empty()) << controller.LogText();
    for (const auto& [x, y] : all_cuts) {
        const double bx = x / 1000.0 - dx, by = y / 1000.0 - dy;
        EXPECT_TRUE(bx > -kBoardMarginMm && bx < board.width + kBoardMarginMm &&
                    by > -kBoardMarginMm && by < board.height + kBoardMarginMm)
            << "a cut at " << bx << ", " << by << " mm off the board";
    }

    // Again, stopped with Esc a third of the way; the next start goes on from there and
    // finishes: the two runs cut every cut of the whole run.
    const std::size_t begun = after_whole.size();
    const std::size_t moves_of_a_run = after_whole.size() - drilling.size();
    bool stopped = false;
    RunSeen stop;
    stop.manual_button = "CancelBtn";
    ASSERT_TRUE(MachineTheLayer(road, stop, true, [&] {
        if (!stopped && controller.Moves().size() > begun + moves_of_a_run / 3)
            stopped = road::StopTheRunWithEsc(lumora);
    })) << lumora.Dump();
    ASSERT_TRUE(stopped);
    EXPECT_TRUE(stop.end_outcome.contains("Stopped") || stop.end_outcome.contains("停止"))
        << SeenText(stop);
    const std::size_t stopped_at = controller.Moves().size();
    EXPECT_LT(stopped_at - begun, moves_of_a_run) << "the run stopped early";
    RunSeen rest;
    ASSERT_TRUE(MachineTheLayer(road, rest, true)) << lumora.Dump();
    EXPECT_FALSE(rest.end_outcome.contains("Stopped") || rest.end_outcome.contains("停止"))
        << SeenText(rest);
    EXPECT_FALSE(rest.messages.empty()) << "the question whether to go on";
    ExpectEveryCutMadeOnce(all_cuts, controller.Moves(), begun, stopped_at, cut_z, "");

    // Manual operation: each jog moves the controller's head by the step (first towards the
    // user: the table reaches from the machine's origin towards the user).
    const QString& dialog = kManualDialog;
    ASSERT_NO_FATAL_FAILURE(OpenManualOperation(road));
    ASSERT_TRUE(lumora.Type(dialog, Path("IDC_EDIT1"), kJogStep));
    const struct {
        const char* button;
        double dx, dy;
    } jogs[] = {{"BtnRight", 1, 0}, {"BtnLeft", -1, 0}, {"BtnPrev", 0, -1},
                {"BtnBack", 0, 1},  {"BtnRight", 1, 0}, {"BtnPrev", 0, -1}};
    for (const auto& jog : jogs) {
        const std::size_t before = controller.Moves().size();
        const GrblMove from = controller.Moves().back();
        ASSERT_TRUE(lumora.Click(dialog, Path(jog.button)));
        ASSERT_TRUE(
            lumora.WaitFor([&] { return controller.Moves().size() > before && lumora.Idle(); },
                           std::string("the head jogged by ") + jog.button))
            << lumora.Dump() << controller.LogText();
        const GrblMove to = controller.Moves().back();
        EXPECT_EQ(to.word, "$J") << jog.button;
        EXPECT_NEAR(to.x - from.x, jog.dx * kJogStepMm, kLoggedMm) << jog.button;
        EXPECT_NEAR(to.y - from.y, jog.dy * kJogStepMm, kLoggedMm) << jog.button;
        EXPECT_FALSE(lumora.WindowShown(":QMessageBox")) << lumora.Dump();
    }
    // P1 takes the head back to the work origin, which a fresh controller has at its zero.
    ASSERT_TRUE(lumora.Click(dialog, Path("Home1")));
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            const GrblMove at = controller.Moves().back();
            return std::fabs(at.x) < kLoggedMm && std::fabs(at.y) < kLoggedMm && lumora.Idle();
        },
        "the head back at the work origin"))
        << lumora.Dump() << controller.LogText();
    EXPECT_EQ(controller.Moves().back().word, "G0");
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Click(dialog, Path("OKBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(dialog)) << lumora.Dump();
}

// The controller's surface under the probe (machine Z, the work's zero at the machine's on a
// fresh controller) and the plate the work's Z zero is probed on, the line's PROC.SYS.
constexpr const char* kSurface = "flat:-3";
constexpr double kSurfaceZ = -3;
constexpr const char* kPlate = "0.5";
constexpr double kPlateMm = 0.5;
// The plate's thickness as the dialog's message line shows the work Z set.
const QString kPlateShown = "0.500 mm";
// The head's safe height above the work's zero, mm (the line's default).
constexpr double kSafeHeightMm = 5;
// GRBL's travel on each axis from its machine zero towards minus, mm.
constexpr double kTravelMm = 200;
// A slow jog feed for the held key (mm/min at the controller, the dialog's rapid speed box),
// so that the head is still on its way when the key is let go.
constexpr const char* kHeldJogFeed = "30";
// Where the pointer rests in the jog cross's frame without being over a button, pixels from
// its corner.
constexpr int kFrameEdge = 2;

// The words of the link lost, in the user's language.
bool SaysTheLinkIsLost(const QString& text) {
    return text.contains("was lost") || text.contains(QString::fromUtf8("接続が切れました"));
}

// A key's stroke in the dialog, with the step box focused: down, the window system's repeat,
// or up.
bool KeyStroke(road::RoadProgram& lumora, const QString& dialog, const char* key,
               const char* stroke) {
    return lumora.Do({{"cmd", "keys"},
                      {"window", dialog},
                      {"path", Path("IDC_EDIT1")},
                      {"keys", key},
                      {"stroke", stroke}});
}

// The controller switched off a third of the way through the top contours: the user is told
// the link is lost; switched on again (the line's port follows it), the next start goes on
// and finishes, the two lives of the controller cutting every cut of the whole run. Then in
// the manual dialog a held arrow key jogs the head until it is let go, and the probe on the
// plate makes the contact the work's Z at the plate's thickness.
TEST_P(LumoraGrblRoad, TheLinkLostIsToldTheRunGoesOnAndAHeldKeyJogsAndTheProbeZeroesZ) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    std::vector<std::string> options = kController;
    options.insert(options.end(), {"--surface", kSurface});
    road::RoadGrblController controller(home, options);
    ASSERT_TRUE(controller.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());

    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(1));
    const std::string line = home.SharedData() + "/grbl";
    road::SetIniValue(line + "/PROC.SYS", "ProcSection", "CutDepth", kCutDepth);
    road::SetIniValue(line + "/PROC.SYS", "Probe", "PlateThickness", kPlate);
    ASSERT_TRUE(road.ChooseMode(kGrblMode));
    ASSERT_NO_FATAL_FAILURE(NameThePort(road, language, controller.Port()));

    // The whole run once: every cut it makes.
    ASSERT_TRUE(road.ChooseLayer("Mill_Top"));
    RunSeen whole;
    ASSERT_TRUE(MachineTheLayer(road, whole)) << lumora.Dump();
    const std::vector<GrblMove> after_whole = controller.Moves();
    const double cut_z = LowestZ(after_whole, 0);
    const auto all_cuts = CutEnds(after_whole, 0, cut_z);
    ASSERT_FALSE(all_cuts.empty()) << controller.LogText();

    // Again, the controller switched off a third of the way: the program says the link is lost.
    const std::size_t begun = after_whole.size();
    bool killed = false;
    RunSeen lost;
    lost.manual_button = "CancelBtn";
    ASSERT_TRUE(MachineTheLayer(road, lost, true, [&] {
        if (!killed && controller.Moves().size() > begun + begun / 3) {
            controller.Kill();
            killed = true;
        }
    })) << lumora.Dump();
    ASSERT_TRUE(killed);
    EXPECT_TRUE(std::any_of(lost.messages.begin(), lost.messages.end(), SaysTheLinkIsLost))
        << SeenText(lost);
    const std::size_t first_life = controller.Moves().size();
    EXPECT_LT(first_life - begun, begun) << "the link was lost before the run's end";

    // Switched on again, the next start goes on and finishes: no cut of the run is lost, and
    // the run was not made again from its start.
    ASSERT_TRUE(controller.Restart());
    RunSeen rest;
    ASSERT_TRUE(MachineTheLayer(road, rest, true)) << lumora.Dump();
    EXPECT_FALSE(rest.end_outcome.contains("Stopped") || rest.end_outcome.contains("停止"))
        << SeenText(rest);
    ExpectEveryCutMadeOnce(all_cuts, controller.Moves(), begun, first_life, cut_z,
                           SeenText(lost) + SeenText(rest));

    // Manual operation: the left arrow held with the pointer in the jog cross jogs the head
    // towards the end of the travel; the position box follows while it runs, and the head
    // stops where the key is let go, with no move after it.
    const QString& dialog = kManualDialog;
    ASSERT_NO_FATAL_FAILURE(OpenManualOperation(road));
    ASSERT_TRUE(lumora.Type(dialog, Path("IDC_EDIT2"), kHeldJogFeed));
    const GrblMove pressed = controller.Moves().back();
    const QString shown_before = lumora.TextOf(dialog, Path("IDC_ED_X"));
    ASSERT_TRUE(lumora.Do({{"cmd", "click"},
                           {"window", dialog},
                           {"path", Path("Bevel1")},
                           {"at", QJsonArray{kFrameEdge, kFrameEdge}},
                           {"rest", true}}));
    ASSERT_TRUE(KeyStroke(lumora, dialog, "Left", "down"));
    ASSERT_TRUE(
        lumora.WaitFor([&] { return lumora.TextOf(dialog, Path("IDC_ED_X")) != shown_before; },
                       "the position box following the held jog"))
        << lumora.Dump() << controller.LogText();
    for (int repeat = 0; repeat < 2; ++repeat)
        ASSERT_TRUE(KeyStroke(lumora, dialog, "Left", "repeat"));
    const std::size_t before_release = controller.Moves().size();
    ASSERT_TRUE(KeyStroke(lumora, dialog, "Left", "up"));
    ASSERT_TRUE(
        lumora.WaitFor([&] { return controller.Moves().size() > before_release && lumora.Idle(); },
                       "the held jog stopped on release"))
        << lumora.Dump() << controller.LogText();
    const GrblMove released = controller.Moves().back();
    EXPECT_EQ(released.word, "$J");
    EXPECT_LT(released.x, pressed.x) << "the head went left";
    EXPECT_GT(released.x, -kTravelMm + kLoggedMm) << "it stopped before the travel's end";
    EXPECT_NEAR(released.y, pressed.y, kLoggedMm);
    ASSERT_TRUE(lumora.Idle());
    EXPECT_EQ(controller.Moves().size(), before_release + 1) << "a move after the release";
    EXPECT_EQ(lumora.TextOf(dialog, Path("IDC_ED_X")), QString::asprintf("%#.4lf", released.x))
        << "the box shows where the head stopped";
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox")) << lumora.Dump();

    // The probe zero: down onto the plate on the controller's surface, the contact made the
    // work's Z at the plate's thickness, the head up at the safe height above the new zero.
    const std::size_t before_probe = controller.Moves().size();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_PROBE_ZERO")));
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            return lumora.TextOf(dialog, Path("IDC_MESSAGE")).contains(kPlateShown) &&
                   lumora.Idle();
        },
        "the work's Z set by the probe"))
        << lumora.Dump() << controller.LogText();
    const std::vector<GrblMove> probed = controller.Moves();
    ASSERT_GE(probed.size(), before_probe + 2) << controller.LogText();
    const GrblMove& touch = probed[before_probe];
    EXPECT_EQ(touch.word, "G38.2");
    EXPECT_NEAR(touch.z, kSurfaceZ, 0.011);
    EXPECT_NEAR(touch.x, released.x, kLoggedMm) << "the probe went straight down";
    // The contact is the plate's top, work Z 0.5: the safe height lies 4.5 mm above it.
    EXPECT_EQ(probed.back().word, "G0");
    EXPECT_NEAR(probed.back().z, touch.z - kPlateMm + kSafeHeightMm, kLoggedMm);
    EXPECT_FALSE(lumora.WindowShown(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Click(dialog, Path("OKBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(dialog)) << lumora.Dump();
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraGrblRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const ::testing::TestParamInfo<road::Language>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
