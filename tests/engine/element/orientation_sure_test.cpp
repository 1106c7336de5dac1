#include "engine/element/orientation.h"

#include "engine/element/angles.h"
#include "engine/element/arc.h"
#include "engine/element/loop.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

// The orientation told from a loop's exact area must be the chord sum's wherever it is given:
// the loops of traced contours (lines and arcs of both senses, as segments or in one path,
// holes clockwise, a ring of a single circle) and loops too thin to tell.

namespace {

// A part of a loop: a line to `to`, or an arc to `to` about `centre` (dir +1 or -1).
struct part_t {
    pt_t to;
    int32_t dir; // 0: a line
    pt_t centre;
};

struct ring_t {
    const char* name;
    pt_t from;
    std::vector<part_t> parts;
    bool sure; // the exact area decides
};

arc_t arc_between(pt_t a, pt_t b, pt_t centre, int32_t dir) {
    arc_t arc{};
    EXPECT_EQ(0, arc_make(a, b, centre, dir, &arc));
    return arc;
}

// The ring as segments (path false) or as the one path element traced loops are (path true).
void build(const ring_t& ring, bool path, loop_t* loop) {
    elem_t whole{};
    if (path) {
        ASSERT_EQ(0, epath_elem_init(&whole));
    }
    pt_t at = ring.from;
    for (const part_t& p : ring.parts) {
        line_t line{at, p.to};
        arc_t arc{};
        elem_t e{ELEM_LINE, &line};
        if (p.dir != 0) {
            arc = arc_between(at, p.to, p.centre, p.dir);
            e = {ELEM_ARC, &arc};
        }
        if (path) {
            ASSERT_EQ(0, epath_append(&whole, &e));
        } else {
            ASSERT_EQ(0, loop_add_seg(loop, &e, nullptr));
        }
        at = p.to;
    }
    if (path) {
        ASSERT_EQ(0, loop_add_seg(loop, &whole, nullptr));
        ASSERT_EQ(0, epath_elem_free(&whole));
    }
}

// A ring of one full circle arc, counter-clockwise or clockwise.
ring_t circle_ring(const char* name, pt_t centre, double r, int32_t dir) {
    const pt_t at{centre.x + r, centre.y};
    return {name, at, {{at, dir, centre}}, true};
}

std::vector<ring_t> rings() {
    std::vector<ring_t> all;
    all.push_back({"square", {0, 0}, {{{2, 0}, 0, {}}, {{2, 2}, 0, {}}, {{0, 2}, 0, {}}}, true});
    all.push_back({"clockwise hole", {0, 0}, {{{0, 2}, 0, {}}, {{2, 2}, 0, {}}, {{2, 0}, 0, {}}},
                   true});
    // A track's outline: two half circles of both senses joined by sides.
    all.push_back({"track ccw",
                   {0, -0.3},
                   {{{5, -0.3}, 0, {}},
                    {{5, 0.3}, 1, {5, 0}},
                    {{0, 0.3}, 0, {}},
                    {{0, -0.3}, 1, {0, 0}}},
                   true});
    all.push_back({"track cw",
                   {0, 0.3},
                   {{{5, 0.3}, 0, {}},
                    {{5, -0.3}, -1, {5, 0}},
                    {{0, -0.3}, 0, {}},
                    {{0, 0.3}, -1, {0, 0}}},
                   true});
    // A pad with a bite: an arc bulging inwards (clockwise inside a counter-clockwise ring).
    all.push_back({"bitten pad",
                   {0, 0},
                   {{{4, 0}, 0, {}}, {{4, 4}, 0, {}}, {{0, 4}, -1, {2, 4}}, {{0, 0}, 0, {}}},
                   true});
    all.push_back(circle_ring("round flash", {10, 20}, 0.8, 1));
    all.push_back(circle_ring("round hole", {-3, 7}, 0.05, -1));
    all.push_back(circle_ring("large disc", {0, 0}, 60, 1));
    // A sliver whose chords and arc nearly cancel: a big arc against its own chord, the area
    // of the order of the chord points' error.
    all.push_back({"arc against its chord",
                   {0, 0},
                   {{{1e-4, 0}, -1, {5e-5, -40}}, {{0, 0}, 0, {}}},
                   false});
    // A short clockwise arc on a small circle is summed as one chord spanning nearly three
    // chord steps (32 a turn): with the chord back, the chord sum is 0 and the exact area, the
    // arc's segment alone, within the chords' bound.
    {
        const double r = 0.01, mid = K_PI / 2, half = 0.29;
        const pt_t from{r * std::cos(mid + half), r * std::sin(mid + half)};
        const pt_t to{r * std::cos(mid - half), r * std::sin(mid - half)};
        all.push_back(
            {"short clockwise arc against its chord", from, {{to, -1, {0, 0}}, {from, 0, {}}}, false});
    }
    // There and back: no area at all.
    all.push_back({"there and back", {0, 0}, {{{3, 1}, 0, {}}, {{0, 0}, 0, {}}}, false});
    all.push_back({"below the threshold",
                   {0, 0},
                   {{{1e-5, 0}, 0, {}}, {{1e-5, 1e-6}, 0, {}}, {{0, 1e-6}, 0, {}}},
                   false});
    return all;
}

TEST(OrientationSure, TracedRingsAgreeWithTheChordSum) {
    for (const ring_t& ring : rings()) {
        for (bool path : {false, true}) {
            const std::string what = std::string(ring.name) + (path ? " (path)" : " (segments)");
            loops_t list{};
            loop_t* loop = nullptr;
            ASSERT_EQ(0, loops_add(&list, &loop));
            build(ring, path, loop);
            int32_t chords = 7;
            ASSERT_EQ(0, orient_of_loop(loop, &chords));
            int32_t exact = 7;
            const bool sure = orient_sure_of_loop(loop, &exact);
            EXPECT_EQ(sure, ring.sure) << what;
            if (sure) {
                EXPECT_EQ(exact, chords) << what;
            }
            EXPECT_EQ(loop_classify(loop), chords) << what;
            EXPECT_EQ(0, loops_clear(&list));
        }
    }
}

TEST(OrientationSure, RingsOfOtherKindsAreLeftToTheChordSum) {
    loops_t list{};
    loop_t* loop = nullptr;
    ASSERT_EQ(0, loops_add(&list, &loop));
    circle_t c{1, {0, 0}, 2};
    elem_t e{ELEM_CIRCLE, &c};
    ASSERT_EQ(0, loop_add_seg(loop, &e, nullptr));
    int32_t out = 7;
    EXPECT_FALSE(orient_sure_of_loop(loop, &out));
    EXPECT_EQ(out, 7);
    EXPECT_EQ(loop_classify(loop), 1);
    EXPECT_EQ(0, loops_clear(&list));
    loop_t bare{};
    EXPECT_FALSE(orient_sure_of_loop(&bare, &out));
}

// Star-shaped rings of random arcs and lines about the origin, thin ones among them: wherever
// the exact area decides it gives the chord sum's sign.
TEST(OrientationSure, RandomArcRingsAgreeWithTheChordSum) {
    std::mt19937 random(20270101);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int32_t sure_count = 0;
    for (int32_t n = 0; n < 400; ++n) {
        const int32_t corners = 3 + static_cast<int32_t>(unit(random) * 6);
        const double scale = std::pow(10.0, -3.0 + 4.0 * unit(random));
        const double flat = unit(random) < 0.3 ? 1e-4 : 1.0; // squeezed into a sliver
        const int32_t sense = unit(random) < 0.5 ? 1 : -1;
        ring_t ring{"random", {}, {}, false};
        std::vector<pt_t> pts;
        for (int32_t k = 0; k < corners; ++k) {
            const double a = sense * K_2PI * k / corners;
            const double r = scale * (0.5 + unit(random));
            pts.push_back({r * std::cos(a), flat * r * std::sin(a)});
        }
        ring.from = pts[0];
        for (int32_t k = 0; k < corners; ++k) {
            const pt_t a = pts[k], b = pts[(k + 1) % corners];
            part_t p{b, 0, {}};
            if (unit(random) < 0.6) {
                // The centre on the chord's bisector, either side, near or far.
                const pt_t mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
                const pt_t normal{-(b.y - a.y), b.x - a.x};
                const double t = (unit(random) - 0.5) * (unit(random) < 0.2 ? 400.0 : 3.0);
                p.centre = {mid.x + t * normal.x, mid.y + t * normal.y};
                p.dir = unit(random) < 0.5 ? 1 : -1;
            }
            ring.parts.push_back(p);
        }
        loops_t list{};
        loop_t* loop = nullptr;
        ASSERT_EQ(0, loops_add(&list, &loop));
        build(ring, n % 2 == 0, loop);
        int32_t chords = 7;
        ASSERT_EQ(0, orient_of_loop(loop, &chords));
        int32_t exact = 7;
        if (orient_sure_of_loop(loop, &exact)) {
            ++sure_count;
            EXPECT_EQ(exact, chords) << "ring " << n;
        }
        EXPECT_EQ(loop_classify(loop), chords) << "ring " << n;
        EXPECT_EQ(0, loops_clear(&list));
    }
    EXPECT_GT(sure_count, 300); // most rings need no chord points
}

// Arc records whose angles were set apart from their ends (an end moved along the circle or off
// it without its angle): the chord sum follows the angles from the moved ends, and where the
// exact area decides it must still give the chord sum's sign. Half moon slivers of two arcs
// make the sums small against the moves.
TEST(OrientationSure, ArcsWhoseAnglesMissTheirEndsAgreeWithTheChordSum) {
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int32_t sure_count = 0;
    for (int32_t n = 0; n < 300; ++n) {
        const double r = std::pow(10.0, -2.0 + 3.0 * unit(random));
        const pt_t c{unit(random) * 10, unit(random) * 10};
        const double a0 = unit(random) * K_2PI;
        const double sweep = 0.2 + unit(random) * 5.5;
        arc_t arc{};
        pt_t s{c.x + r * std::cos(a0), c.y + r * std::sin(a0)};
        pt_t e{c.x + r * std::cos(a0 + sweep), c.y + r * std::sin(a0 + sweep)};
        ASSERT_EQ(0, arc_make(s, e, c, 1, &arc));
        // The ends moved, the angles kept: along the circle by up to a fifth of a radian, and
        // off it by up to a tenth of the radius.
        const double da = (unit(random) - 0.5) * 0.4;
        const double dr = 1.0 + (unit(random) - 0.5) * 0.2;
        arc.start = {c.x + dr * r * std::cos(a0 + da), c.y + dr * r * std::sin(a0 + da)};
        arc.end = {c.x + r * std::cos(a0 + sweep - da), c.y + r * std::sin(a0 + sweep - da)};
        if (unit(random) < 0.5)
            arc.dir = -1; // the same angles run the other way: the long way round
        loops_t list{};
        loop_t* loop = nullptr;
        ASSERT_EQ(0, loops_add(&list, &loop));
        elem_t ae{ELEM_ARC, &arc};
        ASSERT_EQ(0, loop_add_seg(loop, &ae, nullptr));
        // Back along a second arc just inside the first (a sliver) or along the chord.
        arc_t back{};
        if (unit(random) < 0.5) {
            const pt_t c2{c.x + (unit(random) - 0.5) * 0.02 * r, c.y + (unit(random) - 0.5) * 0.02 * r};
            ASSERT_EQ(0, arc_make(arc.end, arc.start, c2, -arc.dir, &back));
            elem_t be{ELEM_ARC, &back};
            ASSERT_EQ(0, loop_add_seg(loop, &be, nullptr));
        } else {
            line_t l{arc.end, arc.start};
            elem_t le{ELEM_LINE, &l};
            ASSERT_EQ(0, loop_add_seg(loop, &le, nullptr));
        }
        int32_t chords = 7;
        ASSERT_EQ(0, orient_of_loop(loop, &chords));
        int32_t exact = 7;
        if (orient_sure_of_loop(loop, &exact)) {
            ++sure_count;
            EXPECT_EQ(exact, chords) << "loop " << n;
        }
        EXPECT_EQ(loop_classify(loop), chords) << "loop " << n;
        EXPECT_EQ(0, loops_clear(&list));
    }
    EXPECT_GT(sure_count, 50);
}

TEST(OrientationSure, RecordsBeyondTheDoublesAreLeftToTheChordSum) {
    loops_t list{};
    loop_t* loop = nullptr;
    ASSERT_EQ(0, loops_add(&list, &loop));
    const double big = 1e300;
    line_t a{{0, 0}, {big, 0}}, b{{big, 0}, {big, big}}, c{{big, big}, {0, 0}};
    for (line_t* l : {&a, &b, &c}) {
        elem_t e{ELEM_LINE, l};
        ASSERT_EQ(0, loop_add_seg(loop, &e, nullptr));
    }
    int32_t out = 7;
    EXPECT_FALSE(orient_sure_of_loop(loop, &out));
    int32_t chords = 7;
    ASSERT_EQ(0, orient_of_loop(loop, &chords));
    EXPECT_EQ(loop_classify(loop), chords);
    EXPECT_EQ(0, loops_clear(&list));
}

// A ring of lines gives one sum whether its lines are segments or the parts of one path, which
// sums its runs of lines in one pass: the same answer, sure or not and which way, on thin rings
// whose area lies about the sum's rounding bound (some sure, some not), their paths broken where
// a line starts apart from the last one's end (a start vertex of its own) and joined where it
// starts within the point tolerance of it.
TEST(OrientationSure, LinePathsAnswerAsTheirSegments) {
    std::mt19937 random(20270102);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int32_t sure_count = 0;
    int32_t unsure_count = 0;
    for (int32_t k = 0; k < 3000; ++k) {
        const pt_t a{(unit(random) - 0.5) * 400, (unit(random) - 0.5) * 400};
        const double len = std::pow(10.0, -3.0 + 5.0 * unit(random));
        const double turn = unit(random) * 6.283185307179586;
        const pt_t d{len * std::cos(turn), len * std::sin(turn)};
        const double thin = std::pow(10.0, -18.0 + 14.0 * unit(random)) * len;
        const int32_t n = 3 + static_cast<int32_t>(unit(random) * 12);
        ring_t ring{"thin", a, {}, false};
        std::vector<pt_t> points;
        for (int32_t i = 1; i < n; ++i) {
            const double t = static_cast<double>(i) / n;
            const double off = (unit(random) - 0.5) * thin;
            points.push_back({a.x + t * d.x - off * d.y / len, a.y + t * d.y + off * d.x / len});
        }
        for (int32_t i = n - 2; i >= 1; --i) {
            const double t = static_cast<double>(i) / n;
            const double off = (unit(random) - 0.25) * thin;
            points.push_back({a.x + t * d.x - off * d.y / len, a.y + t * d.y + off * d.x / len});
        }
        points.push_back(a);
        for (const pt_t& p : points)
            ring.parts.push_back({p, 0, {}});
        bool answers[2] = {};
        int32_t ways[2] = {7, 7};
        for (const bool path : {false, true}) {
            loops_t list{};
            loop_t* loop = nullptr;
            ASSERT_EQ(0, loops_add(&list, &loop));
            build(ring, path, loop);
            answers[path] = orient_sure_of_loop(loop, &ways[path]);
            EXPECT_EQ(0, loops_clear(&list));
        }
        ASSERT_EQ(answers[0], answers[1]) << k;
        ASSERT_EQ(ways[0], ways[1]) << k;
        ++(answers[0] ? sure_count : unsure_count);
    }
    EXPECT_GT(sure_count, 300) << "the rings cover the sure side of the bound";
    EXPECT_GT(unsure_count, 300) << "and the other side";
}

// A path whose lines do not all join (a start vertex of its own between runs) and one whose
// vertices are all lines after its start sum as their segments do.
TEST(OrientationSure, PathRunsBrokenByStartsAnswerAsTheirSegments) {
    const std::vector<std::vector<line_t>> cases = {
        {{{0, 0}, {4, 0}}, {{4, 0}, {4, 3}}, {{4, 3}, {0, 0}}},
        {{{0, 0}, {4, 0}}, {{4.5, 0}, {4, 3}}, {{4, 3}, {0, 0}}},         // a start apart
        {{{0, 0}, {4, 0}}, {{4 + 5e-7, 0}, {4, 3}}, {{4, 3}, {0, 1e-7}}}, // joined within it
        {{{0, 0}, {4, 1e-13}}, {{4, 1e-13}, {8, 0}}, {{8, 0}, {0, 0}}},   // too thin to tell
    };
    for (size_t k = 0; k < cases.size(); ++k) {
        bool answers[2] = {};
        int32_t ways[2] = {7, 7};
        for (const bool path : {false, true}) {
            loops_t list{};
            loop_t* loop = nullptr;
            ASSERT_EQ(0, loops_add(&list, &loop));
            elem_t whole{};
            if (path) {
                ASSERT_EQ(0, epath_elem_init(&whole));
            }
            for (line_t l : cases[k]) {
                elem_t e{ELEM_LINE, &l};
                if (path) {
                    ASSERT_EQ(0, epath_append(&whole, &e));
                } else {
                    ASSERT_EQ(0, loop_add_seg(loop, &e, nullptr));
                }
            }
            if (path) {
                ASSERT_EQ(0, loop_add_seg(loop, &whole, nullptr));
                ASSERT_EQ(0, epath_elem_free(&whole));
            }
            answers[path] = orient_sure_of_loop(loop, &ways[path]);
            EXPECT_EQ(0, loops_clear(&list));
        }
        EXPECT_EQ(answers[0], answers[1]) << k;
        EXPECT_EQ(ways[0], ways[1]) << k;
    }
}

} // namespace
