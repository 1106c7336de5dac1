#pragma once

// The command switch list: which engine commands may run.
//
// A value of 0 lets the named command run; any other value, and a name without an entry
// (sw_get gives -1), blocks it. Names compare without ASCII letter case. A reset list holds the
// seven known switches, all blocked; plexam_init then allows "loop" and "outline".

#include <cstdint>

struct sw_node_t {
    int32_t value;
    char* name;
    sw_node_t* next;
    sw_node_t* prev;
};

struct sw_list_t {
    int32_t count;
    sw_node_t* head;
    sw_node_t* tail;
};

// The switch list of the engine state; null before the first plexam_init.
sw_list_t* sw_list();
int32_t sw_get(const char* name);
void sw_allow(const char* name);
[[nodiscard]] int32_t sw_find(const sw_list_t* list, const char* name, sw_node_t** out);
// Releases the entries and appends the seven known switches, each blocked (value 1).
void sw_list_reset(sw_list_t* list);
void sw_list_clear(sw_list_t* list);
[[nodiscard]] int32_t sw_list_add(sw_list_t* list, const char* name);
[[nodiscard]] int32_t sw_list_add_value(sw_list_t* list, const char* name, int32_t value);
[[nodiscard]] int32_t sw_list_new_node(sw_list_t* list, sw_node_t** out);
[[nodiscard]] int32_t sw_list_copy(sw_list_t* destination, const sw_list_t* source);
