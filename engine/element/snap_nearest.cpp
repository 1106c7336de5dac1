/*
 * Applies the snap template to pt_t points; the end must not be null.
 */
#include "engine/element/snap_nearest.h"

void pts_snap_nearest(int32_t n, pt_t* points, int32_t guard, const pt_t* p) {
    snap_nearest(n, points, guard, *p);
}
