// The rebuild's corner of two line pieces taken at their lines' crossing (rebuild_line_corner.h):
// a table of corners taken and refused (on the segments or within a cell of an end, within the
// reach of the traced ends that widens as the turn sharpens, up to its cap, neither piece turned
// round, a concave corner's path no more than a cell inside the traced join and its traced ends
// within a cell of the new path), the reach's cap in millimetres on a coarse grid, and many random
// corners of either turn about the crossing, on a fine grid and a coarse one, against the rule
// stated with lengths, square roots and divisions.
#include "engine/raster/rebuild_line_corner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

namespace {

constexpr double CELL = 0.001;
constexpr double PI = 3.14159265358979323846;
// Far below a cell, far above the roundings of a crossing at a board's scale.
constexpr double AT_CROSSING = 1e-12;

// Two lines through the crossing x, q arriving from `turn_deg` before n's direction, each
// traced to within `q_gap` / `n_gap` cells of x (negative: past it), the lines' far ends 3 mm
// off, their near ends `q_over` / `n_over` cells past x (negative: short of it).
struct corner_case_t {
    const char* name;
    double turn_deg;
    double q_gap;
    double n_gap;
    double q_over;
    double n_over;
    bool taken;
};

constexpr pt_t CROSSING{12.3456789, -4.5678901};
constexpr double N_HEADING = 0.4321; // radians: no line along an axis of the grid
constexpr double FAR = 3.0;          // mm from the crossing to a line's far end

pt_t along(double heading, double mm) {
    return {CROSSING.x + mm * std::cos(heading), CROSSING.y + mm * std::sin(heading)};
}

struct corner_lines_t {
    line_t q, n;
    pt_t q_start, q_end, n_start, n_end;
};

// A turn above 0 is counter-clockwise: the corner convex, the region the rings keep on their
// left inside its angle; below 0 concave, the clearance's wedge inside it.
corner_lines_t make_corner(const corner_case_t& c, double cell = CELL) {
    const double q_heading = N_HEADING - c.turn_deg * PI / 180;
    corner_lines_t k{};
    // q runs towards the crossing along q_heading, n away from it along N_HEADING.
    k.q = {along(q_heading, -FAR), along(q_heading, c.q_over * cell)};
    k.n = {along(N_HEADING, -c.n_over * cell), along(N_HEADING, FAR)};
    k.q_start = along(q_heading, -FAR + cell);
    k.q_end = along(q_heading, -c.q_gap * cell);
    k.n_start = along(N_HEADING, c.n_gap * cell);
    k.n_end = along(N_HEADING, FAR - cell);
    return k;
}

TEST(RebuildLineCorner, TakesTheCrossingWithinReachOfBothSegments) {
    const corner_case_t cases[] = {
        {"a right angle, traced ends a cell short", 90, 1, 1, 0, 0, true},
        {"the last traced cell past the crossing", 90, -0.5, 1, 0, 0, true},
        {"lines running on past the crossing", 60, 1.2, 0.8, 40, 40, true},
        {"a shallow turn, ends far short", 5, 20, 20, 0, 0, true},
        {"a sharp turn, ends far short", 170, 9, 9, 0, 0, true},
        {"q cut half a cell short of the crossing", 45, 1, 1, -0.5, 0, true},
        {"n cut half a cell short of the crossing", 45, 1, 1, 0, -0.5, true},
        {"q cut a cell and a half short", 45, 2, 1, -1.5, 0, false},
        {"n cut a cell and a half short", 45, 1, 2, 0, -1.5, false},
        {"a right angle, ends five cells short", 90, 5, 1, 0, 0, false},
        {"a sharp turn, ends beyond its reach", 170, 18, 1, 0, 0, false},
        {"a one-degree turn, beyond the cap", 1, 80, 80, 0, 0, false},
        {"a one-degree turn, within the cap", 1, 60, 60, 0, 0, true},
        // Concave: the crossing lies inside the traced join, by some gap * sin(turn / 2) cells
        // where both ends stop short of it alike.
        {"concave, a shallow turn, ends far short", -5, 20, 20, 0, 0, true},
        {"concave, a right angle, a cell and a half inside the join", -90, 2.2, 2.2, 0, 0, false},
        {"concave, a sharp turn, deep inside the join", -160, 6, 6, 0, 0, false},
        {"concave, one end short, the crossing within a cell of the join", -90, 2.5, 0.5, 0, 0,
         true},
        {"concave, the last traced cell past the crossing", -90, -0.5, 1, 0, 0, true},
        {"concave, traced on two cells past the crossing", -90, -2, 1, 0, 0, false},
        {"concave, n traced from two cells before the crossing", -90, 1, -2, 0, 0, false},
    };
    for (const corner_case_t& c : cases) {
        SCOPED_TRACE(c.name);
        const corner_lines_t k = make_corner(c);
        pt_t at{};
        ASSERT_EQ(rbld_line_corner(k.q, k.n, k.q_start, k.q_end, k.n_start, k.n_end, CELL, &at),
                  c.taken);
        if (c.taken) {
            EXPECT_NEAR(at.x, CROSSING.x, AT_CROSSING);
            EXPECT_NEAR(at.y, CROSSING.y, AT_CROSSING);
        }
    }
}

TEST(RebuildLineCorner, BoundsTheReachInMillimetresOnACoarseGrid) {
    // A 5-degree turn reaches 2 + 2 / sin(5 deg), 24.9 cells: 16 cells of a 5 um grid lie some
    // 75 um from the crossing on their larger axis, past the cap of 64 um; 12 lie within it, and
    // the fine grid's 16 um never meets it.
    constexpr double COARSE = 0.005;
    struct cap_case_t {
        double cell;
        double gap;
        bool taken;
    };
    const cap_case_t cases[] = {
        {CELL, 12, true}, {CELL, 16, true}, {COARSE, 12, true}, {COARSE, 16, false}};
    for (const cap_case_t& c : cases) {
        SCOPED_TRACE("cell " + std::to_string(c.cell) + ", ends " + std::to_string(c.gap) +
                     " cells short");
        const corner_lines_t k = make_corner({"", 5, c.gap, c.gap, 0, 0, true}, c.cell);
        pt_t at{};
        EXPECT_EQ(rbld_line_corner(k.q, k.n, k.q_start, k.q_end, k.n_start, k.n_end, c.cell, &at),
                  c.taken);
    }
}

TEST(RebuildLineCorner, RefusesACrossingThatWouldTurnAPieceRound) {
    corner_lines_t k = make_corner({"", 60, 1, 1, 0, 0, true});
    pt_t at{};
    // A short piece of n, a cell and a half long, traced wholly before the crossing: its end
    // short of it.
    corner_lines_t short_n = k;
    short_n.n_start = along(N_HEADING, -2.5 * CELL);
    short_n.n_end = along(N_HEADING, -1 * CELL);
    short_n.n.start = along(N_HEADING, -3 * CELL);
    EXPECT_FALSE(rbld_line_corner(short_n.q, short_n.n, short_n.q_start, short_n.q_end,
                                  short_n.n_start, short_n.n_end, CELL, &at));
    // A short piece of q traced from beyond the crossing.
    corner_lines_t short_q = k;
    short_q.q.end = along(N_HEADING - 60 * PI / 180, 3 * CELL);
    short_q.q_start = along(N_HEADING - 60 * PI / 180, 1 * CELL);
    short_q.q_end = along(N_HEADING - 60 * PI / 180, 2.5 * CELL);
    EXPECT_FALSE(rbld_line_corner(short_q.q, short_q.n, short_q.q_start, short_q.q_end,
                                  short_q.n_start, short_q.n_end, CELL, &at));
    // Both pieces as they stand: taken.
    EXPECT_TRUE(rbld_line_corner(k.q, k.n, k.q_start, k.q_end, k.n_start, k.n_end, CELL, &at));
}

TEST(RebuildLineCorner, RefusesParallelAndUnmeasurableLines) {
    const line_t q{{0, 0}, {1, 0.5}};
    const line_t parallel{{1, 0.502}, {2, 1.002}};
    const line_t nowhere{{NAN, 0}, {1, 1}};
    const line_t point{{1, 0.5}, {1, 0.5}};
    pt_t at{};
    EXPECT_FALSE(
        rbld_line_corner(q, parallel, q.start, q.end, parallel.start, parallel.end, CELL, &at));
    EXPECT_FALSE(
        rbld_line_corner(q, nowhere, q.start, q.end, nowhere.start, nowhere.end, CELL, &at));
    EXPECT_FALSE(rbld_line_corner(q, point, q.start, q.end, point.start, point.end, CELL, &at));
}

// The distance from p to the segment from a to b, and whether p lies left of it.
double distance_to_segment(pt_t p, pt_t a, pt_t b, bool* left) {
    const double bx = b.x - a.x, by = b.y - a.y;
    const double px = p.x - a.x, py = p.y - a.y;
    *left = bx * py - by * px > 0;
    const double len = std::hypot(bx, by);
    if (len == 0)
        return std::hypot(px, py);
    const double along = (px * bx + py * by) / len;
    if (along <= 0)
        return std::hypot(px, py);
    if (along >= len)
        return std::hypot(p.x - b.x, p.y - b.y);
    return std::fabs(bx * py - by * px) / len;
}

// The rule stated plainly: the crossing's parameters along both segments, the reach in cells
// from the turn's sine and its cap in millimetres, the pieces' directions from the crossing
// itself, the new path's depth inside the traced join and the replaced ends' distances from it.
bool corner_by_lengths(const corner_lines_t& k, double cell, pt_t* out) {
    const line_t& q = k.q;
    const line_t& n = k.n;
    const double qx = q.end.x - q.start.x, qy = q.end.y - q.start.y;
    const double nx = n.end.x - n.start.x, ny = n.end.y - n.start.y;
    const double q_len = std::hypot(qx, qy), n_len = std::hypot(nx, ny);
    const double cross = qx * ny - qy * nx;
    if (cross == 0)
        return false;
    const double wx = n.start.x - q.start.x, wy = n.start.y - q.start.y;
    const double t = (wx * ny - wy * nx) / cross;
    const double u = (wx * qy - wy * qx) / cross;
    if (!(t > -cell / q_len && t < 1 + cell / q_len && u > -cell / n_len && u < 1 + cell / n_len))
        return false;
    const pt_t c{q.start.x + t * qx, q.start.y + t * qy};
    const double sine = std::fabs(cross) / (q_len * n_len);
    const double reach = std::fmin(cell * std::fmin(2 + 2 / sine, 64), 0.064);
    for (const pt_t end : {k.q_end, k.n_start})
        if (!(std::fabs(c.x - end.x) < reach && std::fabs(c.y - end.y) < reach))
            return false;
    if (!((c.x - k.q_start.x) * qx + (c.y - k.q_start.y) * qy > 0) ||
        !((k.n_end.x - c.x) * nx + (k.n_end.y - c.y) * ny > 0))
        return false;
    bool inside = false;
    const double depth = distance_to_segment(c, k.q_end, k.n_start, &inside);
    const bool one_point = k.q_end.x == k.n_start.x && k.q_end.y == k.n_start.y;
    if ((inside || one_point) && depth > cell)
        return false;
    const bool q_end_past = (k.q_end.x - c.x) * qx + (k.q_end.y - c.y) * qy > 0;
    const bool n_start_before = (c.x - k.n_start.x) * nx + (c.y - k.n_start.y) * ny > 0;
    if (q_end_past && std::fabs(nx * (k.q_end.y - c.y) - ny * (k.q_end.x - c.x)) / n_len > cell)
        return false;
    if (n_start_before &&
        std::fabs(qx * (k.n_start.y - c.y) - qy * (k.n_start.x - c.x)) / q_len > cell)
        return false;
    *out = c;
    return true;
}

TEST(RebuildLineCorner, AnswersAsTheRuleStatedWithLengths) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> turn(1, 179);
    std::bernoulli_distribution concave(0.5);
    std::bernoulli_distribution coarse(0.25);
    std::uniform_real_distribution<double> gap(-2, 16);
    std::uniform_real_distribution<double> over(-2, 8);
    constexpr double COARSE = 0.005; // where the reach's cap in millimetres comes first
    int32_t taken = 0;
    int32_t concave_taken = 0;
    int32_t concave_refused = 0;
    constexpr int32_t CORNERS = 20000;
    for (int32_t i = 0; i < CORNERS; ++i) {
        const bool is_concave = concave(random);
        const double cell = coarse(random) ? COARSE : CELL;
        const double turn_deg = (is_concave ? -1 : 1) * turn(random);
        const double q_gap = gap(random);
        const double n_gap = gap(random);
        const double q_over = over(random);
        const double n_over = over(random);
        const corner_case_t c{"", turn_deg, q_gap, n_gap, q_over, n_over, false};
        const corner_lines_t k = make_corner(c, cell);
        pt_t want{};
        pt_t got{};
        const bool want_taken = corner_by_lengths(k, cell, &want);
        ASSERT_EQ(rbld_line_corner(k.q, k.n, k.q_start, k.q_end, k.n_start, k.n_end, cell, &got),
                  want_taken)
            << "turn " << c.turn_deg << ", gaps " << c.q_gap << " " << c.n_gap << ", overruns "
            << c.q_over << " " << c.n_over << ", cell " << cell;
        if (is_concave)
            ++(want_taken ? concave_taken : concave_refused);
        if (want_taken) {
            ++taken;
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
        }
    }
    // Both answers among the cases, each often.
    EXPECT_GT(taken, CORNERS / 10);
    EXPECT_LT(taken, CORNERS * 9 / 10);
    EXPECT_GT(concave_taken, CORNERS / 20);
    EXPECT_GT(concave_refused, CORNERS / 20);
}

} // namespace
