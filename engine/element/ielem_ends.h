#pragma once

// Integer element ends and the queries that mirror the real-form ones, the conversions between
// integer millionths and drawing units, and two rings of scratch point arrays.

#include "engine/element/ielem_records.h"

struct ipath_t;

// Both outputs (0, 0) first; unknown kinds give 0xF001.
[[nodiscard]] int32_t ielem_ends(uint32_t flags, const void* data, ipt_t* start, ipt_t* end);
[[nodiscard]] int32_t ielem_start(uint32_t flags, const void* data, ipt_t* out);
[[nodiscard]] int32_t ielem_end(uint32_t flags, const void* data, ipt_t* out);
// A pointer to a point each operation keeps for itself (the next call overwrites it); for a
// compact path the point its steps give, which may be null.
void ielem_start_ref(uint32_t flags, const void* data, const ipt_t** out);
void ielem_end_ref(uint32_t flags, const void* data, const ipt_t** out);
void ipath_ends(const ipath_t* path, ipt_t* start, ipt_t* end);

void ipt_to_pt(ipt_t p, pt_t* out);
void ival_to_real(int32_t v, double* out);
void pt_to_ipt(pt_t p, ipt_t* out);
void real_to_ival(double v, int32_t* out);

// A buffer of at least n points from a ring of 8 (grown with 256 spare points, never shrunk);
// valid for the next 7 calls on the same ring. Null with 0x1001 when it cannot grow.
ipt_t* ipt_scratch(int32_t n);
// A real view of an integer point, line, arc, circle or text in static records (coordinates and
// lengths times 1e-6; a text's pointers are shared); null for other kinds. The next call of the
// same kind overwrites it.
void ielem_to_elem(const elem_t* ie, elem_t** out);
pt_t* pt_scratch(int32_t n);

void ielem_start_dir(uint32_t flags, const void* data, double* out);
void ielem_end_dir(uint32_t flags, const void* data, double* out);
[[nodiscard]] int32_t ielem_mid_point(uint32_t flags, const void* data, ipt_t* out);
// Translation by kind; groups stay, unknown kinds give 0xF001.
[[nodiscard]] int32_t ielem_shift(uint32_t flags, void* data, int32_t dx, int32_t dy);
// Parts of an integer path; any other element is its own single part.
elem_t* ielem_first_part(elem_t* e);
elem_t* ielem_next_part(elem_t* e);

// The ends of the kinds only the integer form holds its own way, the iends column of the kinds'
// operation table (elem_kind_ops.h); lines, arcs, rectangles, point arrays and groups take
// form_ends.h.
namespace kind_iends {
int32_t point(const void* data, ipt_t* s, ipt_t* e);
int32_t text(const void* data, ipt_t* s, ipt_t* e);
int32_t box(const void* data, ipt_t* s, ipt_t* e);
int32_t circle(const void* data, ipt_t* s, ipt_t* e);
int32_t path(const void* data, ipt_t* s, ipt_t* e);
int32_t ipath(const void* data, ipt_t* s, ipt_t* e);
} // namespace kind_iends

// The kinds' integer middle points, the imid column of the kinds' operation table
// (elem_kind_ops.h).
namespace kind_imid {
int32_t point(const void* data, ipt_t* out);
int32_t line(const void* data, ipt_t* out);
int32_t box(const void* data, ipt_t* out);
int32_t arc(const void* data, ipt_t* out);
int32_t circle(const void* data, ipt_t* out);
int32_t rect(const void* data, ipt_t* out);
} // namespace kind_imid
