#include "engine/raster/run_tracer.h"

#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/loop_geom.h"
#include "engine/element/path.h"
#include "engine/raster/contour_rebuild.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
// The row's check takes eight run ends at a time where the processor has 256-bit integer lanes,
// asked once at start-up, the build itself asking for no more than SSE2.
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define RTOV_WIDE_CHECK 1
#endif

namespace {

bool marked(int32_t v) {
    return v < 0;
}

// A chain of its own group, taken from those of closed rings where there are any.
rtov_chain_t* chain_new(rtov_ctx_t* ctx, uint32_t side) {
    rtov_chain_t* c = ctx->free_chains;
    if (c) {
        ctx->free_chains = c->next_side;
        *c = rtov_chain_t{};
    } else {
        ctx->chains.push_back(rtov_chain_t{});
        c = &ctx->chains.back();
    }
    c->flags = side;
    c->run_tag = RTOV_NO_RUN;
    c->seq = ctx->next_seq++;
    c->parent = c;
    c->first = c;
    c->missing = 2;
    ctx->open_keys.insert(c->seq);
    return c;
}

rtov_pt_t* point_new(rtov_ctx_t* ctx, const rtov_pt_t& value) {
    rtov_pt_t* p = ctx->free_points;
    if (p) {
        ctx->free_points = p->next;
        *p = value;
        return p;
    }
    ctx->points.push_back(value);
    return &ctx->points.back();
}

// A point of the source made: the source noted as used and the point counted in one look at its
// page. A count that rises never reaches 0, so no source becomes unneeded here.
void note_point_made(rtov_ctx_t* ctx, int32_t tag) {
    if (tag <= 0)
        return;
    const auto t = static_cast<size_t>(tag);
    std::vector<rtov_tag_page_ptr>& pages = ctx->tags.pages;
    if (t / RTOV_TAG_PAGE >= pages.size())
        pages.resize(t / RTOV_TAG_PAGE + 1);
    rtov_tag_page_ptr& page = pages[t / RTOV_TAG_PAGE];
    if (!page) {
        page.reset(static_cast<rtov_tag_page_t*>(std::calloc(1, sizeof(rtov_tag_page_t))));
        if (!page)
            throw std::bad_alloc(); // as the page's new would
    }
    page->used[t % RTOV_TAG_PAGE] = 1;
    ++page->live[t % RTOV_TAG_PAGE];
}

// A point of the source made (+1) or given up (-1) by the chains and the rings not yet handed
// out; a source kept for them is listed as unneeded when the last goes. Inline: a ring handed
// out gives up its points one by one, and the call cost as much as the count.
[[gnu::always_inline]] inline void count_point(rtov_ctx_t* ctx, int32_t tag, int32_t step) {
    if (tag <= 0)
        return;
    const auto t = static_cast<size_t>(tag);
    rtov_tag_page_t* page = ctx->tags.page_of(t); // noted when the point was made
    const size_t k = t % RTOV_TAG_PAGE;
    page->live[k] += step;
    if (page->live[k] == 0 && page->kept[k]) {
        page->kept[k] = 0;
        ctx->unneeded.push_back(tag);
    }
}

void count_list(rtov_ctx_t* ctx, const std::vector<rtov_cell_t>& list, int32_t step) {
    for (const rtov_cell_t& p : list)
        count_point(ctx, p.tag, step);
}

// A point's column and row written in one store: the compiler otherwise packs the two in a
// vector register on every run end of a row (four instructions for two values, the row's
// loop-invariant).
static_assert(offsetof(rtov_pt_t, y) == offsetof(rtov_pt_t, x) + sizeof(int32_t));
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__); // the column in the low half
// The row in a point's column-and-row word, made once for a row's run ends.
inline uint64_t row_word(int32_t y) {
    return uint64_t{static_cast<uint32_t>(y)} << 32;
}
inline void move_point_to(rtov_pt_t* p, int32_t x, uint64_t row) {
    const uint64_t xy = uint64_t{static_cast<uint32_t>(x)} | row;
    std::memcpy(reinterpret_cast<char*>(p) + offsetof(rtov_pt_t, x), &xy, sizeof xy);
}
inline void move_point(rtov_pt_t* p, int32_t x, int32_t y) {
    move_point_to(p, x, row_word(y));
}

// Appends a point (chain_add where the point starts no run of one source or extends none).
[[gnu::noinline]] void chain_append(rtov_ctx_t* ctx, rtov_chain_t* c, int32_t x, int32_t y,
                                    int32_t tag) {
    c->run_tag = tag != 0 && c->tail && c->tail->tag == tag ? tag : RTOV_NO_RUN;
    note_point_made(ctx, tag);
    rtov_pt_t* p = point_new(ctx, rtov_pt_t{tag, x, y, nullptr, c->tail});
    if (c->tail) {
        c->dx = x - c->tail->x;
        c->dy = y - c->tail->y;
        c->tail->next = p;
    } else {
        c->head = p;
    }
    c->tail = p;
    ++c->count;
}

// Appends a point; a run of points of one source keeps only its first and its last. A row moves
// nearly every chain along its source, so that case is tried first, without a call.
[[gnu::always_inline]] inline void chain_add(rtov_ctx_t* ctx, rtov_chain_t* c, int32_t x,
                                             int32_t y, int32_t tag) {
    if (c->run_tag == tag) {
        move_point(c->tail, x, y); // the tail's tag was noted as used when the tail was made
        return;
    }
    chain_append(ctx, c, x, y, tag);
}

rtov_chain_t* group_of(rtov_chain_t* c) {
    while (c->parent != c) {
        c->parent = c->parent->parent;
        c = c->parent;
    }
    return c;
}

void collect_chain(const rtov_chain_t* c, std::vector<rtov_cell_t>* list, rtov_ctx_t* uncount);

// The chains' points in walk order from the first chain (as far as the links go). `uncount`:
// the tracer whose counts give up the points the list leaves out as repeats, or null.
void walk_group(rtov_chain_t* first, std::vector<rtov_cell_t>* list,
                std::vector<rtov_chain_t*>* walked, rtov_ctx_t* uncount) {
    rtov_chain_t* c = first;
    while (c && !(c->flags & RTOV_VISITED)) {
        c->flags |= RTOV_VISITED;
        collect_chain(c, list, uncount);
        if (walked)
            walked->push_back(c);
        if (!c->next_side)
            rtov_log("not connect");
        c = c->next_side;
    }
}

// The points of a group's chains, from its first chain round its links (as the walk goes).
size_t group_points(const rtov_chain_t* first) {
    size_t points = 0;
    const rtov_chain_t* c = first;
    do {
        points += c->count;
        c = c->next_side;
    } while (c && c != first);
    return points;
}

// A closed ring walked into its list, its chains and points given back for new ones. The list
// takes over the counts of the chains' points (it holds them until it is handed out), so only
// the repeats it leaves out are given up; none of them takes its source's count to 0, as the
// point it repeats stays. The list is made the size of the chains' points: it is handed out only
// after the open rings before it close, a board's worth of rings at a time.
void close_ring(rtov_ctx_t* ctx, rtov_chain_t* root) {
    std::vector<rtov_chain_t*>& walked = ctx->walked;
    walked.clear();
    std::vector<rtov_cell_t>& list = ctx->closed[root->first->seq];
    list.reserve(group_points(root->first));
    walk_group(root->first, &list, &walked, ctx);
    list.shrink_to_fit(); // only where repeats were left out
    for (rtov_chain_t* c : walked) {
        for (rtov_pt_t* p = c->head; p;) {
            rtov_pt_t* next = p->next;
            p->next = ctx->free_points;
            ctx->free_points = p;
            p = next;
        }
        c->flags = RTOV_FREE;
        c->next_side = ctx->free_chains;
        ctx->free_chains = c;
    }
}

// The walk goes from b to a. The groups of both join; a group left with no link missing is a
// closed ring.
void link(rtov_ctx_t* ctx, rtov_chain_t* a, rtov_chain_t* b) {
    if (a->prev_side || b->next_side)
        rtov_log("illegal connect");
    const int64_t made = (a->prev_side ? 0 : 1) + (b->next_side ? 0 : 1);
    a->prev_side = b;
    b->next_side = a;
    rtov_chain_t* ra = group_of(a);
    rtov_chain_t* rb = group_of(b);
    if (ra != rb) {
        if (rb->first->seq < ra->first->seq)
            std::swap(ra, rb);
        ctx->open_keys.erase(rb->first->seq);
        rb->parent = ra;
        ra->missing += rb->missing;
    }
    ra->missing -= made;
    if (ra->missing <= 0) {
        ctx->open_keys.erase(ra->first->seq);
        close_ring(ctx, ra);
    }
}

// The column of the chain step 6 listed last in the row: a chain is listed just after its last
// point was put at a column the caller has at hand, so the order's check reads no point.
struct row_chains_t {
    int32_t last_x = std::numeric_limits<int32_t>::min();
};

[[gnu::always_inline]] inline void push(rtov_ctx_t* ctx, row_chains_t* listed, rtov_chain_t* c,
                                        int32_t x) {
    if (x < listed->last_x)
        rtov_log("stack ill add");
    listed->last_x = x;
    ctx->active.push_back(c);
}

void row_runs(rtov_ctx_t* ctx, const span_row_t& row) {
    ctx->runs.clear();
    rtov_row_runs(row, &ctx->runs);
}

int32_t run_start(const rtov_ctx_t* ctx, size_t k) {
    int32_t v = ctx->runs[2 * k].x;
    return marked(v) ? ~v : v;
}

int32_t run_end(const rtov_ctx_t* ctx, size_t k) {
    int32_t v = ctx->runs[2 * k + 1].x;
    return marked(v) ? ~v : v;
}

void compact_active(rtov_ctx_t* ctx) {
    size_t w = 0;
    for (rtov_chain_t* c : ctx->active)
        if (c)
            ctx->active[w++] = c;
    ctx->active.resize(w);
}

// Step 2: pairs of the last row that no run of this row overlaps are closed.
void close_runs(rtov_ctx_t* ctx) {
    size_t nruns = ctx->runs.size() / 2;
    size_t k = 0;
    for (size_t p = 0; p + 1 < ctx->active.size(); p += 2) {
        rtov_chain_t* l = ctx->active[p];
        rtov_chain_t* r = ctx->active[p + 1];
        while (k < nruns && run_end(ctx, k) <= l->tail->x)
            ++k;
        if (k < nruns && run_start(ctx, k) < r->tail->x)
            continue;
        link(ctx, l, r);
        ctx->active[p] = ctx->active[p + 1] = nullptr;
    }
    compact_active(ctx);
}

bool narrow_gap(const rast_t* grid, int32_t e, int32_t s) {
    return std::fabs(e / grid->sx - s / grid->sx) <= 3.0 / grid->sy + 1e-6;
}

// A gap between two runs is closed by an untagged step onto the dark row beyond it when it is
// wide: where dark figures leave a gap, the row of a flat edge on a row line is dark, so the
// gap's edge lies there. Where figures that clear cells made both sides of the gap, clearing
// took that row away as well (only the edge columns stay set), and the gap's own first and last
// rows are its edges.
bool step_beyond_gap(const rast_t* grid, const rtov_pt_t& a, const rtov_pt_t& b) {
    if (narrow_gap(grid, a.x, b.x))
        return false;
    return !(rast_source_cleared(grid, a.tag) && rast_source_cleared(grid, b.tag));
}

// Step 3: a run of this row that bridges the gap between two runs of the last row joins them.
void join_runs(rtov_ctx_t* ctx, const rast_t* grid, int32_t row) {
    size_t nruns = ctx->runs.size() / 2;
    size_t k = 0;
    for (size_t p = 1; p + 1 < ctx->active.size(); p += 2) {
        rtov_chain_t* r = ctx->active[p];
        rtov_chain_t* l = ctx->active[p + 1];
        while (k < nruns && run_end(ctx, k) <= r->tail->x)
            ++k;
        if (k >= nruns)
            break;
        if (!(run_start(ctx, k) < r->tail->x && run_end(ctx, k) > l->tail->x))
            continue;
        if (step_beyond_gap(grid, *r->tail, *l->tail)) {
            chain_add(ctx, r, r->tail->x, row, 0);
            chain_add(ctx, l, l->tail->x, row, 0);
        }
        link(ctx, l, r);
        ctx->active[p] = ctx->active[p + 1] = nullptr;
    }
    compact_active(ctx);
}

// Step 4: runs that overlap no remaining pair start new contours (both ends complemented).
void mark_new(rtov_ctx_t* ctx) {
    size_t nruns = ctx->runs.size() / 2;
    size_t p = 0;
    for (size_t k = 0; k < nruns; ++k) {
        int32_t s = run_start(ctx, k), e = run_end(ctx, k);
        while (p + 1 < ctx->active.size() && ctx->active[p + 1]->tail->x <= s)
            p += 2;
        bool overlap = p + 1 < ctx->active.size() && ctx->active[p]->tail->x < e;
        if (!overlap) {
            ctx->runs[2 * k].x = ~s;
            ctx->runs[2 * k + 1].x = ~e;
        }
    }
}

// Step 5: a gap between two runs that lies inside a run of the last row begins a hole.
void mark_holes(rtov_ctx_t* ctx) {
    size_t nruns = ctx->runs.size() / 2;
    size_t p = 0;
    for (size_t k = 0; k + 1 < nruns; ++k) {
        int32_t ve = ctx->runs[2 * k + 1].x, vs = ctx->runs[2 * k + 2].x;
        if (marked(ve) || marked(vs))
            continue;
        while (p + 1 < ctx->active.size() && ctx->active[p + 1]->tail->x < ve)
            p += 2;
        if (p + 1 >= ctx->active.size())
            break;
        if (ctx->active[p]->tail->x < ve && vs < ctx->active[p + 1]->tail->x) {
            ctx->runs[2 * k + 1].x = ~ve;
            ctx->runs[2 * k + 2].x = ~vs;
        }
    }
}

void open_run(rtov_ctx_t* ctx, row_chains_t* listed, const rtov_run_t& s, const rtov_run_t& e,
              int32_t row) {
    rtov_chain_t* l = chain_new(ctx, RTOV_LEFT);
    rtov_chain_t* r = chain_new(ctx, RTOV_RIGHT);
    chain_add(ctx, l, s.x, row, s.tag);
    chain_add(ctx, r, e.x, row, e.tag);
    link(ctx, r, l);
    push(ctx, listed, l, s.x);
    push(ctx, listed, r, e.x);
}

void open_hole(rtov_ctx_t* ctx, row_chains_t* listed, const rast_t* grid, const rtov_run_t& e,
               const rtov_run_t& s, int32_t row) {
    rtov_chain_t* r = chain_new(ctx, RTOV_RIGHT);
    rtov_chain_t* l = chain_new(ctx, RTOV_LEFT);
    if (step_beyond_gap(grid, rtov_pt_t{e.tag, e.x, row, nullptr, nullptr},
                        rtov_pt_t{s.tag, s.x, row, nullptr, nullptr})) {
        chain_add(ctx, r, e.x, row - 1, 0);
        chain_add(ctx, l, s.x, row - 1, 0);
    }
    chain_add(ctx, r, e.x, row, e.tag);
    chain_add(ctx, l, s.x, row, s.tag);
    link(ctx, r, l);
    push(ctx, listed, r, e.x);
    push(ctx, listed, l, s.x);
}

// Step 6: the runs extend the chains of the last row, open new contours and holes.
void extend(rtov_ctx_t* ctx, const rast_t* grid, int32_t row) {
    ctx->previous.swap(ctx->active);
    ctx->active.clear();
    row_chains_t listed;
    size_t j = 0;
    size_t n = ctx->runs.size();
    for (size_t k = 0; k + 1 < n; k += 2) {
        rtov_run_t s = ctx->runs[k];
        rtov_run_t e = ctx->runs[k + 1];
        if (marked(s.x)) {
            s.x = ~s.x;
            e.x = ~e.x;
            open_run(ctx, &listed, s, e, row);
            continue;
        }
        if (j >= ctx->previous.size()) {
            rtov_log("stack over");
            return;
        }
        rtov_chain_t* c = ctx->previous[j++];
        chain_add(ctx, c, s.x, row, s.tag);
        push(ctx, &listed, c, s.x);
        while (marked(e.x) && k + 3 < n) {
            rtov_run_t s2 = ctx->runs[k + 2];
            if (marked(s2.x))
                s2.x = ~s2.x;
            else
                rtov_log("+-mismatch");
            e.x = ~e.x;
            open_hole(ctx, &listed, grid, e, s2, row);
            k += 2;
            e = ctx->runs[k + 1];
        }
        if (marked(e.x))
            e.x = ~e.x;
        if (j >= ctx->previous.size()) {
            rtov_log("stack over");
            return;
        }
        c = ctx->previous[j++];
        chain_add(ctx, c, e.x, row, e.tag);
        push(ctx, &listed, c, e.x);
    }
    if (j != ctx->previous.size())
        rtov_log("stack short");
}

// A row whose every run meets the pair of chains of its place in the last row and no other
// (each run reaches into its own pair's columns, ends before the next pair begins, and the next
// run begins where its pair ends or past it), none a single column wide, only extends every
// chain by its run end: no pair closes (each overlaps its own run), no gap between pairs is
// bridged, no run starts a contour and no gap opens inside a pair, so the steps below would do
// just that. A row of the same runs as the row before is one of them; so is a row whose runs
// have moved by less than their gaps (the sides of slanted tracks, arcs and zone outlines).
// Pair k (run ends k and k + 1) meets its own pair of chains, whose last columns tail_x gives.
// Inline: a call per pair costs as much as the check.
template <class TailX>
[[gnu::always_inline]] inline bool pair_kept(const rtov_run_t* runs, size_t k, size_t n,
                                             TailX tail_x) {
    const int32_t s = runs[k].x, e = runs[k + 1].x;
    const int32_t l = tail_x(k), r = tail_x(k + 1);
    if (!(0 <= s && s < e && s < r && l < e && l <= r))
        return false;
    if (k + 2 < n) {
        const int32_t next_s = runs[k + 2].x, next_l = tail_x(k + 2);
        if (!(e < next_s && e <= next_l && r <= next_s))
            return false;
    }
    return true;
}

template <class TailX>
bool pairs_kept(const rtov_run_t* runs, size_t from, size_t n, TailX tail_x) {
    for (size_t k = from; k < n; k += 2)
        if (!pair_kept(runs, k, n, tail_x))
            return false;
    return true;
}

bool runs_keep_pairs(const rtov_ctx_t* ctx, const rtov_run_t* runs, size_t n) {
    if (ctx->active.size() != n)
        return false;
    return pairs_kept(runs, 0, n, [ctx](size_t k) { return ctx->active[k]->tail->x; });
}

// Row i's chains extended by their run ends, one each. The chains are read from the list's
// storage held aside: the points written could, for all the compiler knows, change the list.
void extend_each(rtov_ctx_t* ctx, const rtov_run_t* runs, size_t n, int32_t i) {
    rtov_chain_t* const* chains = ctx->active.data();
    const uint64_t row = row_word(i);
    for (size_t k = 0; k < n; ++k) {
        rtov_chain_t* c = chains[k];
        if (c->run_tag == runs[k].tag)
            move_point_to(c->tail, runs[k].x, row); // the tail's tag was noted when it was made
        else
            chain_append(ctx, c, runs[k].x, i, runs[k].tag);
    }
}

// The pair check of a whole row against the row before's run ends, four run ends at a time and
// without a branch per comparison. Run end a of the row (c) and of the row before (p) are held
// against run end a + 1 of both: pair_kept's comparisons, each of one run end and the next, are
// strict where a is a pair's start (even) and not where it is a pair's end (odd). A strict
// x < y is asked as !(x + 1 > y) and x <= y as !(x > y), one comparison either way. A lane is
// all ones where its comparisons hold, 0 where one fails.
typedef int32_t rtov_lanes_t __attribute__((vector_size(4 * sizeof(int32_t))));
typedef uint32_t rtov_ulanes_t __attribute__((vector_size(4 * sizeof(uint32_t))));
constexpr size_t RTOV_LANES = 4;

// Bit b set where lane b of a comparison's lanes (all ones or 0) holds: the lanes' sign bits in
// one instruction where the processor has them.
inline unsigned lanes_bits(rtov_lanes_t lanes) {
#if defined(__SSE2__)
    return static_cast<unsigned>(
        _mm_movemask_ps(_mm_castsi128_ps(reinterpret_cast<__m128i>(lanes))));
#else
    return (lanes[0] & 1u) | (lanes[1] & 2u) | (lanes[2] & 4u) | (lanes[3] & 8u);
#endif
}
constexpr unsigned RTOV_ALL_LANES = (1u << RTOV_LANES) - 1;

// One field of run ends j .. j + 3 (a run end is its column and its source side by side):
// field 0 the columns, 1 the sources.
template <int Field>
inline rtov_lanes_t field_at(const rtov_run_t* runs, size_t j) {
    rtov_lanes_t a, b;
    std::memcpy(&a, runs + j, sizeof a);
    std::memcpy(&b, runs + j + 2, sizeof b);
#if defined(__clang__)
    return __builtin_shufflevector(a, b, Field, Field + 2, Field + 4, Field + 6);
#else
    return __builtin_shuffle(a, b, rtov_lanes_t{Field, Field + 2, Field + 4, Field + 6});
#endif
}

// The columns of run ends j .. j + 3.
inline rtov_lanes_t columns_at(const rtov_run_t* runs, size_t j) {
    return field_at<0>(runs, j);
}

// Lane by lane a + b and a - b, wrapping (as unsigned).
inline rtov_lanes_t lanes_plus(rtov_lanes_t a, rtov_lanes_t b) {
    return reinterpret_cast<rtov_lanes_t>(reinterpret_cast<rtov_ulanes_t>(a) +
                                          reinterpret_cast<rtov_ulanes_t>(b));
}
inline rtov_lanes_t lanes_minus(rtov_lanes_t a, rtov_lanes_t b) {
    return reinterpret_cast<rtov_lanes_t>(reinterpret_cast<rtov_ulanes_t>(a) -
                                          reinterpret_cast<rtov_ulanes_t>(b));
}

// The comparisons of run ends j .. j + 3 with their next ones (which must exist), all ones where
// they hold: `strict` is 1 in the lanes of pair starts, 0 in those of pair ends. c + 1 wraps only
// at the largest column and c1 - 1 only at the smallest, where c < c1 fails already. 0 <= s is
// asked of the row's first run end alone: where every run end lies before the next, the others
// follow. l <= r is not asked: the run ends of the row before rise (see last_points_t).
inline rtov_lanes_t lanes_kept(const rtov_run_t* runs, const rtov_run_t* last, size_t j,
                               rtov_lanes_t strict) {
    const rtov_lanes_t c = columns_at(runs, j), c1 = columns_at(runs, j + 1);
    const rtov_lanes_t p = columns_at(last, j), p1 = columns_at(last, j + 1);
    rtov_lanes_t kept = c1 > c;                           // s < e, e < next s
    kept &= ~(lanes_plus(c, strict) > p1);                // s < r, e <= next l
    kept &= ~(p > lanes_minus(c1, strict));               // l < e, r <= next s
    return kept;
}

// The sources of run ends j .. j + 3.
inline rtov_lanes_t tags_at(const rtov_run_t* runs, size_t j) {
    return field_at<1>(runs, j);
}

// All ones in the lanes of run ends j .. j + 3 whose source is their chain's run source.
inline rtov_lanes_t lanes_same_run(const rtov_run_t* runs, const int32_t* run_tags, size_t j) {
    rtov_lanes_t known;
    std::memcpy(&known, run_tags + j, sizeof known);
    return tags_at(runs, j) == known;
}

#if defined(RTOV_WIDE_CHECK)
// What the blocks of eight found: whether lanes_kept (`kept`) and lanes_same_run (`same`) hold
// for every run end of the row.
struct wide_blocks_t {
    bool kept, same;
};
constexpr size_t RTOV_WIDE = 2 * RTOV_LANES;
// The rows the blocks of eight take: a block and its next run end, and a last block after it.
constexpr size_t RTOV_WIDE_ROW = RTOV_WIDE + 2;

// The columns (Field 0) or sources (Field 1) of run ends r .. r + 7 from their two halves, the
// lanes in the order 0 1 4 5 2 3 6 7 (one in-lane shuffle; every field is taken so, and each
// comparison is lane by lane, so the order is that of all of them). Lanes 0, 2, 4 and 6 hold
// run ends r, r + 2, r + 4 and r + 6.
template <int Field>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i wide_field(__m256 lo, __m256 hi) {
    constexpr int pick = Field == 0 ? 0x88 : 0xdd; // elements 0 and 2 (columns) or 1 and 3
    return _mm256_castps_si256(_mm256_shuffle_ps(lo, hi, pick));
}

[[gnu::target("avx2"), gnu::always_inline]] inline __m256i wide_columns(const rtov_run_t* r) {
    return wide_field<0>(_mm256_loadu_ps(reinterpret_cast<const float*>(r)),
                         _mm256_loadu_ps(reinterpret_cast<const float*>(r + 4)));
}

// The blocks' answers so far: `rising` (c < c1 held), `crossed` (a comparison against the row
// before failed) and `same` (the sources are their chains' run sources).
struct wide_lanes_t {
    __m256i rising, crossed, same;
};

// lanes_kept and lanes_same_run of run ends j .. j + 7 in 256-bit lanes, added to `lanes`.
[[gnu::target("avx2"), gnu::always_inline]] inline void
wide_add(wide_lanes_t* lanes, const rtov_run_t* runs, const rtov_run_t* last,
         const int32_t* run_tags, size_t j, __m256i strict) {
    constexpr int qwords_0213 = 0xd8; // the sources' pairs in the columns' order
    const __m256 lo = _mm256_loadu_ps(reinterpret_cast<const float*>(runs + j));
    const __m256 hi = _mm256_loadu_ps(reinterpret_cast<const float*>(runs + j + 4));
    const __m256 lo1 = _mm256_loadu_ps(reinterpret_cast<const float*>(runs + j + 1));
    const __m256 hi1 = _mm256_loadu_ps(reinterpret_cast<const float*>(runs + j + 5));
    const __m256i c = wide_field<0>(lo, hi), c1 = wide_field<0>(lo1, hi1);
    const __m256i p = wide_columns(last + j), p1 = wide_columns(last + j + 1);
    lanes->rising = _mm256_and_si256(lanes->rising, _mm256_cmpgt_epi32(c1, c));
    lanes->crossed = _mm256_or_si256(
        lanes->crossed, _mm256_or_si256(_mm256_cmpgt_epi32(_mm256_add_epi32(c, strict), p1),
                                        _mm256_cmpgt_epi32(p, _mm256_sub_epi32(c1, strict))));
    // The sources of j + 1 .. j + 8 where j is odd (the row's last block), else of j .. j + 7.
    const bool odd = (j & 1) != 0;
    const __m256i tags = odd ? wide_field<1>(lo1, hi1) : wide_field<1>(lo, hi);
    const __m256i known = _mm256_permute4x64_epi64(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(run_tags + j + odd)), qwords_0213);
    lanes->same = _mm256_and_si256(lanes->same, _mm256_cmpeq_epi32(tags, known));
}

// row_kept_after's check of a row of at least RTOV_WIDE_ROW run ends in blocks of eight: from
// run end 0 as long as a block has its next run end, then the last run ends in one block from
// n - 9, its lanes' sides the other way round (its sources those of n - 8 .. n - 1); the run
// ends it shares with the blocks before are asked twice, to the same answer.
[[gnu::target("avx2"), gnu::noinline]] wide_blocks_t
wide_blocks_kept(const rtov_run_t* runs, const rtov_run_t* last, const int32_t* run_tags,
                 size_t n) {
    wide_lanes_t lanes{_mm256_set1_epi32(-1), _mm256_setzero_si256(), _mm256_set1_epi32(-1)};
    for (size_t j = 0; j + RTOV_WIDE < n; j += RTOV_WIDE)
        wide_add(&lanes, runs, last, run_tags, j, _mm256_setr_epi32(1, 0, 1, 0, 1, 0, 1, 0));
    wide_add(&lanes, runs, last, run_tags, n - RTOV_WIDE - 1,
             _mm256_setr_epi32(0, 1, 0, 1, 0, 1, 0, 1));
    const __m256i kept = _mm256_andnot_si256(lanes.crossed, lanes.rising);
    return {_mm256_movemask_epi8(kept) == -1, _mm256_movemask_epi8(lanes.same) == -1};
}
#endif

// Whether the processor has the 256-bit integer lanes wide_blocks_kept takes.
bool wide_lanes() {
#if defined(RTOV_WIDE_CHECK)
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
#else
    return false;
#endif
}

// pairs_kept of the n run ends with the row before's columns read from `last`, as one question;
// `same_runs` tells (where they are kept) whether every run end's source is its chain's run
// source (`run_tags`), asked in the same pass over the row; `wide`: in blocks of eight.
bool row_kept_after(const rtov_run_t* runs, const rtov_run_t* last, const int32_t* run_tags,
                    size_t n, [[maybe_unused]] bool wide, bool* same_runs) {
    constexpr size_t block = RTOV_LANES;
    if (n < block + 2) { // no block and its next run end: pair by pair
        bool same = true;
        for (size_t k = 0; k < n; ++k)
            same &= runs[k].tag == run_tags[k];
        *same_runs = same;
        return pairs_kept(runs, 0, n, [last](size_t k) { return last[k].x; });
    }
    const rtov_lanes_t even = {1, 0, 1, 0};
#if defined(RTOV_WIDE_CHECK)
    if (wide && n >= RTOV_WIDE_ROW) {
        const wide_blocks_t blocks = wide_blocks_kept(runs, last, run_tags, n);
        *same_runs = blocks.same;
        return blocks.kept && runs[0].x >= 0;
    }
#endif
    rtov_lanes_t kept = ~rtov_lanes_t{};
    rtov_lanes_t same = ~rtov_lanes_t{};
    size_t j = 0;
    for (; j + block < n; j += block) {
        kept &= lanes_kept(runs, last, j, even);
        same &= lanes_same_run(runs, run_tags, j);
    }
    // The last run ends (n is even) in one block from n - 5, its lanes' sides the other way
    // round; the run ends it shares with the blocks before are asked twice, to the same answer.
    kept &= lanes_kept(runs, last, n - block - 1, rtov_lanes_t{0, 1, 0, 1});
    same &= lanes_same_run(runs, run_tags, n - block);
    *same_runs = lanes_bits(same) == RTOV_ALL_LANES;
    return lanes_bits(kept) == RTOV_ALL_LANES && runs[0].x >= 0;
}

// While rows only extend each chain, a chain whose run end keeps to its run source moves its
// last point along that source on every row, and nothing reads the point before a row does
// more, the band ends or the chain takes a new point: the moves are left out, and where the
// last points lie is told by the run ends of the last row traced (`at`: chain k's on run end k,
// on row `row`). Null where every last point is written. The run ends at `at` rise strictly (the
// row's check asked it, or, after a glide, runs_rise), which the check of the row after needs.
struct last_points_t {
    const rtov_run_t* at = nullptr;
    int32_t row = 0;
};

// The last points written where the rows since they were left them.
void write_last_points(rtov_ctx_t* ctx, const last_points_t& last) {
    if (!last.at)
        return;
    rtov_chain_t* const* chains = ctx->active.data();
    const uint64_t row = row_word(last.row);
    for (size_t k = 0; k < ctx->active.size(); ++k)
        move_point_to(chains[k]->tail, last.at[k].x, row);
}

// Chain k takes a new point at row i's run end k, its last point first written where the rows
// left it (its run source is not the run end's).
void extend_off_run(rtov_ctx_t* ctx, const last_points_t& last, const rtov_run_t* runs, size_t k,
                    int32_t i) {
    rtov_chain_t* c = ctx->active[k];
    move_point(c->tail, last.at[k].x, last.row);
    chain_append(ctx, c, runs[k].x, i, runs[k].tag);
    ctx->run_tags[k] = c->run_tag;
}

// Row i's chains extended by their run ends where every last point is written: a chain whose run
// end keeps to its run source is left (its point moves with `last`), the others take a new point;
// the chains' run sources listed in run_tags for the rows after.
void extend_written(rtov_ctx_t* ctx, const rtov_run_t* runs, size_t n, int32_t i) {
    rtov_chain_t* const* chains = ctx->active.data();
    ctx->run_tags.resize(n);
    int32_t* run_tags = ctx->run_tags.data();
    for (size_t k = 0; k < n; ++k) {
        rtov_chain_t* c = chains[k];
        if (c->run_tag != runs[k].tag)
            chain_append(ctx, c, runs[k].x, i, runs[k].tag);
        run_tags[k] = c->run_tag;
    }
}

// The chains of run ends j + b, for each bit b of `off`, take a new point at them.
void extend_off_lanes(rtov_ctx_t* ctx, const last_points_t& last, const rtov_run_t* runs, size_t j,
                      int32_t i, unsigned off) {
    for (; off != 0; off &= off - 1)
        extend_off_run(ctx, last, runs, j + static_cast<size_t>(__builtin_ctz(off)), i);
}

// Row i's chains extended by their run ends where the last points lie at `last`: only the chains
// whose run end leaves their run source take a new point, found eight run ends at a time (a row
// where some do has one or two of them). Each run end is asked once: its chain's run source is
// then that of the run end, or no source.
void extend_moved(rtov_ctx_t* ctx, const last_points_t& last, const rtov_run_t* runs, size_t n,
                  int32_t i) {
    const int32_t* run_tags = ctx->run_tags.data(); // the list keeps its storage
    constexpr size_t step = 2 * RTOV_LANES;
    size_t j = 0;
    for (; j + step <= n; j += step) {
        const unsigned same = lanes_bits(lanes_same_run(runs, run_tags, j)) |
                              lanes_bits(lanes_same_run(runs, run_tags, j + RTOV_LANES))
                                  << RTOV_LANES;
        extend_off_lanes(ctx, last, runs, j, i, ~same & ((1u << step) - 1));
    }
    if (j + RTOV_LANES <= n) {
        const unsigned same = lanes_bits(lanes_same_run(runs, run_tags, j));
        extend_off_lanes(ctx, last, runs, j, i, ~same & RTOV_ALL_LANES);
        j += RTOV_LANES;
    }
    for (; j < n; ++j)
        if (runs[j].tag != run_tags[j])
            extend_off_run(ctx, last, runs, j, i);
}

// Row i traced from its runs, which ctx->runs holds.
void trace_runs(rtov_ctx_t* ctx, const rast_t* grid, int32_t i) {
    const rtov_run_t* runs = ctx->runs.data();
    const size_t n = ctx->runs.size();
    if (runs_keep_pairs(ctx, runs, n)) {
        extend_each(ctx, runs, n, i);
        return;
    }
    close_runs(ctx);
    join_runs(ctx, grid, i);
    mark_new(ctx);
    mark_holes(ctx);
    extend(ctx, grid, i);
}

// Whether every run end lies before the next.
bool runs_rise(const rtov_run_t* runs, size_t n) {
    for (size_t k = 0; k + 1 < n; ++k)
        if (!(runs[k].x < runs[k + 1].x))
            return false;
    return true;
}

// Row i of a band, from its n runs: the runs copied in (the steps below mark them) only where
// the row does more than extend each chain. After rows left out of a glide (`glided`) every
// chain takes its run end (the runs are those of the row before the glide, moved along their
// sources). `last`: where the chains' last points lie, set to this row where it only extends
// each chain (which the check then reads for the row after), else written and cleared.
void trace_band_row(rtov_ctx_t* ctx, const rast_t* grid, const rtov_run_t* runs, size_t n,
                    int32_t i, bool glided, last_points_t* last) {
    bool same_runs = false;
    bool kept = false;
    if (glided)
        kept = ctx->active.size() == n;
    else if (last->at)
        kept = ctx->active.size() == n &&
               row_kept_after(runs, last->at, ctx->run_tags.data(), n, ctx->wide_check,
                              &same_runs);
    else
        kept = runs_keep_pairs(ctx, runs, n);
    if (kept) {
        if (!last->at)
            extend_written(ctx, runs, n, i);
        else if (!same_runs)
            extend_moved(ctx, *last, runs, n, i);
        *last = {runs, i};
        if (glided && !runs_rise(runs, n)) { // unchecked: the row after reads the chains
            write_last_points(ctx, *last);
            *last = {};
        }
        return;
    }
    write_last_points(ctx, *last);
    *last = {};
    ctx->runs.assign(runs, runs + n);
    trace_runs(ctx, grid, i);
}

void trace_row(rtov_ctx_t* ctx, const rast_t* grid, const span_row_t& row, int32_t i) {
    row_runs(ctx, row);
    trace_runs(ctx, grid, i);
}

void finish(rtov_ctx_t* ctx) {
    ctx->runs.clear();
    close_runs(ctx);
}

void collect_chain(const rtov_chain_t* c, std::vector<rtov_cell_t>* list, rtov_ctx_t* uncount) {
    auto add = [&](const rtov_pt_t* p) {
        if (!list->empty()) {
            const rtov_cell_t& t = list->back();
            if (t.x == p->x && t.y == p->y && t.tag == p->tag) {
                if (uncount)
                    count_point(uncount, p->tag, -1);
                return;
            }
        }
        list->push_back(rtov_cell_t{p->tag, p->x, p->y});
    };
    if ((c->flags & 0xFF) == RTOV_LEFT) {
        for (const rtov_pt_t* p = c->tail; p; p = p->prev)
            add(p);
    } else {
        for (const rtov_pt_t* p = c->head; p; p = p->next)
            add(p);
    }
}

// The groups still open after the last row (links that never closed) walked as far as their
// links go, from each chain not walked yet in creation order, as rings are.
void walk_open(rtov_ctx_t* ctx) {
    std::vector<rtov_chain_t*> open;
    for (rtov_chain_t& c : ctx->chains)
        if (!(c.flags & (RTOV_VISITED | RTOV_FREE)))
            open.push_back(&c);
    std::sort(open.begin(), open.end(),
              [](const rtov_chain_t* a, const rtov_chain_t* b) { return a->seq < b->seq; });
    for (rtov_chain_t* c : open)
        if (!(c->flags & RTOV_VISITED)) {
            std::vector<rtov_cell_t>& list = ctx->closed[c->seq];
            walk_group(c, &list, nullptr, nullptr);
            count_list(ctx, list, 1);
        }
    ctx->open_keys.clear();
}

} // namespace

int32_t rtov_assemble_ring(const rtov_ctx_t* ctx, const rast_t* grid,
                           const std::vector<rtov_cell_t>& cells, loops_t* out) {
    // The corners move the points in place: the ring's cells copied whole.
    std::vector<rtov_cell_t> points(cells);
    std::vector<rtov_cell_t>* list = &points;
    if (list->size() > 1 && list->front().x == list->back().x &&
        list->front().y == list->back().y && list->front().tag == list->back().tag)
        list->pop_back();
    rbld_corners(grid, list);
    if (list->size() <= 1)
        return 0;
    loop_t* loop = nullptr;
    if (const int32_t status = loops_add(out, &loop))
        return status;
    const int32_t status = rbld_contour(ctx, grid, *list, loop);
    loop_orient(loop);
    return status;
}

void rtov_take_ready(rtov_ctx_t* ctx, rtov_rings_t* ready) {
    const bool all = ctx->open_keys.empty();
    const uint64_t limit = all ? 0 : *ctx->open_keys.begin();
    while (!ctx->closed.empty() && (all || ctx->closed.begin()->first < limit)) {
        count_list(ctx, ctx->closed.begin()->second, -1);
        ready->insert(ctx->closed.extract(ctx->closed.begin()));
    }
}

void rtov_keep_source(rtov_ctx_t* ctx, int32_t tag, std::vector<int32_t>* unneeded) {
    const auto t = static_cast<size_t>(tag);
    rtov_tag_page_t* page = rtov_tag_used(ctx, tag) ? ctx->tags.page_of(t) : nullptr;
    if (!page || page->live[t % RTOV_TAG_PAGE] == 0)
        unneeded->push_back(tag);
    else
        page->kept[t % RTOV_TAG_PAGE] = 1;
}

void rtov_take_unneeded(rtov_ctx_t* ctx, std::vector<int32_t>* unneeded) {
    unneeded->insert(unneeded->end(), ctx->unneeded.begin(), ctx->unneeded.end());
    ctx->unneeded.clear();
}

void rtov_assemble(rtov_ctx_t* ctx, const rast_t* grid, rtov_rings_t* ready, loops_t* out) {
    for (auto& ring : *ready) {
        if (ctx->assembly != 0)
            break;
        ctx->assembly = rtov_assemble_ring(ctx, grid, ring.second, out);
    }
    ready->clear();
}

namespace {

// The rings closed so far that no open ring comes before, rebuilt into loops.
void assemble_ready(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out) {
    rtov_rings_t ready;
    rtov_take_ready(ctx, &ready);
    rtov_assemble(ctx, grid, &ready, out);
}

} // namespace

int32_t rtov_ctx_init(rtov_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->mode = 1;
    ctx->share = 0;
    ctx->wide_check = wide_lanes();
    ctx->chains.clear();
    ctx->points.clear();
    ctx->active.clear();
    ctx->previous.clear();
    ctx->runs.clear();
    ctx->run_tags.clear();
    ctx->tags.pages.clear();
    ctx->unneeded.clear();
    ctx->walked.clear();
    ctx->next_seq = 0;
    ctx->free_chains = nullptr;
    ctx->free_points = nullptr;
    ctx->open_keys.clear();
    ctx->closed.clear();
    ctx->assembly = 0;
    ctx->out = nullptr;
    return 0;
}

int32_t rtov_ctx_term(rtov_ctx_t* ctx) {
    if (!ctx)
        return err_raise(ST_BAD_ARG);
    ctx->chains = {};
    ctx->points = {};
    ctx->active = {};
    ctx->previous = {};
    ctx->runs = {};
    ctx->run_tags = {};
    ctx->tags = rtov_tags_t{};
    ctx->unneeded = {};
    ctx->walked = {};
    ctx->free_chains = nullptr;
    ctx->free_points = nullptr;
    ctx->open_keys = {};
    ctx->closed = {};
    ctx->out = nullptr;
    return 0;
}

void rtov_mode_segments(rtov_ctx_t* ctx) {
    if (ctx)
        ctx->mode = 1;
}

void rtov_mode_path(rtov_ctx_t* ctx) {
    if (ctx)
        ctx->mode = 0;
}

void rtov_log(const char* text) {
    if (text)
        std::printf("ku_rtov - %s \n", text);
}

int32_t rtov_trace(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t share) {
    if (const int32_t status = rtov_begin(ctx, grid, out, share))
        return status;
    const int32_t rows = grid->current ? grid->current->rows : 0;
    return rtov_end(ctx, grid, out, rtov_rows(ctx, grid, 0, rows));
}

int32_t rtov_begin(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t share) {
    if (!ctx || !grid || !out)
        return err_raise(ST_BAD_ARG);
    (void)loops_clear(out); // out is checked above
    if (sig_is_cancel())
        return -3;
    ctx->share = share;
    ctx->assembly = 0;
    ctx->closed.clear();
    ctx->out = out;
    const int32_t rows = grid->current ? grid->current->rows : 0;
    // Progress only.
    if (share > 0 && rows > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(share), static_cast<uint32_t>(rows));
    return 0;
}

int32_t rtov_rows(rtov_ctx_t* ctx, const rast_t* grid, int32_t from, int32_t to) {
    const span_plane_t* plane = grid->current;
    if (!plane)
        return 0;
    if (to > plane->rows)
        to = plane->rows;
    for (int32_t i = from; i < to; ++i) {
        int32_t stop = ctx->share > 0 ? sig_step() : sig_is_cancel();
        if (stop && sig_is_cancel())
            return -3;
        trace_row(ctx, grid, plane->row[i], i);
    }
    if (ctx->out)
        assemble_ready(ctx, grid, ctx->out);
    return 0;
}

void rtov_rows_quiet(rtov_ctx_t* ctx, const rast_t* grid, int32_t from, int32_t to) {
    const span_plane_t* plane = grid->current;
    if (!plane)
        return;
    if (to > plane->rows)
        to = plane->rows;
    for (int32_t i = from; i < to; ++i)
        trace_row(ctx, grid, plane->row[i], i);
}

void rtov_row_runs(const span_row_t& row, std::vector<rtov_run_t>* runs) {
    if (span_row_plain(&row)) {
        // Every edge is a run end: the columns and tags in one pass, without a depth count.
        const size_t at = runs->size();
        runs->resize(at + static_cast<size_t>(row.count));
        rtov_run_t* out = runs->data() + at;
        for (int32_t k = 0; k < row.count; ++k) {
            const int32_t v = row.edge[k];
            out[k] = {v < 0 ? -v : v, row.tag ? row.tag[k] : 0};
        }
        return;
    }
    int32_t depth = 0;
    rtov_run_t start{};
    for (int32_t k = 0; k < row.count; ++k) {
        int32_t v = row.edge[k];
        int32_t tag = row.tag ? row.tag[k] : 0;
        if (depth == 0) {
            start = {v < 0 ? -v : v, tag};
        } else if (depth == 1) {
            runs->push_back(start);
            runs->push_back({v < 0 ? -v : v, tag});
        }
        depth += v > 0 ? 1 : -1;
    }
}

// The chains of a glide's run ends that go on in another source inside its left-out rows or on
// row `row` after them, each given the points the rows would have given it: the last point of
// its old source on the row before the change (where no change of the row before put one there),
// and the first of the new one on the change's row (on `row` the row's own run end gives it).
// Every last point is written first, so that the row after the glide extends the chains from
// where they now end.
void take_tag_changes(rtov_ctx_t* ctx, const rtov_band_runs_t& band, size_t first, size_t count,
                      int32_t row, last_points_t* last) {
    write_last_points(ctx, *last);
    *last = {};
    for (size_t i = first; i < first + count; ++i) {
        const rtov_tag_change_t& change = band.tag_changes[i];
        const auto end = static_cast<size_t>(change.end);
        if (end >= ctx->active.size()) // (chains short of the runs: the row after logs it)
            continue;
        rtov_chain_t* c = ctx->active[end];
        const int32_t at = band.from + change.row;
        if (c->tail->y != at - 1)
            chain_add(ctx, c, change.before.x, at - 1, change.before.tag);
        if (at < row)
            chain_add(ctx, c, change.at.x, at, change.at.tag);
    }
}

void rtov_runs_quiet(rtov_ctx_t* ctx, const rast_t* grid, const rtov_band_runs_t& band) {
    const auto rows = static_cast<int32_t>(band.starts.size()) - 1;
    auto glide = band.glides.begin();
    size_t changes = 0; // the glides' changes of source read so far
    // Where the chains' last points lie while rows only extend them; the band's runs go after
    // it, so its last points are written at its end.
    last_points_t last;
    for (int32_t k = 0; k < rows; ++k) {
        bool glided = false;
        if (glide != band.glides.end() && glide->first == k) {
            k = glide->last + 1;
            const auto count = static_cast<size_t>(glide->changes);
            ++glide;
            glided = true;
            if (k >= rows)
                break;
            if (count != 0)
                take_tag_changes(ctx, band, changes, count, band.from + k, &last);
            changes += count;
        }
        const auto at = static_cast<size_t>(k);
        const rtov_run_t* runs = band.runs.data() + band.starts[at];
        const auto n = static_cast<size_t>(band.starts[at + 1] - band.starts[at]);
        const int32_t row = band.from + k;
        trace_band_row(ctx, grid, runs, n, row, glided, &last);
    }
    write_last_points(ctx, last);
}

int32_t rtov_row_steps(const rtov_ctx_t* ctx, int32_t rows) {
    if (ctx->share > 0 && rows > 0) // the same steps, ticks and polls, counted at once
        return sig_steps(static_cast<uint32_t>(rows)) && sig_is_cancel() ? -3 : 0;
    for (int32_t i = 0; i < rows; ++i) {
        int32_t stop = ctx->share > 0 ? sig_step() : sig_is_cancel();
        if (stop && sig_is_cancel())
            return -3;
    }
    return 0;
}

int32_t rtov_end(rtov_ctx_t* ctx, const rast_t* grid, loops_t* out, int32_t status) {
    finish(ctx);
    walk_open(ctx);
    ctx->out = nullptr;
    if (status != 0) {
        ctx->closed.clear();
        (void)loops_clear(out); // the loops of rings closed before the failure go
        return status;
    }
    assemble_ready(ctx, grid, out);
    return ctx->assembly;
}

int32_t rtov_add_piece(const rtov_ctx_t* ctx, loop_t* loop, const elem_t* elem) {
    if (ctx->mode != 0)
        return loop_add_seg(loop, elem, nullptr);
    if (!loop->head) {
        elem_t path{};
        if (epath_elem_init(&path) != 0)
            return err_raise(ST_NO_MEMORY);
        int32_t st = loop_add_seg(loop, &path, nullptr);
        (void)epath_elem_free(&path); // cannot fail: the element is set
        if (st != 0 || !loop->head)
            return err_raise(ST_NO_MEMORY);
    }
    return epath_append(loop->head->elem, elem);
}
