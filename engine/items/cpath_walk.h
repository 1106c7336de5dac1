#pragma once

// The primitives of a compact integer path (ipath_t, the data of stored items of kind 9 and of
// elements of kind 18) one after another, as real-form elements (millionths divided by 1e6) or
// as micro-form elements (the integers as stored).
//
//   cpath_cursor_t* c = cpath_cursor_tmp();
//   for (elem_t* e = cpath_first(path, c); e; e = cpath_next(c)) ...
//
// Moves only set the walk's current point (which starts at the origin); records with a code
// the path format does not know are skipped. The elements come from the rotating pools of
// prim_pool.h, so a walk allocates nothing.

#include "engine/element/ipath.h"

#include <cstdint>

struct arc_t;
struct box_acc_t;
struct cseg_t;

struct cpath_cursor_t {
    ipt_t current;       // where the next record starts
    const ipath_t* path; // null: the walk yields nothing
    int32_t index;       // the record of the last primitive, then the next one to read
};

constexpr int CPATH_CURSOR_SLOTS = 16;

// The next cursor of a ring of CPATH_CURSOR_SLOTS: the seventeenth walk started reuses the
// first cursor.
cpath_cursor_t* cpath_cursor_tmp();

// The first primitive of the path (null when it draws nothing) with the cursor set to walk the
// rest; the next primitive, null at the end. A null cursor yields null.
elem_t* cpath_first(const ipath_t* path, cpath_cursor_t* cursor);
elem_t* cpath_next(cpath_cursor_t* cursor);
elem_t* cpath_first_micro(const ipath_t* path, cpath_cursor_t* cursor);
elem_t* cpath_next_micro(cpath_cursor_t* cursor);
// A segment's point as the real primitives have it: its millionths divided by 1e6.
pt_t cpath_real_pt(int32_t x, int32_t y);
// The real arc of an arc segment (CSEG_CW_ARC, CSEG_CCW_ARC or CSEG_THROUGH_ARC), the record of
// the primitive cpath_first and cpath_next give for it: a chord's (radius -1) where no arc can
// be made.
arc_t cpath_real_arc(const cseg_t& seg);
// The box the real primitives of the path give (the zero box when it draws nothing), found
// without making the straight ones: their integer ends give the same sides, since dividing by
// 1e6 keeps the order of the values.
void cpath_box(const ipath_t* path, box_t* out);
// Where cpath_box_arcs hands the path's arcs: `take` with each arc and the context.
struct cpath_arc_sink_t {
    void (*take)(const arc_t& arc, void* context);
    void* context;
};
// cpath_box, with every arc of the path handed to the sink (when given) in the walk's order,
// bit for bit the arc of the primitive cpath_first and cpath_next give: one reading of the
// steps for both the box and the arcs.
void cpath_box_arcs(const ipath_t* path, box_t* out, const cpath_arc_sink_t* arcs);
// The box cpath_box takes for one arc segment (CSEG_CW_ARC, CSEG_CCW_ARC or CSEG_THROUGH_ARC,
// as cpath_next_seg gives it), added to `acc`. The path encoder boxes the arcs it writes with
// it too, so that its box and cpath_box's are made by the same operations from the same
// integers, bit for bit.
void cpath_arc_extent_add(const cseg_t& seg, box_acc_t* acc);
// The start of the path's first primitive and the end of its last, as the walk gives them,
// found without reading the steps between them: false when the path draws nothing.
bool cpath_ends(const ipath_t* path, pt_t* first, pt_t* last);
