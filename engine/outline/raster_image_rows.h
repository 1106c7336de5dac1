#pragma once

// The picture writer shared by the exports of raster_image.h: a picture of a kind written row
// by row from run lengths (kind 4: rows of level and length entries, two values each), whole
// or not at all.

#include <cstdint>
#include <functional>
#include <vector>

struct rimg_picture_t {
    int32_t kind;
    int32_t width, height;
    int32_t x0, y0; // the box's lower left corner in grid units
    double sx, sy;  // cells per unit along x and y (resolutions)
};

// Row i of the file (0 first written) into lengths.
using rimg_row_fn = std::function<void(int32_t i, std::vector<int32_t>* lengths)>;

// 0; -3 after a cancel (progress on, the file untouched); a file status.
[[nodiscard]] int32_t rimg_write_rows(const char* path, const rimg_picture_t& picture,
                                      int32_t progress, const rimg_row_fn& row);
struct rast_t;
struct span_plane_t;

// The plane an export writes and its width: 0; -3 with a cancel pending; 0xF001 for a null
// grid or path; 0xF003 without a current plane or for an empty one.
[[nodiscard]] int32_t rimg_export_plane(const rast_t* grid, const char* path,
                                        const span_plane_t** plane, int32_t* width);
// 1 for TIFF kinds, whose files hold the top row first.
bool rimg_top_down(int32_t kind);
