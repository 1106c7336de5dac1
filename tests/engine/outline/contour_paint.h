#pragma once

// A custom aperture's flash painted the way the outline command paints it: the merged contour
// of its shape (kept with the shape) at the flash point as one exact path.

#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/element_length.h"
#include "engine/kernel/shape.h"
#include "engine/merge/shape_merge.h"
#include "engine/raster/paint_context.h"

#include <gtest/gtest.h>

// The holes turn against their outlines; the contour's length is added to *outline.
inline void paint_contour(rpaint_t* ctx, shape_t* shape, pt_t at, double* outline) {
    ASSERT_EQ(0, mrg_keep_shape_contour(shape));
    ASSERT_NE(shape->loops, nullptr);
    ASSERT_EQ(0, rpath_begin(ctx, 1));
    for (const loop_t* loop = shape->loops->head; loop; loop = loop->next) {
        if (loop != shape->loops->head) {
            ASSERT_EQ(0, rpath_next_loop(ctx));
        }
        for (const seg_t* s = loop->head; s; s = s->next) {
            elem_t moved{};
            ASSERT_EQ(0, elem_copy(s->elem->flags, s->elem->data, &moved));
            elem_move(&moved, at.x, at.y);
            double len = 0;
            if (geo_length(moved.flags, moved.data, &len) == 0)
                *outline += len;
            EXPECT_EQ(0, rast_path_elem(ctx, &moved));
            elem_free_data(moved.flags, moved.data);
        }
    }
    ASSERT_EQ(0, rpath_end(ctx));
}
