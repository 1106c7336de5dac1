#pragma once
// A project's memos: named lists of text lines with a text and a date stamp, kept in the project
// and stored with it in the project file.
#include "engine/base/dates.h"
#include "engine/base/string_list.h"

#include <cstdint>

struct memo_t {
    char* text; // owned, null when none
    char* name; // owned, null when none
    date_t stamp;
    slist_t lines;
    memo_t* next;
    memo_t* prev;
};

struct memo_list_t {
    int32_t count;
    memo_t* head;
    memo_t* tail;
};

// An empty list (nothing released); every memo released. Null list: 0xF001.
[[nodiscard]] int32_t memo_list_init(memo_list_t* list);
[[nodiscard]] int32_t memo_list_clear(memo_list_t* list);
// A new memo appended at the end. Null list or out: 0xF001; out of memory: 0x1001.
[[nodiscard]] int32_t memo_new(memo_list_t* list, memo_t** out);
// The first memo of the name, letters compared without case (*out null when none).
[[nodiscard]] int32_t memo_find(const memo_list_t* list, const char* name, memo_t** out);
// That memo, or a new one named with a copy of the name.
[[nodiscard]] int32_t memo_get(memo_list_t* list, const char* name, memo_t** out);
[[nodiscard]] int32_t memo_set_name(memo_t* memo, const char* name);
[[nodiscard]] int32_t memo_set_text(memo_t* memo, const char* text);
// The texts, never null ("" when none).
const char* memo_name(const memo_t* memo);
const char* memo_text(const memo_t* memo);
// Appends a copy of the line (null: an empty line).
[[nodiscard]] int32_t memo_add_line(memo_t* memo, const char* line);

// The current project's memo list (null only when out of memory).
memo_list_t* prj_memos();
