#pragma once

// Pictures of a painted raster: the current plane of a grid written row by row from its runs,
// never through a bitmap of the whole raster. Each row becomes alternating run lengths
// (positive: set cells, negative: unset cells, covering the picture width), which a writer
// encodes: the engine's own run-length file, TIFF with ITU-T T.6 (two-dimensional) or T.4
// (one-dimensional Modified Huffman) coding, BMP with one or eight bits per pixel, or an area
// text. Files are written whole or not at all; a cancel leaves no file behind.

#include "engine/raster/raster_grid.h"

#include <cstdint>
#include <string>
#include <vector>

enum : int32_t {
    RIMG_RUNFILE = 0,
    RIMG_TIFF_T6 = 1,
    RIMG_BMP_1BIT = 2,
    RIMG_BMP_8BIT = 3,
    RIMG_GREY = 4,    // 8-bit BMP of three grey levels: interior, border cells, background
    RIMG_DRAWING = 5, // debug drawing: every set run a line, one row per 0.01 units up
    RIMG_AREA_TEXT = 6,
    RIMG_TIFF_T4 = 7, // one-dimensional coding (TIFF compression 2)
};

// The run lengths of one span row over a picture of `width` columns.
void rimg_row_lengths(const span_row_t& row, int32_t width, std::vector<int32_t>* out);
// Run lengths (from column 1) as runs [a, b], two values each.
void rimg_lengths_runs(const std::vector<int32_t>& lengths, std::vector<int32_t>* runs);

// Writes the grid's current plane as a picture of that kind (kind 4: rimg_export_grey with
// the default levels). polarity 0 inverts the picture. 0; -3 after a cancel (progress on);
// 0xF003 without a current plane; 0xF001 for a null argument or an unknown kind; a file status
// when the file cannot be written.
[[nodiscard]] int32_t rimg_export(const rast_t* grid, const char* path, int32_t progress,
                                  int32_t kind, int32_t polarity = 1);
// The same with only every modulus-th row written, those whose row index (from the bottom,
// 0-based) leaves `phase` over; a modulus of 1 or less writes every row.
[[nodiscard]] int32_t rimg_export_runs(const rast_t* grid, const char* path, int32_t modulus,
                                       int32_t phase, int32_t progress, int32_t kind,
                                       int32_t polarity = 1);
// The run export with the picture widened by step x (bands - 1) columns and each written row
// moved right by that width less step x j, j counting the written rows from the top 0, 1 ..
// bands - 1, 0 ...: rows of a staircase for a head that writes `bands` rows at once. The grid
// is not changed.
[[nodiscard]] int32_t rimg_export_banded(const rast_t* grid, const char* path, int32_t bands,
                                         int32_t step, int32_t modulus, int32_t phase,
                                         int32_t progress, int32_t kind, int32_t polarity = 1);

// The grey levels of rimg_export_grey; band_levels_init gives 0, 128, 255.
struct rimg_levels_t {
    uint8_t interior;
    uint8_t border;
    uint8_t background;
};
void band_levels_init(rimg_levels_t* levels);
// The current plane as an 8-bit grey BMP: the cells of each run that lie on its row's ends or
// next to an unset cell of the row below or above are border, the rest of the run interior,
// everything else background. Null levels are the defaults. Statuses as rimg_export.
[[nodiscard]] int32_t rimg_export_grey(const rast_t* grid, const char* path,
                                       const rimg_levels_t* levels, int32_t progress);
// The border cells of a run row against one neighbour row (null: an empty row), as runs
// [a, b] appended to out.
void band_border_row(const std::vector<int32_t>& runs, const std::vector<int32_t>* neighbour,
                     std::vector<int32_t>* out);

// Run files laid out as tiles (row j, column k of the tiles in names[j x columns + k]) written
// as one picture of the kind: the rows of a tile row are joined side by side until its
// shortest file ends. 0; -3 after a cancel; 0xF001 for bad arguments or an unknown kind; a run
// file's status when one cannot be read; a file status when the picture cannot be written.
[[nodiscard]] int32_t rimg_tiles(const char* out, int32_t kind, const char* const* names,
                                 int32_t columns, int32_t rows);
[[nodiscard]] int32_t rimg_assemble_tiles(const char* out, int32_t kind, const char* const* names,
                                          int32_t columns, int32_t rows);

// Bytes of a picture of the box (millimetres) at the cell size: pixels times 1/8 (types 0 and
// -1), 1/2 (type 1), 3 (type 3) or 1 (any other type); 0 for a box thinner than 1e-6 or a cell
// below 1e-10. 0xF001 for a null out.
[[nodiscard]] int32_t rimg_size_estimate(double x0, double y0, double x1, double y1, double cell,
                                         int32_t type, double* out);

// The engine's own run file read back.
struct runfile_t {
    std::vector<int32_t> line;
    std::string bytes;
    size_t pos;
    int32_t x0, y0, x1, y1;
    int32_t rows_left;
};

// 0, or 0xF005 when the file cannot be read or is not a run file.
[[nodiscard]] int32_t runfile_open(const char* path, runfile_t* file);
// 0 with the next row's lengths in file->line; -1 at the end or on a format error.
[[nodiscard]] int32_t runfile_get_row(runfile_t* file);
// A run file rewritten as a picture of another kind.
[[nodiscard]] int32_t rimg_convert_runfile(const char* in, const char* out, int32_t kind);

// The T.4 Modified Huffman code of one run (make-up codes as needed, then the terminating
// code), as '0' and '1' characters; black when `black`.
std::string ccitt_run_code(int32_t run, bool black);
