#pragma once

// Aperture lists: apertures under their D codes, in insertion order, together with the custom
// shapes they use. The list owns its nodes (and each node its aperture's names) and its shapes.
// D codes are not kept unique by the list: the put operations append, and keeping one node per
// D code is the callers' rule (find first, then put).
//
// Null lists make an operation do nothing and return 0, except where a status is named.

#include "engine/element/apt_record.h"
#include "engine/kernel/shape.h"

#include <cstdint>

struct apt_node_t {
    int32_t dcode;
    apt_t apt;
    apt_node_t* next;
    apt_node_t* prev;
};

// The custom shapes of a list: an ordinary shape list (shapes_add, shapes_find ...).
using apt_shape_list_t = shapes_t;

struct apt_list_t {
    int32_t count;
    apt_node_t* head;
    apt_node_t* tail;
    apt_shape_list_t shapes;
};

// The lowest D code the list hands out.
constexpr int32_t APT_FIRST_DCODE = 10;

// A new zeroed node at the tail (null out: 0xF001; out of memory: 0x1001, no node).
[[nodiscard]] int32_t apt_list_add(apt_list_t* list, apt_node_t** out);
// Unlinks and releases a node of the list.
void apt_list_remove(apt_list_t* list, apt_node_t* node);

// A copy of `apt` under `dcode` at the tail (names duplicated). `put` stores a rectangle or an
// oblong turned by a quarter or three quarters of a turn with its sizes exchanged (the angle
// kept); `append` stores the record as it is. `out` may be null; it is left null when the list or
// the record is null, or when the node cannot be allocated (out of memory is recorded).
void apt_list_put(apt_list_t* list, int32_t dcode, const apt_t* apt, apt_node_t** out);
void apt_list_append(apt_list_t* list, int32_t dcode, const apt_t* apt, apt_node_t** out);
void apt_list_put_sizes(apt_list_t* list, int32_t dcode, int32_t type, double size0, double size1,
                        const char* name);
void apt_list_put_custom(apt_list_t* list, int32_t dcode, int32_t type, double size0, double size1,
                         const char* name, const char* shape_name, apt_node_t** out);

// The first node of a D code, or null (null out: 0xF001).
[[nodiscard]] int32_t apt_list_find(const apt_list_t* list, int32_t dcode, apt_node_t** out);
[[nodiscard]] int32_t apt_list_find_apt(const apt_list_t* list, int32_t dcode, apt_t** out);
// As find, adding an empty node (type 0) when the D code is missing.
[[nodiscard]] int32_t apt_list_get(apt_list_t* list, int32_t dcode, apt_node_t** out);
[[nodiscard]] int32_t apt_list_get_apt(apt_list_t* list, int32_t dcode, apt_t** out);

// The first node whose aperture compares equal (null argument: 0xF001).
[[nodiscard]] int32_t apt_list_find_equal(const apt_list_t* list, const apt_t* apt,
                                          apt_node_t** out);
[[nodiscard]] int32_t apt_list_find_equal_apt(const apt_list_t* list, const apt_t* apt,
                                              apt_t** out);
// The first node with a D code of at least `dcode` whose aperture equals `node`'s.
[[nodiscard]] int32_t apt_list_find_equal_from(const apt_list_t* list, const apt_node_t* node,
                                               int32_t dcode, apt_node_t** out);

// The node of an equal aperture, or else the aperture put under apt_list_next_code
// (`intern_plain` appends without the turning rule). Null argument: 0xF001.
[[nodiscard]] int32_t apt_list_intern(apt_list_t* list, const apt_t* apt, apt_node_t** out);
[[nodiscard]] int32_t apt_list_intern_apt(apt_list_t* list, const apt_t* apt, apt_t** out);
[[nodiscard]] int32_t apt_list_intern_plain(apt_list_t* list, const apt_t* apt, apt_t** out);

// One above the highest D code, at least 10 (or at least `start`).
int32_t apt_list_next_code(const apt_list_t* list);
int32_t apt_list_next_code_from(const apt_list_t* list, int32_t start);
// The lowest D code from 10 up that no node uses.
int32_t apt_list_lowest_free_code(const apt_list_t* list);

// 1 when the D codes are equal and the apertures compare equal.
int apt_node_equal(const apt_node_t* a, const apt_node_t* b);
// The shape name of a custom node, else null.
const char* apt_node_shape_name(const apt_node_t* node);
// apt_describe of the D code's aperture, or "none" (static buffer).
const char* apt_list_describe_code(const apt_list_t* list, int32_t dcode);
