// Loose elements handed over in drawing order, assembled into loops and ordered by depth.

#include "engine/loops/loop_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <vector>

namespace {

class LoopAssembly : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(ldep_new(&d_), 0); }
    void TearDown() override { EXPECT_EQ(0, ldep_free(d_)); }
    elem_t* line(double x0, double y0, double x1, double y1) {
        lines_.push_back({{x0, y0}, {x1, y1}});
        elems_.push_back({ELEM_LINE, &lines_.back()});
        return &elems_.back();
    }
    void add(elem_t* e) { ASSERT_EQ(ldep_chain_add(d_, e, static_cast<int32_t>(elems_.size())), 0); }
    // The four sides of a square, counter-clockwise unless asked otherwise.
    std::vector<elem_t*> square(double x0, double y0, double a, bool clockwise = false) {
        std::vector<pt_t> p = {{x0, y0}, {x0 + a, y0}, {x0 + a, y0 + a}, {x0, y0 + a}};
        if (clockwise)
            std::reverse(p.begin(), p.end());
        std::vector<elem_t*> out;
        for (size_t i = 0; i < 4; ++i)
            out.push_back(line(p[i].x, p[i].y, p[(i + 1) % 4].x, p[(i + 1) % 4].y));
        return out;
    }
    ldep_t* d_ = nullptr;
    std::deque<line_t> lines_;
    std::deque<elem_t> elems_;
};

TEST_F(LoopAssembly, FourSidesInOrderCloseAsOneLoop) {
    for (elem_t* e : square(0, 0, 1))
        add(e);
    ASSERT_EQ(ldep_assemble(d_), 0);
    ASSERT_EQ(ldep_asm_closed_count(d_), 1);
    EXPECT_EQ(ldep_asm_open_count(d_), 0);
    const ldep_asm_loop_t* l = ldep_asm_closed_at(d_, 0);
    EXPECT_EQ(l->nodes.size(), 4u);
    EXPECT_EQ(l->depth, 0);
    EXPECT_EQ(l->orientation, 1);
    EXPECT_EQ(ldep_asm_orient_mismatch(l), 0);
}

// Every side starts a chain of its own; the chains join at the four corners.
TEST_F(LoopAssembly, SidesOutOfOrderJoinAtTheCorners) {
    std::vector<elem_t*> s = square(0, 0, 1);
    for (int i : {0, 2, 1, 3})
        add(s[static_cast<size_t>(i)]);
    ASSERT_EQ(ldep_assemble(d_), 0);
    ASSERT_EQ(ldep_asm_closed_count(d_), 1);
    EXPECT_EQ(ldep_asm_open_count(d_), 0);
    EXPECT_EQ(ldep_asm_closed_at(d_, 0)->nodes.size(), 4u);
}

// Two halves of a square whose ends miss each other: a miss within the snap distance (0.001)
// is closed at the midpoint, a larger one leaves two open loops.
TEST_F(LoopAssembly, EndsWithinTheSnapDistanceMeetAtTheirMidpoint) {
    const struct {
        double miss;
        int32_t closed;
        int32_t open;
    } cases[] = {{0.0008, 1, 0}, {0.0011, 0, 2}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        add(line(0, 0, 1, 0));
        add(line(1, 0, 1, 1));
        EXPECT_EQ(0, ldep_chain_flush(d_));
        add(line(1, 1 + c.miss, 0, 1));
        add(line(0, 1, 0, 0 + c.miss));
        ASSERT_EQ(ldep_assemble(d_), 0);
        EXPECT_EQ(ldep_asm_closed_count(d_), c.closed) << c.miss;
        EXPECT_EQ(ldep_asm_open_count(d_), c.open) << c.miss;
        if (c.closed) {
            EXPECT_NEAR(lines_[1].end.y, 1 + c.miss / 2, 1e-6); // moved to the midpoint
            EXPECT_NEAR(lines_[2].start.y, 1 + c.miss / 2, 1e-6);
        }
    }
}

TEST_F(LoopAssembly, ThreeEndsAtOnePointLinkNothing) {
    add(line(0, 0, 1, 0));
    EXPECT_EQ(0, ldep_chain_flush(d_));
    add(line(2, 1, 1, 0));
    EXPECT_EQ(0, ldep_chain_flush(d_)); // the next one would continue this chain
    add(line(1, 0, 1, 2));
    ASSERT_EQ(ldep_assemble(d_), 0);
    EXPECT_EQ(ldep_asm_closed_count(d_), 0);
    EXPECT_EQ(ldep_asm_open_count(d_), 3);
}

TEST_F(LoopAssembly, AnInnerSquareCountsByTheOuterOrientation) {
    const struct {
        bool outer_cw;
        int32_t inner_depth;
    } cases[] = {{false, 1}, {true, -1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        for (elem_t* e : square(0, 0, 10, c.outer_cw))
            add(e);
        EXPECT_EQ(0, ldep_chain_flush(d_));
        for (elem_t* e : square(2, 2, 2))
            add(e);
        ASSERT_EQ(ldep_assemble(d_), 0);
        ASSERT_EQ(ldep_asm_closed_count(d_), 2);
        const ldep_asm_loop_t* first = ldep_asm_closed_at(d_, 0);
        const ldep_asm_loop_t* second = ldep_asm_closed_at(d_, 1);
        // Sorted by depth: -1 before 0 before +1.
        if (c.inner_depth > 0) {
            EXPECT_EQ(first->depth, 0);
            EXPECT_EQ(second->depth, 1);
            EXPECT_EQ(ldep_asm_orient_mismatch(second), 1); // odd depth, counter-clockwise
        } else {
            EXPECT_EQ(first->depth, -1);
            EXPECT_EQ(second->depth, 0);
            EXPECT_EQ(ldep_asm_orient_mismatch(second), 1); // even depth, clockwise
        }
    }
}

TEST(LoopAssemblyArgs, NullEngineOrElementIsRefused) {
    EXPECT_EQ(ldep_chain_add(nullptr, nullptr, 0), 0xF001);
    EXPECT_EQ(ldep_assemble(nullptr), 0xF001);
    EXPECT_EQ(ldep_new(nullptr), 0xF001);
}

} // namespace
