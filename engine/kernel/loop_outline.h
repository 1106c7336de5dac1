#pragma once

// Appending the area an element covers when drawn with an aperture to a loop, so that tool
// outlines can be collected segment by segment.

#include "engine/element/loop.h"

struct apt_t;

// Without an aperture the element itself is appended (a copy, as loop_add_seg). With one, a
// path is taken part by part and every other element is replaced by the segments of its
// outline (geo_apt_outline); every segment added carries `user`. A flash too small to cover
// anything adds nothing. Null loop or element: 0xF001.
[[nodiscard]] int32_t loop_add_outline(loop_t* loop, const elem_t* e, const apt_t* apt, void* user);
