#pragma once

// The step-and-repeat placement of a layer array and its text, "%d,%d,%s,%s,%s": columns,
// rows, the steps in x and y (the engine's shortest real text) and the placement transform's
// own ten fields (xform.h).

#include "engine/element/xform.h"

#include <cstddef>
#include <cstdint>

struct arrpl_t {
    int32_t columns;
    int32_t rows;
    double step_x;
    double step_y;
    xform_t transform;
};

// One column, one row, no steps, the identity transform.
arrpl_t arrpl_default();

// The placement's text, cut to the buffer; a null placement writes an empty text.
void arrpl_to_text(const arrpl_t* placement, char* out, size_t size);
// Starts from arrpl_default; an item that is missing or not a number keeps its default. Null
// text: the defaults; null placement: nothing.
void arrpl_from_text(const char* text, arrpl_t* placement);
