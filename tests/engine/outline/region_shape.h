#pragma once

// A region's elements for the growth tests, built from lines, closed polylines, arcs and
// circles; the elements point into records the shape holds, so it is never copied.

#include "engine/element/arc.h"
#include "engine/element/elem_records.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

struct RegionShape {
    RegionShape() = default;
    RegionShape(const RegionShape&) = delete;
    RegionShape& operator=(const RegionShape&) = delete;
    std::deque<line_t> lines;
    std::deque<arc_t> arcs;
    std::deque<circle_t> circles;
    std::vector<elem_t> elems;

    RegionShape& line(pt_t a, pt_t b) {
        lines.push_back({a, b});
        elems.push_back({ELEM_LINE, &lines.back()});
        return *this;
    }
    // A closed polyline through the points.
    RegionShape& poly(const std::vector<pt_t>& pts) {
        for (size_t i = 0; i < pts.size(); ++i)
            line(pts[i], pts[(i + 1) % pts.size()]);
        return *this;
    }
    RegionShape& arc(pt_t a, pt_t b, pt_t centre, int32_t dir) {
        arcs.emplace_back();
        EXPECT_EQ(0, arc_make(a, b, centre, dir, &arcs.back()));
        elems.push_back({ELEM_ARC, &arcs.back()});
        return *this;
    }
    RegionShape& circle(pt_t centre, double r, int32_t dir_code) {
        circles.push_back({dir_code, centre, r});
        elems.push_back({ELEM_CIRCLE, &circles.back()});
        return *this;
    }
    // The elements as the growth takes them: pointers, in order.
    std::vector<const elem_t*> list() const {
        std::vector<const elem_t*> out;
        out.reserve(elems.size());
        for (const elem_t& e : elems)
            out.push_back(&e);
        return out;
    }
};
