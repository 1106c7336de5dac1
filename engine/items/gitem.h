#pragma once

// Stored graphic items: how the layer database keeps one drawn object (a flash, a draw, an arc,
// a region, a text ...). The code word says what the item is and how its data is held:
//
//   bits 0-7   item kind (GI_*)
//   bit 8      the data is a real-form element record instead of the integer form
//   bit 9      the item is a region (a filled contour)
//   bit 20     the item carries a name
//   other bits are carried along unchanged.
//
// Integer-form records hold coordinates in millionths of the drawing unit. Kinds 100 and above
// are records of the geometry kernel. The coarse box lets the layer store reject items without
// decoding them (coarse_box.h; all four bytes 255 mean "no code").

#include "engine/element/ielem_records.h"

#include <cstdint>

enum : uint32_t {
    GITEM_KIND_MASK = 0xFF,
    GITEM_REAL = 0x100,
    GITEM_REGION = 0x200,
    GITEM_NAMED = 0x100000,
};

// Item kinds (low byte of the code).
enum : uint32_t {
    GI_POINT = 1,
    GI_LINE = 2,
    GI_ARC = 3,
    GI_CIRCLE = 4,
    GI_RECT = 5,
    GI_TEXT = 6,
    GI_PARRAY = 7,
    GI_PATH = 8,
    GI_IPATH = 9, // the compact path, one record for both forms
    GI_IPOINTS = 100,
    GI_NPOINT = 101,
    GI_DIM = 102,
};

// Storage classes (gitem_storage).
enum : int32_t {
    GITEM_NONE = -1,
    GITEM_INT = 0,
    GITEM_ELEM = 1,
    GITEM_KERNEL = 2,
};

struct gitem_t {
    uint32_t code;
    void* data;
    uint8_t coarse_box[4];
    char* name; // own heap copy, valid only while GITEM_NAMED is set
};

inline uint32_t gitem_kind(uint32_t code) {
    return code & GITEM_KIND_MASK;
}

// The element kind of an item kind's real-form view (paths of every form are kind 16); 0 for an
// item kind without view.
uint32_t gitem_view_kind(uint32_t item_kind);

void gitem_init(gitem_t* item);
// A new zeroed item; null with 0x1001 recorded when out of memory.
gitem_t* gitem_new();
// Frees the data by storage class and the name; the item keeps its other fields.
void gitem_clear(gitem_t* item);
void gitem_free(gitem_t* item);
void gitem_reset(gitem_t* item);
int32_t gitem_storage(const uint32_t* code);

// Wrapping: the item borrows the element's record (never clear a wrapped item; it exists only
// to be copied). The set forms copy the wrapped record into the target, which owns its copy.
[[nodiscard]] int32_t gitem_wrap_int(gitem_t* item, const elem_t* e);
[[nodiscard]] int32_t gitem_set_int(gitem_t* target, const elem_t* e);
[[nodiscard]] int32_t gitem_wrap_elem(gitem_t* item, const elem_t* e);
[[nodiscard]] int32_t gitem_set_elem(gitem_t* target, const elem_t* e);

int32_t gitem_is_named(const gitem_t* item);
void gitem_unname(gitem_t* item);
// Drops an existing name and keeps a copy of the text (an empty text: named, no name text).
void gitem_set_name(gitem_t* item, const char* name);
