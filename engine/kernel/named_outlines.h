#pragma once

// A process-wide registry of element lists under names, from which the contour of a named
// aperture is produced at a flash position. Registered lists are expanded once into closed
// contour elements (lines both ways, circles, rectangle sides, oblongs, closed point arrays);
// each lookup hands out fresh copies shifted to the flash.
//
// Contour elements that came from a clockwise record carry NLIST_CW_MARK in their flags.

#include "engine/element/apt_record.h"
#include "engine/element/kernel_base.h"

constexpr uint32_t NLIST_CW_MARK = 0x100000;

struct named_elist_t {
    char* name;
    elist_t list;
    named_elist_t* next;
    named_elist_t* prev;
};

// A new entry with copies of the name and the list, at the end (0x1001 when it cannot be had).
[[nodiscard]] int32_t nlist_add(const char* name, const elist_t* list);
// The first entry of that name, or null.
named_elist_t* nlist_find(const char* name);
// The contour registered under the aperture's name, shifted to the flash point (kind 1). The
// array and its elements belong to the registry until the next call or nlist_result_free.
// No aperture, no name or no entry: count 0.
[[nodiscard]] int32_t apt_outline_at(const elem_t* flash, const apt_t* apt, int32_t* count,
                                     elem_t** out);
// Closed contour elements of a list, appended to the emptied target.
[[nodiscard]] int32_t elist_to_contours(const elist_t* list, elist_t* target);

void nlist_result_free();
void nlist_entry_free(named_elist_t* entry);
void nlist_free_all();
void nlist_reset();
void nlist_clear();
