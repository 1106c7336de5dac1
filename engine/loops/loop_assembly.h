#pragma once

// Loose-element loop assembly: a front end of the loop depth engine that builds loops from
// elements handed over one by one in drawing order and orders the closed loops by nesting depth.
// Consecutive elements that meet end to start stay together as a chain; chains are joined where
// their free ends meet (ends within the engine's snap distance are first moved to their
// midpoint), never where three or more ends meet, and traced into loops.
//
// The caller keeps the elements: the assembly holds pointers to them and, where ends are
// snapped or chains reversed, changes them in place or through the engine's callbacks.

#include "engine/loops/loop_depth.h"

#include <cstdint>
#include <vector>

struct ldep_asm_node_t {
    elem_t* elem; // the caller's
    int32_t value;
};

struct ldep_asm_loop_t {
    int32_t depth;       // the depth engine's signed count
    int32_t second;      // 0
    int32_t orientation; // +1, -1 or 0 once computed
    std::vector<ldep_asm_node_t> nodes;
};

// 1 when the loop's orientation differs from its parity sign (-1 for odd depth, +1 for even).
[[nodiscard]] int32_t ldep_asm_orient_mismatch(const ldep_asm_loop_t* loop);

// Appends an element to the chain being assembled (a start that misses the last end by 1e-6
// or more begins a new chain); 0x1001 when the buffer cannot grow.
[[nodiscard]] int32_t ldep_chain_add(ldep_t* engine, elem_t* e, int32_t value);
[[nodiscard]] int32_t ldep_chain_flush(ldep_t* engine);
// Joins, traces and orders the loops: 0, or -3 when a cancel was requested.
[[nodiscard]] int32_t ldep_assemble(ldep_t* engine);
// The closed loops (sorted by depth once assembled) and the open ones; owned by the engine.
[[nodiscard]] int32_t ldep_asm_closed_count(const ldep_t* engine);
const ldep_asm_loop_t* ldep_asm_closed_at(const ldep_t* engine, int32_t index);
[[nodiscard]] int32_t ldep_asm_open_count(const ldep_t* engine);
const ldep_asm_loop_t* ldep_asm_open_at(const ldep_t* engine, int32_t index);
// Frees the assembly data (called by ldep_free).
void ldep_asm_release(ldep_t* engine);
// A coordinate on the 1e-6 grid, half away from zero (saturating at the 32-bit range).
[[nodiscard]] int32_t ldep_grid_coord(double c);
