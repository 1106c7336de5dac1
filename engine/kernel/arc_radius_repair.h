#pragma once

// Repair of arcs whose ends lie at different distances from their centre, as arcs read from
// rounded file coordinates do: both ends stay and the centre moves onto the chord's bisector,
// unless the arc turns nearly a full circle (above 300 degrees), which keeps its centre and
// moves its ends. A repair that would shift the arc's box by more than the discrepancy itself
// is undone. All work in place; the results are plain values, not status codes.

#include "engine/element/kernel_base.h"

#include <cstdint>

// 0 when nothing was needed or the repair stands; 1 when a centre move was undone.
int arc_fix_radii(arc_t* arc);
// The same without the nearly-full-circle rule.
int arc_fix_radii_centre(arc_t* arc);
int arc_fix_radii_by(arc_t* arc, double d1, double d2);
int arc_move_centre_guarded(arc_t* arc, double d1, double d2);
void arc_move_centre(arc_t* arc, double d1, double d2);
// 1 when an arc turning more than `limit` was rebuilt about its centre, else 0.
int arc_fix_large(arc_t* arc, double d1, double d2, double limit);
void arc_refit(arc_t* arc);
// 1 when all four sides differ by at most tol.
int box_within(const box_t& a, const box_t& b, double tol);
