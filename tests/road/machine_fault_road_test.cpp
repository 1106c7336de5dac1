// Lumora's machine road when the machine's link fails: the maker drills the board on the
// simulated machine through Machining > Start machining while the machine garbles one answer,
// answers one command after the reply time-out, refuses one command or goes away, at the start
// of the run, with the tool in the work, or at a tool change. The user is told which fault it
// was (and, for a link lost, that the machine may still be running and how to stop it); where
// the machine still answers, the head was up and the spindle stopped before the user was told,
// and after a late answer nothing moved before the link was back in step; the resume point on
// disk names the stopped hole, and going on from it drills the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "lumora_road.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"
#include "machine_run_steps.h"

namespace {

using road::MachineText;
using road::RunSeen;
using road::SeenText;

// The CAM QY line: a tool changer, so that the drill layer's two drill sizes change the tool
// at the machine.
constexpr int kMachineType = 2;
constexpr const char* kMode = "CAM QY";
constexpr const char* kLineFolder = "qy";
// The work origin on the machine's table, mm from its origin.
constexpr const char* kWorkOrigin = "50;-100";

// The line's reply time-out, and how late the late answer comes: after the time-out, but
// within the second wait the link gives an owed answer while it brings itself back in step.
constexpr const char* kReplyTimeoutMs = "2000";
constexpr const char* kLateFault = "late:3000";

// The kind of fault and what the user is told of it, in each language.
struct FaultKind {
    const char* name;
    std::vector<std::string> simulator; // the machine's options for it
    bool machine_answers;               // the machine still reads its line after it
    bool owes_an_answer;                // the link must come back in step before it sends
    const char* english;                // in the end form's first line
    const char* japanese;
};

const FaultKind kFaultKinds[] = {
    {"Garbled",
     {"--fault", "garbage", "--fault-count", "1"},
     true,
     false,
     "answer could not be read",
     "応答が読めませんでした"},
    {"Late",
     {"--fault", kLateFault, "--fault-count", "1"},
     true,
     true,
     "did not answer in time",
     "応答が時間内にありませんでした"},
    {"Refused",
     {"--fault", "refuse", "--fault-count", "1"},
     true,
     false,
     "refused",
     "拒否しました"},
    // The machine goes away as it receives the command: switched off, or its cable pulled.
    {"Lost", {"--fault", "close"}, false, false, "was lost", "接続が切れました"},
};

void PrintTo(const FaultKind& fault, std::ostream* out) {
    *out << fault.name;
}

// For a link lost: the machine may still be running, and how to stop it.
const std::pair<const char*, const char*> kStillRunning[] = {
    {"may still be running", "まだ動いているかもしれません"},
    {"emergency stop or power switch", "非常停止ボタンか電源スイッチ"},
};

// A moment of the run, as the command the machine receives then, and where the run is then in
// the drill layer's job (the record of a drill size, the hole in it).
struct Moment {
    const char* name;
    const char* command; // the machine's command text begins with this
    int nth;             // the n-th such command of the machine's life
    int record, path;    // the element the run stops at
};

const Moment kMoments[] = {
    // The first move of the run, to the first hole.
    {"AtTheStart", "M ", 1, 0, 0},
    // The drill going down into the third hole.
    {"ToolInTheWork", "P2", 3, 0, 2},
    // The change to the second drill size (the line's tool table gives both drills pocket 0;
    // the pockets' places sent at connection are "TP<n> ...").
    {"AtAToolChange", "T0", 2, 1, 0},
};

void PrintTo(const Moment& moment, std::ostream* out) {
    *out << moment.name;
}

// The commands that bring the machine into its safe state, and the request of the position
// with which the link proves it is back in step.
const std::set<std::string> kSafeState = {"P0", "O3", "SR 0"};
constexpr const char* kPositionRequest = "RP";

class MachineFaultRoad
    : public ::testing::TestWithParam<std::tuple<road::Language, FaultKind, Moment>> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// The place of the n-th command that begins with the text; the commands' count when none is.
std::size_t CommandAt(const std::vector<std::string>& commands, const Moment& moment) {
    int seen = 0;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (commands[i].rfind(moment.command, 0) == 0 && ++seen == moment.nth)
            return i;
    return commands.size();
}

bool Contains(const QString& text, const char* english, const char* japanese, bool in_japanese) {
    return text.contains(QString::fromUtf8(in_japanese ? japanese : english));
}

// The holes drilled in a machine's life (its commands from its start), as points in mm.
std::vector<std::pair<double, double>> HolesOf(const std::vector<std::string>& commands) {
    std::vector<std::pair<double, double>> holes;
    const road::MachineTrack track(commands);
    for (const road::StepPoint& hit : track.Hits())
        holes.emplace_back(road::MachineTrack::XOf(hit), road::MachineTrack::YOf(hit));
    return holes;
}

// How far a hole may lie from its pad: the rounding of the machine's steps.
constexpr double kHoleToleranceMm = 0.002;

TEST_P(MachineFaultRoad, TheUserIsToldTheFaultTheMachineIsLeftSafeAndGoingOnDrillsTheRest) {
    const auto& [language, fault, moment] = GetParam();
    const bool japanese = language.japanese;
    road::RoadHome home;
    std::vector<std::string> options = fault.simulator;
    options.insert(options.end(),
                   {"--fault-at", std::string(moment.command) + ":" + std::to_string(moment.nth)});
    road::RoadMachine machine(home, kMachineType, options);
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeDrillHoles());

    const std::string folder = home.SharedData() + "/" + kLineFolder;
    machine.PointLine(folder);
    road::SetIniValue(folder + "/PCNATIV.SYS", "Link", "ReplyTimeout", kReplyTimeoutMs);
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "P1ABS", kWorkOrigin);
    ASSERT_TRUE(road.ChooseMode(kMode));
    ASSERT_TRUE(road.ChooseLayer("Drill"));

    // The run, with what the machine had received when the user was first told anything.
    RunSeen failed;
    std::size_t received_when_told = 0;
    failed.shown = [&](const QString&) {
        if (received_when_told == 0)
            received_when_told = machine.Received().size();
    };
    ASSERT_TRUE(road::MachineTheLayer(road, failed))
        << lumora.Dump() << SeenText(failed) << MachineText(machine);
    const std::vector<std::string> first_life = machine.Received();
    const std::size_t at = CommandAt(first_life, moment);
    ASSERT_LT(at, first_life.size()) << MachineText(machine);

    // The user is told which fault it was.
    EXPECT_TRUE(Contains(failed.end_outcome, fault.english, fault.japanese, japanese))
        << SeenText(failed);
    if (!fault.machine_answers) {
        QString told = failed.end_outcome;
        for (const QString& message : failed.messages)
            told += "\n" + message;
        for (const auto& [english, in_japanese] : kStillRunning)
            EXPECT_TRUE(Contains(told, english, in_japanese, japanese)) << SeenText(failed);
    }

    // After the fault only the safe state went out (and, after a late answer, the request that
    // brings the link back in step first); where the machine still answers, the head went up
    // and the spindle stopped before the user was told.
    const std::vector<std::string> after(first_life.begin() + static_cast<long>(at) + 1,
                                         first_life.end());
    for (const std::string& command : after)
        EXPECT_TRUE(kSafeState.count(command) || command == kPositionRequest)
            << "sent after the fault: " << command << "\n"
            << MachineText(machine);
    if (fault.machine_answers) {
        ASSERT_GT(received_when_told, at) << SeenText(failed) << MachineText(machine);
        const auto told = first_life.begin() + static_cast<long>(received_when_told);
        const auto up = std::find_if(first_life.begin() + static_cast<long>(at) + 1, told,
                                     [](const std::string& c) { return c == "P0" || c == "O3"; });
        EXPECT_NE(up, told) << "the head was not up when the user was told\n"
                            << MachineText(machine);
        EXPECT_NE(std::find(up, told, "SR 0"), told) << "the spindle ran when the user was told\n"
                                                     << MachineText(machine);
    }
    if (fault.owes_an_answer) {
        ASSERT_FALSE(after.empty());
        EXPECT_EQ(after.front(), kPositionRequest) << MachineText(machine);
    }

    // Where to go on is on disk: the stopped hole.
    const std::string resume = folder + "/RUNRESUME.SYS";
    EXPECT_EQ(road::IniValue(resume, "RunResume", "Valid"), "1");
    EXPECT_EQ(road::IniValue(resume, "RunResume", "Record"), std::to_string(moment.record));
    EXPECT_EQ(road::IniValue(resume, "RunResume", "Path"), std::to_string(moment.path));
    EXPECT_EQ(road::IniValue(resume, "RunResume", "Element"), "0");

    // Going on: the machine switched on again where it went away; the rest is drilled.
    if (!fault.machine_answers) {
        ASSERT_TRUE(machine.RestartWith({}));
    }
    RunSeen rest;
    ASSERT_TRUE(road::MachineTheLayer(road, rest, true))
        << lumora.Dump() << SeenText(rest) << MachineText(machine);
    const bool asked =
        std::any_of(rest.messages.begin(), rest.messages.end(), [](const QString& m) {
            return m.contains("Go on from where") || m.contains("再開しますか");
        });
    EXPECT_TRUE(asked) << SeenText(rest);
    EXPECT_TRUE(rest.end_outcome.isEmpty() ||
                (!rest.end_outcome.contains("Stopped") && !rest.end_outcome.contains("停止")))
        << SeenText(rest);

    // Every pad drilled, the stopped hole at most once again, nothing else.
    const std::vector<std::string> all = machine.Received();
    std::vector<std::pair<double, double>> holes;
    if (fault.machine_answers) {
        holes = HolesOf(all);
    } else {
        holes = HolesOf(first_life);
        const auto second =
            HolesOf({all.begin() + static_cast<long>(first_life.size()), all.end()});
        holes.insert(holes.end(), second.begin(), second.end());
    }
    const testing_support::TwoLayerBoard& board = road.Board();
    EXPECT_LE(holes.size(), board.pads.size() + 1) << MachineText(machine);
    std::sort(holes.begin(), holes.end());
    holes.erase(std::unique(holes.begin(), holes.end(),
                            [](const auto& a, const auto& b) {
                                return std::abs(a.first - b.first) < kHoleToleranceMm &&
                                       std::abs(a.second - b.second) < kHoleToleranceMm;
                            }),
                holes.end());
    std::vector<std::pair<double, double>> pads;
    for (const testing_support::BoardPad& pad : board.pads)
        pads.emplace_back(pad.at.x, pad.at.y);
    std::sort(pads.begin(), pads.end());
    ASSERT_EQ(holes.size(), pads.size()) << MachineText(machine);
    const double dx = holes[0].first - pads[0].first, dy = holes[0].second - pads[0].second;
    for (std::size_t i = 0; i < pads.size(); ++i) {
        EXPECT_NEAR(holes[i].first - pads[i].first, dx, kHoleToleranceMm) << i;
        EXPECT_NEAR(holes[i].second - pads[i].second, dy, kHoleToleranceMm) << i;
    }
    EXPECT_NE(road::IniValue(resume, "RunResume", "Valid"), "1") << "the run finished";
}

INSTANTIATE_TEST_SUITE_P(EveryFaultAtEveryMomentInBothLanguages, MachineFaultRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kFaultKinds),
                                            ::testing::ValuesIn(kMoments)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    std::get<1>(info.param).name + std::get<2>(info.param).name;
                         });

} // namespace
