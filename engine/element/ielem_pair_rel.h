#pragma once

// How two integer lines, arcs or circles lie to each other: 0 they meet, 2 their boxes overlap
// without a common point, 3 their boxes are apart. Line against line and arc against arc are the
// kernel's relations (iseg_iseg_relation, iarc_iarc_relation); the pairs with a circle or of a
// line and an arc are measured here through the real-valued kernel cores.

#include "engine/element/ielem_records.h"

#include <cstdint>

[[nodiscard]] int32_t iline_iarc_relation(const iline_t& line, const iarc_t& arc, int32_t* out);
[[nodiscard]] int32_t iline_icircle_relation(const iline_t& line, const icircle_t& circle,
                                             int32_t* out);
[[nodiscard]] int32_t iarc_icircle_relation(const iarc_t& arc, const icircle_t& circle,
                                            int32_t* out);
[[nodiscard]] int32_t icircle_pair_relation(const icircle_t& a, const icircle_t& b, int32_t* out);

// *code = 2, then the relation of the pair in either order (the pair routine's status is not
// passed on); kinds other than 2, 3 and 5: 0xF002 with the code left 2. Null code: 0xF001.
[[nodiscard]] int32_t ielem_pair_rel(uint32_t kind1, const void* elem1, uint32_t kind2,
                                     const void* elem2, int32_t* code);
