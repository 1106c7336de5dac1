// The further picture kinds of a painted plane: the grey picture of interior, border and
// background, the debug drawing, every other row, rows moved into bands, tiles of run files
// joined into one picture, and the size a picture will take.
#include "engine/base/progress.h"
#include "engine/outline/raster_image.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Runs = std::vector<int32_t>; // a, b pairs of 1-based columns

// Binary mode keeps the bytes as written, which the offsets into the picture file depend on.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A grid of one cell per unit whose rows (bottom first) hold the given runs.
struct Tiny {
    rast_t grid{};
    Tiny(int32_t width, const std::vector<Runs>& rows) {
        EXPECT_EQ(0, rast_init(&grid));
        box_t box{0, 0, static_cast<double>(width), static_cast<double>(rows.size())};
        EXPECT_EQ(0, rast_setup(&grid, 1, 1, 1, &box));
        // Runs are read in pairs, and a last value without a partner would be ignored.
        for (size_t y = 0; y < rows.size(); ++y)
            for (size_t i = 0; i + 1 < rows[y].size(); i += 2)
                EXPECT_EQ(0, span_add_run(&grid.current->row[y], rows[y][i], rows[y][i + 1]));
    }
    ~Tiny() { rast_term(&grid); }
    // Takes a row through run lengths and back, the form in which run files deliver their rows, so
    // both can be compared directly.
    Runs runs(int32_t y) const {
        std::vector<int32_t> lengths, out;
        rimg_row_lengths(grid.current->row[y], grid.gx1 - grid.gx0, &lengths);
        rimg_lengths_runs(lengths, &out);
        return out;
    }
};

// The rows of a run file as runs, bottom first.
std::vector<Runs> read_runfile(const std::string& path, int32_t* width = nullptr) {
    // The columns x0 to x1 are inclusive, hence the + 1 for the width. Reading stops at the first
    // nonzero result.
    runfile_t f{};
    EXPECT_EQ(0, runfile_open(path.c_str(), &f));
    if (width)
        *width = f.x1 - f.x0 + 1;
    std::vector<Runs> rows;
    while (runfile_get_row(&f) == 0) {
        rows.emplace_back();
        rimg_lengths_runs(f.line, &rows.back());
    }
    return rows;
}

// Five rows of eight columns, bottom first. The narrower first and last rows leave part of the
// full rows uncovered, so border cells also appear away from the ends of a run.
const std::vector<Runs> kShape = {{2, 6}, {1, 8}, {1, 8}, {1, 8}, {3, 5}};

TEST(GreyPicture, BorderInteriorAndBackgroundLevels) {
    Tiny t(8, kShape);
    testing_support::TempDir dir;
    const std::string path = dir.file("grey.bmp");
    ASSERT_EQ(0, rimg_export(&t.grid, path.c_str(), 0, RIMG_GREY));
    const std::string bmp = read_all(path);
    // The file is 54 bytes of headers, 256 palette entries of 4 bytes and 5 rows of 8 pixels.
    // Eight is a multiple of four, so the rows need no padding.
    ASSERT_EQ(bmp.size(), 54u + 1024u + 5u * 8u);
    EXPECT_EQ(static_cast<uint8_t>(bmp[28]), 8) << "bits per pixel";
    auto row = [&](int32_t y) {
        std::vector<int32_t> v;
        for (int32_t x = 0; x < 8; ++x)
            v.push_back(static_cast<uint8_t>(bmp[54 + 1024 + static_cast<size_t>(y * 8 + x)]));
        return v;
    };
    const int32_t I = 0, B = 128, G = 255;
    EXPECT_EQ(row(0), (std::vector<int32_t>{G, B, B, B, B, B, G, G})) << "no row below";
    // A cell is interior only if its eight neighbours are set too. Row 0 is set in columns 2 to 6,
    // so column 2 here is border because column 1 below it is empty, and only columns 3 to 5 are
    // interior.
    EXPECT_EQ(row(1), (std::vector<int32_t>{B, B, I, I, I, B, B, B}));
    EXPECT_EQ(row(2), (std::vector<int32_t>{B, I, I, I, I, I, I, B}));
    // The row above is set in columns 3 to 5, so only column 4 has all three cells above it set.
    EXPECT_EQ(row(3), (std::vector<int32_t>{B, B, B, I, B, B, B, B}));
    EXPECT_EQ(row(4), (std::vector<int32_t>{G, G, B, B, B, G, G, G}));

    // The levels stand in the order interior, border, background, as the three pixels checked
    // below show: columns 4 and 1 of row 2, then column 1 of row 0.
    const rimg_levels_t levels{10, 20, 30};
    ASSERT_EQ(0, rimg_export_grey(&t.grid, path.c_str(), &levels, 0));
    const std::string custom = read_all(path);
    EXPECT_EQ(static_cast<uint8_t>(custom[54 + 1024 + 2 * 8 + 3]), 10);
    EXPECT_EQ(static_cast<uint8_t>(custom[54 + 1024 + 2 * 8 + 0]), 20);
    EXPECT_EQ(static_cast<uint8_t>(custom[54 + 1024 + 0]), 30);
}

TEST(GreyPicture, BorderAgainstOneNeighbour) {
    Runs border;
    band_border_row({1, 8}, nullptr, &border);
    EXPECT_EQ(border, (Runs{1, 8})) << "without a neighbour the whole run";
    border.clear();
    const Runs holed = {2, 3, 6, 6};
    band_border_row({1, 8}, &holed, &border);
    // No three adjacent cells of the neighbour are set, so the whole run is border. It comes out
    // in unmerged pieces that may overlap: column 6 is in both 4-6 and 6-6.
    EXPECT_EQ(border, (Runs{1, 2, 3, 3, 4, 6, 6, 6, 7, 8}));
}

TEST(DrawingPicture, OneLinePerSetRun) {
    Tiny t(8, {{2, 6}, {1, 2, 5, 8}});
    testing_support::TempDir dir;
    const std::string path = dir.file("rows.ire");
    ASSERT_EQ(0, rimg_export(&t.grid, path.c_str(), 0, RIMG_DRAWING));
    std::istringstream in(read_all(path));
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "ire-draw v-1.00.00");
    std::vector<std::vector<double>> lines;
    bool pen = false, tag = false;
    while (std::getline(in, line)) {
        pen = pen || line == "n 1";
        tag = tag || line == "t 10";
        double x0, y0, x1, y1;
        // Only line records yield four numbers, so the header, pen and tag lines drop out here.
        if (std::sscanf(line.c_str(), "l %lf,%lf %lf,%lf", &x0, &y0, &x1, &y1) == 4)
            lines.push_back({x0, y0, x1, y1});
    }
    EXPECT_TRUE(pen);
    EXPECT_TRUE(tag);
    ASSERT_EQ(lines.size(), 3u);
    // A cell measures 0.01 in the drawing. The run from column 2 to 6 starts at (2 - 1) * 0.01 and
    // ends at 6 * 0.01, and y is the row times 0.01.
    EXPECT_EQ(lines[0], (std::vector<double>{0.01, 0, 0.06, 0}));
    EXPECT_EQ(lines[1], (std::vector<double>{0, 0.01, 0.02, 0.01}));
    EXPECT_EQ(lines[2], (std::vector<double>{0.04, 0.01, 0.08, 0.01}));
}

int g_polls = 0;
void cancel_soon() {
    // Cancels on the third poll rather than the first, so the export has already been polling when
    // it is told to stop.
    if (++g_polls == 3)
        sig_cancel_set(SIG_CANCEL);
}

TEST(DrawingPicture, CancelLeavesNoFile) {
    std::vector<Runs> rows(40, Runs{1, 3});
    Tiny t(8, rows);
    testing_support::TempDir dir;
    const std::string path = dir.file("cancelled.ire");
    sig_host_init(cancel_soon, nullptr);
    // With an interval of 0 the polls are not spaced out in time, so a picture of only 40 rows
    // still reaches the third one.
    sig_set_poll_interval(0);
    g_polls = 0;
    EXPECT_EQ(rimg_export(&t.grid, path.c_str(), 1, RIMG_DRAWING), -3);
    EXPECT_FALSE(std::ifstream(path).good());
    // The callback and the cancel state outlive this test, so both are put back before another
    // export runs in the same process.
    sig_host_init(nullptr, nullptr);
    sig_reset();
}

TEST(RowSelection, EveryOtherRowHalvesThePicture) {
    Tiny t(8, kShape);
    testing_support::TempDir dir;
    const std::string path = dir.file("odd.run");
    // Takes every second row starting from row 1, which gives rows 1 and 3. Starting from 0 gives
    // rows 0, 2 and 4, hence three rows further down.
    ASSERT_EQ(0, rimg_export_runs(&t.grid, path.c_str(), 2, 1, 0, RIMG_RUNFILE));
    const std::vector<Runs> odd = read_runfile(path);
    ASSERT_EQ(odd.size(), 2u);
    EXPECT_EQ(odd[0], t.runs(1));
    EXPECT_EQ(odd[1], t.runs(3));
    ASSERT_EQ(0, rimg_export_runs(&t.grid, path.c_str(), 2, 0, 0, RIMG_RUNFILE));
    EXPECT_EQ(read_runfile(path).size(), 3u);
}

TEST(BandedPicture, RowsMovedByTheirBandAndTheGridKept) {
    Tiny t(8, kShape);
    // A copy of the edges of one row, compared at the end to show that the export shifted its
    // output and not the grid.
    const std::vector<int32_t> before(t.grid.current->row[2].edge,
                                      t.grid.current->row[2].edge + t.grid.current->row[2].count);
    testing_support::TempDir dir;
    const std::string path = dir.file("banded.run");
    // The largest shift is 2 * (3 - 1) = 4, so the picture grows from 8 to 12 columns.
    const int32_t bands = 3, step = 2, extra = step * (bands - 1);
    ASSERT_EQ(0, rimg_export_banded(&t.grid, path.c_str(), bands, step, 0, 0, 0, RIMG_RUNFILE));
    int32_t width = 0;
    const std::vector<Runs> rows = read_runfile(path, &width);
    EXPECT_EQ(width, 8 + extra);
    ASSERT_EQ(rows.size(), kShape.size());
    for (int32_t y = 0; y < 5; ++y) {
        const int32_t from_top = 4 - y;
        // Bands are counted from the top row, while rows are stored from the bottom. From the top
        // the shifts are 4, 2, 0, 4 and 2, so the bottom row {2, 6} becomes {4, 8}.
        const int32_t shift = extra - step * (from_top % bands);
        Runs moved = kShape[static_cast<size_t>(y)];
        for (int32_t& c : moved)
            c += shift;
        EXPECT_EQ(rows[static_cast<size_t>(y)], moved) << "row " << y;
    }
    EXPECT_EQ(std::vector<int32_t>(t.grid.current->row[2].edge,
                                   t.grid.current->row[2].edge + t.grid.current->row[2].count),
              before);
}

TEST(Tiles, RunFilesJoinedSideBySideAndStacked) {
    Tiny left(4, {{1, 4}, {2, 3}, {1, 1}});
    Tiny right(6, {{1, 2}, {5, 6}, {1, 6}, {3, 3}}); // one row taller
    testing_support::TempDir dir;
    const std::string a = dir.file("a.run"), b = dir.file("b.run"), out = dir.file("out.run");
    ASSERT_EQ(0, rimg_export(&left.grid, a.c_str(), 0, RIMG_RUNFILE));
    ASSERT_EQ(0, rimg_export(&right.grid, b.c_str(), 0, RIMG_RUNFILE));

    const char* side[] = {a.c_str(), b.c_str()};
    ASSERT_EQ(0, rimg_tiles(out.c_str(), RIMG_RUNFILE, side, 2, 1));
    int32_t width = 0;
    std::vector<Runs> rows = read_runfile(out, &width);
    EXPECT_EQ(width, 10);
    ASSERT_EQ(rows.size(), 3u) << "the shorter tile ends the tile row";
    // The right tile is moved by the 4 columns of the left one: its run 1-2 becomes 5-6 and
    // continues the left run 1-4 without a gap.
    EXPECT_EQ(rows[0], (Runs{1, 6})) << "the touching runs of both tiles join";
    EXPECT_EQ(rows[1], (Runs{2, 3, 9, 10}));
    EXPECT_EQ(rows[2], (Runs{1, 1, 5, 10}));

    const char* stacked[] = {a.c_str(), a.c_str()};
    ASSERT_EQ(0, rimg_assemble_tiles(out.c_str(), RIMG_RUNFILE, stacked, 1, 2));
    rows = read_runfile(out, &width);
    EXPECT_EQ(width, 4);
    ASSERT_EQ(rows.size(), 6u);
    // Row 3 is the first row of the second tile, since each tile is three rows high.
    EXPECT_EQ(rows[3], (Runs{1, 4}));

    const char* missing[] = {a.c_str(), "no such tile"};
    EXPECT_EQ(rimg_tiles(out.c_str(), RIMG_RUNFILE, missing, 2, 1), 0xF005);
}

TEST(SizeEstimate, BytesByPixelType) {
    struct Case {
        double x0, y0, x1, y1, cell;
        int32_t type;
        double bytes;
    };
    // The area of 10 by 5 at 0.01 makes 1000 * 500 = 500000 cells: an eighth of a byte each for
    // type 0, half for type 1, one for type 2 and three for type 3. Swapped corners change
    // nothing, and a flat area or a vanishing cell size gives 0.
    for (const Case& c : std::vector<Case>{{0, 0, 10, 5, 0.01, 0, 62500},
                                           {10, 5, 0, 0, 0.01, -1, 62500},
                                           {0, 0, 10, 5, 0.01, 1, 250000},
                                           {0, 0, 10, 5, 0.01, 2, 500000},
                                           {0, 0, 10, 5, 0.01, 3, 1500000},
                                           {0, 0, 10, 0, 0.01, 2, 0},
                                           {0, 0, 10, 5, 1e-11, 2, 0}}) {
        // Starts at -1 so that a call that leaves the result unwritten fails the comparison, even
        // where 0 is expected.
        double bytes = -1;
        EXPECT_EQ(0, rimg_size_estimate(c.x0, c.y0, c.x1, c.y1, c.cell, c.type, &bytes));
        EXPECT_NEAR(bytes, c.bytes, 1e-6 * c.bytes) << "type " << c.type;
    }
    EXPECT_EQ(rimg_size_estimate(0, 0, 1, 1, 0.01, 0, nullptr), 0xF001);
}

} // namespace
