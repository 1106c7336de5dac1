#pragma once

// The outline run: what the exported outline function sets in motion once the source layer is
// known to hold shapes. One run record gathers the values of the two commands it applies to the
// selected layers, from the utility settings overridden by the host's records: first the loop
// command (outline drawings joined into closed regions), then the outline command (every item
// traced on a grid, offset by the tool distance when asked, stored as regions of the target).

#include "engine/loops/loop_command.h"
#include "engine/text/tol_set.h"

#include <cstdint>

// Offset parameters.
struct offp_t {
    int32_t raster;  // 1: per-loop vector offset; 0: raster offset
    double cell;     // cell size of the raster offset
    int32_t side;    // -1 outward (positive host distance), +1 inward
    double distance; // not negative
    int32_t progress_share;
    int32_t vec_plain; // 1: the vector offset takes no extra parameters
    int32_t no_line_line, no_line_arc, no_arc_arc;
    double limit; // mitre limit as a multiple of the distance
};

// The outline command record.
struct ocmd_t {
    int32_t layer;
    int32_t target; // 0 or less: the source layer itself
    double cell;    // grid cell size of the trace
    int32_t no_fit;
    tol_t tol;
    int32_t no_offset;
    offp_t offset;
};

struct orun_t {
    const char* sel; // selection text of the layers the passes treat (not owned)
    int32_t target;
    int32_t skip_loops;
    lcmd_t loop;
    int32_t no_fit;
    tol_t tol;
    int32_t no_offset;
    offp_t offset;
    double cell;
    int32_t loop_outputs; // open chains the loop pass left, summed
};

void offp_init(offp_t* offset);
[[nodiscard]] int32_t ocmd_init(ocmd_t* cmd);
void orun_init(orun_t* run);
void orun_term(orun_t* run);

// Runs both passes when the "loop" and "outline" switches allow it (flag 1). Returns 0, or -3
// when a cancel stopped the outline pass (its target layer then stays as it was).
[[nodiscard]] int32_t orun_exec(orun_t* run);
[[nodiscard]] int32_t orun_exec_if_enabled(orun_t* run, int32_t flag);
