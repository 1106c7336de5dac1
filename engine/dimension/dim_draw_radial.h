#pragma once

// Geometry of the round and pointing dimensions, appended in this order:
//   diameter and radius: the dimension line, then for each end [its run-on line in outside
//     mode] and its arrowhead (a radius has none at the centre);
//   angle: the arc counter-clockwise from p1 to p2 about p0 (run on past both ends in outside
//     mode), then the arrowheads at its two ends; no extension lines;
//   leader: the segment p0-p1, the landing p1-p2 and the arrowhead at p0, whatever the flags.
// The work's points are ordered; a leader's landing is already snapped to an axis.

#include "engine/dimension/dim_records.h"

void dim_draw_radial(elist_t* list, const dim_work_t& work);
// Radius dimensions take the radial generator unchanged.
void dim_draw_radius(elist_t* list, const dim_work_t& work);
void dim_draw_angle(elist_t* list, const dim_work_t& work);
void dim_draw_leader(elist_t* list, const dim_work_t& work);
