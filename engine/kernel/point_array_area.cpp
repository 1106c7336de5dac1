/*
 * Turns the array's micro-unit integers into drawing units by dividing by 1e6 and leaves the area
 * to parray_area; an empty array gives 0 with status 0.
 */
#include "engine/kernel/point_array_area.h"

#include "engine/element/elem_area.h"

#include <vector>

int32_t parr_area(const parr_t* array, double* out) {
    if (!array || !out)
        return 0;
    *out = 0.0;
    if (array->count <= 0)
        return 0;
    std::vector<pt_t> pts;
    pts.reserve(static_cast<size_t>(array->count));
    for (int32_t i = 0; i < array->count; ++i)
        pts.push_back({array->items[i][0] / 1e6, array->items[i][1] / 1e6});
    return parray_area(array->count, pts.data(), out);
}
