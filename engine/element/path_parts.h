#pragma once

// Helpers on the parts of real paths (kind 16): the parts that pass near a point, copying runs
// of parts into another path, appending lines and arcs given by points, a polyline of at most
// 16 points and a ring of 8 temporary path elements. Parts by index and clearing a path are the
// kernel's (epath_part_at, epath_clear).

#include "engine/element/elem_records.h"

struct epath_t;

enum : uint32_t {
    NEAR_START = 0x1,      // the part's start is near
    NEAR_END = 0x2,        // its end is near
    NEAR_PATH_START = 0x4, // the path's first part, start near
    NEAR_PATH_END = 0x8,   // the path's last part, end near
};

struct epath_near_t {
    uint32_t flags;
    elem_t part; // own deep copy
    double distance;
    int32_t index;
    epath_near_t* next;
    epath_near_t* prev;
};

struct epath_near_list_t {
    int32_t parts; // number of parts of the path
    int32_t count;
    epath_near_t* head;
    epath_near_t* tail;
    epath_near_t** sorted; // by distance, then index
};

void epath_near_init(epath_near_list_t* list);
void epath_near_free(epath_near_list_t* list);
[[nodiscard]] int32_t epath_near_add(epath_near_list_t* list, uint32_t kind, const void* data,
                                     double distance, int32_t index, epath_near_t** out);
// Fills the list with the parts nearer than d + 1e-6 to (px, py); returns the parts visited.
int32_t epath_near_parts(epath_t* path, double px, double py, double d, epath_near_list_t* list);
int32_t epath_near_parts_of(const elem_t* path_elem, double px, double py, double d,
                            epath_near_list_t* list);

// Append parts 0..n-1, n and later, or from..to-1 of the source to the target path element;
// they return the number appended, the source's part count and the index where they stopped.
int32_t epath_append_first(elem_t* target, epath_t* source, int32_t n);
int32_t epath_append_from(elem_t* target, epath_t* source, int32_t n);
int32_t epath_append_range(elem_t* target, epath_t* source, int32_t from, int32_t to);
[[nodiscard]] int32_t epath_append_line(elem_t* target, double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t epath_append_arc_3pts(elem_t* target, pt_t start, pt_t middle, pt_t end);
// out = {16, a static polyline path} through the points; more than 16 give {0, null}.
void epath_from_points(elem_t* out, int32_t n, const pt_t* pts);
// The next of 8 temporary path elements, initialised empty (vertices added before are not
// freed: a caller that appends to one clears it with epath_clear).
elem_t* epath_tmp8();
