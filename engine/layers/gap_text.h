#pragma once

// Reading the text of GAPFiles: lines without their line ends, the shape words of both row
// forms, and numbers at the start of a
// word, read as the C library's atoi and atof read them (leading blanks, a sign, then as many
// characters as form the number), but refusing what those would turn into garbage: no number
// at all, an integer outside 32 bits, a real that is not finite ("inf", "nan", overflow).

#include <cstdint>
#include <cstdio>

// The longest line read in one piece; a longer line arrives in pieces, each taken as a line.
constexpr int32_t GAP_LINE_SIZE = 1024;

// One line into a GAP_LINE_SIZE buffer without its newline or the carriage return of a Windows
// file; -1 at the end of the file.
[[nodiscard]] int32_t gap_read_line(char* line, FILE* file);

// False, with *out = 0, when the text does not start with a number that fits.
bool gap_leading_int(const char* text, int32_t* out);
bool gap_leading_real(const char* text, double* out);

// The aperture type a row's shape word names: the word must begin with "round", "square",
// "rectangle", "oblong", "octagon", "target", "thermal" or "donut" (letters without case),
// tried in this order; APT_NONE when it begins with none of them.
int32_t gap_shape_type(const char* word);
