#pragma once
// RS-274X coordinate blocks of the writer: points rounded to the output grid, moves, draws,
// flashes, arcs and aperture selects, with the words left out that would repeat the modal state
// (G code, D code, unchanged coordinates, zero arc offsets). The writer's current point is kept
// exactly in file units, so incremental output does not drift.
#include "engine/element/elem_records.h"

#include <cstdint>

struct rs_ctx_t;

[[nodiscard]] int32_t rs_write_move(rs_ctx_t* ctx, double x, double y);
[[nodiscard]] int32_t rs_write_draw(rs_ctx_t* ctx, double x, double y);
[[nodiscard]] int32_t rs_write_flash(rs_ctx_t* ctx, double x, double y);
// 0 when written (or dropped), 1 when the offsets do not fit the format (only when `unchecked`
// is 0); the caller then writes the arc as chords.
[[nodiscard]] int32_t rs_write_arc(rs_ctx_t* ctx, pt_t start, pt_t end, pt_t centre,
                                   int32_t direction, int32_t unchecked);
[[nodiscard]] int32_t rs_write_aperture(rs_ctx_t* ctx, int32_t dcode);
// Converts writer output to the file's character code (codes 0 and 1 copy).
[[nodiscard]] int32_t rs_convert_output(int32_t code, int32_t length, const char* source,
                                        char* target);
