#pragma once

// The window scan: closed figures united on a fine grid inside a window and traced back into
// exact contours. A figure is a polygon of micrometre points whose edges are scan-converted into
// two crossing planes: one span row per vertical grid line (its edges are y offsets of the
// crossings) and one per horizontal grid line (x offsets). Dark figures add area, clear figures
// remove it. A second pass paints the figures again element by element and labels each crossing
// with its source element; the tracer then walks the boundary through both planes and rebuilds
// it from pieces of those elements, so the contours follow the sources' exact geometry.
//
// Calling order: wscan_new; wscan_set_resolution, wscan_set_window; per band wscan_band, the
// figures (wscan_poly_begin, wscan_poly_add ..., wscan_poly_end, or wscan_paint_outline),
// wscan_flush; wscan_tags_on, the same figures again, wscan_tags_off; wscan_trace; wscan_free.
//
// Crossing offsets are coordinate - origin + 1 micrometres, so every stored magnitude is at
// least 1: a positive edge starts a run, a negative one ends it. A crossing's tag is the pool
// number (1-based) of its source element, 0 for none. The grid is never stored as cells, so
// memory grows with the boundaries' length, not with the window's area.

#include "engine/element/loop.h"
#include "engine/element/orientation.h"
#include "engine/raster/span_row.h"

#include <cstdint>

struct apt_t;

struct wscan_params_t {
    int32_t progress;   // percent of the caller's range the trace uses (100; 0: none)
    double resolution;  // grid step in mm (0.01)
    double grid_factor; // grid steps per micrometre: 1 / (resolution x 1e6)
    double chord_tol;   // chord tolerance in mm for wscan_arc_chord_step (0.0001)
    box_t window;       // mm
    int32_t probe_off;  // 1: the debugging probe is off
    pt_t probe;
};

struct wscan_planes_t {
    span_plane_t cols; // one row per vertical grid line first_col .. last_col (y offsets)
    span_plane_t rows; // one row per horizontal grid line first_row .. last_row (x offsets)
    int32_t x0, y0, x1, y1;
    int32_t first_col, first_row, last_col, last_row;
};

struct wscan_poly_t {
    int32_t count;    // points
    int32_t capacity; // points
    int32_t* pts;     // x, y pairs in micrometres
    pt_t first;       // start of the first element added (mm)
    pt_t last;        // end of the latest element added (mm)
    int32_t polarity; // 1 dark, 2 clear
    int32_t orientation;
    orient_t orient;
    wscan_planes_t planes;
    int32_t last_x, last_y; // the last scanned point
    int32_t has_last;
};

struct wscan_pool_t;

struct wscan_t {
    int32_t paint_mode;    // 1 painting, 0 tag mode
    int32_t band_polarity; // 2 swaps dark and clear when the tag pass orients its elements
    wscan_pool_t* pool;    // tag elements; number k is stored at k - 1
    int32_t next_col, next_row;
    int32_t alive; // 0 once a stop request was seen
    int32_t chord_cap;
    pt_t* chord;
    wscan_params_t params;
    wscan_poly_t poly;
    int32_t bands;
    wscan_planes_t a;    // the accumulated area: the trace reads it
    wscan_planes_t b;    // later bands
    wscan_planes_t* cur; // null before the first band
    int32_t wx0, wy0, wx1, wy1;
    int32_t w_first_col, w_first_row, w_last_col, w_last_row;
    elem_t tag_elem; // tag mode: the element being labelled (own copy, or kind 0)
    int32_t tag_id;  // its pool number once stored, else 0
};

// The context (0x1001 when out of memory, 0xF001 for no output).
[[nodiscard]] int32_t wscan_new(wscan_t** out);
void wscan_free(wscan_t* w);
void wscan_set_resolution(wscan_t* w, double mm);
void wscan_set_window(wscan_t* w, const box_t* window);
// Switches the probe on at p: a boundary point there calls the engine's break hook.
void wscan_set_probe(wscan_t* w, pt_t p);
int32_t wscan_stopped(const wscan_t* w);
// How often a traced boundary point met the probe point (over all contexts).
int32_t wscan_probe_hits();

// Bands and passes.
void wscan_band(wscan_t* w, int32_t polarity);
void wscan_flush(wscan_t* w);
[[nodiscard]] int32_t wscan_tags_on(wscan_t* w);
void wscan_tags_off(wscan_t* w);

// Figures.
void wscan_poly_begin(wscan_t* w, int32_t polarity);
[[nodiscard]] int32_t wscan_poly_add(wscan_t* w, const elem_t* e);
[[nodiscard]] int32_t wscan_poly_end(wscan_t* w);
[[nodiscard]] int32_t wscan_paint_elem(wscan_t* w, const elem_t* e);
// An element drawn with an aperture, its outline painted as one figure.
[[nodiscard]] int32_t wscan_paint_outline(wscan_t* w, int32_t polarity, const elem_t* e,
                                          const apt_t* apt);

// The contours of the accumulated area, one loop each (0; -3 stopped; 0xF001 null argument).
[[nodiscard]] int32_t wscan_trace(wscan_t* w, loops_t* loops);

// Grid helpers on micrometre values (rounding half away from zero with a 1e-10 guard).
int32_t wscan_um(double mm);
int32_t wscan_pos(const wscan_t* w, int32_t i);
int32_t wscan_near(const wscan_t* w, int32_t a);
int32_t wscan_ceil(const wscan_t* w, int32_t a);
int32_t wscan_floor(const wscan_t* w, int32_t a);
int32_t wscan_above(const wscan_t* w, int32_t a);
// The span row of a grid line of a plane set, null outside it.
span_row_t* wscan_col(wscan_planes_t* p, int32_t c);
span_row_t* wscan_row(wscan_planes_t* p, int32_t r);
// The element behind a tag (null for 0 or an unknown number).
const elem_t* wscan_tag_elem(const wscan_t* w, int32_t tag);
// The angle step of an arc whose chords keep within the context's chord tolerance.
double wscan_arc_chord_step(const wscan_t* w, double radius);

// Module internals shared by the painter and the tracer.
void wscan_planes_size(wscan_t* w, wscan_planes_t* p);
void span_tag_set(span_row_t* row, int32_t tag, int32_t v);
int32_t wscan_tag_current(wscan_t* w);
// One contour from the crossing (kind, line, index); a walk that neither closes nor meets a
// consumed crossing ends after `bound` steps.
[[nodiscard]] int32_t wscan_trace_contour(wscan_t* w, loop_t* loop, int32_t kind, int32_t line,
                                          int32_t index, int64_t bound);
