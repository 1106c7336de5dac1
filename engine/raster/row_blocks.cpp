#include "engine/raster/row_blocks.h"

#include "engine/base/memory.h"

#include <vector>

namespace {

struct kept_t {
    int32_t* edge;
    int32_t* tag;
};

// One thread's kept blocks: edge blocks alone for rows without tags, pairs for rows with them.
struct kept_blocks_t {
    std::vector<kept_t> plain, tagged;
    kept_blocks_t() = default;
    kept_blocks_t(const kept_blocks_t&) = delete;
    kept_blocks_t& operator=(const kept_blocks_t&) = delete;
    ~kept_blocks_t() { release(); }
    void release() {
        for (std::vector<kept_t>* kind : {&plain, &tagged}) {
            for (const kept_t& k : *kind) {
                mem_release(k.edge);
                mem_release(k.tag);
            }
            kind->clear();
            kind->shrink_to_fit();
        }
    }
};

thread_local kept_blocks_t t_kept;

bool keeping() {
    return !mem_faults_armed() && !mem_current_arena();
}

} // namespace

bool row_blocks_take(span_row_t* row, bool tags) {
    if (row->edge || row->tag || row->capacity != 0 || !keeping())
        return false;
    std::vector<kept_t>& kind = tags ? t_kept.tagged : t_kept.plain;
    if (kind.empty())
        return false;
    const kept_t k = kind.back();
    kind.pop_back();
    row->edge = k.edge;
    row->tag = k.tag;
    row->capacity = ROW_KEPT_EDGES;
    return true;
}

bool row_blocks_keep(span_row_t* row) {
    if (row->capacity != ROW_KEPT_EDGES || !row->edge || !keeping())
        return false;
    std::vector<kept_t>& kind = row->tag ? t_kept.tagged : t_kept.plain;
    if (kind.size() >= static_cast<size_t>(ROW_KEPT_MAX))
        return false;
    if (kind.capacity() == 0)
        kind.reserve(static_cast<size_t>(ROW_KEPT_MAX));
    kind.push_back({row->edge, row->tag});
    row->edge = nullptr;
    row->tag = nullptr;
    return true;
}

void row_blocks_release() {
    t_kept.release();
}
