#pragma once

// Compact integer paths (element kind 18): a chain of lines and arcs stored as short steps, each
// a code and one to four int32 values (millionths of the drawing unit) that give only the
// coordinates not implied by the current point. A reader starts at (0, 0).
//
//   code  values           meaning                                        current point after
//    1    y                line to (current x, y)                         (current x, y)
//    2    x                line to (x, current y)                         (x, current y)
//   10    x, y             a point element                                (x, y)
//   11    x, y             move without drawing                           (x, y)
//   12    x, y             line to (x, y)                                 (x, y)
//   20    cy, ex, ey       clockwise arc about (current x, cy)            (ex, ey)
//   21    cx, ex, ey       clockwise arc about (cx, current y)            (ex, ey)
//   22    cy, ex, ey       counter-clockwise arc about (current x, cy)    (ex, ey)
//   23    cx, ex, ey       counter-clockwise arc about (cx, current y)    (ex, ey)
//   30    cx, cy, ex, ey   clockwise arc about (cx, cy)                   (ex, ey)
//   31    cx, cy, ex, ey   counter-clockwise arc about (cx, cy)           (ex, ey)
//   32    mx, my, ex, ey   arc through (mx, my); direction from the three points
//
// An arc whose end equals its start is a full circle. Only the low 16 bits of a code count.

#include "engine/element/ielem_records.h"

#include <cstdint>

struct ipath_step_t {
    uint32_t code;
    int32_t* values;
};

struct ipath_t {
    int32_t* pool; // owns every value of the path; null when an encoder's pool holds them
    int32_t count;
    ipath_step_t* steps;
};

// (code & 0xFFFF) / 10 + 1; 0 for a null step.
int32_t ipath_step_nvalues(const ipath_step_t* step);
void ipath_init(ipath_t* path);
// A new empty record; null with 0x1001 recorded when out of memory.
ipath_t* ipath_new();
// Frees the value pool and the step array and empties the record (null does nothing).
void ipath_clear(ipath_t* path);
void ipath_free(ipath_t* path);
// Total number of values; with a target and a value block, also copies the steps into them.
int32_t ipath_pack(int32_t count, const ipath_step_t* steps, ipath_step_t* dst, int32_t* pool);
// A deep copy into dst (taken as empty) with one value block for all values. Out of memory
// leaves dst empty with 0x1001 recorded.
[[nodiscard]] int32_t ipath_copy(int32_t count, const ipath_step_t* steps, ipath_t* dst);
// The current point after a step that starts at `cur` (moves and points included).
ipt_t ipath_step_end(const ipath_step_t& step, ipt_t cur);
// Where the first step starts (its point for a move or a point step, else the origin) and
// where the last one ends; the point lives in a static record; null for an empty path.
void ipath_start_pt(const ipath_t* path, const ipt_t** out);
void ipath_end_pt(const ipath_t* path, const ipt_t** out);
// Adds an integer offset to every coordinate in place.
void ipath_move(ipath_t* path, int32_t dx, int32_t dy);
