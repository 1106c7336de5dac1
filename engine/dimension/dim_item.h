#pragma once

// Dimension items: the life of the record that a stored item of kind 102 holds (dim_t of
// dim_records.h) as the item sees it, and its comparison.
//
// A record starts with dim_new (or dim_init on the caller's storage), is filled with dim_set or
// read from its text (dim_item_text.h), gets its primitives when they are first walked
// (dim_render, dim_item_render.h) and ends with dim_release (dim_free also frees the record).
// It owns what its styles hold and every node of `prims` with its stored item. Changing the
// definition leaves `prims` as it was: the owner renders again.

#include "engine/dimension/dim_records.h"

#include <cstdint>

struct gitem_t;

// Points and type zero, both styles at their defaults, `prims` empty (nodes it held are
// forgotten, not freed), no set links. Null does nothing.
void dim_init(dim_t* dim);
// Frees what both styles own and every node of `prims`; the record is empty afterwards. Null
// does nothing.
void dim_release(dim_t* dim);
// A new initialised record; out of memory: 0x1001 recorded and null.
dim_t* dim_new();
// dim_release, then the record itself (null allowed).
void dim_free(dim_t* dim);

// dim_init, then the points and type, and deep copies of the styles (a null style keeps the
// defaults). Null record: nothing, 0. Out of memory while copying: 0x1001.
[[nodiscard]] int32_t dim_set(pt_t p0, pt_t p1, pt_t p2, int32_t type, const dim_style_t* style,
                              const dim_tol_style_t* tol, dim_t* dim);

// Storing a dimension record in an item: the item takes the record over (its old data is not
// released), its kind byte becomes 102 and bit 0x100 is cleared, the other bits kept; the
// items' table of dimension operations is installed. Unless no_coarse, the coarse box code of
// the dimension's box (generated afresh) is set too. Null item: nothing.
void gitem_put_dim(gitem_t* item, dim_t* dim, int32_t no_coarse = 1);
// gitem_put_dim without the coarse box code.
void gitem_set_dim(gitem_t* item, dim_t* dim);

// One static stored item of kind 102 over one static record filled from the definition as
// dim_set does; the next call releases and overwrites both. Null definition: defaults.
gitem_t* dim_static_item(const dim_t* definition);

// 1 when both exist, the types are equal, the three points agree within 1e-6 in each
// coordinate and both styles are equal; else 0. The primitive caches are not compared.
int32_t dim_equal(const dim_t* a, const dim_t* b);
