#pragma once

// Drill lists: what each code of drill data drills. A drill list is a named code entry table
// (ctab_t, engine/element/ctab.h) whose two lists hold hole records (dhole_t,
// engine/element/dhole.h): list1 keyed by D code, list0 keyed by a second number. The layer model
// and the drill-list files know these records by their own names, which stay thin forms of the
// one implementation:
//
//   drill_rec_t   dhole_t          form, int_a, width, length  kind, count_a, size_x, size_y
//   dtool_t       dhole_node_t     real_a, int_b, real_b       value_b, count_c, value_d
//   dtool_list_t  dhole_list_t     real_c                      value_e
//   idr_t         ctab_t           by_dcode, by_number         list1, list0
//
// A drill record's text form is ten comma-separated items:
//
//   form name, int_a, width, length, angle in degrees, text, real_a, int_b, real_b, real_c
//   long-round,1,0.8,2,90,,0,0,0,0

#include "engine/element/ctab.h"
#include "engine/element/dhole.h"
#include "engine/element/dhole_list.h"

#include <cstdint>
#include <string>

struct apt_t;

using drill_rec_t = dhole_t;
using dtool_t = dhole_node_t;
using dtool_list_t = dhole_list_t;
using idr_t = ctab_t;

// A list of drill lists, linked through the drill lists' own links.
struct idr_list_t {
    int32_t count;
    idr_t* head;
    idr_t* tail;
};

// "normal", "long-round", "long-square"; "?" for other forms.
const char* drill_form_name(int32_t form);
// The form of a name, letter case ignored; any other name (or null) is 0.
int32_t drill_form_code(const char* name);
// The text form into out (a null record: empty).
void drill_rec_text(const drill_rec_t* rec, std::string* out);
// Every field from the text form (the first word 0, a missing item 0, an empty text none). A
// text that holds commas, which the form writes unchanged, is read back whole from the items
// beyond the tenth. Null arguments: nothing; no memory for the text: 0x1001 with no text.
[[nodiscard]] int32_t drill_rec_parse(const char* text, drill_rec_t* rec);

inline dtool_list_t* idr_by_dcode(idr_t* list) {
    return ctab_list1(list);
}
inline dtool_list_t* idr_by_number(idr_t* list) {
    return ctab_list0(list);
}
// No name, two empty record lists (null: nothing).
inline void idr_init(idr_t* list) {
    ctab_init(list);
}
// Frees the name and both record lists (null: nothing).
inline void idr_clear(idr_t* list) {
    ctab_term(list);
}
// idr_clear then idr_init, keeping the list's links, so a member of a list of drill lists can
// be emptied in place (null: nothing).
void idr_reset(idr_t* list);
// 1 when the names are equal (exact) and both record lists hold equal records by number.
inline int32_t idr_equal(idr_t* a, idr_t* b) {
    return ctab_equal(a, b);
}
// The tool of a D code / the first tool whose width lies within 1e-6 of a size, or null.
[[nodiscard]] inline int32_t idr_tool_of_dcode(idr_t* list, int32_t dcode, dtool_t** out) {
    return ctab_find_code1(list, dcode, out);
}
[[nodiscard]] inline int32_t idr_tool_of_width(idr_t* list, double width, dtool_t** out) {
    return ctab_find_value1(list, width, out);
}
// The drill record of an aperture (a rectangle or oblong becomes a slot).
[[nodiscard]] inline int32_t apt_to_drill_rec(const apt_t* apt, drill_rec_t* out) {
    return dhole_from_apt(apt, out);
}
// The aperture a D code's tool drills: a round, or an oblong or rectangle turned by the slot
// angle. The aperture is taken as fresh (release with apt_free). A D code without tool gives
// ST_NOT_FOUND and leaves the aperture alone; null arguments 0xF001.
[[nodiscard]] int32_t idr_apt_of_dcode(idr_t* list, int32_t dcode, apt_t* out);

// Replaces an owned text by a copy (null or empty text: none). Null slot: 0xF001.
[[nodiscard]] int32_t idr_set_name(char** slot, const char* text);
// Initialises the target (nothing freed; its links are kept) and fills it with copies of both
// record chains and the name. No memory: 0x1001 with what was copied so far. Null target: 0xF001.
[[nodiscard]] int32_t idr_copy(idr_t* target, const char* name, const dtool_t* by_number,
                               const dtool_t* by_dcode);
// Rebuilds the sorted view of both record lists.
[[nodiscard]] int32_t idr_sort(idr_t* list);

// Lists of drill lists. Null list arguments give 0xF001.
void idr_list_init(idr_list_t* list);
// Frees every member.
void idr_list_clear(idr_list_t* list);
// Appends an empty member (out may be null); no memory: 0x1001.
[[nodiscard]] int32_t idr_list_add(idr_list_t* list, idr_t** out);
// The member of a name (letter case ignored), or null.
[[nodiscard]] int32_t idr_list_find(const idr_list_t* list, const char* name, idr_t** out);
// The member of a name, or a new member with that name appended.
[[nodiscard]] int32_t idr_list_get(idr_list_t* list, const char* name, idr_t** out);
// Unlinks and frees the member of a name; ST_BAD_ARG when there is none.
[[nodiscard]] int32_t idr_list_remove(idr_list_t* list, const char* name);
// The list is set empty (entries it held are not freed) and gets a copy of every member of
// the chain linked by next from first.
[[nodiscard]] int32_t idr_list_copy(idr_list_t* target, const idr_t* first);
// Both null: 1; one null: 0xF001; else 1 when both hold equal members in order, else 0.
int32_t idr_list_equal(idr_list_t* a, idr_list_t* b);
