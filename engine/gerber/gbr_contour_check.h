#pragma once

// Whether a region contour may need repair: two neighbouring segments that fold back over
// each other, or two segments that touch other than at their ends. A contour that only touches
// itself at segment ends (as fractured copper pours do along their cuts) needs none, and the
// repair, which costs far more than this test, is spared.

#include "engine/element/elem_records.h"

#include <cstdint>

struct loop_t;

// Whether segments a and b, a < b, of a closed contour of `count` segments in order show a
// fault: neighbours (b = a + 1, or the first and the last) that fold back, others that touch
// away from their ends.
[[nodiscard]] bool contour_pair_fault(const elem_t* const* segs, int32_t count, int32_t a,
                                      int32_t b);

// Whether any two segments of the contour whose boxes, grown by a micrometre, meet show a fault
// (contour_pair_fault). The same walk finds the contour's orientation, as loop_classify would
// (the sum of the segments' signed areas), into *orientation.
[[nodiscard]] bool contour_may_need_repair(const loop_t* contour, int32_t* orientation);
