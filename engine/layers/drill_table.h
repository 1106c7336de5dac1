#pragma once
// A table of drill lists with a list of value records and a flag byte beside each: a form in
// which a producer of drill data can hand over its tools before they are merged into the
// project's drill-list registry. It has no file form, and nothing in the engine fills one yet.
#include "engine/layers/drill_list.h"

#include <cstdint>

// One number and four integers of the producer's.
struct drill_value_t {
    int32_t number;
    int32_t values[4];
    drill_value_t* next;
    drill_value_t* prev;
};

struct drill_value_list_t {
    int32_t count;
    drill_value_t* head;
    drill_value_t* tail;
};

struct drill_table_entry_t {
    idr_t drills; // tools by D code (by_dcode) and by number, owned
    drill_value_list_t values;
    uint8_t flag;
    drill_table_entry_t* next;
    drill_table_entry_t* prev;
};

struct drill_table_t {
    int32_t count;
    drill_table_entry_t* head;
    drill_table_entry_t* tail;
};

// An empty table; entries that were there are not freed. Null: 0xF001.
[[nodiscard]] int32_t drill_table_init(drill_table_t* table);
// Frees every entry with its drill list and value records; the table is empty afterwards.
// Null: 0xF001.
[[nodiscard]] int32_t drill_table_clear(drill_table_t* table);
// Appends an entry with an empty drill list, no value records and the flag (*out, when given).
// Null table: 0xF001; out of memory: 0x1001 with nothing appended.
[[nodiscard]] int32_t drill_table_add_entry(drill_table_t* table, uint8_t flag,
                                            drill_table_entry_t** out);
// Appends a copy of the drill record with all its values to the entry's tools by D code.
// Null entry or record: 0xF001; out of memory: 0x1001.
[[nodiscard]] int32_t drill_table_add_tool(drill_table_entry_t* entry, int32_t dcode,
                                           const drill_rec_t* rec);
// Appends a value record to the entry. Null entry: 0xF001; out of memory: 0x1001.
[[nodiscard]] int32_t drill_table_add_value(drill_table_entry_t* entry, int32_t number, int32_t a,
                                            int32_t b, int32_t c, int32_t d);
