#pragma once

// The custom aperture table: the apertures of a custom aperture file, by D code, in file order.
// Each entry holds the parameters of its kind in millimetres and radians (read from whole file
// units through the table's unit). One built-in table serves the whole engine; the current
// table is the built-in one unless another was set. Loading a file into an aperture list goes
// through the current table.

#include <cstdint>

// Entry kinds, by the keywords of the file.
enum : int32_t {
    CAP_ROUND = 1,    // diameter
    CAP_SQUARE = 2,   // side
    CAP_LINE = 3,     // a, b (a rectangle)
    CAP_CUTSQR = 4,   // side, cut: a square with cut corners
    CAP_CUTRND = 5,   // d0, d1, d2, angle: a round with two flat sides
    CAP_THERMAL1 = 6, // d0, d1, d2 (0), d3, angle: round thermal
    CAP_THERMAL2 = 7, // d0, d1, d2, d3, angle: offset square thermal
    CAP_THERMAL3 = 8, // as THERMAL1: square thermal
    CAP_THERMAL4 = 9, // as THERMAL1: round thermal with a square hole
    CAP_BKFILL = 10,  // no values: laser on
    CAP_WHEMPTY = 11, // no values: laser off
    CAP_CUSTOM = 12,  // ccustom_t: a size and a drawn body
};

// Value slots of the thermal and cut-round records.
enum : int32_t { CAP_D0 = 0, CAP_D1 = 1, CAP_D2 = 2, CAP_D3 = 3 };
constexpr int32_t CAP_CUTRND_ANGLE = 3;
constexpr int32_t CAP_THERMAL_ANGLE = 4;

struct cap_entry_t {
    int32_t dcode;
    int32_t kind;
    void* params; // own: an array of doubles (cap_values_new), a ccustom_t, or null
    cap_entry_t* next;
    cap_entry_t* prev;
};

struct cap_table_t {
    double unit; // micrometres per file unit; 1.0 after cap_table_init
    int32_t count;
    cap_entry_t* head;
    cap_entry_t* tail;
};

// Unit 1.0 and no entries; entries that were there are not freed.
[[nodiscard]] int32_t cap_table_init(cap_table_t* table);
// Frees every entry with its record and empties the list; the unit stays.
[[nodiscard]] int32_t cap_table_clear(cap_table_t* table);
// Empties the table's entry list header (count and both ends); entries are not freed.
[[nodiscard]] int32_t cap_entries_init(cap_table_t* table);
// Appends an entry that takes over `params` (out of memory: 0x1001, the record freed).
[[nodiscard]] int32_t cap_add(cap_table_t* table, int32_t dcode, int32_t kind, void* params);

// The number of doubles a kind's record holds (0 for BKFILL, WHEMPTY, CUSTOM and unknown kinds).
int32_t cap_value_count(int32_t kind);
// A zeroed array of n doubles, or null (0x1001 recorded).
double* cap_values_new(int32_t n);
// Releases an entry's record (a custom record with its body).
void cap_entry_clear(cap_entry_t* entry);
void cap_entry_free(cap_entry_t* entry);

// The engine's table: the built-in one unless cap_set_current chose another (null: built-in).
cap_table_t* cap_builtin();
cap_table_t* cap_current();
void cap_set_current(cap_table_t* table);
[[nodiscard]] int32_t cap_reset_current();
[[nodiscard]] int32_t cap_clear_current();
