/*
 * Scales the difference vector by distance over length: from (0, 0) towards (3, 4) by 10, the
 * factor is 2 and the result (6, 8).
 */
#include "engine/kernel/pt_toward.h"

#include "engine/base/status.h"
#include "engine/element/kern_err.h"
#include "engine/element/point_distance.h"

int32_t pt_toward(pt_t from, pt_t to, double distance, pt_t* out) {
    const double len = pt_dist(from.x, from.y, to.x, to.y);
    if (!out || len < 1e-6)
        return kern_err_raise(ST_BAD_ARG);
    const double f = distance / len;
    *out = pt_t{from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f};
    return ST_OK;
}
