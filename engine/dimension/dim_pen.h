#pragma once

// The two drawing blocks every dimension generator shares: a line that is left out when its
// ends coincide (within 1e-6 on both axes), and an arrowhead, either two wing lines or a
// counter-clockwise filled triangle, sized and opened by the style.

#include "engine/dimension/dim_records.h"

#include <cstdint>

struct dim_pen_t {
    elist_t* list;
    const dim_style_t* style;
};

// Appends the line a-b unless its ends coincide.
[[nodiscard]] int32_t dim_pen_line(const dim_pen_t& pen, pt_t a, pt_t b);
// The arrowhead with its tip at `tip` whose body lies along the unit vector `tail` from the tip:
// wings of arrow_len at arrow_angle either side of the tail direction.
[[nodiscard]] int32_t dim_pen_arrow(const dim_pen_t& pen, pt_t tip, pt_t tail);
// The same with the tail direction given as an angle.
[[nodiscard]] int32_t dim_pen_arrow_at(const dim_pen_t& pen, pt_t tip, double tail_angle);
