#pragma once
// A layer item carried out through the repetition records above it: one stored item for every
// place where the image draws it, for the commands that work on the placed items rather than on
// the shape once.
#include "engine/items/glist.h"

#include <cstdint>

struct arr_form_t;
struct litem_t;

// The mark the expansion leaves on every stored item it makes.
constexpr uint32_t GITEM_EXPANDED = 0x200000;

// When the chain (linked by next, the innermost record first) changes anything (chain_changes),
// *out is a new list (litem_expand_free) with one stored item per placement: the item's element
// carried through each record's transform and, for every repeat (i, j) of a record, the offset of
// that repeat, then through the records further out. With a filter (a coarse box code), only the
// items whose coarse box meets it are kept. *out is null when the chain is empty, changes nothing
// or the item has no element. Null item or out: 0xF001; out of memory: 0x1001 with *out null.
[[nodiscard]] int32_t litem_expand(litem_t* item, const arr_form_t* chain, const uint8_t* filter,
                                   glist_t** out);
// Frees the list with every item it holds (null: nothing).
void litem_expand_free(glist_t* list);
