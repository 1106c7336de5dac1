#pragma once

// The clean-up fills as a paint context reaches them: its pinhole switch, its fine companion
// (a second context painting the exact outlines into a grid of the same rows and about 100 000
// columns per millimetre) and the grid's work plane (the same figures painted exactly). The
// context is built with all three off; the fills run only where a caller switches them on.

#include "engine/element/apt_record.h"
#include "engine/raster/paint_context.h"

#include <cstdint>

// The pinhole switch.
void rpaint_set_pinhole(rpaint_t* ctx, int32_t value);
void rpaint_pinhole_clear(rpaint_t* ctx);
// With the switch above 0 and more than two rows: the pinhole fill of the grid's current plane.
[[nodiscard]] int32_t rpaint_pinhole_fill(rpaint_t* ctx, rast_t* grid);

// Gives the context its fine companion: its own one-plane grid over the world box of the
// context's grid, 99999.99999999999 columns per millimetre and the y scale of the context's
// grid. 0; 0xF003 without a grid or when a companion exists; a grid status when it cannot be
// sized (the context then has none).
[[nodiscard]] int32_t rctx_second_new(rpaint_t* ctx);
// Empties the companion's plane.
void rctx_second_clear(rpaint_t* ctx);
// Forgets the companion without releasing it / releases it with its grid.
void rpaint_fine_clear(rpaint_t* ctx);
void rpaint_fine_free(rpaint_t* ctx);
// The element's exact aperture outline painted into the companion (nothing without one).
[[nodiscard]] int32_t rpaint_fine_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt,
                                          int32_t clear);
// With a companion whose grid has as many planes as the context's: the fine-grid gap fill of
// every row of the current plane against the companion's.
[[nodiscard]] int32_t rpaint_fine_gap_fill(rpaint_t* ctx);

// The work plane made current and the main plane again (nothing while it is off).
void rpaint_use_work_plane(rpaint_t* ctx);
void rpaint_use_main_plane(rpaint_t* ctx);
// With the work plane on: the element's exact aperture outline filled into it, the current
// plane kept.
[[nodiscard]] int32_t rpaint_work_outline_pol(rpaint_t* ctx, const elem_t* elem,
                                              const apt_t* apt, int32_t clear);
[[nodiscard]] int32_t rpaint_work_outline(rpaint_t* ctx, const elem_t* elem, const apt_t* apt);
// The work-plane fills of the context's grid (rast_apply_work).
[[nodiscard]] int32_t rpaint_finish_work(rpaint_t* ctx);
