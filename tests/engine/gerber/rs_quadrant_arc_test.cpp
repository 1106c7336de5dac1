// The centre of a single-quadrant arc (G74): the offsets come unsigned, and the centre is the
// candidate about which the arc spans at most a quarter turn in its direction. Arcs all round the
// circle, across each axis and ending on one, exact and rounded to a format's digits.

#include "engine/gerber/rs_quadrant_arc.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

struct quadrant_case_t {
    pt_t centre;
    double radius;
    double start_deg; // where the arc starts on its circle
    double sweep_deg; // signed: positive counter-clockwise
};

pt_t on_circle(const quadrant_case_t& c, double deg) {
    const double a = deg * kPi / 180;
    return {c.centre.x + c.radius * std::cos(a), c.centre.y + c.radius * std::sin(a)};
}

double round_to(double v, double step) {
    return std::round(v / step) * step;
}

// Every case is read exact and with its ends and offsets rounded to 0.001 (a 3.3 format).
TEST(RsQuadrantArc, TheCentreIsTheOneThatKeepsTheArcWithinAQuarterTurn) {
    const quadrant_case_t cases[] = {
        {{0, 0}, 10, 0, 90},      // a whole first quadrant
        {{0, 0}, 10, 90, -90},    // the same clockwise
        {{0, 0}, 10, -30, 60},    // across the x axis: start and end on one vertical line
        {{0, 0}, 10, 30, -60},    // the same clockwise
        {{0, 0}, 10, 60, 60},     // across the y axis: start and end on one horizontal line
        {{5, -3}, 2.5, 150, 60},  // across the negative x axis
        {{5, -3}, 2.5, 240, 60},  // across the negative y axis
        {{5, -3}, 2.5, 100, -70}, // clockwise across the y axis
        {{-7, 4}, 0.8, 200, 45},  {{-7, 4}, 0.8, 315, -45},
        {{1, 1}, 50, 179, 2}, // a short arc of a large circle
    };
    for (const double step : {0.0, 0.001}) {
        for (const quadrant_case_t& c : cases) {
            pt_t s = on_circle(c, c.start_deg);
            pt_t e = on_circle(c, c.start_deg + c.sweep_deg);
            double i = std::fabs(c.centre.x - s.x);
            double j = std::fabs(c.centre.y - s.y);
            if (step > 0) {
                s = {round_to(s.x, step), round_to(s.y, step)};
                e = {round_to(e.x, step), round_to(e.y, step)};
                i = round_to(i, step);
                j = round_to(j, step);
            }
            const int32_t dir = c.sweep_deg > 0 ? 1 : -1;
            pt_t centre{};
            ASSERT_TRUE(rs_quadrant_centre(s, e, i, j, dir, step, &centre))
                << c.start_deg << " " << c.sweep_deg << " step " << step;
            EXPECT_NEAR(centre.x, c.centre.x, 2 * step + 1e-9) << c.start_deg << " " << step;
            EXPECT_NEAR(centre.y, c.centre.y, 2 * step + 1e-9) << c.start_deg << " " << step;
        }
    }
}

TEST(RsQuadrantArc, SignedOffsetsAreTakenWithoutTheirSigns) {
    pt_t centre{};
    ASSERT_TRUE(rs_quadrant_centre({10, 0}, {0, 10}, -10, 0, 1, 0, &centre));
    EXPECT_NEAR(centre.x, 0, 1e-12);
    EXPECT_NEAR(centre.y, 0, 1e-12);
}

// An arc as a file gives it: start, end, the offsets to the centre and the direction.
struct arc_words_t {
    pt_t start;
    pt_t end;
    double i;
    double j;
    int32_t dir;
};

// No centre: the caller draws what is left, a point or a straight piece.
TEST(RsQuadrantArc, NoArcOfMoreThanAQuarterTurnAndNoneOfZeroLength) {
    const arc_words_t cases[] = {
        {{0, 0}, {10, 0}, 5, 0, -1},   // a half circle
        {{10, 0}, {0, 10}, 10, 0, -1}, // the quarter's centre, the long way round
        {{10, 0}, {-10, 0}, 10, 0, 1}, // half a turn
        {{3, 4}, {3, 4}, 5, 0, 1},     // start and end coincide: a zero-length arc
        {{3, 4}, {3, 4}, 0, 0, -1},
    };
    for (const auto& c : cases) {
        pt_t centre{-99, -99};
        EXPECT_FALSE(rs_quadrant_centre(c.start, c.end, c.i, c.j, c.dir, 0.001, &centre))
            << c.start.x << "," << c.start.y << " to " << c.end.x << "," << c.end.y;
    }
}

// A file that states no quadrant mode: signed offsets keep their centre whatever the arc's
// sweep; unsigned ones of a quarter arc find the quarter's centre, also where the offsets read
// with their signs happen to fit a circle the long way round.
TEST(RsQuadrantArc, AFileWithoutAModeReadsEachArcByTheCentreThatFitsIt) {
    // Every arc about the origin.
    const arc_words_t cases[] = {
        {{10, 0}, {-10, 0}, -10, 0, 1},  // a half circle, signed
        {{10, 0}, {0, -10}, -10, 0, 1},  // three quarters, signed
        {{10, 0}, {0, 10}, -10, 0, 1},   // a quarter, signed
        {{10, 0}, {0, 10}, 10, 0, 1},    // a quarter, unsigned
        {{0, 10}, {-10, 0}, 0, 10, 1},   // the next quarter, unsigned
        {{-0.3, 4}, {0, 4}, 0.3, 4, -1}, // a fillet: as signed, the long way round
    };
    for (const auto& c : cases) {
        const pt_t centre = rs_unstated_quadrant_centre(c.start, c.end, c.i, c.j, c.dir, 0.001);
        EXPECT_NEAR(centre.x, 0, 1e-9) << c.start.x << "," << c.start.y;
        EXPECT_NEAR(centre.y, 0, 1e-9) << c.start.x << "," << c.start.y;
    }
}

} // namespace
