#pragma once

// Makes a computed point exact: the point of a list nearest to a shared end (by |dx| + |dy|,
// the first on ties) is replaced by that end. The intersection cores pass the number of shared
// ends as the guard, so nothing changes when there is none.

#include "engine/kernel/kernel_base.h"

#include <cstdint>

int32_t pts_snap_nearest(int32_t n, pt_t* points, int32_t guard, const pt_t* p);
