#pragma once

// Cleaning a closed loop before the contour merge: the joint between each segment and the next
// is snapped to a grid and both segments are made to meet exactly there; arcs that collapse
// under the snapping become chords, and lines that shrink to nothing are dropped.

#include "engine/element/kernel_base.h"
#include "engine/element/loop.h"

#include <cstdint>

void loop_snap_grid(loop_t* loop, double grid);
void seg_join_snap(seg_t* s, seg_t* next, double grid);
// Rounds to the micro-unit, then truncates toward zero onto the grid (for grids of 2 micro-units
// or more). Computed in 64 bits, so any coordinate is snapped.
void pt_snap_grid(pt_t* p, double grid);
// References into the segment's line or arc record; null for other kinds.
void seg_start_ref(seg_t* s, pt_t** out);
void seg_end_ref(seg_t* s, pt_t** out);
void seg_end_refs(seg_t* s, pt_t** start, pt_t** end);
// Sweep of the segment's arc in percent of a full turn; 0 for other kinds.
void seg_sweep_pct(const seg_t* s, double* out);
// An arc whose ends now coincide but that turned less than half a circle becomes its chord.
void seg_arc_collapse(seg_t* s, double pct);
void seg_to_chord(seg_t* s, const arc_t* arc);
void loop_drop_null_lines(loop_t* loop);
int seg_is_null_line(const seg_t* s);
