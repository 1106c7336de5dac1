// Lumora's machine road from a fresh install: the maker opens the board's files, makes the
// isolation contours in two passes, the outline routing with holding gaps and the drill holes,
// chooses the CAM mode of the machine line in the Mode menu (the line's link pointed at the
// simulated machine, as its settings file names the port), and machines through Machining >
// Start machining, answering the tool changes and the end form; Esc in the run's status window
// stops the run where it is. The machine's log shows the holes at the board's pads and the
// contours' cuts; the machine's own time for a run is within 5% of the estimate the end form gives.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"

namespace {

using road::MachineText;
using road::MachineTheLayer;
using road::RunSeen;
using road::SeenText;

// A CAM mode, the machine type it drives and the folder of its machine line.
struct MachineLine {
    int type;
    const char* mode; // its caption in the Mode menu, the same in both languages
    const char* folder;
    bool tool_changer;
    const char* name; // for the test's name
};

constexpr MachineLine kMachineLines[] = {
    {2, "CAM QY", "qy", true, "QY"},
    {6, "CAM Mosaic2", "mosaic2", false, "Mosaic2"},
    {14, "CAM HLM-600", "hlm600", true, "HLM600"},
};

// Every answer comes a little late, so that a run lasts long enough for the user to stop it
// and for the machine to be switched off while it runs.
const std::vector<std::string> kSlowMachine = {"--fault", "late:15"};

// The work origin on the machine's table, mm from its origin (Y negative towards the user).
constexpr const char* kWorkOrigin = "50;-100";

// The simulated machine's step, mm (its calibration table's XYResolt).
constexpr double kStepMm = road::MachineTrack::kMillimetresPerStep;
// How far a hole may lie from its pad: the rounding of the machine's steps.
constexpr double kHoleToleranceMm = 0.002;
// The machine's time against the estimate the end form gives, and the end form's rounding to
// whole seconds.
constexpr double kTimeTolerance = 0.05;
constexpr double kShownRoundingS = 0.5;

// How long the account of a connection is waited for: generous, for the sanitizer build.
constexpr int kAccountPollMs = 100;
constexpr int kAccountWaits = 1800;

// How far a contour may lie outside the board's edge: the outer contours of pads near it.
constexpr double kBoardMarginMm = 3;

class LumoraMachineRoad : public ::testing::TestWithParam<std::tuple<road::Language, MachineLine>> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }

    // The end form's times: the run's and the estimate, seconds.
    static bool TimesOf(const QString& text, int& run, int& estimate) {
        std::vector<int> numbers;
        QRegularExpressionMatchIterator it = QRegularExpression("\\d+").globalMatch(text);
        while (it.hasNext())
            numbers.push_back(it.next().captured().toInt());
        if (numbers.size() != 4)
            return false;
        run = numbers[0] * 60 + numbers[1];
        estimate = numbers[2] * 60 + numbers[3];
        return true;
    }
};

// The machine's seconds for the connection that the account at `index` closed; -1 when there
// is none yet.
double SecondsOf(const road::RoadMachine& machine, std::size_t index) {
    const std::vector<std::string> accounts = machine.Accounts();
    return index < accounts.size() ? road::RoadMachine::Seconds(accounts[index]) : -1;
}

// The machine's own time for the run whose connection the account at `index` closed, against
// the estimate of the run's end form.
void expect_the_machines_time(const road::RoadMachine& machine, std::size_t index,
                              const RunSeen& seen) {
    int run = 0, estimate = 0;
    ASSERT_TRUE(LumoraMachineRoad::TimesOf(seen.end_times, run, estimate))
        << seen.end_times.toStdString();
    // The machine writes its account once the program has closed the port.
    double seconds = SecondsOf(machine, index);
    for (int wait = 0; seconds < 0 && wait < kAccountWaits; ++wait) {
        QThread::msleep(kAccountPollMs);
        seconds = SecondsOf(machine, index);
    }
    ASSERT_GE(seconds, 0) << "no account of the run's connection in the machine's log";
    EXPECT_NEAR(estimate, seconds, kTimeTolerance * seconds + kShownRoundingS)
        << seen.end_times.toStdString();
}

TEST_P(LumoraMachineRoad, TheBoardIsMachinedAsTheProcessModelGivesItAndEscStopsTheRun) {
    const auto& [language, line] = GetParam();
    road::RoadHome home;
    road::RoadMachine machine(home, line.type, kSlowMachine);
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());

    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(2));
    ASSERT_TRUE(road.MakeOutlineRouting());
    ASSERT_TRUE(road.MakeDrillHoles());

    // The line's settings hold the work origin its calibration took, where the board lies on
    // the table (the machine's origin is at the back edge, the board reaches back from its
    // origin); the mode reads them, and the user names the machine's port in its dialog.
    const std::string folder = home.SharedData() + "/" + line.folder;
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "P1ABS", kWorkOrigin);
    ASSERT_TRUE(road.ChooseMode(line.mode));
    ASSERT_TRUE(road.NameLinePort(folder, machine.Port())) << lumora.Dump();

    // The drill layer first: a hole at every pad of the board.
    ASSERT_TRUE(road.ChooseLayer("Drill"));
    RunSeen drilled;
    ASSERT_TRUE(MachineTheLayer(road, drilled)) << lumora.Dump();
    const std::size_t after_drilling = machine.Received().size();
    // The whole log replayed: the head's moves are relative, and only the drill makes holes.
    const road::MachineTrack drilling = machine.Track();
    const testing_support::TwoLayerBoard& board = road.Board();
    ASSERT_EQ(drilling.Hits().size(), board.pads.size())
        << SeenText(drilled) << MachineText(machine);
    // The holes are the pads moved as a whole to the work origin: sorted alike, each hole
    // lies as far from its pad as the first does.
    std::vector<std::pair<double, double>> holes, pads;
    for (const road::StepPoint& hit : drilling.Hits())
        holes.emplace_back(road::MachineTrack::XOf(hit), road::MachineTrack::YOf(hit));
    for (const testing_support::BoardPad& pad : board.pads)
        pads.emplace_back(pad.at.x, pad.at.y);
    std::sort(holes.begin(), holes.end());
    std::sort(pads.begin(), pads.end());
    const double dx = holes[0].first - pads[0].first, dy = holes[0].second - pads[0].second;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        EXPECT_NEAR(holes[i].first - pads[i].first, dx, kHoleToleranceMm) << i;
        EXPECT_NEAR(holes[i].second - pads[i].second, dy, kHoleToleranceMm) << i;
    }
    // Two drill sizes: two tools, changed by the machine or by the user.
    const auto tool_forms = std::count(drilled.forms.begin(), drilled.forms.end(), "IDD_TOOL_CHG");
    EXPECT_EQ(tool_forms, line.tool_changer ? 0 : 2) << lumora.Dump();
    expect_the_machines_time(machine, 0, drilled);

    // The contours of the top, machined whole: what the machine cut is all on the board.
    ASSERT_TRUE(road.ChooseLayer("Mill_Top"));
    RunSeen whole;
    ASSERT_TRUE(MachineTheLayer(road, whole)) << lumora.Dump();
    const std::vector<std::string> first_life = machine.Received();
    const std::multiset<road::Segment> contours = road::CutsOf(first_life, after_drilling);
    ASSERT_FALSE(contours.empty());
    for (const auto& [x0, y0, x1, y1] : contours)
        for (const auto& [x, y] : {std::make_pair(x0, y0), std::make_pair(x1, y1)}) {
            const double bx = x * kStepMm - dx, by = -y * kStepMm - dy;
            EXPECT_TRUE(bx > -kBoardMarginMm && bx < board.width + kBoardMarginMm &&
                        by > -kBoardMarginMm && by < board.height + kBoardMarginMm)
                << "a cut at " << bx << ", " << by << " mm off the board";
        }
    expect_the_machines_time(machine, 1, whole);

    // Again, stopped with Esc a third of the way: the run ends there and says so (on a line
    // without a tool changer after the run's first tool change was answered).
    const std::size_t begun = machine.Received().size();
    const std::size_t commands_of_a_run = first_life.size() - after_drilling;
    const auto ran_a_third = [&] {
        return machine.Received().size() > begun + commands_of_a_run / 3;
    };
    bool stopped = false;
    RunSeen stop;
    // The manual dialog after the stop left without taking its values.
    stop.manual_button = "CancelBtn";
    ASSERT_TRUE(MachineTheLayer(road, stop, true, [&] {
        if (!stopped && ran_a_third())
            stopped = road::StopTheRunWithEsc(lumora);
    })) << lumora.Dump();
    ASSERT_TRUE(stopped);
    EXPECT_LT(machine.Received().size() - begun, commands_of_a_run) << "the run stopped early";
    EXPECT_TRUE(stop.end_outcome.contains("Stopped") || stop.end_outcome.contains("停止"))
        << SeenText(stop);
}

INSTANTIATE_TEST_SUITE_P(EveryLineInBothLanguages, LumoraMachineRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kMachineLines)),
                         road::LanguageAndLineName());

} // namespace
