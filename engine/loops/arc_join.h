#pragma once

// Two arcs of one circle whose ends overlap, drawn as consecutive pieces of an outline, made to
// meet at one point instead: the overlapping ends move to a common point on the circle, so that
// end linking sees one joint instead of two ends lying on the other arc.

#include "engine/element/elem_records.h"

#include <cstdint>

// 1 when the starts, middle points and ends of both arcs lie within tol + 1e-6 of the circle
// through their mean centre with their mean radius.
int arcs_same_circle(const arc_t* a, const arc_t* b, double tol);
// 1 when p lies on the arc's sweep strictly between its ends (1e-6 along the arc).
int pt_on_arc_inside(const arc_t* arc, pt_t p);
// Moves end `a_end` of a (0 start, 1 end) and end `b_end` of b onto a common point: both onto
// their middle (carried onto the circle) when both arcs sweep less than 270 degrees, else the
// end of the arc that sweeps less onto the end of the other. Both arcs are refitted.
void arcs_meet(arc_t* a, int32_t a_end, arc_t* b, int32_t b_end);
// Joins two overlapping arcs of one circle (1), or leaves them (0): with equal directions a's
// start inside b pairs with b's end and a's end with b's start, with opposite directions start
// with start and end with end; the end pair wins when both qualify. An arc lying wholly inside
// the other is left for the overlap merge, which drops it.
int lbld_join_arcs(arc_t* a, arc_t* b, double tol);
