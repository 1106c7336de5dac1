#pragma once

// The point vector: the kernel's small collection of result points (intersection points, the
// pair of nearest points behind a distance). It never allocates; its points live in one ring
// of 64 static slots that every vector of the engine shares, so a point stays valid until 64
// further points have been added anywhere. Callers copy out what they keep.

#include "engine/element/kernel_base.h"

#include <cstdint>

constexpr int32_t PTVEC_CAPACITY = 64;

struct ptvec_t {
    int32_t count;
    pt_t* pts[PTVEC_CAPACITY];
};

// Empties the vector (null allowed); the ring is not touched.
void ptvec_clear(ptvec_t* vec);
// Appends a point in the next ring slot. Null vector: nothing, 0. A full vector: 0xF003, no slot.
[[nodiscard]] int32_t ptvec_add(ptvec_t* vec, double x, double y);
// Empties the vector first when n (the number of points found before this one) is below 1,
// then adds the point; returns the status of the add, so a full vector is reported.
[[nodiscard]] int32_t ptvec_add_nth(ptvec_t* vec, int32_t n, double x, double y);
// Copies the count and the references (not the points); the destination's further entries stay.
void ptvec_copy(ptvec_t src, ptvec_t* dst);
// Removes every point within tol of (x, y) on both axes (inclusive), keeping the others' order.
void ptvec_remove_near(ptvec_t* vec, double x, double y, double tol);
void ptvec_reverse(ptvec_t* vec);
