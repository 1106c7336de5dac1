#include "engine/element/loop_pack.h"

#include "engine/base/dlist.h"
#include "engine/base/status.h"
#include "engine/element/path.h"
#include "engine/element/vertex_spares.h"

#include <algorithm>
#include <new>

namespace {

// A loop of one path segment without a caller's tag: the form packed.
epath_t* packable_path(const loop_t* loop) {
    if (loop->count != 1 || !loop->head || loop->head != loop->tail || loop->head->user)
        return nullptr;
    const elem_t* elem = loop->head->elem;
    if (!elem || elem_kind(elem->flags) != ELEM_PATH || !elem->data)
        return nullptr;
    return static_cast<epath_t*>(elem->data);
}

// A block with room for `room` vertices, the first `kept` of `from` copied into it.
int32_t block_of(size_t room, const lpack_block_t& from, size_t kept, lpack_block_t* out) {
    lpack_block_t block{std::unique_ptr<pt_t[]>(new (std::nothrow) pt_t[room]),
                        std::unique_ptr<uint32_t[]>(new (std::nothrow) uint32_t[room])};
    if (!block.pts || !block.flags)
        return err_raise(ST_NO_MEMORY);
    std::copy(from.pts.get(), from.pts.get() + kept, block.pts.get());
    std::copy(from.flags.get(), from.flags.get() + kept, block.flags.get());
    *out = std::move(block);
    return 0;
}

// Room for one more vertex where the last block is full: a first block below LPACK_BLOCK
// doubled in place of it, or a block added. 0, or ST_NO_MEMORY (the pack as it was).
int32_t grow_room(lpack_t* pack) {
    if (pack->blocks.size() == 1 && pack->room < LPACK_BLOCK) {
        const size_t room = std::min(2 * pack->room, LPACK_BLOCK);
        if (const int32_t status = block_of(room, pack->blocks[0], pack->used, &pack->blocks[0]))
            return status;
        pack->room = room;
        return 0;
    }
    const size_t room = pack->blocks.empty() ? LPACK_FIRST_ROOM : LPACK_BLOCK;
    lpack_block_t block;
    if (const int32_t status = block_of(room, lpack_block_t{}, 0, &block))
        return status;
    pack->blocks.push_back(std::move(block));
    pack->room = room;
    return 0;
}

// The vertices the blocks have room for.
size_t room_end(const lpack_t& pack) {
    return pack.blocks.empty() ? 0 : (pack.blocks.size() - 1) * LPACK_BLOCK + pack.room;
}

// The loop's vertices written on at the end of the blocks, room made where they are full.
int32_t pack_path(lpack_t* pack, const loop_t* loop, const epath_t& path) {
    lpack_loop_t rec{loop->flags, loop->head->elem->flags, {}, 0, pack->used, nullptr};
    for (int k = 0; k < 4; ++k)
        rec.ibox[k] = path.ibox[k];
    size_t end = room_end(*pack);
    for (const vnode_t* v = path.head; v; v = v->next) {
        if (pack->used == end) {
            if (const int32_t status = grow_room(pack))
                return status;
            end = room_end(*pack);
        }
        const lpack_block_t& block = pack->blocks[pack->used / LPACK_BLOCK];
        block.pts[pack->used % LPACK_BLOCK] = v->pt;
        block.flags[pack->used % LPACK_BLOCK] = v->flags;
        ++pack->used;
        ++rec.count;
    }
    pack->loops.push_back(rec);
    return 0;
}

// The packed loop's path segment with the same nodes, on an empty loop.
int32_t rebuild_path(const lpack_t* pack, const lpack_loop_t& rec, loop_t* loop) {
    elem_t empty{};
    if (epath_elem_init(&empty) != 0)
        return err_raise(ST_NO_MEMORY);
    const int32_t added = loop_add_seg(loop, &empty, nullptr);
    (void)epath_elem_free(&empty); // cannot fail: the element is set
    if (added != 0 || !loop->head)
        return err_raise(ST_NO_MEMORY);
    loop->flags = rec.loop_flags;
    elem_t* elem = loop->head->elem;
    elem->flags = rec.elem_flags;
    auto* path = static_cast<epath_t*>(elem->data);
    for (int k = 0; k < 4; ++k)
        path->ibox[k] = rec.ibox[k];
    for (int32_t i = 0; i < rec.count; ++i) {
        vnode_t* node = nullptr;
        if (const int32_t status = epath_new_vertex(path, &node))
            return status;
        const size_t at = rec.first + static_cast<size_t>(i);
        const lpack_block_t& block = pack->blocks[at / LPACK_BLOCK];
        node->flags = block.flags[at % LPACK_BLOCK];
        node->pt = block.pts[at % LPACK_BLOCK];
    }
    return 0;
}

// The packed loop rebuilt at the end of `out`; a loop that could not be rebuilt whole is left
// out rather than handed over with part of its path.
int32_t unpack_path(const lpack_t* pack, const lpack_loop_t& rec, loops_t* out) {
    loop_t* loop = nullptr;
    if (const int32_t status = loops_add(out, &loop))
        return status;
    const int32_t status = rebuild_path(pack, rec, loop);
    if (status != 0)
        (void)loops_drop_last(out); // the loop just added
    return status;
}

} // namespace

int32_t lpack_take(lpack_t* pack, loops_t* list) {
    if (!pack || !list)
        return err_raise(ST_BAD_ARG);
    while (loop_t* loop = list->head) {
        if (epath_t* path = packable_path(loop)) {
            if (const int32_t status = pack_path(pack, loop, *path))
                return status;
            dlist_unlink(list, loop);
            // The vertices are in the pack: their nodes serve the next paths of this thread.
            epath_give_back_nodes(path);
            loop_free(loop);
        } else {
            dlist_unlink(list, loop);
            pack->loops.push_back(lpack_loop_t{0, 0, {}, 0, 0, loop});
        }
    }
    return 0;
}

namespace {

// The `count` vertices of `from` from vertex `first` on, written at the end of the pack's
// blocks in runs that lie in one block of each, room made where the pack's are full.
int32_t copy_vertices(lpack_t* pack, const lpack_t& from, size_t first, size_t count) {
    size_t end = room_end(*pack);
    while (count > 0) {
        if (pack->used == end) {
            if (const int32_t status = grow_room(pack))
                return status;
            end = room_end(*pack);
        }
        const size_t at = pack->used % LPACK_BLOCK;
        const size_t from_at = first % LPACK_BLOCK;
        const size_t run = std::min({count, end - pack->used, LPACK_BLOCK - from_at});
        const lpack_block_t& source = from.blocks[first / LPACK_BLOCK];
        const lpack_block_t& target = pack->blocks[pack->used / LPACK_BLOCK];
        std::copy(source.pts.get() + from_at, source.pts.get() + from_at + run,
                  target.pts.get() + at);
        std::copy(source.flags.get() + from_at, source.flags.get() + from_at + run,
                  target.flags.get() + at);
        pack->used += run;
        first += run;
        count -= run;
    }
    return 0;
}

// The pack cut back to `loops` records and `used` vertices after a failed append: the loops
// held as they are that the append moved in go back to nobody (freed).
void cut_back(lpack_t* pack, size_t loops, size_t used) {
    for (size_t k = loops; k < pack->loops.size(); ++k)
        if (pack->loops[k].held)
            loop_free(pack->loops[k].held);
    pack->loops.resize(loops);
    pack->used = used;
}

} // namespace

int32_t lpack_append(lpack_t* pack, lpack_t* from) {
    if (!pack || !from || from->next != 0)
        return err_raise(ST_BAD_ARG);
    const size_t loops = pack->loops.size();
    const size_t used = pack->used;
    int32_t status = 0;
    for (lpack_loop_t& rec : from->loops) {
        lpack_loop_t moved = rec;
        if (!rec.held) {
            moved.first = pack->used;
            status = copy_vertices(pack, *from, rec.first, static_cast<size_t>(rec.count));
        }
        if (status != 0)
            break;
        pack->loops.push_back(moved);
        rec.held = nullptr; // the pack holds it now
    }
    if (status != 0)
        cut_back(pack, loops, used);
    lpack_clear(from);
    return status;
}

int32_t lpack_take_fitted(lpack_t* pack, loops_t* list) {
    if (!pack || !list)
        return err_raise(ST_BAD_ARG);
    if (pack->blocks.empty()) {
        size_t vertices = 0;
        for (const loop_t* loop = list->head; loop; loop = loop->next)
            if (const epath_t* path = packable_path(loop))
                vertices += static_cast<size_t>(path->count);
        if (vertices > 0) {
            const size_t room = std::min(vertices, LPACK_BLOCK);
            lpack_block_t block;
            if (const int32_t status = block_of(room, lpack_block_t{}, 0, &block))
                return status;
            pack->blocks.push_back(std::move(block));
            pack->room = room;
        }
    }
    return lpack_take(pack, list);
}

size_t lpack_left(const lpack_t* pack) {
    return pack ? pack->loops.size() - pack->next : 0;
}

namespace {

// The blocks before the record's first vertex given back: no later loop reads them.
void free_blocks_before(lpack_t* pack, const lpack_loop_t& rec) {
    for (; pack->freed < rec.first / LPACK_BLOCK; ++pack->freed)
        pack->blocks[pack->freed] = lpack_block_t{};
}

} // namespace

int32_t lpack_rebuild(const lpack_t* pack, const lpack_loop_t& rec, loop_t* loop) {
    if (!pack || !loop || rec.held)
        return err_raise(ST_BAD_ARG);
    return rebuild_path(pack, rec, loop);
}

const lpack_loop_t* lpack_peek_packed(lpack_t* pack) {
    if (!pack || pack->next == pack->loops.size())
        return nullptr;
    const lpack_loop_t& rec = pack->loops[pack->next];
    if (rec.held)
        return nullptr;
    free_blocks_before(pack, rec);
    return &rec;
}

void lpack_skip(lpack_t* pack) {
    if (!pack || pack->next == pack->loops.size())
        return;
    lpack_loop_t& rec = pack->loops[pack->next];
    if (rec.held) {
        loop_free(rec.held);
        rec.held = nullptr;
    }
    ++pack->next;
}

int32_t lpack_next(lpack_t* pack, loops_t* out) {
    if (!pack || !out)
        return err_raise(ST_BAD_ARG);
    if (pack->next == pack->loops.size())
        return 0;
    lpack_loop_t& rec = pack->loops[pack->next];
    if (rec.held) {
        dlist_append(out, rec.held);
        rec.held = nullptr;
    } else {
        free_blocks_before(pack, rec);
        if (const int32_t status = unpack_path(pack, rec, out))
            return status;
    }
    ++pack->next;
    return 0;
}

int32_t lpack_unpack(lpack_t* pack, loops_t* out) {
    if (!pack || !out)
        return err_raise(ST_BAD_ARG);
    int32_t status = 0;
    while (status == 0 && lpack_left(pack) > 0)
        status = lpack_next(pack, out);
    lpack_clear(pack);
    return status;
}

int32_t lpack_unpack_front(lpack_t* pack, loops_t* list) {
    if (!pack || !list)
        return err_raise(ST_BAD_ARG);
    loops_t front{};
    const int32_t status = lpack_unpack(pack, &front);
    if (status != 0) {
        (void)loops_clear(list); // a list of the caller, never null
        *list = front;
        return status;
    }
    if (list->head)
        dlist_move_run(list, list->head, list->tail, list->count, &front);
    *list = front;
    return 0;
}

void lpack_clear(lpack_t* pack) {
    if (!pack)
        return;
    for (lpack_loop_t& rec : pack->loops)
        if (rec.held)
            loop_free(rec.held);
    std::vector<lpack_loop_t>().swap(pack->loops);
    std::vector<lpack_block_t>().swap(pack->blocks);
    pack->room = 0;
    pack->used = 0;
    pack->next = 0;
    pack->freed = 0;
}
