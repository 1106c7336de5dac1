#pragma once

// Ordering of the scan engine's integer items (micro-units) and their ordinate at an abscissa,
// for winding counts: items sorted by their left end, each one spanning the point's abscissa
// asked for its height there. Also the abscissa of a line at an ordinate and the number of
// points to reserve for tracing an arc.

#include "engine/element/micro_items.h"

#include <cstdint>

// By the smallest x of the ends, then the smallest y; absent items first (last in the
// descending forms). The y forms use the keys the other way round.
int iitem_cmp_x(const iitem_t* a, const iitem_t* b);
int iitem_cmp_x_desc(const iitem_t* a, const iitem_t* b);
int iitem_cmp_y(const iitem_t* a, const iitem_t* b);
int iitem_cmp_y_desc(const iitem_t* a, const iitem_t* b);

// The item's y in mm at x; 1 when it has none there (points, vertical lines, arcs not spanning
// x). An absent item gives 0 and y 0.
int32_t iitem_y_at_i(const iitem_t* item, int32_t x, double* y);
int32_t iitem_y_at(const iitem_t* item, double x, double* y);
int32_t iline_y_at(const int32_t* c, double x, double* y);
// The counter-clockwise arc from start to end about the centre (c: start, end, centre).
int32_t iarc_y_at(const int32_t* c, double x, double* y);
// The radius at x, interpolated along the sweep when the ends' radii differ.
void iarc_radius_at(const pt_t* s, const pt_t* e, const pt_t* centre, double x, double* r);
void iarc_frac_at(const pt_t* s, const pt_t* e, const pt_t* centre, double x, double rm, double* t);
// The arc through three points (c: start, end, middle).
int32_t iarc3_y_at(const int32_t* c, double x, double* y);

// x on the line through two points at y; 1 (x 0) for a horizontal line.
int32_t line_x_at_y(pt_t p1, pt_t p2, double y, double* x);
// Points to reserve for tracing the arc at the step; 0 (and 0xF001) for a step not above 0 or a
// count beyond any buffer.
int32_t arc_point_budget(const arc_t* arc, double step);
