/*
 * Paints a few runs by hand into a small raster and checks what the dumps make of them: Gerber
 * text, the fullest band of rows, and runs handed to a visitor. Each test builds its own Grid,
 * which sets up the raster on construction and releases it on destruction.
 */
#include "engine/outline/raster_dumps.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Grid {
    rast_t g{};
    Grid() {
        EXPECT_EQ(0, rast_init(&g));
        box_t box{0, 0, 0.02, 0.003};
        EXPECT_EQ(0, rast_setup(&g, 1000, 1000, 1, &box));
    }
    ~Grid() { rast_term(&g); }
};

TEST(RasterDumps, GerberDumpWritesOneStrokePerRun) {
    Grid grid;
    EXPECT_EQ(0, span_add_run(&grid.g.current->row[2], 3, 7));
    EXPECT_EQ(0, span_add_run(&grid.g.current->row[2], 10, 10));
    char* text = nullptr;
    size_t size = 0;
    std::FILE* f = open_memstream(&text, &size);
    ASSERT_EQ(rast_dump_gerber(&grid.g, f), 0);
    // Closing flushes the stream and settles text and size, so it must come before text is read.
    std::fclose(f);
    EXPECT_EQ(std::string(text),
              "D999*\nX3000Y2000D02*\nX7000Y2000D01*\nX10000Y2000D02*\nX10000Y2000D01*\nM02*\n");
    std::free(text);
}

TEST(RasterDumps, BandMaxAndVisitor) {
    Grid grid;
    EXPECT_EQ(0, span_add_run(&grid.g.current->row[0], 1, 5));
    EXPECT_EQ(0, span_add_run(&grid.g.current->row[1], 1, 4));
    EXPECT_EQ(0, span_add_run(&grid.g.current->row[2], 1, 6));
    int64_t best = 0;
    // The rows hold 5, 4 and 6 cells, so the fullest two adjacent rows give 4 + 6 = 10.
    ASSERT_EQ(rast_band_max(&grid.g, 2, &best), 0);
    EXPECT_EQ(best, 10);
    ASSERT_EQ(rast_band_max(&grid.g, 1, &best), 0);
    EXPECT_EQ(best, 6);
    std::vector<double> xs;
    rast_visitor_t v{[](void* user, double x0, double, double x1, double) {
                         auto* out = static_cast<std::vector<double>*>(user);
                         out->push_back(x0);
                         out->push_back(x1);
                     },
                     &xs};
    ASSERT_EQ(rast_visit_runs(&grid.g, &v), 0);
    ASSERT_EQ(xs.size(), 6u);
    EXPECT_DOUBLE_EQ(xs[1], 0.004); // column 5 of a grid starting at x 0
}

} // namespace
