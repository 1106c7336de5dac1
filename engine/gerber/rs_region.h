#pragma once
// RS-274X regions: the elements drawn between G36 and G37 are tracked contour by contour (an
// open contour is closed with a straight line when the next one starts elsewhere or the region
// ends), collected while they continue each other, their small gaps bridged, and then handed
// to the sink as one chain with the aperture that was current.
#include "engine/element/elem_records.h"

#include <cstdint>

struct rs_ctx_t;

void rs_region_track(rs_ctx_t* ctx, pt_t start, pt_t end);
[[nodiscard]] int32_t rs_region_close_contour(rs_ctx_t* ctx);
[[nodiscard]] int32_t rs_region_add(rs_ctx_t* ctx, int32_t aperture, const elem_t* element);
[[nodiscard]] int32_t rs_region_flush(rs_ctx_t* ctx);
void rs_region_reset(rs_ctx_t* ctx);
