#pragma once

// The fixed-point twins of length_change.h: the same edits on integer lines and arcs, with
// amounts and lengths in the records' integer units. Amounts below 1 change nothing; an arc
// whose end is stepped along its circle is rebuilt through its old middle point.

#include "engine/element/kernel_base.h"

#include <cstdint>

[[nodiscard]] int32_t ielem_extend(uint32_t flags, void* data, int32_t end, int32_t mode,
                                   int32_t amount);
[[nodiscard]] int32_t ielem_extend_both(uint32_t flags, void* data, int32_t mode, int32_t amount);
[[nodiscard]] int32_t iline_extend(iline_t* line, int32_t end, int32_t mode, int32_t amount);
[[nodiscard]] int32_t iline_extend_both(iline_t* line, int32_t mode, int32_t amount);
[[nodiscard]] int32_t iarc_extend(iarc_t* arc, int32_t end, int32_t mode, int32_t amount);
[[nodiscard]] int32_t iarc_extend_both(iarc_t* arc, int32_t mode, int32_t amount);

void ielem_set_length(uint32_t flags, void* data, int32_t length);
void iline_set_length(iline_t* line, int32_t length);
void iarc_set_length(iarc_t* arc, int32_t length);
void ielem_set_length_from_end(uint32_t flags, void* data, int32_t length);
void iline_set_length_from_end(iline_t* line, int32_t length);
void iarc_set_length_from_end(iarc_t* arc, int32_t length);
