// A run that follows the board's height map on the simulated machine, whose board surface is
// a tilted plane or a bowl: the surface probed over the board through the link's surface
// check, then the board's isolation contours machined with the map. The simulator logs each
// move of the tool under the surface with its least and greatest depth there: levelled, every
// cut stays within 0.01 mm of the chosen cut depth over the whole board (the machine's Z step
// is a micrometre); without the map the same run is off by tenths, and some cuts miss the
// copper entirely.

#include "corpus_board_job.h"
#include "link_probed_map.h"
#include "machine/machine_geometry.h"
#include "machine/machine_operations.h"
#include "machine/run/link_run_machine.h"
#include "tests/machine/simulated_machine.h"
#include "tests/support/logged_cut_depths.h"
#include "tests/support/two_layer_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

using namespace machine_run;

// The work origin in the machine's frame: the board (0..40 x 0..30 mm) lies on the table.
constexpr machine::TPoint kWorkOrigin{60, -100};
// The middle of the board in the machine's millimetres (the machine counts Y the other way).
constexpr double kMiddleX = 80, kMiddleY = 85;
constexpr double kLevellingTolerance = 0.01; // mm
// Unlevelled, the cuts' depths spread over at least this much on these surfaces.
constexpr double kUnlevelledSpread = 0.1; // mm
constexpr double kBowlRadius = 5000;

struct Surface {
    const char* name;
    // The simulator's surface for a line whose board surface is `nominal` mm below the top.
    std::string (*shape)(double nominal);
};

std::string plane(double nominal) {
    // 0.4 % in X, -0.3 % in Y: a quarter of a millimetre over the board.
    const double dx = 0.004, dy = -0.003;
    char text[96];
    std::snprintf(text, sizeof text, "plane:%.6f,%.6f,%.6f",
                  -nominal - dx * kMiddleX - dy * kMiddleY, dx, dy);
    return text;
}

std::string bowl(double nominal) {
    // The bowl's lowest point is at the machine origin; its surface passes the nominal
    // surface under the board's middle.
    const double r2 = kMiddleX * kMiddleX + kMiddleY * kMiddleY;
    const double rise = kBowlRadius - std::sqrt(kBowlRadius * kBowlRadius - r2);
    char text[96];
    std::snprintf(text, sizeof text, "bowl:%.6f,%.1f", -nominal - rise, kBowlRadius);
    return text;
}

void PrintTo(const Surface& s, std::ostream* out) {
    *out << s.name;
}

using CutDepths = testing_support::LoggedCutDepths;

class LevelledRun : public machine_testing::SimulatedMachine,
                    protected run_test::CorpusBoardJob,
                    public ::testing::WithParamInterface<Surface> {
protected:
    void SetUp() override {
        SimulatedMachine::SetUp();
        const testing_support::BoardFiles files =
            testing_support::WriteTwoLayerBoard(folder.path(), {});
        PrepareLine();
        mware::TToolParamSet timing;
        timing.head_down_time = timing.head_up_time = timing.spindle_wait = 0;
        BuildFrom(files.top_copper, MachineTiming(State().Proc, timing));
    }

    void PrepareLine() {
        const double nominal = Mach_NominalZDepths(State().Proc).Cut - State().Proc.CutDepth;
        Prepare(2, {"--surface", GetParam().shape(nominal), "--log-depths", "on"});
        State().Proc.P1ABS = kWorkOrigin;
        State().Proc.SurfaceOption = 1;
        State().SoftLimits().SLimitFlag = 0;
    }

    // The board's surface probed 10 mm apart over the board and 2 mm beyond.
    mware::height_map Probe() {
        const testing_support::TwoLayerBoard board;
        return run_test::LinkProbedMap(mware::with_margin({0, 0, board.width, board.height}, 2),
                                       mware::kDefaultProbeSpacing);
    }

    CutDepths Run() {
        ForgetLog();
        TLinkRunMachine link;
        TRunEngine engine(link, db_, job_);
        const TRunResult result = engine.Run({}, {});
        EXPECT_EQ(result.status, TRunStatus::Done) << result.message;
        return CutDepths(Logged());
    }

    void ForgetLog() { std::filesystem::remove(folder.file("Simulator.log")); }
};

TEST_P(LevelledRun, EveryCutKeepsItsDepthUnderTheSurfaceOnlyWithTheMap) {
    const double depth = State().Proc.CutDepth;
    const CutDepths unlevelled = Run();
    ASSERT_FALSE(unlevelled.depths.empty());
    EXPECT_GT(unlevelled.Spread(), kUnlevelledSpread) << "the surface the map corrects";

    job_.height_map = Probe();
    const CutDepths levelled = Run();
    ASSERT_GT(levelled.depths.size(), unlevelled.depths.size()) << "the cuts were split";
    EXPECT_EQ(levelled.dry, 0) << "no cut above the copper";
    EXPECT_LE(levelled.WorstError(depth), kLevellingTolerance);
    EXPECT_EQ(State().ZLevel[2], Mach_ZMmToSteps(Mach_NominalZDepths(State().Proc).Cut))
        << "the line's own cut level at the end";
}

INSTANTIATE_TEST_SUITE_P(Surfaces, LevelledRun,
                         ::testing::Values(Surface{"TiltedPlane", plane}, Surface{"Bowl", bowl}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
