#pragma once

// Measures of outline parts for the aperture outline tests: whether a run of parts is one
// closed chain, the signed area it encloses (positive counter-clockwise), and its box.

#include "engine/element/elem_area.h"
#include "engine/element/elem_box.h"
#include "engine/element/elem_ends.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

// Each part starts where the one before ends, the last ending where the first starts.
inline ::testing::AssertionResult chain_closed(const elem_t* parts, int32_t n) {
    for (int32_t i = 0; i < n; ++i) {
        pt_t end{}, next{};
        EXPECT_EQ(0, elem_end(parts[i].flags, parts[i].data, &end));
        EXPECT_EQ(0, elem_start(parts[(i + 1) % n].flags, parts[(i + 1) % n].data, &next));
        if (std::fabs(end.x - next.x) > 1e-6 || std::fabs(end.y - next.y) > 1e-6)
            return ::testing::AssertionFailure()
                   << "part " << i << " ends at (" << end.x << ", " << end.y
                   << ") but the next starts at (" << next.x << ", " << next.y << ")";
    }
    return ::testing::AssertionSuccess();
}

// Arcs enter as chords within 1e-7, so areas are good to about 1e-5 on these sizes.
inline double chain_area(const elem_t* parts, int32_t n) {
    area_acc_t acc{};
    EXPECT_EQ(0, area_acc_init(&acc));
    acc.tol = 1e-7;
    for (int32_t i = 0; i < n; ++i)
        EXPECT_EQ(0, area_acc_add(&acc, &parts[i]));
    const double signed_area = acc.area2 / 2;
    EXPECT_EQ(0, area_acc_term(&acc));
    return signed_area;
}

inline box_t parts_box(const elem_t* parts, int32_t n) {
    box_acc_t acc{};
    box_acc_start(&acc);
    for (int32_t i = 0; i < n; ++i) {
        box_t b{};
        EXPECT_EQ(0, elem_box(parts[i].flags, parts[i].data, &b));
        box_acc_add(&acc, b.xmin, b.ymin);
        box_acc_add(&acc, b.xmax, b.ymax);
    }
    box_t out{};
    box_acc_end(&acc, &out);
    return out;
}

// A result array as large as the engine's callers give (256 parts) with its count.
struct OutlineParts {
    static constexpr int32_t kCapacity = 256;
    elem_t out[kCapacity];
    int32_t n = -1;
};

// Test names from a case's `what`, spaces as underscores.
struct WhatName {
    template <typename Info> std::string operator()(const Info& info) const {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ')
                ch = '_';
        return name;
    }
};
