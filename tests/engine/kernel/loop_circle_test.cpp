// Recognising loops that draw one full circle.

#include "engine/base/status.h"
#include "engine/kernel/loop_circle.h"

#include "../element/arc_chain.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The tests share loop_, which the helpers fill segment by segment before loop_as_circle judges
// it. Finding no circle is not an error: the call still returns ST_OK and leaves the output null.
class LoopAsCircle : public ::testing::Test {
protected:
    ~LoopAsCircle() override { EXPECT_EQ(0, loop_clear(&loop_)); }

    // Must run between the cases of a table, or the segments of one case would be chained onto
    // those of the next.
    void reset() {
        EXPECT_EQ(0, loop_clear(&loop_));
        EXPECT_EQ(0, loop_init(&loop_));
    }
    void add(uint32_t kind, void* data) {
        const elem_t e{kind, data};
        EXPECT_EQ(0, loop_add_seg(&loop_, &e, nullptr));
    }
    void add_arcs(pt_t c, double r, int n) {
        for (arc_t a : arc_chain(c, r, n))
            add(ELEM_ARC, &a);
    }
    // Side i starts at angle i * 360 / n, so for n = 8 the first side runs from 0 to 45 degrees.
    // The last corner is computed at 2 * pi, not copied from the first, so the polygon closes only
    // up to rounding.
    void add_polygon(double r, int n) {
        for (int i = 0; i < n; ++i) {
            line_t l{{r * std::cos(i * 2 * M_PI / n), r * std::sin(i * 2 * M_PI / n)},
                     {r * std::cos((i + 1) * 2 * M_PI / n), r * std::sin((i + 1) * 2 * M_PI / n)}};
            add(ELEM_LINE, &l);
        }
    }

    loop_t loop_{};
};

TEST_F(LoopAsCircle, ChainsOfArcsAndPolygons) {
    struct Case {
        const char* what;
        int arcs;    // arcs of radius 2 about (5, -1), or
        int corners; // a regular polygon of radius 1 about the origin
        double tol;
        bool circle;
        pt_t centre;
        double radius;
    };
    // The middle of an octagon's side lies cos(22.5 degrees) = 0.924 from the centre, 0.076 inside
    // the unit circle. That is more than 1e-6 but less than 0.1, so the same octagon gives both
    // answers.
    const Case cases[] = {
        {"one closed arc", 1, 0, 1e-6, true, {5, -1}, 2},
        {"two half arcs", 2, 0, 1e-6, true, {5, -1}, 2},
        {"sixteen arcs", 16, 0, 1e-6, true, {5, -1}, 2},
        {"octagon, fine tolerance", 0, 8, 1e-6, false, {}, 0},
        {"octagon, coarse tolerance", 0, 8, 0.1, true, {0, 0}, 1},
        {"square", 0, 4, 1e-6, false, {}, 0},
    };
    for (const Case& c : cases) {
        reset();
        if (c.arcs)
            add_arcs({5, -1}, 2, c.arcs);
        else
            add_polygon(1, c.corners);
        circle_t* out = nullptr;
        EXPECT_EQ(loop_as_circle(&loop_, c.tol, &out), ST_OK) << c.what;
        ASSERT_EQ(out != nullptr, c.circle) << c.what;
        if (!out)
            continue;
        EXPECT_NEAR(out->centre.x, c.centre.x, 1e-9) << c.what;
        EXPECT_NEAR(out->centre.y, c.centre.y, 1e-9) << c.what;
        EXPECT_NEAR(out->radius, c.radius, 1e-9) << c.what;
    }
}

TEST_F(LoopAsCircle, OpenOrBrokenChainsAreNoCircle) {
    std::vector<arc_t> arcs = arc_chain({0, 0}, 1, 4);
    add(ELEM_ARC, &arcs[0]);
    add(ELEM_ARC, &arcs[1]);
    add(ELEM_ARC, &arcs[2]);
    circle_t* out = nullptr;
    EXPECT_EQ(loop_as_circle(&loop_, 1e-6, &out), ST_OK);
    EXPECT_EQ(out, nullptr) << "three quarters";

    reset();
    // Arc 0 ends where arc 1 starts, so putting arc 2 next leaves a jump of a quarter turn,
    // although the four arcs together still cover the circle.
    add(ELEM_ARC, &arcs[0]);
    add(ELEM_ARC, &arcs[2]);
    add(ELEM_ARC, &arcs[1]);
    add(ELEM_ARC, &arcs[3]);
    EXPECT_EQ(loop_as_circle(&loop_, 1e-6, &out), ST_OK);
    EXPECT_EQ(out, nullptr) << "the quarters out of order do not chain";
}

TEST_F(LoopAsCircle, EmptyLoopsAndNullOutput) {
    // Starts as a non-null address that is not a circle, so the null seen afterwards proves that
    // the call wrote the output.
    circle_t* out = reinterpret_cast<circle_t*>(&loop_);
    EXPECT_EQ(loop_as_circle(&loop_, 1e-6, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(loop_as_circle(nullptr, 1e-6, &out), ST_OK);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(loop_as_circle(&loop_, 1e-6, nullptr), ST_BAD_ARG);
}

} // namespace
