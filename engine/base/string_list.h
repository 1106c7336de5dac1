#pragma once

// The engine's list of owned texts, selection texts ("1-3,7 10", "*") and text choice.

#include <cstdint>
#include <initializer_list>

struct snode_t {
    char* text; // own copy; null for an empty text
    snode_t* next;
    snode_t* prev;
};

struct slist_t {
    int32_t count;
    snode_t* head;
    snode_t* tail;
};

// A string list with an index in natural order (built on demand).
struct slist_ix_t {
    int32_t count;
    snode_t* head;
    snode_t* tail;
    snode_t** index;
};

void slist_init(slist_t* list);
void slist_clear(slist_t* list);
void slist_reset(slist_t* list);
[[nodiscard]] int32_t slist_append(slist_t* list, const char* text);
[[nodiscard]] int32_t slist_append_n(slist_t* list, const char* text, int32_t n);
snode_t* slist_find(const slist_t* list, const char* text);
snode_t* slist_find_nocase(const slist_t* list, const char* text);
void slist_remove(slist_t* list, const char* text);
// Relinks the nodes in natural order (name2 before name10).
void slist_sort(slist_t* list);
[[nodiscard]] int32_t slist_copy_from(slist_t from, slist_t* to);
int32_t slist_equal(const slist_t* a, const slist_t* b);
int32_t slist_joined_length(const slist_t* list);
// All texts joined by CR LF; null for an empty list.
char* slist_join(const slist_t* list);
// The pieces of a text between CR LF pairs.
void slist_split(slist_t* out, const char* text);
[[nodiscard]] int32_t snode_free(snode_t* node);
void slist_echo_on();
void slist_echo_off();

void slist_ix_init(slist_ix_t* list);
void slist_ix_free(slist_ix_t* list);
[[nodiscard]] int32_t slist_ix_append(slist_ix_t* list, const char* text);
[[nodiscard]] int32_t slist_ix_append_n(slist_ix_t* list, const char* text, int32_t n);
[[nodiscard]] int32_t slist_ix_add_unique(slist_ix_t* list, const char* text);
void slist_ix_build_index(slist_ix_t* list);
void slist_ix_remove(slist_ix_t* list, const char* text);
[[nodiscard]] int32_t slist_ix_copy_from(slist_ix_t from, slist_ix_t* to);

// 1 when n lies in the selection: "*", or blank-separated words of ','-separated items, each
// a number or a range ("L2-L5" selects 2 to 5; letter prefixes are ignored).
int32_t sel_contains(const char* text, int32_t n);
[[nodiscard]] int32_t sel_item_range(const char* item, int32_t* lo, int32_t* hi);

// Text choice: the first choice equal to / that prefixes / that occurs in the text.
const char* txt_pick_equal(const char* text, std::initializer_list<const char*> choices);
const char* txt_pick_prefix(const char* text, std::initializer_list<const char*> choices);
const char* txt_pick_contained(const char* text, std::initializer_list<const char*> choices);

struct txt_choice_t {
    const char* text;
    int32_t value;
};
// The value paired with the first matching choice; `fallback` when none, 0 for a null text.
int32_t txt_map_equal(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> map);
int32_t txt_map_prefix(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> map);
int32_t txt_map_nocase(const char* text, int32_t fallback, std::initializer_list<txt_choice_t> map);
