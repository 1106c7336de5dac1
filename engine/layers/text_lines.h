#pragma once

// A text file held as a list of its lines, with an index for access by number.

#include <cstdint>

struct txt_line_t {
    char* text; // own; an empty line is an allocated empty text
    txt_line_t* next;
    txt_line_t* prev;
};

struct txt_lines_t {
    int32_t count;
    txt_line_t* head;
    txt_line_t* tail;
    txt_line_t** index; // own array of `count` lines, built after loading
    char* path;         // own copy of the file's path
};

// *result: a new list with the file's lines (newlines cut; a line of any length stays whole),
// a copy of the path and the index. A file that cannot be read records 0xF004 and gives a list
// without lines; 0 is returned all the same. Null arguments: 0xF001; out of memory: 0x1001 and
// no list.
[[nodiscard]] int32_t txt_lines_load(const char* path, txt_lines_t** result);
// Reads the file's lines into an empty list (0xF004 when the file cannot be read).
[[nodiscard]] int32_t txt_lines_read(txt_lines_t* list, const char* path);
void txt_lines_free(txt_lines_t* list);
// Copies one int32 (null target: nothing). Null source: 0xF001.
[[nodiscard]] int32_t int_copy(const int32_t* source, int32_t* target);
// The line record, or its text, for 0 <= i < count; else null.
txt_line_t* txt_lines_at(const txt_lines_t* list, int32_t i);
const char* txt_lines_text(const txt_lines_t* list, int32_t i);
// Writes every line that has a text, each ended by a newline, replacing the file whole
// (file_replace.h: 0xF005 when the file cannot be created, 0xF006 when a write fails, the old
// file then kept; null arguments 0xF001).
[[nodiscard]] int32_t txt_lines_save(const txt_lines_t* list, const char* path);
