#include "engine/element/vertex_spares.h"

#include "engine/base/memory.h"
#include "engine/element/loop.h"
#include "engine/element/loop_pack.h"
#include "engine/element/path.h"

#include <gtest/gtest.h>

#include <thread>

// Packed paths hand their nodes to the packing thread, whose next paths take them, zeroed;
// nothing is kept while faults are armed or beyond the bound, and the spares are the thread's.

namespace {

// A loop of one path of `n` line vertices after its start.
void add_path_loop(loops_t* list, int32_t n) {
    loop_t* loop = nullptr;
    ASSERT_EQ(0, loops_add(list, &loop));
    elem_t path{};
    ASSERT_EQ(0, epath_elem_init(&path));
    auto* p = static_cast<epath_t*>(path.data);
    epath_add_vertex(p, {0, 0}, VTX_START);
    for (int32_t i = 1; i <= n; ++i)
        epath_add_vertex(p, {static_cast<double>(i), static_cast<double>(i % 3)}, VTX_LINE);
    ASSERT_EQ(0, loop_add_seg(loop, &path, nullptr));
    ASSERT_EQ(0, epath_elem_free(&path));
}

// The spares of the calling thread used up, so that a test starts from none.
void drain() {
    while (vnode_t* node = vnode_spare_take())
        mem_release(node);
}

TEST(VertexSpares, PackedPathsGiveTheirNodesToTheNextPaths) {
    drain();
    loops_t list{};
    add_path_loop(&list, 9);
    lpack_t pack;
    ASSERT_EQ(0, lpack_take(&pack, &list));
    EXPECT_EQ(vnode_spares_held(), 10u);
    // A path built now takes the spares, each node cleared.
    epath_t path{};
    for (int32_t i = 0; i < 4; ++i) {
        vnode_t* node = nullptr;
        ASSERT_EQ(0, epath_new_vertex(&path, &node));
        EXPECT_EQ(node->flags, 0u);
        EXPECT_EQ(node->pt.x, 0.0);
        EXPECT_EQ(node->pt.y, 0.0);
    }
    EXPECT_EQ(path.count, 4);
    EXPECT_EQ(vnode_spares_held(), 6u);
    epath_free_nodes(&path);
    // The packed loop comes back the same, vertex for vertex.
    loops_t out{};
    ASSERT_EQ(0, lpack_unpack(&pack, &out));
    ASSERT_EQ(out.count, 1);
    const auto* back = static_cast<const epath_t*>(out.head->head->elem->data);
    ASSERT_EQ(back->count, 10);
    int32_t i = 0;
    for (const vnode_t* v = back->head; v; v = v->next, ++i) {
        EXPECT_EQ(v->flags, i == 0 ? VTX_START : VTX_LINE);
        EXPECT_EQ(v->pt.x, static_cast<double>(i));
        EXPECT_EQ(v->pt.y, static_cast<double>(i % 3));
    }
    EXPECT_EQ(0, loops_clear(&out));
    drain();
}

TEST(VertexSpares, NothingIsKeptWhileFaultsAreArmed) {
    drain();
    loops_t list{};
    add_path_loop(&list, 5);
    lpack_t pack;
    mem_fail_nth(1 << 30); // armed, never reached
    ASSERT_EQ(0, lpack_take(&pack, &list));
    EXPECT_EQ(vnode_spares_held(), 0u);
    mem_fail_nth(0);
    lpack_clear(&pack);
}

TEST(VertexSpares, AnAddedVertexTakesASpareButNotWhileFaultsAreArmed) {
    drain();
    epath_t kept{};
    for (int32_t i = 0; i < 3; ++i)
        epath_add_vertex(&kept, {9, 9}, VTX_CW_END);
    epath_give_back_nodes(&kept);
    ASSERT_EQ(vnode_spares_held(), 3u);
    epath_t path{};
    mem_fail_nth(1 << 30); // armed, never reached: the vertex comes from the heap
    epath_add_vertex(&path, {1, 2}, VTX_START);
    mem_fail_nth(0);
    EXPECT_EQ(vnode_spares_held(), 3u);
    epath_add_vertex(&path, {3, 4}, VTX_LINE);
    EXPECT_EQ(vnode_spares_held(), 2u);
    // Both linked in order with their own fields, the spare's old ones gone.
    ASSERT_EQ(path.count, 2);
    ASSERT_NE(path.head, nullptr);
    EXPECT_EQ(path.head->prev, nullptr);
    EXPECT_EQ(path.head->next, path.tail);
    EXPECT_EQ(path.tail->prev, path.head);
    EXPECT_EQ(path.tail->next, nullptr);
    EXPECT_EQ(path.head->flags, VTX_START);
    EXPECT_EQ(path.head->pt.x, 1.0);
    EXPECT_EQ(path.tail->flags, VTX_LINE);
    EXPECT_EQ(path.tail->pt.x, 3.0);
    EXPECT_EQ(path.tail->pt.y, 4.0);
    epath_free_nodes(&path);
    drain();
}

TEST(VertexSpares, AThreadKeepsAtMostTheBoundAndOnlyItsOwn) {
    drain();
    epath_t path{};
    for (size_t i = 0; i < VNODE_SPARES + 5; ++i)
        epath_add_vertex(&path, {1, 2}, VTX_LINE);
    epath_give_back_nodes(&path);
    EXPECT_EQ(path.head, nullptr);
    EXPECT_EQ(path.count, 0);
    EXPECT_EQ(vnode_spares_held(), VNODE_SPARES);
    size_t other = 1;
    std::thread([&other] { other = vnode_spares_held(); }).join();
    EXPECT_EQ(other, 0u);
    drain();
    EXPECT_EQ(vnode_spares_held(), 0u);
}

} // namespace
