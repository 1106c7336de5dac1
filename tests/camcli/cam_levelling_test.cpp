// A height map from probing to cutting, as a user goes: qxpath-cam --probe measures the
// simulated controller's surface (a tilted plane, a bowl), qxpath-cam --height-map writes the
// board's program over the map, qxpath-cam --send streams it to a controller with the same
// surface, and the controller's log tells how deep under the surface every cut went. The same
// program without the map shows the error levelling corrects.

#include "cam_process.h"

#include "gcode/cam_board_files.h"
#include "machine/result_codes.h"
#include "machine/sim/probe_surface.h"
#include "machine/simulator_process.h"
#include "mware/height_map_file.h"
#include "support/file_contents.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace cam_test {
namespace {

// The board of the tests (30 x 20 mm) with room for the tool around its outline.
constexpr const char* kProbeArea = "-3,-3,33,23";
constexpr const char* kSpacing = "5";
// How close a levelled cut must stay to its chosen depth under the surface.
constexpr double kDepthTolerance = 0.01;
// The probe's resolution: the simulated probe halves its last step forty times.
constexpr double kProbeResolution = 0.0005;
// Well beyond what a flat program suffers on these surfaces: the error levelling corrects.
constexpr double kUnlevelledError = 0.05;

struct SurfaceCase {
    const char* name;
    const char* shape;
};

void PrintTo(const SurfaceCase& c, std::ostream* out) {
    *out << c.name;
}

// One cut as the controller logged it: where it ended and its depths under the surface.
struct LoggedCut {
    double x = 0, y = 0;
    bool along = false; // it moved in X or Y (a plunge does not)
    bool below = false; // it lay under the surface (the log gave its depths)
    double least = 0, greatest = 0;
};

std::vector<LoggedCut> read_cuts(const std::string& log) {
    std::vector<LoggedCut> cuts;
    std::istringstream in(log);
    double last_x = NAN, last_y = NAN;
    for (std::string line; std::getline(in, line);) {
        char kind[8] = {};
        double x = 0, y = 0, z = 0;
        if (std::sscanf(line.c_str(), "%7s X%lf Y%lf Z%lf", kind, &x, &y, &z) != 4)
            continue;
        const bool moved = !(x == last_x && y == last_y);
        last_x = x;
        last_y = y;
        if (std::string(kind) != "G1" && std::string(kind) != "G2" && std::string(kind) != "G3")
            continue;
        LoggedCut cut;
        cut.x = x;
        cut.y = y;
        cut.along = moved;
        const std::size_t at = line.find(" depth ");
        cut.below = at != std::string::npos && std::sscanf(line.c_str() + at, " depth %lf %lf",
                                                           &cut.least, &cut.greatest) == 2;
        cuts.push_back(cut);
    }
    return cuts;
}

class CamLevelling : public testing::TestWithParam<SurfaceCase> {
protected:
    std::string File(const std::string& name) const { return folder_.file(name); }

    // Runs qxpath-cam to its end with Enter typed for every pause; its exit status.
    int Cam(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), QX_CAM_PROGRAM);
        TCamProcess cam(arguments, File("errors.txt"));
        for (int i = 0; i < 20; ++i)
            cam.Type("");
        const int status = cam.Wait();
        output_ = cam.Output();
        return status;
    }
    std::string Errors() const { return testing_support::file_contents(File("errors.txt")); }

    // A controller of its own with the surface, its log in the file.
    std::unique_ptr<machine::TSimulatorProcess> Controller(const std::string& shape,
                                                           const std::string& log) {
        auto controller = std::make_unique<machine::TSimulatorProcess>();
        EXPECT_EQ(controller->Start(QX_GRBL_SIM,
                                    {"--log", File(log), "--log-depths", "on", "--surface", shape,
                                     "--speed", "400"},
                                    5000),
                  machine::kOk);
        return controller;
    }

    // The board's program, levelled by the map when one is given.
    void WriteProgram(const std::string& program, const std::string& map) {
        std::vector<std::string> arguments = {"-o", File(program)};
        if (!map.empty())
            arguments.insert(arguments.end(), {"--height-map", File(map)});
        for (const char* name : {"board-F_Cu.gbr", "board-Edge_Cuts.gbr", "board-PTH.drl"})
            arguments.push_back(File(name));
        ASSERT_EQ(Cam(arguments), 0) << Errors();
    }

    // The program streamed to a controller with the surface: the cuts it logged.
    std::vector<LoggedCut> Machine(const std::string& program, const std::string& shape) {
        const std::string log = program + ".log";
        auto controller = Controller(shape, log);
        EXPECT_EQ(Cam({"--send", controller->TerminalPath(), File(program)}), 0) << Errors();
        return read_cuts(testing_support::file_contents(File(log)));
    }

    // The depths the program chose: those of its cuts on a flat blank at Z 0.
    std::set<long> ChosenDepths(const std::string& program) {
        std::set<long> depths;
        for (const LoggedCut& cut : Machine(program, "flat:0"))
            if (cut.along && cut.below)
                depths.insert(std::lround(cut.least * 1000));
        return depths;
    }

    testing_support::TempDir folder_;
    testing_support::ScopedEnv documents_{"QXPATH_COMMON_DOCUMENTS", folder_.file("documents")};
    testing_support::ScopedEnv install_{"QXPATH_INSTALL_DIR", std::string(QX_SOURCE_DATA_DIR)};
    testing_support::ScopedEnv language_{"LC_ALL", std::string("C")};
    std::string output_;
};

class CamLevellingNoSurface : public CamLevelling {};

// How far the cut's depths stray from the nearest chosen depth (mm).
double depth_error(const LoggedCut& cut, const std::set<long>& chosen) {
    double best = INFINITY;
    for (const long thousandths : chosen) {
        const double d = thousandths / 1000.0;
        best = std::min(best, std::max(std::fabs(cut.least - d), std::fabs(cut.greatest - d)));
    }
    return best;
}

TEST_P(CamLevelling, TheProbedMapIsTheSurface) {
    machine::sim::TProbeSurface surface;
    ASSERT_TRUE(machine::sim::ParseProbeSurface(GetParam().shape, surface));
    auto controller = Controller(GetParam().shape, "probe.log");
    ASSERT_EQ(Cam({"--probe", controller->TerminalPath(), "--area", kProbeArea, "--spacing",
                   kSpacing, "--out", File("board.map")}),
              0)
        << Errors();
    EXPECT_NE(output_.find("height map written"), std::string::npos) << output_;
    mware::height_map map;
    ASSERT_FALSE(mware::read_height_map(File("board.map"), map));
    // 36 x 26 mm every 5 mm: seven (five) whole cells and a last column (row) at the far edge.
    EXPECT_EQ(map.columns(), 9);
    EXPECT_EQ(map.rows(), 7);
    for (int row = 0; row < map.rows(); ++row)
        for (int column = 0; column < map.columns(); ++column) {
            const mware::height_map_point p = map.point(column, row);
            EXPECT_NEAR(map.z(column, row), surface.HeightAt(p.x, p.y), kProbeResolution)
                << p.x << ", " << p.y;
        }
}

TEST_P(CamLevelling, EveryLevelledCutKeepsItsDepthUnderTheSurface) {
    gcode_test::write_board(folder_.path());
    {
        auto controller = Controller(GetParam().shape, "probe.log");
        ASSERT_EQ(Cam({"--probe", controller->TerminalPath(), "--area", kProbeArea, "--spacing",
                       kSpacing, "--out", File("board.map")}),
                  0)
            << Errors();
    }
    WriteProgram("flat.nc", "");
    WriteProgram("levelled.nc", "board.map");
    EXPECT_NE(output_.find("cuts follow the height map"), std::string::npos) << output_;
    const std::set<long> chosen = ChosenDepths("flat.nc");
    ASSERT_FALSE(chosen.empty());

    int cuts = 0;
    for (const LoggedCut& cut : Machine("levelled.nc", GetParam().shape)) {
        if (!cut.along)
            continue;
        ++cuts;
        ASSERT_TRUE(cut.below) << "a cut above the copper at " << cut.x << ", " << cut.y;
        EXPECT_LE(depth_error(cut, chosen), kDepthTolerance) << cut.x << ", " << cut.y;
    }
    EXPECT_GT(cuts, 50);

    // Without the map the same cuts leave the copper or go far too deep.
    double worst = 0;
    int above = 0;
    for (const LoggedCut& cut : Machine("flat.nc", GetParam().shape)) {
        if (!cut.along)
            continue;
        if (!cut.below)
            ++above;
        else
            worst = std::max(worst, depth_error(cut, chosen));
    }
    EXPECT_TRUE(above > 0 || worst > kUnlevelledError) << above << " " << worst;
}

// A blank far below the probe's reach: the first point stops the probing with its coordinates
// and no map is written.
TEST_F(CamLevellingNoSurface, APointWithoutSurfaceStopsTheProbing) {
    auto controller = Controller("flat:-10", "probe.log");
    EXPECT_EQ(Cam({"--probe", controller->TerminalPath(), "--area", "2,4,12,9", "--out",
                   File("board.map")}),
              1);
    EXPECT_NE(Errors().find("no surface at X 2.000 Y 4.000"), std::string::npos) << Errors();
    EXPECT_FALSE(std::ifstream(File("board.map")).good());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CamLevelling,
                         testing::Values(SurfaceCase{"TiltedPlane", "plane:-0.2,0.008,-0.006"},
                                         SurfaceCase{"Bowl", "bowl:-0.25,2000"}),
                         [](const testing::TestParamInfo<SurfaceCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace cam_test
