#pragma once

// Holes joined to their outline by slits: a merge result of counter-clockwise outer loops and
// clockwise holes becomes loops without holes. From the topmost point of every hole a cut runs
// straight up to the first boundary above it (its outer loop, or a hole above it already
// joined); the loop goes up the cut, once around the hole and back down the cut. Cut segments
// carry the tag "c". Holes are taken from the top down, so every cut ends on a boundary that is
// already part of the loop.

#include "engine/element/loop.h"

#include <cstdint>

// The tag of the cut segments.
extern const char MRG_SLIT_TAG[];

// Replaces every outer loop with the holes directly inside it by one loop. A hole whose outer
// loop cannot be found, or whose cut finds no boundary above it, stays a loop of its own.
[[nodiscard]] int32_t mrg_join_holes(loops_t* loops);
