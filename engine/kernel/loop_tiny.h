#pragma once
// Dropping the segments of a loop that are shorter than 1e-10 (a traced contour leaves them where
// two runs meet): each one goes, and its successor's start is moved onto its predecessor's end so
// the loop stays closed.
#include "engine/element/loop.h"

#include <cstdint>

// The number of segments dropped into *dropped when given; a loop is never cut below one segment.
// `user` is the caller's and not looked at. Null loop: 0xF001.
[[nodiscard]] int32_t loop_drop_tiny(loop_t* loop, void* user, int32_t* dropped = nullptr);
