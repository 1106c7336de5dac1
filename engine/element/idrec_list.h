#pragma once

// Numbered records: a number with three values (the "file-colors" settings entries), kept in a
// list in the order read.

#include <cstdint>

struct idrec_t {
    int32_t id;
    int32_t value1;
    int32_t value2;
    int32_t value3;
    idrec_t* next;
    idrec_t* prev;
};

struct idrec_list_t {
    int32_t count;
    idrec_t* head;
    idrec_t* tail;
};

// Zeroes the number and the values (links untouched).
void idrec_init(idrec_t* rec);
void idrec_term(idrec_t* rec);
void idrec_free(idrec_t* rec);

void idrec_list_init(idrec_list_t* list);
void idrec_list_clear(idrec_list_t* list);
void idrec_list_reset(idrec_list_t* list);
// A new zeroed record appended (a null list only creates it); out of memory: 0x1001, *out null.
[[nodiscard]] int32_t idrec_list_add(idrec_list_t* list, idrec_t** out);
// The first record with the number, or null.
[[nodiscard]] int32_t idrec_list_find(const idrec_list_t* list, int32_t id, idrec_t** out);
// The record with the number, appended when missing.
[[nodiscard]] int32_t idrec_list_get(idrec_list_t* list, int32_t id, idrec_t** out);
// The list (emptied first) receives a copy of every record of a chain linked by `next`. Null
// list: 0xF001; out of memory: 0x1001 with the records copied so far kept.
[[nodiscard]] int32_t idrec_list_copy_chain(const idrec_t* chain, idrec_list_t* list);
