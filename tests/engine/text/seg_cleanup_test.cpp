#include "engine/text/seg_cleanup.h"

#include "../geometry_expectations.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/arc_queries.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kPi = 3.141592653589793;

pt_t on_unit_circle(double degrees) {
    return {std::cos(degrees * kPi / 180.0), std::sin(degrees * kPi / 180.0)};
}

// A loop built piece by piece, cleaned up with a tolerance set whose last three fields the
// test chooses.
class LoopCleanup : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, loop_init(&loop_));
        EXPECT_EQ(0, tol_init(&tol_));
    }
    void TearDown() override { EXPECT_EQ(0, loop_clear(&loop_)); }

public:
    void line(pt_t a, pt_t b) {
        line_t l{a, b};
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(loop_add_seg(&loop_, &e, reinterpret_cast<void*>(1)), ST_OK);
    }
    // Counter-clockwise arc of the unit circle about the origin.
    void arc(pt_t a, pt_t b, pt_t centre = {0, 0}, int32_t dir = 1) {
        arc_t rec;
        ASSERT_EQ(arc_make(a, b, centre, dir, &rec), ST_OK);
        const elem_t e{ELEM_ARC, &rec};
        ASSERT_EQ(loop_add_seg(&loop_, &e, nullptr), ST_OK);
    }

protected:
    std::vector<uint32_t> kinds() const {
        std::vector<uint32_t> out;
        for (const seg_t* s = loop_.head; s; s = s->next)
            out.push_back(seg_kind(s));
        return out;
    }

    const line_t& line_at(int i) const { return *static_cast<line_t*>(seg_at(i)->elem->data); }
    const arc_t& arc_at(int i) const { return *static_cast<arc_t*>(seg_at(i)->elem->data); }
    const seg_t* seg_at(int i) const {
        const seg_t* s = loop_.head;
        while (i-- > 0)
            s = s->next;
        return s;
    }

    loop_t loop_;
    tol_t tol_;
};

// An arc of the unit circle from 30 to 88.19 degrees (ending at y 0.9995), a step 0.001 up,
// across the top and down again, an arc on from 91.81 to 150 degrees, and a line back.
void add_step_between_arcs(LoopCleanup* t, bool arcs) {
    const double y0 = 0.9995;
    const double x0 = std::sqrt(1.0 - y0 * y0);
    const pt_t a_start = on_unit_circle(30.0);
    const pt_t b_end = on_unit_circle(150.0);
    if (arcs)
        t->arc(a_start, {x0, y0});
    else
        t->line(a_start, {x0, y0});
    t->line({x0, y0}, {x0, y0 + 0.001});
    t->line({x0, y0 + 0.001}, {-x0, y0 + 0.001});
    t->line({-x0, y0 + 0.001}, {-x0, y0});
    if (arcs)
        t->arc({-x0, y0}, b_end);
    else
        t->line({-x0, y0}, b_end);
    t->line(b_end, a_start);
}

TEST_F(LoopCleanup, StepBetweenArcsOfOneCircleIsTakenOut) {
    add_step_between_arcs(this, true);
    tol_.step_max = 0.001;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(kinds(), (std::vector<uint32_t>{ELEM_ARC, ELEM_ARC, ELEM_LINE}));
    expect_pt(arc_at(0).end, 0, 1, "the arcs meet on the circle", 1e-9);
    expect_pt(arc_at(1).start, 0, 1, "", 1e-9);
    EXPECT_NEAR(arc_at(0).radius, 1.0, 1e-9);
}

TEST_F(LoopCleanup, StepBetweenLinesStays) {
    add_step_between_arcs(this, false);
    tol_.step_max = 0.001;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    EXPECT_EQ(loop_.count, 6);
}

TEST_F(LoopCleanup, HigherStepStays) {
    add_step_between_arcs(this, true);
    tol_.step_max = 0.0005; // the step is 0.001 high
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    EXPECT_EQ(loop_.count, 6);
}

TEST_F(LoopCleanup, FlatBetweenArcsIsTakenOut) {
    // Arcs of the unit circle reaching up to y 0.9995, joined by a flat 0.063 long there: at
    // most 100 * step_max, and the circle crosses its middle vertical 0.0005 above it.
    const double y0 = 0.9995;
    const double x0 = std::sqrt(1.0 - y0 * y0);
    arc(on_unit_circle(30.0), {x0, y0});
    line({x0, y0}, {-x0, y0});
    arc({-x0, y0}, on_unit_circle(150.0));
    line(on_unit_circle(150.0), on_unit_circle(30.0));
    tol_.step_max = 0.001;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(kinds(), (std::vector<uint32_t>{ELEM_ARC, ELEM_ARC, ELEM_LINE}));
    expect_pt(arc_at(0).end, 0, 1, "", 1e-9);
}

TEST_F(LoopCleanup, FlatArcsBecomeLinesAboveTheMillionth) {
    // An arc 0.0005 high over its chord between two lines of a triangle.
    const double r = 1.0;
    const double half = std::sqrt(r * r - (r - 0.0005) * (r - 0.0005));
    arc({half, 0}, {-half, 0}, {0, -(r - 0.0005)}, 1);
    line({-half, 0}, {0, -1});
    line({0, -1}, {half, 0});
    double h = 0.0;
    arc_sagitta(&arc_at(0), &h);
    ASSERT_NEAR(h, 0.0005, 1e-9);

    tol_.flat_arc_max = 0.000001; // not above 1e-6: no arc is converted
    EXPECT_TRUE(loop_needs_cleanup(&loop_, &tol_) == false);
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    EXPECT_EQ(seg_kind(loop_.head), ELEM_ARC);

    tol_.flat_arc_max = 0.001;
    EXPECT_TRUE(loop_needs_cleanup(&loop_, &tol_));
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(seg_kind(loop_.head), ELEM_LINE);
    expect_pt(line_at(0).start, half, 0);
    expect_pt(line_at(0).end, -half, 0);
}

TEST_F(LoopCleanup, TinyArcsNeedCleanupEvenWhenNoneIsConverted) {
    arc({1e-4, 0}, {-1e-4, 0}, {0, -0.5}, 1); // 1e-8 high
    line({-1e-4, 0}, {0, -1});
    line({0, -1}, {1e-4, 0});
    tol_.flat_arc_max = 0.0;
    EXPECT_TRUE(loop_needs_cleanup(&loop_, &tol_));
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    EXPECT_EQ(seg_kind(loop_.head), ELEM_ARC);
}

struct ShortCase {
    const char* name;
    pt_t p0, p1; // the line before the short piece
    pt_t s1;     // the short piece runs from p1 to s1
    pt_t n1;     // the line after it runs from s1 to n1
    pt_t corner; // where both lines meet afterwards
};

class ShortPieceBetweenLines : public LoopCleanup,
                               public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortPieceBetweenLines, NeighboursMeet) {
    const ShortCase& c = GetParam();
    line(c.p0, c.p1);
    line(c.p1, c.s1);
    line(c.s1, c.n1);
    line(c.n1, c.p0);
    tol_.short_max = 0.01;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(loop_.count, 3);
    expect_pt(line_at(0).end, c.corner.x, c.corner.y, c.name);
    expect_pt(line_at(1).start, c.corner.x, c.corner.y, c.name);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortPieceBetweenLines,
    ::testing::Values(
        // up the vertical, a 0.005 jog, then along the horizontal: the corner of the two
        ShortCase{"RightAngle", {0, -1}, {0, 0}, {0.005, 0.004}, {1, 0.004}, {0, 0.004}},
        // a jog off the line between two collinear lines: the first runs on to the second
        ShortCase{"Collinear", {0, 0}, {1, 1}, {1.003, 1.001}, {2, 2}, {1.003, 1.001}}),
    [](const auto& info) { return std::string(info.param.name); });

// Angles in degrees of a point on the unit circle about c.
pt_t on_circle_about(pt_t c, double degrees) {
    const pt_t p = on_unit_circle(degrees);
    return {c.x + p.x, c.y + p.y};
}

TEST_F(LoopCleanup, ShortPieceBetweenCrossingArcsGoes) {
    // Unit circles about (0, 0) and (0.1, 0) cross at (0.05, 0.99875); each arc stops short of
    // the crossing and a 0.008 piece bridges the gap: the arcs meet at the crossing.
    const pt_t c2{0.1, 0};
    arc(on_unit_circle(0.0), on_unit_circle(86.9));
    line(on_unit_circle(86.9), on_circle_about(c2, 93.1));
    arc(on_circle_about(c2, 93.1), on_circle_about(c2, 180.0), c2);
    line(on_circle_about(c2, 180.0), on_unit_circle(0.0));
    tol_.short_max = 0.01;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(kinds(), (std::vector<uint32_t>{ELEM_ARC, ELEM_ARC, ELEM_LINE}));
    const double y = std::sqrt(1.0 - 0.05 * 0.05);
    expect_pt(arc_at(0).end, 0.05, y, "", 1e-9);
    expect_pt(arc_at(1).start, 0.05, y, "", 1e-9);
}

TEST_F(LoopCleanup, ShortPieceRunningOnFromALineGoes) {
    line({-1.5, 0}, {-1, 0});
    line({-1, 0}, {-0.998, 0});               // 0.002, in line with the line before it
    arc({-0.998, 0}, {0.998, 0}, {0, 0}, -1); // over the top, clockwise
    line({0.998, 0}, {-1.5, 0});
    tol_.short_max = 0.003;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(loop_.count, 3);
    expect_pt(line_at(0).end, -0.998, 0); // the line runs on to the arc's start
}

TEST_F(LoopCleanup, ShortPieceAcrossACornerIntoAnArcIsCut) {
    // The line comes up from below: the piece stays, its end cut back onto the arc.
    line({-1, -1}, {-1, 0});
    line({-1, 0}, {-0.998, 0});
    arc({-0.998, 0}, {0.998, 0}, {0, 0}, -1);
    line({0.998, 0}, {-1, -1});
    tol_.short_max = 0.003;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    ASSERT_EQ(loop_.count, 4);
    const pt_t cut = line_at(1).end;
    expect_pt(arc_at(2).start, cut.x, cut.y);
    EXPECT_NEAR(std::hypot(cut.x, cut.y), 0.998, 1e-9); // on the arc's circle
    EXPECT_GT(cut.y, 0.0);                              // 0.006 along it
}

TEST_F(LoopCleanup, LoopsFallingToTwoOrOnePieceAreSafe) {
    line({0, 0}, {0.001, 0});
    line({0.001, 0}, {0.001, 0.001});
    line({0.001, 0.001}, {0, 0});
    tol_.short_max = 0.01;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK);
    EXPECT_LT(loop_.count, 3);
    const int32_t left = loop_.count;
    ASSERT_EQ(loop_cleanup_sweep(&loop_, &tol_), ST_OK); // changes nothing now
    EXPECT_EQ(loop_.count, left);
}

TEST(ArcMeetVertical, CrossingOnTheEndsSideWithinTheTolerance) {
    arc_t arc;
    ASSERT_EQ(arc_make(on_unit_circle(30), on_unit_circle(80), {0, 0}, 1, &arc), ST_OK);
    pt_t p{};
    ASSERT_TRUE(arc_meet_vertical(arc, ARC_SIDE_END, 0.01, {0.1, 0.99}, &p));
    EXPECT_DOUBLE_EQ(p.x, 0.1);
    EXPECT_NEAR(p.y, std::sqrt(0.99), 1e-12);
    ASSERT_TRUE(arc_meet_vertical(arc, ARC_SIDE_START, 0.01, {0.9, 0.44}, &p));
    EXPECT_NEAR(p.y, std::sqrt(1 - 0.81), 1e-12);
    EXPECT_FALSE(arc_meet_vertical(arc, ARC_SIDE_END, 0.01, {1.5, 0.0}, &p));   // misses
    EXPECT_FALSE(arc_meet_vertical(arc, ARC_SIDE_END, 0.001, {0.1, 0.98}, &p)); // too far
    // the piece from the end (80 degrees) to the far side of the circle is too high
    EXPECT_FALSE(arc_meet_vertical(arc, ARC_SIDE_END, 0.01, {-0.9, 0.44}, &p));
}

class ChainCleanup : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, schain_init(&chain_));
        EXPECT_EQ(0, tol_init(&tol_));
    }
    void TearDown() override { EXPECT_EQ(0, schain_clear(&chain_)); }
    void add_line(pt_t a, pt_t b, void* tag) {
        line_t l{a, b};
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(schain_add(&chain_, &e, tag), ST_OK);
    }
    int count() {
        int n = 0;
        for (schain_node_t* node = schain_first(&chain_); node; node = schain_next(&chain_))
            ++n;
        return n;
    }
    schain_t chain_;
    tol_t tol_;
};

TEST_F(ChainCleanup, NothingHappensWithoutFlatOrShortLimits) {
    // A square with a 0.0005 jog on one side: short enough to go, had short_max been set.
    void* tag = reinterpret_cast<void*>(5);
    add_line({0, 0}, {1, 0}, tag);
    add_line({1, 0}, {1, 0.5}, tag);
    add_line({1, 0.5}, {1.0005, 0.5}, tag);
    add_line({1.0005, 0.5}, {1.0005, 1}, tag);
    add_line({1.0005, 1}, {0, 1}, tag);
    add_line({0, 1}, {0, 0}, tag);
    tol_.arc_piece_max = 0.0002; // no arcs: the corners and the jog stay as they are
    tol_.step_max = 0.01;
    ASSERT_EQ(schain_smooth(&chain_, &tol_), ST_OK);
    EXPECT_EQ(count(), 6);
    EXPECT_EQ(schain_first(&chain_)->tag, tag); // untouched, tags too

    tol_.short_max = 0.001;
    ASSERT_EQ(schain_smooth(&chain_, &tol_), ST_OK);
    EXPECT_EQ(count(), 5); // the jog went: the upper right line starts where the lower ends
    for (schain_node_t* n = schain_first(&chain_); n; n = schain_next(&chain_))
        EXPECT_EQ(n->tag, nullptr);
    EXPECT_EQ(chain_.made.count, 0u);
    EXPECT_EQ(schain_smooth(nullptr, &tol_), ST_BAD_ARG);
    EXPECT_EQ(schain_cleanup(&chain_, nullptr), ST_BAD_ARG);
}

} // namespace
