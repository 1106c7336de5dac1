#pragma once

// The orientation accumulator: decides whether a closed chain of elements runs
// counter-clockwise (+1) or clockwise (-1) from a running trapezoid sum of twice its signed
// area; 0 when the area is too small to tell. Arcs enter as chains of chords. Callers keep it
// on their stack: orient_init, the add operations, orient_result, orient_term.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"
#include "engine/element/micro_items.h"

#include <cstdint>

struct orient_t {
    int32_t count; // chain points added after the first; 0: not started
    pt_t first;
    pt_t last;
    double prev_x;
    double prev_dy; // y of the previous point minus y0
    double y0;      // y of the first point: the reference level of the sums
    double area2;   // twice the signed area so far, positive counter-clockwise
};

[[nodiscard]] int32_t orient_init(orient_t* acc);
void orient_term(orient_t* acc);
[[nodiscard]] int32_t orient_new(orient_t** out);
[[nodiscard]] int32_t orient_free(orient_t* acc);
void orient_start(orient_t* acc, line_t seg);
void orient_add_point(orient_t* acc, pt_t p);
// Starts the chain with the segment's start when it is empty, then adds the end; the start of
// every later segment is taken to continue from the previous end.
void orient_add_seg(orient_t* acc, line_t seg);
void orient_add_line(orient_t* acc, const line_t* seg);
void orient_add_iseg(orient_t* acc, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
void orient_add_arc(orient_t* acc, const arc_t* arc);
// Lines, arcs, circles, rectangles (kind 6) and paths; other kinds add nothing.
[[nodiscard]] int32_t orient_add(orient_t* acc, uint32_t flags, const void* data);
// A record in 1e-4 mm units.
[[nodiscard]] int32_t orient_add_fixed(orient_t* acc, uint32_t kind, const void* record);
[[nodiscard]] int32_t orient_add_iitem(orient_t* acc, const iitem_t* item);
void orient_close(orient_t* acc);
// Closes the chain; +1 for area2 >= 1e-10, -1 for area2 <= -1e-10, else 0.
[[nodiscard]] int32_t orient_result(orient_t* acc, int32_t* out);
[[nodiscard]] int32_t orient_of_points(int32_t n, const pt_t* pts, int32_t* out);
[[nodiscard]] int32_t orient_of_ipoints(int32_t n, const ipt_t* pts, int32_t* out);
[[nodiscard]] int32_t orient_of_loop(const loop_t* loop, int32_t* out);
// orient_of_loop's result without the arcs' chord points, where it is sure: the loop's exact
// area (its arcs' segments taken whole) lies further from 0 than the chord points and the
// rounding could move orient_of_loop's sum, and further than the latter's threshold. True with
// *out set (+1 or -1) then; false for a loop of other kinds than lines, arcs and paths of them,
// or of too small an area to tell, where orient_of_loop decides.
bool orient_sure_of_loop(const loop_t* loop, int32_t* out);
