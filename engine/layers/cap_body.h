#pragma once

// Bodies of CUSTOM apertures: the drawing items after "FLASH" between "{" and "}" that together
// form the aperture's outline, their reader (cap_body_read.cpp) and their writer
// (cap_body_write.cpp).
//
// Lengths are millimetres and angles radians once read. Items of the top-level body carry a
// stroke width (LINE, PLIN, ARCN, ARCE, CIRC, RECT, PLGN); items of a closed loop body (LLOP,
// RLOP) are pieces of one outline and have none.

#include "engine/element/elem_records.h"

#include <cstdint>
#include <cstdio>

struct cap_table_t;

enum : int32_t {
    CITEM_LINE = 1,
    CITEM_PLIN = 2,
    CITEM_ARCN = 3, // counter-clockwise from start to end
    CITEM_ARCE = 4, // clockwise
    CITEM_CIRC = 5,
    CITEM_RECT = 6,
    CITEM_PLGN = 7,
    CITEM_CIRF = 8, // filled circle
    CITEM_RECF = 9, // filled rectangle
    CITEM_PLGF = 10,
    CITEM_THR1 = 11, // round thermal
    CITEM_THR2 = 12, // offset square thermal
    CITEM_THR3 = 13, // square thermal
    CITEM_THR4 = 14, // round thermal with a square hole
    CITEM_CRND = 15, // cut round
    CITEM_LLOP = 16, // a closed loop of LINE, PLIN, ARCN and ARCE pieces
    CITEM_RLOP = 17,
};

// The most points one polyline or polygon item holds.
constexpr int32_t CITEM_MAX_POINTS = 4096;

struct cline_t { // LINE
    double width;
    pt_t start;
    pt_t end;
};

struct cpoly_t { // PLIN, PLGN, PLGF
    double width;
    int32_t count;
    pt_t* pts; // own block of `count` points
};

struct carc_t { // ARCN, ARCE
    double width;
    pt_t start;
    pt_t end;
    pt_t centre;
};

struct ccircle_t { // CIRC, CIRF (width 0)
    double width;
    pt_t centre;
    double radius;
};

struct crect_t { // RECT, RECF (width 0)
    double width;
    pt_t corner1;
    pt_t corner2;
};

struct cthermal_t { // THR1 to THR4; d0 to d3 as the outline generator reads them
    pt_t centre;
    double d0;
    double d1;
    double d2;
    double d3;
    double angle;
};

struct ccutrnd_t { // CRND
    pt_t centre;
    double d0;
    double d1;
    double d2;
    double angle;
};

struct citem_t {
    int32_t clear; // 1 when the element word carried the "*" mark
    int32_t type;
    void* data; // own record of the type (a cbody_t for LLOP and RLOP)
    citem_t* next;
    citem_t* prev;
};

struct cbody_t {
    int32_t closed; // 0 top level, 1 the body of a loop item
    int32_t count;
    citem_t* head;
    citem_t* tail;
};

// The record of a CUSTOM entry of the custom aperture table.
struct ccustom_t {
    double size;
    cbody_t body;
};

// The element word of an item type ("LINE" ...), or null; the type whose word begins a text
// (letter case ignored), or 0.
const char* citem_word(int32_t type);
int32_t citem_type_of(const char* word);
// 1 when an item of the type carries a stroke width in the body: top-level strokes only.
int32_t citem_has_width(int32_t type, const cbody_t* body);

// The fields of the fixed items in the order of the file, where they lie in the item's record:
// one table serves the reader and the writer. A width field is read and written only where the
// body gives widths (citem_has_width).
enum : int32_t { CFIELD_WIDTH, CFIELD_POINT, CFIELD_LENGTH, CFIELD_ANGLE };

struct cfield_t {
    int32_t kind;
    int32_t offset; // in the record
};

struct clayout_t {
    int32_t size; // of the record
    int32_t count;
    cfield_t fields[6];
};

// The layout of a fixed item type; null for the point lists (PLIN, PLGN, PLGF) and the loops.
const clayout_t* citem_layout(int32_t type);

// List keeping.
ccustom_t* ccustom_new();
void ccustom_free_body(ccustom_t* custom);
void ccustom_free(ccustom_t* custom);
cbody_t* cbody_new_closed();
void cbody_clear(cbody_t* body);
// Appends an item that takes over `data` (out of memory: 0x1001, the record freed).
[[nodiscard]] int32_t cbody_add_item(cbody_t* body, int32_t type, int32_t clear, void* data);
void cbody_free_items(cbody_t* body);
void citem_free(citem_t* item);

// After the words NO, the D code and CUSTOM: reads the size, "FLASH", "{" and the body, and
// adds the record as a CUSTOM entry. Without "FLASH" or "{" nothing is added and the position
// of the word that stopped it is returned. Null at the end of the text.
const char* cap_read_custom(cap_table_t* table, int32_t dcode, const char* text);
// Items up to the closing "}"; returns the position after it (null at the end of the text).
const char* cbody_read(const cap_table_t* table, cbody_t* body, const char* text);

// Writes a CUSTOM entry: its "No" line, "Flash {", the body's items and "}".
[[nodiscard]] int32_t cap_write_custom(FILE* file, double unit, int32_t dcode,
                                       const ccustom_t* custom);
[[nodiscard]] int32_t cbody_write(FILE* file, double unit, const cbody_t* body);
