// The pattern search: placements at which one element set lies on another, element for element.

#include "engine/kernel/shape.h"
#include "engine/loops/pattern_search.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A failed ASSERT leaves only this helper, not the test that called it: the failure is recorded
// and the test runs on with a line too few.
void add_line(pat_t* s, bool pattern, double x0, double y0, double x1, double y1) {
    line_t l{{x0, y0}, {x1, y1}};
    ASSERT_EQ((pattern ? pat_add_pattern : pat_add_target)(s, ELEM_LINE, &l, nullptr), 0);
}

// The sides run counter-clockwise from the lower left corner, each starting where the one before
// ends.
void add_square(pat_t* s, bool pattern, double x0, double y0, double a) {
    add_line(s, pattern, x0, y0, x0 + a, y0);
    add_line(s, pattern, x0 + a, y0, x0 + a, y0 + a);
    add_line(s, pattern, x0 + a, y0 + a, x0, y0 + a);
    add_line(s, pattern, x0, y0 + a, x0, y0);
}

// An L of two unequal sides: no turn but the identity maps it onto itself.
void add_ell(pat_t* s, bool pattern, double turn) {
    // With a turn of a quarter, (3, 0) goes to (0, 3) and (0, 1) goes to (-1, 0).
    const double c = std::cos(turn), n = std::sin(turn);
    auto at = [&](double x, double y) { return pt_t{c * x - n * y, n * x + c * y}; };
    pt_t o = at(0, 0), a = at(3, 0), b = at(0, 1);
    add_line(s, pattern, a.x, a.y, o.x, o.y);
    add_line(s, pattern, o.x, o.y, b.x, b.y);
}

class PatternSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(pat_new(&s_), 0);
        // The tests choose their sizes by these two values; a change here can turn a miss into a
        // match.
        s_->pos_tol = 1e-6;
        s_->angle_tol = 1e-6;
    }
    void TearDown() override { EXPECT_EQ(0, pat_free(s_)); }
    pat_t* s_ = nullptr;
};

TEST_F(PatternSearch, APatternEqualToTheTargetIsFoundOnceAtTheIdentity) {
    add_square(s_, true, 0, 0, 2);
    add_square(s_, false, 0, 0, 2);
    ASSERT_EQ(pat_run(s_), 0);
    // A square falls onto itself at four quarter turns, yet one placement is expected, since the
    // first one uses up all four targets.
    ASSERT_EQ(s_->place_count, 1);
    const pat_place_t* p = s_->place_head;
    EXPECT_NEAR(p->rotation, 0, 1e-12);
    EXPECT_NEAR(p->shift.x, 0, 1e-12);
    EXPECT_NEAR(p->shift.y, 0, 1e-12);
    EXPECT_EQ(p->count, 4);
    for (const pat_hit_t* h = p->head; h; h = h->next)
        EXPECT_EQ(h->target->active, 0);
    // Placements stay in the list from run to run, so the count remains 1 and doesn't fall back to
    // 0.
    ASSERT_EQ(pat_run(s_), 0); // every target is used: a second run finds nothing new
    EXPECT_EQ(s_->place_count, 1);
}

TEST_F(PatternSearch, EveryEqualTargetCircleTakesOnePlacement) {
    circle_t c{1, {0, 0}, 1};
    ASSERT_EQ(pat_add_pattern(s_, ELEM_CIRCLE, &c, nullptr), 0);
    for (double x : {5.0, 10.0, 20.0}) {
        circle_t t{1, {x, 3}, 1};
        ASSERT_EQ(pat_add_target(s_, ELEM_CIRCLE, &t, nullptr), 0);
    }
    ASSERT_EQ(pat_run(s_), 0);
    ASSERT_EQ(s_->place_count, 3);
    // A circle has no direction to turn by, so the rotation must be exactly 0; the y shift is 3 -
    // 0 = 3, also compared without a tolerance.
    for (const pat_place_t* p = s_->place_head; p; p = p->next) {
        EXPECT_EQ(p->rotation, 0);
        EXPECT_EQ(p->shift.y, 3);
    }
}

TEST_F(PatternSearch, ATargetUsedByAPlacementIsNotUsedAgain) {
    add_line(s_, true, 0, 0, 1, 0);
    add_line(s_, false, 5, 5, 6, 5);
    add_line(s_, false, 7, 5, 8, 5);
    ASSERT_EQ(pat_run(s_), 0);
    ASSERT_EQ(s_->place_count, 2);
    // Both targets have the pattern's length 1, so a search that reused one could still count two
    // placements; comparing the targets rules that out.
    EXPECT_NE(s_->place_head->head->target, s_->place_tail->head->target);
}

// Where the pattern line goes under the placement: the target line, whichever way it runs.
TEST_F(PatternSearch, ALineIsFoundOnTheSameLineDrawnTheOtherWay) {
    add_line(s_, true, 0, 0, 2, 1);
    add_line(s_, false, 2, 1, 0, 0);
    ASSERT_EQ(pat_run(s_), 0);
    ASSERT_EQ(s_->place_count, 1);
    const pat_place_t* p = s_->place_head;
    const double c = std::cos(p->rotation), n = std::sin(p->rotation);
    auto map = [&](pt_t q) {
        // The turn is about the origin and the translation comes after it. A half turn with
        // translation (2, 1) takes (0, 0) to (2, 1) and (2, 1) to (0, 0), which is what the checks
        // below ask for.
        return pt_t{c * q.x - n * q.y + p->translation.x, n * q.x + c * q.y + p->translation.y};
    };
    pt_t a = map({0, 0}), b = map({2, 1});
    EXPECT_NEAR(a.x, 2, 1e-9);
    EXPECT_NEAR(a.y, 1, 1e-9);
    EXPECT_NEAR(b.x, 0, 1e-9);
    EXPECT_NEAR(b.y, 0, 1e-9);
}

TEST_F(PatternSearch, AFixedAngleRefusesATurnedPattern) {
    add_ell(s_, true, 0);
    add_ell(s_, false, M_PI / 2);
    s_->rotate_free = 0;
    ASSERT_EQ(pat_run(s_), 0);
    EXPECT_EQ(s_->place_count, 0);
    // The same search runs again, so the refused run must have left both targets unused.
    s_->rotate_free = 1;
    ASSERT_EQ(pat_run(s_), 0);
    ASSERT_EQ(s_->place_count, 1);
    // The remainder brings the difference into -pi to pi, so pi / 2 and -3 pi / 2 both pass as the
    // same turn.
    EXPECT_NEAR(std::remainder(s_->place_head->rotation - M_PI / 2, 2 * M_PI), 0, 1e-9);
}

TEST_F(PatternSearch, ElementsOfOtherSizesGiveNoPlacement) {
    add_square(s_, true, 0, 0, 2);
    // The sides are 3e-6 longer, three times pos_tol.
    add_square(s_, false, 0, 0, 2 + 3e-6);
    ASSERT_EQ(pat_run(s_), 0);
    EXPECT_EQ(s_->place_count, 0);
}

TEST_F(PatternSearch, AMirroredPatternIsFoundWithTheMirrorMode) {
    add_ell(s_, true, 0);
    add_line(s_, false, -3, 0, 0, 0); // the L mirrored about x = 0
    add_line(s_, false, 0, 0, 0, 1);
    ASSERT_EQ(pat_run(s_), 0);
    // From the long side to the short one the pattern turns a quarter counter-clockwise, the
    // target a quarter clockwise, and no rotation changes that.
    EXPECT_EQ(s_->place_count, 0);
    s_->mirror_mode = 1;
    ASSERT_EQ(pat_run(s_), 0);
    EXPECT_EQ(s_->place_count, 1);
}

// A stroke is matched by the outline its aperture gives it; a custom flash by its shape's
// merged loops at the flash point.
TEST_F(PatternSearch, AperturesAddTheirOutlines) {
    const double d[5] = {1, 0, 0, 0, 0};
    apt_t round{};
    apt_set(APT_ROUND, 0, d, 0, nullptr, nullptr, nullptr, &round);
    line_t a{{0, 0}, {5, 0}}, b{{10, 3}, {15, 3}};
    ASSERT_EQ(pat_add_pattern_apt(s_, ELEM_LINE, &a, round, nullptr), 0);
    ASSERT_EQ(pat_add_target_apt(s_, ELEM_LINE, &b, round, nullptr), 0);
    int32_t targets = 0;
    ASSERT_EQ(pat_target_count(s_, &targets), 0);
    EXPECT_GT(targets, 1); // the stadium's sides and ends
    ASSERT_EQ(pat_run(s_), 0);
    ASSERT_EQ(s_->place_count, 1);
    // The placement must cover the whole outline, not just some of its elements.
    EXPECT_EQ(s_->place_head->count, targets);
    EXPECT_NEAR(std::remainder(s_->place_head->rotation, 2 * M_PI), 0, 1e-9);
    apt_free(&round);

    shape_t shape{};
    EXPECT_EQ(0, shape_init(&shape));
    const pt_t sq[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    ASSERT_EQ(shape_add_polygon(&shape, 1, 4, sq), 0);
    apt_t custom{};
    apt_set(APT_CUSTOM, 0, nullptr, 0, nullptr, nullptr, &shape, &custom);
    pt_t at{30, 30};
    pat_t* f = nullptr;
    ASSERT_EQ(pat_new(&f), 0);
    ASSERT_EQ(pat_add_target_apt(f, ELEM_POINT, &at, custom, nullptr), 0);
    ASSERT_EQ(pat_target_count(f, &targets), 0);
    EXPECT_EQ(targets, 4);
    EXPECT_NE(shape.loops, nullptr); // merged once and kept with the shape
    // The search goes first, then the aperture that was given the shape's address, and the shape
    // last.
    EXPECT_EQ(0, pat_free(f));
    apt_free(&custom);
    EXPECT_EQ(0, shape_clear(&shape));
}

// The result is 1 for the same direction, 2 for opposite ones and 0 for neither, with whole turns
// ignored. 0.0000001 and 6.2831852 lie about 2e-7 apart across zero, inside the tolerance of 1e-6,
// so they give 1.
TEST(PatternMatchDir, DirectionsOnEitherSideOfZero) {
    const struct {
        double a, b;
        int32_t want;
    } cases[] = {
        {0.0000001, 6.2831852, 1}, {0.0, M_PI, 2},     {M_PI / 2, -3 * M_PI / 2, 1}, {0.1, 0.2, 0},
        {-1e-7, M_PI + 1e-7, 2},   {2 * M_PI, 0.0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(pat_match_dir(c.a, c.b, 1e-6), c.want) << c.a << " " << c.b;
}

TEST(PatternSearchArgs, NullSearchIsRefused) {
    line_t l{{0, 0}, {1, 0}};
    // The element is valid, so the null search alone can cause the refusal.
    EXPECT_EQ(pat_add_pattern(nullptr, ELEM_LINE, &l, nullptr), 0xF001);
    EXPECT_EQ(pat_run(nullptr), 0xF001);
    EXPECT_EQ(pat_new(nullptr), 0xF001);
}

} // namespace
