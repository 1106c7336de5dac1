// Coarse box codes: cells of ten units, the unusable mark and the helpers on codes.

#include "engine/base/status.h"
#include "engine/element/coarse_box.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Code = std::array<uint8_t, 4>;

// The flag is stored only when the caller asks for it; box_coarse writes the code bytes either
// way.
Code real_code(box_t b, int32_t* in_range = nullptr) {
    Code c{};
    const int32_t r = box_coarse(b, c.data());
    if (in_range)
        *in_range = r;
    return c;
}

TEST(BoxCoarse, RealBoxesRoundHalfAwayFromZero) {
    // A real coordinate becomes round(v / 10) + 127: -5 gives -0.5, then -1, then 126, while 4.9
    // gives 0 and 127. 1280 still fits at 255; 1290 would need 256, so the first byte turns 255,
    // the unusable mark, and the result is 0.
    struct {
        box_t box;
        Code code;
        int32_t in_range;
    } cases[] = {
        {{-5, -5, 4.9, 5}, {126, 126, 127, 128}, 1},
        {{0, 0, 1280, 0}, {127, 127, 255, 127}, 1},
        {{0, 0, 1290, 0}, {255, 127, 255, 127}, 0},
        {{-1280, 0, 0, 0}, {255, 127, 127, 127}, 0},
    };
    for (const auto& c : cases) {
        int32_t in_range = -1;
        EXPECT_EQ(real_code(c.box, &in_range), c.code);
        EXPECT_EQ(in_range, c.in_range);
    }
}

TEST(BoxCoarse, IntegerBoxesTruncate) {
    Code c{};
    // Integers count a million to the unit, so 5000000 is half a cell and is cut to cell 127.
    ibox_coarse({{-5000000, -5000000}, {4900000, 5000000}}, c.data());
    EXPECT_EQ(c, (Code{127, 127, 127, 127}));
}

TEST(ElemCoarse, NullElementsKeepNoCode) {
    Code c{};
    EXPECT_EQ(elem_coarse(nullptr, c.data()), ST_OK);
    EXPECT_EQ(c, (Code{255, 255, 255, 255}));
    EXPECT_EQ(elem_coarse(nullptr, nullptr), ST_BAD_ARG);
    EXPECT_EQ(line_coarse(nullptr, c.data()), ST_OK);
    EXPECT_EQ(c, (Code{255, 255, 255, 255}));
    line_t l{{-20, 0}, {35, 11}};
    line_coarse(&l, c.data());
    EXPECT_EQ(c, (Code{125, 127, 131, 128}));
    // 35 is 3.5 cells: code 131 as a real, 130 as an integer.
    iline_t il{{-20000000, 0}, {35000000, 11000000}};
    iline_coarse(&il, c.data());
    EXPECT_EQ(c, (Code{125, 127, 130, 128})) << "integer cells truncate";
}

TEST(CoarseHelpers, DecodeSpanOverlapAndOrder) {
    // Decoding reaches the cells' outer edges: (126 - 127) * 10 - 5 = -15.
    const Code a{126, 126, 128, 128};
    box_t b{};
    coarse_to_box(a.data(), &b);
    EXPECT_EQ(b.xmin, -15);
    EXPECT_EQ(b.xmax, 15);
    int32_t sx = -1, sy = -1;
    // The span is the difference of the end codes: 131 - 126 = 5.
    box_coarse_span({-5, -5, 40, 5}, &sx, &sy);
    EXPECT_EQ(sx, 5);
    EXPECT_EQ(sy, 2);
    box_coarse_span({0, 0, 5000, 0}, &sx, &sy);
    EXPECT_EQ(sx, 0) << "out of range: no span";
    // Sharing one cell, here 128, already counts as overlap.
    const Code touching{128, 126, 130, 128};
    const Code apart{129, 126, 130, 128};
    EXPECT_EQ(coarse_overlap(a.data(), touching.data()), 1);
    EXPECT_EQ(coarse_overlap(a.data(), apart.data()), 0);
    // An unusable code on the right gives -3, apart from the plain -1 for less.
    const Code none{255, 255, 255, 255};
    EXPECT_EQ(coarse_cmp(a.data(), none.data()), -3);
    EXPECT_EQ(coarse_cmp(a.data(), apart.data()), -1);
    EXPECT_EQ(boxes_overlap({0, 0, 1, 1}, {1, 1, 2, 2}), 1);
    EXPECT_EQ(boxes_overlap({0, 0, 1, 1}, {1.5, 0, 2, 1}), 0);
}

} // namespace
