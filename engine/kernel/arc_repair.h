#pragma once

// Repairs of arcs whose points no longer agree exactly (ends moved, arcs rebuilt after an
// offset): moving the centre so that both ends lie at the radius again, and moving one end of
// an element while an arc keeps its circle.

#include "engine/element/kernel_base.h"

#include <cstdint>

// Moves the centre onto the chord's perpendicular bisector, on the side where it was, at the
// distance that keeps the radius (onto the chord's middle when the radius does not reach across
// it). An arc flatter than tol is left alone. Radius, direction and middle point stay.
// Returns 1 for a closed arc (nothing changed), else 0.
int32_t arc_recentre_tol(arc_t* arc, double tol);
int32_t arc_recentre(arc_t* arc); // tolerance 1e-6
// Stores the centre and recomputes both angles (not normalised).
void arc_set_centre(arc_t* arc, pt_t centre);

// Move an element's start or end; an arc keeps its centre, radius, direction and middle point
// (only the angle of the moved end follows). Other kinds go through elem_set_start/_end.
[[nodiscard]] int32_t elem_move_start(elem_t* elem, pt_t p);
[[nodiscard]] int32_t elem_move_end(elem_t* elem, pt_t p);
