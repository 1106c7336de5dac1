#pragma once

// Tables of pair measures indexed by the pair ranks of the two kinds (elem_kind_ops.h: 1 point,
// 2 line, 3 arc, 4 circle, 5 rectangle; 0 for kinds without pair measures). A table holds the
// measure of each ordered pair, the lower rank first; a pair given the other way round is
// looked up exchanged, and the caller exchanges its operands (and any result that has an
// order) to match.

#include "engine/element/elem_kind_ops.h"

#include <array>
#include <cstdint>

constexpr int32_t PAIR_RANKS = 6;

template <typename Measure>
using pair_table_t = std::array<std::array<Measure, PAIR_RANKS>, PAIR_RANKS>;

// The measure of the kinds in `flags1` and `flags2` (the marks ignored), with `exchanged` set
// when the second kind ranks lower; null for a kind without rank or a pair the table leaves out.
template <typename Measure>
Measure pair_measure(const pair_table_t<Measure>& table, uint32_t flags1, uint32_t flags2,
                     bool* exchanged) {
    const int32_t r1 = elem_pair_rank(flags1);
    const int32_t r2 = elem_pair_rank(flags2);
    *exchanged = r2 < r1;
    if (r1 == 0 || r2 == 0)
        return nullptr;
    return *exchanged ? table[r2][r1] : table[r1][r2];
}
