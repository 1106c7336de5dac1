/*
 * Checks the two lower layers of unequal scaling. The first maps a single element to a temporary
 * scaled copy and keeps its kind, so curves stay round and take one factor for their radius. The
 * second cuts arcs and circles into chords by a step angle, scales them and fits lines and arcs to
 * the result within a tolerance. The flattened chains are compared with the exact ellipse, and
 * their signed area shows which way they run.
 */
#include "engine/text/axis_scale.h"

#include "ellipse_chain_expectations.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/etext.h"
#include "engine/element/path.h"
#include "engine/kernel/tagged_lists.h"

#include "engine/element/angles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Scale about (1, 2) by 2 along x and 3 along y: (x, y) -> (2x - 1, 3y - 4).
constexpr xscale_t kStretch{1.0, 2.0, 2.0, 3.0};

void expect_pt(pt_t p, double x, double y) {
    EXPECT_NEAR(p.x, x, 1e-9);
    EXPECT_NEAR(p.y, y, 1e-9);
}

// EXPECT is used because the ASSERT macros return without a value and so cannot stand in a
// function that returns one. The default scale is kStretch; tests that need other factors pass
// their own.
elem_t* scaled(uint32_t kind, const void* data, const xscale_t& s = kStretch) {
    elem_t* out = nullptr;
    EXPECT_EQ(elem_scale_tmp(kind, data, &s, &out), ST_OK);
    EXPECT_NE(out, nullptr);
    return out;
}

TEST(XscaleInit, IdentityAndNull) {
    // The odd starting values make sure that the identity is really written and not just left
    // over.
    xscale_t s{5, 5, 5, 5};
    EXPECT_EQ(xscale_init(&s), ST_OK);
    EXPECT_EQ(s.origin_x, 0.0);
    EXPECT_EQ(s.origin_y, 0.0);
    EXPECT_EQ(s.factor_x, 1.0);
    EXPECT_EQ(s.factor_y, 1.0);
    EXPECT_EQ(xscale_init(nullptr), ST_BAD_ARG);
}

TEST(ElemScaleTmp, MapsPointsAndLeavesTheSourceAlone) {
    const pt_t p{3, 4};
    // By the kStretch rule x is 2 x 3 - 1 = 5 and y is 3 x 4 - 4 = 8.
    expect_pt(*static_cast<pt_t*>(scaled(ELEM_POINT, &p)->data), 5, 8);
    expect_pt(p, 3, 4);

    const line_t line{{0, 0}, {1, 2}};
    auto* l = static_cast<line_t*>(scaled(ELEM_LINE, &line)->data);
    expect_pt(l->start, -1, -4);
    expect_pt(l->end, 1, 2);

    const box_t box{0, 0, 2, 1};
    auto* b = static_cast<box_t*>(scaled(ELEM_BOX, &box)->data);
    // The corners map like points: (0, 0) goes to (-1, -4) and (2, 1) to (3, -1).
    EXPECT_DOUBLE_EQ(b->xmin, -1);
    EXPECT_DOUBLE_EQ(b->ymin, -4);
    EXPECT_DOUBLE_EQ(b->xmax, 3);
    EXPECT_DOUBLE_EQ(b->ymax, -1);
}

TEST(ElemScaleTmp, CurvesStayRoundWithTheLargerFactor) {
    arc_t arc;
    ASSERT_EQ(arc_make({2, 0}, {0, 2}, {0, 0}, 1, &arc), ST_OK);
    auto* a = static_cast<arc_t*>(scaled(ELEM_ARC, &arc)->data);
    expect_pt(a->start, 3, -4);
    expect_pt(a->end, -1, 2);
    expect_pt(a->centre, -1, -4);
    expect_pt(a->mid, 2 * std::sqrt(2.0) - 1, 3 * std::sqrt(2.0) - 4);
    // The radius is 2 times the larger factor, 3. The points are mapped one by one, so the scaled
    // start at (3, -4) is just 4 away from the centre at (-1, -4), while the end at (-1, 2) is the
    // full 6 away.
    EXPECT_DOUBLE_EQ(a->radius, 6.0);

    const circle_t circle{2, {1, 1}, 0.5};
    const xscale_t wider_x{0, 0, 4, 1};
    auto* c = static_cast<circle_t*>(scaled(ELEM_CIRCLE, &circle, wider_x)->data);
    expect_pt(c->centre, 4, 1);
    // Here x has the larger factor, so 0.5 x 4 = 2; the choice goes by size, not by axis.
    EXPECT_DOUBLE_EQ(c->radius, 2.0);
    EXPECT_EQ(c->dir_code, 2);
}

// Negative factors mirror: lengths take the larger factor in size, and a mirror in one axis
// turns arcs and circles the other way, so the scaled arc still runs through its middle point.
TEST(ElemScaleTmp, NegativeFactorsMirrorCurves) {
    arc_t arc;
    ASSERT_EQ(arc_make({2, 0}, {0, 2}, {0, 0}, 1, &arc), ST_OK);
    auto* m = static_cast<arc_t*>(scaled(ELEM_ARC, &arc, {0, 0, -1, 1})->data);
    expect_pt(m->start, -2, 0);
    expect_pt(m->end, 0, 2);
    EXPECT_DOUBLE_EQ(m->radius, 2.0);
    // One mirrored axis flips the direction from 1 to -1. The angles follow the mirrored points:
    // the start at (-2, 0) is at pi and the end at (0, 2) at pi / 2.
    EXPECT_EQ(m->dir, -1);
    EXPECT_NEAR(m->start_angle, K_PI, 1e-12);
    EXPECT_NEAR(m->end_angle, K_PI_2, 1e-12);

    // Mirroring both axes equals a half turn, so the direction stays 1 although both factors are
    // negative.
    auto* h = static_cast<arc_t*>(scaled(ELEM_ARC, &arc, {0, 0, -1, -1})->data);
    expect_pt(h->end, 0, -2);
    EXPECT_DOUBLE_EQ(h->radius, 2.0);
    EXPECT_EQ(h->dir, 1);

    const circle_t circle{2, {1, 1}, 0.5};
    auto* c = static_cast<circle_t*>(scaled(ELEM_CIRCLE, &circle, {0, 0, 1, -3})->data);
    // The size of -3 decides, so 0.5 x 3 = 1.5. Circles code their direction as 1 or 2 where arcs
    // use 1 and -1, so the flip shows as 2 becoming 1.
    EXPECT_DOUBLE_EQ(c->radius, 1.5);
    EXPECT_EQ(c->dir_code, 1);
}

TEST(ElemScaleTmp, RectangleTextAndPath) {
    const rect_t rect{1, {1, 2}, 4, 1, 0.5};
    auto* r = static_cast<rect_t*>(scaled(ELEM_RECT, &rect)->data);
    // The centre is the origin of kStretch and does not move. Width takes the x factor and height
    // the y factor, while the angle is passed on unchanged.
    expect_pt(r->centre, 1, 2);
    EXPECT_DOUBLE_EQ(r->width, 8);
    EXPECT_DOUBLE_EQ(r->height, 3);
    EXPECT_DOUBLE_EQ(r->angle, 0.5);

    char body[] = "AB";
    etext_t text{};
    text.pos = {2, 3};
    text.height = 1;
    text.width = 0.5;
    text.pitch = 0.1;
    text.line_gap = 0.2;
    text.extra = 0.3;
    text.text = body;
    auto* t = static_cast<etext_t*>(scaled(ELEM_TEXT, &text)->data);
    expect_pt(t->pos, 3, 5);
    // All text sizes take the larger factor, 3, even the width, which becomes 0.5 x 3 = 1.5 and
    // not 1.0. The letters therefore keep their proportions, and just the position follows both
    // factors.
    EXPECT_DOUBLE_EQ(t->height, 3);
    EXPECT_DOUBLE_EQ(t->width, 1.5);
    EXPECT_DOUBLE_EQ(t->pitch, 0.3);
    EXPECT_DOUBLE_EQ(t->line_gap, 0.6);
    EXPECT_DOUBLE_EQ(t->extra, 0.9);
    EXPECT_EQ(t->glyphs, nullptr);
    EXPECT_STREQ(t->text, "AB");

    epath_t path;
    epath_init(&path);
    epath_add_vertex(&path, {0, 0}, VTX_START);
    epath_add_vertex(&path, {1, 1}, VTX_LINE);
    auto* p = static_cast<epath_t*>(scaled(ELEM_PATH, &path)->data);
    ASSERT_EQ(p->count, 2);
    expect_pt(p->head->pt, -1, -4);
    expect_pt(p->tail->pt, 1, -1);
    expect_pt(path.tail->pt, 1, 1); // the source path is untouched
    epath_free_nodes(&path);
}

TEST(ElemScaleTmp, RefusesNullAndKindsWithoutARule) {
    const pt_t p{0, 0};
    // The pointer starts as a non-null dummy, so the null check below shows that a refused call
    // clears the output.
    elem_t* out = reinterpret_cast<elem_t*>(&out);
    EXPECT_EQ(elem_scale_tmp(ELEM_POINT, &p, nullptr, &out), ST_BAD_ARG);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(elem_scale_tmp(ELEM_POINT, &p, &kStretch, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_scale_tmp(ELEM_POINT, nullptr, &kStretch, &out), ST_BAD_ARG);
    pt_t pts[2] = {{0, 0}, {1, 1}};
    const parray_t array{1, 2, pts};
    // A valid element of a kind that cannot be scaled gives ST_RANGE, which lets a caller tell it
    // from a null argument.
    EXPECT_EQ(elem_scale_tmp(ELEM_PARRAY, &array, &kStretch, &out), ST_RANGE);
    EXPECT_EQ(out, nullptr);
}

class ArcFlattenScaled : public ::testing::Test {
protected:
    void SetUp() override {
        EXPECT_EQ(0, uelist_init(&list_));
        EXPECT_EQ(0, tol_init(&tol_));
    }
    void TearDown() override { EXPECT_EQ(0, uelist_clear(&list_)); }

    std::vector<elem_t> listed() const {
        std::vector<elem_t> out;
        for (const uenode_t* n = list_.head; n != nullptr; n = n->next) {
            // Flattened pieces must carry no user pointer, so this is checked in passing for every
            // listed node.
            EXPECT_EQ(n->user, nullptr);
            out.push_back(n->elem);
        }
        return out;
    }

    int count_of(uint32_t kind) const {
        int n = 0;
        for (const uenode_t* node = list_.head; node != nullptr; node = node->next)
            n += elem_kind(node->elem.flags) == kind;
        return n;
    }

    // The vector must not be empty, since front() and back() are undefined on an empty one.
    static void expect_closed(const std::vector<elem_t>& parts) {
        const pt_t first = piece_start(parts.front());
        const pt_t last = piece_end(parts.back());
        EXPECT_NEAR(last.x, first.x, 1e-6);
        EXPECT_NEAR(last.y, first.y, 1e-6);
    }

    // Shoelace sum over points sampled along the pieces: positive counter-clockwise.
    static double signed_area(const std::vector<elem_t>& parts) {
        double twice = 0.0;
        for (const elem_t& e : parts) {
            const auto pts = piece_samples(e);
            // The sum starts at 1 because a term joins a point to the one before it. No term joins
            // the last piece back to the first, so the result is the enclosed area just for a
            // closed chain.
            for (size_t i = 1; i < pts.size(); ++i)
                twice += pts[i - 1].x * pts[i].y - pts[i].x * pts[i - 1].y;
        }
        return twice / 2.0;
    }

    // The chords lie within their sagitta of the ellipse, the fitted arcs within the arc
    // tolerance of the chords.
    double allowed() const { return tol_.arc_tol + 1e-3; }

    uelist_t list_;
    // allowed() reads arc_tol at the time of the call, so a test that changes the tolerance gets a
    // matching limit.
    tol_t tol_;
};

TEST_F(ArcFlattenScaled, CircleBecomesAClosedChainOfFittedArcs) {
    const circle_t circle{1, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    const xscale_t s{0, 0, 2, 1};
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &s, 0.0, &list_), ST_OK); // step 0 counts as 1 degree
    EXPECT_LT(list_.count, 60);                                       // 360 chords merged back
    EXPECT_GT(count_of(ELEM_ARC), 0);
    const auto parts = listed();
    expect_chain_near_ellipse(parts, 2, 1, allowed());
    expect_closed(parts);
    // A run that wraps round the chain's start is yielded first, so the chain may begin before
    // (2, 0); it still runs counter-clockwise round the whole ellipse (area 2 pi).
    EXPECT_NEAR(signed_area(parts), 2 * 3.141592653589793, 0.02);
}

TEST_F(ArcFlattenScaled, ClockwiseCircleRunsTheOtherWay) {
    const circle_t circle{2, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    const xscale_t s{0, 0, 1, 3};
    // A step of 2 degrees cuts the circle into 180 chords. Direction code 2 is clockwise, so the
    // ellipse with half axes 1 and 3 has the area -3 pi.
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &s, 2.0, &list_), ST_OK);
    const auto parts = listed();
    expect_chain_near_ellipse(parts, 1, 3, allowed());
    expect_closed(parts);
    EXPECT_NEAR(signed_area(parts), -3 * 3.141592653589793, 0.03);
}

TEST_F(ArcFlattenScaled, ArcKeepsItsScaledEnds) {
    arc_t arc;
    ASSERT_EQ(arc_make({1, 0}, {0, 1}, {0, 0}, 1, &arc), ST_OK);
    const elem_t e{ELEM_ARC, &arc};
    const xscale_t s{0, 0, 3, 2};
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &s, 1.0, &list_), ST_OK);
    EXPECT_LT(list_.count, 90);
    const auto parts = listed();
    expect_chain_near_ellipse(parts, 3, 2, allowed());
    // The ends (1, 0) and (0, 1) map to (3, 0) and (0, 2). They are held to 1e-9, so the fitting
    // may not shift them within its tolerance.
    expect_pt(piece_start(parts.front()), 3, 0);
    expect_pt(piece_end(parts.back()), 0, 2);
}

// A coarse tolerance takes longer runs into one arc than a fine one.
TEST_F(ArcFlattenScaled, TheToleranceSetDecidesHowFarRunsReach) {
    const circle_t circle{1, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    const xscale_t s{0, 0, 2, 1};
    tol_.arc_tol = 0.0005;
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &s, 1.0, &list_), ST_OK);
    // The count is saved because the next call empties the list before filling it again.
    const int fine = list_.count;
    expect_chain_near_ellipse(listed(), 2, 1, allowed());
    tol_.arc_tol = 0.05;
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &s, 1.0, &list_), ST_OK);
    // The limit on a run is a hundred times wider than before, so the same chords must end up in
    // fewer pieces.
    EXPECT_LT(list_.count, fine);
    expect_chain_near_ellipse(listed(), 2, 1, allowed());
    EXPECT_EQ(tol_.line_tol, 0.0001); // the caller's set is left as it was
}

TEST_F(ArcFlattenScaled, OtherKindsAreCopiedUnscaledIntoAnEmptiedList) {
    const line_t old_line{{9, 9}, {8, 8}};
    const elem_t old_elem{ELEM_LINE, const_cast<line_t*>(&old_line)};
    ASSERT_EQ(uelist_append(&list_, &old_elem, nullptr, nullptr), ST_OK);

    const line_t line{{1, 1}, {2, 2}};
    const elem_t e{ELEM_LINE, const_cast<line_t*>(&line)};
    ASSERT_EQ(arc_flatten_scaled(&e, &tol_, &kStretch, 1.0, &list_), ST_OK);
    // The old line from (9, 9) must be gone, which leaves one element.
    ASSERT_EQ(list_.count, 1);
    const auto* l = static_cast<const line_t*>(list_.head->elem.data);
    // Scaled by kStretch the ends would be (1, -1) and (3, 2). The unchanged values show that for
    // this kind the caller has to do the scaling itself.
    expect_pt(l->start, 1, 1);
    expect_pt(l->end, 2, 2);
}

TEST_F(ArcFlattenScaled, RefusesNullArguments) {
    const circle_t circle{1, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    EXPECT_EQ(arc_flatten_scaled(nullptr, &tol_, &kStretch, 1, &list_), ST_BAD_ARG);
    EXPECT_EQ(arc_flatten_scaled(&e, nullptr, &kStretch, 1, &list_), ST_BAD_ARG);
    EXPECT_EQ(arc_flatten_scaled(&e, &tol_, nullptr, 1, &list_), ST_BAD_ARG);
    EXPECT_EQ(arc_flatten_scaled(&e, &tol_, &kStretch, 1, nullptr), ST_BAD_ARG);
    // The refusals must leave the list as empty as SetUp made it.
    EXPECT_EQ(list_.count, 0);
}

} // namespace
