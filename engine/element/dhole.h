#pragma once

// The hole record of a tool: a round hole of one diameter, or a slot of a width and a length
// turned by an angle with round ("long-round") or square ("long-square") ends. A layer's tool
// list keeps one per aperture number; this file holds the record, its short size text ("0.8",
// "1.0x3.0:90:r") and its conversions from and to an aperture.
//
// Sizes are millimetres, the angle radians. Fields the owner keeps (word0, counts, values,
// text) are carried along; -999999 marks a value as not set.

#include <cstdint>

struct apt_t;

enum : int32_t {
    DHOLE_ROUND = 0,       // "normal"
    DHOLE_SLOT_ROUND = 1,  // "long-round"
    DHOLE_SLOT_SQUARE = 2, // "long-square"
};

// Units of the size text (the record itself is in millimetres); any other mode is mm.
enum : int32_t {
    DHOLE_UNIT_MM = 0,
    DHOLE_UNIT_INCH = 1,
    DHOLE_UNIT_MIL = 2,
    DHOLE_UNIT_CM = 3,
};

constexpr double DHOLE_NOT_SET = -999999.0;
// The size of the buffer dhole_size_text writes into.
constexpr int32_t DHOLE_TEXT_SIZE = 128;

struct dhole_t {
    int32_t word0;   // the owner's, not compared
    int32_t kind;    // DHOLE_*
    int32_t count_a; // the owner's, compared
    double size_x;   // diameter of a round hole, width of a slot
    double size_y;   // length of a slot
    double angle;    // direction of a slot's length
    char* text;      // the owner's text, an own copy
    double value_b;
    int32_t count_c;
    double value_d;
    double value_e;
};

// Defaults: kind round, counts 1, sizes and angle 0, no text, values not set. Null: nothing.
void dhole_init(dhole_t* hole);
// dhole_init, then every field; the text is copied (null or empty: none). A null record gives
// 0xF001; no memory for the text 0x1001.
[[nodiscard]] int32_t dhole_set(int32_t word0, int32_t kind, int32_t count_a, double size_x,
                                double size_y, double angle, const char* text, double value_b,
                                int32_t count_c, double value_d, double value_e, dhole_t* hole);
// Releases the text (null: nothing).
void dhole_term(dhole_t* hole);
// 0 when kind, counts and sizes agree (sizes, angle and values within 1e-6; size_y and angle
// only for slots), else 1. Two nulls are equal, one null is not. word0 and text never count.
int32_t dhole_compare(const dhole_t* a, const dhole_t* b);

// A rectangle or oblong becomes a slot with round ends, its smaller side the width, turned a
// quarter when it is taller than wide; any other aperture a round hole of its first size.
// The record gets its defaults first. Null arguments: 0xF001.
[[nodiscard]] int32_t dhole_from_apt(const apt_t* apt, dhole_t* out);
// Round holes become round apertures, slots oblongs (round ends) or rectangles (square ends).
// The aperture is cleared (its names are not released: pass a fresh record) and named by the
// angle in degrees ("%.6f", an own copy, release with apt_free); a null hole leaves it cleared.
// A null aperture gives 0xF001.
[[nodiscard]] int32_t dhole_to_apt(const dhole_t* hole, apt_t* out);

// The short size text into buffer (DHOLE_TEXT_SIZE characters): "0.8" for a round hole, the
// width, "x", the length, the angle in degrees when not 0, and the end letter for a slot
// ("1.0x3.0:90:r"). Null arguments: 0xF001.
[[nodiscard]] int32_t dhole_size_text(const dhole_t* hole, int32_t unit, char* buffer);
// Reads a short size text (letters in any case) into kind, angle and sizes; the other fields
// stay. A text that is not a size text gives 0xF003 and leaves the record as it was.
[[nodiscard]] int32_t dhole_size_parse(dhole_t* hole, int32_t unit, const char* text);
