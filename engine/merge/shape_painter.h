#pragma once

// The shape painter: the small facade through which a shape's flashes and closed paths are
// painted and traced back as loops. Mode 0 paints into the outline command's raster grid with
// its paint context and traces it with the run tracer; mode 1 paints into the cell-scan grid
// (which measures but does not trace). spaint_init sets mode 0.
//
// A raster painting is two passes over the same items: the first fills the paths, then
// spaint_next_pass gives the rows of the current plane their tag arrays and the second pass
// names every element as the source of the crossings it made, from which the tracer rebuilds
// exact lines and arcs.

#include "engine/element/apt_record.h"
#include "engine/element/loop.h"
#include "engine/merge/cell_scan.h"
#include "engine/raster/paint_context.h"
#include "engine/raster/raster_grid.h"

#include <cstdint>

struct shape_t;

enum : int32_t { SPAINT_RASTER = 0, SPAINT_SCAN = 1 };

struct spaint_t {
    int32_t mode;
    double resolution; // 0.001 after init
    box_t window;
    cscan_t scan;
    rpaint_t ctx; // bound to `grid`
    rast_t grid;
    int32_t planes_started;
    int32_t polarity; // of the path being painted: 1 dark, 2 clear, 3 none
    loop_t polygon;   // mode 1: the path being collected
};

[[nodiscard]] int32_t spaint_new(spaint_t** out);
void spaint_free(spaint_t* p);
[[nodiscard]] int32_t spaint_init(spaint_t* p);
void spaint_term(spaint_t* p);

// Mode 0: a grid over the box with columns 1e-5 apart and rows `resolution` apart, `planes`
// planes; mode 1: the cell-scan grid over the box.
[[nodiscard]] int32_t spaint_set_window(spaint_t* p, const box_t* box, double resolution,
                                        int32_t planes);
[[nodiscard]] int32_t spaint_set_window_res(spaint_t* p, const box_t* box, int32_t planes);
// 0 when all four coordinates lie within 1e-6 of 0; else 1 when the width or height is 1e-6 or
// more.
[[nodiscard]] int32_t spaint_window_ok(const spaint_t* p);
// Starts the next plane (mode 0: clear for polarity 2, else dark); 1 when the window is not ok.
[[nodiscard]] int32_t spaint_begin(spaint_t* p, int32_t polarity);
// 0, or ST_NO_MEMORY when the rows cannot take their tags.
[[nodiscard]] int32_t spaint_next_pass(spaint_t* p);
void spaint_set_mark(spaint_t* p);
void spaint_flush(spaint_t* p);

[[nodiscard]] int32_t spaint_flash(spaint_t* p, int32_t polarity, const elem_t* at,
                                   const apt_t* apt);
void spaint_path_begin(spaint_t* p, int32_t polarity);
// A path element part by part; 0xF001 for null.
[[nodiscard]] int32_t spaint_path_elem(spaint_t* p, const elem_t* e);
// Ends the path: 0, or the failure of its fill.
[[nodiscard]] int32_t spaint_path_end(spaint_t* p);
// One path of the loop's elements: dark when it runs counter-clockwise, else clear.
[[nodiscard]] int32_t spaint_path_loop(spaint_t* p, loop_t* loop);
[[nodiscard]] int32_t spaint_path_item(spaint_t* p, const loop_t* loop, int32_t polarity);
// Every item of the shape in order: flashes and paths with their polarity.
[[nodiscard]] int32_t spaint_items(spaint_t* p, const shape_t* shape);
// Mode 0: the current plane traced into `out` (emptied first); -3 when cancelled.
[[nodiscard]] int32_t spaint_trace(spaint_t* p, loops_t* out);
[[nodiscard]] int32_t spaint_is_scan(const spaint_t* p);

// The temporary copy of a (non-path) element that is painted: a circle runs counter-clockwise
// in the first pass and takes the path's polarity as direction code in the tagging pass (a
// clear path's circle clockwise).
elem_t* spaint_paint_copy(const spaint_t* p, const elem_t* e);
