// The machining run against a recording stand-in of the machine: a corpus KiCad board's
// isolation contours machined path by path in the process model's order with the head up on
// every rapid move, tool changes where the tools change and the estimate within 5% of the
// machine's own accounting; a stop and a restart that machine exactly the rest; and the faults
// found before the first move (nothing to machine, a tool the table lacks, an element outside
// the soft limits) or during the run (the link lost), each with a message that says where.

#include "corpus_board_job.h"
#include "machine/run/run_engine.h"
#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
#include "mware/height_map.h"
#include "mware/isolation_contour_run.h"
#include "mware/machine_tool_tables.h"
#include "mware/process_time.h"
#include "mware/tool_paths.h"
#include "platform/user_services.h"
#include "recording_machine.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tests/mware/database_fixture.h"
#include "tests/support/gerber_document.h"

#include "machine/result_codes.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

using run_test::Command;
using run_test::RecordingMachine;
using run_test::tool_tables;
using namespace machine_run;

// The machine's timing, also the estimate's.
mware::TToolParamSet timing() {
    mware::TToolParamSet set;
    set.rapid_speed = 1200;
    set.spindle_wait = 1;
    set.tool_change_time = 4;
    set.head_down_time = 0.2;
    set.head_up_time = 0.2;
    return set;
}

// The path starts of the job in machining order, from a position on.
std::vector<std::pair<double, double>> path_starts(const TRunJob& job, TRunPosition from = {}) {
    std::vector<std::pair<double, double>> starts;
    for (std::size_t r = static_cast<std::size_t>(from.record); r < job.records.size(); ++r) {
        if (job.records[r].skip == 1)
            continue;
        const std::size_t first =
            static_cast<int>(r) == from.record ? static_cast<std::size_t>(from.path) : 0;
        for (std::size_t p = first; p < job.records[r].paths.size(); ++p)
            starts.emplace_back(job.records[r].paths[p].start_x, job.records[r].paths[p].start_y);
    }
    return starts;
}

std::vector<std::pair<double, double>> moves(const RecordingMachine& machine) {
    std::vector<std::pair<double, double>> out;
    for (const Command& c : machine.Ops("move"))
        out.emplace_back(c.x, c.y);
    return out;
}

void expect_same_points(const std::vector<std::pair<double, double>>& actual,
                        const std::vector<std::pair<double, double>>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_NEAR(actual[i].first, expected[i].first, 1e-9) << i;
        EXPECT_NEAR(actual[i].second, expected[i].second, 1e-9) << i;
    }
}

class CorpusBoardRun : public ::testing::Test, protected run_test::CorpusBoardJob {
protected:
    void SetUp() override { Build(timing()); }
};

TEST_F(CorpusBoardRun, EveryPathOnceInOrderHeadUpOnRapidsToolChangesAndTheEstimateHolds) {
    RecordingMachine machine(timing());
    TRunEngine engine(machine, db_, job_);
    std::vector<std::pair<int, int>> highlighted;
    std::vector<double> remaining;
    TRunCallbacks callbacks;
    callbacks.element_started = [&](int object, int element) {
        highlighted.emplace_back(object, element);
    };
    callbacks.progress = [&](const TRunProgress& p) { remaining.push_back(p.remaining_seconds); };
    const TRunResult result = engine.Run({}, callbacks);
    ASSERT_EQ(result.status, TRunStatus::Done) << result.message;

    expect_same_points(moves(machine), path_starts(job_));
    EXPECT_FALSE(machine.rapid_with_head_down);
    EXPECT_FALSE(machine.cut_with_head_up);
    EXPECT_EQ(machine.log.front().op, "open");
    EXPECT_EQ(machine.log.back().op, "close");
    EXPECT_FALSE(machine.head_down());
    EXPECT_FALSE(machine.spindle_on());
    // A change to the tool's pocket wherever the tool differs from the one before.
    const std::vector<int> pockets = changed_pockets();
    std::vector<int> changed;
    for (const Command& c : machine.Ops("tool"))
        changed.push_back(c.value);
    EXPECT_EQ(changed, pockets);
    // Every element highlighted once, in order, and the time counted down to nothing.
    std::size_t elements = 0;
    double cut_length = 0;
    for (const mware::TToolPInfo& record : job_.records)
        for (const mware::TPInfor& path : record.paths) {
            elements += static_cast<std::size_t>(path.elements);
            cut_length += path.cut_length;
        }
    EXPECT_EQ(highlighted.size(), elements);
    EXPECT_TRUE(db_.selected_geoms.empty()) << "every element left the highlight";
    EXPECT_EQ(db_.unselected_geoms.size(), 1u) << "the last one waits to be drawn again";
    ASSERT_FALSE(remaining.empty());
    EXPECT_NEAR(remaining.back(), 0, 1e-6);
    EXPECT_TRUE(std::is_sorted(remaining.rbegin(), remaining.rend()));
    // The estimate against what the machine accounted at the same speeds.
    const double estimate = mware::TotalProcessTime(job_.records);
    EXPECT_NEAR(estimate, machine.seconds, 0.05 * machine.seconds);
    EXPECT_NEAR(machine.cut_distance, cut_length, 0.01 * cut_length) << "chords of the arcs";
    double posts = 0;
    for (const auto& [post, distance] : engine.CutDistanceByPost()) {
        EXPECT_GE(post, 1);
        EXPECT_LE(post, 3);
        posts += distance;
    }
    EXPECT_NEAR(posts, cut_length, 1e-6);
    EXPECT_EQ(live_patterns(), patterns_before_) << "the document is not changed";
}

std::vector<std::pair<double, double>> cuts(const RecordingMachine& machine) {
    std::vector<std::pair<double, double>> out;
    for (const Command& c : machine.Ops("cut"))
        out.emplace_back(c.x, c.y);
    return out;
}

TEST_F(CorpusBoardRun, AStopInTheMiddleAndARestartMachineExactlyTheRest) {
    RecordingMachine whole(timing());
    ASSERT_EQ(TRunEngine(whole, db_, job_).Run({}, {}).status, TRunStatus::Done);
    const std::vector<std::pair<double, double>> all = cuts(whole);
    ASSERT_GE(all.size(), 4u);
    // The request comes while a path is being cut.
    RecordingMachine first(timing());
    TRunEngine engine(first, db_, job_);
    TRunCallbacks callbacks;
    callbacks.stop_requested = [&] { return first.Ops("cut").size() >= all.size() / 2; };
    const TRunResult stopped = engine.Run({}, callbacks);
    ASSERT_EQ(stopped.status, TRunStatus::Stopped);
    EXPECT_EQ(stopped.message.rfind("Stopped before ", 0), 0u) << stopped.message;
    EXPECT_FALSE(first.head_down()) << "head up after the stop";
    EXPECT_FALSE(first.spindle_on());
    EXPECT_FALSE(first.is_open());
    const std::size_t done = cuts(first).size();
    EXPECT_GE(done, all.size() / 2);
    EXPECT_LT(done, all.size());

    RecordingMachine second(timing());
    TRunEngine again(second, db_, job_);
    ASSERT_EQ(again.Run(stopped.resume, {}).status, TRunStatus::Done);
    std::vector<std::pair<double, double>> both = cuts(first);
    const auto rest = cuts(second);
    both.insert(both.end(), rest.begin(), rest.end());
    expect_same_points(both, all);
    EXPECT_FALSE(second.rapid_with_head_down);
    EXPECT_FALSE(second.Ops("tool").empty()) << "the restart loads its tool again";
    EXPECT_NEAR(first.cut_distance + second.cut_distance, whole.cut_distance, 1e-6);
}

TEST_F(CorpusBoardRun, ALostLinkStopsTheRunWhereItWasAndARestartFinishesIt) {
    RecordingMachine whole(timing());
    ASSERT_EQ(TRunEngine(whole, db_, job_).Run({}, {}).status, TRunStatus::Done);
    RecordingMachine machine(timing());
    machine.LoseLinkAfter(static_cast<int>(whole.log.size() / 2));
    TRunEngine engine(machine, db_, job_);
    const TRunResult lost = engine.Run({}, {});
    ASSERT_EQ(lost.status, TRunStatus::MachineFault);
    EXPECT_NE(lost.message.find("The machine refused the move at element"), std::string::npos)
        << lost.message;
    EXPECT_NE(lost.message.find("code -23"), std::string::npos) << lost.message;
    const std::size_t done = moves(machine).size();
    ASSERT_GT(done, 0u);

    const std::size_t cut_before = cuts(machine).size();
    machine.Reconnect();
    machine.log.clear();
    ASSERT_EQ(engine.Run(lost.resume, {}).status, TRunStatus::Done);
    // The restart begins with the element the link was lost on; nothing before it again.
    const auto rest = cuts(machine);
    ASSERT_GE(rest.size() + cut_before, cuts(whole).size());
    EXPECT_LE(rest.size() + cut_before - cuts(whole).size(), 64u)
        << "at most the lost element's chords again";
    const auto all = cuts(whole);
    for (std::size_t i = 1; i <= rest.size(); ++i) {
        EXPECT_NEAR(rest[rest.size() - i].first, all[all.size() - i].first, 1e-9);
        EXPECT_NEAR(rest[rest.size() - i].second, all[all.size() - i].second, 1e-9);
    }
    EXPECT_GT(done, 0u);
    EXPECT_EQ(live_patterns(), patterns_before_);
}

TEST_F(CorpusBoardRun, ALinkLostAtTheLiftAfterAPathGoesOnWithTheNextPathCuttingNothingAgain) {
    RecordingMachine whole(timing());
    ASSERT_EQ(TRunEngine(whole, db_, job_).Run({}, {}).status, TRunStatus::Done);
    // The lift after the first path's last cut: everything before it answered.
    std::size_t lift = 1;
    while (lift < whole.log.size() &&
           !(whole.log[lift].op == "up" && whole.log[lift - 1].op == "cut"))
        ++lift;
    ASSERT_LT(lift, whole.log.size());
    RecordingMachine machine(timing());
    machine.LoseLinkAfter(static_cast<int>(lift));
    TRunEngine engine(machine, db_, job_);
    const TRunResult lost = engine.Run({}, {});
    ASSERT_EQ(lost.status, TRunStatus::MachineFault);
    const auto before = cuts(machine);
    ASSERT_FALSE(before.empty());

    machine.Reconnect();
    machine.log.clear();
    ASSERT_EQ(engine.Run(lost.resume, {}).status, TRunStatus::Done);
    EXPECT_FALSE(machine.rapid_with_head_down) << "going on lifts the head before it moves";
    // The path cut whole is not cut again: the two runs make every cut of the whole run once.
    auto both = before;
    const auto rest = cuts(machine);
    both.insert(both.end(), rest.begin(), rest.end());
    expect_same_points(both, cuts(whole));
}

TEST_F(CorpusBoardRun, AnElementOutsideTheSoftLimitsIsNamedBeforeTheFirstMove) {
    RecordingMachine machine(timing());
    const mware::TPInfor& first = job_.records.front().paths.front();
    // Limits round everything but a sliver at the first path's start.
    machine.SetSoftLimits(first.start_x + 0.001, -1000, 1000, 1000);
    TRunEngine engine(machine, db_, job_);
    const TRunResult result = engine.Run({}, {});
    EXPECT_EQ(result.status, TRunStatus::OutsideLimits);
    EXPECT_NE(result.message.find("lies outside the soft limits"), std::string::npos)
        << result.message;
    EXPECT_NE(result.message.find("Element "), std::string::npos) << result.message;
    EXPECT_TRUE(machine.log.empty()) << "the machine was not even opened";
}

// A hand-made drill layer and milling layer for the faults that need no real board.
class SmallJobRun : public db_test::database_fixture {
protected:
    void SetUp() override {
        database_fixture::SetUp();
        layer(1, 1).prop().layer_type = mware::tcProcsTop;
        layer(2, 1).prop().layer_type = 10;
        db.tool_params = timing();
        mware::FillToolParamSet(tool_tables(), db.tool_params);
    }
    TRunJob JobOf(int board, int layer_handle, int layer_type) {
        return run_test::LayerJob(db, board, layer_handle, layer_type);
    }
};

TEST_F(SmallJobRun, DrillHitsArePlungesAtTheirPoints) {
    add(2, 1, db_test::flash(5, 5), 0);
    add(2, 1, db_test::flash(8, 1), 0);
    db.CollectProps(props);
    RecordingMachine machine(timing());
    machine.drill_seconds = mware::DrillHitTime(mware::EffectiveToolParams(db.tool_params, 10, 0));
    TRunJob job = JobOf(2, 1, 10);
    TRunEngine engine(machine, db, job);
    ASSERT_EQ(engine.Run({}, {}).status, TRunStatus::Done);
    const auto drills = machine.Ops("drill");
    ASSERT_EQ(drills.size(), 2u);
    EXPECT_EQ(drills[1].x, 8);
    EXPECT_EQ(drills[1].y, 1);
    // Each hit goes to its hole tool's depth of the line's tool table.
    EXPECT_EQ(machine.drill_depths, std::vector<double>(2, tool_tables().HoleTool[0].Depth));
    EXPECT_TRUE(machine.Ops("down").empty()) << "a plunge is no cut";
    EXPECT_EQ(machine.Ops("tool")[0].value, 7);
    EXPECT_NEAR(mware::TotalProcessTime(job.records), machine.seconds, 1e-9);
}

// A flat map `height` mm above the line's surface over the drill layer's holes.
mware::height_map FlatMap(double height) {
    mware::height_map map;
    EXPECT_FALSE(mware::make_height_map({0, 0, 10, 10}, 5, map));
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column)
            map.set_z(column, row, height);
    return map;
}

// Over a height map the rapids pass above its highest point by the clearance: a machine that
// can rise raises them (the drill's rapids between hits too), one that cannot is refused
// before it moves, the message naming the heights.
TEST_F(SmallJobRun, TheRapidsPassAboveTheMapsHighestPointOrTheRunIsRefused) {
    add(2, 1, db_test::flash(5, 5), 0);
    db.CollectProps(props);
    struct Case {
        const char* name;
        double highest;
        bool raisable;
        bool refused;
    } const cases[] = {
        {"low board, rising head", 0.2, true, false},
        {"rim above the up level, rising head", 6, true, false},
        {"rim above the up level, fixed head", 4.5, false, true},
        {"low board, fixed head", 3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMachine machine(timing());
        machine.rapid_levels = {5, 1, c.raisable};
        TRunJob job = JobOf(2, 1, 10);
        job.height_map = FlatMap(c.highest);
        TRunEngine engine(machine, db, job);
        const TRunResult result = engine.Run({}, {});
        const auto raised = machine.Ops("rapids");
        if (c.refused) {
            EXPECT_EQ(result.status, TRunStatus::MapAboveRapids);
            EXPECT_TRUE(machine.log.empty()) << "nothing moved";
            EXPECT_DOUBLE_EQ(result.rapids.needed, c.highest + 1);
            for (const char* height : {"4.500", "5.500", "5.000", "1.000"})
                EXPECT_NE(result.message.find(height), std::string::npos)
                    << result.message << " lacks " << height;
            continue;
        }
        EXPECT_EQ(result.status, TRunStatus::Done) << result.message;
        ASSERT_EQ(raised.size(), c.raisable ? 1u : 0u);
        if (c.raisable) {
            EXPECT_DOUBLE_EQ(raised[0].x, c.highest + 1);
        }
        EXPECT_EQ(machine.Ops("drill").size(), 1u);
    }
}

TEST_F(SmallJobRun, FaultsBeforeTheFirstMoveLeaveTheMachineAlone) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    add(1, 1, db_test::corners({{0, 2}, {10, 2}}, false, false), 40); // no such tool
    db.CollectProps(props);
    struct Case {
        const char* name;
        int layer_handle;
        TRunStatus status;
        const char* message;
    } const cases[] = {
        {"empty layer", 2, TRunStatus::NothingToMachine, "nothing to machine"},
        {"tool 40", 1, TRunStatus::ToolMissing, "Tool 40 is not in the machine's tool table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMachine machine(timing());
        TRunEngine engine(machine, db, JobOf(1, c.layer_handle, mware::tcProcsTop));
        const TRunResult result = engine.Run({}, {});
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_TRUE(machine.log.empty());
    }
}

// The contour tools turn at 30000 rpm: a machine that takes 5000 to 25000 rpm refuses the
// first tool before anything moves, naming it and the range; one up to 30000 rpm runs it.
TEST_F(SmallJobRun, ASpindleSpeedOutsideTheMachinesRangeIsNamedBeforeTheFirstMove) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    add(1, 1, db_test::corners({{0, 2}, {10, 2}}, false, false), 2);
    db.CollectProps(props);
    RecordingMachine machine(timing());
    machine.spindle_range = mware::TSpindleUnitRange{5, 25};
    const TRunResult refused = TRunEngine(machine, db, JobOf(1, 1, mware::tcProcsTop)).Run({}, {});
    EXPECT_EQ(refused.status, TRunStatus::SpindleOutOfRange);
    EXPECT_EQ(refused.message,
              "Tool 0 turns the spindle at 30000 rpm, outside the machine's range of 5000 to "
              "25000 rpm.");
    EXPECT_EQ(refused.resume.record, 0);
    EXPECT_EQ(refused.spindle.rpm, 30000);
    EXPECT_EQ(refused.spindle.lower_rpm, 5000);
    EXPECT_EQ(refused.spindle.upper_rpm, 25000);
    EXPECT_TRUE(machine.log.empty()) << "the machine was not even opened";

    machine.spindle_range = mware::TSpindleUnitRange{5, 30};
    EXPECT_EQ(TRunEngine(machine, db, JobOf(1, 1, mware::tcProcsTop)).Run({}, {}).status,
              TRunStatus::Done);
    ASSERT_FALSE(machine.Ops("spindle on").empty());
    EXPECT_EQ(machine.Ops("spindle on").front().value, 30);
}

TEST_F(SmallJobRun, WithoutAToolChangerTheUserChangesTheToolOrCancels) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    add(1, 1, db_test::corners({{0, 2}, {10, 2}}, false, false), 1);
    db.CollectProps(props);
    const TRunJob job = JobOf(1, 1, mware::tcProcsTop);
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        RecordingMachine machine(timing(), false);
        std::vector<std::pair<int, int>> asked;
        TRunCallbacks callbacks;
        callbacks.manual_tool_change = [&](int tool, int pocket) {
            asked.emplace_back(tool, pocket);
            return accept;
        };
        TRunEngine engine(machine, db, job);
        const TRunResult result = engine.Run({}, callbacks);
        EXPECT_TRUE(machine.Ops("tool").empty());
        if (accept) {
            EXPECT_EQ(result.status, TRunStatus::Done);
            EXPECT_EQ(asked, (std::vector<std::pair<int, int>>{{0, 1}, {1, 2}}));
            EXPECT_EQ(machine.Ops("move").size(), 2u);
        } else {
            EXPECT_EQ(result.status, TRunStatus::ToolChangeCancelled);
            EXPECT_EQ(result.resume.record, 0);
            EXPECT_TRUE(machine.Ops("move").empty());
            EXPECT_FALSE(machine.spindle_on());
        }
    }
}

TEST_F(SmallJobRun, ThePreparationAfterConnectingComesBeforeTheFirstMoveAndCanEndTheRun) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    db.CollectProps(props);
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept);
        RecordingMachine machine(timing());
        std::size_t ops_before_prepare = 0;
        TRunCallbacks callbacks;
        callbacks.prepare = [&] {
            ops_before_prepare = machine.log.size();
            return accept;
        };
        TRunEngine engine(machine, db, JobOf(1, 1, mware::tcProcsTop));
        const TRunResult result = engine.Run({}, callbacks);
        ASSERT_GE(ops_before_prepare, 1u);
        EXPECT_EQ(machine.log[ops_before_prepare - 1].op, "open") << "connected first";
        EXPECT_EQ(result.status, accept ? TRunStatus::Done : TRunStatus::Cancelled);
        EXPECT_EQ(machine.Ops("move").empty(), !accept);
        EXPECT_EQ(machine.log.back().op, "close");
    }
}

// A machine that works off what it was sent may stop at the user's request in the middle of
// it (answer 1): the run ends as stopped where it was, not as a fault; any other failure is one.
TEST_F(SmallJobRun, AMachineStoppedAtTheUsersRequestEndsTheRunAsStopped) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}, {10, 5}}, false, false), 0);
    db.CollectProps(props);
    struct Case {
        int code;
        TRunStatus status;
        const char* message;
    } const cases[] = {
        {machine::kStopped, TRunStatus::Stopped, "Stopped at element 2 of tool 0, path 1"},
        {machine::kBeyondTravel, TRunStatus::MachineFault, "at element 2 of tool 0, path 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        RecordingMachine machine(timing());
        // Open, up, up (tool), tool, spindle, move, down, speed, the first cut: the second fails.
        machine.LoseLinkAfter(9);
        machine.FailWith(c.code);
        const TRunResult result =
            TRunEngine(machine, db, JobOf(1, 1, mware::tcProcsTop)).Run({}, {});
        EXPECT_EQ(result.status, c.status);
        EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
        EXPECT_EQ(result.resume.element, 1);
        EXPECT_EQ(result.resume.path, 0);
    }
}

TEST_F(SmallJobRun, AStopAskedDuringAToolChangeComesBeforeTheNewToolCuts) {
    add(1, 1, db_test::corners({{0, 0}, {10, 0}}, false, false), 0);
    add(1, 1, db_test::corners({{0, 2}, {10, 2}}, false, false), 1);
    db.CollectProps(props);
    RecordingMachine machine(timing(), false);
    bool asked_to_stop = false;
    TRunCallbacks callbacks;
    callbacks.manual_tool_change = [&](int tool, int) {
        asked_to_stop = tool == 1; // the user presses stop while changing to tool 1
        return true;
    };
    callbacks.stop_requested = [&] { return asked_to_stop; };
    TRunEngine engine(machine, db, JobOf(1, 1, mware::tcProcsTop));
    const TRunResult result = engine.Run({}, callbacks);
    EXPECT_EQ(result.status, TRunStatus::Stopped);
    EXPECT_EQ(result.resume.record, 1);
    EXPECT_EQ(result.resume.path, 0);
    EXPECT_EQ(machine.Ops("cut").size(), 1u) << "tool 0's line only";
    EXPECT_FALSE(machine.spindle_on());
}

TEST(ArcChordPoints, ChordsStayWithinTheToleranceAndEndOnTheArc) {
    const double pi = std::acos(-1.0);
    const cutils::TutilsVertex quarter(1, 2, 10.0, 0.0, pi / 2);
    const cutils::TutilsVertex clockwise(0, 0, 5.0, pi, 0.0);
    for (const auto& arc : {quarter, clockwise}) {
        const auto points = ArcChordPoints(arc, 0.01);
        ASSERT_GE(points.size(), 2u);
        EXPECT_NEAR(points.back().first, arc.x + arc.radius * std::cos(arc.end_angle), 1e-9);
        EXPECT_NEAR(points.back().second, arc.y + arc.radius * std::sin(arc.end_angle), 1e-9);
        double px = arc.x + arc.radius * std::cos(arc.start_angle);
        double py = arc.y + arc.radius * std::sin(arc.start_angle);
        for (const auto& [x, y] : points) {
            // The chord's middle lies within the tolerance of the arc.
            const double mx = (px + x) / 2 - arc.x, my = (py + y) / 2 - arc.y;
            EXPECT_LE(arc.radius - std::hypot(mx, my), 0.01 + 1e-12);
            EXPECT_NEAR(std::hypot(x - arc.x, y - arc.y), arc.radius, 1e-9);
            px = x;
            py = y;
        }
    }
    EXPECT_EQ(ArcChordPoints(cutils::TutilsVertex(0, 0, 0.001, 0.0, pi), 0.01).size(), 1u)
        << "an arc smaller than the tolerance is one chord";
}

// The end-of-run text says what ended the run: the remedy differs for each.
TEST_F(CorpusBoardRun, AFaultIsToldAsWhatTheMachineOrTheLinkDid) {
    RecordingMachine whole(timing());
    ASSERT_EQ(TRunEngine(whole, db_, job_).Run({}, {}).status, TRunStatus::Done);
    const struct {
        int code;
        TRunFault fault;
        const char* text;
    } cases[] = {
        {machine::kLinkLost, TRunFault::LinkLost, "The link to the machine was lost at element"},
        {machine::kWriteFailed, TRunFault::LinkLost, "The link to the machine was lost at element"},
        {machine::kBadReply, TRunFault::GarbledAnswer,
         "The machine's answer could not be read at element"},
        {machine::kMissingValue, TRunFault::GarbledAnswer,
         "The machine's answer could not be read at element"},
        {machine::kBeyondTravel, TRunFault::RefusedMove, "The machine refused the move at element"},
        {machine::kEmergencyStop, TRunFault::RefusedMove,
         "The machine refused the move at element"},
        {machine::kNoReply, TRunFault::LateAnswer, "The machine did not answer in time at element"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        RecordingMachine machine(timing());
        machine.LoseLinkAfter(static_cast<int>(whole.log.size() / 2));
        machine.FailWith(c.code);
        const TRunResult run = TRunEngine(machine, db_, job_).Run({}, {});
        ASSERT_EQ(run.status, TRunStatus::MachineFault);
        EXPECT_EQ(run.fault, c.fault);
        EXPECT_THAT(run.message, testing::HasSubstr(c.text));
        EXPECT_THAT(run.message, testing::HasSubstr("(code " + std::to_string(c.code) + ")"));
        EXPECT_THAT(run.message, testing::Not(testing::HasSubstr("stopped answering")));
    }
}

} // namespace
