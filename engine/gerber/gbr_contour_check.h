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

// Whether two lines surely do not meet away from their ends, found without measuring them: they
// share an end and do not run nearly parallel (so they meet there only), or both ends of one lie
// clearly to one side of the other's carrier, farther than twice the distance at which segments
// touch. False: they must be measured. Of a pour's pairs whose boxes meet, about half share an
// end and most of the others lie apart, and measuring a pair costs a thousand instructions.
[[nodiscard]] bool lines_surely_clear(const line_t& a, const line_t& b);

// Whether any two segments of the contour whose boxes, grown by a micrometre, meet show a fault
// (contour_pair_fault, which lines_surely_clear spares for most pairs). The same walk finds the
// contour's orientation, as loop_classify would (the sum of the segments' signed areas), into
// *orientation.
[[nodiscard]] bool contour_may_need_repair(const loop_t* contour, int32_t* orientation);

// Whether the contour has no fold-back and no two segments other than neighbours within touching
// distance of each other anywhere, their ends included: stricter than contour_may_need_repair,
// which lets segments touch at their ends, and the contour repair's test of a contour whose
// fold-backs it has cut (crep_param_t::clean): the graph merge would give such a contour back
// whole, while one touching itself at a corner it splits there.
[[nodiscard]] bool contour_touches_nowhere(const loop_t* contour);
