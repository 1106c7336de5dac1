#pragma once

// Growing a group element (kind 10) piece by piece as a chain: every new piece is joined to the
// end of the last one with a straight line when they do not meet.

#include "engine/element/ielem_records.h"

// Real form: points meet when both coordinates differ by less than 1e-6.
[[nodiscard]] int32_t group_join(group_t* group, double x, double y);
[[nodiscard]] int32_t group_add_line(group_t* group, double x1, double y1, double x2, double y2);
[[nodiscard]] int32_t group_add_arc3(group_t* group, pt_t p1, pt_t p2, pt_t p3);
[[nodiscard]] int32_t group_close(group_t* group);
// Integer form: points meet only when equal.
[[nodiscard]] int32_t igroup_join(group_t* group, int32_t x, int32_t y);
[[nodiscard]] int32_t igroup_add_line(group_t* group, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2);
[[nodiscard]] int32_t igroup_add_arc3(group_t* group, ipt_t p1, ipt_t p2, ipt_t p3);
[[nodiscard]] int32_t igroup_close(group_t* group);
