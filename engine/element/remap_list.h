#pragma once

// D-code remap lists: how the D codes of an aperture file were renumbered when its apertures
// were merged into a layer's aperture list. The loader maps every D code it reads through
// remap_get.

#include <cstdint>

struct remap_t {
    int32_t from;
    int32_t to;
    remap_t* next;
    remap_t* prev;
};

struct remap_list_t {
    int32_t count;
    remap_t* head;
    remap_t* tail;
};

// Null lists are ignored by init, clear and add.
void remap_list_init(remap_list_t* list);
void remap_list_clear(remap_list_t* list);
// A zeroed node appended (a null list only creates it); out of memory: 0x1001 and *out null.
[[nodiscard]] int32_t remap_list_new(remap_list_t* list, remap_t** out);
// Appends {from, to}; out of memory appends nothing (0x1001 recorded).
void remap_list_add(remap_list_t* list, int32_t from, int32_t to);
// The first node renumbering `from`, or null.
[[nodiscard]] int32_t remap_list_find(const remap_list_t* list, int32_t from, remap_t** out);
// The code `code` was renumbered to, or the code itself.
int32_t remap_get(const remap_list_t* list, int32_t code);
