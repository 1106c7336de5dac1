#include "engine/outline/vector_offset.h"

#include "engine/element/arc.h"
#include "engine/outline/shape_offset.h"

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

// An inward offset that closes the bar of a dumbbell keeps both ends (each keeps the distance
// from the outline, with a bulge into the bar's mouth between the arcs round its corners), as
// the union of the sleeves gives them.
TEST(VectorOffset, InwardOffsetKeepsBothEndsOfADumbbell) {
    loop_t bell = polygon({{0, 0}, {4, 0}, {4, 1.75}, {8, 1.75}, {8, 0}, {12, 0}, {12, 4}, {8, 4},
                           {8, 2.25}, {4, 2.25}, {4, 4}, {0, 4}});
    loops_t out{}, shape{};
    EXPECT_EQ(0, loops_init(&out));
    EXPECT_EQ(0, loops_init(&shape));
    ASSERT_EQ(voff_offset_loop_dist(0.5, 1, 0, &bell, &out), 0);
    ASSERT_EQ(soff_offset(&bell, 0.5, 1, 0.0001, &shape), 0);
    EXPECT_EQ(out.count, 2);
    EXPECT_EQ(shape.count, 2);
    expect_sound_loops(&out);
    EXPECT_GT(total_area(&out), 2 * 9) << "the squares inset by the distance and the bulges";
    EXPECT_NEAR(total_area(&out), total_area(&shape), 1e-9);
    EXPECT_EQ(0, loops_clear(&out));
    EXPECT_EQ(0, loops_clear(&shape));
    EXPECT_EQ(0, loop_clear(&bell));
}

// One traced copper outline (a hole of kit-dev-coldfire's back layer at a 0.002 mm trace) whose
// edge steps by a few micrometres between longer runs: at such steps the raw offset folds
// back on itself around the corner, and the repaired result must be the one loop the union of
// the element sleeves gives, with no extra circle of the distance left over.
struct traced_elem_t {
    pt_t start, end, centre;
    int32_t dir; // 0: a line
};

traced_elem_t L(double x0, double y0, double x1, double y1) {
    return {{x0, y0}, {x1, y1}, {0, 0}, 0};
}
traced_elem_t A(double x0, double y0, double x1, double y1, double cx, double cy, int32_t dir) {
    return {{x0, y0}, {x1, y1}, {cx, cy}, dir};
}

loop_t traced_loop(const std::vector<traced_elem_t>& elems) {
    loop_t loop{};
    EXPECT_EQ(0, loop_init(&loop));
    for (const traced_elem_t& t : elems) {
        if (t.dir == 0) {
            line_t l{t.start, t.end};
            elem_t e{ELEM_LINE, &l};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        } else {
            arc_t a{};
            EXPECT_EQ(0, arc_make(t.start, t.end, t.centre, t.dir, &a));
            elem_t e{ELEM_ARC, &a};
            EXPECT_EQ(0, loop_add_seg(&loop, &e, nullptr));
        }
    }
    return loop;
}

// The hole offset 0.1 inward gives the one loop the union of its element sleeves gives. Both
// offsets are exact: they differ only by the shape offset's snapping of the input to 1e-5.
void expect_the_loop_of_the_shape_offset(const loop_t* hole) {
    loops_t vec{}, shape{};
    EXPECT_EQ(0, loops_init(&vec));
    EXPECT_EQ(0, loops_init(&shape));
    ASSERT_EQ(0, voff_offset_loop_dist(0.1, -1, 0, hole, &vec));
    ASSERT_EQ(0, soff_offset(hole, 0.1, -1, 0.0001, &shape));
    EXPECT_EQ(shape.count, 1);
    EXPECT_EQ(vec.count, 1);
    expect_sound_loops(&vec);
    EXPECT_NEAR(total_area(&vec), total_area(&shape), 1e-4);
    EXPECT_EQ(0, loops_clear(&vec));
    EXPECT_EQ(0, loops_clear(&shape));
}

TEST(VectorOffset, StepsOfAFewMicrometresLeaveNoExtraCircle) {
    loop_t hole = traced_loop({
        L(200.878000000, -125.248000000, 200.864000000, -125.246000000),
        L(200.864000000, -125.246000000, 200.856000000, -125.244000000),
        L(200.856000000, -125.244000000, 200.726000000, -125.206000000),
        L(200.726000000, -125.206000000, 200.720000000, -125.204000000),
        L(200.720000000, -125.204000000, 200.712000000, -125.200000000),
        L(200.712000000, -125.200000000, 200.706000000, -125.198000000),
        L(200.706000000, -125.198000000, 200.587860000, -125.127590000),
        L(200.587860000, -125.127590000, 200.573170000, -125.116190000),
        L(200.573170000, -125.116190000, 200.474810000, -125.017830000),
        L(200.474810000, -125.017830000, 200.463410000, -125.003140000),
        L(200.463410000, -125.003140000, 200.392600000, -124.883410000),
        L(200.392600000, -124.883410000, 200.385210000, -124.866340000),
        L(200.385210000, -124.866340000, 200.345910000, -124.731070000),
        L(200.345910000, -124.731070000, 200.343190000, -124.716170000),
        L(200.343190000, -124.716170000, 200.341230000, -124.691240000),
        L(200.341230000, -124.691240000, 200.341000000, -124.685410000),
        L(200.341000000, -124.685410000, 200.341000000, -124.591620000),
        L(200.341000000, -124.591620000, 200.344396302, -124.578951384),
        A(200.344396302, -124.578951384, 200.416000000, -124.596000000, 200.425703792, -124.396353300, 1),
        L(200.416000000, -124.596000000, 200.722000000, -124.596000000),
        L(200.722000000, -124.596000000, 200.722000000, -124.625250000),
        A(200.722000000, -124.625250000, 200.948000000, -124.868000000, 200.965573866, -124.625060865, 1),
        L(200.948000000, -124.868000000, 201.232000000, -124.868000000),
        L(201.232000000, -124.868000000, 201.231500000, -125.230380000),
        L(201.231500000, -125.230380000, 201.227360000, -125.245850000),
        L(201.227360000, -125.245850000, 201.220000000, -125.248000000),
        L(201.220000000, -125.248000000, 201.220000000, -125.250000000),
        L(201.220000000, -125.250000000, 200.878000000, -125.250000000),
        L(200.878000000, -125.250000000, 200.878000000, -125.248000000),
    });
    expect_the_loop_of_the_shape_offset(&hole);
    EXPECT_EQ(0, loop_clear(&hole));
}

// A small traced hole of the front layer whose sides step by 2 micrometres: inside its concave
// corners the offsets of the steps run past each other and the repaired raw loop holds three
// slivers that turn like the offset; they lie within the distance of the hole's edge and are
// no part of the offset.
TEST(VectorOffset, SliversInsideConcaveStepsAreDropped) {
    loop_t hole = traced_loop({
        L(110.570, -99.852, 110.514, -99.824),
        L(110.514, -99.824, 110.488, -99.798),
        L(110.488, -99.798, 110.486, -99.798),
        L(110.486, -99.798, 110.454, -99.734),
        L(110.454, -99.734, 110.452, -99.730),
        L(110.452, -99.730, 110.410, -99.564),
        L(110.410, -99.564, 110.410, -99.348),
        L(110.410, -99.348, 110.410, -99.346),
        L(110.410, -99.346, 110.450, -99.184),
        L(110.450, -99.184, 110.450, -99.182),
        L(110.450, -99.182, 110.486, -99.110),
        L(110.486, -99.110, 110.486, -99.108),
        L(110.486, -99.108, 110.512, -99.082),
        L(110.512, -99.082, 110.568, -99.054),
        L(110.568, -99.054, 110.568, -99.052),
        L(110.568, -99.052, 110.622, -99.052),
        L(110.622, -99.052, 110.622, -99.054),
        L(110.622, -99.054, 110.674, -99.080),
        L(110.674, -99.080, 110.676, -99.080),
        L(110.676, -99.080, 110.702, -99.106),
        L(110.702, -99.106, 110.704, -99.106),
        L(110.704, -99.106, 110.738, -99.174),
        L(110.738, -99.174, 110.780, -99.338),
        L(110.780, -99.338, 110.780900699, -99.559316003),
        L(110.780900699, -99.559316003, 110.740, -99.722),
        L(110.740, -99.722, 110.740, -99.724),
        L(110.740, -99.724, 110.704, -99.796),
        L(110.704, -99.796, 110.704, -99.798),
        L(110.704, -99.798, 110.682, -99.820),
        L(110.682, -99.820, 110.680, -99.822),
        L(110.680, -99.822, 110.620, -99.852),
        L(110.620, -99.852, 110.620, -99.854),
        L(110.620, -99.854, 110.570, -99.854),
        L(110.570, -99.854, 110.570, -99.852),
    });
    expect_the_loop_of_the_shape_offset(&hole);
    EXPECT_EQ(0, loop_clear(&hole));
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
