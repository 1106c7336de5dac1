#pragma once

// The custom aperture file: a word-oriented text file that lists apertures by number. It begins
// with a line of sixteen '#'; "VERSION" and "AP_UNIT" words give its version and its unit
// (micrometres per file unit), and every aperture is a record "NO <D code> <keyword> <values>"
// in whole file units and whole degrees. Records may run over lines: the file is read as one
// joined text, word by word.

#include <cstdint>
#include <cstdio>

struct cap_table_t;

// The first line that marks the file.
constexpr const char* CAP_FILE_MARK = "################";

// 1 when the file's first line begins with the sixteen '#'; 0 otherwise and for a file that
// cannot be read.
int32_t cap_is_file(const char* path);

// cap_table_init on the table (take an empty or cleared one), then the file's records when it
// is a custom aperture file; otherwise the table stays empty. The _current form reads into the
// current table.
[[nodiscard]] int32_t cap_read_file(const char* path, cap_table_t* table);
[[nodiscard]] int32_t cap_read_current(const char* path);
// Reads the joined text of a file into the table: VERSION, AP_UNIT and NO records; every other
// word is skipped. An AP_UNIT that is not a positive finite number below a million keeps the unit.
[[nodiscard]] int32_t cap_parse(cap_table_t* table, const char* text);
// One record after the word NO; returns the position after it (null at the end of the text).
const char* cap_parse_record(cap_table_t* table, const char* text);

// Writes the table to a file, replacing it whole (file_replace.h; null table: nothing; 0xF005
// when the file cannot be created).
[[nodiscard]] int32_t cap_save_file(const char* path, const cap_table_t* table);
[[nodiscard]] int32_t cap_save_current(const char* path);
// The header and one record per entry, in list order.
[[nodiscard]] int32_t cap_write(FILE* file, const cap_table_t* table);
// One record line: "No", the D code and the keyword in their columns, then the values (none
// when null).
[[nodiscard]] int32_t cap_write_line(FILE* file, int32_t dcode, const char* keyword,
                                     const char* values);
