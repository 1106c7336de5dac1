#pragma once

// The coded path record set of a stored item of kind 9 (cpath_t) is the element model's compact
// path (ipath_t, engine/element/ipath.h): its records are the path's steps. The item code knows
// the record set's life cycle by these names, which stay thin forms of the element model's one
// implementation; clearing records in place, the value total and the debug dump are their own.

#include "engine/element/ipath.h"
#include "engine/items/cpath_segments.h"
#include "engine/items/gitem_iview.h"
#include "engine/items/ipath_encode.h"

#include <cstdint>
#include <cstdio>

struct gitem_t;
struct loop_t;

using cpath_t = ipath_t;
using cpath_rec_t = ipath_step_t;

// No values, count 0, no records (null: nothing).
inline void cpath_init(cpath_t* path) {
    ipath_init(path);
}
// A new empty record set; null with 0x1001 recorded when out of memory.
inline cpath_t* cpath_new() {
    return ipath_new();
}
// Releases the values and the records; the set stays, empty (null: nothing).
inline void cpath_destroy(cpath_t* path) {
    ipath_clear(path);
}
// cpath_destroy, then the set itself (null: nothing).
inline void cpath_free(cpath_t* path) {
    ipath_free(path);
}
// (code & 0xFFFF) / 10 + 1; 0 for a null record.
inline int32_t cpath_rec_nvalues(const cpath_rec_t* rec) {
    return ipath_step_nvalues(rec);
}
// The record set of a loop's segments (the output is taken as empty).
[[nodiscard]] inline int32_t cpath_from_loop(const loop_t* loop, cpath_t* out) {
    return ipath_from_loop(loop, out);
}
// The records of a segment table in order, a move wherever a segment does not start at the
// previous end (the output is taken as empty).
[[nodiscard]] inline int32_t cpath_from_segtab(const segtab_t* table, cpath_t* out) {
    return ipath_from_segtab(table, out);
}
// The item becomes kind 9 over the record set (taken over; the code's other bits are kept).
inline void gitem_set_cpath(gitem_t* item, cpath_t* path) {
    gitem_put_ipath(item, path);
}

// The sum of cpath_rec_nvalues over the records; 0 for a null path.
int32_t cpath_total(const cpath_t* path);
// The first n records get code 0 and no values (the value block stays with the set). Nothing
// when the set has no records; n is bounded by the record count.
void cpath_clear_recs(cpath_t* path, int32_t n);
// A new record set filled from the loop and stored in the item as kind 9. The item is taken as
// empty (data it held is not freed). Null loop or item: 0xF001 and nothing stored; a failed
// fill stores nothing and frees the new set.
[[nodiscard]] int32_t cpath_from_loop_item(const loop_t* loop, gitem_t* item);
// Every record as "cseg[i] type = code" and its values as "     val[j] = value", one per line,
// to standard output / to the stream. A record without values prints only its first line.
void cpath_dump(const cpath_t* path);
void cpath_dump_to(std::FILE* out, const cpath_t* path);
