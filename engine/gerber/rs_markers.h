#pragma once
// Marker outlines in integer units (the writer's 1/10000 mm): a four-pointed star and an
// octagon around a point, and thermal and donut rings; each outline element is reported to a
// callback as it is made.
#include "engine/element/ielem_records.h"

#include <cstdint>

enum : int32_t { RS_MARKER_STAR = 0, RS_MARKER_OCTAGON = 1 };
enum : int32_t { RS_RING_THERMAL_DIAGONAL = 0, RS_RING_THERMAL_AXES = 1, RS_RING_DONUT = 10 };

// An outline element: 2 line (start, end), 3 arc (start, end, centre, dir), 5 circle (centre,
// radius).
struct rs_outline_part_t {
    int32_t kind;
    ipt_t start;
    ipt_t end;
    ipt_t centre;
    int32_t radius;
    int32_t dir; // +1 counter-clockwise, -1 clockwise
};

using rs_outline_fn = void (*)(void* user, const rs_outline_part_t* part);

// The closed chain of lines of a marker of that size centred at (x, y); an unknown type draws
// nothing.
[[nodiscard]] int32_t marker_outline(int32_t type, int32_t x, int32_t y, int32_t size,
                                     rs_outline_fn callback, void* user);
// A thermal ring cut by four gaps (on the diagonals or on the axes) or a donut ring.
[[nodiscard]] int32_t marker_ring(int32_t type, int32_t x, int32_t y, int32_t width, int32_t height,
                                  rs_outline_fn callback, void* user);
