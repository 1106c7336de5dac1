#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/kernel/length_at.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace {

// Bit for bit: the one-sided lengths must decide every comparison as the two-sided one does.
void expect_same_bits(double a, double b) {
    EXPECT_EQ(0, std::memcmp(&a, &b, sizeof a)) << a << " against " << b;
}

struct side_case_t {
    const char* name;
    uint32_t flags;
    void* data;
    pt_t p;
};

TEST(GeoLengthSide, EachSideIsTheTwoSidedValue) {
    line_t line{{1, 2}, {7.5, -3}};
    arc_t ccw{}, cw{}, wide{}, bad_dir{};
    ASSERT_EQ(0, arc_make({3, 0}, {0, 3}, {0, 0}, 1, &ccw));
    ASSERT_EQ(0, arc_make({3, 0}, {0, -3}, {0, 0}, -1, &cw));
    ASSERT_EQ(0, arc_make({2, 0}, {0, -2}, {0, 0}, 1, &wide)); // three quarters round
    bad_dir = ccw;
    bad_dir.dir = 0; // its parts fail to be made and stand for their chords
    circle_t circle{1, {0, 0}, 2.0};
    const std::vector<side_case_t> cases = {
        {"line, inside", ELEM_LINE, &line, {4, -0.5}},
        {"line, marked", ELEM_LINE | 0x200000, &line, {2, 1}},
        {"line, at its start", ELEM_LINE, &line, {1, 2}},
        {"line, within 1e-6 of its end", ELEM_LINE, &line, {7.5 + 4e-7, -3}},
        {"line, beyond its end", ELEM_LINE, &line, {9, -4}},
        {"arc ccw, middle", ELEM_ARC, &ccw, {2.1213203435596424, 2.1213203435596424}},
        {"arc ccw, a cell off its circle", ELEM_ARC, &ccw, {2.9991, 0.08}},
        {"arc ccw, at its end", ELEM_ARC, &ccw, {0, 3}},
        {"arc ccw, before its start", ELEM_ARC, &ccw, {2.9, -0.7}},
        {"arc cw, middle", ELEM_ARC, &cw, {2.1, -2.1}},
        {"arc three quarters, far side", ELEM_ARC, &wide, {-2, 0.01}},
        {"arc, at its centre", ELEM_ARC, &ccw, {0, 0}},
        {"arc with a bad direction", ELEM_ARC, &bad_dir, {2, 2}},
        {"circle", ELEM_CIRCLE, &circle, {0, -2}},
    };
    for (const side_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        double before = 0, after = 0;
        geo_length_at(c.flags, c.data, c.p, &before, &after);
        expect_same_bits(geo_length_before(c.flags, c.data, c.p), before);
        expect_same_bits(geo_length_after(c.flags, c.data, c.p), after);
        // A line's inline sides, which the contour rebuild asks directly, are the same values.
        if (elem_kind(c.flags) == ELEM_LINE) {
            const line_t& l = *static_cast<const line_t*>(c.data);
            expect_same_bits(line_length_side(l, c.p, true), before);
            expect_same_bits(line_length_side(l, c.p, false), after);
        }
    }
}

TEST(ArcMakeEnds, GivesArcMakesRecordButTheMiddle) {
    struct ends_case_t {
        pt_t start, end, centre;
        int32_t dir;
    };
    const std::vector<ends_case_t> cases = {
        {{3, 0}, {0, 3}, {0, 0}, 1},     {{3, 0}, {0, 3}, {0, 0}, -1},
        {{1, 1}, {1, 1}, {0, 0}, 1},     // closed
        {{3, 0}, {0, 2.999}, {0, 0}, 1}, // ends at two distances
        {{0, 0}, {1, 0}, {0, 0}, 1},     // an end at the centre
        {{1, 0}, {0, 1}, {0, 0}, 2},     // a bad direction
    };
    for (const ends_case_t& c : cases) {
        arc_t whole{}, ends{};
        const int32_t st = arc_make(c.start, c.end, c.centre, c.dir, &whole);
        EXPECT_EQ(st, arc_make_ends(c.start, c.end, c.centre, c.dir, &ends));
        EXPECT_EQ(ends.mid.x, ends.start.x);
        EXPECT_EQ(ends.mid.y, ends.start.y);
        const double got[] = {ends.start.x, ends.start.y,     ends.end.x,
                              ends.end.y,   ends.centre.x,    ends.centre.y,
                              ends.radius,  ends.start_angle, ends.end_angle};
        const double want[] = {whole.start.x, whole.start.y,     whole.end.x,
                               whole.end.y,   whole.centre.x,    whole.centre.y,
                               whole.radius,  whole.start_angle, whole.end_angle};
        for (size_t i = 0; i < sizeof got / sizeof got[0]; ++i)
            expect_same_bits(got[i], want[i]);
        EXPECT_EQ(ends.dir, whole.dir);
    }
}

// A side measurer's length of p and the last status it leaves, against geo_length_before's or
// geo_length_after's of a fresh status, the measurer having been asked of the points before p
// on the same arc.
template <bool Before>
void expect_as_one_side(arc_side_measurer<Before>* measure, arc_t* arc, pt_t p) {
    err_clear();
    const double got = measure->length(p);
    const int32_t got_status = err_last();
    err_clear();
    const double want =
        Before ? geo_length_before(ELEM_ARC, arc, p) : geo_length_after(ELEM_ARC, arc, p);
    EXPECT_EQ(got_status, err_last());
    expect_same_bits(got, want);
}

// Point after point on one arc (its shared end's record kept between them), on both sides:
// either side of the ends' match, points at and near the centre, a start or an end within the
// axis rule of the centre, a closed arc, both ways and a bad way.
TEST(ArcSideMeasurer, GivesGeoLengthBeforeAndAfterBitForBit) {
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
        {0, 3},       {2.1, 2.1}, // asked again after the shared end's record is kept
    };
    for (arc_t* arc : {&ccw, &cw, &wide, &closed, &bad_way, &end_at_centre, &start_at_centre}) {
        arc_before_measurer before(*arc);
        arc_after_measurer after(*arc);
        for (pt_t p : points) {
            SCOPED_TRACE(testing::Message() << p.x << ", " << p.y);
            expect_as_one_side(&before, arc, p);
            expect_as_one_side(&after, arc, p);
        }
    }
    err_clear();
}

// Random arcs of radii 1e-5 to 1e3 (a start on the axis, ends a hair apart, nearly a whole turn)
// and points about their circles, each arc's measurers kept over its points.
TEST(ArcSideMeasurer, RandomArcsAndPointsBitForBit) {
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
        arc_before_measurer before(arc);
        arc_after_measurer after(arc);
        for (int k = 0; k < POINTS_EACH; ++k) {
            // The first point a hair past the end, then anywhere about the circle.
            const double t = k == 0 ? e + HAIR : turn(gen), rr = r + off(gen) * r;
            const pt_t p = {c.x + rr * std::cos(t), c.y + rr * std::sin(t)};
            expect_as_one_side(&before, &arc, p);
            expect_as_one_side(&after, &arc, p);
        }
    }
    err_clear();
}

} // namespace
