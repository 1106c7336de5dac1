// The chain linker: cycles of elements whose ends meet two by two.

#include "engine/element/orientation.h"
#include "engine/loops/chain_linker.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Linker : ::testing::Test {
    void SetUp() override { ASSERT_EQ(0, lch_init(&l)); }
    void TearDown() override {
        lch_chains_clear(&chains);
        lch_clear(&l);
    }
    void line(double x0, double y0, double x1, double y1, void* tag = nullptr) {
        line_t ln{{x0, y0}, {x1, y1}};
        elem_t e{ELEM_LINE, &ln};
        ASSERT_EQ(0, lch_add(&l, &e, tag));
    }
    int32_t link_and_collect() {
        EXPECT_EQ(0, lch_link_full(&l));
        EXPECT_EQ(0, lch_collect_chains(&l, &chains));
        return chains.count;
    }
    lch_t l;
    lch_chains_t chains{};
};

// Every element of a traced chain starts where the one before it ends, round to the first.
void expect_walks_on(const lch_chain_t* c) {
    for (const lch_node_t* n = c->first; n; n = n->next) {
        const lch_node_t* m = n->next ? n->next : c->first;
        const auto* a = static_cast<const line_t*>(n->elem.data);
        const auto* b = static_cast<const line_t*>(m->elem.data);
        EXPECT_NEAR(a->end.x, b->start.x, 1e-6);
        EXPECT_NEAR(a->end.y, b->start.y, 1e-6);
    }
}

TEST_F(Linker, TwoLinesSharingBothEndsAreOneCycle) {
    line(0, 0, 1, 0);
    line(0, 0, 1, 0); // drawn the same way: walked backwards
    ASSERT_EQ(link_and_collect(), 1);
    EXPECT_EQ(chains.first->count, 2);
    expect_walks_on(chains.first);
}

TEST_F(Linker, SquareInAnyOrderWithAnEndJustApart) {
    line(1, 1, 1, 0);
    line(0, 0, 1, 0);
    line(0, 1, 1, 1);
    line(0, 0.9e-6, 0, 1); // 0.9e-6 from (0, 0): still joined
    int tags[4];
    l.first->tag = &tags[0];
    ASSERT_EQ(link_and_collect(), 1);
    const lch_chain_t* c = chains.first;
    ASSERT_EQ(c->count, 4);
    EXPECT_EQ(c->first->tag, &tags[0]); // the first node keeps its direction
    auto* first = static_cast<const line_t*>(c->first->elem.data);
    EXPECT_EQ(first->start.y, 1);
    expect_walks_on(c);
    int32_t orient = 0;
    ASSERT_EQ(0, lch_chain_orient(c, &orient));
    EXPECT_NE(orient, 0);
    ASSERT_EQ(0, lch_chain_reverse(chains.first));
    int32_t reversed = 0;
    ASSERT_EQ(0, lch_chain_orient(c, &reversed));
    EXPECT_EQ(reversed, -orient);
    expect_walks_on(c);
}

TEST_F(Linker, JunctionsGapsAndShortPiecesCutTheChain) {
    struct case_t {
        const char* name;
        std::vector<line_t> lines;
        int32_t cycles;
    } cases[] = {
        {"spur at a corner",
         {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}, {{0, 0}, {-1, -1}}},
         0},
        {"gap of 2e-6", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 2e-6}}}, 0},
        {"pieces below 1e-6",
         {{{0, 0}, {1, 0}},
          {{1, 0}, {1, 1}},
          {{1, 1}, {0, 2.4e-6}},
          {{0, 2.4e-6}, {0, 1.6e-6}},
          {{0, 1.6e-6}, {0, 0.8e-6}},
          {{0, 0.8e-6}, {0, 0}}},
         0},
        {"triangle", {{{0, 0}, {1, 0}}, {{1, 0}, {1, 1}}, {{1, 1}, {0, 0}}}, 1},
    };
    for (const case_t& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        for (const line_t& ln : c.lines)
            line(ln.start.x, ln.start.y, ln.end.x, ln.end.y);
        EXPECT_EQ(link_and_collect(), c.cycles);
        // Whatever is on no cycle comes out as open elements.
        int32_t open = 0;
        l.user = &open;
        l.visit = [](const lch_visit_t* v) { ++*static_cast<int32_t*>(v->user); };
        ASSERT_EQ(0, lch_emit_open(&l));
        EXPECT_EQ(open, l.count - (c.cycles ? chains.first->count : 0));
    }
}

TEST_F(Linker, AFullCircleIsACycleOfItsOwn) {
    circle_t c{1, {0, 0}, 1};
    elem_t ce{ELEM_CIRCLE, &c};
    ASSERT_EQ(0, lch_add(&l, &ce, nullptr));
    line(1, 0, 3, 0); // touching the circle at one point: never joined to it
    line(3, 0, 3, 3);
    ASSERT_EQ(link_and_collect(), 1);
    EXPECT_EQ(chains.first->count, 1);
    loops_t loops;
    ASSERT_EQ(0, loops_init(&loops));
    ASSERT_EQ(0, lch_collect_loops(&l, &loops));
    EXPECT_EQ(loops.count, 1);
    EXPECT_EQ(0, loops_clear(&loops));
}

TEST_F(Linker, NullsAndAMissingCallback) {
    line_t ln{{0, 0}, {1, 0}};
    elem_t e{ELEM_LINE, &ln};
    EXPECT_EQ(lch_add(nullptr, &e, nullptr), 0xF001);
    EXPECT_EQ(lch_add(&l, nullptr, nullptr), 0xF001);
    EXPECT_EQ(lch_link(nullptr, 0), 0xF001);
    EXPECT_EQ(lch_link(&l, 0), 0); // empty
    EXPECT_EQ(lch_emit_open(&l), 0xF003);
}

} // namespace
