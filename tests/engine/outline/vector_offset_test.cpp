#include "engine/outline/vector_offset.h"

#include "tests/engine/raster/raster_canvas.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double PI = 3.14159265358979323846;

loop_t polygon(const std::vector<pt_t>& p) {
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    for (size_t i = 0; i < p.size(); ++i) {
        line_t l{p[i], p[(i + 1) % p.size()]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
    }
    return loop;
}

double total_area(loops_t* out) {
    double sum = 0;
    for (loop_t* l = out->head; l; l = l->next)
        sum += signed_area(l);
    return sum;
}

struct SquareCase {
    int32_t side;
    const voff_extra_t* extra;
    double area;
    int32_t loops;
};

TEST(VectorOffset, SquareOutwardRoundOrMitredAndInward) {
    loop_t sq = polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
    voff_extra_t mitre{0, 0, 0, 0, 0.0};
    voff_extra_t limited{0, 0, 0, 0, 1.2};
    const SquareCase cases[] = {
        {-1, nullptr, 100 + 40 + PI, 1},  // quarter arcs round the corners
        {-1, &mitre, 144, 1},             // sharp corners
        {-1, &limited, 100 + 40 + PI, 1}, // mitre points 1.414 d away: arcs stay
        {1, nullptr, 64, 1},              // lines cut at their crossings
    };
    for (const SquareCase& c : cases) {
        voff_param_t p{c.side, 0, 1.0, 0, 0.0};
        loops_t out{};
        EXPECT_EQ(0, loops_init(&out));
        ASSERT_EQ(voff_offset_loop(&p, c.extra, 0, &sq, &out), 0);
        EXPECT_EQ(out.count, c.loops);
        EXPECT_NEAR(total_area(&out), c.area, 1e-6);
        expect_sound_loops(&out);
        EXPECT_EQ(0, loops_clear(&out));
    }
    EXPECT_EQ(0, loop_clear(&sq));
}

TEST(VectorOffset, TooSmallForAnInwardOffsetAndCircles) {
    loop_t small = polygon({{0, 0}, {1.9, 0}, {1.9, 1.9}, {0, 1.9}});
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    ASSERT_EQ(voff_offset_loop_dist(1.0, 1, 0, &small, &out), 0);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(0, loop_clear(&small));
    loop_t circle{};
    EXPECT_EQ(0, loop_init(&circle));
    circle_t c{1, {0, 0}, 5};
    elem_t e{ELEM_CIRCLE, &c};
    EXPECT_EQ(0, loop_add_seg(&circle, &e, nullptr));
    ASSERT_EQ(voff_offset_loop_dist(1.0, -1, 0, &circle, &out), 0);
    ASSERT_EQ(out.count, 1);
    EXPECT_NEAR(total_area(&out), PI * 36, 1e-5); // the area is summed over chords
    ASSERT_EQ(voff_offset_loop_dist(5.0, 1, 0, &circle, &out), 0);
    EXPECT_EQ(out.count, 0);
    EXPECT_EQ(0, loop_clear(&circle));
}

TEST(VectorOffset, NotchNarrowerThanTwiceTheDistanceIsCutOut) {
    // A U notch 1 wide in the top of a 10 x 10 square, offset inward by 1: the notch closes.
    loop_t u =
        polygon({{0, 0}, {10, 0}, {10, 10}, {5.5, 10}, {5.5, 4}, {4.5, 4}, {4.5, 10}, {0, 10}});
    loops_t out{};
    EXPECT_EQ(0, loops_init(&out));
    ASSERT_EQ(voff_offset_loop_dist(1.0, 1, 0, &u, &out), 0);
    ASSERT_EQ(out.count, 1);
    expect_sound_loops(&out);
    // The inset square minus the notch widened by 1 on each side and below, its two lower
    // corners rounded.
    double expected = 64 - 3 * 6 + 2 * (1 - PI / 4);
    EXPECT_NEAR(total_area(&out), expected, 1e-6);
    EXPECT_EQ(0, loops_clear(&out));
    EXPECT_EQ(0, loop_clear(&u));
}

} // namespace

#include "engine/outline/offset_step.h"

namespace {

TEST(OffsetStep, VectorAndRasterMethodsAgreeOnASquare) {
    loops_t in{};
    EXPECT_EQ(0, loops_init(&in));
    loop_t* loop = nullptr;
    EXPECT_EQ(0, loops_add(&in, &loop));
    pt_t p[4] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    for (int32_t i = 0; i < 4; ++i) {
        line_t l{p[i], p[(i + 1) % 4]};
        elem_t e{ELEM_LINE, &l};
        EXPECT_EQ(0, loop_add_seg(loop, &e, nullptr));
    }
    offp_t off{};
    offp_init(&off);
    off.distance = 0.25;
    off.cell = 0.002;
    double expected = 4 + 8 * 0.25 + PI * 0.0625;
    for (int32_t raster : {1, 0}) {
        off.raster = raster;
        loops_t out{};
        EXPECT_EQ(0, loops_init(&out));
        ASSERT_EQ(ofs_loops(&off, &in, &out), 0);
        ASSERT_EQ(out.count, 1) << "raster " << raster;
        EXPECT_NEAR(total_area(&out), expected, raster ? 1e-5 : 0.1 * 0.002 * 10);
        EXPECT_EQ(0, loops_clear(&out));
    }
    EXPECT_EQ(0, loops_clear(&in));
}

} // namespace
