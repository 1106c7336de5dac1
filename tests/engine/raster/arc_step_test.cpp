// The grid's chord step of an arc (rast_arc_step), which a thread keeps for the radii it met:
// every answer, first or again, from a radius kept or one pushed out by others, is the step
// of its definition bit for bit: arc_chord_step at a fifth of a cell, at least 1e-4 mm.
#include "engine/element/arc_queries.h"
#include "engine/element/elem_records.h"
#include "engine/raster/raster_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

constexpr double LEAST_TOLERANCE = 1e-4;
constexpr double CELL_FRACTION = 0.2;

double defined_step(double scale, double radius) {
    double t = scale > 1e-6 ? CELL_FRACTION / scale : CELL_FRACTION * LEAST_TOLERANCE;
    t = std::fmax(t, LEAST_TOLERANCE);
    arc_t arc{};
    arc.radius = radius;
    double step = 0.0;
    EXPECT_EQ(0, arc_chord_step(&arc, t, &step));
    return step;
}

uint64_t bits(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// Radii as the walk meets them: a few repeated often (one aperture's flashes, one pen), their
// neighbours in the last bits (a grown region's joins), more distinct ones than the thread
// keeps, and the odd ones (none, negative, tiny, huge, NaN).
std::vector<double> radii() {
    std::vector<double> r = {0.0,   -0.0, -1.0, 1e-11, 1e-7, 5e-5, 1e-4, 0.1001, 0.25, 0.8,
                             1e3,   1e9,  std::numeric_limits<double>::quiet_NaN(),
                             std::numeric_limits<double>::infinity()};
    for (double base : {0.1524, 0.2, 0.635, 1.27}) {
        double v = base;
        for (int32_t k = 0; k < 6; ++k) {
            r.push_back(v);
            v = std::nextafter(v, 2.0);
        }
    }
    std::mt19937_64 random(17);
    std::uniform_real_distribution<double> any(1e-3, 40.0);
    constexpr int32_t DISTINCT = 1500; // several times the radii a thread keeps
    for (int32_t k = 0; k < DISTINCT; ++k)
        r.push_back(any(random));
    return r;
}

TEST(ArcStep, EveryAnswerIsTheDefinedStepBitForBit) {
    const std::vector<double> pool = radii();
    std::mt19937_64 random(5);
    std::uniform_int_distribution<size_t> pick(0, pool.size() - 1);
    std::uniform_int_distribution<size_t> often(0, 40);
    constexpr int32_t ASKED = 60000;
    // Grids of several scales one after the other and back: a tolerance of each, the least
    // tolerance taken twice (100 and 2000 cells a millimetre) and a scale without cells.
    for (const double scale : {100.0, 2000.0, 40.0, 1e-9, 100.0, 7.5}) {
        rast_t grid{};
        grid.sx = grid.sy = grid.scale = scale;
        for (int32_t k = 0; k < ASKED; ++k) {
            // Half the questions from the first radii (the repeated ones and their neighbours).
            const double r = pool[k % 2 == 0 ? often(random) : pick(random)];
            arc_t arc{};
            arc.radius = r;
            const double got = rast_arc_step(&grid, &arc);
            ASSERT_EQ(bits(got), bits(defined_step(scale, r)))
                << "scale " << scale << ", radius " << r << ", question " << k;
        }
    }
}

} // namespace
