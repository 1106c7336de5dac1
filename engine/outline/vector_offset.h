#pragma once

// The vector offset of one closed loop: the curve at distance d to one side, computed exactly
// as lines and arcs. Each element is offset in parallel; where neighbouring offsets cross
// (concave corners) they are cut at the crossing, where they part (convex corners) a round join
// arc around the corner fills the gap, or, when corner parameters ask for it, the two offsets
// are extended to their mitre point. The raw loop is then repaired (self-crossings resolved,
// fold-backs cut) and the loops that turn like the input are kept.

#include "engine/element/loop.h"

#include <cstdint>

struct voff_param_t {
    int32_t side;      // -1: right of the direction of travel (outward of a CCW loop); +1: left
    int32_t open;      // nonzero: the chain is open
    double distance;   // d, not negative
    int32_t spare;     // always 0
    double reduce_pct; // not used: 0 from every caller
};

// Corner parameters: mitre corners instead of round joins.
struct voff_extra_t {
    int32_t off; // nonzero: round joins everywhere
    int32_t no_line_line;
    int32_t no_line_arc;
    int32_t no_arc_arc;
    double limit; // above 1e-6: a mitre point lies closer than limit x d to its corner
};

// The offset of one loop into `out` (emptied first). orientation 0: the loop's own. A loop that
// vanishes gives no loop and status 0. Null loop or out: 0xF001.
[[nodiscard]] int32_t voff_offset_loop(const voff_param_t* params, const voff_extra_t* extra,
                                       int32_t orientation, const loop_t* loop, loops_t* out);
[[nodiscard]] int32_t voff_offset_loop_dist(double distance, int32_t side, int32_t orientation,
                                            const loop_t* loop, loops_t* out);
// Every loop of the offset of one closed loop, whichever way it turns: the raw offset's
// self-crossings resolved and the loops that come closer to the loop than the distance (folds
// of the raw offset) left out, with no reference loop chosen. An outward offset may have holes
// (a bay whose mouth closes), an inward one several loops (where a narrow neck vanishes).
// `exact` is 0 when these cannot be vouched for: an arc that collapses under the offset
// (taken as its chord), an element without an offset, or a repair that failed; `out` is then
// empty. Null loop, out or exact: 0xF001.
[[nodiscard]] int32_t voff_offset_all_loops(double distance, int32_t side, const loop_t* loop,
                                            loops_t* out, int32_t* exact);
