#pragma once

// Arrays and array groups: the tree in which a layer holds its image.
//
// An array is one level of the picture: a polarity, a step-and-repeat grid of nx by ny copies
// step_x and step_y apart, a transform, and a layer shape it draws, a sub-group of further
// arrays, or both. Arrays hang in groups; the layer's image array owns the root group. An array
// owns its sub-group unless ARR_SHARED_SUB is set.

#include "engine/element/elem_records.h"
#include "engine/element/xform.h"

#include <cstdint>

struct arr_group_t;
struct lshape_t;

enum : uint32_t {
    ARR_DELETED = 0x1,          // skipped by every walk
    ARR_NEGATIVE = 0x200,       // negative image (image polarity of the layer's image array)
    ARR_NO_REPEAT_OUT = 0x2000, // the writer writes neither its step-and-repeat nor its mirror
    ARR_FULL_AREA = 0x4000,     // made by the full-area builder; written like ARR_NO_REPEAT_OUT
    ARR_REPEAT_OUTER = 0x8000,  // outer array of a repeat with a transform: holds the repeat
    ARR_REPEAT_INNER = 0x10000, // inner array of such a pair: holds the transform and the items
    ARR_SHARED_SUB = 0x20000,   // the sub-group is shared, not owned
    ARR_CLEAR = 0x40000,        // clear polarity: the items erase
    ARR_HIDE_1 = 0x80000,       // hidden in display mode 1 (and in mode 0 with ARR_HIDE_0 too)
    ARR_HIDE_0 = 0x100000,
};

struct arr_t {
    uint32_t flags;
    char* name;  // owned
    char* text1; // owned, stored with the project, not interpreted here
    char* text2;
    int32_t nx; // repeat counts, 1 and 1 by default
    int32_t ny;
    double step_x; // distance between repeats
    double step_y;
    xform_t xform;
    box_t box;               // extent of the array's own shape and sub-arrays, before repetition
    unsigned char extra[24]; // opaque values, zero by default
    int32_t value;           // stored with the project, -1 by default
    arr_group_t* sub;        // nested arrays
    int32_t level;           // the polarity level that made the array, -1 by default
    char* shape_name;        // owned copy of the drawn shape's name
    lshape_t* shape;         // not owned: belongs to the layer's shape list
    int32_t shape_index;     // the shape's index in a stored project, -1 by default
    arr_group_t* owner;      // the group the array hangs in
    int32_t spare;
    arr_t* next;
    arr_t* prev;
};

struct arr_group_t {
    char* name;   // owned
    int32_t id;   // numbered while a project file is written, -1 otherwise
    arr_t* owner; // the array the group hangs from (the image array for a root group)
    int32_t count;
    arr_t* head;
    arr_t* tail;
    unsigned char extra[16];
    arr_group_t* next; // links of a list of free groups
    arr_group_t* prev;
};

struct arr_group_list_t {
    int32_t count;
    arr_group_t* head;
    arr_group_t* tail;
};

// A new array with the defaults, appended to the group when one is given. Null out: 0xF001; out
// of memory: 0x1001 with nothing linked.
[[nodiscard]] int32_t arr_new(arr_group_t* group, arr_t** out);
// The defaults: one copy, no step, identity transform, no texts, no shape or sub-group.
[[nodiscard]] int32_t arr_init(arr_t* array);
// Releases the texts and (unless shared) the sub-group with all it holds, and resets the
// repetition and the transform; flags, links and the shape reference stay.
[[nodiscard]] int32_t arr_clear(arr_t* array);
// arr_clear and the release of the record (null: nothing). The array must be unlinked already.
void arr_free(arr_t* array);
// Unlinks the array from its group and releases it. An array of another group: 0xF001.
[[nodiscard]] int32_t arr_unlink(arr_group_t* group, arr_t* array);
// Every stored field of the array from a record of values at once: flags, the repetition, the
// transform, the box, the opaque values, the stored value, the sub-group, the level id, the shape
// with its index and the spare word, and owned copies of the four texts (name, the two further
// texts, the shape name). The array keeps its owner and links. The array takes the record's
// sub-group over (its owner becomes the array) unless ARR_SHARED_SUB is set in the new flags; an
// owned sub-group it held before is released when it is another one. Null array or values:
// 0xF001; out of memory for a text: 0x1001 with the array as it was.
[[nodiscard]] int32_t arr_set_all(arr_t* array, const arr_t* values);
// arr_new in the group (when given), then arr_set_all; out of memory: nothing linked.
[[nodiscard]] int32_t arr_new_all(arr_group_t* group, const arr_t* values, arr_t** out);

// A new group (no name, id -1), appended to the list when one is given.
[[nodiscard]] int32_t arr_group_new(arr_group_list_t* list, arr_group_t** out);
[[nodiscard]] int32_t arr_group_new_named(arr_group_list_t* list, const char* name,
                                          arr_group_t** out);
// A new empty group as the array's sub-group. An array that has one already: 0xF002.
[[nodiscard]] int32_t arr_sub_group_new(arr_t* array, arr_group_t** out);
// Releases the name and every array of the group; the group stays, empty.
[[nodiscard]] int32_t arr_group_clear(arr_group_t* group);
// arr_group_clear and the release of the record (null: nothing); list links are the caller's.
void arr_group_free(arr_group_t* group);
// The first group of the list whose name is exactly the name, or null.
[[nodiscard]] int32_t arr_group_find_name(const arr_group_list_t* list, const char* name,
                                          arr_group_t** out);

// The group holding the group's owner array, and the array owning the array's group (null when
// there is none).
arr_group_t* arr_group_parent(const arr_group_t* group);
arr_t* arr_parent(const arr_t* array);

// The name is replaced only when it differs.
[[nodiscard]] int32_t arr_set_name(arr_t* array, const char* name);
const char* arr_text_1(const arr_t* array);
[[nodiscard]] int32_t arr_set_text_1(arr_t* array, const char* text);
const char* arr_text_2(const arr_t* array);
[[nodiscard]] int32_t arr_set_text_2(arr_t* array, const char* text);
// The stored value (-1 for a null array).
int32_t arr_value(const arr_t* array);
[[nodiscard]] int32_t arr_set_value(arr_t* array, int32_t value);
lshape_t* arr_shape(const arr_t* array);
