#include "engine/element/point_match.h"

#include <gtest/gtest.h>

namespace {

struct MatchCase {
    pt_t a, b;
    double tol;
    bool strict;    // pt_match: the bound itself is a gap
    bool inclusive; // pt_match_incl: the bound itself still matches
};

TEST(PointMatch, BoxTestOnBothAxes) {
    const MatchCase cases[] = {
        {{1, 1}, {1, 1}, 1e-6, true, true},
        {{0, 0}, {0.25, 0}, 0.25, false, true},  // exactly the bound on x
        {{0, 0}, {0, -0.25}, 0.25, false, true}, // exactly the bound on y
        {{0, 0}, {0.2, 0.2}, 0.25, true, true},  // diagonal 0.28 still inside the box
        {{0, 0}, {0.2, 0.3}, 0.25, false, false},
        {{-5, 7}, {5, 7}, 0.25, false, false},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.a.x << "," << c.a.y << ") ~ (" << c.b.x << ","
                                        << c.b.y << ") tol " << c.tol);
        EXPECT_EQ(pt_match(c.a, c.b, c.tol), c.strict);
        EXPECT_EQ(pt_match(c.b, c.a, c.tol), c.strict);
        EXPECT_EQ(pt_match_incl(c.a, c.b, c.tol), c.inclusive);
    }
}

TEST(PointMatch, DefaultGapJoinsEndsBelowAMicron) {
    EXPECT_TRUE(pt_match({3, 4}, {3 + 9e-7, 4 - 9e-7}));
    EXPECT_FALSE(pt_match({3, 4}, {3, 4 + 2e-6}));
}

} // namespace
