#pragma once

// Items added to a shape for the merge's tests: a round flash and an axis-aligned box, each of
// a polarity (1 dark, 0 clear), asserting that the shape took it.

#include "engine/element/apt_record.h"
#include "engine/kernel/shape.h"

#include <gtest/gtest.h>

#include <cstdint>

inline void shape_round_flash(shape_t* shape, int32_t polarity, double x, double y, double d) {
    apt_t apt;
    apt_init(&apt);
    apt.type = APT_ROUND;
    apt.size[0] = d;
    pt_t at{x, y};
    const elem_t p{ELEM_POINT, &at};
    ASSERT_EQ(shape_add_flash(shape, polarity, &apt, &p), 0);
}

inline void shape_box(shape_t* shape, int32_t polarity, double x0, double y0, double x1,
                      double y1) {
    const pt_t p[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    ASSERT_EQ(shape_add_polygon(shape, polarity, 4, p), 0);
}
