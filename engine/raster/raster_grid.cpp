#include "engine/raster/raster_grid.h"

#include "engine/base/memory.h"
#include "engine/base/status.h"
#include "engine/element/arc_queries.h"
#include "engine/element/elem_copy.h"
#include "engine/element/thread_heap.h"
#include "engine/raster/row_blocks.h"
#include "engine/raster/span_batch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The source table grows by half its size, at least by this many slots: a board's layer adds
// tens of thousands of sources, and growing by a fixed block copied the table each time.
constexpr int32_t SOURCE_BLOCK = 256;

// The next size of a source table of `capacity` slots, within what one heap block holds; 0
// when it cannot grow.
int32_t source_capacity_after(int32_t capacity) {
    constexpr int64_t MOST = INT32_MAX / static_cast<int64_t>(sizeof(elem_t));
    const int64_t wanted = int64_t{capacity} + std::max<int64_t>(SOURCE_BLOCK, capacity / 2);
    const int64_t cap = std::min(wanted, MOST);
    return cap > capacity ? static_cast<int32_t>(cap) : 0;
}

int32_t clamp_int(double v) {
    if (v >= 2147483647.0)
        return 2147483647;
    if (v <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int32_t>(v);
}

} // namespace

// ---- life and size ------------------------------------------------------------------------

int32_t rast_init(rast_t* grid) {
    if (!grid)
        return err_raise(ST_BAD_ARG);
    *grid = rast_t{};
    grid->sx = grid->sy = grid->scale = 1.0;
    grid->clear_rule = 1;
    rast_work_init(grid);
    return 0;
}

int32_t rast_new(rast_t** out) {
    if (!out)
        return err_raise(ST_BAD_ARG);
    *out = mem_new_zeroed<rast_t>();
    if (!*out)
        return err_raise(ST_NO_MEMORY);
    return rast_init(*out);
}

void rast_term(rast_t* grid) {
    if (!grid)
        return;
    for (int32_t i = 0; i < grid->plane_capacity; ++i)
        span_plane_free(&grid->planes[i]);
    mem_release(grid->planes);
    grid->planes = nullptr;
    grid->plane_count = grid->plane_capacity = 0;
    grid->current = nullptr;
    rast_work_term(grid);
    rast_sources_free(&grid->sources);
    row_blocks_release(); // the rows' blocks kept for the next band: there is none
}

void rast_free(rast_t* grid) {
    rast_term(grid);
    mem_release(grid);
}

int32_t rast_planes(rast_t* grid, int32_t n) {
    if (n > grid->plane_capacity) {
        auto* grown = static_cast<span_plane_t*>(
            mem_realloc(grid->planes, static_cast<int32_t>(sizeof(span_plane_t)) * n));
        if (!grown)
            return err_raise(ST_NO_MEMORY);
        for (int32_t i = grid->plane_capacity; i < n; ++i)
            span_plane_init(&grown[i]);
        grid->planes = grown;
        grid->plane_capacity = n;
    }
    for (int32_t i = 0; i < n; ++i) {
        span_plane_clear(&grid->planes[i]);
        grid->planes[i].polarity = SPAN_DARK;
    }
    grid->plane_count = n;
    grid->current = nullptr;
    return 0;
}

int32_t rast_size(rast_t* grid, double sx, double sy, int32_t planes, int32_t gx0, int32_t gy0,
                  int32_t gx1, int32_t gy1) {
    if (!grid)
        return err_raise(ST_BAD_ARG);
    int32_t rows = gy1 > gy0 ? gy1 - gy0 : gy0 - gy1;
    if (int32_t st = rast_planes(grid, planes))
        return st;
    for (int32_t i = 0; i < planes; ++i) {
        if (grid->rows_off)
            span_plane_count_rows(&grid->planes[i], rows);
        else if (int32_t st = span_plane_resize(&grid->planes[i], rows))
            return st;
    }
    grid->sx = sx;
    grid->sy = sy;
    grid->scale = (sx + sy) * 0.5;
    grid->gx0 = gx0;
    grid->gy0 = gy0;
    grid->gx1 = gx1;
    grid->gy1 = gy1;
    rast_select(grid, 0);
    if (!grid->work_off)
        return rast_work_size(grid, rows);
    return 0;
}

// The largest grid a raster takes: rows are allocated up front, so a layer with one stray
// coordinate kilometres away would otherwise ask for gigabytes. Two million rows hold a 2 m
// board at the default grid of 1 um; columns are bounded by the cell numbers' range.
constexpr double kMaxRasterRows = 2.0 * 1024 * 1024;
constexpr double kMaxRasterCell = 1.0e9;

int32_t rast_setup(rast_t* grid, double sx, double sy, int32_t planes, const box_t* world) {
    if (!grid || !world)
        return err_raise(ST_BAD_ARG);
    // The rows the planes take are the box's height either way up: a damaged file's aperture of
    // a negative size turns the layer's extent upside down.
    const double rows = std::fabs(world->ymax - world->ymin) * sy;
    const double far_x = std::fmax(std::fabs(world->xmin), std::fabs(world->xmax)) * sx;
    const double far_y = std::fmax(std::fabs(world->ymin), std::fabs(world->ymax)) * sy;
    if (!(rows <= kMaxRasterRows) || !(far_x <= kMaxRasterCell) || !(far_y <= kMaxRasterCell))
        return err_raise(ST_RANGE);
    int32_t w = rast_round_half((world->xmax - world->xmin) * sx);
    int32_t h = rast_round_half((world->ymax - world->ymin) * sy);
    int32_t gx0 = rast_round_half(sx * world->xmin);
    int32_t gy0 = rast_round_half(sy * world->ymin);
    grid->world = *world;
    return rast_size(grid, sx, sy, planes, gx0, gy0, gx0 + w, gy0 + h);
}

int32_t rast_rows(const rast_t* grid) {
    return grid->gy1 > grid->gy0 ? grid->gy1 - grid->gy0 : grid->gy0 - grid->gy1;
}

int32_t rast_cols(const rast_t* grid) {
    return grid->gx1 - grid->gx0 + 1;
}

// ---- planes -------------------------------------------------------------------------------

span_plane_t* rast_plane(rast_t* grid, int32_t i) {
    if (!grid || i < 0 || i >= grid->plane_count)
        return nullptr;
    return &grid->planes[i];
}

span_plane_t* rast_select(rast_t* grid, int32_t i) {
    span_plane_t* plane = rast_plane(grid, i);
    if (plane)
        grid->current = plane;
    return plane;
}

span_plane_t* rast_select_polarity(rast_t* grid, int32_t i, uint32_t polarity) {
    span_plane_t* plane = rast_select(grid, i);
    if (plane)
        plane->polarity = polarity;
    return plane;
}

int32_t rast_set_polarity(rast_t* grid, int32_t i, uint32_t polarity) {
    span_plane_t* plane = rast_plane(grid, i);
    if (!plane)
        return err_raise(ST_RANGE);
    plane->polarity = polarity;
    return 0;
}

int32_t rast_clear_planes(rast_t* grid) {
    if (!grid)
        return err_raise(ST_BAD_ARG);
    grid->plane_count = 0;
    grid->current = nullptr;
    return 0;
}

void rast_clear_rule_off(rast_t* grid) {
    grid->clear_rule = 0;
}

void rast_clear_rule_on(rast_t* grid) {
    grid->clear_rule = 1;
}

int32_t rast_clear_rule_is_off(const rast_t* grid) {
    return grid->clear_rule == 0;
}

int32_t rast_defer(rast_t* grid) {
    for (int32_t i = 0; i < grid->plane_count; ++i)
        if (int32_t st = span_plane_defer(&grid->planes[i]))
            return st;
    return 0;
}

int32_t rast_defer_rows(rast_t* grid, int32_t from, int32_t to) {
    for (int32_t i = 0; i < grid->plane_count; ++i)
        if (int32_t st = span_plane_defer_rows(&grid->planes[i], from, to))
            return st;
    return 0;
}

int32_t rast_settle(rast_t* grid) {
    int32_t result = 0;
    for (int32_t i = 0; i < grid->plane_capacity; ++i) {
        int32_t st = span_plane_settle(&grid->planes[i]);
        if (st != 0 && result == 0)
            result = st;
    }
    return result;
}

int32_t rast_merge_target(const rast_t* grid) {
    for (int32_t i = 0; i < grid->plane_count; ++i)
        if (grid->planes[i].polarity == SPAN_DARK)
            return i;
    return 0;
}

void rast_merge_planes(rast_t* grid) {
    (void)rast_settle(grid); // a batch that found no memory left its rows as they were
    const int32_t target = rast_merge_target(grid);
    for (int32_t j = target + 1; j < grid->plane_count; ++j)
        span_plane_combine(grid->clear_rule, &grid->planes[target], &grid->planes[j]);
    rast_select(grid, target);
}

void rast_merge_plane_rows(rast_t* grid, int32_t from, int32_t to) {
    (void)rast_settle(grid); // a batch that found no memory left its rows as they were
    const int32_t target = rast_merge_target(grid);
    for (int32_t j = target + 1; j < grid->plane_count; ++j)
        span_plane_combine_rows(grid->clear_rule, &grid->planes[target], &grid->planes[j], from,
                                to);
    rast_select(grid, target);
}

namespace {

void free_rows(rast_t* grid, int32_t from, int32_t to, bool give_back) {
    for (int32_t i = 0; i < grid->plane_count; ++i) {
        span_plane_t& plane = grid->planes[i];
        const int32_t lo = from < 0 ? 0 : from;
        const int32_t hi = to < plane.rows ? to : plane.rows;
        for (int32_t r = lo; r < hi; ++r)
            span_row_free(&plane.row[r]);
        if (give_back && hi > lo)
            span_rows_discard(plane.row, lo, hi);
    }
}

} // namespace

void rast_release_rows(rast_t* grid, int32_t from, int32_t to) {
    free_rows(grid, from, to, true);
}

void rast_free_rows(rast_t* grid, int32_t from, int32_t to) {
    free_rows(grid, from, to, false);
}

void rast_band_set(rast_t* grid, int32_t from, int32_t to) {
    grid->band.on = 1;
    grid->band.lo = grid->gy0 + from;
    grid->band.hi = grid->gy0 + to;
}

void rast_band_off(rast_t* grid) {
    grid->band.on = 0;
}

void rast_band_reach_reset(rast_t* grid) {
    grid->band.reach_lo = 2147483647;
    grid->band.reach_hi = -2147483647 - 1;
}

int32_t rast_tags_new(rast_t* grid) {
    if (!grid->current)
        return 0;
    return span_plane_tags_new(grid->current);
}

void rast_tags_clear(rast_t* grid) {
    if (grid->current)
        span_plane_tags_clear(grid->current);
}

// ---- work plane ---------------------------------------------------------------------------

void rast_work_init(rast_t* grid) {
    grid->work_off = 1;
    span_plane_init(&grid->work);
    grid->saved_plane = nullptr;
}

void rast_work_term(rast_t* grid) {
    span_plane_free(&grid->work);
    grid->saved_plane = nullptr;
}

void rast_no_work(rast_t* grid) {
    grid->work_off = 1;
}

void rast_no_rows(rast_t* grid) {
    grid->rows_off = 1;
}

int32_t rast_work_size(rast_t* grid, int32_t rows) {
    if (grid->work_off)
        return 0;
    return span_plane_resize(&grid->work, rows);
}

void rast_work_clear(rast_t* grid) {
    if (!grid->work_off)
        (void)span_plane_resize(&grid->work, grid->work.rows); // its own size: nothing to allocate
}

void rast_use_work_plane(rast_t* grid) {
    if (grid->work_off)
        return;
    grid->saved_plane = grid->current;
    grid->current = &grid->work;
}

void rast_use_main_plane(rast_t* grid) {
    if (grid->work_off)
        return;
    grid->current = grid->saved_plane;
}

// ---- sources ------------------------------------------------------------------------------

int32_t rast_source_add(rast_t* grid, const elem_t* elem) {
    return rast_source_add_as(grid, elem, 0);
}

namespace {

// The table's own copy of a source: a plain element's record in a room of the table's blocks,
// any other through elem_copy. False when it cannot be made.
bool copy_source(rast_sources_t* s, const elem_t* elem, elem_t* out) {
    switch (rsrc_copy(&s->records, elem, out)) {
    case RSRC_COPIED:
        return true;
    case RSRC_NOT_PLAIN:
        return elem_copy(elem->flags, elem->data, out) == 0;
    default:
        return false;
    }
}

// Frees the table's copy of source `tag`; a plain one's record is kept for the next plain
// source, unless it came with a moved table, whose blocks go with its last source.
void free_source(rast_sources_t* s, const elem_t& e, int32_t tag) {
    if (!e.data)
        return;
    rsrc_moved_set_t* set = s->moved.count > 0 ? rsrc_moved_find(&s->moved, tag) : nullptr;
    if (!elem_plain_kind(e.flags))
        elem_free_data(e.flags, e.data);
    else if (!set)
        rsrc_give_back(&s->records, e);
    if (set)
        rsrc_moved_release(set);
}

} // namespace

namespace {

// The table's slots, marks and group counts grown to `cap` slots; false (ST_NO_MEMORY raised)
// when the heap refuses.
bool grow_table(rast_sources_t& s, int32_t cap) {
    auto* grown =
        static_cast<elem_t*>(mem_realloc(s.elem, static_cast<int32_t>(sizeof(elem_t)) * cap));
    if (!grown) {
        err_raise(ST_NO_MEMORY);
        return false;
    }
    s.elem = grown;
    auto* flags = static_cast<uint8_t*>(mem_realloc(s.cleared, cap));
    if (!flags) {
        err_raise(ST_NO_MEMORY);
        return false;
    }
    s.cleared = flags;
    const int32_t groups = (cap + RAST_SOURCE_GROUP - 1) / RAST_SOURCE_GROUP;
    const int32_t had = (s.capacity + RAST_SOURCE_GROUP - 1) / RAST_SOURCE_GROUP;
    if (groups > had) {
        auto* counts = static_cast<uint16_t*>(
            mem_realloc(s.released, static_cast<int32_t>(sizeof(uint16_t)) * groups));
        if (!counts) {
            err_raise(ST_NO_MEMORY);
            return false;
        }
        for (int32_t g = had; g < groups; ++g)
            counts[g] = 0;
        s.released = counts;
    }
    s.capacity = cap;
    return true;
}

// Room for `more` sources past the table's count, in the sizes adding them one by one would
// have grown it to; false (ST_NO_MEMORY raised) when it cannot grow so far.
bool make_room(rast_sources_t& s, int32_t more) {
    const int64_t need = int64_t{s.count} + more;
    int32_t cap = s.capacity;
    while (cap < need) {
        cap = source_capacity_after(cap);
        if (cap == 0) {
            err_raise(ST_NO_MEMORY);
            return false;
        }
    }
    return cap == s.capacity || grow_table(s, cap);
}

} // namespace

int32_t rast_source_add_as(rast_t* grid, const elem_t* elem, int32_t cleared) {
    rast_sources_t& s = grid->sources;
    if (s.replay > 0 && s.replay <= s.count)
        return s.replay++;
    s.replay = 0; // past the held sources: new ones are stored again
    if (s.count == s.capacity && !make_room(s, 1))
        return 0;
    elem_t* slot = &s.elem[s.count]; // the copy is made in its slot, counted once it is there
    if (!copy_source(&s, elem, slot)) {
        *slot = elem_t{};
        return 0;
    }
    s.cleared[s.count] = cleared ? 1 : 0;
    return ++s.count;
}

int32_t rast_sources_take(rast_t* grid, rast_sources_t* from) {
    rast_sources_t& s = grid->sources;
    s.replay = 0; // the sources taken are new ones: a replay stops, as past its held sources
    const int32_t n = from->count;
    if (n <= 0)
        return 0;
    if (!make_room(s, n))
        return ST_NO_MEMORY;
    const int32_t held = static_cast<int32_t>(std::count_if(
        from->elem, from->elem + n, [](const elem_t& e) { return e.data != nullptr; }));
    if (!rsrc_moved_add(&s.moved, s.count + 1, n, held, &from->records))
        return ST_NO_MEMORY;
    std::memcpy(s.elem + s.count, from->elem, sizeof(elem_t) * static_cast<size_t>(n));
    std::memcpy(s.cleared + s.count, from->cleared, static_cast<size_t>(n));
    s.count += n;
    from->count = 0; // its slots name records that are the grid's now
    return 0;
}

const elem_t* rast_source(const rast_t* grid, int32_t tag) {
    if (tag <= 0 || tag > grid->sources.count)
        return nullptr;
    return &grid->sources.elem[tag - 1];
}

int32_t rast_source_cleared(const rast_t* grid, int32_t tag) {
    if (tag <= 0 || tag > grid->sources.count)
        return 0;
    return grid->sources.cleared[tag - 1];
}

void rast_sources_replay(rast_t* grid, int32_t tag) {
    grid->sources.replay = tag > 0 ? tag : 0;
}

namespace {

// Group g's slots, given back to the system once all of them are released; a page a group shares
// with a neighbour goes with the neighbour's when that is all released too.
void discard_group(rast_sources_t& s, int32_t g) {
    const int32_t groups = (s.capacity + RAST_SOURCE_GROUP - 1) / RAST_SOURCE_GROUP;
    const auto all_released = [&](int32_t k) {
        return k >= 0 && k < groups && s.released[k] == RAST_SOURCE_GROUP;
    };
    int32_t lo = g * RAST_SOURCE_GROUP;
    int32_t hi = std::min(lo + RAST_SOURCE_GROUP, s.capacity);
    if (all_released(g - 1))
        lo -= RAST_SOURCE_GROUP / 2;
    if (all_released(g + 1))
        hi = std::min(hi + RAST_SOURCE_GROUP / 2, s.capacity);
    mem_discard(s.elem + lo, s.elem + hi);
}

} // namespace

void rast_source_release(rast_t* grid, int32_t tag) {
    rast_sources_t& s = grid->sources;
    if (tag <= 0 || tag > s.count)
        return;
    elem_t& e = s.elem[tag - 1];
    const bool held = e.data != nullptr; // released already otherwise (or never holding data)
    free_source(&s, e, tag);
    e = elem_t{};
    if (!held || !s.released)
        return;
    const int32_t g = (tag - 1) / RAST_SOURCE_GROUP;
    if (++s.released[g] == RAST_SOURCE_GROUP)
        discard_group(s, g);
}

void rast_sources_free(rast_sources_t* sources) {
    rast_t holder{};
    holder.sources = *sources;
    rast_sources_clear(&holder);
    mem_release(holder.sources.elem);
    mem_release(holder.sources.cleared);
    mem_release(holder.sources.released);
    rsrc_moved_free(&holder.sources.moved);
    *sources = rast_sources_t{};
}

void rast_sources_clear(rast_t* grid) {
    rast_sources_t& s = grid->sources;
    s.replay = 0;
    for (int32_t i = 0; i < s.count; ++i)
        if (s.elem[i].data && !elem_plain_kind(s.elem[i].flags)) // plain ones go with their blocks
            elem_free_data(s.elem[i].flags, s.elem[i].data);
    rsrc_free(&s.records);
    rsrc_moved_clear(&s.moved);
    s.count = 0;
    const int32_t groups = (s.capacity + RAST_SOURCE_GROUP - 1) / RAST_SOURCE_GROUP;
    for (int32_t g = 0; s.released && g < groups; ++g)
        s.released[g] = 0;
}

// ---- rounding and conversions ---------------------------------------------------------------

int32_t rast_round(const rast_t* grid, double v) {
    switch (grid->round_mode) {
    case 1:
        return clamp_int(std::floor(v + 1e-10));
    case 2:
        return clamp_int(std::ceil(v - 1e-10));
    case -1:
        return clamp_int(v > 0 ? v + 1e-10 : v - 1e-10);
    case 3: {
        double t = grid->round_threshold;
        return clamp_int(v > 0 ? v + (1.0 - t) + 1e-10 : v - t - 1e-10);
    }
    default:
        return rast_round_half(v);
    }
}

int32_t rast_x_to_grid(const rast_t* grid, double x) {
    return rast_round(grid, x * grid->sx);
}

int32_t rast_y_to_grid(const rast_t* grid, double y) {
    return rast_round(grid, y * grid->sy);
}

double rast_col_x(const rast_t* grid, int32_t col) {
    return col / grid->sx;
}

double rast_rel_row_y(const rast_t* grid, int32_t row) {
    return (row + grid->gy0) / grid->sy;
}

double rast_rel_col_x(const rast_t* grid, int32_t col) {
    return (col + grid->gx0 - 1) / grid->sx;
}

namespace {

int32_t len_cells_at(double scale, double length) {
    double v = length * scale;
    if (scale > 99.999999)
        return rast_round_half(v);
    return clamp_int(v);
}

} // namespace

int32_t rast_len_cells(const rast_t* grid, double length) {
    return len_cells_at(grid->scale, length);
}

int32_t rast_len_cells_x(const rast_t* grid, double length) {
    return len_cells_at(grid->sx, length);
}

int32_t rast_len_cells_y(const rast_t* grid, double length) {
    return len_cells_at(grid->sy, length);
}

int32_t rast_cells_square(const rast_t* grid) {
    return std::fabs(grid->sx - grid->sy) < 1e-6;
}

namespace {

// The chord steps a thread worked out last, by the bits of the radius and the tolerance: the
// step is a function of those two alone (arc_chord_step reads only the radius), so an entry is
// never stale and the memo is never cleared. The arcs of one aperture's flashes, of one pen's
// corners and of a grown region's joins share their radius: one arc cosine serves them all.
// Made on the heap by a thread's first arc (thread_heap.h): the thread-local block, cleared by
// the start of every thread, stays without its 6 KB.
struct arc_step_memo_t {
    static constexpr int32_t SLOT_BITS = 8;
    static constexpr int32_t SLOTS = 1 << SLOT_BITS;
    // An empty slot's tolerance bits are 0, which no tolerance has (it is at least 1e-4).
    struct slot_t {
        uint64_t radius_bits, tol_bits;
        double step;
    };
    slot_t slot[SLOTS];
};

uint64_t bits_of(double v) {
    uint64_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The step of an arc whose radius the memo has not met, kept in its slot. Out of line, so that
// the memo's answer is found without the call's saved registers.
[[gnu::noinline]] double step_kept(arc_step_memo_t::slot_t* s, const arc_t* arc, double t,
                                   uint64_t r_bits, uint64_t t_bits) {
    double step = 0.0;
    (void)arc_chord_step(arc, t, &step); // step is a local; an arc without radius gives step 0
    *s = {r_bits, t_bits, step};
    return step;
}

} // namespace

double rast_arc_step(const rast_t* grid, const arc_t* arc) {
    // The memo reached first: the thread's first arc makes it before the tolerance is held.
    arc_step_memo_t& memo = thread_heap_t<arc_step_memo_t>::of_thread();
    double t = grid->scale > 1e-6 ? 0.2 / grid->scale : 0.2 * 0.0001;
    if (t < 0.0001)
        t = 0.0001;
    const uint64_t r_bits = bits_of(arc->radius);
    const uint64_t t_bits = bits_of(t);
    // A multiplicative hash: the product's top bits depend on every bit of the radius, so
    // radii apart in their last bits only fall into different slots.
    constexpr uint64_t GOLDEN = 0x9E3779B97F4A7C15ULL;
    arc_step_memo_t::slot_t& s = memo.slot[(r_bits * GOLDEN) >> (64 - arc_step_memo_t::SLOT_BITS)];
    if (s.radius_bits == r_bits && s.tol_bits == t_bits)
        return s.step;
    return step_kept(&s, arc, t, r_bits, t_bits);
}

// ---- painting -----------------------------------------------------------------------------

int32_t rast_paint_row_run(rast_t* grid, int32_t paint, int32_t y, int32_t x0, int32_t x1) {
    if (!grid->current || y < grid->gy0 || y >= grid->gy1)
        return 0;
    if (x0 > x1) {
        int32_t t = x0;
        x0 = x1;
        x1 = t;
    }
    if (x0 >= grid->gx1 || x1 < grid->gx0)
        return 0;
    if (x0 < grid->gx0)
        x0 = grid->gx0;
    if (x1 > grid->gx1 - 1)
        x1 = grid->gx1 - 1;
    return span_plane_paint(grid->current, y - grid->gy0,
                            {paint, x0 - grid->gx0 + 1, x1 - grid->gx0 + 1, 0, 0});
}

int32_t rast_add_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1) {
    return rast_paint_row_run(grid, 1, y, x0, x1);
}

int32_t rast_clear_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1) {
    return rast_paint_row_run(grid, 0, y, x0, x1);
}

int32_t rast_paint_run(rast_t* grid, int32_t y, int32_t x0, int32_t x1, int32_t clear) {
    return rast_paint_row_run(grid, clear ? 0 : 1, y, x0, x1);
}

// ---- queries ------------------------------------------------------------------------------

void rast_state_at(const rast_t* grid, int32_t x, int32_t y, int32_t* s) {
    *s = 2;
    if (!grid->current || y < grid->gy0 || y >= grid->gy1 || x < grid->gx0 || x >= grid->gx1)
        return;
    span_state_at(&grid->current->row[y - grid->gy0], x - grid->gx0 + 1, s);
}

void rast_state_at_point(const rast_t* grid, const pt_t* p, int32_t* s) {
    rast_state_at(grid, rast_x_to_grid(grid, p->x), rast_y_to_grid(grid, p->y), s);
}

int64_t rast_cells(const rast_t* grid) {
    if (!grid->current)
        return 0;
    int64_t cells = 0;
    for (int32_t i = 0; i < grid->current->rows; ++i)
        cells += span_row_cells(&grid->current->row[i]);
    return cells;
}

void rast_fill_percent(const rast_t* grid, double* percent) {
    *percent = 0.0;
    double area = static_cast<double>(grid->gx1 - grid->gx0) * (grid->gy1 - grid->gy0);
    if (!grid->current || area <= 0)
        return;
    double p = static_cast<double>(rast_cells(grid)) / area * 100.0;
    *percent = p > 100.0 ? 100.0 : p;
}

void rast_world_box(const rast_t* grid, box_t* out) {
    *out = {grid->gx0 / grid->sx, grid->gy0 / grid->sy, grid->gx1 / grid->sx, grid->gy1 / grid->sy};
}
