#pragma once

// The placement of an element as the loop computation sorts elements: a reference point, two
// sizes and a direction angle, by kind (lines taken from left to right, or upwards).

#include "engine/element/kernel_base.h"

#include <cstdint>

// Kinds without a rule (point arrays, texts, paths ...) give zeros.
void geo_placement(uint32_t flags, const void* data, pt_t* ref, double* size1, double* size2,
                   double* angle);
// The same on fixed-point records: integer midpoints (halves truncated), lengths and sizes.
void ielem_placement(uint32_t flags, const void* data, ipt_t* ref, int32_t* size1, int32_t* size2,
                     double* angle);
