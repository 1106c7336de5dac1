#pragma once

// Numbers of the custom aperture file: lengths in whole file units (the table's unit gives the
// micrometres per unit), angles in whole degrees. Inside the engine they are millimetres and
// radians.

#include "engine/element/elem_records.h"
#include "engine/layers/text_words.h"

#include <cstdint>

struct cap_table_t;

// One word of the file.
struct cap_word_t {
    char text[TXT_WORD_SIZE];
};

// The next word and the position after it; null at the end of the text.
const char* cap_next_word(const char* text, cap_word_t* word);
// A word that is a number: a sign, digits and at most one point, with at least one digit.
bool cap_is_number(const char* word);

// A word that begins like a number ("+", "-", "." or a digit) is consumed and its whole part
// read: a length as millimetres through the table's unit (1 without a table), an angle as
// radians. Any other word is not consumed and reads as 0. Each returns the position after what
// it read.
const char* cap_read_num(const cap_table_t* table, const char* text, double* value);
const char* cap_read_point(const cap_table_t* table, const char* text, pt_t* value);
const char* cap_read_angle(const char* text, double* value);
// Millimetres and radians back to whole file units and degrees (half away from zero; a unit
// below 1e-6 leaves the value unscaled).
int32_t cap_num_value(double mm, double unit);
int32_t cap_angle_value(double radians);
