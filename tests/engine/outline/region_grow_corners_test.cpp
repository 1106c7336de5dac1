// The corners of a region grown by a round pen, on the grown cycle itself (no raster): a concave
// corner whose two moved lines cross on both is cut at that crossing and has no join; a convex
// corner keeps its join; a concave corner whose crossing lies past a short neighbour's middle or
// end keeps its join and every moved line whole; and a star grown with all its valleys cut is one
// simple loop whose area is the exact grown area.
#include "engine/outline/region_grow.h"

#include "engine/kernel/intersection_dispatch.h"
#include "tests/engine/outline/region_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr double D = 0.2;     // the pen's radius
constexpr double AT = 1e-9;   // mm: a point on its place
constexpr double SIDE = 10.0; // mm: the notch's sides, long enough for every turn's crossing
constexpr double DEPTH = 5.0; // mm: the body below the notch
constexpr double DEG = M_PI / 180;

std::vector<rgrow_piece_t> grow(const RegionShape& shape) {
    const std::vector<const elem_t*> elems = shape.list();
    std::vector<rgrow_piece_t> cycle;
    EXPECT_TRUE(rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), D, &cycle));
    return cycle;
}

bool near(pt_t a, pt_t b, double tol = AT) {
    return std::hypot(a.x - b.x, a.y - b.y) < tol;
}

pt_t piece_start(const rgrow_piece_t& p) {
    return p.kind == ELEM_ARC ? p.arc.start : p.line.start;
}

pt_t piece_end(const rgrow_piece_t& p) {
    return p.kind == ELEM_ARC ? p.arc.end : p.line.end;
}

double cross(pt_t a, pt_t b) {
    return a.x * b.y - a.y * b.x;
}

pt_t along(pt_t from, pt_t to) {
    return {to.x - from.x, to.y - from.y};
}

// How many join arcs the cycle has around the point.
int32_t joins_around(const std::vector<rgrow_piece_t>& cycle, pt_t vertex) {
    int32_t joins = 0;
    for (const rgrow_piece_t& p : cycle)
        joins += p.kind == ELEM_ARC && near(p.arc.centre, vertex);
    return joins;
}

// A body with a notch at the origin opening upwards, the loop turning there by `turn` against
// itself: its sides come down to the origin and go up again, SIDE long, then down the body's
// sides to its bottom, DEPTH below.
std::vector<pt_t> notch(double turn_degrees, bool clockwise) {
    const double half = (180 - turn_degrees) / 2 * DEG; // each side's angle off the upright
    const double x = SIDE * std::sin(half), y = SIDE * std::cos(half);
    std::vector<pt_t> pts{{-x, y}, {0, 0}, {x, y}, {x, -DEPTH}, {-x, -DEPTH}}; // clockwise
    if (!clockwise)
        pts = {pts.rbegin(), pts.rend()};
    return pts;
}

struct TurnCase {
    double turn; // degrees
    bool clockwise;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.turn << " degrees " << (c.clockwise ? "cw" : "ccw");
}

std::string turn_name(const ::testing::TestParamInfo<TurnCase>& info) {
    return "turn" + std::to_string(static_cast<int>(info.param.turn)) +
           (info.param.clockwise ? "_cw" : "_ccw");
}

class ConcaveCorner : public ::testing::TestWithParam<TurnCase> {};

// The two moved sides meet at their crossing, on the notch's bisector d / sin(half) up, one
// ending and the next starting there, each along its own side; nothing joins them around the
// vertex.
TEST_P(ConcaveCorner, IsCutAtTheMovedLinesCrossingWithoutAJoin) {
    const std::vector<pt_t> pts = notch(GetParam().turn, GetParam().clockwise);
    RegionShape shape;
    shape.poly(pts);
    const std::vector<rgrow_piece_t> cycle = grow(shape);
    const double half = (180 - GetParam().turn) / 2 * DEG;
    const pt_t crossing{0, D / std::sin(half)};
    const pt_t vertex{0, 0};

    EXPECT_EQ(joins_around(cycle, vertex), 0);
    int32_t corners = 0;
    for (size_t i = 0; i < cycle.size(); ++i) {
        const rgrow_piece_t& in = cycle[i];
        const rgrow_piece_t& out = cycle[(i + 1) % cycle.size()];
        if (!(in.kind == ELEM_LINE && near(in.line.end, crossing)))
            continue;
        ++corners;
        ASSERT_EQ(out.kind, ELEM_LINE);
        EXPECT_TRUE(near(out.line.start, crossing));
        // Each along its side of the notch: the one coming down to the vertex, the one leaving.
        const size_t v = GetParam().clockwise ? 1 : 3;
        const pt_t side_in = along(pts[v - 1], pts[v]), side_out = along(pts[v], pts[v + 1]);
        EXPECT_NEAR(cross(along(in.line.start, in.line.end), side_in), 0, AT);
        EXPECT_NEAR(cross(along(out.line.start, out.line.end), side_out), 0, AT);
    }
    EXPECT_EQ(corners, 1);
}

// The body's four convex corners keep their joins, one arc around each, and nothing else is
// added: five moved sides and four joins.
TEST_P(ConcaveCorner, LeavesTheConvexCornersTheirJoins) {
    const std::vector<pt_t> pts = notch(GetParam().turn, GetParam().clockwise);
    RegionShape shape;
    shape.poly(pts);
    const std::vector<rgrow_piece_t> cycle = grow(shape);
    for (const pt_t& p : pts) {
        const bool at_notch = p.x == 0 && p.y == 0;
        EXPECT_EQ(joins_around(cycle, p), at_notch ? 0 : 1) << p.x << ", " << p.y;
    }
    EXPECT_EQ(cycle.size(), 9U);
}

INSTANTIATE_TEST_SUITE_P(Turns, ConcaveCorner,
                         ::testing::Values(TurnCase{5, false}, TurnCase{5, true},
                                           TurnCase{10, false}, TurnCase{10, true},
                                           TurnCase{20, false}, TurnCase{20, true},
                                           TurnCase{45, false}, TurnCase{45, true},
                                           TurnCase{90, false}, TurnCase{90, true},
                                           TurnCase{120, false}, TurnCase{120, true},
                                           TurnCase{150, false}, TurnCase{150, true},
                                           TurnCase{170, false}, TurnCase{170, true}),
                         turn_name);

struct ShortCase {
    const char* name;
    double step; // the short side after the concave corner at (1, 1)
    bool cut;
};

void PrintTo(const ShortCase& c, std::ostream* os) {
    *os << c.name;
}

class ShortNeighbour : public ::testing::TestWithParam<ShortCase> {};

// An L whose concave corner at (1, 1) turns up a step of the given length; the moved lines cross
// at (1 + d, 1 + d), d up the step's moved line. Past the step's middle or its end, a cut there
// would take more than the corner's loop (the step's moved line, the join after it): the join
// stays and every moved line keeps its ends.
TEST_P(ShortNeighbour, KeepsTheJoinWhereTheCrossingLiesPastTheMiddle) {
    const double s = GetParam().step;
    RegionShape shape;
    shape.poly({{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 1 + s}, {0, 1 + s}});
    const std::vector<rgrow_piece_t> cycle = grow(shape);
    const pt_t crossing{1 + D, 1 + D};
    const pt_t step_start{1 + D, 1}, step_end{1 + D, 1 + s};
    EXPECT_EQ(joins_around(cycle, {1, 1}), GetParam().cut ? 0 : 1);
    int32_t steps = 0;
    for (const rgrow_piece_t& p : cycle) {
        if (p.kind != ELEM_LINE || !near(p.line.end, step_end))
            continue;
        ++steps;
        EXPECT_TRUE(near(p.line.start, GetParam().cut ? crossing : step_start))
            << p.line.start.x << ", " << p.line.start.y;
    }
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(cycle.size(), GetParam().cut ? 11U : 12U);
}

INSTANTIATE_TEST_SUITE_P(Steps, ShortNeighbour,
                         ::testing::Values(ShortCase{"past_its_end", 0.15, false},
                                           ShortCase{"past_its_middle", 0.3, false},
                                           ShortCase{"in_its_first_half", 0.5, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The signed area the cycle encloses, each point counted by its winding: lines by their chords,
// arcs by the chord and the sector's sweep about the centre.
double cycle_area(const std::vector<rgrow_piece_t>& cycle) {
    double twice = 0;
    for (const rgrow_piece_t& p : cycle) {
        const pt_t a = piece_start(p), b = piece_end(p);
        if (p.kind != ELEM_ARC) {
            twice += cross(a, b);
            continue;
        }
        const pt_t c = p.arc.centre;
        const pt_t ca = along(c, a), cb = along(c, b);
        double sweep = std::atan2(cross(ca, cb), ca.x * cb.x + ca.y * cb.y);
        if (p.arc.dir > 0 && sweep < 0)
            sweep += 2 * M_PI;
        if (p.arc.dir < 0 && sweep > 0)
            sweep -= 2 * M_PI;
        twice += cross(c, along(a, b)) + p.arc.radius * p.arc.radius * sweep;
    }
    return twice / 2;
}

// A star of 12 spikes whose valleys turn by 45 degrees: the region grown by d is bounded by the
// moved sides between the valleys' crossings and the peaks' arcs. Its area is
// A + P d + d^2 (sum of the peaks' turns / 2 - sum over valleys of tan(turn / 2)).
std::vector<pt_t> star(bool clockwise, double* exact_grown) {
    constexpr int32_t SPIKES = 12;
    constexpr double OUTER = 8, INNER = 5;
    std::vector<pt_t> pts;
    for (int32_t k = 0; k < 2 * SPIKES; ++k) {
        const double a = (clockwise ? -1 : 1) * M_PI * k / SPIKES;
        const double r = k % 2 ? INNER : OUTER;
        pts.push_back({r * std::cos(a), r * std::sin(a)});
    }
    double area2 = 0, perimeter = 0, convex = 0, concave = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        const pt_t a = pts[(i + pts.size() - 1) % pts.size()], b = pts[i],
                   c = pts[(i + 1) % pts.size()];
        area2 += cross(a, b);
        perimeter += std::hypot(b.x - a.x, b.y - a.y);
        const pt_t in = along(a, b), out = along(b, c);
        const double turn =
            (clockwise ? -1 : 1) * std::atan2(cross(in, out), in.x * out.x + in.y * out.y);
        if (turn > 0)
            convex += turn / 2;
        else
            concave += std::tan(-turn / 2);
    }
    *exact_grown = std::fabs(area2) / 2 + perimeter * D + D * D * (convex - concave);
    return pts;
}

class GrownStar : public ::testing::TestWithParam<bool> {};

// Every valley cut, every peak joined; no two pieces meet but neighbours at their shared end,
// so the cycle is simple and encloses exactly the grown area (a loop left at a valley would
// count its points twice).
TEST_P(GrownStar, IsOneSimpleLoopOfTheExactGrownArea) {
    double exact = 0;
    const std::vector<pt_t> pts = star(GetParam(), &exact);
    RegionShape shape;
    shape.poly(pts);
    const std::vector<rgrow_piece_t> cycle = grow(shape);
    ASSERT_EQ(cycle.size(), 3 * pts.size() / 2); // a moved side each, a join at each peak

    for (size_t i = 0; i < cycle.size(); ++i) {
        for (size_t j = i + 1; j < cycle.size(); ++j) {
            rgrow_piece_t a = cycle[i], b = cycle[j];
            const elem_t ea = a.elem(), eb = b.elem();
            int32_t count = 0;
            pt_t met[2];
            ASSERT_EQ(0, qvsct_points(ea.flags, ea.data, eb.flags, eb.data, &count, met));
            const bool next = j == i + 1, last_first = i == 0 && j == cycle.size() - 1;
            const pt_t shared = last_first ? piece_start(a) : piece_end(a);
            for (int32_t k = 0; k < count; ++k)
                EXPECT_TRUE((next || last_first) && near(met[k], shared, 1e-7))
                    << "pieces " << i << " and " << j << " meet at " << met[k].x << ", "
                    << met[k].y;
        }
    }
    const double area = std::fabs(cycle_area(cycle));
    EXPECT_NEAR(area, exact, 1e-9 * exact) << area - exact;
}

INSTANTIATE_TEST_SUITE_P(Orientations, GrownStar, ::testing::Values(false, true),
                         [](const auto& info) { return std::string(info.param ? "cw" : "ccw"); });

} // namespace
