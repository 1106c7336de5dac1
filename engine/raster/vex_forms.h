#pragma once

// The processor's AVX encodings (VEX) of the SSE2 instructions the painting's busiest loops are
// built with: three operands, so that a step writes a register of its own where the two-operand
// forms copy one first, and the same operations on the same numbers, so the same results bit
// for bit. Such a loop is built both ways, its VEX form out of line with gnu::target("avx")
// (the build asks for SSE2 only), and rast_vex() tells which one to take.

#include <cstdint>

#if defined(__SSE2__) && defined(__x86_64__) && defined(__GNUC__)
#define RAST_VEX_FORMS 1
#include <atomic>

// Whether the processor takes AVX's encodings.
inline bool rast_vex_available() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx") != 0;
}

// Asked of the processor once, as the program starts (false before: the plain forms).
inline std::atomic<bool> g_rast_vex{rast_vex_available()};

inline bool rast_vex() {
    return g_rast_vex.load(std::memory_order_relaxed);
}

// The VEX forms taken where the processor has them (on), or not: for a test to hold both forms
// to each other. Returns the setting before. Not to be changed while anything is painted.
inline int32_t rast_vex_set(int32_t on) {
    const bool was = g_rast_vex.load(std::memory_order_relaxed);
    g_rast_vex.store(on != 0 && rast_vex_available(), std::memory_order_relaxed);
    return was ? 1 : 0;
}
#else
inline bool rast_vex_available() {
    return false;
}

inline bool rast_vex() {
    return false;
}

inline int32_t rast_vex_set(int32_t) {
    return 0;
}
#endif
