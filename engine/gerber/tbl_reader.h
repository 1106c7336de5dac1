#pragma once
// The table-driven Gerber interpreter: Gerber-like data whose letters, codes, number format and
// units a Gerber table record describes (gbr_table.h) is read block by block with its own line
// reader (include files by "%IF"), split into words by the table, and executed on integer
// coordinates; lines, arcs, circles, points and aperture changes are reported to a callback in
// tenths of the table's unit of the last decimal, inch tables converted to millimetres.
#include "engine/element/ielem_records.h"

#include <cstdint>
#include <cstdio>

struct gbr_table_t;

enum : int32_t {
    TBL_APERTURE = 0,
    TBL_LINE = 1,
    TBL_ARC = 2,
    TBL_CIRCLE = 3,
    TBL_POINT = 4,
};

struct tbl_report_t {
    int32_t kind; // TBL_*
    int32_t aperture;
    ipt_t start; // the point of a flash, the centre of a circle
    ipt_t end;
    ipt_t centre;
    int32_t radius;
    int32_t dir; // +1 counter-clockwise, -1 clockwise
    void* user_data;
};

using tbl_callback_t = void (*)(const tbl_report_t* report);
using tbl_block_hook_t = int32_t (*)(const char* text);

// One block's words: present 0 means given.
struct tbl_word_t {
    int32_t absent;
    int32_t value;
};
struct tbl_words_t {
    tbl_word_t slot[9]; // by word type: X, Y, I, J, D, G, M, N, T
};

// Reads the file with the table, reporting to the callback: -1 at its end (or when the block
// hook stops it), ST_READ_OPEN when it cannot be opened.
[[nodiscard]] int32_t rs_table_read(const char* path, const gbr_table_t* table,
                                    tbl_callback_t callback, void* user_data);
// The same with one or two value pairs after the table, stored into the reader state
// (gbr_table_reader()->pairs) before the file is read.
[[nodiscard]] int32_t rs_table_read2(const char* path, const gbr_table_t* table,
                                     const int32_t pair[2], tbl_callback_t callback,
                                     void* user_data);
[[nodiscard]] int32_t rs_table_read3(const char* path, const gbr_table_t* table,
                                     const int32_t first[2], const int32_t second[2],
                                     tbl_callback_t callback, void* user_data);
// The per-block step: blanks removed, comments skipped, the block hook asked, the words split
// and executed (a block with a repeated word is skipped). -1 when the hook stops the reading.
[[nodiscard]] int32_t rs_table_block(const char* text);
// The words of a block by the table; 1 when a word repeats.
[[nodiscard]] int32_t rs_table_words(const gbr_table_t* table, const char* text,
                                     tbl_words_t* words);
[[nodiscard]] int32_t tbl_exec_block(const tbl_words_t* words);
void tbl_set_block_hook(tbl_block_hook_t hook);
// Sets the axis word: 1 after "ASAXBY", 0 after "ASAYBX" (reports mirrored at the diagonal).
void rs_axis_word_set();
void rs_axis_word_clear();
// A coordinate as reported: inch tables times 25.4, then tenths, each rounded half away.
[[nodiscard]] int32_t tbl_convert(int32_t raw);
// The line reader: up to 1024 bytes of the stream, cleaned; -1 at the end.
[[nodiscard]] int32_t tbl_read_piece(FILE* stream, const gbr_table_t* table, char* text,
                                     int32_t size);
