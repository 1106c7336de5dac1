#pragma once

// The walk over a stored item's primitives belongs to the element text module, which also
// walks compact paths and dimensions; this header keeps the element model's include working.

#include "engine/text/prim_walk.h"
