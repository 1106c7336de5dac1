#pragma once

// Glides: stretches of a band's rows where the sweep can leave rows out.
//
// Between two rows where a crossing edge enters or leaves the band's list, every crossing moves
// along a straight edge, so its real column is a linear function of the row. Where, over a
// stretch of such rows, every two neighbouring crossings stay at least a column apart, the
// union runs stay two columns apart and inside the grid, and each union run keeps overlapping
// its own run of the row before and no other one, every row of the stretch has the same union
// runs made by the same crossings with the same tags, and the tracer only extends each chain
// by a point of the source it already ends on (the point replacing the chain's last one). Each
// of those conditions is a linear function of the row that must stay above a margin, so it
// holds over the whole stretch when it holds at the stretch's two ends; the rows between need
// neither a sweep nor a trace.

#include "engine/raster/row_sweep.h"

#include <cstdint>

// The last absolute row R of r0 .. r1 such that the rows r0 .. R form a glide of the sweep's
// sorted active crossings (those of row r0, whose union runs the sweep made without painting),
// their entries unchanged over r0 .. r1; r0 - 1 where not even row r0 begins one. Every union
// run end must carry a tag.
[[nodiscard]] int32_t rglide_reach(rsweep_t* sweep, const rast_t* grid, int32_t r0, int32_t r1);
