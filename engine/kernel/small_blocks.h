#pragma once

// Small zeroed blocks of four 32-bit words, as the contour merge keeps beside its lists, and the
// first word of such a record.

#include <cstdint>

// *out = a new zeroed block of four int32 (0x1001 when none can be had); null out: nothing.
[[nodiscard]] int32_t block16_new(int32_t** out);
// Releases a block (null allowed).
void block_free(void* block);
// The first 32-bit word of a record, 0 for null.
int32_t rec_word(const void* record);
