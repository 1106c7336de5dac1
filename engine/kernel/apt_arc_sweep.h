#pragma once

// The outlines of arcs, circles and rectangles drawn (swept) with an aperture. Every aperture
// but the flat-ended stroke sweeps an arc as a round pen of its first size; circles and
// rectangles are swept side by side.

#include "engine/element/apt_record.h"
#include "engine/kernel/apt_parts.h"

#include <cstdint>

void apt_arc_sweep_parts(const arc_t* arc, const apt_t* apt, apt_parts_t* parts);
void apt_circle_sweep_parts(const circle_t* circle, const apt_t* apt, apt_parts_t* parts);
void apt_rect_sweep_parts(const rect_t* rect, const apt_t* apt, apt_parts_t* parts);

// The same into the caller's array: 0xF001 for a null count or array, else 0.
[[nodiscard]] int32_t apt_arc_sweep(const arc_t* arc, const apt_t* apt, int32_t capacity,
                                    int32_t* count, elem_t* out);
[[nodiscard]] int32_t apt_circle_sweep(const circle_t* circle, const apt_t* apt, int32_t capacity,
                                       int32_t* count, elem_t* out);
[[nodiscard]] int32_t apt_rect_sweep(const rect_t* rect, const apt_t* apt, int32_t capacity,
                                     int32_t* count, elem_t* out);

// A round pen of diameter w along the arc: four arcs while the pen stays clear of the centre,
// else the round-pen outline of the arc turned clockwise.
void arc_sweep_round(apt_parts_t* parts, const arc_t& arc, double w);
