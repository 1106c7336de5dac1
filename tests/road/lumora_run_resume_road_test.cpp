// A machining run that ends early and is taken up again, on each machine line: the maker machines
// the board's top contours whole once, then again and stops the run with Esc a third of the way
// (or the machine is switched off a third of the way and switched on again), and starts
// machining once more, going on from where the run stopped. What the machine cut over the two
// runs is every cut of the whole run, none lost and none made twice; the run's manual dialog
// after the stop takes its values without a complaint; the lost machine is reported with what
// to do about a machine that may still be running.
#include <gtest/gtest.h>

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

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
using road::Segment;

struct ResumeLine {
    int type;
    const char* mode; // its caption in the Mode menu, the same in both languages
    const char* folder;
    const char* name; // for the test's name
};

constexpr ResumeLine kResumeLines[] = {
    {2, "CAM QY", "qy", "QY"},
    {6, "CAM Mosaic2", "mosaic2", "Mosaic2"},
    {14, "CAM HLM-600", "hlm600", "HLM600"},
};

// Every answer comes a little late, so that a run lasts long enough to be stopped.
const std::vector<std::string> kSlowMachine = {"--fault", "late:15"};
// The work origin on the machine's table (see lumora_machine_road_test.cpp).
constexpr const char* kWorkOrigin = "50;-100";
// The element a run goes on from is cut again from its start when the stop came within it:
// at most that one element's cut is made twice (after Esc, which stops between elements).
constexpr std::size_t kReenteredCuts = 1;
// The ends of an arc's chords lie on its circle to the rounding of their steps.
constexpr double kOnCircleSteps = 3;
constexpr double kOnCircleShare = 0.02;

// What the end form says of a run stopped early, and of a run that machined everything.
const QStringList kStopped = {"Stopped", "停止"};
// What the lost machine's message tells the user to do, in each language.
const QStringList kMayStillRun = {"may still be running", "まだ動いているかもしれません"};

bool ContainsAny(const QString& text, const QStringList& parts) {
    return std::any_of(parts.begin(), parts.end(),
                       [&](const QString& part) { return text.contains(part); });
}

class LumoraRunResumeRoad
    : public ::testing::TestWithParam<std::tuple<road::Language, ResumeLine>> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }

protected:
    // The road up to a whole run: the board in, its top contours made, the line's mode chosen
    // on the machine, the contours machined whole once, as the process model gives them.
    void MachineTheWholeContours() {
        const auto& [language, line] = GetParam();
        home_ = std::make_unique<road::RoadHome>();
        machine_ = std::make_unique<road::RoadMachine>(*home_, line.type, kSlowMachine);
        ASSERT_TRUE(machine_->Started());
        road_ = std::make_unique<road::LumoraRoad>(*home_, language);
        road::RoadProgram& lumora = road_->Program();
        ASSERT_TRUE(lumora.Started());
        ASSERT_TRUE(road_->LoadBoard());
        ASSERT_TRUE(road_->MakeIsolationContours(2));
        const std::string folder = home_->SharedData() + "/" + line.folder;
        machine_->PointLine(folder);
        road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "P1ABS", kWorkOrigin);
        ASSERT_TRUE(road_->ChooseMode(line.mode));
        ASSERT_TRUE(road_->ChooseLayer("Mill_Top"));
        RunSeen whole;
        ASSERT_TRUE(MachineTheLayer(*road_, whole)) << lumora.Dump();
        whole_commands_ = machine_->Received().size();
        whole_cuts_ = road::CutsOf(machine_->Received());
        ASSERT_FALSE(whole_cuts_.empty()) << MachineText(*machine_);
    }

    // Destroyed in reverse: the program ends first, then the machine, then the home.
    std::unique_ptr<road::RoadHome> home_;
    std::unique_ptr<road::RoadMachine> machine_;
    std::unique_ptr<road::LumoraRoad> road_;
    // The commands of the machine's life up to the end of the whole run, and its cuts.
    std::size_t whole_commands_ = 0;
    std::multiset<Segment> whole_cuts_;
};

// The cuts of `made` that `whole` does not account for, as "lost" and "twice" counts: every cut
// of the whole run must be among those made, and each no more often than in the whole run.
struct CutComparison {
    std::size_t lost = 0;
    std::size_t repeated = 0;
    std::size_t foreign = 0;
};

CutComparison Compare(const std::multiset<Segment>& whole, const std::multiset<Segment>& made) {
    CutComparison result;
    for (auto cut = whole.begin(); cut != whole.end(); cut = whole.upper_bound(*cut)) {
        const std::size_t wanted = whole.count(*cut), got = made.count(*cut);
        if (got < wanted)
            result.lost += wanted - got;
        else
            result.repeated += got - wanted;
    }
    for (const Segment& cut : made)
        if (whole.count(cut) == 0)
            ++result.foreign;
    return result;
}

// The cuts both lives of the machine made: the last cuts of the run the machine was switched
// off in that the going on begins with. The element the run stopped in is cut again from its
// start (with the command in flight, which the machine took without answering), so these are
// one stretch.
std::vector<Segment> MadeAgain(const std::vector<Segment>& stopped,
                               const std::vector<Segment>& rest) {
    for (std::size_t length = std::min(stopped.size(), rest.size()); length > 0; --length)
        if (std::equal(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length),
                       stopped.end() - static_cast<std::ptrdiff_t>(length)))
            return {rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(length)};
    return {};
}

// Whether joined cuts are one element: a single straight cut, or the chords of one arc, whose
// ends lie on one circle (the circle through three of them spread over the arc).
bool OneElement(const std::vector<Segment>& cuts) {
    if (cuts.size() <= 1)
        return true;
    std::vector<std::pair<double, double>> ends = {
        {double(std::get<0>(cuts.front())), double(std::get<1>(cuts.front()))}};
    for (std::size_t i = 0; i < cuts.size(); ++i) {
        if (i > 0 && (std::get<0>(cuts[i]) != std::get<2>(cuts[i - 1]) ||
                      std::get<1>(cuts[i]) != std::get<3>(cuts[i - 1])))
            return false;
        ends.emplace_back(double(std::get<2>(cuts[i])), double(std::get<3>(cuts[i])));
    }
    // A whole circle ends where it began: the three points are a third of the way apart.
    const auto [ax, ay] = ends[0];
    const auto [bx, by] = ends[ends.size() / 3];
    const auto [cx, cy] = ends[2 * ends.size() / 3];
    const double d = 2 * (ax * (by - cy) + bx * (cy - ay) + cx * (ay - by));
    if (std::fabs(d) < 1e-9)
        return false; // straight chords in a row are no arc
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double ux = (a2 * (by - cy) + b2 * (cy - ay) + c2 * (ay - by)) / d;
    const double uy = (a2 * (cx - bx) + b2 * (ax - cx) + c2 * (bx - ax)) / d;
    const double radius = std::hypot(ax - ux, ay - uy);
    return std::all_of(ends.begin(), ends.end(), [&](const std::pair<double, double>& end) {
        return std::fabs(std::hypot(end.first - ux, end.second - uy) - radius) <=
               kOnCircleSteps + kOnCircleShare * radius;
    });
}

std::string CutsText(const std::vector<Segment>& cuts) {
    std::string text = "the cuts made again:";
    for (const auto& [x0, y0, x1, y1] : cuts)
        text += " (" + std::to_string(x0) + "," + std::to_string(y0) + ")-(" + std::to_string(x1) +
                "," + std::to_string(y1) + ")";
    return text + "\n";
}

// The commands of one life of the machine, from `first` to `last`.
std::vector<std::string> Slice(const std::vector<std::string>& commands, std::size_t first,
                               std::size_t last) {
    return {commands.begin() + static_cast<std::ptrdiff_t>(first),
            commands.begin() + static_cast<std::ptrdiff_t>(std::min(last, commands.size()))};
}

TEST_P(LumoraRunResumeRoad, EscStopsTheRunAndGoingOnCutsTheRestEachCutOnce) {
    ASSERT_NO_FATAL_FAILURE(MachineTheWholeContours());
    road::RoadMachine& machine = *machine_;
    road::RoadProgram& lumora = road_->Program();
    const std::size_t begun = whole_commands_;
    const std::multiset<Segment>& all = whole_cuts_;

    // A second start on the same layer after a finished run machines it again; Esc a third of
    // the way stops it, and the run's manual dialog takes its values (OK) without a complaint.
    const std::size_t commands_of_a_run = begun;
    bool stopped = false;
    RunSeen stop;
    ASSERT_TRUE(MachineTheLayer(*road_, stop, true, [&] {
        if (!stopped && machine.Received().size() > begun + commands_of_a_run / 3)
            stopped = road::StopTheRunWithEsc(lumora);
    })) << lumora.Dump();
    ASSERT_TRUE(stopped) << SeenText(stop) << MachineText(machine);
    EXPECT_TRUE(ContainsAny(stop.end_outcome, kStopped)) << SeenText(stop);
    EXPECT_TRUE(stop.messages.empty()) << "the stopped run complained: " << SeenText(stop);
    const std::size_t after_stop = machine.Received().size();
    EXPECT_LT(after_stop - begun, commands_of_a_run) << "the run stopped early";

    // The next start offers to go on from where the run stopped; the rest is machined.
    RunSeen rest;
    ASSERT_TRUE(MachineTheLayer(*road_, rest, true)) << lumora.Dump();
    ASSERT_FALSE(rest.messages.empty()) << "no question whether to go on: " << SeenText(rest);
    EXPECT_FALSE(ContainsAny(rest.end_outcome, kStopped)) << SeenText(rest);
    const std::multiset<Segment> made = road::CutsOf(machine.Received(), begun);
    const CutComparison compared = Compare(all, made);
    EXPECT_EQ(compared.lost, 0u) << SeenText(stop) << SeenText(rest);
    EXPECT_LE(compared.repeated, kReenteredCuts) << SeenText(stop) << SeenText(rest);
    EXPECT_EQ(compared.foreign, 0u) << SeenText(stop) << SeenText(rest);
    // The stopped run cut something, and the rest did not start over.
    EXPECT_FALSE(road::CutsOf(machine.Received(), begun, after_stop).empty());
    EXPECT_LT(road::CutsOf(machine.Received(), after_stop).size(), all.size());
}

TEST_P(LumoraRunResumeRoad, TheMachineSwitchedOffIsReportedAndTheRestIsCutOnceItIsBack) {
    ASSERT_NO_FATAL_FAILURE(MachineTheWholeContours());
    road::RoadMachine& machine = *machine_;
    road::RoadProgram& lumora = road_->Program();
    const std::size_t begun = whole_commands_;
    const std::multiset<Segment>& all = whole_cuts_;

    // The machine goes away a third of the way: the run says the link is lost and that the
    // machine may still be running.
    bool killed = false;
    RunSeen lost;
    ASSERT_TRUE(MachineTheLayer(*road_, lost, true, [&] {
        if (!killed && machine.Received().size() > begun + begun / 3) {
            machine.Kill();
            killed = true;
        }
    })) << lumora.Dump();
    ASSERT_TRUE(killed);
    const std::vector<std::string> first_life = machine.Received();
    EXPECT_TRUE(std::any_of(lost.messages.begin(), lost.messages.end(), [](const QString& text) {
        return ContainsAny(text, kMayStillRun);
    })) << SeenText(lost);

    // Switched on again (the line's link follows it), the next start goes on from the stopped
    // element and finishes the board.
    ASSERT_TRUE(machine.Restart());
    RunSeen rest;
    ASSERT_TRUE(MachineTheLayer(*road_, rest, true)) << lumora.Dump();
    EXPECT_FALSE(ContainsAny(rest.end_outcome, kStopped)) << SeenText(rest);
    const std::vector<Segment> stopped_cuts = road::CutSequenceOf(first_life, begun);
    const std::vector<std::string> everything = machine.Received();
    const std::vector<std::string> second_life =
        Slice(everything, first_life.size(), everything.size());
    ASSERT_FALSE(second_life.empty()) << "the machine switched on again received nothing";
    const std::vector<Segment> rest_cuts = road::CutSequenceOf(second_life);
    std::multiset<Segment> made(stopped_cuts.begin(), stopped_cuts.end());
    made.insert(rest_cuts.begin(), rest_cuts.end());
    const CutComparison compared = Compare(all, made);
    EXPECT_EQ(compared.lost, 0u) << SeenText(lost) << SeenText(rest);
    EXPECT_EQ(compared.foreign, 0u) << SeenText(lost) << SeenText(rest);
    // Where the machine went away inside an element, that element is cut again from its start
    // and nothing else twice: an arc's element is many chords, a straight one a single cut.
    const std::vector<Segment> again = MadeAgain(stopped_cuts, rest_cuts);
    EXPECT_EQ(compared.repeated, again.size())
        << "cuts made twice besides the element gone on from: " << CutsText(again) << SeenText(lost)
        << SeenText(rest);
    EXPECT_TRUE(OneElement(again)) << CutsText(again) << SeenText(lost) << SeenText(rest);
    EXPECT_LT(rest_cuts.size(), all.size()) << "the rest started over";
}

INSTANTIATE_TEST_SUITE_P(EveryLineInBothLanguages, LumoraRunResumeRoad,
                         ::testing::Combine(::testing::ValuesIn(road::kLanguages),
                                            ::testing::ValuesIn(kResumeLines)),
                         road::LanguageAndLineName());

} // namespace
