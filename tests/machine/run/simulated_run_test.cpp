// The machining run over the machine link against the simulated machine: the corpus board's
// isolation contours, checked in the simulator's command log (every path once in order, the
// head never low on a rapid move, the tool changes) and against its account of the distance
// and time; a stop and a restart that machine exactly the rest; a machine that goes away in
// the middle of the run; and a table of the ways a machine misbehaves in the middle of a run.

#include "corpus_board_job.h"
#include "machine/machine_trace.h"
#include "machine/result_codes.h"
#include "machine/run/link_run_machine.h"
#include "mware/cad_file_header.h"
#include "mware/document_file.h"
#include "mware/prop_pattern.h"
#include "platform/file_io.h"
#include "tests/machine/simulated_machine.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <ostream>
#include <thread>

namespace {

using namespace machine_run;

struct StepPoint {
    long long x = 0, y = 0;
    bool operator==(const StepPoint& o) const { return x == o.x && y == o.y; }
};

std::ostream& operator<<(std::ostream& out, const StepPoint& p) {
    return out << "(" << p.x << "," << p.y << ")";
}

// What the command log says the machine did: the head's points after each rapid and each
// cutting move, the rapid moves with the head at neither the top nor the cut level, the
// pockets of the tool changes and the simulator's own accounts (one per connection).
struct SimulatorLog {
    std::vector<StepPoint> rapids, cuts;
    int low_rapids = 0;
    std::vector<int> pockets;
    double seconds = 0, cut_mm = 0;
    int accounts = 0;

    SimulatorLog(const std::vector<std::string>& commands, const std::vector<std::string>& ends) {
        std::vector<std::string> lines = commands;
        lines.insert(lines.end(), ends.begin(), ends.end());
        StepPoint at;
        int level = 0;
        for (const std::string& line : lines) {
            long long a = 0, b = 0;
            double cut = 0, rapid = 0, s = 0;
            if (line == "C") {
                at = {};
                level = 0;
            } else if (std::sscanf(line.c_str(), "M %lld,%lld", &a, &b) == 2) {
                at = {at.x + a, at.y + b};
                if (level == 2)
                    cuts.push_back(at);
                else
                    (level == 0 ? rapids.push_back(at) : void(++low_rapids));
            } else if (std::sscanf(line.c_str(), "P%lld", &a) == 1 && line.size() == 2) {
                level = static_cast<int>(a);
            } else if (std::sscanf(line.c_str(), "T%lld", &a) == 1) {
                pockets.push_back(static_cast<int>(a));
                level = 0;
            } else if (std::sscanf(line.c_str(), "# cut %lf mm, rapid %lf mm, %lf s", &cut, &rapid,
                                   &s) == 3) {
                cut_mm += cut;
                seconds += s;
                ++accounts;
            }
        }
    }
};

StepPoint steps_of(double x, double y) {
    // One step is a micrometre; the machine counts Y the other way.
    return {std::llround(x * 1000), std::llround(-y * 1000)};
}

class SimulatedBoardRun : public machine_testing::SimulatedMachine,
                          protected run_test::CorpusBoardJob {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        Setup(2);
        // The simulated head and spindle move in no time; the machine's waits are counted.
        mware::TToolParamSet timing;
        timing.head_down_time = timing.head_up_time = timing.spindle_wait = 0;
        Build(MachineTiming(State().Proc, timing));
    }

    // A machine line of the type with waits at the head and the spindle.
    void Setup(int type, const std::vector<std::string>& options = {}) {
        Prepare(type, options);
        machine::TProcSection& proc = State().Proc;
        proc.RapidSpeed = 1200;
        proc.DownWait = 200;
        proc.UpWait = 150;
        proc.SpinUpWait = 500;
        State().SoftLimits().SLimitFlag = 0;
    }

    TRunResult RunFrom(TRunPosition from, const TRunCallbacks& callbacks = {}) {
        TLinkRunMachine link;
        TRunEngine engine(link, db_, job_);
        return engine.Run(from, callbacks);
    }

    std::vector<StepPoint> path_starts() const {
        std::vector<StepPoint> starts;
        for (const mware::TToolPInfo& record : job_.records)
            for (const mware::TPInfor& path : record.paths)
                starts.push_back(steps_of(path.start_x, path.start_y));
        return starts;
    }

    void ForgetLog() { std::filesystem::remove(folder.file("Simulator.log")); }
};

TEST_F(SimulatedBoardRun, EveryPathOnceInOrderWithTheHeadUpAndTheEstimateHolds) {
    ASSERT_EQ(RunFrom({}).status, TRunStatus::Done);
    const SimulatorLog log(Logged(), Accounts());
    ASSERT_EQ(log.accounts, 1);
    EXPECT_EQ(log.rapids, path_starts()) << "each path reached once, in the model's order";
    EXPECT_EQ(log.low_rapids, 0) << "no move with the head between top and cut level";
    EXPECT_EQ(log.pockets, changed_pockets());
    ASSERT_FALSE(log.cuts.empty());
    EXPECT_NEAR(log.cut_mm, cut_length(), 0.01 * cut_length()) << "chords of the arcs";
    const double estimate = mware::TotalProcessTime(job_.records);
    EXPECT_NEAR(estimate, log.seconds, 0.05 * log.seconds);
    EXPECT_EQ(live_patterns(), patterns_before_) << "the document is not changed";
}

TEST_F(SimulatedBoardRun, AStopInTheMiddleAndARestartMachineExactlyTheRest) {
    ASSERT_EQ(RunFrom({}).status, TRunStatus::Done);
    const std::vector<StepPoint> all = SimulatorLog(Logged(), Accounts()).cuts;
    ForgetLog();
    std::size_t elements = 0;
    for (const mware::TToolPInfo& record : job_.records)
        for (const mware::TPInfor& path : record.paths)
            elements += static_cast<std::size_t>(path.elements);
    std::size_t started = 0;
    TRunCallbacks callbacks;
    callbacks.element_started = [&](int, int) { ++started; };
    callbacks.stop_requested = [&] { return started >= elements / 2; };
    const TRunResult stopped = RunFrom({}, callbacks);
    ASSERT_EQ(stopped.status, TRunStatus::Stopped) << stopped.message;
    EXPECT_FALSE(State().SpindleOn);
    EXPECT_EQ(State().HeadState, 0);
    const SimulatorLog first(Logged(), Accounts());
    EXPECT_GT(first.cuts.size(), 0u);
    EXPECT_LT(first.cuts.size(), all.size());

    ASSERT_EQ(RunFrom(stopped.resume).status, TRunStatus::Done);
    const SimulatorLog both(Logged(), Accounts());
    EXPECT_EQ(both.accounts, 2);
    EXPECT_EQ(both.cuts, all) << "the two runs cut what one run cuts";
    EXPECT_EQ(both.low_rapids, 0);
}

TEST_F(SimulatedBoardRun, AMachineThatGoesAwayStopsTheRunAndARestartFinishesIt) {
    ASSERT_EQ(RunFrom({}).status, TRunStatus::Done);
    const std::size_t commands = Logged().size();
    const std::vector<StepPoint> all = SimulatorLog(Logged(), Accounts()).cuts;
    ForgetLog();
    Setup(2, {"--fault", "close", "--fault-after", std::to_string(commands / 2)});
    const TRunResult lost = RunFrom({});
    ASSERT_EQ(lost.status, TRunStatus::MachineFault);
    EXPECT_NE(lost.message.find("The link to the machine was lost at element"), std::string::npos)
        << lost.message;
    EXPECT_TRUE(std::any_of(scripted.messages().begin(), scripted.messages().end(),
                            [](const auto& m) {
                                return m.text.find("connection to the machine was lost") !=
                                       std::string::npos;
                            }))
        << "the link said what happened";
    const std::vector<StepPoint> done = SimulatorLog(Logged(), Accounts()).cuts;
    EXPECT_EQ(live_patterns(), patterns_before_);

    Setup(2);
    ForgetLog();
    ASSERT_EQ(RunFrom(lost.resume).status, TRunStatus::Done);
    // The restart cuts the rest, from the element the machine went away on.
    const std::vector<StepPoint> rest = SimulatorLog(Logged(), Accounts()).cuts;
    ASSERT_LE(rest.size(), all.size());
    ASSERT_GE(rest.size() + done.size(), all.size());
    EXPECT_TRUE(std::equal(rest.rbegin(), rest.rend(), all.rbegin()));
}

TEST_F(SimulatedBoardRun, WithoutAToolChangerTheUserChangesEachTool) {
    Setup(8);
    std::vector<int> asked;
    TRunCallbacks callbacks;
    callbacks.manual_tool_change = [&](int, int pocket) {
        asked.push_back(pocket);
        return true;
    };
    ASSERT_EQ(RunFrom({}, callbacks).status, TRunStatus::Done);
    const SimulatorLog log(Logged(), Accounts());
    EXPECT_TRUE(log.pockets.empty()) << "no changer command";
    EXPECT_EQ(asked, changed_pockets());
    EXPECT_EQ(log.rapids, path_starts());
}

// The machine lines as shipped test the soft limits, the table's size for each: a board beyond
// the table is refused before the machine is even reached, one on it runs.
TEST_F(SimulatedBoardRun, AsShippedABoardOutsideTheTableIsRefusedBeforeAnyMove) {
    const struct {
        int type;
        const char* line;
    } lines[] = {{2, "qy"},      {6, "mosaic2"}, {8, "vx"},       {10, "bk"}, {12, "wq"},
                 {14, "hlm600"}, {16, "wb"},     {18, "selfrun"}, {2, "40rs"}};
    mware::TSoftLimits shipped;
    for (const auto& l : lines) {
        SCOPED_TRACE(l.line);
        std::filesystem::copy_file(std::string(QX_SHIPPED_LINES_DIR) + "/" + l.line + "/PROC.SYS",
                                   folder.file("PROC.SYS"),
                                   std::filesystem::copy_options::overwrite_existing);
        Prepare(l.type);
        shipped = State().SoftLimits();
        EXPECT_TRUE(shipped.SLimitFlag);
        EXPECT_GT(shipped.SLimit1.x - shipped.SLimit0.x, 0);
        EXPECT_GT(shipped.SLimit1.y - shipped.SLimit0.y, 0);
        EXPECT_GT(shipped.MSLimit1.x - shipped.MSLimit0.x, 0);
    }
    // The test's own line with the shipped soft limits: the shipped spindle range is not the
    // one the test's tools are made for.
    std::filesystem::remove(folder.file("PROC.SYS"));
    Setup(2);
    State().SoftLimits() = shipped;
    State().Proc.P1ABS = {shipped.SLimit1.x, 0};
    const TRunResult outside = RunFrom({});
    EXPECT_EQ(outside.status, TRunStatus::OutsideLimits) << outside.message;
    EXPECT_TRUE(Logged().empty()) << "the machine was reached";

    State().Proc.P1ABS = {};
    const TRunResult inside = RunFrom({});
    EXPECT_EQ(inside.status, TRunStatus::Done) << "the board on the table runs: " << inside.message;
}

// A machine that misbehaves at one cutting move of the run, and what the user sees of it.
struct Misbehaviour {
    const char* name;
    const char* fault; // the simulated machine's --fault
    int code;          // the command layer's result code
    const char* message;
    bool reads_on = true; // whether the machine still reads commands after the fault
};

void PrintTo(const Misbehaviour& m, std::ostream* out) {
    *out << m.name;
}

class MisbehavingMachine : public SimulatedBoardRun,
                           public testing::WithParamInterface<Misbehaviour> {
protected:
    static constexpr int kReplyMs = 300;

    // The commands of a whole run on a sound machine, found once: the table's faults meet the
    // first cutting move of its second half.
    const std::vector<std::string>& SoundRun() {
        static std::vector<std::string> commands;
        if (commands.empty()) {
            EXPECT_EQ(RunFrom({}).status, TRunStatus::Done);
            commands = Logged();
            ForgetLog();
        }
        return commands;
    }

    // Every file of the machine line's folder but the simulator's log and the trace.
    std::map<std::string, std::string> SettingsFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
            const std::string name = entry.path().filename().string();
            std::string bytes;
            if (name != "Simulator.log" && name != machine::kTraceFileName &&
                platform::read_file(entry.path().string(), bytes))
                files[name] = bytes;
        }
        return files;
    }

    // The document file as it would be saved, without the picked marks: the run takes the
    // mark off each element it machined, so that what is still marked is what is left to do.
    std::string Document(const std::string& name) {
        std::vector<std::pair<std::uint32_t*, std::uint32_t>> marks;
        for (auto& b : db_.main_model.boards())
            for (auto& l : b.layers())
                for (auto& p : l.patterns()) {
                    marks.emplace_back(&p.prop().state, p.prop().state);
                    p.prop().state &= ~static_cast<std::uint32_t>(mware::psPicked);
                }
        const std::string path = saved_.file(name);
        EXPECT_EQ(mware::SaveDocumentFile(path, mware::TCadFileHeader{}, db_), mware::save_ok);
        for (const auto& [state, was] : marks)
            *state = was;
        std::string bytes;
        EXPECT_TRUE(platform::read_file(path, bytes));
        return bytes;
    }

    std::string Trace() const {
        std::string text;
        (void)platform::read_file(folder.file(machine::kTraceFileName), text);
        return text;
    }

    testing_support::TempDir saved_;
};

// The relative moves' sum up to the command numbered end (not included), as the machine's
// clear command starts it.
StepPoint moved_until(const std::vector<std::string>& commands, std::size_t end) {
    StepPoint at;
    for (std::size_t i = 0; i < end; ++i) {
        long long a = 0, b = 0;
        if (commands[i] == "C")
            at = {};
        else if (std::sscanf(commands[i].c_str(), "M %lld,%lld", &a, &b) == 2)
            at = {at.x + a, at.y + b};
    }
    return at;
}

// What went out after the command numbered failed: nothing but the head up (the Z origin or
// level 0), the spindle off and the link's position requests to get back in step; where the
// machine still reads commands, the head up and then the spindle off.
void ExpectSafeStateAfter(const std::vector<std::string>& sent, std::size_t failed, bool reads_on) {
    const std::vector<std::string> after(sent.begin() + static_cast<std::ptrdiff_t>(failed) + 1,
                                         sent.end());
    EXPECT_THAT(after, testing::Each(testing::AnyOf("O3", "P0", "SR 0", "RP")));
    if (!reads_on)
        return;
    const auto up = std::find(after.begin(), after.end(), "P0");
    const auto off = std::find(after.begin(), after.end(), "SR 0");
    EXPECT_NE(up, after.end()) << "the head went up";
    EXPECT_NE(off, after.end()) << "the spindle stopped";
    EXPECT_LT(up, off) << "the tool leaves the work before the spindle stops";
}

TEST_P(MisbehavingMachine, ReportsItsCodeKeepsThePositionAndLeavesTheMachineSafe) {
    const std::vector<std::string>& sound = SoundRun();
    std::size_t at = sound.size() / 2;
    while (at < sound.size() && sound[at].rfind("M ", 0) != 0)
        ++at;
    ASSERT_LT(at, sound.size());
    Setup(2, {"--fault", GetParam().fault, "--fault-after", std::to_string(at)});
    machine::LinkSettings().Timeouts.ReplyMs = kReplyMs;
    const std::map<std::string, std::string> settings = SettingsFiles();
    const std::string document = Document("before.vlt");
    const std::size_t shown = scripted.messages().size();

    const TRunResult run = RunFrom({});

    EXPECT_EQ(run.status, TRunStatus::MachineFault) << run.message;
    ASSERT_GT(scripted.messages().size(), shown);
    EXPECT_THAT(scripted.messages()[shown].text, testing::HasSubstr(GetParam().message));
    EXPECT_THAT(Trace(), testing::HasSubstr("Comm Error(" + std::to_string(GetParam().code) + ")"));
    // The move whose reply was not read is not counted; the position is to be read anew.
    const StepPoint stored{State().StepPos.x, State().StepPos.y};
    EXPECT_EQ(stored, moved_until(sound, at));
    EXPECT_FALSE(State().PositionValid);
    // After the failed move only the safe state goes out, where the machine still reads: the
    // head up, then the spindle off. No further move until the user acts.
    if (std::string(GetParam().fault).rfind("late", 0) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * kReplyMs));
    const std::vector<std::string> sent = Logged();
    ASSERT_GT(sent.size(), at);
    EXPECT_EQ(sent[at], sound[at]);
    ExpectSafeStateAfter(sent, at, GetParam().reads_on);
    machine::TPoint current;
    EXPECT_NE(Mach_MoveTo({1, -1}, current), 0);
    if (std::string(GetParam().fault).rfind("late", 0) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * kReplyMs));
    EXPECT_EQ(Logged().size(), sent.size()) << "a move after the failure went out";
    EXPECT_EQ(SettingsFiles(), settings);
    EXPECT_TRUE(Document("after.vlt") == document) << "the document changed";
}

INSTANTIATE_TEST_SUITE_P(
    Faults, MisbehavingMachine,
    testing::Values(
        Misbehaviour{"ReplyCutInTheMiddle", "cut", machine::kBadReply,
                     "The machine's answer could not be read"},
        Misbehaviour{"WrongLetter", "letter", machine::kBadReply,
                     "The machine's answer could not be read"},
        Misbehaviour{"Garbage", "garbage", machine::kBadReply,
                     "The machine's answer could not be read"},
        Misbehaviour{"NoReply", "silent", machine::kNoReply,
                     "It may still be running: stop it at the machine with its emergency stop "
                     "or power switch."},
        Misbehaviour{"PortVanishes", "close", machine::kLinkLost,
                     "The machine may still be running: stop it at the machine with its "
                     "emergency stop or power switch.",
                     false},
        Misbehaviour{"ReplyAfterTheTimeOut", "late:600", machine::kNoReply,
                     "The machine did not answer"}),
    [](const testing::TestParamInfo<Misbehaviour>& info) { return std::string(info.param.name); });

// A table too small for the board: the machine refuses a move in the middle of the run and
// still answers; the tool leaves the work and the spindle stops.
TEST_F(SimulatedBoardRun, AMoveTheMachineRefusesLiftsTheToolAndStopsTheSpindle) {
    ASSERT_EQ(RunFrom({}).status, TRunStatus::Done);
    long long widest = 0;
    for (const StepPoint& p : SimulatorLog(Logged(), Accounts()).cuts)
        widest = std::max(widest, p.x);
    ForgetLog();
    Setup(2, {"--travel", std::to_string(widest / 2) + ",300000"});
    const TRunResult run = RunFrom({});
    ASSERT_EQ(run.status, TRunStatus::MachineFault) << run.message;
    const std::vector<std::string> sent = Logged();
    std::size_t refused = sent.size();
    for (std::size_t i = 0; i < sent.size(); ++i)
        if (sent[i].rfind("M ", 0) == 0)
            refused = i;
    ASSERT_LT(refused, sent.size());
    ExpectSafeStateAfter(sent, refused, true);
    EXPECT_FALSE(State().SpindleOn);
}

TEST(MachineTiming, TheLinesRapidSpeedAndWaitsGoOnTopOfTheBaseOnce) {
    machine::TProcSection proc;
    proc.RapidSpeed = 1200;
    proc.DownWait = 200;
    proc.UpWait = 150;
    proc.SpinUpWait = 500;
    mware::TToolParamSet base;
    base.head_down_time = 0.1;
    base.tool_change_time = 7;
    const mware::TToolParamSet set = MachineTiming(proc, base);
    EXPECT_EQ(set.rapid_speed, 1200);
    EXPECT_NEAR(set.head_down_time, 0.3, 1e-12);
    EXPECT_NEAR(set.head_up_time, base.head_up_time + 0.15, 1e-12);
    EXPECT_NEAR(set.spindle_wait, base.spindle_wait + 1, 1e-12) << "stop and run-up";
    EXPECT_EQ(set.tool_change_time, 7);
    // Without a base the defaults are the base: the waits are counted once, on them.
    EXPECT_NEAR(MachineTiming(proc).head_down_time, mware::TToolParamSet{}.head_down_time + 0.2,
                1e-12);
    proc.RapidSpeed = 0;
    EXPECT_EQ(MachineTiming(proc, base).rapid_speed, base.rapid_speed) << "no speed: the base's";
}

} // namespace
