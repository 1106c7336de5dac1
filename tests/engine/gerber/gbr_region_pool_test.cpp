// Region contours and joined tracks of a load take their segments from the load's pool: a pour
// of thousands of edges with arcs, a track and a second pour that refills the given-back
// segments store what their outlines enclose, and a load that runs out of memory anywhere, in
// the middle of a pour included, either reports it or stores the whole board (the sanitizer
// build checks that no path leaks or frees twice).

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/commands/commands.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_table.h"
#include "engine/plexam.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int32_t kLayer = 5;

// Millimetres in the file's units (six decimals).
long long units(double mm) {
    return std::llround(mm * 1e6);
}

// A pour 30 mm wide and 10 mm high whose bottom edge is drawn in `pieces` draws, with a half
// circle of radius 15 mm on top (one arc) and a quarter-circle notch of radius 2 mm cut into its
// right edge (two arcs); then a track of three joined draws, and a second pour, a 5 mm square.
std::string board(int32_t pieces) {
    std::ostringstream g;
    g << "%FSLAX46Y46*%\n%MOMM*%\n%ADD10C,0.2*%\nD10*\nG75*\n";
    g << "G36*\nX0Y0D02*\n";
    for (int32_t k = 1; k <= pieces; ++k)
        g << "X" << units(30.0 * k / pieces) << "Y0D01*\n";
    g << "X30000000Y3000000D01*\n";
    g << "G02X28000000Y5000000I0J2000000D01*\n"; // into the notch, clockwise about (30, 5)
    g << "G02X30000000Y7000000I2000000J0D01*\n"; // and out again
    g << "X30000000Y10000000D01*\n";
    g << "G03X0Y10000000I-15000000J0D01*\n"; // the half circle, counter-clockwise over the top
    g << "G01X0Y0D01*\nG37*\n";
    g << "X40000000Y0D02*\nX41000000Y0D01*\nX41000000Y1000000D01*\nX42000000Y1000000D01*\n";
    g << "G36*\nX50000000Y0D02*\nX55000000Y0D01*\nX55000000Y5000000D01*\nX50000000Y5000000D01*\n"
         "X50000000Y0D01*\nG37*\n";
    g << "M02*\n";
    return g.str();
}

// The rectangle with its half circle, less the notch's half disc.
const double kPourArea = 30.0 * 10.0 + kPi * 15.0 * 15.0 / 2 - kPi * 2.0 * 2.0 / 2;
const double kSquareArea = 25.0;

struct loaded_t {
    int32_t status = -1;
    int32_t requests = 0; // allocations the load asked for while a fault was set
    int32_t regions = 0;
    int32_t others = 0;
    double pour_area = 0;
    double square_area = 0;
};

// The file loaded as a host loads it (the C interface, which tells want of memory), the n-th
// allocation of the load failing (0: none), and what the layer then holds.
loaded_t load(const std::string& path, int32_t fail_at = 0) {
    loaded_t out;
    plexam_format_t format;
    EXPECT_EQ(0, plexam_format_init(&format));
    format.extended = 1;
    plexam_result_t result = {0, nullptr};
    mem_fail_nth(fail_at);
    out.status = plexam_load_gerber(kLayer, path.c_str(), nullptr, &format, &result);
    out.requests = mem_fail_counted();
    mem_fail_nth(0);
    mem_ok_set();
    sig_reset(); // a failure also asks the run to stop
    EXPECT_EQ(0, plexam_error_term(&result));
    // Each load makes a layer of its own, deleted again once measured.
    layer_t* layer = layer_last();
    if (!layer)
        return out;
    for (lshape_t* s = lshape_first_live(&layer->shapes); s; s = lshape_next_live(s))
        for (litem_t* it = lshape_first(s); it; it = litem_next(it)) {
            if (!litem_is_region(it)) {
                ++out.others;
                continue;
            }
            double area = 0;
            EXPECT_EQ(0, litem_region_area(it, &area));
            (++out.regions == 1 ? out.pour_area : out.square_area) = area;
        }
    EXPECT_EQ(0, layer_delete(layer));
    return out;
}

class GerberRegionPool : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, engine_init()); }
    void TearDown() override { engine_term(); }

    std::string written(int32_t pieces) {
        const std::string path = dir.file("pour" + std::to_string(pieces) + ".gbr");
        std::ofstream(path, std::ios::binary) << board(pieces);
        return path;
    }

    testing_support::TempDir dir;
};

TEST_F(GerberRegionPool, PoursOfManyEdgesAndArcsStoreWhatTheyEnclose) {
    // One block of the pool and several: the second pour refills the first one's segments.
    for (const int32_t pieces : {4, 3000}) {
        SCOPED_TRACE(std::to_string(pieces) + " pieces");
        const loaded_t got = load(written(pieces));
        EXPECT_EQ(got.status, 0);
        EXPECT_EQ(got.regions, 2);
        EXPECT_EQ(got.others, 1); // the track, its three draws joined into one path
        EXPECT_NEAR(got.pour_area, kPourArea, 1e-3);
        EXPECT_NEAR(got.square_area, kSquareArea, 1e-9);
    }
}

TEST_F(GerberRegionPool, ALoadOutOfMemoryAnywhereReportsItOrStoresTheWholeBoard) {
    const std::string path = written(700); // more than one block of segments
    bool reached_end = false;
    int32_t failed_loads = 0;
    for (int32_t n = 1; n < 100000 && !reached_end; ++n) {
        const loaded_t got = load(path, n);
        reached_end = got.requests < n; // no allocation failed: every fault was tried
        if (got.status != 0) {
            ++failed_loads;
            continue;
        }
        ASSERT_EQ(got.regions, 2) << "allocation " << n;
        EXPECT_NEAR(got.pour_area, kPourArea, 1e-3) << "allocation " << n;
        EXPECT_NEAR(got.square_area, kSquareArea, 1e-9) << "allocation " << n;
    }
    EXPECT_TRUE(reached_end);
    EXPECT_GT(failed_loads, 0);
}

// A 10 mm square pour whose top edge runs 3 mm up and back (a fold-back: the repair copies the
// contour into pool segments and hands the copy back whole, less the fold-back), and a bow-tie
// of two 4 mm square lobes (split into two loops of the repair's own).
std::string repaired_board() {
    std::ostringstream g;
    g << "%FSLAX46Y46*%\n%MOMM*%\nG01*\n";
    g << "G36*\nX0Y0D02*\nX10000000Y0D01*\nX10000000Y10000000D01*\nX5000000Y10000000D01*\n"
         "X5000000Y13000000D01*\nX5000000Y10000000D01*\nX0Y10000000D01*\nX0Y0D01*\nG37*\n";
    g << "G36*\nX20000000Y0D02*\nX24000000Y4000000D01*\nX24000000Y0D01*\nX20000000Y4000000D01*\n"
         "X20000000Y0D01*\nG37*\n";
    g << "M02*\n";
    return g.str();
}

TEST_F(GerberRegionPool, RepairedContoursStoreWhatTheyEncloseEvenOutOfMemory) {
    const std::string path = dir.file("repaired.gbr");
    std::ofstream(path, std::ios::binary) << repaired_board();
    const loaded_t whole = load(path);
    ASSERT_EQ(whole.status, 0);
    EXPECT_EQ(whole.regions, 3); // the square, the bow-tie's two lobes
    EXPECT_EQ(whole.others, 0);
    EXPECT_NEAR(whole.pour_area, 100.0, 1e-9);
    EXPECT_NEAR(whole.square_area, 4.0, 1e-9);
    bool reached_end = false;
    int32_t failed_loads = 0;
    for (int32_t n = 1; n < 100000 && !reached_end; ++n) {
        const loaded_t got = load(path, n);
        reached_end = got.requests < n;
        if (got.status != 0) {
            ++failed_loads;
            continue;
        }
        // A repair that found no memory stores the contour as read: the square then keeps its
        // fold-back, which encloses nothing, and the bow-tie is one region.
        EXPECT_GE(got.regions, 2) << "allocation " << n;
        EXPECT_NEAR(got.pour_area, 100.0, 1e-9) << "allocation " << n;
    }
    EXPECT_TRUE(reached_end);
    EXPECT_GT(failed_loads, 0);
}

} // namespace
