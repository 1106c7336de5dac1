#pragma once
// RS-274X plot execution: one filtered data block applied to the modal state of a reader
// context (interpolation, operation, quadrant mode, region flag, aperture), its target point
// computed, and draws, arcs and flashes turned into elements in millimetres. Each element goes
// to the region collector inside G36/G37, otherwise to the sink: the element hook, or the
// draw-merging path builder that hands whole paths of one aperture to the plot callback.
#include "engine/element/elem_records.h"

#include <cstdint>

struct rs_ctx_t;

// Executes one filtered data block: 0, -3 for a comment block, or the status of a bad block.
[[nodiscard]] int32_t rs_exec_data_block(rs_ctx_t* ctx, char* text);
// Applies the zero-length rule, the offset and the aperture default, then hands the element on.
[[nodiscard]] int32_t rs_put_element(rs_ctx_t* ctx, const elem_t* element);
// Hands an element to the plot callback (as a stored object) or to the element hook.
void rs_sink_element(rs_ctx_t* ctx, int32_t aperture, const elem_t* element);
// Hands an element to the path builder (or straight to the sink when it cannot join a path).
[[nodiscard]] int32_t rs_draw_add(rs_ctx_t* ctx, int32_t aperture, const elem_t* element);
// Hands the path collected so far to the sink and empties the builder.
void rs_draw_flush(rs_ctx_t* ctx);
void rs_draw_discard(rs_ctx_t* ctx);
// The flatness tolerance of arcs for the format's decimal digits (mm).
double rs_flat_tolerance(int32_t decimals, int32_t inch);
