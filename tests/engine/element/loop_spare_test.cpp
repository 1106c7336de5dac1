// Spare line segments: a segment filled again holds what a fresh copy would, and only owned
// line segments are kept for it.

#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/loop_spare.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Elements of three kinds; the line carries a mark bit, which the copy keeps.
struct element_case {
    const char* name;
    elem_t elem;
    bool fills_spare; // a spare segment takes it (lines only)
};

line_t g_line{{1, 2}, {3, -4}};
arc_t g_arc{};
circle_t g_circle{1, {5, 5}, 2};

std::vector<element_case> cases() {
    g_arc.start = {1, 0};
    g_arc.end = {0, 1};
    g_arc.centre = {0, 0};
    g_arc.radius = 1;
    g_arc.dir = 1;
    return {
        {"marked line", elem_t{ELEM_LINE | 0x00100000u, &g_line}, true},
        {"arc", elem_t{ELEM_ARC, &g_arc}, false},
        {"circle", elem_t{ELEM_CIRCLE, &g_circle}, false},
    };
}

// A spare list holding one line segment, given back by a loop.
void one_spare(loop_t* spare) {
    loop_t used;
    ASSERT_EQ(loop_init(&used), ST_OK);
    line_t old{{9, 9}, {8, 8}};
    const elem_t e{ELEM_LINE, &old};
    ASSERT_EQ(loop_add_seg(&used, &e, &used), ST_OK);
    ASSERT_EQ(loop_clear_to_spare(&used, spare), ST_OK);
    EXPECT_EQ(used.count, 0);
    EXPECT_EQ(used.head, nullptr);
    ASSERT_EQ(spare->count, 1);
    EXPECT_EQ(spare->head->user, nullptr);
}

bool same_pt(pt_t a, pt_t b) {
    return a.x == b.x && a.y == b.y;
}

// Field by field: the records have padding, which a byte comparison would read.
bool same_element(const elem_t* a, const elem_t* b) {
    if (a->flags != b->flags)
        return false;
    switch (elem_kind(a->flags)) {
    case ELEM_LINE: {
        const auto& p = *static_cast<const line_t*>(a->data);
        const auto& q = *static_cast<const line_t*>(b->data);
        return same_pt(p.start, q.start) && same_pt(p.end, q.end);
    }
    case ELEM_ARC: {
        const auto& p = *static_cast<const arc_t*>(a->data);
        const auto& q = *static_cast<const arc_t*>(b->data);
        return same_pt(p.start, q.start) && same_pt(p.mid, q.mid) && same_pt(p.end, q.end) &&
               same_pt(p.centre, q.centre) && p.radius == q.radius && p.dir == q.dir &&
               p.start_angle == q.start_angle && p.end_angle == q.end_angle;
    }
    case ELEM_CIRCLE: {
        const auto& p = *static_cast<const circle_t*>(a->data);
        const auto& q = *static_cast<const circle_t*>(b->data);
        return p.dir_code == q.dir_code && same_pt(p.centre, q.centre) && p.radius == q.radius;
    }
    default:
        return false;
    }
}

TEST(LoopSpare, AFilledSegmentHoldsWhatACopyHolds) {
    int tag = 0;
    for (const element_case& c : cases()) {
        for (const bool with_spare : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (with_spare ? ", one spare" : ", no spare"));
            loop_t spare;
            ASSERT_EQ(loop_init(&spare), ST_OK);
            if (with_spare)
                one_spare(&spare);
            loop_t fresh;
            loop_t filled;
            ASSERT_EQ(loop_init(&fresh), ST_OK);
            ASSERT_EQ(loop_init(&filled), ST_OK);
            ASSERT_EQ(loop_add_seg(&fresh, &c.elem, &tag), ST_OK);
            ASSERT_EQ(loop_add_seg_spare(&filled, &c.elem, &tag, &spare), ST_OK);
            ASSERT_EQ(filled.count, 1);
            EXPECT_EQ(filled.head->user, &tag);
            EXPECT_NE(filled.head->elem->data, c.elem.data); // its own record
            EXPECT_TRUE(same_element(fresh.head->elem, filled.head->elem));
            EXPECT_EQ(spare.count, with_spare && !c.fills_spare ? 1 : 0);
            EXPECT_EQ(loop_clear(&fresh), ST_OK);
            EXPECT_EQ(loop_clear(&filled), ST_OK);
            EXPECT_EQ(loop_clear(&spare), ST_OK);
        }
    }
}

TEST(LoopSpare, OnlyOwnedLinesAreKept) {
    loop_t loop;
    loop_t spare;
    ASSERT_EQ(loop_init(&loop), ST_OK);
    ASSERT_EQ(loop_init(&spare), ST_OK);
    for (const element_case& c : cases())
        ASSERT_EQ(loop_add_seg(&loop, &c.elem, nullptr), ST_OK);
    ASSERT_EQ(loop_new_seg(&loop, nullptr), ST_OK); // a segment without an element
    ASSERT_EQ(loop_clear_to_spare(&loop, &spare), ST_OK);
    EXPECT_EQ(loop.count, 0);
    EXPECT_EQ(loop.head, nullptr);
    EXPECT_EQ(loop.tail, nullptr);
    ASSERT_EQ(spare.count, 1);
    EXPECT_EQ(elem_kind(spare.head->elem->flags), uint32_t{ELEM_LINE});
    // Without a spare list the loop is simply emptied.
    ASSERT_EQ(loop_add_seg(&loop, &cases()[0].elem, nullptr), ST_OK);
    ASSERT_EQ(loop_clear_to_spare(&loop, nullptr), ST_OK);
    EXPECT_EQ(loop.count, 0);
    EXPECT_EQ(spare.count, 1);
    EXPECT_EQ(loop_clear(&spare), ST_OK);
}

// A board-wide pour given back is mostly freed: the spare list keeps a bounded part of it.
TEST(LoopSpare, ALongLoopIsKeptOnlyInPart) {
    constexpr int32_t kLong = 100000;
    loop_t loop;
    loop_t spare;
    ASSERT_EQ(loop_init(&loop), ST_OK);
    ASSERT_EQ(loop_init(&spare), ST_OK);
    for (int32_t k = 0; k < kLong; ++k) {
        line_t l{{double(k), 0}, {double(k + 1), 0}};
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(loop_add_seg(&loop, &e, nullptr), ST_OK);
    }
    ASSERT_EQ(loop_clear_to_spare(&loop, &spare), ST_OK);
    EXPECT_EQ(loop.count, 0);
    EXPECT_GT(spare.count, 0);
    EXPECT_LT(spare.count, kLong / 10);
    // Filled again, the spares come first; what is beyond them is allocated.
    const int32_t kept = spare.count;
    for (int32_t k = 0; k < kept + 5; ++k) {
        line_t l{{0, double(k)}, {1, double(k)}};
        const elem_t e{ELEM_LINE, &l};
        ASSERT_EQ(loop_add_seg_spare(&loop, &e, nullptr, &spare), ST_OK);
    }
    EXPECT_EQ(spare.count, 0);
    EXPECT_EQ(loop.count, kept + 5);
    EXPECT_EQ(static_cast<line_t*>(loop.tail->elem->data)->start.y, double(kept + 4));
    EXPECT_EQ(loop_clear(&loop), ST_OK);
}

} // namespace
