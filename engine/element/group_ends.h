#pragma once

// The first start and last end of a group's chain of lines and arcs, in both forms.

#include "engine/element/ielem_records.h"

// 0xF001 for a null group, a group without members or a member that is neither a line nor an
// arc; 0xF007 for a group without a last member (the last-end forms). Outputs are zeroed first.
[[nodiscard]] int32_t group_first_start(const group_t* g, pt_t* out);
[[nodiscard]] int32_t group_last_end(const group_t* g, pt_t* out);
// 1 when the first start equals the last end within 1e-6 per coordinate; 0 for an empty group.
int32_t group_closed(const group_t* g);
[[nodiscard]] int32_t igroup_first_start(const group_t* g, ipt_t* out);
[[nodiscard]] int32_t igroup_last_end(const group_t* g, ipt_t* out);
int32_t igroup_closed(const group_t* g);
