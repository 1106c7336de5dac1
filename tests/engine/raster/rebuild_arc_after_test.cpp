#include "engine/raster/rebuild_arc_after.h"

#include "engine/base/status.h"
#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Bit for bit: the measurer's lengths must decide every comparison of the rebuild as before.
void expect_same_bits(double a, double b) {
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << a << " against " << b;
}

// The measurer's length and the last status it leaves against geo_length_after's of a fresh
// status, the measurer having been asked of the points before p on the same arc.
void expect_as_before(rbld_arc_after* measure, arc_t* arc, pt_t p) {
    err_clear();
    const double got = measure->after(p);
    const int32_t got_status = err_last();
    err_clear();
    const double want = geo_length_after(ELEM_ARC, arc, p);
    EXPECT_EQ(got_status, err_last());
    expect_same_bits(got, want);
}

// Point after point on one arc (its end's record kept between them): either side of the ends'
// match, points at and near the centre, an end within the axis rule of the centre, a closed
// arc, both ways and a bad way.
TEST(RebuildArcAfter, GivesGeoLengthAfterBitForBit) {
    arc_t ccw{}, cw{}, wide{}, closed{}, bad_way{}, end_at_centre{}, start_at_centre{};
    ASSERT_EQ(0, arc_make({3, 0}, {0, 3}, {0, 0}, 1, &ccw));
    ASSERT_EQ(0, arc_make({3, 0}, {0, -3}, {0, 0}, -1, &cw));
    ASSERT_EQ(0, arc_make({2, 0}, {0, -2}, {0, 0}, 1, &wide)); // three quarters round
    ASSERT_EQ(0, arc_make({0, 3}, {0, 3}, {0, 0}, -1, &closed));
    bad_way = ccw;
    bad_way.dir = 0; // its parts fail to be made (and raise) and stand for their chords
    end_at_centre = ccw;
    end_at_centre.end = {-4e-7, 4e-7}; // within the axis rule of the centre
    start_at_centre = ccw;
    start_at_centre.start = {4e-7, -4e-7};
    const double inside = 0.9e-6, outside = 1.1e-6; // either side of the match and axis bounds
    const std::vector<pt_t> points = {
        {3, 0},       {3 + inside, 0},  {3 + outside, 0}, {0, 3},           {inside, 3},
        {outside, 3}, {0, 3 - outside}, {2.1, 2.1},       {2.9991, 0.08},   {2.9, -0.7},
        {2.1, -2.1},  {-2, 0.01},       {0, 0},           {inside, inside}, {outside, 0},
        {0, outside}, {-outside, 0.3},  {-3, 0},          {0, -3},          {1e-3, 2.5},
        {0, 3},       {2.1, 2.1}, // asked again after the end's record is kept
    };
    for (arc_t* arc : {&ccw, &cw, &wide, &closed, &bad_way, &end_at_centre, &start_at_centre}) {
        rbld_arc_after measure(ELEM_ARC, *arc);
        for (pt_t p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            expect_as_before(&measure, arc, p);
        }
    }
    err_clear();
}

// Random arcs of radii 1e-5 to 1e3 (ends near an axis, a hair apart, near a whole turn) and
// points about their circles, each arc's measurer kept over its points.
TEST(RebuildArcAfter, RandomArcsAndPointsBitForBit) {
    std::mt19937_64 gen(20270102);
    std::uniform_real_distribution<double> coord(-50.0, 50.0);
    std::uniform_real_distribution<double> turn(0.0, 6.283185307179586);
    std::uniform_real_distribution<double> off(-0.05, 0.05);
    std::uniform_real_distribution<double> decade(-5.0, 3.0);
    std::uniform_int_distribution<int> shape(0, 3);
    constexpr int ARCS = 4000;
    constexpr int POINTS_EACH = 6;
    constexpr double HAIR = 1e-9;
    for (int i = 0; i < ARCS; ++i) {
        const pt_t c = {coord(gen), coord(gen)};
        const double r = std::pow(10.0, decade(gen));
        double s = turn(gen), e = turn(gen);
        // The start on the axis, ends a hair apart, nearly a whole turn, or anywhere.
        const int form = shape(gen);
        if (form == 0)
            s = 0.0;
        else if (form == 1)
            e = s + HAIR;
        else if (form == 2)
            e = s - HAIR;
        arc_t arc{};
        ASSERT_EQ(0, arc_make({c.x + r * std::cos(s), c.y + r * std::sin(s)},
                              {c.x + r * std::cos(e), c.y + r * std::sin(e)}, c,
                              i % 2 == 0 ? 1 : -1, &arc));
        rbld_arc_after measure(ELEM_ARC, arc);
        for (int k = 0; k < POINTS_EACH; ++k) {
            const double t = k == 0 ? e + HAIR : turn(gen), rr = r + off(gen) * r;
            const pt_t p = {c.x + rr * std::cos(t), c.y + rr * std::sin(t)};
            expect_as_before(&measure, &arc, p);
        }
    }
    err_clear();
}

} // namespace
