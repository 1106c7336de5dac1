#pragma once
// Undoing a placement transform on an element: the shift taken off, the rotation about the pivot
// turned back, the mirrors applied again (each is its own inverse) and the scale about the pivot
// divided out, the reverse order of xform_point.
#include "engine/element/elem_records.h"
#include "engine/element/xform.h"

// Null element or transform: 0xF001.
[[nodiscard]] int32_t xform_inverse_apply(elem_t* element, const xform_t* t);
