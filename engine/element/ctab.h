#pragma once

// Code entry tables: a named record with two lists of numbered entries, kept in the name-keyed
// lists of the aperture tables. An entry is the hole node of the tool lists (code = tool
// number, entry record = hole record, search value = the hole's size_x), so one list
// implementation serves both:
//
//   ctab_list_t          dhole_list_t            ctab_list_add         dhole_list_add
//   entry                dhole_node_t            ctab_list_append      dhole_list_append
//   ctab_entry_equal     dhole_node_equal        ctab_list_find_code   dhole_list_find_id
//   ctab_entry_free      dhole_node_free         ctab_list_find_value  dhole_list_find_size
//
// This file holds the list-level operations (release, sorted view, lowest free code,
// find-or-append, comparison, filling from a chain) and the table's accessors. The engine's
// commands use list1; list0 takes part only when two tables are compared.

#include "engine/element/dhole_list.h"

#include <cstdint>

using ctab_list_t = dhole_list_t;
using ctab_entry_t = dhole_node_t;

struct ctab_t {
    char* name; // own copy, or null
    ctab_list_t list0;
    ctab_list_t list1;
    ctab_t* next;
    ctab_t* prev;
};

// All four fields zero (null: nothing); entries a list held are not freed.
void ctab_list_init(ctab_list_t* list);
// Frees every entry and the sorted view; all four fields zero (null: nothing).
void ctab_list_clear(ctab_list_t* list);

// A table with no name and two empty lists / its name and both lists released.
void ctab_init(ctab_t* table);
void ctab_term(ctab_t* table);
ctab_list_t* ctab_list0(ctab_t* table);
ctab_list_t* ctab_list1(ctab_t* table);
// list1 when which is nonzero, else list0; null for a null table.
ctab_list_t* ctab_list(ctab_t* table, int32_t which);

// The first entry of the chosen list with the code, or null. A null out gives 0xF001; a null
// table leaves out as it was.
[[nodiscard]] int32_t ctab_find_code(ctab_t* table, int32_t which, int32_t code,
                                     ctab_entry_t** out);
[[nodiscard]] int32_t ctab_find_code0(ctab_t* table, int32_t code, ctab_entry_t** out);
[[nodiscard]] int32_t ctab_find_code1(ctab_t* table, int32_t code, ctab_entry_t** out);
// The first entry whose search value lies within 1e-6 of the value, or null; same rules.
[[nodiscard]] int32_t ctab_find_value(ctab_t* table, int32_t which, double value,
                                      ctab_entry_t** out);
[[nodiscard]] int32_t ctab_find_value0(ctab_t* table, double value, ctab_entry_t** out);
[[nodiscard]] int32_t ctab_find_value1(ctab_t* table, double value, ctab_entry_t** out);
// The same search; a miss adds nothing.
[[nodiscard]] int32_t ctab_find_value_new(ctab_t* table, int32_t which, double value,
                                          ctab_entry_t** out);

// Rebuilds the sorted view: the entries ordered by code (equal codes in no set order). A null
// or empty list is left as it is. No memory: 0x1001 with the view null.
[[nodiscard]] int32_t ctab_list_sort(ctab_list_t* list);
// The lowest code >= 1 that no entry uses (1 for an empty list). Null list or out: 0xF001.
[[nodiscard]] int32_t ctab_list_free_code(const ctab_list_t* list, int32_t* out);
[[nodiscard]] int32_t ctab_free_code(ctab_t* table, int32_t which, int32_t* out);
// The entry with the code, appended with its defaults and the code when missing. Null list or
// out: 0xF001; no memory: 0x1001 with out null.
[[nodiscard]] int32_t ctab_list_get(ctab_list_t* list, int32_t code, ctab_entry_t** out);
[[nodiscard]] int32_t ctab_get(ctab_t* table, int32_t which, int32_t code, ctab_entry_t** out);
// 1 when both lists hold equal entries (ctab_entry_equal) in the order of their codes, else 0;
// two empty lists are equal. Both sorted views are rebuilt.
int32_t ctab_list_equal(ctab_list_t* a, ctab_list_t* b);
// 1 when the names are equal and list1 and list0 are equal, else 0.
int32_t ctab_equal(ctab_t* a, ctab_t* b);
// The list is set empty (callers pass an empty list: entries it held are not freed) and gets a
// copy of every entry of the chain linked by next from first. No memory: 0x1001, with the
// entries copied so far.
[[nodiscard]] int32_t ctab_list_fill(const ctab_entry_t* first, ctab_list_t* list);
