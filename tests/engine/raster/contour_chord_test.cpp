// The rebuild's chord test (rbld_chord_test): when an arc piece from a to b is drawn as its
// chord, on a table of quarter arcs either way round, with the traced points at, near and past
// the arc's ends.
#include "engine/raster/contour_rebuild.h"

#include "engine/element/arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The traced points' distance from the arc that still counts as on an end.
constexpr double CELL = 0.05;

pt_t at(double angle) {
    return {std::cos(angle), std::sin(angle)};
}

struct chord_case_t {
    const char* name;
    int32_t dir; // 1: the quarter from (1, 0) to (0, 1); -1: back from (0, 1) to (1, 0)
    pt_t a;
    pt_t b;
    double t;
    int32_t want;
};

TEST(ContourChordTest, ArcPiecesAgainstTheirChords) {
    const double quarter = std::acos(-1.0) / 2;
    const chord_case_t cases[] = {
        {"the ends coincide", 1, at(0.5), at(0.5), 0.01, 1},
        {"b before a", 1, at(1.2), at(0.6), 0.01, 1},
        {"b before a, clockwise", -1, at(0.5), at(1.0), 0.01, 1},
        {"a after b, clockwise", -1, at(1.0), at(0.5), 0.01, 0},
        {"the whole arc, farther apart than t", 1, at(0), at(quarter), 0.1, 0},
        {"a short piece near its chord", 1, at(0.5), at(0.7), 1.0, 1},
        {"a near the end, b on it", 1, at(quarter - 0.02), at(quarter), 1.0, 1},
        {"both near the start: a counts as the start, b goes the long way", 1, at(0.02), at(0.01),
         1.0, 0},
        {"a near the start, b before the start, off the arc", 1, at(0.03), at(-0.3), 1.0, 0},
        {"a near the start, b near the end", 1, at(0.01), at(quarter - 0.01), 0.1, 0},
    };
    for (const chord_case_t& c : cases) {
        arc_t arc{};
        const pt_t first = c.dir == 1 ? pt_t{1, 0} : pt_t{0, 1};
        const pt_t last = c.dir == 1 ? pt_t{0, 1} : pt_t{1, 0};
        ASSERT_EQ(arc_make(first, last, {0, 0}, c.dir, &arc), 0) << c.name;
        const elem_t e{ELEM_ARC, &arc};
        EXPECT_EQ(rbld_chord_test(&e, c.a, c.b, c.t, CELL), c.want) << c.name;
    }
}

TEST(ContourChordTest, OnlyArcsAreAsked) {
    line_t line{{0, 0}, {1, 0}};
    const elem_t e{ELEM_LINE, &line};
    EXPECT_EQ(rbld_chord_test(&e, {0, 0}, {0, 0}, 1.0, CELL), 0);
}

} // namespace
