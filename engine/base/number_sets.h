#pragma once

// Small integer containers: the number set that finds the lowest free number (vacant layer
// numbers, free D codes), integer and pair lists, keyed records, label sets with union (the
// runs of the contour merge's scan), and range-text helpers.

#include <cstdint>
#include <string>

struct inode_t {
    int32_t value;
    inode_t* next;
    inode_t* prev;
};

struct iset_t {
    int32_t count;
    inode_t* head;
    inode_t* tail;
    inode_t** sorted; // rebuilt for each query
};

struct ilist_t {
    int32_t count;
    inode_t* head;
    inode_t* tail;
};

struct ipair_t {
    int32_t a;
    int32_t b;
    ipair_t* next;
    ipair_t* prev;
};

struct ipair_list_t {
    int32_t count;
    ipair_t* head;
    ipair_t* tail;
    void* array; // owned, freed with the list
};

struct keyrec_t {
    int32_t key;
    int32_t values[3];
    keyrec_t* next;
    keyrec_t* prev;
};

struct keyrec_list_t {
    int32_t count;
    keyrec_t* head;
    keyrec_t* tail;
};

enum : uint32_t { LABEL_MARKED = 1 };

struct label_t {
    uint32_t flags;
    int32_t id;
    label_t* parent; // null for a root
    label_t* next;
    label_t* prev;
};

struct label_set_t {
    int32_t next_id;
    int32_t count;
    label_t* head;
    label_t* tail;
};

[[nodiscard]] int32_t iset_new(iset_t** out);
[[nodiscard]] int32_t iset_add(iset_t* set, int32_t value);
// The smallest integer at or above start that is not in the set.
[[nodiscard]] int32_t iset_lowest_free(iset_t* set, int32_t start, int32_t* out);
[[nodiscard]] int32_t iset_free(iset_t* set);

void ilist_init(ilist_t* list);
void ilist_free(ilist_t* list);
inode_t* ilist_find(const ilist_t* list, int32_t value);
[[nodiscard]] int32_t ilist_push(ilist_t* list, int32_t value);
[[nodiscard]] int32_t ilist_add_unique(ilist_t* list, int32_t value);
void ilist_sort(ilist_t* list);

[[nodiscard]] int32_t ipair_list_new(ipair_list_t** out);
[[nodiscard]] int32_t ipair_list_init(ipair_list_t* list);
[[nodiscard]] int32_t ipair_list_clear(ipair_list_t* list);
[[nodiscard]] int32_t ipair_list_free(ipair_list_t* list);
[[nodiscard]] int32_t ipair_list_add(ipair_list_t* list, int32_t a, int32_t b);
[[nodiscard]] int32_t ipair_list_assign(ipair_list_t* list, ipair_list_t source);

keyrec_list_t* keyrec_list_new();
void keyrec_list_init(keyrec_list_t* list);
void keyrec_list_clear(keyrec_list_t* list);
keyrec_t* keyrec_find(const keyrec_list_t* list, int32_t key);
// The record with the key, appended (zeroed) when missing; null when out of memory.
keyrec_t* keyrec_get(keyrec_list_t* list, int32_t key);
void keyrec_list_sort(keyrec_list_t* list);

void label_set_init(label_set_t* set);
void label_set_clear(label_set_t* set);
// Joins the labels of two neighbouring runs held in two slots (Algorithms of the scan).
[[nodiscard]] int32_t label_merge(label_set_t* set, label_t** a, label_t** b);
int32_t label_id(const label_t* label);
void label_set_compact(label_set_t* set);
label_t* label_new(label_set_t* set);
label_t* label_new_if_none(label_set_t* set, label_t** slot);
label_t* label_set_add(label_set_t* set, int32_t id);
label_t* label_for_id(label_set_t* set, int32_t id);
label_t* label_find_id(const label_set_t* set, int32_t id);
label_t* label_root(const label_t* label);
void label_mark(label_t* label);
int32_t label_is_marked(const label_t* label);

// The comma-separated integers of a text as a range text ("1-3,7") of at most size characters.
[[nodiscard]] int32_t range_text_from_list(const char* text, int32_t size, std::string* out);
// Appends range text b to a, joining a's last range with b's first when they touch.
void range_text_join(std::string* a, const char* b);
[[nodiscard]] int32_t int_factorial(int32_t n, int32_t* out);
// The permutation of 0 .. n-1 with the given index in lexicographic order (n at most 256).
[[nodiscard]] int32_t int_permutation(int32_t n, int32_t index, int32_t* out);
// "10-3+4" gives 10, -3, 4; with commas the comma-separated integers.
[[nodiscard]] int32_t int_list_parse_signed(const char* text, ilist_t* out);
