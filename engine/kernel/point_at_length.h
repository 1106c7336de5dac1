#pragma once

// Points at a given length along a line or an arc from its start, and the element shortened
// at both ends: the probes beside a crossing and the inner part of an element that the region
// tests classify instead of its touching ends.

#include "engine/element/elem_records.h"

#include <cstdint>

// The point at `length` from the start (clamped to the element); 0xF003 for other kinds.
[[nodiscard]] int32_t geo_point_at_len(uint32_t flags, const void* data, double length, pt_t* out);
// Moves both ends of a line or an arc `d` inwards along it; 0xF003 for other kinds or when the
// element is not longer than 2d.
[[nodiscard]] int32_t elem_trim_ends(elem_t* e, double d);

// The point at `length` (already clamped to the `total` length) of each kind, for the kinds'
// operation table (engine/kernel/kern_kind_ops.h).
namespace kind_point_at_len {
int32_t line(const void* data, double length, double total, pt_t* out);
int32_t arc(const void* data, double length, double total, pt_t* out);
} // namespace kind_point_at_len
