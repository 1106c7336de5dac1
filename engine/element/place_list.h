#pragma once

// Placement lists: the distinct step-and-repeat placements (counts, steps and transform) under
// which a layer's arrays are drawn; the outline and loop commands rebuild and walk them.

#include "engine/element/xform.h"

#include <cstdint>

struct place_t {
    char* name; // own heap copy or null
    int32_t nx;
    int32_t ny;
    double step_x;
    double step_y;
    xform_t xform;
    place_t* next;
    place_t* prev;
};

struct place_list_t {
    int32_t count;
    place_t* head;
    place_t* tail;
};

// Null lists are ignored by init, clear and the adds.
void place_list_init(place_list_t* list);
void place_list_clear(place_list_t* list);
// No name, one by one, no steps, the identity transform; links cleared.
void place_init(place_t* node);
void place_free(place_t* node);
// A node with the defaults, appended when a list is given; out of memory: 0x1001, *out null.
[[nodiscard]] int32_t place_list_new(place_list_t* list, place_t** out);
// Appends a node with these values and a copy of the name (an empty name is stored as none).
// Out of memory appends nothing (0x1001 recorded). A null xform is the identity.
void place_list_add(place_list_t* list, int32_t nx, int32_t ny, double step_x, double step_y,
                    const xform_t* xform, const char* name);
void place_list_add_unnamed(place_list_t* list, int32_t nx, int32_t ny, double step_x,
                            double step_y, const xform_t* xform);
