#pragma once

// The Gerber table record and its text file, the "gerber table file": a Gerber or drill format
// described as keyword lines between "#GERBER_TABLE_START" and "#GERBER_TABLE_END". One file can
// hold several named tables. The module keeps one error holder (the first failure code and
// text since it was cleared).
//
// The two texts of a table record live in a process-wide text pool: setting one stores a copy
// there, and gbr_table_pool_free releases every pooled text at once, so no record may point
// into the pool after that.

#include <cstdint>
#include <cstdio>
#include <string>

struct gbr_format_t;

enum : int32_t {
    GBR_TABLE_VERSION = 1,
    GBR_ST_TABLE_VERSION = 0xF00B, // a nested table start of version 2 or more
    GBR_TABLE_EOB_MAX = 79,        // characters of an end-of-block value read from a file
    GBR_TABLE_LINE_MAX = 1024,     // characters of a table-file line
};

// The codes and address letters of the data a table describes.
struct gbr_codes_t {
    int32_t g_linear;      // 1
    int32_t g_clockwise;   // 2
    int32_t g_counter;     // 3
    int32_t g_comment;     // 4
    int32_t g_absolute;    // 90
    int32_t g_incremental; // 91
    char g_format[8];      // "%02d"
    int32_t d_move;        // 2
    int32_t d_draw;        // 1
    int32_t d_flash;       // 3
    char d_format[8];      // "%02d"
    int32_t m_end;         // 2
    char m_format[8];      // "%02d"
    int32_t letters[9];    // X, Y, I, J, G, D, M, N, T
};

struct gbr_table_t {
    int32_t loaded; // 1 once a table has been read into the record
    int32_t file_kind;
    int32_t file_format;
    int32_t code;
    int32_t coordinate_type;
    int32_t units;
    int32_t abs_zero;
    int32_t data_zero;
    int32_t zero_suppression;
    int32_t right_size;
    int32_t left_size;
    int32_t divisor;
    int32_t word_e;
    int32_t word_f;
    int32_t word_g;
    int32_t word_h;
    int32_t word_i;
    char* eob;         // pooled; null for an empty text
    char* second_text; // pooled; null for an empty text
    gbr_codes_t codes;
    int32_t word_j;
    int32_t word_k;
    int32_t quart_arc; // 0 YES (single quadrant), 1 NO
    int32_t g54;       // 0 YES, 1 NO
    int32_t drill_up;
    int32_t drill_down;
    int32_t drill_third;
    int32_t zero_draw;
};

// Every field that gbr_table_set takes, in the record's order.
struct gbr_table_args_t {
    int32_t file_kind;
    int32_t file_format;
    int32_t code;
    int32_t coordinate_type;
    int32_t units;
    int32_t abs_zero;
    int32_t data_zero;
    int32_t zero_suppression;
    int32_t right_size;
    int32_t left_size;
    const char* eob;
    const char* second_text;
    int32_t quart_arc;
    int32_t g54;
    int32_t drill_up;
    int32_t drill_down;
    int32_t drill_third;
    int32_t zero_draw;
};

[[nodiscard]] int32_t gbr_table_init(gbr_table_t* table);
[[nodiscard]] int32_t gbr_table_set(gbr_table_t* table, const gbr_table_args_t* args);
[[nodiscard]] int32_t gbr_table_set_eob(gbr_table_t* table, const char* text);
[[nodiscard]] int32_t gbr_table_set_text2(gbr_table_t* table, const char* text);
void gbr_table_pool_free();

[[nodiscard]] int32_t gbr_table_from_format(gbr_table_t* table, const gbr_format_t* format);

// The first table of the file, or the first whose name equals name (null or empty: any).
// No such table: ST_NOT_FOUND with the record at its defaults.
[[nodiscard]] int32_t gbr_table_read_file(const char* path, gbr_table_t* table);
[[nodiscard]] int32_t gbr_table_read_named(const char* path, gbr_table_t* table, const char* name);
// A new file holding the one table, or the table appended to the file. Either way the file is
// replaced only once the whole text has been written, so a failed save keeps the old file.
[[nodiscard]] int32_t gbr_table_write_file(const char* path, const gbr_table_t* table,
                                           const char* name);
[[nodiscard]] int32_t gbr_table_append_file(const char* path, const gbr_table_t* table,
                                            const char* name);
[[nodiscard]] int32_t gbr_table_write_path(const char* path, const char* mode,
                                           const gbr_table_t* table, const char* name);
[[nodiscard]] int32_t gbr_table_write(FILE* file, const gbr_table_t* table, const char* name);

// "%d,...": kind, format, code, coordinate type, units, zero suppression, right and left size,
// abs_zero, data_zero, end of block and second text ("0x%02x" for control characters), g54,
// quart_arc and zero_draw.
std::string gbr_table_summary(const gbr_table_t* table);
[[nodiscard]] int32_t gbr_table_parse_summary(gbr_table_t* table, const char* text);
// The summary form of the format record ("ASCII,ABS,mm,LZ,4.3,*,-,-").
std::string gbr_table_format_summary(const gbr_table_t* table);
[[nodiscard]] int32_t gbr_table_parse_format_summary(gbr_table_t* table, const char* text);

// The error holder: a nonzero code is kept when none is held yet and raised as the engine's
// error; code 0 clears the code and the text. Always answers -1.
[[nodiscard]] int32_t gbr_table_error(int32_t code);
void gbr_table_set_error_text(const char* text);
[[nodiscard]] int32_t gbr_table_last_error();
// The held text, or null when no code is held.
const char* gbr_table_error_text();
