// The process-time estimate against the simulated machine's own time, for each kind of
// machine: a board of many short and many long moves, arcs and drill hits, with tool changes,
// machined over the machine link on the simulator of the type; its account of the connection
// ("# cut ... s") is the machine's time. The estimate comes from the line's own settings
// (MachineTiming), the run's "Machining time" from the link's clock of what the machine did.

#include "machine/machine_types.h"
#include "machine/run/link_run_machine.h"
#include "machine/run/run_engine.h"
#include "mware/cad_folder.h"
#include "mware/cad_kinds.h"
#include "mware/machine_tool_tables.h"
#include "mware/process_time.h"
#include "platform/system_info.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"
#include "tests/machine/simulated_machine.h"
#include "tests/support/gerber_document.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

namespace {

using namespace machine_run;

constexpr int kDrillLayerType = 10;

// Three milling tools in posts 1 to 3 and one drill in post 4, each at its own feed.
mware::TMachineToolTables tool_tables() {
    mware::TMachineToolTables tables;
    for (int t = 0; t < 3; ++t) {
        mware::MillToolEntry& tool = tables.RinkTool[static_cast<std::size_t>(t)];
        tool.FeedSpeed = 150 + 150 * t;
        tool.AtcNo = static_cast<std::int16_t>(t + 1);
        tool.SpindleSpeed = 30000;
    }
    tables.HoleTool[0].AtcNo = 4;
    tables.HoleTool[0].SpindleSpeed = 40000;
    return tables;
}

double account_seconds(const std::string& line) {
    double cut = 0, rapid = 0, seconds = -1;
    std::sscanf(line.c_str(), "# cut %lf mm, rapid %lf mm, %lf s", &cut, &rapid, &seconds);
    return seconds;
}

class MachineTime : public machine_testing::SimulatedMachine,
                    public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        Prepare(GetParam());
        machine::TProcSection& proc = State().Proc;
        proc.DownWait = 200;
        proc.UpWait = 150;
        proc.SpinUpWait = 500;
        proc.DrillWait = 120;
        State().SoftLimits().SLimitFlag = 0;
        std::vector<mware::TCadFolder> templates;
        db_.InitDatabase(props_, templates, platform::LANG_ENGLISH);
        cam_ = testing_support::add_cam_board(db_, props_, {0.2, 0.3, 0.4});
        ASSERT_TRUE(
            db_.AddNewLayer(cam_.board, "Drill", 0xFFFFFF, kDrillLayerType, drill_layer_, props_));
        AddMilling();
        AddDrills();
    }

    // Tool 0 cuts a zigzag of 400 short strokes, tool 1 long lines across the board, tool 2
    // arcs of several radii; tool 0 comes back for a second zigzag, in the same record.
    void AddMilling() {
        std::vector<std::pair<double, double>> zigzag;
        for (int i = 0; i <= 400; ++i)
            zigzag.emplace_back(10 + 0.25 * i, i % 2 == 0 ? -10 : -10.4);
        db_.AddOpenPolyline(cam_.board, cam_.top_layer, zigzag, 0, props_);
        for (int i = 0; i < 12; ++i) {
            const double y = -20 - 12 * i;
            db_.AddOpenPolyline(cam_.board, cam_.top_layer, {{15, y}, {235, y - 3}}, 1, props_);
        }
        for (int i = 0; i < 8; ++i)
            db_.AddArc(cam_.board, cam_.top_layer, 60 + 20 * i, -180, 1 + i, 0, 4.5, 2, props_);
        std::vector<std::pair<double, double>> back;
        for (int i = 0; i <= 200; ++i)
            back.emplace_back(200 - 0.5 * i, i % 2 == 0 ? -200 : -199);
        db_.AddOpenPolyline(cam_.board, cam_.top_layer, back, 0, props_);
    }

    // A grid of holes, near and far from one another.
    void AddDrills() {
        for (int i = 0; i < 30; ++i)
            db_.AddFlash(cam_.board, drill_layer_, 20 + (i % 10) * (i < 20 ? 2.5 : 20),
                         -30 - (i / 10) * 40, false, 0, props_);
    }

    TRunJob Job(int layer, int layer_type) {
        db_.tool_params = MachineTiming(State().Proc);
        mware::FillToolParamSet(tool_tables(), db_.tool_params);
        TRunJob job;
        job.board_handle = cam_.board;
        job.layer_handle = layer;
        job.layer_type = layer_type;
        job.params = db_.tool_params;
        EXPECT_TRUE(db_.ComputeProcessModel(cam_.board, layer, false, job.records, 0));
        return job;
    }

    // The layer machined on the simulated machine; the machine's time of the connection.
    double Machined(const TRunJob& job) {
        const std::size_t before = Accounts().size();
        TLinkRunMachine link;
        TRunEngine engine(link, db_, job);
        TRunCallbacks callbacks;
        callbacks.manual_tool_change = [](int, int) { return true; };
        callbacks.ended = [this](const TRunResult&) {
            link_seconds_ = machine::LinkClock().Account().Seconds;
        };
        const TRunResult result = engine.Run({}, callbacks);
        EXPECT_EQ(result.status, TRunStatus::Done) << result.message;
        // The machine writes its account when the link lets go of its terminal.
        const std::vector<std::string> accounts = Accounts();
        EXPECT_EQ(accounts.size(), before + 1) << "one account per connection";
        return accounts.empty() ? -1 : account_seconds(accounts.back());
    }

    testing_support::TempDir documents_;
    testing_support::ScopedEnv documents_env_{"QXPATH_COMMON_DOCUMENTS", documents_.path()};
    mware::mware_basis db_;
    mware::TProp_Cad props_;
    testing_support::cam_board cam_;
    int drill_layer_ = 0;
    double link_seconds_ = -1;
};

TEST_P(MachineTime, TheEstimateIsWithinFivePercentOfTheMachinesOwnTime) {
    for (const auto& [layer, layer_type] : {std::pair{cam_.top_layer, int(mware::tcProcsTop)},
                                            std::pair{drill_layer_, kDrillLayerType}}) {
        SCOPED_TRACE(layer_type == kDrillLayerType ? "drill layer" : "milling layer");
        const TRunJob job = Job(layer, layer_type);
        const double estimate = mware::TotalProcessTime(job.records);
        const double machine = Machined(job);
        ASSERT_GT(machine, 60) << "a board that keeps the machine busy";
        EXPECT_NEAR(estimate, machine, 0.05 * machine) << "estimate " << estimate << " s";
        // What the run shows as its machining time is the machine's own.
        EXPECT_NEAR(link_seconds_, machine, 0.002) << "the link's clock";
    }
}

INSTANTIATE_TEST_SUITE_P(Types, MachineTime, testing::Values(2, 6, 14),
                         [](const testing::TestParamInfo<int>& info) {
                             return "Type" + std::to_string(info.param);
                         });

} // namespace
