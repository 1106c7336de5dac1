#include "engine/raster/source_records.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <cstddef>

// A block's rooms follow its header.
struct rsrc_block_t {
    rsrc_block_t* older;
    int32_t used;
    int32_t room;
};

// A spare room holds the link to the next one.
struct rsrc_spare_t {
    rsrc_spare_t* next;
};

namespace {

// The two sizes of rooms: a line's or a circle's record, and an arc's (the largest plain one).
constexpr int32_t RSRC_SMALL = 32;
constexpr int32_t RSRC_LARGE = static_cast<int32_t>(sizeof(elem_plain_record_t));
static_assert(sizeof(line_t) <= RSRC_SMALL && sizeof(circle_t) <= RSRC_SMALL,
              "lines and circles take the small rooms");
static_assert(RSRC_SMALL % 8 == 0 && RSRC_LARGE % 8 == 0, "rooms keep 8-byte alignment");

// A block holds this many bytes with its header: some 170 arcs or 510 lines.
constexpr int32_t RSRC_BLOCK_BYTES = 16384;
constexpr int32_t RSRC_HEADER = (static_cast<int32_t>(sizeof(rsrc_block_t)) + 7) / 8 * 8;

bool is_small(uint32_t flags) {
    return elem_kind(flags) != ELEM_ARC;
}

unsigned char* rooms_of(rsrc_block_t* block) {
    return reinterpret_cast<unsigned char*>(block) + RSRC_HEADER;
}

} // namespace

namespace {

// Room of the size of a plain element of kind word `flags`, a spare one first; or null.
void* room_for(rsrc_records_t* records, uint32_t flags) {
    rsrc_spare_t*& spare = is_small(flags) ? records->spare_small : records->spare_large;
    if (spare) {
        rsrc_spare_t* room = spare;
        spare = room->next;
        return room;
    }
    const int32_t size = is_small(flags) ? RSRC_SMALL : RSRC_LARGE;
    rsrc_block_t* block = records->newest;
    if (!block || block->used + size > block->room) {
        auto* fresh = static_cast<rsrc_block_t*>(mem_realloc(nullptr, RSRC_BLOCK_BYTES));
        if (!fresh)
            return nullptr; // the heap recorded ST_NO_MEMORY
        *fresh = rsrc_block_t{block, 0, RSRC_BLOCK_BYTES - RSRC_HEADER};
        records->newest = fresh;
        block = fresh;
    }
    unsigned char* at = rooms_of(block) + block->used;
    block->used += size;
    return at;
}

void give_room_back(rsrc_spare_t*& spare, void* room) {
    auto* spare_room = static_cast<rsrc_spare_t*>(room);
    spare_room->next = spare;
    spare = spare_room;
}

} // namespace

// An arc of no radius is copied as its line into an arc's room, which then goes back among the
// small ones: a room is never smaller than its list says. A line and an arc with its radius (a
// board's sources nearly all) take the inline copy, without elem_copy_plain's call.
rsrc_copy_t rsrc_copy(rsrc_records_t* records, const elem_t* elem, elem_t* out) {
    if (!elem_plain_kind(elem->flags)) // a circle elem_copy_plain refuses gives its room back
        return RSRC_NOT_PLAIN;
    void* room = room_for(records, elem->flags);
    if (!room)
        return RSRC_NO_ROOM;
    auto* record = static_cast<elem_plain_record_t*>(room);
    if (elem_copy_line_or_arc(elem->flags, elem->data, record, out))
        return RSRC_COPIED;
    if (!elem_copy_plain(elem->flags, elem->data, record, out)) {
        give_room_back(is_small(elem->flags) ? records->spare_small : records->spare_large, room);
        return RSRC_NOT_PLAIN;
    }
    return RSRC_COPIED;
}

void rsrc_give_back(rsrc_records_t* records, const elem_t& plain) {
    give_room_back(is_small(plain.flags) ? records->spare_small : records->spare_large, plain.data);
}

void rsrc_free(rsrc_records_t* records) {
    for (rsrc_block_t* block = records->newest; block;) {
        rsrc_block_t* older = block->older;
        mem_release(block);
        block = older;
    }
    *records = rsrc_records_t{};
}
