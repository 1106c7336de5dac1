/*
 * Paints shapes on a small grid, traces the result into loops and checks those loops
 * geometrically. The shapes are painted twice, with the planes merged and tagging begun in
 * between, and the tracer then reads the grid. Checks flatten each loop into a polyline to look
 * for crossings, while closure and area are taken from the elements themselves. Path elements are
 * opened into their parts for the polyline and for closure.
 */
#pragma once

// A grid with its paint context for raster tests, and checks of traced contours: closed, not
// crossing themselves, their signed area.

#include "engine/element/arc.h"
#include "engine/element/elem_area.h"
#include "engine/element/elem_ends.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/run_tracer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

struct RasterCanvas {
    rast_t grid{};
    rpaint_t ctx{};
    RasterCanvas(double cell, box_t box, int32_t planes = 1) {
        EXPECT_EQ(0, rast_init(&grid));
        rast_clear_rule_off(&grid);
        EXPECT_EQ(0, rpaint_init(&ctx));
        // Setup takes cells per unit length, hence the reciprocal: a cell of 0.5 gives 2.
        EXPECT_EQ(rast_setup(&grid, 1 / cell, 1 / cell, planes, &box), 0);
        rctx_attach(&ctx, &grid);
    }
    ~RasterCanvas() {
        // The context is attached to the grid, so it is ended first, while the grid still exists.
        EXPECT_EQ(0, rpaint_term(&ctx));
        rast_term(&grid);
    }
    // Both passes of the painter, the planes merged between them, then the trace.
    void paint_and_trace(const std::function<void()>& paint, loops_t* out, int32_t mode = 1) {
        paint();
        rast_merge_planes(&grid);
        EXPECT_EQ(0, rctx_begin_tagging(&ctx));
        // The callback runs a second time and must paint the same shapes again, so it should not
        // change its own state between calls.
        paint();
        rtov_ctx_t tracer;
        EXPECT_EQ(0, rtov_ctx_init(&tracer));
        tracer.mode = mode;
        // Loops are initialised here but not released; they stay with the caller.
        EXPECT_EQ(0, loops_init(out));
        EXPECT_EQ(rtov_trace(&tracer, &grid, out, 0), 0);
        EXPECT_EQ(0, rtov_ctx_term(&tracer));
    }
};

// The loop's elements as one closed polyline (arcs and circles as fine chords).
inline std::vector<pt_t> loop_polyline(const loop_t* loop) {
    std::vector<pt_t> pts;
    auto add_elem = [&](const elem_t* e) {
        switch (elem_kind(e->flags)) {
        case ELEM_LINE: {
            const auto* l = static_cast<const line_t*>(e->data);
            pts.push_back(l->start);
            break;
        }
        case ELEM_ARC: {
            const auto* a = static_cast<const arc_t*>(e->data);
            int32_t n = 0;
            // The first call, without a buffer, only yields the point count that sizes the buffer
            // for the second.
            arc_to_points(*a, 0.01, &n, nullptr);
            std::vector<pt_t> buf(static_cast<size_t>(n) + 8);
            arc_to_points(*a, 0.01, &n, buf.data());
            // The last point is dropped because the next element starts there; keeping it would
            // add an edge of no length.
            for (int32_t i = 0; i + 1 < n; ++i)
                pts.push_back(buf[static_cast<size_t>(i)]);
            break;
        }
        default:
            break;
        }
    };
    for (const seg_t* s = loop->head; s; s = s->next) {
        if (!s->elem)
            continue;
        if (elem_kind(s->elem->flags) == ELEM_PATH) {
            elem_t whole = *s->elem;
            for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
                add_elem(part);
        } else {
            add_elem(s->elem);
        }
    }
    return pts;
}

inline bool segments_cross(pt_t a, pt_t b, pt_t c, pt_t d) {
    auto side = [](pt_t p, pt_t q, pt_t r) {
        return (q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x);
    };
    double d1 = side(a, b, c), d2 = side(a, b, d), d3 = side(c, d, a), d4 = side(c, d, b);
    // Each segment's ends must lie strictly on opposite sides of the other. Touching or collinear
    // segments fall within 1e-12 and don't count as crossing.
    return ((d1 > 1e-12 && d2 < -1e-12) || (d1 < -1e-12 && d2 > 1e-12)) &&
           ((d3 > 1e-12 && d4 < -1e-12) || (d3 < -1e-12 && d4 > 1e-12));
}

// Every loop closed (each element's end meets the next element's start) and without crossings.
inline void expect_sound_loops(loops_t* out) {
    for (loop_t* loop = out->head; loop; loop = loop->next) {
        std::vector<pt_t> pts = loop_polyline(loop);
        ASSERT_GE(pts.size(), 3u);
        size_t n = pts.size();
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 2; j < n; ++j) {
                // The first and last edges share vertex 0, so they are neighbours just like the
                // pairs that starting at i + 2 skips.
                if (i == 0 && j == n - 1)
                    continue;
                ASSERT_FALSE(segments_cross(pts[i], pts[(i + 1) % n], pts[j], pts[(j + 1) % n]))
                    << "edges " << i << " and " << j << " cross";
            }
        // closure: walk the elements' ends
        std::vector<std::pair<pt_t, pt_t>> ends;
        auto add = [&](const elem_t* e) {
            pt_t s{}, t{};
            if (elem_ends(e->flags, e->data, &s, &t) == 0)
                ends.push_back({s, t});
        };
        for (const seg_t* s = loop->head; s; s = s->next) {
            if (elem_kind(s->elem->flags) == ELEM_PATH) {
                elem_t whole = *s->elem;
                for (elem_t* part = elem_first_part(&whole); part; part = elem_next_part(&whole))
                    add(part);
            } else {
                add(s->elem);
            }
        }
        for (size_t i = 0; i < ends.size(); ++i) {
            // The index wraps, so the last element must meet the first, and a lone element must
            // end where it starts.
            pt_t end = ends[i].second, next = ends[(i + 1) % ends.size()].first;
            EXPECT_NEAR(end.x, next.x, 1e-6);
            EXPECT_NEAR(end.y, next.y, 1e-6);
        }
    }
}

inline double signed_area(loop_t* loop) {
    area_acc_t acc{};
    EXPECT_EQ(0, area_acc_init(&acc));
    acc.tol = 1e-7;
    for (const seg_t* s = loop->head; s; s = s->next)
        EXPECT_EQ(0, area_acc_add(&acc, s->elem));
    // The accumulator holds twice the area, so it is halved, and read before the accumulator is
    // ended.
    double a = acc.area2 * 0.5;
    EXPECT_EQ(0, area_acc_term(&acc));
    return a;
}
