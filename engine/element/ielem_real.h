#pragma once

// A real-form copy of an integer line, arc or circle held by the caller, for handing integer
// elements to the real-valued kernel cores: unlike the shared views of ielem_to_elem, any number
// of copies can be held at once.

#include "engine/element/ielem_records.h"

struct ireal_t {
    line_t line;
    arc_t arc;
    circle_t circle;
    elem_t e; // refers to the member of its kind; null data for other kinds
};

// Coordinates and lengths times 1e-6. `out` must not be copied afterwards (e points into it).
void ielem_real_copy(uint32_t kind, const void* rec, ireal_t* out);
