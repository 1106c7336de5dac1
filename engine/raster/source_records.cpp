#include "engine/raster/source_records.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/block_alloc.h"

#include <algorithm>
#include <cstddef>

// A block's records follow its header; records are laid out at multiples of 8 bytes.
struct rsrc_block_t {
    rsrc_block_t* older;
    int32_t used;
    int32_t room;
};

namespace {

// A block holds this many bytes of records: some 85 arcs or 256 lines, so that a group of 1024
// sources takes a handful of blocks, and a board's last group wastes little.
constexpr int32_t RSRC_BLOCK_BYTES = 8192;
constexpr int32_t RSRC_ALIGN = 8;
constexpr int32_t RSRC_HEADER =
    (static_cast<int32_t>(sizeof(rsrc_block_t)) + RSRC_ALIGN - 1) / RSRC_ALIGN * RSRC_ALIGN;

unsigned char* records_of(rsrc_block_t* block) {
    return reinterpret_cast<unsigned char*>(block) + RSRC_HEADER;
}

bool groups_reach(rsrc_records_t* records, int32_t g) {
    if (g < records->groups)
        return true;
    const int32_t groups = std::max(g + 1, 2 * records->groups);
    auto* grown = block_realloc<rsrc_block_t*>(records->newest, groups);
    if (!grown)
        return false;
    std::fill(grown + records->groups, grown + groups, nullptr);
    records->newest = grown;
    records->groups = groups;
    return true;
}

} // namespace

int32_t rsrc_bytes(uint32_t flags) {
    switch (elem_kind(flags)) {
    case ELEM_LINE:
        return static_cast<int32_t>(sizeof(line_t));
    case ELEM_CIRCLE:
        return static_cast<int32_t>(sizeof(circle_t));
    default:
        return static_cast<int32_t>(sizeof(elem_plain_record_t));
    }
}

elem_plain_record_t* rsrc_room(rsrc_records_t* records, int32_t g, int32_t bytes) {
    if (g < 0 || !groups_reach(records, g)) {
        err_set(ST_NO_MEMORY);
        return nullptr;
    }
    const int32_t size = (bytes + RSRC_ALIGN - 1) / RSRC_ALIGN * RSRC_ALIGN;
    rsrc_block_t* block = records->newest[g];
    if (!block || block->used + size > block->room) {
        auto* fresh = static_cast<rsrc_block_t*>(mem_realloc(nullptr, RSRC_BLOCK_BYTES));
        if (!fresh)
            return nullptr; // the heap recorded ST_NO_MEMORY
        *fresh = rsrc_block_t{block, 0, RSRC_BLOCK_BYTES - RSRC_HEADER};
        records->newest[g] = fresh;
        block = fresh;
    }
    unsigned char* at = records_of(block) + block->used;
    block->used += size;
    return reinterpret_cast<elem_plain_record_t*>(at);
}

void rsrc_free_group(rsrc_records_t* records, int32_t g) {
    if (g < 0 || g >= records->groups)
        return;
    for (rsrc_block_t* block = records->newest[g]; block;) {
        rsrc_block_t* older = block->older;
        mem_release(block);
        block = older;
    }
    records->newest[g] = nullptr;
}

void rsrc_free(rsrc_records_t* records) {
    for (int32_t g = 0; g < records->groups; ++g)
        rsrc_free_group(records, g);
    mem_release(records->newest);
    *records = rsrc_records_t{};
}
