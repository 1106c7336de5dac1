// The merge's output pass: the loops the group merge left, in nesting order, written as closed
// loops without holes.

#include "engine/base/status.h"
#include "engine/merge/hole_slits.h"
#include "engine/merge/merge_context.h"

#include <vector>

namespace {

void emit_copy(mrg_ctx_t* ctx, const loop_t* loop, loops_t* into) {
    loop_t* copy = nullptr;
    if (loops_add(into ? into : mrg_out_target(ctx), &copy) == ST_OK && copy)
        (void)loop_copy(loop, copy); // out of memory is recorded
}

// One pair of depths of a nesting tree (an even depth and the odd one below it): its dark
// loops, and the clear loops at the odd depth joined to them as holes through slits.
void emit_depth_pair(mrg_ctx_t* ctx, const std::vector<mrg_loop_t*>& group) {
    bool holes = false;
    for (const mrg_loop_t* l : group)
        holes = holes || (l->polarity == MRG_CLEAR && l->depth % 2 == 1);
    if (!holes) {
        for (const mrg_loop_t* l : group)
            if (l->polarity == MRG_DARK && l->depth % 2 == 0)
                emit_copy(ctx, &l->loop, nullptr);
        return;
    }
    loops_t joined{};
    (void)loops_init(&joined); // a local list is never null
    for (const mrg_loop_t* l : group)
        if ((l->polarity == MRG_DARK && l->depth % 2 == 0) ||
            (l->polarity == MRG_CLEAR && l->depth % 2 == 1))
            emit_copy(ctx, &l->loop, &joined);
    (void)mrg_join_holes(&joined); // a hole it cannot join stays a loop of its own
    (void)loops_append_copy(&joined, mrg_out_target(ctx)); // out of memory is recorded
    (void)loops_clear(&joined);                            // a local list is never null
}

// One nesting tree, its loops by ascending depth, cut into the depth pairs 0-1, 2-3, ...
void emit_tree(mrg_ctx_t* ctx, const std::vector<mrg_loop_t*>& tree) {
    std::vector<mrg_loop_t*> group;
    int32_t base = 0;
    for (mrg_loop_t* l : tree) {
        if (l->depth < 0)
            continue;
        if (l->depth > base + 1) {
            emit_depth_pair(ctx, group);
            group.clear();
            base += 2;
        }
        group.push_back(l);
    }
    emit_depth_pair(ctx, group);
}

} // namespace

int32_t mrg_output_pass(mrg_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    std::vector<mrg_loop_t*> tree;
    for (int32_t i = 0; ctx->sorted && i < ctx->count; ++i) {
        mrg_loop_t* l = ctx->sorted[i];
        if (l->group >= 0)
            continue;
        if (l->group2 < 0) {
            if (l->polarity == MRG_DARK)
                emit_copy(ctx, &l->loop, nullptr);
            continue;
        }
        if (!tree.empty() && tree.back()->group2 != l->group2) {
            emit_tree(ctx, tree);
            tree.clear();
        }
        tree.push_back(l);
    }
    if (!tree.empty())
        emit_tree(ctx, tree);
    return ST_OK;
}
