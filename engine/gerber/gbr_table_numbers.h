#pragma once

// Numbers of a table-driven reading: the process-wide reader state loaded from a Gerber table
// record, the letter and value of a data word, and number texts in a table's coordinate form.

#include "engine/gerber/gbr_table.h"

#include <cstdint>

struct gbr_table_reader_t {
    gbr_table_t table;   // a copy; its texts stay in the table text pool
    int32_t position[2]; // the current position
    int32_t previous[2]; // the position before it
    int32_t axis;        // 1: A is X (AS blocks change it)
    int32_t state[8];
    // The value pairs the longer read entries hand in with the table (rs_table_read2 the first,
    // rs_table_read3 both); zero after every load.
    int32_t pairs[2][2];
};

// The process's reader state.
gbr_table_reader_t* gbr_table_reader();
// Copies the table into the reader state and resets positions, axis, value pairs, error holder
// and state;
// trailing-zero tables are read with 5 decimals; the divisor is 100000 / 10^decimals, at least 1.
[[nodiscard]] int32_t gbr_table_reader_load(const gbr_table_t* table);

enum : int32_t {
    GBR_WORD_X = 1,
    GBR_WORD_Y = 2,
    GBR_WORD_I = 3,
    GBR_WORD_J = 4,
    GBR_WORD_D = 5,
    GBR_WORD_G = 6,
    GBR_WORD_M = 7,
    GBR_WORD_N = 8,
    GBR_WORD_T = 9,
};

// The GBR_WORD_* letter of a word by the table's address letters, or -1.
[[nodiscard]] int32_t gbr_word_letter(const gbr_table_t* table, const char* word);
// The value of a word's number text in the table's units of the last decimal; a value beyond
// the int32 range gives 0 and ST_INT_OVERFLOW, a text that is no number ST_RANGE.
[[nodiscard]] int32_t gbr_word_value(const gbr_table_t* table, const char* text, int32_t letter,
                                     int32_t* out);
// The value at the nearest end of the int32 range when beyond it: the reader's coordinates
// stop there rather than wrapping round to the other side.
[[nodiscard]] int32_t gbr_saturate(int64_t v);
// The value times the reader state's divisor, saturated at the int32 range.
[[nodiscard]] int32_t gbr_word_scale(int32_t value);
// Both values in tenths: inch values first times 25.4; each rounded half away from zero.
[[nodiscard]] int32_t gbr_pair_to_tenths(const gbr_table_t* table, int32_t* a, int32_t* b);

enum : int32_t { GBR_NUMBER_INTEGER = 1, GBR_NUMBER_DECIMAL = 2, GBR_NUMBER_PADDED = 3 };

// The value as text: decimal (sign, integer part padded to int_digits, the decimals), integer
// (value x 10^decimals) or padded integer (to int_digits + decimals digits, + 1 for a minus).
// A value whose integer form does not fit 64 bits is ST_RANGE with an empty text.
[[nodiscard]] int32_t gbr_number_text(double value, int32_t kind, int32_t int_digits,
                                      int32_t decimals, char* out, int32_t size);
