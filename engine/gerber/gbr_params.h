#pragma once
// RS-274X parameters applied to the layer being built: polarity, step-and-repeat, mirror, scale,
// offset, axis order, knock-out, units and the image parameters of the layer's image array;
// aperture macros and definitions go on to the aperture parser with the builder's D-code map.
// A parameter that changes what the current array draws with makes the builder start a new
// array at the next item; one that repeats the current value changes nothing. Refused
// parameters are recorded as message "vrk/274x" 70 and have no effect.
#include <cstdint>

struct gbr_build_t;
struct rs_ctx_t;

// The reader's parameter hook: -1 only when a macro cannot be stored (ends the reading).
[[nodiscard]] int32_t gbr_param_hook(rs_ctx_t* ctx, const char* text);
// One parameter (its two-letter code and whole text).
void gbr_param_apply(rs_ctx_t* ctx, const char* code, const char* text);
// The leading decimal digits of a text (0 when none).
int32_t gbr_text_int(const char* text);
