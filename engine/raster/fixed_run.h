#pragma once

// The end of a run of fixed crossings in the sweep's active list: most of a pour's crossings are
// of its upright edges, which keep their columns from row to row, in runs of several between the
// moving ones. The move passes such a run on the crossings' fixed_last alone; this reads it a
// group of crossings at a time (a compare and a branch each, one pointer step for the group)
// rather than stepping the pointer and copying it for every crossing.

#include "engine/raster/row_sweep.h"

#include <cstdint>

// The crossings read before the pointer steps. The runs after a fixed crossing are some 7 or 8
// crossings long on average on a board of many pads (hellboard's back layer): a group of 8 takes
// most in one, and a run shorter than a group reads only its own crossings and the one that ends
// it.
constexpr int RSWEEP_FIXED_GROUP = 8;

// The last of the crossings from `at` on that are fixed on absolute row r (on their entries'
// rows: r <= fixed_last), `at` being one: the first after it that is not ends the run, and one
// such must follow (the move's end crossing, RSWEEP_MOVING, does). Reads no crossing past it.
template <typename Active>
[[gnu::always_inline]] inline Active* rsweep_fixed_run_last(Active* at, int32_t r) {
    for (;; at += RSWEEP_FIXED_GROUP) {
        // Written out: the group's compares at fixed offsets from `at`, its step after them.
#pragma GCC unroll RSWEEP_FIXED_GROUP
        for (int k = 1; k <= RSWEEP_FIXED_GROUP; ++k)
            if (r > at[k].fixed_last)
                return at + (k - 1);
    }
}
