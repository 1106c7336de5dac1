#include "engine/raster/fill_crossings.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"

#include <algorithm>
#include <cstring>

namespace {

// Crossings of a first block: a path's crossings on a band's rows are mostly two a row.
constexpr int32_t FIRST_BLOCK = 1024;
// Rows of more crossings are sorted, fewer put in place one by one.
constexpr int32_t INSERT_MOST = 16;

void order_row(fill_cross_t* first, int32_t n) {
    auto before = [](const fill_cross_t& x, const fill_cross_t& y) { return x.key < y.key; };
    if (n > INSERT_MOST) {
        std::sort(first, first + n, before);
        return;
    }
    for (int32_t i = 1; i < n; ++i) {
        const fill_cross_t x = first[i];
        int32_t j = i;
        for (; j > 0 && before(x, first[j - 1]); --j)
            first[j] = first[j - 1];
        first[j] = x;
    }
}

// A block of at least `n` records, grown by half; 0 or ST_NO_MEMORY (the block as it was).
template <typename T> int32_t reserve(T** block, int32_t* capacity, int32_t n) {
    if (n <= *capacity)
        return 0;
    const int32_t cap = std::max({n, *capacity + *capacity / 2, FIRST_BLOCK});
    auto* grown = static_cast<T*>(mem_realloc(*block, static_cast<int32_t>(sizeof(T)) * cap));
    if (!grown)
        return err_raise(ST_NO_MEMORY);
    *block = grown;
    *capacity = cap;
    return 0;
}

} // namespace

void fill_crossings_free(fill_crossings_t* c) {
    mem_release(c->found);
    mem_release(c->sorted);
    mem_release(c->start);
    *c = fill_crossings_t{};
}

void fill_crossings_begin(fill_crossings_t* c, int32_t rows) {
    c->count = 0;
    c->rows = rows;
}

int32_t fill_crossings_grow(fill_crossings_t* c) {
    return reserve(&c->found, &c->capacity, c->count + 1);
}

int32_t fill_crossings_sort(fill_crossings_t* c) {
    if (const int32_t st = reserve(&c->start, &c->start_capacity, c->rows + 1))
        return st;
    if (const int32_t st = reserve(&c->sorted, &c->sorted_capacity, c->count))
        return st;
    // A stable counting sort by row: each row's crossings in the order they came.
    int32_t* start = c->start;
    std::memset(start, 0, sizeof(int32_t) * static_cast<size_t>(c->rows + 1));
    for (int32_t i = 0; i < c->count; ++i)
        ++start[c->found[i].row + 1];
    for (int32_t r = 0; r < c->rows; ++r)
        start[r + 1] += start[r];
    for (int32_t i = 0; i < c->count; ++i)
        c->sorted[start[c->found[i].row]++] = c->found[i];
    // Each start now holds the next row's: moved up by one.
    std::memmove(start + 1, start, sizeof(int32_t) * static_cast<size_t>(c->rows));
    start[0] = 0;
    for (int32_t r = 0; r < c->rows; ++r)
        if (start[r + 1] - start[r] > 1)
            order_row(c->sorted + start[r], start[r + 1] - start[r]);
    return 0;
}
