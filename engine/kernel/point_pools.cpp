/*
 * Stores points in block pools that hand out contiguous runs and in a growable array of
 * four-integer items, and offers views and an x-sorted index over points held elsewhere. A pool
 * never moves a block, so a run stays valid until the pool is freed, whereas an append to the
 * growable array may move its items. The ipool and ppool calls wrap the same templates, for
 * integer micro-units and for doubles; a factor of 1e6 converts between the two.
 */
#include "engine/kernel/point_pools.h"

#include "engine/base/dlist.h"
#include "engine/base/system.h"
#include "engine/element/point_match.h"
#include "engine/element/rounding.h"
#include "engine/kernel/centroids.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

constexpr int32_t k_chunk_points = 1024;

template <typename P> void* array_alloc(int32_t n) {
    // Dividing the limit instead of multiplying n keeps the check itself from overflowing; a size
    // that passes fits the int32_t that mem_realloc is given.
    if (n <= 0 || n > INT32_MAX / static_cast<int32_t>(sizeof(P)))
        return nullptr;
    return mem_realloc(nullptr, n * static_cast<int32_t>(sizeof(P)));
}

// A run of n points in the pool's last block or in a new one appended for it.
template <typename Pool, typename P> P* pool_reserve(Pool* pool, int32_t n) {
    if (pool == nullptr || n <= 0)
        return nullptr;
    pchunk_t<P>* c = pool->tail;
    // Only the last block is tried, and its remaining space stays unused once another follows.
    // With 1000 of 1024 points used, a run of 30 opens a new block of 1024, and a run of 3000 gets
    // a block of exactly 3000.
    if (c == nullptr || c->capacity < c->used + n) {
        c = mem_new_zeroed<pchunk_t<P>>();
        const int32_t capacity = n > pool->chunk_points ? n : pool->chunk_points;
        if (c != nullptr)
            c->points = static_cast<P*>(array_alloc<P>(capacity));
        // The block joins the list only once its points exist, so a failure leaves the pool as it
        // was.
        if (c == nullptr || c->points == nullptr) {
            mem_release(c);
            err_set(ST_NO_MEMORY);
            return nullptr;
        }
        c->capacity = capacity;
        dlist_append(pool, c);
    }
    P* run = c->points + c->used;
    c->used += n;
    return run;
}

template <typename Pool> int32_t pool_init(Pool* pool, int32_t n) {
    if (pool == nullptr)
        return 0;
    *pool = Pool{};
    pool->chunk_points = n > 0 ? n : k_chunk_points;
    return 0;
}

template <typename Pool> int32_t pool_free(Pool* pool) {
    if (pool == nullptr)
        return 0;
    for (auto* c = pool->head; c != nullptr;) {
        auto* next = c->next;
        mem_release(c->points);
        mem_release(c);
        c = next;
    }
    // chunk_points is kept, so the pool can be filled again without another init.
    pool->head = pool->tail = nullptr;
    pool->count = 0;
    return 0;
}

// Places the point against the x range widened by 1e-10 at both ends: -1 before it, 0 within, 1
// after. The bisection in spidx_query steers by this sign.
int spidx_x_test(const pt_t* p, const box_t* box) {
    if (box->xmin - 1e-10 >= p->x)
        return -1;
    return p->x >= box->xmax + 1e-10 ? 1 : 0;
}

int spidx_y_test(const pt_t* p, const box_t* box) {
    if (box->ymin - 1e-10 >= p->y)
        return -1;
    return p->y >= box->ymax + 1e-10 ? 1 : 0;
}

int pt_ref_cmp(const void* a, const void* b) {
    return pt_cmp_xy(*static_cast<pt_t* const*>(a), *static_cast<pt_t* const*>(b));
}

} // namespace

void ipool_init(ipool_t* pool) {
    pool_init(pool, k_chunk_points);
}

void ipool_init_n(ipool_t* pool, int32_t n) {
    pool_init(pool, n);
}

ipt_t* ipool_reserve(ipool_t* pool, int32_t n) {
    return pool_reserve<ipool_t, ipt_t>(pool, n);
}

ipt_t* ipool_copy(ipool_t* pool, int32_t n, const ipt_t* pairs) {
    ipt_t* run = ipool_reserve(pool, n);
    if (run != nullptr)
        std::memcpy(run, pairs, sizeof(ipt_t) * static_cast<size_t>(n));
    return run;
}

void ipool_shift(ipool_t* pool, const pt_t* d) {
    if (pool == nullptr || d == nullptr)
        return;
    // The shift is rounded once, so the points all move by the same whole number of micro-units
    // and keep their relative positions; 0.5 becomes 500000.
    const int32_t dx = iround(d->x * 1e6);
    const int32_t dy = iround(d->y * 1e6);
    for (auto* c = pool->head; c != nullptr; c = c->next)
        for (int32_t i = 0; i < c->used; ++i) {
            c->points[i].x += dx;
            c->points[i].y += dy;
        }
}

void ipool_free(ipool_t* pool) {
    pool_free(pool);
}

void ppool_init(ppool_t* pool) {
    pool_init(pool, k_chunk_points);
}

void ppool_init_n(ppool_t* pool, int32_t n) {
    pool_init(pool, n);
}

pt_t* ppool_reserve(ppool_t* pool, int32_t n) {
    return pool_reserve<ppool_t, pt_t>(pool, n);
}

pt_t* ppool_copy(ppool_t* pool, int32_t n, const pt_t* pts) {
    pt_t* run = ppool_reserve(pool, n);
    if (run != nullptr)
        std::memcpy(run, pts, sizeof(pt_t) * static_cast<size_t>(n));
    return run;
}

pt_t* ppool_copy_ipoints(ppool_t* pool, int32_t n, const ipt_t* pairs) {
    pt_t* run = ppool_reserve(pool, n);
    for (int32_t i = 0; run != nullptr && i < n; ++i)
        run[i] = {pairs[i].x / 1e6, pairs[i].y / 1e6};
    return run;
}

pt_t* ppool_reserve_joined(ppool_t* pool, int32_t n, pt_t join, int32_t* added) {
    if (added)
        *added = 0;
    if (pool == nullptr || n <= 0)
        return nullptr;
    pchunk_t<pt_t>* c = pool->tail;
    // A joined run shares its first point with the last one stored and needs only n - 1 new slots.
    // With 5 points used and n = 3, used becomes 7 and the run starts at index 4.
    if (c != nullptr && c->used > 0 && c->capacity >= c->used + n - 1) {
        const pt_t last = c->points[c->used - 1];
        if (pt_match(last, join, 1e-10)) {
            c->used += n - 1;
            if (added)
                *added = n - 1;
            return c->points + c->used - n;
        }
    }
    pt_t* run = ppool_reserve(pool, n);
    if (run != nullptr && added)
        *added = n;
    return run;
}

pt_t* ppool_copy_joined(ppool_t* pool, int32_t n, const pt_t* pts) {
    if (pts == nullptr || n <= 0)
        return nullptr;
    int32_t added = 0;
    pt_t* run = ppool_reserve_joined(pool, n, pts[0], &added);
    if (run == nullptr)
        return nullptr;
    // added == n means a separate run whose first slot is still unset. A joined run keeps the
    // stored point, which may differ from pts[0] within the tolerance.
    if (added == n)
        run[0] = pts[0];
    std::memcpy(run + 1, pts + 1, sizeof(pt_t) * static_cast<size_t>(n - 1));
    return run;
}

void ppool_free(ppool_t* pool) {
    pool_free(pool);
}

// Drops the items pointer without releasing it, so an array that already holds memory goes through
// parr_free instead.
int32_t parr_init(parr_t* array) {
    if (array == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *array = parr_t{k_chunk_points, k_chunk_points, 0, 0, nullptr};
    return 0;
}

int32_t parr_add4(parr_t* array, int32_t a, int32_t b, int32_t c, int32_t d) {
    if (array == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The first block takes first_capacity items and each later one adds step: with both at 1024
    // the capacity runs 1024, 2048, 3072. The sum is made in 64 bits so that the size check sees
    // the true value.
    if (array->count >= array->capacity) {
        const int64_t wanted =
            array->capacity == 0 ? array->first_capacity : int64_t{array->capacity} + array->step;
        const int64_t bytes = wanted * static_cast<int64_t>(sizeof(array->items[0]));
        void* block = bytes > 0 && bytes <= INT32_MAX
                          ? mem_realloc(array->items, static_cast<int32_t>(bytes))
                          : nullptr;
        if (block == nullptr) {
            err_set(ST_NO_MEMORY);
            return kern_err_raise(ST_NO_MEMORY); // the array keeps its items
        }
        array->items = static_cast<int32_t(*)[4]>(block);
        array->capacity = static_cast<int32_t>(wanted);
    }
    int32_t* item = array->items[array->count++];
    item[0] = a;
    item[1] = b;
    item[2] = c;
    item[3] = d;
    return 0;
}

int32_t parr_add_point(parr_t* array, pt_t p) {
    if (array == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (array->count > 0) {
        int32_t* last = array->items[array->count - 1];
        // A point within 1e-6 of the last one in both coordinates replaces it, so the count stays
        // the same and the newer position wins; the item's other two values are left alone.
        if (std::fabs(last[0] / 1e6 - p.x) < 1e-6 && std::fabs(last[1] / 1e6 - p.y) < 1e-6) {
            last[0] = iround(p.x * 1e6);
            last[1] = iround(p.y * 1e6);
            return 0;
        }
    }
    return parr_add4(array, iround(p.x * 1e6), iround(p.y * 1e6), 0, 0);
}

int32_t parr_clear(parr_t* array) {
    if (array == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    // The memory is kept, so refilling up to the old capacity allocates nothing.
    array->count = 0;
    return 0;
}

int32_t parr_free(parr_t* array) {
    if (array == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    mem_release(array->items);
    return parr_init(array);
}

int32_t parr_centroid(const parr_t* array, pt_t* out) {
    if (array == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = {0.0, 0.0};
    if (array->count == 0)
        return 0;
    pvec_t pts{array->count, static_cast<pt_t*>(mem_realloc(
                                 nullptr, array->count * static_cast<int32_t>(sizeof(pt_t))))};
    if (pts.items == nullptr)
        return kern_err_raise(ST_NO_MEMORY);
    for (int32_t i = 0; i < array->count; ++i)
        pts.items[i] = {array->items[i][0] / 1e6, array->items[i][1] / 1e6};
    // The status is held back until the temporary points are released, on success and failure
    // alike.
    const int32_t st = poly_centroid(pts.count, pts.items, out);
    mem_release(pts.items);
    return st;
}

int32_t pvec_count(const pvec_t* view) {
    return view ? view->count : 0;
}

pt_t* pvec_item(const pvec_t* view, int32_t index) {
    if (view == nullptr || index < 0 || index >= view->count)
        return nullptr;
    return &view->items[index];
}

int32_t pvec_box(const pvec_t* view, box_t* out) {
    if (view == nullptr || out == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    *out = box_t{};
    for (int32_t i = 0; i < view->count; ++i) {
        const pt_t p = view->items[i];
        // The first point sets all four bounds, because starting from the zeroed box would draw in
        // the origin: (2, 3) and (4, 5) would get xmin 0 instead of 2. An empty view keeps the
        // zero box.
        if (i == 0) {
            *out = {p.x, p.y, p.x, p.y};
            continue;
        }
        out->xmin = std::fmin(out->xmin, p.x);
        out->ymin = std::fmin(out->ymin, p.y);
        out->xmax = std::fmax(out->xmax, p.x);
        out->ymax = std::fmax(out->ymax, p.y);
    }
    return 0;
}

// Differences up to 1e-10 count as equal, so points whose x agree that closely are ordered by y.
int pt_cmp_xy(const pt_t* a, const pt_t* b) {
    if (std::fabs(a->x - b->x) > 1e-10)
        return a->x < b->x ? -1 : 1;
    if (std::fabs(a->y - b->y) > 1e-10)
        return a->y < b->y ? -1 : 1;
    return 0;
}

int32_t spidx_build(spidx_t* index, int32_t n, pt_t** points) {
    if (index == nullptr)
        return kern_err_raise(ST_BAD_ARG);
    if (n == 0)
        return 0;
    // The caller's pointer array is sorted in place and kept, not copied, so it and its points
    // must outlive the index, and a point moved in x calls for a new build.
    sys_sort(points, n, sizeof(pt_t*), pt_ref_cmp);
    index->count = n;
    index->points = points;
    return 0;
}

void spidx_query(const spidx_t* index, const box_t* box, int32_t arg) {
    if (index == nullptr || box == nullptr || index->callback == nullptr || index->count <= 0)
        return;
    // The bisection stops at any point within the x range, and the loops below widen from there.
    // For x values 1, 2, 3, 5 and a box from 2 to 4 it hits index 1 at once, and the stretch
    // becomes 1 to 2.
    int32_t lo = 0, hi = index->count - 1;
    int32_t found = -1;
    while (lo <= hi) { // bisection on x
        const int32_t mid = lo + (hi - lo) / 2;
        const int t = spidx_x_test(index->points[mid], box);
        if (t == 0) {
            found = mid;
            break;
        }
        if (t < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    if (found < 0)
        return;
    int32_t first = found, last = found;
    while (first > 0 && spidx_x_test(index->points[first - 1], box) == 0)
        --first;
    while (last + 1 < index->count && spidx_x_test(index->points[last + 1], box) == 0)
        ++last;
    // Within the stretch y is in no overall order, so each point is tested; the callback gets the
    // hits in index order.
    for (int32_t i = first; i <= last; ++i)
        if (spidx_y_test(index->points[i], box) == 0)
            index->callback(index->user, arg, index->points[i]);
}
