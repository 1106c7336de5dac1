// A run on the simulated GRBL controller that follows the board's height map: the controller's
// blank is a tilted plane or a bowl whose rim rises above the head's up level, the map is
// probed over the board through the machine interface (G38.2 from the probe's lift), and the
// controller logs the depth under its surface of every cut. Levelled, every cut keeps the
// line's cut depth within 0.01 mm and every hole its drill's depth; without the map the cuts
// spread by tenths. Every rapid passes above the map's highest point by the clearance, the
// safe height raised where the rim rises above it.

#include "grbl/grbl_run_machine.h"
#include "grbl_machine_fixture.h"

#include "machine/machine_operations.h"
#include "machine/run/run_engine.h"
#include "machine/sim/probe_surface.h"
#include "tests/machine/run/link_probed_map.h"
#include "tests/machine/run/run_job.h"
#include "tests/mware/database_fixture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace grbl_test {
namespace {

using namespace machine_run;

// The work origin in machine millimetres: the board (0..40 x 0..30 mm) lies near the machine's
// corner, where the bowl's lowest point is.
constexpr double kOriginX = -50, kOriginY = -40, kOriginZ = -20;
constexpr double kBoardWidth = 40, kBoardHeight = 30, kMargin = 2;
// The line's cut depth and clearance, the head's safe height (GRBL line defaults), mm.
constexpr double kCutDepth = 0.1, kClearance = 1, kSafeHeight = 5;
constexpr double kLevellingTolerance = 0.01;
// Unlevelled, the cuts' depths spread over at least this much on these surfaces.
constexpr double kUnlevelledSpread = 0.1;
// The log's millimetres have three decimals.
constexpr double kLoggedMm = 0.0015;

struct Surface {
    const char* name;
    const char* shape;   // the controller's surface, machine mm
    double spacing;      // the map's, mm: fine enough for the bilinear error on a bowl
    bool above_up_level; // the rim and the clearance rise above the safe height
};

void PrintTo(const Surface& s, std::ostream* out) {
    *out << s.name;
}

const Surface kSurfaces[] = {
    // 0.4 % along X and -0.3 % along Y around the work's zero.
    {"TiltedPlane", "plane:-19.88,0.004,-0.003", 10, false},
    // Radius 450 mm: 0.1 mm over the work's zero near the corner, nearly 5 mm at the far
    // corner of the map.
    {"SteepBowl", "bowl:-20.1,450", 3, true},
};

// A logged move: its word, its end (machine mm) and the depths it logged, if any.
struct LoggedMove {
    std::string word;
    double x = 0, y = 0, z = 0;
    bool has_depth = false;
    double least = 0, greatest = 0;
};

LoggedMove ParseMove(const std::string& line) {
    LoggedMove move;
    std::istringstream words(line);
    words >> move.word;
    for (std::string word; words >> word;) {
        if (word == "depth") {
            move.has_depth = static_cast<bool>(words >> move.least >> move.greatest);
            break;
        }
        const double value = std::strtod(word.c_str() + 1, nullptr);
        (word[0] == 'X' ? move.x : word[0] == 'Y' ? move.y : move.z) = value;
    }
    return move;
}

class GrblLevelledRun : public db_test::database_fixture,
                        protected GrblMachineSession,
                        public ::testing::WithParamInterface<Surface> {
protected:
    void SetUp() override {
        database_fixture::SetUp();
        ASSERT_TRUE(machine::sim::ParseProbeSurface(GetParam().shape, surface_));
        layer(1, 1).prop().layer_type = mware::tcProcsTop;
        layer(2, 1).prop().layer_type = 10;
        mware::FillToolParamSet(run_test::tool_tables(), db.tool_params);
        // A zigzag of cuts over the board, and holes at its corners and middle.
        std::vector<db_test::point> points;
        for (int i = 0; i <= 8; ++i)
            points.emplace_back(kBoardWidth * i / 8, i % 2 ? kBoardHeight : 0);
        add(1, 1, db_test::corners(points, false, false), 0);
        for (const auto& [x, y] : {std::pair{2.0, 2.0}, {38.0, 2.0}, {20.0, 15.0}, {38.0, 28.0}})
            add(2, 1, db_test::flash(x, y), 0);
        db.CollectProps(props);
        // The probe starts above the bowl's rim.
        line_settings_.ProbeLift = 7;
        OpenWithWorkOrigin(kOriginX, kOriginY, kOriginZ,
                           {"--speed", "200", "--surface", GetParam().shape, "--log-depths", "on"});
        ASSERT_EQ(machine_->Connection().Close(), machine::kOk) << Messages();
        run_ = std::make_unique<grbl::TGrblRunMachine>(*machine_);
    }

    // The surface's height over the work's zero at a work point.
    double SurfaceAt(double x, double y) const {
        return surface_.HeightAt(x + kOriginX, y + kOriginY) - kOriginZ;
    }

    mware::height_map Probe() {
        return run_test::LinkProbedMap(
            mware::with_margin({0, 0, kBoardWidth, kBoardHeight}, kMargin), GetParam().spacing);
    }

    // The layer run, and the controller's moves it made.
    std::vector<LoggedMove> Run(int layer_handle, int layer_type,
                                const std::optional<mware::height_map>& map) {
        log_seen_ = LogLines().size();
        TRunJob job = run_test::LayerJob(db, layer_handle, 1, layer_type);
        job.height_map = map;
        TRunEngine engine(*run_, db, job);
        const TRunResult result = engine.Run({}, {});
        EXPECT_EQ(result.status, TRunStatus::Done) << result.message << Messages();
        std::vector<LoggedMove> moves;
        for (const std::string& line : NewLogLines())
            moves.push_back(ParseMove(line));
        return moves;
    }

    // The least and greatest logged depth of the cuts, and how many cuts logged none.
    struct Depths {
        double least = std::numeric_limits<double>::infinity();
        double greatest = -std::numeric_limits<double>::infinity();
        int cuts = 0;
    };
    static Depths CutDepths(const std::vector<LoggedMove>& moves) {
        Depths depths;
        for (const LoggedMove& move : moves) {
            if (!move.has_depth)
                continue;
            ++depths.cuts;
            depths.least = std::min(depths.least, move.least);
            depths.greatest = std::max(depths.greatest, move.greatest);
        }
        return depths;
    }

    // The lowest rapid across the board (a G0 that moves in XY), work Z.
    static double LowestTravel(const std::vector<LoggedMove>& moves) {
        double lowest = std::numeric_limits<double>::infinity();
        for (std::size_t i = 1; i < moves.size(); ++i)
            if (moves[i].word == "G0" && (std::fabs(moves[i].x - moves[i - 1].x) > kLoggedMm ||
                                          std::fabs(moves[i].y - moves[i - 1].y) > kLoggedMm))
                lowest = std::min(lowest, moves[i].z - kOriginZ);
        return lowest;
    }

    machine::sim::TProbeSurface surface_;
    std::unique_ptr<grbl::TGrblRunMachine> run_;
};

TEST_P(GrblLevelledRun, CutsAndHolesKeepTheirDepthsUnderTheSurfaceAndRapidsPassAboveIt) {
    const Depths unlevelled = CutDepths(Run(1, mware::tcProcsTop, std::nullopt));
    ASSERT_GT(unlevelled.cuts, 0) << Messages();
    EXPECT_GT(unlevelled.greatest - unlevelled.least, kUnlevelledSpread)
        << "the surface the map corrects";

    const mware::height_map map = Probe();
    // The heights are the surface's over the work's zero, where the line expects it.
    for (const mware::height_map_point& p : map.probing_order())
        EXPECT_NEAR(map.z(p.column, p.row), SurfaceAt(p.x, p.y), kLoggedMm)
            << "at " << p.x << ", " << p.y;
    const double rapid_level = map.highest() + kClearance;
    EXPECT_EQ(rapid_level > kSafeHeight, GetParam().above_up_level) << map.highest();

    const std::vector<LoggedMove> cut = Run(1, mware::tcProcsTop, map);
    const Depths levelled = CutDepths(cut);
    ASSERT_GT(levelled.cuts, unlevelled.cuts) << "the cuts were split";
    EXPECT_NEAR(levelled.least, kCutDepth, kLevellingTolerance);
    EXPECT_NEAR(levelled.greatest, kCutDepth, kLevellingTolerance);
    EXPECT_GE(LowestTravel(cut), std::max(rapid_level, kSafeHeight) - kLoggedMm);

    // Each hole at its drill's depth under the surface where it lies.
    const std::vector<LoggedMove> drilled = Run(2, 10, map);
    const double drill_depth = run_test::tool_tables().HoleTool[0].Depth;
    int holes = 0;
    for (const LoggedMove& move : drilled) {
        const double x = move.x - kOriginX, y = move.y - kOriginY;
        if (move.word != "G1" || move.z - kOriginZ > SurfaceAt(x, y))
            continue;
        ++holes;
        EXPECT_NEAR(SurfaceAt(x, y) - (move.z - kOriginZ), drill_depth, kLevellingTolerance)
            << "the hole at " << x << ", " << y;
    }
    EXPECT_EQ(holes, 4);
    EXPECT_GE(LowestTravel(drilled), rapid_level - kLoggedMm) << "between the holes too";
    EXPECT_TRUE(services_.messages().empty()) << Messages();
}

INSTANTIATE_TEST_SUITE_P(Surfaces, GrblLevelledRun, ::testing::ValuesIn(kSurfaces),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace grbl_test
