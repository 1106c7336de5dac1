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
    RIMG_AREA_TEXT = 6,
    RIMG_TIFF_T4 = 7, // one-dimensional coding (TIFF compression 2)
};

// The run lengths of one span row over a picture of `width` columns.
void rimg_row_lengths(const span_row_t& row, int32_t width, std::vector<int32_t>* out);

// Writes the grid's current plane as a picture of that kind. polarity 0 inverts the picture.
// 0; -3 after a cancel (progress on); 0xF003 without a current plane; 0xF001 for a null
// argument or an unknown kind; a file status when the file cannot be written.
[[nodiscard]] int32_t rimg_export(const rast_t* grid, const char* path, int32_t progress,
                                  int32_t kind, int32_t polarity = 1);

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
