#include "engine/raster/paint_context.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/rounding.h"
#include "engine/raster/paint_fills.h"
#include "engine/raster/pen_stroke.h"
#include "engine/raster/vex_forms.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The vertices a path's list has room for at first (it doubles as it fills): 1024 points are
// 16 KB, taken from the heap; the 8192 of before were 128 KB, which the allocator maps afresh
// and unmaps with every paint context, a few pages of it written on a small board.
constexpr int32_t VLIST_BLOCK = 1024;

constexpr double VLIST_SCALE = 100000.0; // the points are rounded to 1 / VLIST_SCALE

// A point as the vertex list works on it: rounded, compared with the loop's last point, taken
// into the box and stored. A box's side takes a point's coordinate as std::fmin and std::fmax
// answer for numbers: the side where it is less (or greater), the coordinate otherwise (so
// where the two are equal, a zero's sign is the coordinate's).
//
// With SSE2 a point's x and y are one register and each step is one instruction for both:
// minpd and maxpd are that rule of the box in both lanes, and the point is stored from the
// register it was rounded in. Held as four numbers instead, the compiler paired the box's
// sides anyway and shuffled them at every point.
#if defined(__SSE2__)
using vpt_t = __m128d;

inline vpt_t vpt_load(const double* xy) {
    return _mm_loadu_pd(xy);
}
inline void vpt_store(double* xy, vpt_t p) {
    _mm_storeu_pd(xy, p);
}
inline vpt_t vpt_min(vpt_t side, vpt_t p) {
    return _mm_min_pd(side, p);
}
inline vpt_t vpt_max(vpt_t side, vpt_t p) {
    return _mm_max_pd(side, p);
}
// Both coordinates within RAST_VLIST_REPEAT of the last point's (a NaN never is).
inline bool vpt_repeats(vpt_t last, vpt_t p) {
    const vpt_t apart = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(last, p));
    return _mm_movemask_pd(_mm_cmplt_pd(apart, _mm_set1_pd(RAST_VLIST_REPEAT))) == 3;
}
// round_exact_half_away(v * VLIST_SCALE) / VLIST_SCALE in both lanes. Below 2^52 the magnitude
// a's nearest whole number r is (a + 2^52) - 2^52, a tie going to the even one; a tie shows as
// a - r == 0.5 exactly (the difference of two numbers this close is exact) and takes r + 1
// instead, the half away from zero; the sign is the value's. From 2^52 on (and a NaN) the
// value is whole already and kept as it is.
inline vpt_t vpt_round(vpt_t v) {
    constexpr double INTEGRAL_FROM = 4503599627370496.0; // 2^52
    const vpt_t sign = _mm_set1_pd(-0.0);
    const vpt_t from = _mm_set1_pd(INTEGRAL_FROM);
    const vpt_t s = _mm_mul_pd(v, _mm_set1_pd(VLIST_SCALE));
    const vpt_t a = _mm_andnot_pd(sign, s);
    const vpt_t r = _mm_sub_pd(_mm_add_pd(a, from), from);
    const vpt_t tie = _mm_cmpeq_pd(_mm_sub_pd(a, r), _mm_set1_pd(0.5));
    const vpt_t whole = _mm_add_pd(r, _mm_and_pd(tie, _mm_set1_pd(1.0)));
    const vpt_t signed_whole = _mm_or_pd(whole, _mm_and_pd(sign, s));
    const vpt_t below = _mm_cmplt_pd(a, from);
    const vpt_t rounded = _mm_or_pd(_mm_and_pd(below, signed_whole), _mm_andnot_pd(below, s));
    return _mm_div_pd(rounded, _mm_set1_pd(VLIST_SCALE));
}
// An empty list's box: the first point's min and max against these are that point itself, as a
// box set from it would be (a NaN and a zero's sign included).
inline vpt_t vpt_least_start() {
    return _mm_set1_pd(std::numeric_limits<double>::infinity());
}
inline vpt_t vpt_most_start() {
    return _mm_set1_pd(-std::numeric_limits<double>::infinity());
}
#else
struct vpt_t {
    double x, y;
};

inline vpt_t vpt_load(const double* xy) {
    return {xy[0], xy[1]};
}
inline void vpt_store(double* xy, vpt_t p) {
    xy[0] = p.x;
    xy[1] = p.y;
}
inline vpt_t vpt_min(vpt_t side, vpt_t p) {
    return {side.x < p.x ? side.x : p.x, side.y < p.y ? side.y : p.y};
}
inline vpt_t vpt_max(vpt_t side, vpt_t p) {
    return {side.x > p.x ? side.x : p.x, side.y > p.y ? side.y : p.y};
}
inline bool vpt_repeats(vpt_t last, vpt_t p) {
    return std::fabs(last.x - p.x) < RAST_VLIST_REPEAT &&
           std::fabs(last.y - p.y) < RAST_VLIST_REPEAT;
}
inline vpt_t vpt_round(vpt_t v) {
    return {round_exact_half_away(v.x * VLIST_SCALE) / VLIST_SCALE,
            round_exact_half_away(v.y * VLIST_SCALE) / VLIST_SCALE};
}
inline vpt_t vpt_least_start() {
    constexpr double INF = std::numeric_limits<double>::infinity();
    return {INF, INF};
}
inline vpt_t vpt_most_start() {
    constexpr double INF = std::numeric_limits<double>::infinity();
    return {-INF, -INF};
}
#endif

} // namespace

int32_t rpaint_init(rpaint_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    *ctx = rpaint_t{};
    ctx->first_pass = 1;
    ctx->fill.orientation = 1;
    ctx->fill.mode = 1;
    return 0;
}

int32_t rpaint_term(rpaint_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    mem_release(ctx->vlist.pt);
    mem_release(ctx->vlist.tag);
    mem_release(ctx->vlist.loop_start);
    ctx->vlist = rast_vlist_t{};
    fill_crossings_free(&ctx->fill.crossings);
    rpaint_fine_free(ctx);
    rpaint_strokes_free(ctx);
    ctx->grid = nullptr;
    return 0;
}

void rctx_attach(rpaint_t* ctx, rast_t* grid) {
    ctx->grid = grid;
}

int32_t rctx_tagging(const rpaint_t* ctx) {
    return ctx->first_pass == 0;
}

void rctx_first_pass_on(rpaint_t* ctx) {
    ctx->first_pass = 1;
}

int32_t rctx_begin_tagging(rpaint_t* ctx) {
    ctx->first_pass = 0;
    return ctx->grid ? rast_tags_new(ctx->grid) : 0;
}

void rctx_carry_tags(rpaint_t* ctx) {
    ctx->carry_tags = 1;
    if (!ctx->grid)
        return;
    for (int32_t i = 0; i < ctx->grid->plane_count; ++i)
        span_plane_carry_tags(&ctx->grid->planes[i]);
}

void rast_vlist_reset(rast_vlist_t* list) {
    list->count = 0;
    list->loop_breaks = 0;
    list->given_count = -1;
}

int32_t rast_vlist_loop_first(const rast_vlist_t* list, int32_t k) {
    return k == 0 ? 0 : list->loop_start[k - 1];
}

int32_t rast_vlist_loop_end(const rast_vlist_t* list, int32_t k) {
    return k == list->loop_breaks ? list->count : list->loop_start[k];
}

int32_t rast_vlist_break(rast_vlist_t* list) {
    if (list->count == rast_vlist_loop_first(list, list->loop_breaks))
        return 0;
    if (list->loop_breaks == list->loop_capacity) {
        int32_t cap = list->loop_capacity + 16;
        auto* grown = static_cast<int32_t*>(
            mem_realloc(list->loop_start, static_cast<int32_t>(sizeof(int32_t)) * cap));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        list->loop_start = grown;
        list->loop_capacity = cap;
    }
    list->loop_start[list->loop_breaks++] = list->count;
    list->given_count = -1;
    return 0;
}

namespace {

// Room for `more` points past the list's count: doubling, so that a path of millions of vertices
// (an arc of a huge radius walked at the grid's tolerance) costs no copy per block; a list past
// the heap's 32-bit block size is refused. Inline: every element of every path asks it, and the
// answer is nearly always that the room is there.
[[gnu::always_inline]] inline int32_t vlist_room(rast_vlist_t* list, int32_t more) {
    const int64_t need = int64_t{list->count} + more;
    if (need <= list->capacity)
        return 0;
    const int64_t wanted = std::max({int64_t{list->capacity} * 2, int64_t{VLIST_BLOCK}, need});
    if (wanted * static_cast<int64_t>(sizeof(pt_t)) > INT32_MAX)
        return err_raise(ST_NO_MEMORY);
    const auto cap = static_cast<int32_t>(wanted);
    auto* grown =
        static_cast<pt_t*>(mem_realloc(list->pt, static_cast<int32_t>(sizeof(pt_t)) * cap));
    if (!grown)
        return err_raise(ST_NO_MEMORY);
    list->pt = grown;
    auto* tags =
        static_cast<int32_t*>(mem_realloc(list->tag, static_cast<int32_t>(sizeof(int32_t)) * cap));
    if (!tags)
        return err_raise(ST_NO_MEMORY);
    list->tag = tags;
    list->capacity = cap;
    return 0;
}

} // namespace

int32_t rast_vlist_add(rast_vlist_t* list, pt_t p) {
    return rast_vlist_add_all(list, &p, 1);
}

int32_t rast_vlist_reserve(rast_vlist_t* list, int32_t more) {
    return vlist_room(list, more);
}

void rast_vlist_free(rast_vlist_t* list) {
    mem_release(list->pt);
    mem_release(list->tag);
    mem_release(list->loop_start);
    *list = rast_vlist_t{};
}

namespace {

// The n points added to the list: the run form's body, inline into it and into the two-point
// form's way for anything but the usual join, so that both take their points alike.
[[gnu::always_inline]] inline int32_t vlist_take(rast_vlist_t* list, const pt_t* pts, int32_t n) {
    if (n <= 0)
        return 0;
    if (const int32_t st = vlist_room(list, n))
        return st;
    // The list's fields held in locals over the points, written back once: the box's corners
    // and the loop's last point, against which the next one is dropped, as it was stored. A
    // loop's first point is taken before the others, so that their walk tests no loop start.
    const int32_t first = rast_vlist_loop_first(list, list->loop_breaks);
    const int32_t source = list->source;
    pt_t* out = list->pt;
    int32_t* tag = list->tag;
    int32_t count = list->count;
    const bool empty = count == 0;
    vpt_t lo = empty ? vpt_least_start() : vpt_load(&list->box.xmin);
    vpt_t hi = empty ? vpt_most_start() : vpt_load(&list->box.xmax);
    int32_t i = 0;
    if (count == first) {
        // A loop's first point: never dropped, its tag 0.
        const vpt_t p = vpt_round(vpt_load(&pts[0].x));
        tag[count] = 0;
        lo = vpt_min(lo, p);
        hi = vpt_max(hi, p);
        vpt_store(&out[count++].x, p);
        i = 1;
    } else if (count == list->given_count && pts[0].x == list->last_given.x &&
               pts[0].y == list->last_given.y) {
        // The given point again, in its loop: dropped as its rounding would be (rast_vlist_t).
        // Compared as numbers: a NaN is never the same, and the zeros of either sign round to
        // zeros the drop takes for the same.
        i = 1;
    }
    if (i < n) {
        vpt_t last = vpt_load(&out[count - 1].x);
        for (; i < n; ++i) {
            const vpt_t p = vpt_round(vpt_load(&pts[i].x));
            if (vpt_repeats(last, p))
                continue;
            tag[count] = source;
            lo = vpt_min(lo, p);
            hi = vpt_max(hi, p);
            vpt_store(&out[count++].x, p);
            last = p;
        }
    }
    list->count = count;
    vpt_store(&list->box.xmin, lo);
    vpt_store(&list->box.xmax, hi);
    list->last_given = pts[n - 1];
    list->given_count = count;
    return 0;
}

// Two points as a run: out of line, so that the join's path of the two-point form saves no
// registers for it.
[[gnu::noinline]] int32_t vlist_take_two(rast_vlist_t* list, pt_t a, pt_t b) {
    const pt_t ends[2] = {a, b};
    return vlist_take(list, ends, 2);
}

} // namespace

#if defined(RAST_VEX_FORMS)
namespace {

// vlist_take in the VEX encodings (vex_forms.h): each of the rounding's steps writes a register
// of its own where the two-operand forms copied one first, some eight copies a point. Out of
// line: the plain way's callers are not built for AVX.
[[gnu::target("avx"), gnu::noinline]] int32_t vlist_take_vex(rast_vlist_t* list, const pt_t* pts,
                                                             int32_t n) {
    return vlist_take(list, pts, n);
}

} // namespace
#endif

int32_t rast_vlist_add_all(rast_vlist_t* list, const pt_t* pts, int32_t n) {
#if defined(RAST_VEX_FORMS)
    if (rast_vex())
        return vlist_take_vex(list, pts, n);
#endif
    return vlist_take(list, pts, n);
}

int32_t rast_vlist_add_two(rast_vlist_t* list, pt_t a, pt_t b) {
    const int32_t count = list->count;
    // The usual join, tested as the run form tests it: a is the point given last, in its loop,
    // and is dropped; b is taken as the run form's walk takes it. Anything else, and a list
    // with no room for b, is the run form's.
    if (count != list->given_count || a.x != list->last_given.x || a.y != list->last_given.y ||
        count == rast_vlist_loop_first(list, list->loop_breaks) || count >= list->capacity)
        return vlist_take_two(list, a, b);
    const vpt_t p = vpt_round(vpt_load(&b.x));
    list->last_given = b;
    if (vpt_repeats(vpt_load(&list->pt[count - 1].x), p))
        return 0;
    list->tag[count] = list->source;
    vpt_store(&list->box.xmin, vpt_min(vpt_load(&list->box.xmin), p));
    vpt_store(&list->box.xmax, vpt_max(vpt_load(&list->box.xmax), p));
    vpt_store(&list->pt[count].x, p);
    list->count = count + 1;
    list->given_count = count + 1;
    return 0;
}
