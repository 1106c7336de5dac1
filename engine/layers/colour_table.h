#pragma once

// The colour table of a project and of a stand-alone colour file, and the nine-number record of
// a layer's attributes, in the engine's settings text form.
//
// A colour table is a list of entries {id, red, green, blue}, one per id. Its section holds, per
// entry in list order, key 100 with the id and key 110 with "red green blue":
//
//   0  :file-colors (          a colour file; a project file writes "kq2-table-colors" at 8
//   100:3
//   110:255 0 0
//   1  :file-colors )
//
// The layer number record is written as one comma-separated line "0,n1,...,n8": the first item
// is always 0 (num0 is not written) and reads back as 0.

#include <cstdint>
#include <string>

struct setf_t;

struct colour_entry_t {
    int32_t id;
    int32_t red;
    int32_t green;
    int32_t blue;
    colour_entry_t* next;
    colour_entry_t* prev;
};

struct colours_t {
    int32_t count;
    colour_entry_t* head;
    colour_entry_t* tail;
};

// Frees every entry; the table is left empty (null: nothing).
void colours_clear(colours_t* table);
// The first entry with the id, or a new zeroed entry with it appended. Null table or out:
// 0xF001; out of memory: 0x1001 with *out null.
[[nodiscard]] int32_t colours_entry(colours_t* table, int32_t id, colour_entry_t** out);

// The section whose opening line at `level` has just been read replaces the table (emptied
// first). A key 110 line before any key 100 line is ignored; a second key 100 line with an id
// already present updates that entry. Returns 0 at the section's end, else the read status
// that ended it (-1 at the end of the file). Null file or table: 0xF001.
[[nodiscard]] int32_t colours_read_section(setf_t* file, colours_t* table, int32_t level,
                                           const char* name);
[[nodiscard]] int32_t colours_write_section(setf_t* file, const colours_t* table, int32_t level,
                                            const char* name);
// The same at level 0 under "file-colors".
[[nodiscard]] int32_t colours_read_file_section(setf_t* file, colours_t* table);
[[nodiscard]] int32_t colours_write_file_section(setf_t* file, const colours_t* table);
// A colour file: the table is emptied, then filled from the file's "file-colors" section. A
// file that cannot be opened leaves the table empty and is 0xF004. Null table: 0xF001.
[[nodiscard]] int32_t colours_read_file(const char* path, colours_t* table);
// Writes a colour file through a temporary file renamed over the old one, so a failed save
// keeps the old file: 0xF001 when it cannot be created, 0xF006 when it cannot be written.
// Null path or table: nothing, 0.
[[nodiscard]] int32_t colours_write_file(const char* path, const colours_t* table);

// The nine numbers a layer's attributes carry.
struct lnums_t {
    int32_t num[9];
};

// The layer initialiser's values: 0, 3, 3, -1, -1, -1, -1, 0, 0 (null: nothing).
void lnums_init(lnums_t* nums);
// "0,n1,...,n8" into out (null record: out unchanged).
void lnums_to_text(const lnums_t* nums, std::string* out);
// num0 = 0, num1 .. num8 = items 1 .. 8 of the comma-separated text; a missing item reads as 0
// (null text or record: nothing).
void lnums_from_text(const char* text, lnums_t* nums);
