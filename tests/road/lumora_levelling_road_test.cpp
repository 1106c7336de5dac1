// The board's height map on the seeds' machine, as a maker uses it: the CAM QY line's machine
// has the surface check (SurfaceOption=1 in its PROC.SYS) and its blank lies tilted on the
// bed (the simulated machine's surface, which it logs each cut's depth under). Machining >
// "Probe height map..." probes the board point by point through the dialog with its default
// spacing; Machining > Start machining then cuts the top contours following the map: every
// cut stays within 0.01 mm of the line's cut depth under the tilted surface. The manual
// dialog's surface check shows the board where the head stands as the machine measures it.

#include <gtest/gtest.h>

#include <QStringList>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "levelling_steps.h"
#include "lumora_road.h"
#include "machine_run_steps.h"
#include "road_home.h"
#include "road_machine.h"
#include "road_program.h"
#include "support/logged_cut_depths.h"

namespace {

using road::MachineText;
using road::Path;

// Where the board lies on the table (mm, the machine's Y towards the user), and the machine's
// millimetres of the board's middle there.
constexpr const char* kWorkOrigin = "50;-100";
constexpr double kMiddleX = 70, kMiddleY = 85;
// The line's own board surface: the table 40 mm below the top, a board of 1.6 mm.
constexpr double kNominalSurface = 40 - 1.6;
// The tilt of the blank: 0.4 % along X, -0.3 % along Y, a quarter of a millimetre over the
// board, more than the cut is deep.
constexpr double kTiltX = 0.004, kTiltY = -0.003;
// The line's cut depth and how closely a levelled cut keeps it.
constexpr double kCutDepth = 0.1;
constexpr double kLevellingTolerance = 0.01;
// The surface check's box shows four decimals.
constexpr double kShownRoundingMm = 0.00005;

double SurfaceAt(double x, double y) {
    return -kNominalSurface + kTiltX * (x - kMiddleX) + kTiltY * (y - kMiddleY);
}

std::string TiltedSurface() {
    char text[96];
    std::snprintf(text, sizeof text, "plane:%.6f,%.6f,%.6f", SurfaceAt(0, 0), kTiltX, kTiltY);
    return text;
}

using CutDepths = testing_support::LoggedCutDepths;

class LumoraLevellingRoad : public ::testing::TestWithParam<road::Language> {
public:
    void SetUp() override {
        if (!road::PrefixInstalled())
            GTEST_SKIP() << "the installed tree is missing: run the fixture test road.install";
    }
};

// The commands the machine received without the depths it logged beside its cuts.
std::vector<std::string> CommandsOf(const road::RoadMachine& machine) {
    std::vector<std::string> commands = machine.Received();
    for (std::string& command : commands)
        command = command.substr(0, command.find(" depth "));
    return commands;
}

// The manual dialog's surface check where the head stands: the board thickness it shows is
// the table's depth less the machine's surface there.
void CheckTheSurface(road::LumoraRoad& road, const road::RoadMachine& machine) {
    road::RoadProgram& lumora = road.Program();
    const QString dialog = "JqMLManualDlg";
    ASSERT_TRUE(lumora.Menu(road::kLumoraWindow,
                            {road.Captions().machining, road.Captions().manual_operation}));
    ASSERT_TRUE(lumora.WaitForWindow(dialog)) << lumora.Dump();
    ASSERT_TRUE(lumora.Idle());
    const road::StepPoint head = road::MachineTrack(CommandsOf(machine)).Head();
    ASSERT_TRUE(lumora.Click(dialog, Path("IDC_SURFACE_CHECK")));
    ASSERT_TRUE(lumora.WaitForWindow(":QMessageBox")) << lumora.Dump();
    ASSERT_TRUE(lumora.Click(":QMessageBox", Path(":QPushButton")));
    ASSERT_TRUE(lumora.WaitForWindow("IDD_SurfaceCheck")) << lumora.Dump();
    ASSERT_TRUE(lumora.WaitFor(
        [&] {
            return lumora.Idle() &&
                   !lumora.TextOf("IDD_SurfaceCheck", Path("IDC_SURFACE")).isEmpty();
        },
        "the measured surface shown"))
        << lumora.Dump() << MachineText(machine);
    const double step = road::MachineTrack::kMillimetresPerStep;
    const double below_top = std::round(-SurfaceAt(head.x * step, head.y * step) / step) * step;
    EXPECT_NEAR(lumora.TextOf("IDD_SurfaceCheck", Path("IDC_SURFACE")).toDouble(), 40 - below_top,
                kShownRoundingMm)
        << MachineText(machine);
    ASSERT_TRUE(lumora.Click("IDD_SurfaceCheck", Path("OkBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone("IDD_SurfaceCheck"));
    ASSERT_TRUE(lumora.Click(dialog, Path("CancelBtn")));
    ASSERT_TRUE(lumora.WaitWindowGone(dialog)) << lumora.Dump();
}

TEST_P(LumoraLevellingRoad, TheProbedMapKeepsEveryCutAtItsDepthOnATiltedBlank) {
    const road::Language& language = GetParam();
    road::RoadHome home;
    road::RoadMachine machine(home, 2, {"--surface", TiltedSurface(), "--log-depths", "on"});
    ASSERT_TRUE(machine.Started());
    road::LumoraRoad road(home, language);
    road::RoadProgram& lumora = road.Program();
    ASSERT_TRUE(lumora.Started());
    ASSERT_TRUE(road.LoadBoard());
    ASSERT_TRUE(road.MakeIsolationContours(2));

    const std::string folder = home.SharedData() + "/qy";
    machine.PointLine(folder);
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "P1ABS", kWorkOrigin);
    // The line's machine has the surface check.
    road::SetIniValue(folder + "/PROC.SYS", "ProcSection", "SurfaceOption", "1");
    ASSERT_TRUE(road.ChooseMode("CAM QY"));

    ASSERT_NO_FATAL_FAILURE(
        road::ProbeTheBoard(road, language, [&] { return MachineText(machine); }));
    const std::size_t probed = machine.Received().size();

    ASSERT_TRUE(road.ChooseLayer("Mill_Top"));
    road::RunSeen seen;
    ASSERT_TRUE(road::MachineTheLayer(road, seen)) << lumora.Dump();
    const std::vector<std::string> all = machine.Received();
    const CutDepths cuts(
        std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(probed), all.end()));
    ASSERT_FALSE(cuts.depths.empty()) << road::SeenText(seen) << MachineText(machine);
    EXPECT_EQ(cuts.dry, 0) << "cuts above the copper\n" << MachineText(machine);
    EXPECT_LE(cuts.WorstError(kCutDepth), kLevellingTolerance) << MachineText(machine);

    ASSERT_NO_FATAL_FAILURE(CheckTheSurface(road, machine));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LumoraLevellingRoad, ::testing::ValuesIn(road::kLanguages),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
