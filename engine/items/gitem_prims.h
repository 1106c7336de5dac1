#pragma once

// A stored item's primitives in order: the one primitive walk (prim_walk.h), which also walks
// compact paths and dimensions.

#include "engine/items/prim_walk.h"
