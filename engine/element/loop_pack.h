#pragma once

// Loops held packed: a list of loops whose single segment is a path element keeps the path's
// vertices (flags and point) in large shared blocks instead of a node of their own each, and
// unpacks them into loops that are the same node for node (flags, points, the path's cached box,
// the loop's flags). A loop of another form is held as it is. A list of many traced loops takes
// about half the memory packed, and unpacking gives each block back as it is passed.

#include "engine/element/loop.h"

#include <cstdint>
#include <memory>
#include <vector>

struct lpack_loop_t {
    uint32_t loop_flags;
    uint32_t elem_flags;
    int32_t ibox[4];
    int32_t count; // vertices, from `first` on
    size_t first;
    loop_t* held; // a loop held as it is, or null
};

// A block of vertices: their points and their flags apart (a vertex of both in one record would
// carry four bytes of padding).
struct lpack_block_t {
    std::unique_ptr<pt_t[]> pts;
    std::unique_ptr<uint32_t[]> flags;
};

struct lpack_t {
    std::vector<lpack_loop_t> loops;
    std::vector<lpack_block_t> blocks;
    size_t room = 0;  // vertices the last block has room for (LPACK_BLOCK but in a first block)
    size_t used = 0;  // vertices written in all blocks
    size_t next = 0;  // the next loop handed back
    size_t freed = 0; // blocks given back: every loop from `next` on lies in later ones
};

// Vertices of one block: vertex i lies in block i / LPACK_BLOCK.
constexpr size_t LPACK_BLOCK = size_t{1} << 16;
// Vertices the first block has room for at first; it doubles as it fills, up to LPACK_BLOCK.
// A small board's loops take a few thousand vertices: a whole first block (1.25 MB) was fresh
// memory mapped and unmapped by every command, for a few pages written.
constexpr size_t LPACK_FIRST_ROOM = size_t{1} << 10;

// Moves every loop of `list` to the end of the pack, in order (the list left empty). 0, or
// ST_NO_MEMORY (the loops not yet moved stay in the list).
[[nodiscard]] int32_t lpack_take(lpack_t* pack, loops_t* list);
// lpack_take into an empty pack whose first block is made just large enough for the list's
// vertices (up to LPACK_BLOCK): a pack of one ring's loops, made to be appended, would leave most
// of a first block of LPACK_FIRST_ROOM unwritten, and thousands of them spread a board's rings
// over fresh pages. On a pack that holds vertices already, lpack_take.
[[nodiscard]] int32_t lpack_take_fitted(lpack_t* pack, loops_t* list);
// Moves every loop of `from` (none of them handed back yet) to the end of the pack, in order,
// `from` left empty: the pack is then the one lpack_take would have made of both lists in turn,
// so that loops packed apart (each on the thread that made them) join in their order at the
// cost of a copy of their vertices. 0, or ST_NO_MEMORY (the pack as it was, `from` cleared).
[[nodiscard]] int32_t lpack_append(lpack_t* pack, lpack_t* from);
// Loops of the pack not yet handed back.
size_t lpack_left(const lpack_t* pack);
// The next loop of the pack appended to `out`, the blocks before it given back: a reader that
// takes the loops one by one holds a single one unpacked. 0 (nothing when none is left), or
// ST_NO_MEMORY (nothing appended; the loop stays the next one).
[[nodiscard]] int32_t lpack_next(lpack_t* pack, loops_t* out);
// The packed loop `rec` of the pack (not held as it is) rebuilt into the empty loop `loop`: its
// path and flags, node for node as lpack_next gives them. Reads the pack alone, so that loops of
// one pack are rebuilt on several threads at once. 0, or ST_NO_MEMORY (the loop holds part of
// its path, to be dropped).
[[nodiscard]] int32_t lpack_rebuild(const lpack_t* pack, const lpack_loop_t& rec, loop_t* loop);
// The next loop of the pack when it is held packed, the blocks before it given back, so that a
// reader can take its vertices (lpack_vertex) without rebuilding its path; null when none is
// left or the next loop is held as it is. lpack_skip then passes it.
const lpack_loop_t* lpack_peek_packed(lpack_t* pack);
// Passes the next loop without handing it back (a loop held as it is is released).
void lpack_skip(lpack_t* pack);
// The point and flags of the packed loop's vertex i (0 <= i < rec.count), as its path had them.
inline void lpack_vertex(const lpack_t& pack, const lpack_loop_t& rec, int32_t i, pt_t* pt,
                         uint32_t* flags) {
    const size_t at = rec.first + static_cast<size_t>(i);
    const lpack_block_t& block = pack.blocks[at / LPACK_BLOCK];
    *pt = block.pts[at % LPACK_BLOCK];
    *flags = block.flags[at % LPACK_BLOCK];
}
// The pack's loops appended to `out` in order, the pack emptied. 0, or ST_NO_MEMORY (the loops
// unpacked before it stay in `out`, the rest go).
[[nodiscard]] int32_t lpack_unpack(lpack_t* pack, loops_t* out);
// The pack's loops put in front of those of `list`, in order, the pack emptied. 0, or
// ST_NO_MEMORY: `list` then holds the loops unpacked before the failure only.
[[nodiscard]] int32_t lpack_unpack_front(lpack_t* pack, loops_t* list);
// Releases every loop of the pack.
void lpack_clear(lpack_t* pack);
