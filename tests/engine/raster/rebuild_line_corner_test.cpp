// The rebuild's corner of two line pieces taken at their lines' crossing (rebuild_line_corner.h):
// a table of corners taken and refused (on the segments or within a cell of an end, within the
// reach of the traced ends that widens as the turn sharpens, up to its cap, neither piece turned
// round), and many random corners about the crossing against the rule stated with lengths,
// square roots and divisions.
#include "engine/raster/rebuild_line_corner.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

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

corner_lines_t make_corner(const corner_case_t& c) {
    const double q_heading = N_HEADING - c.turn_deg * PI / 180;
    corner_lines_t k{};
    // q runs towards the crossing along q_heading, n away from it along N_HEADING.
    k.q = {along(q_heading, -FAR), along(q_heading, c.q_over * CELL)};
    k.n = {along(N_HEADING, -c.n_over * CELL), along(N_HEADING, FAR)};
    k.q_start = along(q_heading, -FAR + CELL);
    k.q_end = along(q_heading, -c.q_gap * CELL);
    k.n_start = along(N_HEADING, c.n_gap * CELL);
    k.n_end = along(N_HEADING, FAR - CELL);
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

// The rule stated plainly: the crossing's parameters along both segments, the reach in cells
// from the turn's sine, the pieces' directions from the crossing itself.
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
    const double reach = cell * std::fmin(2 + 2 / sine, 64);
    for (const pt_t end : {k.q_end, k.n_start})
        if (!(std::fabs(c.x - end.x) < reach && std::fabs(c.y - end.y) < reach))
            return false;
    if (!((c.x - k.q_start.x) * qx + (c.y - k.q_start.y) * qy > 0) ||
        !((k.n_end.x - c.x) * nx + (k.n_end.y - c.y) * ny > 0))
        return false;
    *out = c;
    return true;
}

TEST(RebuildLineCorner, AnswersAsTheRuleStatedWithLengths) {
    std::mt19937_64 random(20270103);
    std::uniform_real_distribution<double> turn(1, 179);
    std::uniform_real_distribution<double> gap(-2, 16);
    std::uniform_real_distribution<double> over(-2, 8);
    int32_t taken = 0;
    constexpr int32_t CORNERS = 20000;
    for (int32_t i = 0; i < CORNERS; ++i) {
        const double turn_deg = turn(random);
        const double q_gap = gap(random);
        const double n_gap = gap(random);
        const double q_over = over(random);
        const double n_over = over(random);
        const corner_case_t c{"", turn_deg, q_gap, n_gap, q_over, n_over, false};
        const corner_lines_t k = make_corner(c);
        pt_t want{};
        pt_t got{};
        const bool want_taken = corner_by_lengths(k, CELL, &want);
        ASSERT_EQ(rbld_line_corner(k.q, k.n, k.q_start, k.q_end, k.n_start, k.n_end, CELL, &got),
                  want_taken)
            << "turn " << c.turn_deg << ", gaps " << c.q_gap << " " << c.n_gap << ", overruns "
            << c.q_over << " " << c.n_over;
        if (want_taken) {
            ++taken;
            EXPECT_EQ(got.x, want.x);
            EXPECT_EQ(got.y, want.y);
        }
    }
    // Both answers among the cases, each often.
    EXPECT_GT(taken, CORNERS / 10);
    EXPECT_LT(taken, CORNERS * 9 / 10);
}

} // namespace
