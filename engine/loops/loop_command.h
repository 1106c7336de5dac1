#pragma once

// The loop command: outline drawings of a layer (lines and arcs drawn with zero-width or thin
// pens, or with selected D codes) joined into closed loops and stored back as regions, dark at
// even nesting depth and clear at odd depth. The source drawings are removed. Chains that cannot
// be closed go into the loop output layer (their inner elements with `dcode_inner`, the first
// and last with `dcode_end`, their two ends as points with D code 9990112) or into `out_loops`,
// and `outputs` counts them; the outline run reports that count to the host.

#include "engine/element/loop.h"
#include "engine/text/tol_set.h"

#include <cstdint>

struct layer_t;
struct lshape_t;

struct lcmd_t {
    int32_t layer;          // the layer worked on
    int32_t out_layer;      // loop output layer (none when 0 or less, or equal to `layer`)
    int32_t dcode_inner;    // D code of the inner elements of an open chain
    int32_t dcode_end;      // D code of the first and the last element of an open chain
    loops_t* out_loops;     // when set, the open chains go here as loops (not owned)
    int32_t per_item;       // 1: loops classified and stored as dark and clear arrays
    int32_t no_region_flag; // 1: stored loops do not get the region flag
    double chain_tol;       // tolerance of the second chaining round
    double pen_limit;       // pens up to this size draw outlines
    char* dcodes;           // D-code selection; when not empty it replaces the pen test (owned)
    int32_t include_regions;
    int32_t plain_chains;
    tol_t tol;
    int32_t progress_share;
    int32_t even_loops; // counters of stored loops by depth
    int32_t odd_loops;
    int32_t outputs; // open chains of the last store
};

// The defaults from the utility settings (chain tolerance, pen limit, D-code selection, chain
// mode, tolerance set); the output layer is the first vacant number.
[[nodiscard]] int32_t lcmd_init(lcmd_t* cmd);
void lcmd_term(lcmd_t* cmd);

// The command; 0 also when the "loop" switch blocks it or the layer is missing. -3 on cancel
// (regions stored so far stay), 0x1001 when memory ran out.
[[nodiscard]] int32_t lcmd_exec(lcmd_t* cmd);

// 1 when an item drawn with this aperture (null: none, a zero-width pen) and D code is an
// outline drawing.
[[nodiscard]] int32_t lcmd_pen_ok(const lcmd_t* cmd, const struct apt_t* apt, int32_t dcode);

// The region flag on every closed figure of every shape of the layer, or of all layers.
[[nodiscard]] int32_t layer_region_marks(layer_t* layer);
[[nodiscard]] int32_t layers_region_marks();
