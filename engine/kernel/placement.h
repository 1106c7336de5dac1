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

// The placements of each kind, for the kinds' operation table (engine/kernel/kern_kind_ops.h);
// the outputs come cleared.
namespace kind_placement {
// Points, circles, rectangles and marks are placed alike in both forms (`real_form`, `int_form`
// of engine/element/record_forms.h, the two forms instantiated).
template <typename Form>
void point(const void* data, typename Form::point* ref, typename Form::length* size1,
           typename Form::length* size2, double* angle);
template <typename Form>
void circle(const void* data, typename Form::point* ref, typename Form::length* size1,
            typename Form::length* size2, double* angle);
template <typename Form>
void rect(const void* data, typename Form::point* ref, typename Form::length* size1,
          typename Form::length* size2, double* angle);
template <typename Form>
void mark(const void* data, typename Form::point* ref, typename Form::length* size1,
          typename Form::length* size2, double* angle);
void line(const void* data, pt_t* ref, double* size1, double* size2, double* angle);
void iline(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle);
void arc(const void* data, pt_t* ref, double* size1, double* size2, double* angle);
void iarc(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle);
void box(const void* data, pt_t* ref, double* size1, double* size2, double* angle);
void ibox(const void* data, ipt_t* ref, int32_t* size1, int32_t* size2, double* angle);
} // namespace kind_placement
