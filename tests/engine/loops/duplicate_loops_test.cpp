// Duplicate loops of the loop builder: coinciding outlines built twice are kept once.

#include "engine/element/loop_geom.h"
#include "engine/loops/duplicate_loops.h"
#include "engine/loops/loop_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

struct owned_loop_t {
    loop_t loop;
    owned_loop_t() { EXPECT_EQ(0, loop_init(&loop)); }
    ~owned_loop_t() { EXPECT_EQ(0, loop_clear(&loop)); }
};

// A closed polygon as a loop, starting at vertex `first`.
void polygon(loop_t* l, const std::vector<pt_t>& pts, size_t first = 0) {
    for (size_t k = 0; k < pts.size(); ++k) {
        size_t i = (first + k) % pts.size();
        line_t line{pts[i], pts[(i + 1) % pts.size()]};
        elem_t e{ELEM_LINE, &line};
        ASSERT_EQ(loop_add_seg(l, &e, nullptr), 0);
    }
}

std::vector<pt_t> square(double x0, double y0, double a) {
    return {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
}

TEST(LoopsCoincide, SameOutlineWhateverItsStartAndDirection) {
    owned_loop_t a, b, c;
    polygon(&a.loop, square(0, 0, 2));
    polygon(&b.loop, square(0, 0, 2), 2);
    std::vector<pt_t> back = square(0, 0, 2);
    std::reverse(back.begin(), back.end());
    polygon(&c.loop, back, 1);
    EXPECT_EQ(lbld_loops_coincide(&a.loop, &b.loop), 1);
    EXPECT_EQ(lbld_loops_coincide(&a.loop, &c.loop), 1);
    EXPECT_EQ(lbld_loops_coincide(&c.loop, &a.loop), 1);
}

TEST(LoopsCoincide, ShiftedOrTurnedCopiesAreNoDuplicates) {
    owned_loop_t a, shifted, turned;
    polygon(&a.loop, {{0, 0}, {3, 0}, {3, 1}, {0, 1}});
    polygon(&shifted.loop, {{0.5, 0}, {3.5, 0}, {3.5, 1}, {0.5, 1}});
    polygon(&turned.loop, {{0, 0}, {0, 3}, {-1, 3}, {-1, 0}}); // a turn of 90 degrees about (0, 0)
    EXPECT_EQ(lbld_loops_coincide(&a.loop, &shifted.loop), 0);
    EXPECT_EQ(lbld_loops_coincide(&a.loop, &turned.loop), 0);
}

class DuplicateLoops : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(lbld_create(&b_), 0); }
    void TearDown() override { EXPECT_EQ(0, lbld_destroy(b_)); }
    void add_polygon(const std::vector<pt_t>& pts, size_t first = 0) {
        owned_loop_t l;
        polygon(&l.loop, pts, first);
        for (seg_t* s = l.loop.head; s; s = s->next)
            ASSERT_EQ(lbld_add_elem(b_, s->elem, nullptr), 0);
    }
    void run(int32_t pipeline) {
        lbld_params_t p;
        EXPECT_EQ(0, lbld_params_init(&p));
        p.pipeline = pipeline;
        ASSERT_EQ(lbld_run(b_, &p), 0);
    }
    lbld_t* b_ = nullptr;
};

// Each closes as a run of its own; of three identical loops exactly one survives, in both ways
// of joining.
TEST_F(DuplicateLoops, OfThreeIdenticalLoopsOneSurvives) {
    for (int32_t pipeline : {1, 0}) {
        TearDown();
        SetUp();
        add_polygon(square(0, 0, 2));
        add_polygon(square(0, 0, 2), 1);
        add_polygon(square(0, 0, 2), 3);
        add_polygon(square(0.5, 0, 2)); // overlaps them, but is another loop
        run(pipeline);
        EXPECT_EQ(lbld_loop_count(b_), 2) << pipeline;
    }
}

// Loops mirrored about the diagonal have the same sets of middle coordinates when x and y are
// thrown together; they are no duplicates, near the origin or far from it, and a true
// duplicate beside them still goes.
TEST_F(DuplicateLoops, LoopsMirroredAboutTheDiagonalAreBothKept) {
    const struct {
        double at, side;
        int32_t scrambled;
    } cases[] = {{5, 2, 0}, {1e14, 1e12, 0}, {1e14, 1e12, 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        const std::vector<pt_t> a = square(c.at, -c.at, c.side), b = square(-c.at, c.at, c.side);
        if (c.scrambled) {
            // Sides in a scrambled order and direction: joined by the end links.
            for (const auto& q : {a, b, square(c.at, c.at, c.side)})
                for (size_t i : {2, 0, 3, 1}) {
                    line_t l = i % 2 ? line_t{q[(i + 1) % 4], q[i]} : line_t{q[i], q[(i + 1) % 4]};
                    elem_t e{ELEM_LINE, &l};
                    ASSERT_EQ(lbld_add_elem(b_, &e, nullptr), 0);
                }
            add_polygon(square(0, 0, 10));
            run(1);
            EXPECT_EQ(lbld_loop_count(b_), 4) << c.at;
            continue;
        }
        add_polygon(a);
        add_polygon(b);
        add_polygon(a, 2);
        run(1);
        EXPECT_EQ(lbld_loop_count(b_), 2) << c.at;
    }
}

} // namespace
