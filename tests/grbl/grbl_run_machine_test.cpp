// The machining run on a GRBL controller: the run engine drives the GRBL run machine, which
// streams the run's moves to the simulated controller in its own process. What the
// simulator carried out (its move log) is compared with what the run asked: a square and two
// holes, the buffer kept full on many short moves, a tool change that finds the machine at
// rest, a stop and the run going on with nothing lost, an alarm and a lost link mid-run, and
// a path outside the travel refused before anything is sent.

#include "grbl/grbl_run_machine.h"
#include "grbl_machine_fixture.h"

#include "machine/comm_link.h"
#include "machine/machine_operations.h"
#include "machine/run/run_engine.h"
#include "mware/process_time.h"
#include "tests/machine/run/run_job.h"
#include "tests/mware/database_fixture.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace grbl_test {
namespace {

using namespace machine_run;

// The work origin in machine coordinates, and the head's work heights: the safe height, the
// clearance (the line's level 1) and the cut level (its cut depth below the work's zero).
constexpr double kOriginX = -100, kOriginY = -100, kOriginZ = -20;
constexpr double kSafeZ = 5, kClearanceZ = 1, kCutZ = -0.1;

// What the engine asked of the machine, passed on to the GRBL run machine.
class AskedMoves final : public TRunMachine {
public:
    AskedMoves(grbl::TGrblRunMachine& machine, grbl::TGrblMachine& grbl)
        : machine_(machine), grbl_(grbl) {}

    int Open() override {
        ops.push_back({"open"});
        return machine_.Open();
    }
    int Close() override { return machine_.Close(); }
    int HeadUp() override {
        return Ask("up", [&] { return machine_.HeadUp(); });
    }
    int HeadDown() override {
        return Ask("down", [&] { return machine_.HeadDown(); });
    }
    int SetSpeed(double f) override { return machine_.SetSpeed(f); }
    int MoveTo(double x, double y) override {
        return Ask(
            "move", [&] { return machine_.MoveTo(x, y); }, x, y);
    }
    int CutTo(double x, double y) override {
        ++cuts;
        return Ask(
            "cut", [&] { return machine_.CutTo(x, y); }, x, y);
    }
    int SetCutLevel(double height) override { return machine_.SetCutLevel(height); }
    int DrillOnce(double depth) override {
        return Ask(
            "drill", [&] { return machine_.DrillOnce(depth); }, depth);
    }
    TRapidLevels RapidLevels() const override { return machine_.RapidLevels(); }
    int RaiseRapids(double height) override {
        return Ask(
            "rapids", [&] { return machine_.RaiseRapids(height); }, height);
    }
    int Spindle(bool on, int speed) override { return machine_.Spindle(on, speed); }
    bool HasAtc() const override { return machine_.HasAtc(); }
    int ChangeTool(int pocket) override { return machine_.ChangeTool(pocket); }
    int CheckSoftLimit(double x, double y) override { return machine_.CheckSoftLimit(x, y); }

    struct Op {
        std::string name;
        double x = 0, y = 0;
    };
    std::vector<Op> ops;
    int cuts = 0;
    // The most lines that were in GRBL's buffer at once, seen after each operation.
    std::size_t most_in_flight = 0;

private:
    template <class Call> int Ask(const char* name, Call call, double x = 0, double y = 0) {
        ops.push_back({name, x, y});
        const int code = call();
        if (const grbl::TGrblLink* link = grbl_.Link())
            most_in_flight = std::max(most_in_flight, link->Streamer().LinesInFlight());
        return code;
    }

    grbl::TGrblRunMachine& machine_;
    grbl::TGrblMachine& grbl_;
};

// The simulator's log lines the asked moves make, at the documented heights, in machine mm.
// Connecting homes the machine (to the machine's origin) and lifts the head.
std::vector<std::string> expected_moves(const std::vector<AskedMoves::Op>& ops) {
    std::vector<std::string> lines;
    double x = 0, y = 0, z = kSafeZ;
    const auto to = [&](const char* kind, double nx, double ny, double nz) {
        x = nx, y = ny, z = nz;
        lines.push_back(Move(kind, x + kOriginX, y + kOriginY, z + kOriginZ));
    };
    const auto down = [&](double bottom) {
        if (z > kClearanceZ)
            to("G0", x, y, kClearanceZ);
        to("G1", x, y, bottom);
    };
    for (const AskedMoves::Op& op : ops) {
        if (op.name == "open")
            to("G0", -kOriginX, -kOriginY, kSafeZ);
        else if (op.name == "move")
            to("G0", op.x, op.y, z);
        else if (op.name == "cut")
            to("G1", op.x, op.y, z);
        else if (op.name == "up")
            to("G0", x, y, kSafeZ);
        else if (op.name == "down")
            down(kCutZ);
        else if (op.name == "drill") // to the hole tool's depth (in x of its entry)
            down(-op.x), to("G0", x, y, kClearanceZ);
    }
    return lines;
}

class GrblRun : public db_test::database_fixture, protected GrblMachineSession {
protected:
    void SetUp() override {
        database_fixture::SetUp();
        layer(1, 1).prop().layer_type = mware::tcProcsTop;
        layer(2, 1).prop().layer_type = 10;
        mware::FillToolParamSet(run_test::tool_tables(), db.tool_params);
    }
    // The controller with its work origin set, the machine connected once (so that its travel
    // is known) and let go again: the run connects itself.
    void Prepare(std::vector<std::string> options = {"--speed", "100"}) {
        OpenWithWorkOrigin(kOriginX, kOriginY, kOriginZ, std::move(options));
        ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
        log_seen_ = LogLines().size();
        run_ = std::make_unique<grbl::TGrblRunMachine>(*machine_);
        asked_ = std::make_unique<AskedMoves>(*run_, *machine_);
    }
    TRunJob JobOf(int board, int layer_handle, int layer_type) {
        return run_test::LayerJob(db, board, layer_handle, layer_type);
    }
    TRunResult Run(const TRunJob& job, const TRunCallbacks& callbacks = {},
                   TRunPosition from = {}) {
        TRunEngine engine(*asked_, db, job);
        return engine.Run(from, callbacks);
    }
    // An open chain of short segments along X at y, from x0 to x1.
    void AddZigzag(int tool, double y, double x0, double x1, int segments) {
        std::vector<db_test::point> points;
        for (int i = 0; i <= segments; ++i)
            points.emplace_back(x0 + (x1 - x0) * i / segments, y + (i % 2) * 0.5);
        add(1, 1, db_test::corners(points, false, false), tool);
    }
    // A path of 60 short moves on a controller slow enough for a stop to find lines in flight.
    TRunJob StoppedZigzagJob() {
        AddZigzag(0, 0, 0, 60, 60);
        db.CollectProps(props);
        Prepare({"--speed", "10"});
        return JobOf(1, 1, mware::tcProcsTop);
    }
    // The run, stopped (the user's stop while the lines stream) once the controller has cut
    // the moves; the stop check is gone afterwards.
    TRunResult RunStoppedAfterCuts(const TRunJob& job, std::size_t cuts) {
        bool stop = false;
        run_->SetStopCheck([&] {
            stop = stop || Count(NewLogLines(), "G1") >= cuts;
            return stop;
        });
        TRunCallbacks callbacks;
        callbacks.stop_requested = [&] { return stop; };
        const TRunResult result = Run(job, callbacks);
        run_->SetStopCheck({});
        return result;
    }
    std::size_t Count(const std::vector<std::string>& lines, const char* kind) const {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](auto& l) { return l.rfind(kind, 0) == 0; }));
    }

    std::unique_ptr<grbl::TGrblRunMachine> run_;
    std::unique_ptr<AskedMoves> asked_;
};

TEST_F(GrblRun, ASquareAndTwoHolesAreCarriedOutAsAsked) {
    add(1, 1, db_test::corners({{0, 0}, {20, 0}, {20, 20}, {0, 20}, {0, 0}}, false, false), 0);
    add(2, 1, db_test::flash(5, 5), 0);
    add(2, 1, db_test::flash(15, 8), 0);
    db.CollectProps(props);
    Prepare();
    ASSERT_EQ(Run(JobOf(1, 1, mware::tcProcsTop)).status, TRunStatus::Done) << Messages();
    ASSERT_EQ(Run(JobOf(2, 1, 10)).status, TRunStatus::Done) << Messages();

    const std::vector<std::string> expected = Motions(expected_moves(asked_->ops));
    EXPECT_EQ(Count(expected, "G1"), 7u) << "4 sides, their plunge, 2 drill plunges";
    EXPECT_EQ(Motions(NewLogLines()), expected);
    // Each hole goes to its tool's depth of the tool table, not to the line's cut depth.
    const double hole_z = kOriginZ - run_test::tool_tables().HoleTool[0].Depth;
    std::size_t holes = 0;
    for (const std::string& line : NewLogLines())
        holes += line.rfind(Move("G1", 5 + kOriginX, 5 + kOriginY, hole_z), 0) == 0 ||
                 line.rfind(Move("G1", 15 + kOriginX, 8 + kOriginY, hole_z), 0) == 0;
    EXPECT_EQ(holes, 2u) << Messages();
    EXPECT_EQ(Count(NewLogLines(), "# fault"), 0u) << "the receive buffer never overflowed";
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// A height map's level moves the tool in the work at once, fed, and the cuts and plunges after
// it go to the cut depth (a drill to its tool's depth) below that surface, the descent slowing
// at the clearance over it; an unchanged level sends nothing.
TEST_F(GrblRun, TheCutLevelFollowsTheSurfaceAtOnceWhileTheHeadIsDown) {
    db.CollectProps(props);
    Prepare();
    constexpr double kRise = 0.2, kHoleDepth = 1.7;
    ASSERT_EQ(run_->Open(), machine::kOk) << Messages();
    ASSERT_EQ(run_->MoveTo(0, 0), machine::kOk);
    ASSERT_EQ(run_->HeadDown(), machine::kOk);
    ASSERT_EQ(run_->CutTo(10, 0), machine::kOk);
    ASSERT_EQ(run_->SetCutLevel(kRise), machine::kOk);
    ASSERT_EQ(run_->SetCutLevel(kRise), machine::kOk);
    ASSERT_EQ(run_->CutTo(20, 0), machine::kOk);
    ASSERT_EQ(run_->HeadUp(), machine::kOk);
    ASSERT_EQ(run_->MoveTo(30, 0), machine::kOk);
    ASSERT_EQ(run_->DrillOnce(0), machine::kOk);
    ASSERT_EQ(run_->MoveTo(40, 0), machine::kOk);
    ASSERT_EQ(run_->DrillOnce(kHoleDepth), machine::kOk);
    ASSERT_EQ(run_->HeadUp(), machine::kOk);
    ASSERT_EQ(run_->Close(), machine::kOk);

    const auto at = [](const char* kind, double x, double y, double z) {
        return Move(kind, x + kOriginX, y + kOriginY, z + kOriginZ);
    };
    const double raised = kCutZ + kRise;
    const std::vector<std::string> expected = Motions({
        at("G0", -kOriginX, -kOriginY, kSafeZ),
        at("G0", 0, 0, kSafeZ),
        at("G0", 0, 0, kClearanceZ),
        at("G1", 0, 0, kCutZ),
        at("G1", 10, 0, kCutZ),
        at("G1", 10, 0, raised),
        at("G1", 20, 0, raised),
        at("G0", 20, 0, kSafeZ),
        at("G0", 30, 0, kSafeZ),
        at("G0", 30, 0, kClearanceZ + kRise),
        at("G1", 30, 0, raised),
        at("G0", 30, 0, kClearanceZ + kRise),
        at("G0", 40, 0, kClearanceZ + kRise),
        at("G1", 40, 0, kRise - kHoleDepth),
        at("G0", 40, 0, kClearanceZ + kRise),
        at("G0", 40, 0, kSafeZ),
    });
    const std::vector<std::string> made = Motions(NewLogLines());
    ASSERT_GE(made.size(), expected.size()) << Messages();
    EXPECT_EQ(std::vector<std::string>(made.begin(), made.begin() + expected.size()), expected);
}

// Many short moves: the stream keeps several lines in GRBL's buffer at once and loses none.
TEST_F(GrblRun, ManyShortMovesKeepTheBufferFull) {
    AddZigzag(0, 0, 0, 60, 120);
    db.CollectProps(props);
    Prepare();
    ASSERT_EQ(Run(JobOf(1, 1, mware::tcProcsTop)).status, TRunStatus::Done) << Messages();
    EXPECT_GE(asked_->most_in_flight, 3u) << "never one line and a wait";
    EXPECT_EQ(Motions(NewLogLines()), Motions(expected_moves(asked_->ops)));
}

// Without a tool changer the tool-change form asks the user: by then the machine has carried
// out every line, stands still with the head up and the spindle off, and takes a jog by hand.
TEST_F(GrblRun, AToolChangeInTheMiddlePausesWithTheMachineAtRest) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    add(1, 1, db_test::corners({{0, 5}, {10, 5}}, false, false), 1);
    db.CollectProps(props);
    Prepare();
    std::vector<std::pair<int, int>> asked;
    std::vector<std::string> at_change;
    std::size_t ops_at_change = 0;
    TRunCallbacks callbacks;
    callbacks.manual_tool_change = [&](int tool, int pocket) {
        asked.emplace_back(tool, pocket);
        grbl::TGrblLink& link = *machine_->Link();
        EXPECT_TRUE(link.Poll());
        EXPECT_EQ(link.Status().State, grbl::TState::Idle);
        EXPECT_DOUBLE_EQ(link.Status().Spindle, 0);
        EXPECT_DOUBLE_EQ(link.Status().WorkPosition.Z, kSafeZ);
        at_change = Motions(NewLogLines());
        ops_at_change = asked_->ops.size();
        // The user moves the head by hand meanwhile.
        machine::TManualOperationScope manual;
        machine::TPoint current = machine_->State().CurrentPos;
        EXPECT_EQ(Mach_Jog({current.x - 3, current.y - 2}, current), machine::kOk) << Messages();
        return true;
    };
    ASSERT_EQ(Run(JobOf(1, 1, mware::tcProcsTop), callbacks).status, TRunStatus::Done)
        << Messages();
    ASSERT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
    // At the second change the first tool's path was carried out whole.
    const std::vector<std::string> first_tool = Motions(expected_moves(
        {asked_->ops.begin(), asked_->ops.begin() + static_cast<long>(ops_at_change)}));
    EXPECT_EQ(Count(first_tool, "G1"), 2u) << "the first tool's plunge and cut";
    EXPECT_EQ(at_change, first_tool);
    const std::vector<std::string> log = NewLogLines();
    EXPECT_EQ(Count(log, "$J"), 2u) << "a jog at each change";
    EXPECT_EQ(Count(Motions(log), "G1"), 4u) << "two plunges, two cuts";
}

// A stop while the lines stream: feed hold, reset, the head up; the run goes on from where it
// stopped and every cut of the path is carried out, none lost.
TEST_F(GrblRun, AStopAndTheRunGoingOnCutEveryElement) {
    const TRunJob job = StoppedZigzagJob();
    const TRunResult stopped = RunStoppedAfterCuts(job, 8);
    ASSERT_EQ(stopped.status, TRunStatus::Stopped) << stopped.message << Messages();
    EXPECT_TRUE(run_->HasLinesToResume()) << "lines in flight when the feed was held";
    const std::vector<std::string> before = Motions(NewLogLines());
    EXPECT_EQ(before.back().substr(before.back().rfind('Z')), "Z-15.000") << "the head up";
    EXPECT_LT(Count(before, "G1"), static_cast<std::size_t>(asked_->cuts) + 1)
        << "the stop came before the path's end";

    // The run that goes on is a run machine of its own, as each run of the program is.
    grbl::TGrblRunMachine going_on(*machine_);
    going_on.SetGoingOn(true);
    AskedMoves rest_asked(going_on, *machine_);
    const TRunResult rest = TRunEngine(rest_asked, db, job).Run(stopped.resume, {});
    ASSERT_EQ(rest.status, TRunStatus::Done) << rest.message << Messages();
    EXPECT_FALSE(going_on.HasLinesToResume());
    asked_->ops.insert(asked_->ops.end(), rest_asked.ops.begin(), rest_asked.ops.end());
    // Every cut the two runs asked (the whole path), in the log of the two runs together.
    std::set<std::string> cut;
    for (const std::string& line : NewLogLines())
        if (line.rfind("G1 ", 0) == 0)
            cut.insert(line.substr(3));
    for (const std::string& line : expected_moves(asked_->ops)) {
        if (line.rfind("G1 ", 0) == 0) {
            EXPECT_TRUE(cut.count(line.substr(3))) << "never cut: " << line;
        }
    }
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

// The controller switched off mid-run: the lost link is told; switched on again and given its
// work origin again, the run that goes on from there cuts every cut of the path, none lost.
TEST_F(GrblRun, ALinkLostMidRunAndTheRunGoingOnCutEveryElement) {
    AddZigzag(0, 0, 0, 60, 60);
    db.CollectProps(props);
    port_by_link_ = true;
    Prepare({"--speed", "10", "--fault", "close", "--fault-after", "40"});
    const TRunJob job = JobOf(1, 1, mware::tcProcsTop);
    const TRunResult lost = Run(job);
    ASSERT_EQ(lost.status, TRunStatus::MachineFault) << lost.message << Messages();
    EXPECT_NE(LastMessage().find("was lost"), std::string::npos) << Messages();
    EXPECT_TRUE(run_->HasLinesToResume()) << "the lines the controller may not have cut";
    EXPECT_LT(Count(NewLogLines(), "G1"), static_cast<std::size_t>(asked_->cuts))
        << "the link was lost before the path's end";

    ASSERT_NO_FATAL_FAILURE(RestartController({"--speed", "100"}));
    ASSERT_EQ(machine_->Connection().Open(), machine::kOk) << Messages();
    for (const std::string& line :
         {grbl::MoveLine(false, kOriginX, kOriginY, kOriginZ), std::string("G10 L20 P1 X0 Y0 Z0")})
        ASSERT_TRUE(machine_->Link()->Command(line)) << machine_->Link()->LastError();
    ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
    const std::size_t told = services_.messages().size();
    grbl::TGrblRunMachine going_on(*machine_);
    going_on.SetGoingOn(true);
    AskedMoves rest_asked(going_on, *machine_);
    const TRunResult rest = TRunEngine(rest_asked, db, job).Run(lost.resume, {});
    ASSERT_EQ(rest.status, TRunStatus::Done) << rest.message << Messages();
    EXPECT_EQ(services_.messages().size(), told) << Messages();
    asked_->ops.insert(asked_->ops.end(), rest_asked.ops.begin(), rest_asked.ops.end());
    std::set<std::string> cut;
    for (const std::string& line : NewLogLines())
        if (line.rfind("G1 ", 0) == 0)
            cut.insert(line.substr(3));
    for (const std::string& line : expected_moves(asked_->ops))
        if (line.rfind("G1 ", 0) == 0) {
            EXPECT_TRUE(cut.count(line.substr(3))) << "never cut: " << line;
        }
}

// A run that does not go on from the stop forgets the lines the stop left: they are never cut
// where a different run begins.
TEST_F(GrblRun, ARunThatDoesNotGoOnForgetsTheStoppedLines) {
    const TRunJob job = StoppedZigzagJob();
    ASSERT_EQ(RunStoppedAfterCuts(job, 8).status, TRunStatus::Stopped) << Messages();
    ASSERT_TRUE(run_->HasLinesToResume());
    asked_->ops.clear();
    log_seen_ = LogLines().size();
    ASSERT_EQ(Run(job).status, TRunStatus::Done) << Messages();
    EXPECT_FALSE(run_->HasLinesToResume());
    EXPECT_EQ(Motions(NewLogLines()), Motions(expected_moves(asked_->ops)))
        << "the whole path from its start, and nothing else";
}

// The controller's travel made shorter behind the machine's back: the soft limit alarm, or
// with soft limits off the limit switch at the travel's end (the hard limit), comes mid-run,
// is told in GRBL's words, and the machine is left with the spindle off and the head up.
TEST_F(GrblRun, AnAlarmMidRunIsToldAndLeavesTheMachineSafe) {
    add(1, 1, db_test::corners({{40, 0}, {30, 0}, {20, 0}, {10, 0}, {0, 0}}, false, false), 0);
    db.CollectProps(props);
    const struct {
        const char* limit;
        std::vector<const char*> settings;
        const char* alarm;
    } cases[] = {
        {"soft limit", {"$130=75"}, "ALARM:2"},
        {"hard limit", {"$20=0", "$21=1", "$130=75"}, "ALARM:1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        Prepare();
        TRunCallbacks callbacks;
        callbacks.prepare = [&] {
            return std::all_of(c.settings.begin(), c.settings.end(), [&](const char* setting) {
                return machine_->Link()->Command(setting);
            });
        };
        const TRunResult result = Run(JobOf(1, 1, mware::tcProcsTop), callbacks);
        EXPECT_EQ(result.status, TRunStatus::MachineFault);
        EXPECT_NE(LastMessage().find(c.alarm), std::string::npos) << Messages();
        const auto lifted = [](const std::vector<std::string>& lines) {
            const std::vector<std::string> moves = Motions(lines);
            return !moves.empty() && moves.back().substr(moves.back().rfind('Z')) == "Z-15.000";
        };
        const std::vector<std::string> log = Motions(NewLogLinesOnce(lifted));
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.back().substr(log.back().rfind('Z')), "Z-15.000") << "the head up";
        EXPECT_FALSE(machine_->State().SpindleOn);
        EXPECT_EQ(Count(log, "G1 X-80"), 0u) << "nothing beyond the travel ran";
        process_.Stop();
    }
}

// The link closed or the controller fallen silent mid-run: the run ends with what happened,
// told as the link saw it.
TEST_F(GrblRun, ALostOrSilentLinkMidRunSaysSo) {
    AddZigzag(0, 0, 0, 60, 60);
    db.CollectProps(props);
    struct Case {
        const char* fault;
        TRunFault seen;
        const char* text;
    } const cases[] = {
        {"close", TRunFault::LinkLost, "was lost"},
        {"silent", TRunFault::LateAnswer, "does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fault);
        Prepare({"--speed", "100", "--fault", c.fault, "--fault-after", "40"});
        const TRunResult result = Run(JobOf(1, 1, mware::tcProcsTop));
        EXPECT_EQ(result.status, TRunStatus::MachineFault);
        EXPECT_EQ(result.fault, c.seen) << result.message;
        EXPECT_NE(LastMessage().find(c.text), std::string::npos) << Messages();
        EXPECT_FALSE(machine_->Status().Connected()) << "nothing more is sent";
        process_.Stop();
    }
}

TEST_F(GrblRun, APathOutsideTheTravelIsRefusedBeforeAnythingIsSent) {
    add(1, 1, db_test::corners({{0, 0}, {150, 0}}, false, false), 0);
    db.CollectProps(props);
    Prepare();
    const TRunResult result = Run(JobOf(1, 1, mware::tcProcsTop));
    EXPECT_EQ(result.status, TRunStatus::OutsideLimits);
    EXPECT_TRUE(asked_->ops.empty());
    EXPECT_TRUE(NewLogLines().empty());
}

} // namespace
} // namespace grbl_test
