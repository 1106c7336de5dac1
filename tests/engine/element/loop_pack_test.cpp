// Packed loops: path loops packed and unpacked node for node, in order with loops held as they
// are, across blocks, one by one and in front of a list; packs appended; cleared packs.

#include "engine/base/dlist.h"
#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct vertex_t {
    uint32_t flags;
    pt_t pt;
};

class LoopPackTest : public ::testing::Test {
protected:
    void TearDown() override {
        EXPECT_EQ(0, loops_clear(&list_));
        EXPECT_EQ(0, loops_clear(&out_));
        lpack_clear(&pack_);
    }

    // A loop of one path element with these vertices, the loop's flags and a box of its own.
    loop_t* path_loop(const std::vector<vertex_t>& vertices, uint32_t loop_flags) {
        loop_t* loop = nullptr;
        EXPECT_EQ(0, loops_add(&list_, &loop));
        elem_t path{};
        EXPECT_EQ(0, epath_elem_init(&path));
        for (const vertex_t& v : vertices)
            EXPECT_EQ(0, epath_elem_add_vertex(&path, v.flags, v.pt));
        EXPECT_EQ(0, loop_add_seg(loop, &path, nullptr));
        EXPECT_EQ(0, epath_elem_free(&path));
        EXPECT_EQ(0, epath_elem_update_box(loop->head->elem));
        loop->flags = loop_flags;
        return loop;
    }

    // A loop of two line segments: not a path, held as it is.
    loop_t* segment_loop() {
        loop_t* loop = nullptr;
        EXPECT_EQ(0, loops_add(&list_, &loop));
        line_t a{{0, 0}, {1, 0}}, b{{1, 0}, {0, 0}};
        elem_t ea{ELEM_LINE, &a}, eb{ELEM_LINE, &b};
        EXPECT_EQ(0, loop_add_seg(loop, &ea, nullptr));
        EXPECT_EQ(0, loop_add_seg(loop, &eb, nullptr));
        return loop;
    }

    // The loop's path as its vertices, its box and its flags, for comparing.
    static std::vector<double> describe(const loop_t* loop) {
        std::vector<double> d{static_cast<double>(loop->flags), static_cast<double>(loop->count)};
        if (loop->count != 1 || elem_kind(loop->head->elem->flags) != ELEM_PATH)
            return d;
        const auto* path = static_cast<const epath_t*>(loop->head->elem->data);
        d.push_back(static_cast<double>(loop->head->elem->flags));
        for (int k = 0; k < 4; ++k)
            d.push_back(path->ibox[k]);
        d.push_back(path->count);
        for (const vnode_t* v = path->head; v; v = v->next) {
            d.push_back(static_cast<double>(v->flags));
            d.push_back(v->pt.x);
            d.push_back(v->pt.y);
        }
        return d;
    }

    loops_t list_{};
    loops_t out_{};
    lpack_t pack_;
};

TEST_F(LoopPackTest, PathLoopsComeBackNodeForNodeInOrderWithHeldLoops) {
    // A square of lines, a circle's arc with its centre, and a removed vertex kept as such.
    path_loop({{VTX_START, {0, 0}},
               {VTX_LINE, {2, 0}},
               {VTX_LINE | VTX_REMOVED, {2, 1}},
               {VTX_LINE, {2, 2}},
               {VTX_LINE, {0, 0}}},
              LOOP_CLOSED | LOOP_CCW);
    segment_loop();
    path_loop({{VTX_START, {5, 0}}, {VTX_CW_CENTRE, {5, 1}}, {VTX_CW_END, {5, 0}}},
              LOOP_CLOSED | LOOP_CW);
    std::vector<std::vector<double>> before;
    for (const loop_t* l = list_.head; l; l = l->next)
        before.push_back(describe(l));

    ASSERT_EQ(0, lpack_take(&pack_, &list_));
    EXPECT_EQ(list_.count, 0);
    EXPECT_EQ(list_.head, nullptr);
    ASSERT_EQ(0, lpack_unpack(&pack_, &out_));
    EXPECT_TRUE(pack_.loops.empty());
    ASSERT_EQ(out_.count, 3);
    std::vector<std::vector<double>> after;
    for (const loop_t* l = out_.head; l; l = l->next)
        after.push_back(describe(l));
    EXPECT_EQ(after, before);
    EXPECT_EQ(out_.tail->prev->prev, out_.head) << "the list's back links are whole";
}

TEST_F(LoopPackTest, LoopsSpanningBlocksComeBackWhole) {
    // A first loop filling all but three vertices of a block, so that the next one runs on into
    // the second block, and one more that lies in it.
    std::vector<vertex_t> long_loop{{VTX_START, {0, 0}}};
    for (size_t i = 1; i + 3 < LPACK_BLOCK; ++i)
        long_loop.push_back({VTX_LINE, {static_cast<double>(i) * 1e-3, (i % 2) * 1e-3}});
    long_loop.push_back({VTX_LINE, {0, 0}});
    path_loop(long_loop, LOOP_CLOSED);
    path_loop({{VTX_START, {0, 5}},
               {VTX_LINE, {1, 5}},
               {VTX_LINE, {1, 6}},
               {VTX_LINE, {0, 6}},
               {VTX_LINE, {0, 5}}},
              LOOP_CLOSED | LOOP_CCW);
    path_loop({{VTX_START, {3, 3}}, {VTX_LINE, {4, 3}}, {VTX_LINE, {3, 3}}}, 0);
    std::vector<std::vector<double>> before;
    for (const loop_t* l = list_.head; l; l = l->next)
        before.push_back(describe(l));
    // Taken in two steps, as bands hand their loops over.
    loops_t second{};
    dlist_move_run(&list_, list_.head->next, list_.tail, 2, &second);
    ASSERT_EQ(0, lpack_take(&pack_, &list_));
    ASSERT_EQ(0, lpack_take(&pack_, &second));
    EXPECT_EQ(pack_.blocks.size(), 2u);
    // Handed back one by one: the first block goes once the loop after the long one is reached.
    ASSERT_EQ(0, lpack_next(&pack_, &out_));
    EXPECT_NE(pack_.blocks[0].pts, nullptr);
    ASSERT_EQ(0, lpack_next(&pack_, &out_));
    EXPECT_NE(pack_.blocks[0].pts, nullptr) << "the second loop begins in the first block";
    ASSERT_EQ(0, lpack_next(&pack_, &out_));
    EXPECT_EQ(pack_.blocks[0].pts, nullptr);
    EXPECT_EQ(lpack_left(&pack_), 0u);
    ASSERT_EQ(0, lpack_next(&pack_, &out_));
    std::vector<std::vector<double>> after;
    for (const loop_t* l = out_.head; l; l = l->next)
        after.push_back(describe(l));
    EXPECT_EQ(after, before);
}

// A closed zigzag of `count` vertices (at least 2) starting at x0.
std::vector<vertex_t> zigzag(size_t count, double x0) {
    std::vector<vertex_t> v{{VTX_START, {x0, 0}}};
    for (size_t i = 1; i + 1 < count; ++i)
        v.push_back({VTX_LINE, {x0 + static_cast<double>(i) * 1e-3, (i % 2) * 1e-3}});
    v.push_back({VTX_LINE, {x0, 0}});
    return v;
}

TEST_F(LoopPackTest, FirstBlockGrowsFromSmallRoomWithItsVerticesKept) {
    // Loops taken one band at a time whose vertices run past each doubling of the first block,
    // into the second block and on: each comes back vertex for vertex, read in place and unpacked.
    const std::vector<size_t> sizes{3, LPACK_FIRST_ROOM - 4, 5, 2 * LPACK_FIRST_ROOM,
                                    7, LPACK_BLOCK,          4};
    std::vector<std::vector<double>> before;
    for (size_t k = 0; k < sizes.size(); ++k) {
        path_loop(zigzag(sizes[k], static_cast<double>(k)), LOOP_CLOSED);
        before.push_back(describe(list_.head));
        ASSERT_EQ(0, lpack_take(&pack_, &list_));
        if (k == 0) {
            EXPECT_EQ(pack_.room, LPACK_FIRST_ROOM) << "a small pack holds a small block";
        }
    }
    EXPECT_EQ(pack_.blocks.size(), 2u);
    EXPECT_EQ(pack_.room, LPACK_BLOCK);
    // The vertices read where they lie, as the store reads them.
    size_t k = 0;
    while (const lpack_loop_t* rec = lpack_peek_packed(&pack_)) {
        const std::vector<vertex_t> want = zigzag(sizes[k], static_cast<double>(k));
        ASSERT_EQ(rec->count, static_cast<int32_t>(want.size()));
        for (int32_t i = 0; i < rec->count; ++i) {
            pt_t pt{};
            uint32_t flags = 0;
            lpack_vertex(pack_, *rec, i, &pt, &flags);
            ASSERT_EQ(flags, want[static_cast<size_t>(i)].flags) << "loop " << k << " vertex " << i;
            ASSERT_EQ(pt.x, want[static_cast<size_t>(i)].pt.x) << "loop " << k << " vertex " << i;
            ASSERT_EQ(pt.y, want[static_cast<size_t>(i)].pt.y) << "loop " << k << " vertex " << i;
        }
        if (++k == 3)
            break; // the rest unpacked
        lpack_skip(&pack_);
    }
    std::vector<std::vector<double>> after;
    ASSERT_EQ(0, lpack_unpack(&pack_, &out_));
    for (const loop_t* l = out_.head; l; l = l->next)
        after.push_back(describe(l));
    EXPECT_EQ(after, std::vector<std::vector<double>>(before.begin() + 2, before.end()));
    // A cleared pack starts small again.
    path_loop(zigzag(3, 0), 0);
    ASSERT_EQ(0, lpack_take(&pack_, &list_));
    EXPECT_EQ(pack_.room, LPACK_FIRST_ROOM);
}

// Loops packed apart (the appended ones into a first block that fits them) and then appended
// make the pack that packing them all in turn makes: the same records (their first vertices
// included), blocks and vertices, and the same loops back, where the appended vertices run past
// the first block's doublings and across blocks of either pack, and with a loop held as it is
// among them (moved, not copied).
TEST_F(LoopPackTest, AppendedPacksAreThePackOfBothListsInTurn) {
    struct split_t {
        std::vector<size_t> front, back; // the loops' vertices; 0: a loop held as it is
    };
    const std::vector<split_t> splits{
        {{}, {3, 0, 5}},
        {{4, 0}, {}},
        {{LPACK_FIRST_ROOM - 2}, {7, 2 * LPACK_FIRST_ROOM, 0, 3}},
        {{LPACK_BLOCK - 5, 6}, {LPACK_BLOCK + 9, 0, 4}},
    };
    for (size_t n = 0; n < splits.size(); ++n) {
        SCOPED_TRACE("split " + std::to_string(n));
        auto add = [this](const std::vector<size_t>& sizes, double x0) {
            for (size_t k = 0; k < sizes.size(); ++k) {
                if (sizes[k] == 0)
                    segment_loop();
                else
                    path_loop(zigzag(sizes[k], x0 + static_cast<double>(k)), LOOP_CLOSED);
            }
        };
        lpack_t whole, back;
        add(splits[n].front, 0);
        add(splits[n].back, 100);
        std::vector<std::vector<double>> before;
        for (const loop_t* l = list_.head; l; l = l->next)
            before.push_back(describe(l));
        ASSERT_EQ(0, lpack_take(&whole, &list_));
        ASSERT_EQ(0, lpack_unpack(&whole, &list_)); // the list as it was, for the packs apart
        ASSERT_EQ(0, lpack_take(&whole, &list_));
        add(splits[n].front, 0);
        ASSERT_EQ(0, lpack_take(&pack_, &list_));
        add(splits[n].back, 100);
        ASSERT_EQ(0, lpack_take_fitted(&back, &list_));
        size_t vertices = 0;
        for (size_t v : splits[n].back)
            vertices += v;
        EXPECT_EQ(back.room, std::min(vertices, LPACK_BLOCK)) << "a first block that fits";
        ASSERT_EQ(0, lpack_append(&pack_, &back));
        EXPECT_EQ(lpack_left(&back), 0u);
        EXPECT_TRUE(back.blocks.empty());
        ASSERT_EQ(pack_.loops.size(), whole.loops.size());
        for (size_t k = 0; k < whole.loops.size(); ++k) {
            EXPECT_EQ(pack_.loops[k].first, whole.loops[k].first) << "loop " << k;
            EXPECT_EQ(pack_.loops[k].count, whole.loops[k].count) << "loop " << k;
            EXPECT_EQ(pack_.loops[k].held != nullptr, whole.loops[k].held != nullptr);
        }
        EXPECT_EQ(pack_.used, whole.used);
        EXPECT_EQ(pack_.blocks.size(), whole.blocks.size());
        ASSERT_EQ(0, lpack_unpack(&pack_, &out_));
        std::vector<std::vector<double>> after;
        for (const loop_t* l = out_.head; l; l = l->next)
            after.push_back(describe(l));
        EXPECT_EQ(after, before);
        EXPECT_EQ(0, loops_clear(&out_));
        lpack_clear(&whole);
    }
    // A pack that has handed a loop back is refused and left as it is.
    lpack_t back;
    path_loop(zigzag(3, 0), 0);
    path_loop(zigzag(4, 1), 0);
    ASSERT_EQ(0, lpack_take(&back, &list_));
    ASSERT_EQ(0, lpack_next(&back, &out_));
    EXPECT_EQ(lpack_append(&pack_, &back), ST_BAD_ARG);
    EXPECT_EQ(lpack_left(&back), 1u);
    EXPECT_EQ(lpack_append(nullptr, &back), ST_BAD_ARG);
    lpack_clear(&back);
}

TEST_F(LoopPackTest, PackedLoopsGoInFrontOfAList) {
    path_loop({{VTX_START, {0, 0}}, {VTX_LINE, {1, 0}}, {VTX_LINE, {0, 0}}}, LOOP_CLOSED);
    segment_loop();
    ASSERT_EQ(0, lpack_take(&pack_, &list_));
    path_loop({{VTX_START, {7, 7}}, {VTX_LINE, {8, 7}}, {VTX_LINE, {7, 7}}}, LOOP_CCW);
    ASSERT_EQ(0, lpack_unpack_front(&pack_, &list_));
    ASSERT_EQ(list_.count, 3);
    EXPECT_EQ(describe(list_.head)[0], LOOP_CLOSED);
    EXPECT_EQ(list_.head->next->count, 2) << "the loop held as it is";
    EXPECT_EQ(describe(list_.tail)[0], LOOP_CCW);
    EXPECT_EQ(list_.tail->prev->prev, list_.head);
    EXPECT_EQ(lpack_left(&pack_), 0u);
}

TEST_F(LoopPackTest, ClearedPackUnpacksNothingAndBadArgumentsAreRefused) {
    path_loop({{VTX_START, {0, 0}}, {VTX_LINE, {1, 0}}, {VTX_LINE, {0, 0}}}, 0);
    segment_loop();
    ASSERT_EQ(0, lpack_take(&pack_, &list_));
    lpack_clear(&pack_);
    ASSERT_EQ(0, lpack_unpack(&pack_, &out_));
    EXPECT_EQ(out_.count, 0);
    EXPECT_EQ(lpack_take(nullptr, &list_), ST_BAD_ARG);
    EXPECT_EQ(lpack_unpack(&pack_, nullptr), ST_BAD_ARG);
}

} // namespace

namespace {

// Every allocation of an unpack made to fail in turn: each failure is reported as no memory, and
// every loop handed on has its path, never a segment whose element lost its path record.
TEST_F(LoopPackTest, EachAllocationFailureOfAnUnpackIsReportedAndNoLoopLosesItsPath) {
    const std::vector<vertex_t> square{{VTX_START, {0, 0}},
                                       {VTX_LINE, {1, 0}},
                                       {VTX_LINE, {1, 1}},
                                       {VTX_LINE, {0, 0}}};
    bool finished = false;
    for (int32_t n = 1; !finished && n < 200; ++n) {
        path_loop(square, LOOP_CLOSED | LOOP_CCW);
        path_loop(square, LOOP_CLOSED | LOOP_CW);
        ASSERT_EQ(0, lpack_take(&pack_, &list_));
        mem_fail_nth(n);
        const int32_t status = lpack_unpack(&pack_, &out_);
        mem_fail_nth(0);
        finished = status == 0;
        if (!finished) {
            EXPECT_EQ(status, ST_NO_MEMORY) << "failure " << n;
        }
        for (const loop_t* l = out_.head; l; l = l->next) {
            ASSERT_NE(l->head, nullptr) << "failure " << n;
            ASSERT_NE(l->head->elem, nullptr) << "failure " << n;
            EXPECT_NE(l->head->elem->data, nullptr) << "failure " << n;
        }
        EXPECT_EQ(0, loops_clear(&out_));
        lpack_clear(&pack_);
    }
    EXPECT_TRUE(finished) << "an unpack with no failure left";
}

} // namespace
