// The machining run over the machine link against the simulated machine: the corpus board's
// isolation contours, checked in the simulator's command log (every path once in order, the
// head never low on a rapid move, the tool changes) and against its account of the distance
// and time; a stop and a restart that machine exactly the rest; and a machine that goes away
// in the middle of the run.

#include "corpus_board_job.h"
#include "machine/run/link_run_machine.h"
#include "tests/machine/simulated_machine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <ostream>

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
    EXPECT_NE(lost.message.find("stopped answering at element"), std::string::npos)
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
