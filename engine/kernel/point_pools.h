#pragma once

// Small containers of points for the contour code: pools that hand out runs of consecutive
// points from large blocks (runs never move until the pool is freed), a growable point array,
// a read-only view of points with its box, and a sorted point index with a box query.

#include "engine/element/kernel_base.h"

#include <cstdint>

// A block of a pool: `capacity` points of which `used` are handed out.
template <typename P> struct pchunk_t {
    int32_t capacity;
    int32_t used;
    P* points;
    pchunk_t* next;
    pchunk_t* prev;
};

struct ipool_t { // integer points in micro-units
    int32_t chunk_points;
    int32_t count;
    pchunk_t<ipt_t>* head;
    pchunk_t<ipt_t>* tail;
};

struct ppool_t {
    int32_t chunk_points;
    int32_t count;
    pchunk_t<pt_t>* head;
    pchunk_t<pt_t>* tail;
};

void ipool_init(ipool_t* pool);
void ipool_init_n(ipool_t* pool, int32_t n);
// A run of n consecutive points in the last block, or in a new one of max(chunk_points, n);
// null (0x1001 recorded) when no block can be had.
ipt_t* ipool_reserve(ipool_t* pool, int32_t n);
ipt_t* ipool_copy(ipool_t* pool, int32_t n, const ipt_t* pairs);
// Moves every stored point by (dx, dy) mm.
void ipool_shift(ipool_t* pool, const pt_t* d);
void ipool_free(ipool_t* pool);

void ppool_init(ppool_t* pool);
void ppool_init_n(ppool_t* pool, int32_t n);
pt_t* ppool_reserve(ppool_t* pool, int32_t n);
pt_t* ppool_copy(ppool_t* pool, int32_t n, const pt_t* pts);
pt_t* ppool_copy_ipoints(ppool_t* pool, int32_t n, const ipt_t* pairs);
// The same, but a run whose first point equals the last stored point (within 1e-10) starts on
// that point; *added receives the number of new points taken.
pt_t* ppool_reserve_joined(ppool_t* pool, int32_t n, pt_t join, int32_t* added);
pt_t* ppool_copy_joined(ppool_t* pool, int32_t n, const pt_t* pts);
void ppool_free(ppool_t* pool);

// A growable array of items of four int32 (two points in micro-units, or a point and data).
struct parr_t {
    int32_t first_capacity;
    int32_t step;
    int32_t count;
    int32_t capacity;
    int32_t (*items)[4];
};

[[nodiscard]] int32_t parr_init(parr_t* array);
[[nodiscard]] int32_t parr_add4(parr_t* array, int32_t a, int32_t b, int32_t c, int32_t d);
// A point within 1e-6 of the last one replaces it; otherwise it is appended (micro-units).
[[nodiscard]] int32_t parr_add_point(parr_t* array, pt_t p);
[[nodiscard]] int32_t parr_clear(parr_t* array);
[[nodiscard]] int32_t parr_free(parr_t* array);
[[nodiscard]] int32_t parr_centroid(const parr_t* array, pt_t* out);

// A view of points owned elsewhere.
struct pvec_t {
    int32_t count;
    pt_t* items;
};

int32_t pvec_count(const pvec_t* view);
pt_t* pvec_item(const pvec_t* view, int32_t index);
[[nodiscard]] int32_t pvec_box(const pvec_t* view, box_t* out);

// Points sorted by x, then y, with a box query that calls back for every point inside.
struct spidx_t {
    int32_t count;
    pt_t** points;
    void* user;
    void (*callback)(void* user, int32_t arg, pt_t* point);
};

int pt_cmp_xy(const pt_t* a, const pt_t* b);
[[nodiscard]] int32_t spidx_build(spidx_t* index, int32_t n, pt_t** points);
void spidx_query(const spidx_t* index, const box_t* box, int32_t arg);
