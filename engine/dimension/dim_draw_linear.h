#pragma once

// Geometry of the linear dimensions: extension lines from near each measured point to just past
// the dimension line, the dimension line (run on past both ends in outside mode) and the
// arrowheads at its ends. Appended in this order: first extension line, second extension line,
// dimension line, first arrowhead, second arrowhead. The work's points are ordered.

#include "engine/dimension/dim_records.h"

void dim_draw_horizontal(elist_t* list, const dim_work_t& work);
void dim_draw_vertical(elist_t* list, const dim_work_t& work);
// Built as a horizontal dimension in the frame of the measured line p0-p1, then turned about p0.
void dim_draw_aligned(elist_t* list, const dim_work_t& work);
