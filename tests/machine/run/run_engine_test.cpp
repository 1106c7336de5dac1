// The machining run against a recording stand-in of the machine: a corpus KiCad board's
// isolation contours machined path by path in the process model's order with the head up on
// every rapid move, tool changes where the tools change and the estimate within 5% of the
// machine's own accounting; a stop and a restart that machine exactly the rest; and the faults
// found before the first move (nothing to machine, a tool the table lacks, an element outside
// the soft limits) or during the run (the link lost), each with a message that says where.

#include "machine/run/run_engine.h"
#include "mware/contora_contoure.h"
#include "mware/contour_sources.h"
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

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>

namespace {

using run_test::Command;
using run_test::RecordingMachine;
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

// Feed speeds, pockets and spindle speeds of the contour tools 0 to 2.
mware::TMachineToolTables tool_tables() {
    mware::TMachineToolTables tables;
    for (int t = 0; t < 3; ++t) {
        tables.RinkTool[static_cast<std::size_t>(t)].FeedSpeed = 200 + 100 * t;
        tables.RinkTool[static_cast<std::size_t>(t)].AtcNo = static_cast<std::int16_t>(t + 1);
        tables.RinkTool[static_cast<std::size_t>(t)].SpindleSpeed = 30000;
    }
    tables.HoleTool[0].AtcNo = 7;
    tables.HoleTool[0].Depth = 1;
    tables.HoleTool[0].DescentSpeed2 = 60;
    return tables;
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

// The isolation contours of a small corpus board (three passes, tools 0 to 2) on the CAM
// board's top milling layer, then its process model.
class CorpusBoardRun : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string copper =
            std::string(QX_CORPUS_DIR) + "/kicad/ecc83-pp/rs274x/ecc83-pp-F_Cu.gbr";
        if (!std::filesystem::exists(copper))
            GTEST_SKIP() << "corpus board missing: " << copper;
        platform::ScopedUserServices installed(user_);
        std::vector<mware::TCadFolder> templates;
        db_.InitDatabase(props_, templates, platform::LANG_ENGLISH);
        cam_ = testing_support::add_cam_board(db_, props_, {0.2, 0.3, 0.4});
        const int board = testing_support::add_gerber_board(db_, props_, copper);
        ASSERT_NE(board, 0);
        testing_support::set_board_layer_kinds(db_, props_, board, mware::tcEtchTop);
        mware::TIsolationContourJob job;
        job.plan.repeat_number = 3;
        job.plan.pass_tools = {0, 1, 2};
        job.plan.pass_radii = {0.1, 0.15, 0.2};
        mware::TContourSides sides;
        mware::PrepareContourSides(db_, props_, false, sides);
        mware::ContoraContoure bridge;
        mware::PrepareContourBridge(bridge, 0.1, true, true);
        std::ostringstream log;
        ASSERT_EQ(mware::RunIsolationContours(db_, props_, bridge, log, sides, job),
                  mware::IsolationContourStatus::Done)
            << log.str();
        mware::FillToolParamSet(tool_tables(), db_.tool_params);
        db_.tool_params = with_timing(db_.tool_params);
        job_.board_handle = cam_.board;
        job_.layer_handle = cam_.top_layer;
        job_.layer_type = mware::tcProcsTop;
        job_.params = db_.tool_params;
        ASSERT_TRUE(db_.ComputeProcessModel(cam_.board, cam_.top_layer, false, job_.records, 0));
        ASSERT_GE(job_.records.size(), 3u) << "one record per pass";
        patterns_before_ = live_patterns();
    }
    static mware::TToolParamSet with_timing(const mware::TToolParamSet& tools) {
        mware::TToolParamSet set = timing();
        set.process_types = tools.process_types;
        return set;
    }
    std::size_t live_patterns() const {
        std::size_t n = 0;
        for (const auto& b : db_.main_model.boards())
            for (const auto& l : b.layers())
                for (const auto& p : l.patterns())
                    n += mware::is_live(p.prop()) ? 1 : 0;
        return n;
    }

    testing_support::TempDir documents_;
    testing_support::ScopedEnv documents_env_{"QXPATH_COMMON_DOCUMENTS", documents_.path()};
    platform::ScriptedUserServices user_;
    mware::mware_basis db_;
    mware::TProp_Cad props_;
    testing_support::cam_board cam_;
    TRunJob job_;
    std::size_t patterns_before_ = 0;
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
    std::vector<int> pockets;
    int last = -1;
    for (const mware::TToolPInfo& record : job_.records)
        if (record.tool != last && !record.paths.empty()) {
            pockets.push_back(record.tool + 1);
            last = record.tool;
        }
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
    EXPECT_NE(lost.message.find("stopped answering at element"), std::string::npos) << lost.message;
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
        TRunJob job;
        job.board_handle = board;
        job.layer_handle = layer_handle;
        job.layer_type = layer_type;
        job.params = db.tool_params;
        EXPECT_TRUE(db.ComputeProcessModel(board, layer_handle, false, job.records, 0));
        return job;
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
    EXPECT_TRUE(machine.Ops("down").empty()) << "a plunge is no cut";
    EXPECT_EQ(machine.Ops("tool")[0].value, 7);
    EXPECT_NEAR(mware::TotalProcessTime(job.records), machine.seconds, 1e-9);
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

} // namespace
