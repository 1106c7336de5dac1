#pragma once

// Shape merge: the dark and clear items of a shape (flashes and closed paths, in order) turned
// into closed loops that do not overlap, made of exact lines and arcs of the items' outlines.
// Custom apertures keep these loops as their contour, and the Gerber writer writes custom shapes
// through them.
//
// Items are applied in their order: each run of dark items is united with what is there, each
// run of clear items removed from it (the graph merge, mrg2.h), so a dark item after a clear one
// covers the clear one again. The loops then go through the four merge passes
// (merge_context.h): loops that touch are merged and holes are entered from their outlines
// through slits (hole_slits.h), so no loop has a hole; the loops run counter-clockwise.

#include "engine/element/loop.h"

#include <cstdint>

struct shape_t;

// 1 when an item of polarity 2 (clear) comes after an item of another polarity (dark).
[[nodiscard]] int32_t mrg_has_clear_after_dark(const shape_t* shape);

// The merged loops into *out (a new list the caller frees with merge_shape_loops_free), or null
// when the shape is null or, without `always`, when no clear item follows a dark one (callers
// then use the items as they are). -3 on cancel and 0x1001 when memory ran out, both with a null
// result; a null out gives 0xF001.
[[nodiscard]] int32_t mrg_shape_loops(shape_t* shape, int32_t always, loops_t** out);
[[nodiscard]] int32_t merge_shape_loops(shape_t* shape, loops_t** out);
[[nodiscard]] int32_t merge_shape_loops_always(shape_t* shape, loops_t** out);
// The merged loops kept with the shape (shape->loops), made by merge_shape_loops_always unless
// the shape keeps them already; the merge's status otherwise, with no loops kept. The kernel's
// custom flash outline (custom_contour.h) reaches the contour through this.
[[nodiscard]] int32_t mrg_keep_shape_contour(shape_t* shape);
// The same contour kept with the shape from the shape's loops with their holes (what
// mrg_shape_loops_with_holes gave for it, only read): they go through the passes that join the
// holes, the items' merge not made again. Merging the items is most of a contour's cost, and a
// painter that needs both lists makes it once. ST_OK at once when the shape keeps loops already;
// 0xF001 for a null shape or list; the passes' status otherwise, with no loops kept.
[[nodiscard]] int32_t mrg_keep_shape_contour_from(shape_t* shape, const loops_t* with_holes);
void merge_shape_loops_free(loops_t* list);
// The merged loops with their holes as loops of their own (clockwise, no slits), as
// merge_shape_loops_always gives them before the join: what an offset of the contour needs,
// since an offset of a slit loop would close its slits and fill its holes.
[[nodiscard]] int32_t mrg_shape_loops_with_holes(shape_t* shape, loops_t** out);

// The shape's items as loops without any merge: per item one loop (a flash's outline at its
// position, a copy of a path). The list is emptied first.
[[nodiscard]] int32_t mrg_shape_raw_loops(const shape_t* shape, loops_t* out);

// The loops of a list merged through the four passes (merge_context.h: counter-clockwise loops
// dark, clockwise loops clear) into `out` (emptied first), holes joined to their outlines by
// slits. -3 when cancelled.
[[nodiscard]] int32_t mrg_merge_loop_list(const loops_t* in, loops_t* out);
