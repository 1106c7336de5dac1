#pragma once
// The block writer of the table-driven interpreter: blocks written as they are given, each
// followed by a line feed when the table's file format is text (1). What is written is held in
// memory and replaces the target only when the output is closed whole, so a failed write leaves
// the old file as it was. One output at a time (library-wide, like the interpreter).
#include <cstdint>

struct gbr_table_t;

// 0xF001 for a null argument; 0x1001 when the memory stream cannot be had. An output still open
// is dropped first.
[[nodiscard]] int32_t tbl_open_output(const char* path, const gbr_table_t* table);
// 0xF00A when no output is open or the text could not be written whole.
[[nodiscard]] int32_t tbl_write(const char* text);
// Replaces the file with what was written: 0xF00A when no output is open, when a write failed
// or when the file could not be replaced (the old file then stays).
[[nodiscard]] int32_t tbl_close_output();
