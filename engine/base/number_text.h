#pragma once

// Number texts and the ring of scratch texts.
//
// Text-returning helpers leave their result in the next of 64 scratch buffers of 1024 bytes; a
// result stays valid until 64 further scratch buffers have been handed out, so callers copy
// what they keep. txt_real is the one rule by which the engine writes every real number into
// its own files.

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int32_t TXT_SCRATCH_COUNT = 64;
constexpr size_t TXT_SCRATCH_SIZE = 1024;

char* txt_scratch();

const char* txt_int(int32_t value);
// Up to +-2000: rounded to millionths, the shortest fraction (at least one digit);
// beyond: "%.6f" with trailing zeros removed.
const char* txt_real(double value);
// txt_real for a record that is read back: a value that rounds to zero is written 0.0. txt_real
// keeps the sign of a small negative ("-0.0"), which reads back as a zero that txt_real writes
// as 0.0, so the record would change when it is written again.
const char* txt_real_record(double value);
const char* txt_real12(double value);
// "%.6f" trimmed; whole numbers without a point ("12").
const char* txt_real6_int(double value);
// "%.6f" trimmed; whole numbers end in a point ("12.").
const char* txt_real6_point(double value);
const char* txt_real_prec_point(double value, int32_t digits);
// The value with `decimals` decimals into out, the text printf's "%.*f" gives (an exact
// conversion without printf's cost), ended by a zero; false when text and zero need more than
// `size` bytes (out then holds nothing to use).
bool txt_fixed(char* out, size_t size, double value, int32_t decimals);
// txt_fixed that gives the text's length, for a caller that goes on writing after it: 0 when the
// text does not fit (a fixed text is never empty).
size_t txt_fixed_length(char* out, size_t size, double value, int32_t decimals);

// Splits off the text before the first number and that number; returns where the scan
// stopped, or null for a null or empty text.
const char* txt_split_number(const char* text, std::string* prefix, std::string* number);

int32_t txt_is_number_char(int32_t c);
int32_t txt_is_digit(int32_t c);
int32_t txt_is_int(const char* text);
int32_t txt_is_real_with_point(const char* text);
int32_t txt_is_number(const char* text);
int32_t txt_atoi(const char* text);
double txt_atof(const char* text);

// The values sorted and written as runs ("1-3,7-9,12") into out of the given size.
[[nodiscard]] int32_t txt_int_ranges(const int32_t* values, int32_t count, int32_t size, char* out);

// File-dialog filter text: "Gerber (*.gbr)|*.gbr|All files (*.*)|*.*||".
const char* txt_file_filter(const char* description, const char* extension);
void txt_filter_list_begin();
[[nodiscard]] int32_t txt_filter_list_add(const char* description, const char* extension);
// The list: texts separated by NUL, ended by two NULs.
const char* txt_filter_list_end();

void txt_int_to_bytes(int32_t value, unsigned char bytes[4]);
int32_t txt_int_from_bytes(const unsigned char bytes[4]);

void sys_trace_point(const char* label);
