#pragma once

// Strokes of the graph merge: elements drawn with a width. When every stroke is wide enough
// and all of them lie in a small box, the merge unites them on the window scan (the outer
// outline only) instead of cutting and sweeping their outlines; otherwise each stroke is
// replaced by its outline and merged with the other sources.

#include "engine/merge/mrg2.h"

struct apt_t;

// Without an aperture as mrg2_add_elem; with one of width (first size) 1e-6 or more the element
// joins the strokes; a narrower stroke is ignored. 0xF001 for a null context or element.
[[nodiscard]] int32_t mrg2_add_elem_stroke(mrg2_t* ctx, const elem_t* e, const apt_t* apt,
                                           int32_t tag);
// 1 when the strokes go to the window scan: no plain sources, every stroke wider than
// 0.020001 and their box no larger than 100 either way, within -1000 to 1000. Otherwise 0,
// and every stroke has been replaced by its outline's elements among the sources.
int32_t mrg2_try_scan(mrg2_t* ctx);
// The strokes united on the window scan at 0.01: of the traced loops the one with the largest
// box is appended to `out` (the outer outline; inner boundaries are not returned).
[[nodiscard]] int32_t mrg2_wscan_strokes(mrg2_t* ctx, loops_t* out);
// The form of an element the merge can use: a line of no length and circles below 1e-6 give
// false; an arc below 1e-6 becomes its chord in `chord` (and *use points to it).
bool mrg2_elem_usable(const elem_t* e, line_t* chord, elem_t* use);

// Debug aids of the merge: the crossing points of two segments (the ends of either lying on
// the other, else their proper crossing), 0 to 2 of them; their print on the standard output
// (" cross point is none." or one " t[i] = x, y" line each); and the stop mark the stages'
// debugging breaks on.
int32_t mrg2_seg_points(const line_t& s, const line_t& t, pt_t out[2]);
void mrg2_cross_dump(const line_t& s, const line_t& t);
void mrg2_break(int32_t* flag);
