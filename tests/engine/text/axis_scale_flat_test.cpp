/*
 * Checks scaling with separate x and y factors where curves may have to be flattened, since a
 * circle stretched unequally is no longer a circle. Elements go through the scaling into a result
 * list, and paths are scaled in place; with unequal factors the curves come back as chords merged
 * into lines and arcs. The flattening factor and step are process-wide settings, so a test sets
 * them after the fixture's reset and before the scaling call.
 */
#include "engine/text/axis_scale_flat.h"

#include "../text/ellipse_chain_expectations.h"
#include "engine/base/status.h"
#include "engine/element/arc.h"
#include "engine/element/elist.h"
#include "engine/element/path.h"
#include "engine/kernel/tagged_lists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Resets the process-wide flattening settings around every test and owns one result list.
class AxisScaleFlat : public ::testing::Test {
protected:
    void SetUp() override {
        elem_scale_reset();
        EXPECT_EQ(0, elist_init(&list_));
    }
    // This runs even when an ASSERT has ended the test early, so a changed factor or step does not
    // leak into the next test.
    void TearDown() override {
        EXPECT_EQ(0, elist_clear(&list_));
        elem_scale_reset();
    }

    // The copies are shallow: their data pointers still lead into list_, so the vector must not be
    // used once the list has been cleared.
    std::vector<elem_t> listed() const {
        std::vector<elem_t> out;
        for (enode_t* n = list_.head; n != nullptr; n = n->next)
            out.push_back(n->elem);
        return out;
    }

    elist_t list_;
};

struct TolCase {
    uint32_t kind;
    double radius; // of the arc or circle made for the case
    double factor; // flat_factor set before
    double arc_tol;
};

// The base fixture resets the settings before the test body starts, so the factor set there is the
// one in force.
class ScaleFlatTol : public AxisScaleFlat, public ::testing::WithParamInterface<TolCase> {};

TEST_P(ScaleFlatTol, ArcToleranceFollowsTheRadius) {
    const TolCase& c = GetParam();
    elem_scale_set_factor(c.factor);
    arc_t arc;
    ASSERT_EQ(arc_make({c.radius, 0}, {0, c.radius}, {0, 0}, 1, &arc), ST_OK);
    circle_t circle{1, {0, 0}, c.radius};
    line_t line{{0, 0}, {5, 5}};
    // The element holds just a pointer, so the arc, circle and line are locals that outlive the
    // call.
    void* data = c.kind == ELEM_ARC      ? static_cast<void*>(&arc)
                 : c.kind == ELEM_CIRCLE ? static_cast<void*>(&circle)
                                         : static_cast<void*>(&line);
    const elem_t e{c.kind, data};
    tol_t tol;
    ASSERT_EQ(scale_flat_tol(&e, &tol), ST_OK);
    // For arcs and circles the tolerance is factor times radius: 0.01 x 2.0 = 0.02 and 0.1 x 4.0 =
    // 0.4. A line has no radius, so its case expects 0.01 whatever the radius column says. The
    // line tolerance is a tenth of the result, 0.04 for the last case.
    EXPECT_DOUBLE_EQ(tol.arc_tol, c.arc_tol);
    EXPECT_DOUBLE_EQ(tol.line_tol, c.arc_tol / 10);
    EXPECT_DOUBLE_EQ(tol.circle_tol, 0.001); // the rest keep their defaults
    EXPECT_DOUBLE_EQ(tol.short_max, 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScaleFlatTol,
                         ::testing::Values(TolCase{ELEM_ARC, 2.0, 0.01, 0.02},
                                           TolCase{ELEM_CIRCLE, 0.5, 0.01, 0.005},
                                           TolCase{ELEM_LINE, 3.0, 0.01, 0.01},
                                           TolCase{ELEM_CIRCLE, 4.0, 0.1, 0.4}));

TEST_F(AxisScaleFlat, RefusesNullArguments) {
    const line_t line{{0, 0}, {1, 1}};
    const elem_t e{ELEM_LINE, const_cast<line_t*>(&line)};
    const xscale_t s{0, 0, 2, 1};
    tol_t tol;
    EXPECT_EQ(scale_flat_tol(nullptr, &tol), ST_BAD_ARG);
    EXPECT_EQ(scale_flat_tol(&e, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_scale_xy_append(nullptr, &s, &list_), ST_BAD_ARG);
    EXPECT_EQ(elem_scale_xy_append(&e, nullptr, &list_), ST_BAD_ARG);
    EXPECT_EQ(elem_scale_xy_append(&e, &s, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elem_scale_flat(&e, &s, nullptr), ST_BAD_ARG);
    EXPECT_EQ(elist_append_nodes(nullptr, &list_), ST_BAD_ARG);
    EXPECT_EQ(epath_scale_xy(nullptr, 0, 0, 2, 1), ST_BAD_ARG);
    // A refused call must not leave anything in the list.
    EXPECT_EQ(list_.count, 0);
}

TEST_F(AxisScaleFlat, LinesScaleAsTheyAre) {
    const line_t line{{1, 1}, {2, 3}};
    const elem_t e{ELEM_LINE, const_cast<line_t*>(&line)};
    const xscale_t s{1, 1, 2, 3};
    ASSERT_EQ(elem_scale_xy_append(&e, &s, &list_), ST_OK);
    ASSERT_EQ(list_.count, 1);
    const auto* l = static_cast<const line_t*>(list_.head->elem.data);
    EXPECT_DOUBLE_EQ(l->start.x, 1);
    EXPECT_DOUBLE_EQ(l->start.y, 1);
    // Each coordinate is origin + (value - origin) x factor, so x is 1 + 1 x 2 = 3 and y is 1 + 2
    // x 3 = 7. The start lies on the origin of the scale and stays put.
    EXPECT_DOUBLE_EQ(l->end.x, 3);
    EXPECT_DOUBLE_EQ(l->end.y, 7);
}

TEST_F(AxisScaleFlat, NearlyEqualFactorsKeepACircleRound) {
    const circle_t circle{1, {1, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    // The factors differ by 5e-7, which counts as equal, so the circle is not flattened. The
    // radius then takes the larger factor, and the 1e-12 limit below is tight enough to tell the
    // two apart.
    const xscale_t s{0, 0, 2.0, 2.0 + 5e-7};
    ASSERT_EQ(elem_scale_xy_append(&e, &s, &list_), ST_OK);
    ASSERT_EQ(list_.count, 1);
    ASSERT_EQ(elem_kind(list_.head->elem.flags), ELEM_CIRCLE);
    EXPECT_NEAR(static_cast<const circle_t*>(list_.head->elem.data)->radius, 2.0 + 5e-7, 1e-12);
}

TEST_F(AxisScaleFlat, UnequalFactorsFlattenCirclesByTheStepSetting) {
    const circle_t circle{1, {0, 0}, 1.0};
    const elem_t e{ELEM_CIRCLE, const_cast<circle_t*>(&circle)};
    const xscale_t s{0, 0, 2, 1};
    // The chords are merged back into lines and arcs within flat_factor times the radius.
    ASSERT_EQ(elem_scale_xy_append(&e, &s, &list_), ST_OK);
    // At the default step of 1 degree a full circle is 360 chords, so a lower count shows that
    // merging took place.
    EXPECT_LT(list_.count, 360);
    expect_chain_near_ellipse(listed(), 2, 1, 0.01 + 1e-3);

    // Emptying the list makes the count and listed() below describe the 10-degree run alone, which
    // starts from 36 chords.
    EXPECT_EQ(0, elist_clear(&list_));
    elem_scale_set_step(10.0);
    ASSERT_EQ(elem_scale_xy_append(&e, &s, &list_), ST_OK);
    EXPECT_LE(list_.count, 36);
    expect_chain_near_ellipse(listed(), 2, 1, 0.01 + 0.04); // 10-degree chords sag up to 0.04
}

TEST_F(AxisScaleFlat, ElistAppendNodesCopiesEveryElement) {
    uelist_t tagged;
    EXPECT_EQ(0, uelist_init(&tagged));
    const line_t lines[2] = {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}};
    for (const line_t& l : lines) {
        const elem_t e{ELEM_LINE, const_cast<line_t*>(&l)};
        ASSERT_EQ(uelist_append(&tagged, &e, nullptr, nullptr), ST_OK);
    }
    ASSERT_EQ(elist_append_nodes(&tagged, &list_), ST_OK);
    EXPECT_EQ(0, uelist_clear(&tagged)); // the copies must outlive the tagged list
    ASSERT_EQ(list_.count, 2);
    // The tail is the second line, so its end at y = 1 shows that order as well as content was
    // kept.
    EXPECT_DOUBLE_EQ(static_cast<const line_t*>(list_.tail->elem.data)->end.y, 1.0);
}

class EpathScaleXy : public AxisScaleFlat {
protected:
    void SetUp() override {
        // The base comes first because parts() stores its copies in list_, which the base sets up.
        AxisScaleFlat::SetUp();
        epath_init(&path_);
        // A line from (0, 0) to (1, 0), then a quarter turn counter-clockwise to (0, 1).
        epath_add_vertex(&path_, {0, 0}, VTX_START);
        epath_add_vertex(&path_, {1, 0}, VTX_LINE);
        // A turn takes two vertices, its centre and then its end; it starts at the vertex before
        // them, here (1, 0).
        epath_add_vertex(&path_, {0, 0}, VTX_CCW_CENTRE);
        epath_add_vertex(&path_, {0, 1}, VTX_CCW_END);
    }
    void TearDown() override {
        epath_free_nodes(&path_);
        AxisScaleFlat::TearDown();
    }
    std::vector<elem_t> parts() {
        std::vector<elem_t> out;
        // Walking the path reuses temporaries, so a part is copied before the next one is fetched.
        // The returned elements point into list_ and stay valid until TearDown clears it.
        for (elem_t* p = epath_first(&path_); p != nullptr; p = epath_next(&path_))
            out.push_back(*elem_tmp_copy_keep(p));
        return out;
    }
    // Parts are temporaries; keep copies in the fixture's list so they stay valid.
    const elem_t* elem_tmp_copy_keep(const elem_t* p) {
        EXPECT_EQ(0, elist_append(&list_, p->flags, p->data));
        return &list_.tail->elem;
    }
    epath_t path_;
};

TEST_F(EpathScaleXy, EqualFactorsScaleTheVertices) {
    ASSERT_EQ(epath_scale_xy(&path_, 0, 0, 3, 3), ST_OK);
    const std::vector<elem_t> p = parts();
    ASSERT_EQ(p.size(), 2u);
    // With equal factors the turn remains one true arc, so the path still has two parts and the
    // radius is simply 1 x 3.
    ASSERT_EQ(elem_kind(p[1].flags), ELEM_ARC);
    const auto* arc = static_cast<const arc_t*>(p[1].data);
    EXPECT_NEAR(arc->radius, 3.0, 1e-9);
    EXPECT_NEAR(arc->end.y, 3.0, 1e-9);
}

TEST_F(EpathScaleXy, UnequalFactorsRebuildArcsAsChords) {
    elem_scale_set_step(30.0); // reset by the path scaling: the cut uses 1 degree
    ASSERT_EQ(epath_scale_xy(&path_, 0, 0, 2, 1), ST_OK);
    const std::vector<elem_t> p = parts();
    // The size is asserted before p[0] and p.begin() + 1 are used, as both need the line and at
    // least one piece of the turn.
    ASSERT_GE(p.size(), 2u);
    ASSERT_LT(p.size(), 91u); // the 90 chords of the quarter merged back
    ASSERT_EQ(elem_kind(p[0].flags), ELEM_LINE);
    EXPECT_DOUBLE_EQ(static_cast<const line_t*>(p[0].data)->end.x, 2.0);
    // The first part is skipped because the straight line from the centre does not lie on the
    // ellipse.
    expect_chain_near_ellipse(std::vector<elem_t>(p.begin() + 1, p.end()), 2, 1, 0.01 + 1e-3);
    const pt_t last = piece_end(p.back());
    // The end point is held to 1e-9, far tighter than the curve itself: merging may bend the
    // pieces between the ends but must not move the end.
    EXPECT_NEAR(last.x, 0.0, 1e-9);
    EXPECT_NEAR(last.y, 1.0, 1e-9);
}

} // namespace
