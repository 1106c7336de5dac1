#pragma once

// Kept paths' records whose storage the next kept paths reuse: a record handed back keeps the
// room of its vectors, and a path kept later (rpath_end with rpaint_t::record and
// rpaint_t::spares set) takes a record of a room class that holds its vertices, so its vertex,
// tag and edge lists take no allocation and no growth by copying. The records are sorted by
// the room of their vertex list in classes of powers of two, so a small path never holds the
// room of a large one; records too large to be worth keeping are let go.
//
// Not locked: one thread takes and gives at a time (the walk that builds the paths).

#include "engine/raster/paint_context.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Room classes: class c holds records whose vertex lists (or, with no vertex room, edge lists)
// hold at least 2^c points (class 0:
// fewer than 2), up to the last, 2^RPATH_SPARE_CLASSES_MAX points (64 Ki points, about 2.5 MB
// a record with its tags and edges).
constexpr int32_t RPATH_SPARE_CLASSES_MAX = 16;
// A path takes a record of at most this many classes above the least that holds it: at most
// eight times the room it needs.
constexpr int32_t RPATH_SPARE_CLASSES_ABOVE = 2;

struct rpath_spares_t {
    std::vector<rpath_record_t> by_class[RPATH_SPARE_CLASSES_MAX + 1];
};

// A record kept for reuse, its vectors emptied and their room kept (larger ones let go).
void rpath_spare_give(rpath_spares_t* spares, rpath_record_t&& record);
// A record whose vertex list holds `points` points without growing, emptied as a new record
// is; a new record when none is spare (or `spares` is null). Without `vertices` (a path kept
// with its crossing edges only, rpaint_t::edges_only) the room is that of its edge list, which
// holds an edge per vertex at most.
rpath_record_t rpath_spare_take(rpath_spares_t* spares, int32_t points, bool vertices = true);
// The records kept, all classes together.
size_t rpath_spare_count(const rpath_spares_t* spares);
