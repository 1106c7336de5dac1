// Joining consecutive integer lines and arcs at one corner.

#include "engine/base/status.h"
#include "engine/kernel/ielem_join.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

void expect_at(ipt_t p, ipt_t want, const char* what) {
    EXPECT_EQ(p.x, want.x) << what;
    EXPECT_EQ(p.y, want.y) << what;
}

// Each join is made in place: the first line's end and the second line's start take the common
// corner, and the far ends must not move.
TEST(IElemJoin, LinesMeetAtTheirCrossingOrTheGapMiddle) {
    struct Case {
        const char* what;
        iline_t first;
        iline_t second;
        ipt_t corner;
    };
    // The crossing of the near-parallel pair would lie at about x = 453, far back on the first
    // line, so the gap's middle is used: 1050 and 5.5, cut to 5. Crossing lines may be stretched,
    // 1000 to 1010, or cut, 1100 to 1010.
    const Case cases[] = {
        {"square corner with a gap", {{0, 0}, {1000, 0}}, {{1010, 5}, {1010, 1000}}, {1010, 0}},
        {"square corner overshooting", {{0, 0}, {1100, 0}}, {{1010, -50}, {1010, 1000}}, {1010, 0}},
        {"one degree apart: gap middle", {{0, 0}, {1000, 0}}, {{1100, 11}, {2100, 28}}, {1050, 5}},
        {"collinear: gap middle", {{0, 0}, {1000, 0}}, {{1200, 0}, {3000, 0}}, {1100, 0}},
    };
    for (const Case& c : cases) {
        iline_t a = c.first;
        iline_t b = c.second;
        ASSERT_EQ(ielem_join(ELEM_LINE, &a, ELEM_LINE, &b), ST_OK) << c.what;
        expect_at(a.end, c.corner, c.what);
        expect_at(b.start, c.corner, c.what);
        expect_at(a.start, c.first.start, c.what);
        expect_at(b.end, c.second.end, c.what);
    }
}

// The lower half of the circle of radius 1000 about the origin, counter-clockwise from
// (-1000, 0) to (1000, 0), and the upper half from (1000, 0) to (-1000, 0).
const iarc_t kLowerHalf{{-1000, 0}, {0, -1000}, {1000, 0}, {0, 0}, 1000, 1, M_PI, 2 * M_PI};
const iarc_t kUpperHalf{{1000, 0}, {0, 1000}, {-1000, 0}, {0, 0}, 1000, 1, 0.0, M_PI};

TEST(IElemJoin, LineAndArcMeetAtTheCrossingNearTheJoint) {
    // The line's carrier y = 0 crosses the circle at (-1000, 0) and (1000, 0): the crossing
    // nearer the arc's angle at the joint wins, and the line is stretched to it.
    iline_t line{{-3000, 0}, {-1100, 0}};
    iarc_t arc = kLowerHalf;
    ASSERT_EQ(ielem_join(ELEM_LINE, &line, ELEM_ARC, &arc), ST_OK);
    expect_at(line.end, {-1000, 0}, "line then arc");
    expect_at(arc.start, {-1000, 0}, "line then arc");
    expect_at(arc.end, {1000, 0}, "the arc's far end stays");

    // This arc ends at angle pi, so the crossing at (-1000, 0) wins over the one at its start, and
    // the line is stretched back by 100.
    iarc_t first = kUpperHalf;
    iline_t after{{-1100, 0}, {-3000, 0}};
    ASSERT_EQ(ielem_pair_join(ELEM_ARC, &first, ELEM_LINE, &after), ST_OK);
    expect_at(after.start, {-1000, 0}, "arc then line");
    expect_at(first.end, {-1000, 0}, "arc then line");
}

TEST(IElemJoin, TinyGapsCloseAtTheirMiddle) {
    // The gap (5, 3) is about 5.8 long. The line's carrier y = 0 passes 1003 below the arc's
    // centre and the radius is 1000, so there is no crossing to use; the middle (1002.5, 1.5) is
    // cut to whole units.
    iline_t line{{0, 0}, {1000, 0}};
    // A quarter arc about (1005, 1003) starting 6 units from the line's end.
    iarc_t arc{{1005, 3}, {1712, 296}, {2005, 1003}, {1005, 1003}, 1000, 1, -M_PI / 2, 0.0};
    EXPECT_EQ(ijoin_is_near(ELEM_LINE, &line, ELEM_ARC, &arc), 1);
    ASSERT_EQ(ielem_join(ELEM_LINE, &line, ELEM_ARC, &arc), ST_OK);
    expect_at(line.end, {1002, 1}, "gap middle");
    expect_at(arc.start, {1002, 1}, "gap middle");
}

TEST(IElemJoin, NearnessOfGaps) {
    struct Case {
        const char* what;
        iline_t first;
        iline_t second;
        int near;
    };
    // A straight continuation bridges a gap of 500 but not one of 1000, and a square turn does not
    // bridge 500. In the fourth case the ends are about 500 apart, yet the second line starts 5
    // units from the first line's body, which is enough.
    const Case cases[] = {
        {"gap of 10 units", {{0, 0}, {1000, 0}}, {{1000, 10}, {1000, 900}}, 1},
        {"short gap, straight on", {{0, 0}, {1000, 0}}, {{1500, 0}, {3000, 0}}, 1},
        {"short gap, square turn", {{0, 0}, {1000, 0}}, {{1500, 20}, {1500, 900}}, 0},
        {"gap end next to the other line", {{0, 0}, {1000, 0}}, {{500, 5}, {500, 900}}, 1},
        {"long gap, straight on", {{0, 0}, {1000, 0}}, {{2000, 0}, {3000, 0}}, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ijoin_is_near(ELEM_LINE, &c.first, ELEM_LINE, &c.second), c.near) << c.what;
}

TEST(IElemJoin, MeetingEndsAndUnsupportedPairs) {
    iline_t a{{0, 0}, {1000, 0}};
    iline_t b{{1000, 0}, {1000, 1000}};
    ASSERT_EQ(ielem_join(ELEM_LINE, &a, ELEM_LINE, &b), ST_OK);
    expect_at(a.end, {1000, 0}, "already meeting");

    // A circle has no end to move, so the pair is refused as a state error, while a null record is
    // an argument error.
    icircle_t circle{3, {0, 0}, 10};
    EXPECT_EQ(ielem_join(ELEM_LINE, &a, ELEM_CIRCLE, &circle), ST_BAD_STATE);
    EXPECT_EQ(ielem_pair_join(ELEM_CIRCLE, &circle, ELEM_ARC, &a), ST_BAD_STATE);
    EXPECT_EQ(ielem_join(ELEM_LINE, nullptr, ELEM_LINE, &b), ST_BAD_ARG);
}

TEST(IElemJoin, CollinearPoints) {
    struct Case {
        ipt_t a, b, c;
        int32_t expected;
    };
    // The result is 0 for points on one line and 1 otherwise. There is no tolerance: for (1, 1)
    // and (500, 501) the cross product is 501 - 500 = 1, which already counts as off the line.
    // Equal x values must work too, which a slope could not express.
    const Case cases[] = {
        {{5, 0}, {5, 7}, {5, -9}, 0},
        {{0, 3}, {8, 3}, {-4, 3}, 0},
        {{0, 0}, {1, 1}, {500, 500}, 0},
        {{0, 0}, {1, 1}, {500, 501}, 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ipt_collinear3(c.a, c.b, c.c), c.expected) << c.c.x << "," << c.c.y;
}

} // namespace
