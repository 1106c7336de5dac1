#pragma once

// Small operations on elements in integer units: lengths and start directions by kind,
// point-on-element tests with integer tolerances, merging and covering of overlapping segments
// and arcs, and the ends of a chain of integer lines and arcs.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Kinds 2, 3, 5 and 6; any other kind fails with 0xF001 (out 0).
[[nodiscard]] int32_t ielem_length(uint32_t flags, const void* record, int32_t* out);
void iline_length(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t* out);
// A radius not above 0 measures the chord; equal ends the whole circle.
void iarc_length(iarc_t arc, int32_t* out);
void icircle_length(icircle_t circle, int32_t* out);
void irect_length(irect_t rect, int32_t* out);
// Start directions of integer lines and arcs (the by-kind form, ielem_start_dir, is the element
// model's).
[[nodiscard]] int32_t iline_dir(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double* out);
[[nodiscard]] int32_t iarc_start_dir(iarc_t arc, double* out);

// out = 0 on the element, 1 off it.
void ipt_on_iseg(ipt_t s, ipt_t e, ipt_t p, int32_t* out);
void ipt_on_iseg_tol(ipt_t s, ipt_t e, ipt_t p, int32_t tol, int32_t* out);
void ipt_on_iarc(iarc_t arc, ipt_t p, int32_t* out);
void ipt_on_iarc_tol(iarc_t arc, ipt_t p, int32_t tol, int32_t* out);
// out = 0 at an end, 1 within the sweep, 2 otherwise.
void ipt_on_iarc_sweep(iarc_t arc, ipt_t p, int32_t* out);
int ipt_near(ipt_t p, ipt_t q, int32_t tol);
// out = 0 when the distance of q and p is exactly d, else left as it was.
void ipt_dist_is(int32_t unused, ipt_t p, int32_t d, ipt_t q, int32_t* out);

// 1 with the merged segment when the two are collinear and overlap.
int iseg_union(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, ipt_t* lo, ipt_t* hi);
// 1 with the covering segment when one lies along the other within tol.
int iseg_cover(ipt_t a1, ipt_t a2, ipt_t b1, ipt_t b2, int32_t tol, ipt_t* lo, ipt_t* hi);
// 1 with the ends of the union of two overlapping arcs of one circle.
int iarc_merge(iarc_t a, iarc_t b, ipt_t* start, ipt_t* end);
int iarc_union(iarc_t a, iarc_t b, ipt_t* start, ipt_t* end);
// 1 with the ends of the longer arc when the shorter lies along it within tol.
int iarc_cover(iarc_t a, iarc_t b, int32_t tol, ipt_t* start, ipt_t* end);

// The start of the first (end of the last) element of a chain of integer lines and arcs; an
// empty list or another kind word there (the form mark aside) fails with 0xF001 and (0, 0).
[[nodiscard]] int32_t ichain_start(elist_t list, ipt_t* out);
[[nodiscard]] int32_t ichain_end(elist_t list, ipt_t* out);
// 1 when the first start equals the last end; 0 for a list of at most one element.
int32_t ichain_closed(elist_t list);

// The kinds' integer lengths, the ilength column of the kinds' operation table
// (elem_kind_ops.h).
namespace kind_ilength {
int32_t line(const void* data, int32_t* out);
int32_t arc(const void* data, int32_t* out);
int32_t circle(const void* data, int32_t* out);
int32_t rect(const void* data, int32_t* out);
} // namespace kind_ilength
