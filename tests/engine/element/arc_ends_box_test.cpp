// An arc's box from its ends and centre (arc_ends_box.h) against the box of the arc that
// arc_make_ends makes (arc_box): the same status and the same sides bit for bit, on a table of
// the cases the angles' tolerances decide (ends on the axes and within 1e-6 of them, near an
// axis, in one quadrant, on the centre, radially apart on one axis, whole turns, either
// direction and a bad one) and on many random arcs on the micrometre grid, as the compact
// paths hold them.
#include "engine/element/arc_ends_box.h"

#include "engine/element/arc.h"
#include "engine/element/elem_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <ostream>
#include <random>

namespace {

struct ends_case_t {
    const char* name;
    pt_t start;
    pt_t end;
    pt_t centre;
};

void expect_as_arc_box(pt_t s, pt_t e, pt_t c, int32_t dir, const char* name) {
    arc_t arc{};
    (void)arc_make_ends(s, e, c, dir, &arc); // a failed arc stays a chord (radius -1)
    box_t want{};
    const int32_t want_status = arc_box(arc, &want);
    box_t got{};
    const int32_t status = arc_ends_box(s, e, c, dir, &got);
    EXPECT_EQ(status, want_status) << name << ", direction " << dir;
    EXPECT_EQ(std::memcmp(&got, &want, sizeof got), 0)
        << name << ", direction " << dir << ": " << got.xmin << " " << got.ymin << " " << got.xmax
        << " " << got.ymax << " against " << want.xmin << " " << want.ymin << " " << want.xmax
        << " " << want.ymax;
}

TEST(ArcEndsBox, TheArcsBoxWhereTheAnglesTolerancesDecide) {
    const pt_t c{1, 2};
    const ends_case_t cases[] = {
        {"a quarter from the x axis to the y axis", {2, 2}, {1, 3}, c},
        {"a quarter from the y axis to the back of the x axis", {1, 3}, {0, 2}, c},
        {"a half across the bottom", {0, 2}, {2, 2}, c},
        {"three quarters", {2, 2}, {1, 1}, c},
        {"a whole turn on an axis", {2, 2}, {2, 2}, c},
        {"a whole turn inside a quadrant", {1.6, 2.8}, {1.6, 2.8}, c},
        {"a whole turn's ends within the tolerance", {2, 2}, {2 + 5e-7, 2 - 5e-7}, c},
        {"ends apart on one axis", {2, 2}, {2.5, 2}, c},
        {"ends in one quadrant", {1.6, 2.8}, {1.8, 2.6}, c},
        {"ends in quadrants apart", {1.6, 2.8}, {0.4, 1.2}, c},
        {"an end inside, an end on an axis", {1.6, 2.8}, {0, 2}, c},
        {"an end within the tolerance of an axis", {2, 2 + 9e-7}, {1, 3}, c},
        {"an end just off an axis", {2, 2 + 1.1e-6}, {1, 3}, c},
        {"an end near an axis in angle", {3, 2 + 1.5e-5}, {1, 3}, c},
        {"an end just beyond the nearness", {3, 2 + 2.1e-5}, {1, 3}, c},
        {"an end just below the x axis", {2, 2 - 1.1e-6}, {1, 3}, c},
        {"an end below the x axis in the last quadrant", {1.8, 1.4}, {1, 3}, c},
        {"an end on the centre", {1, 2}, {1, 3}, c},
        {"an end within the tolerance of the centre", {1 + 5e-7, 2 - 5e-7}, {1, 3}, c},
        {"a tiny quarter", {1 + 2e-6, 2}, {1, 2 + 2e-6}, c},
        {"a large arc", {1001, 2}, {-999, 2.001}, c},
        {"ends off the circle", {2.001, 2}, {1, 2.999}, c},
        {"a centre at the origin", {1, 0}, {0, -1}, {0, 0}},
        // Off the axis by more than the tolerance, less than 1e-6 from angle 0 in angle: the
        // sweep's end there counts as the whole turn's.
        {"an end within 1e-6 of angle 0",
         {1, 4},
         {1 + 2 * std::cos(7.5e-7), 2 + 2 * std::sin(7.5e-7)},
         c},
        {"an end within 1e-6 below angle 0",
         {1, 0},
         {1 + 2 * std::cos(-7.5e-7), 2 + 2 * std::sin(-7.5e-7)},
         c},
    };
    for (const ends_case_t& k : cases)
        for (const int32_t dir : {1, -1, 0}) {
            expect_as_arc_box(k.start, k.end, k.centre, dir, k.name);
            expect_as_arc_box(k.end, k.start, k.centre, dir, k.name);
        }
}

// Centres and ends on the micrometre grid (the integers of a compact path over 1e6), radii from
// a few micrometres to tens of millimetres, ends rounded off the circle, often on an axis
// through the centre (rounded pads' corners, tracks' ends).
TEST(ArcEndsBox, TheArcsBoxOnRandomArcsOfTheGrid) {
    std::mt19937_64 random(20270105);
    std::uniform_int_distribution<int32_t> coordinate(-50000000, 150000000);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int32_t> axis(0, 3);
    auto real = [](int64_t v) { return static_cast<double>(v) / 1e6; };
    for (int k = 0; k < 200000; ++k) {
        const int64_t cx = coordinate(random);
        const int64_t cy = coordinate(random);
        const double r = k % 7 == 0 ? 5.0 + 50.0 * unit(random) : 20000000.0 * unit(random) + 3;
        auto end_at = [&](bool on_axis) {
            const double a = on_axis ? axis(random) * 1.5707963267948966 : 6.283185307179586 * unit(random);
            return pt_t{real(cx + std::llround(r * std::cos(a))), real(cy + std::llround(r * std::sin(a)))};
        };
        const pt_t s = end_at(k % 3 == 0);
        const pt_t e = k % 11 == 0 ? s : end_at(k % 4 == 0);
        expect_as_arc_box(s, e, {real(cx), real(cy)}, k % 2 == 0 ? 1 : -1, "random");
    }
}

} // namespace
