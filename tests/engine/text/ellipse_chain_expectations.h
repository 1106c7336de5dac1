#pragma once

// Expectations on chains of lines and arcs that stand for a stretched circle: every piece runs
// on from the one before it and stays near the ellipse (x/a)^2 + (y/b)^2 = 1. Shared by the
// tests of the axis scaling in the element text module and in the kernel.

#include "engine/element/elem_records.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

// Distance of a point from the ellipse to first order: |F| / |grad F|, close enough for the
// small distances asked here.
inline double ellipse_distance(pt_t p, double a, double b) {
    const double f = p.x * p.x / (a * a) + p.y * p.y / (b * b) - 1.0;
    const double gx = 2.0 * p.x / (a * a);
    const double gy = 2.0 * p.y / (b * b);
    return std::fabs(f) / std::hypot(gx, gy);
}

// Points along a line or an arc, both ends included.
inline std::vector<pt_t> piece_samples(const elem_t& e) {
    constexpr int kSteps = 16;
    constexpr double kTurn = 2.0 * 3.141592653589793;
    std::vector<pt_t> out;
    if (elem_kind(e.flags) == ELEM_LINE) {
        const auto* l = static_cast<const line_t*>(e.data);
        for (int i = 0; i <= kSteps; ++i) {
            const double t = static_cast<double>(i) / kSteps;
            out.push_back({l->start.x + (l->end.x - l->start.x) * t,
                           l->start.y + (l->end.y - l->start.y) * t});
        }
    } else if (elem_kind(e.flags) == ELEM_ARC) {
        const auto* a = static_cast<const arc_t*>(e.data);
        double sweep = a->dir > 0 ? a->end_angle - a->start_angle : a->start_angle - a->end_angle;
        sweep = std::fmod(sweep + 2.0 * kTurn, kTurn);
        if (sweep < 1e-12)
            sweep = kTurn;
        for (int i = 0; i <= kSteps; ++i) {
            const double angle = a->start_angle + a->dir * sweep * i / kSteps;
            out.push_back({a->centre.x + a->radius * std::cos(angle),
                           a->centre.y + a->radius * std::sin(angle)});
        }
    }
    return out;
}

inline pt_t piece_end(const elem_t& e) {
    return elem_kind(e.flags) == ELEM_LINE ? static_cast<const line_t*>(e.data)->end
                                           : static_cast<const arc_t*>(e.data)->end;
}

inline pt_t piece_start(const elem_t& e) {
    return elem_kind(e.flags) == ELEM_LINE ? static_cast<const line_t*>(e.data)->start
                                           : static_cast<const arc_t*>(e.data)->start;
}

// Lines and arcs only, chained end to start, every sample within tol of the ellipse.
inline void expect_chain_near_ellipse(const std::vector<elem_t>& parts, double a, double b,
                                      double tol) {
    ASSERT_FALSE(parts.empty());
    for (size_t i = 0; i < parts.size(); ++i) {
        const uint32_t kind = elem_kind(parts[i].flags);
        ASSERT_TRUE(kind == ELEM_LINE || kind == ELEM_ARC) << "piece " << i;
        for (pt_t q : piece_samples(parts[i]))
            EXPECT_LE(ellipse_distance(q, a, b), tol) << "piece " << i;
        if (i > 0) {
            const pt_t before = piece_end(parts[i - 1]);
            const pt_t start = piece_start(parts[i]);
            EXPECT_NEAR(before.x, start.x, 1e-6) << "joint " << i;
            EXPECT_NEAR(before.y, start.y, 1e-6) << "joint " << i;
        }
    }
}
