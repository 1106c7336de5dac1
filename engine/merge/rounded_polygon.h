#pragma once

// A rounded polygon given by its parts, united without the graph merge. The round-rectangle
// pad macro that KiCad writes for every rounded pad (and others write alike) draws a polygon
// through the centres of its corners, a circle of the rounding's radius at each corner and a
// stroke of twice that width along each edge. Where the polygon is convex their union is the
// polygon moved out by the radius with its corners rounded: one line along each stroke's outer
// side and an arc of each circle between them. The graph merge of those nine items took some
// 0.2 ms a pad size, a tenth of a small board's outline, and its loop carried zero-length
// lines where the strokes' corners meet the circles' chords; this loop is the same outline,
// tangent piece to tangent piece.

#include "engine/element/loop.h"

#include <cstdint>

struct shape_item_t;

// Whether the dark items `first` .. `end` (end excluded, in any order) are such a polygon: one
// closed path of n >= 3 lines around a strictly convex polygon; n round flashes of one
// diameter, one centred on each of its corners; n closed paths of four lines, each the stroke
// of one of its edges as wide as the flashes. If so their union is appended to `out` as one
// loop (counter-clockwise, beginning with the part first among the items of those that bound
// it, a flash's arc or a stroke's outer side, as the graph merge begins it) and *built is set;
// otherwise nothing is added. ST_OK, or the status of a loop that could not be made.
[[nodiscard]] int32_t mrg_rounded_polygon(const shape_item_t* first, const shape_item_t* end,
                                          loops_t* out, bool* built);
