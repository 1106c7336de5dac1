#include "engine/outline/item_paint.h"

#include "engine/base/arena.h"
#include "engine/base/memory.h"
#include "engine/base/progress.h"
#include "engine/base/status.h"
#include "engine/element/apt_record.h"
#include "engine/element/elem_copy.h"
#include "engine/element/elem_move.h"
#include "engine/element/elem_reverse.h"
#include "engine/element/xform.h"
#include "engine/items/gitem.h"
#include "engine/items/prim_walk.h"
#include "engine/kernel/shape.h"
#include "engine/layers/array_flags.h"
#include "engine/layers/layer_aptset.h"
#include "engine/layers/layer_extent.h"
#include "engine/layers/layer_forms.h"
#include "engine/layers/layer_items.h"
#include "engine/layers/layer_shapes.h"
#include "engine/merge/shape_merge.h"
#include "engine/outline/path_pool.h"
#include "engine/outline/region_grow.h"
#include "engine/outline/region_stretches.h"
#include "engine/outline/vector_offset.h"
#include "engine/outline/walk_ahead.h"
#include "engine/raster/elem_paint.h"
#include "engine/raster/raster_grid.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// An own copy of a primitive, placed by the array's transform and reversed when asked; a
// circle becomes the full arc its direction gives.
struct placed_t {
    elem_plain_record_t room;
    elem_t e{};
    placed_t(const elem_t* prim, const xform_t* xf, int32_t reverse) {
        if (!elem_copy_in(prim, &room, &e))
            return;
        if (reverse)
            (void)elem_reverse(e.flags, e.data); // the element's record is never null
        if (xf)
            elem_transform(&e, xf);
    }
    ~placed_t() { elem_free_copy_in(e, &room); }
    placed_t(const placed_t&) = delete;
    placed_t& operator=(const placed_t&) = delete;
};

// The merged contours of custom apertures grown by the grow distance, made once per shape for
// both passes of one item: a flash then paints one closed path of these loops instead of a
// round-pen stroke along every element of the contour, which painted and tagged each row many
// times over. The shape's items are merged once for both of its contours: the loops with their
// holes, which the grown contour offsets, are made first and the contour kept with the shape is
// made from them by the passes that join the holes (mrg_keep_shape_contour_from).
class grown_contours_t {
public:
    explicit grown_contours_t(double distance) : distance_(distance) {}
    ~grown_contours_t() {
        for (auto& entry : by_shape_) {
            if (entry.second.grown)
                (void)loops_clear(entry.second.grown.get()); // a held list is never null
            merge_shape_loops_free(entry.second.with_holes);
        }
    }
    grown_contours_t(const grown_contours_t&) = delete;
    grown_contours_t& operator=(const grown_contours_t&) = delete;

    // From now on the contours are made and read by several threads at once (the items painted
    // ahead, otr_bands_split): each shape's by the first thread that needs it, while the others
    // that need it wait; threads that need other shapes go on.
    void share() { shared_ = true; }

    // The merged contour of a custom aperture's shape, kept with the shape.
    loops_t* custom(shape_t* shape) {
        if (!shared_)
            return shape->loops ? shape->loops : custom_contour(shape, &by_shape_[shape]);
        entry_t& e = entry(shape);
        std::call_once(e.custom_made, [&] { e.custom = custom_contour(shape, &e); });
        return e.custom;
    }

    // The shape's contour grown outward, null when its merge failed.
    const loops_t* of(shape_t* shape) {
        if (!shared_) {
            entry_t& e = by_shape_[shape];
            if (!e.grown)
                e.grown = grow(shape, &e);
            return e.grown.get();
        }
        entry_t& e = entry(shape);
        (void)custom(shape); // the contour kept with the shape is made before another reads it
        std::call_once(e.grown_made, [&] {
            if (!e.grown) // made before the contours were shared, or not yet
                e.grown = grow(shape, &e);
        });
        return e.grown.get();
    }

private:
    struct entry_t {
        std::once_flag custom_made, grown_made;
        loops_t* custom = nullptr;
        std::unique_ptr<loops_t> grown;
        // The shape's merged loops with their holes, made for the first of its two contours
        // and freed once the grown contour is made from them; null before and after.
        loops_t* with_holes = nullptr;
        bool with_holes_made = false; // asked once: a failed merge is not made again
    };

    entry_t& entry(shape_t* shape) {
        std::lock_guard<std::mutex> hold(lock_);
        return by_shape_[shape]; // a node of its own: it stays where it is as others are added
    }

    // The shape's loops with their holes, merged at the first ask; null when the merge failed.
    // Called for a shape by one thread at a time: within its contours' call_once, the kept
    // contour's before the grown one's.
    static const loops_t* loops_with_holes(shape_t* shape, entry_t* e) {
        if (!e->with_holes_made) {
            e->with_holes_made = true;
            loops_t* made = nullptr;
            if (mrg_shape_loops_with_holes(shape, &made) == 0)
                e->with_holes = made;
            else
                merge_shape_loops_free(made);
        }
        return e->with_holes;
    }

    // The contour kept with the shape, from its loops with their holes; merged from the items
    // as mrg_keep_shape_contour merges them where those could not be made.
    static loops_t* custom_contour(shape_t* shape, entry_t* e) {
        if (!shape->loops) {
            if (const loops_t* loops = loops_with_holes(shape, e))
                (void)mrg_keep_shape_contour_from(shape, loops); // kept, or made below
        }
        return mrg_keep_shape_contour(shape) == ST_OK ? shape->loops : nullptr;
    }

    // The contour is taken with its holes as loops of their own (an offset would close the
    // slits that join them to their outline, and fill them): each loop offset to the right of
    // its walk, outward of an outline turning counter-clockwise, into a hole turning clockwise;
    // a hole that closes up leaves no loop. Null when the merge failed. The loops with their
    // holes are freed here: the kept contour is made from them first where both are needed.
    std::unique_ptr<loops_t> grow(shape_t* shape, entry_t* e) const {
        const loops_t* contour = loops_with_holes(shape, e);
        std::unique_ptr<loops_t> grown;
        if (contour) {
            grown = std::make_unique<loops_t>();
            (void)loops_init(grown.get()); // a new list is never null
            for (const loop_t* loop = contour->head; loop; loop = loop->next) {
                loops_t one{};
                (void)loops_init(&one); // a local list is never null
                // A loop that cannot be offset adds nothing; the others still grow the contour.
                (void)voff_offset_loop_dist(distance_, -1, 0, loop, &one);
                append_loops(grown.get(), &one);
            }
        }
        merge_shape_loops_free(e->with_holes);
        e->with_holes = nullptr;
        return grown;
    }

    // Moves the loops of `from` to the end of `to`.
    static void append_loops(loops_t* to, loops_t* from) {
        if (!from->head)
            return;
        if (to->tail)
            to->tail->next = from->head;
        else
            to->head = from->head;
        from->head->prev = to->tail;
        to->tail = from->tail;
        to->count += from->count;
        *from = loops_t{};
    }

    double distance_;
    std::unordered_map<const shape_t*, entry_t> by_shape_; // under lock_ once shared
    bool shared_ = false;
    std::mutex lock_;
};

struct painter_t {
    const otr_params_t* params;
    rpaint_t* ctx;
    // A clear array's elements are sources reversed (its edges run the other way once it is
    // removed from the dark plane). A path of several elements is only painted reversed in the
    // tagging pass, which takes its elements one by one; a fill keeps the walk of the path and
    // stores the reversed elements as the sources of the tags it carries.
    int32_t reverse;
    const xform_t* xf; // the array's placement
    apt_t grown{};     // the pen of the grow distance
    grown_contours_t* grown_contours;
    // The threads a region of many elements may be grown on (region_stretches.h): 1 but on a
    // helper painting ahead, whose region the walk waits for, and on the calling thread while
    // the bands' helpers can lend it theirs (`lend`, otr_bands_lend_stretches).
    int32_t region_threads = 1;
    const rstretch_lend_t* lend = nullptr;
    int32_t status = 0; // the first painting step that failed (no memory); 0 while all went well
};

// Keeps the first failure of the painting: the painter stops at the next item and passes it on.
void note(painter_t* p, int32_t status) {
    if (status && !p->status)
        p->status = status;
}

void stroke_grow(painter_t* p, const elem_t* e) {
    if (p->params->no_grow)
        return;
    note(p, rpaint_elem_apt(p->ctx, e, &p->grown, 0));
}

// Begins a closed path of the painter's elements; the elements to add are reversed when the
// result is 1.
int32_t begin_path(painter_t* p) {
    note(p, rpath_begin(p->ctx, 1));
    bool fill = p->ctx->first_pass != 0;
    p->ctx->reversed_sources = fill ? p->reverse : 0;
    return fill ? 0 : p->reverse;
}

void end_path(painter_t* p) {
    note(p, rpath_end_after(p->ctx, p->status));
    p->ctx->reversed_sources = 0;
}

// Adds an element to the current path, reversed when asked.
void add_to_path(painter_t* p, const elem_t* e, int32_t reverse) {
    if (!reverse) {
        note(p, rast_path_elem(p->ctx, e));
        return;
    }
    elem_plain_record_t room;
    elem_t copy{};
    if (!elem_copy_in(e, &room, &copy))
        return;
    (void)elem_reverse(copy.flags, copy.data); // the copy succeeded, so its record is there
    note(p, rast_path_elem(p->ctx, &copy));
    elem_free_copy_in(copy, &room);
}

// The grown pieces (some 200 bytes each) and elements whose room a thread keeps between regions.
constexpr size_t GROWN_PIECES_KEPT = 4096;

// The placed elements of a region, in chunks the thread keeps from region to region rather than
// blocks of a few taken from the heap and given back with every region. A placed element may
// point into its own room, so none moves once placed: a chunk never grows.
class placed_store_t {
public:
    placed_store_t() = default;
    placed_store_t(const placed_store_t&) = delete;
    placed_store_t& operator=(const placed_store_t&) = delete;

    // The element `prim` placed by the transform: a copy the store holds until clear().
    placed_t& place(const elem_t* prim, const xform_t* xf) {
        const size_t chunk = used_ / CHUNK;
        if (chunk == chunks_.size())
            chunks_.push_back(std::make_unique<std::optional<placed_t>[]>(CHUNK));
        std::optional<placed_t>& slot = chunks_[chunk][used_++ % CHUNK];
        slot.emplace(prim, xf, 0);
        return *slot;
    }

    // Every placed element let go; a store of a pour's thousands gives back its chunks beyond
    // those of GROWN_PIECES_KEPT elements.
    void clear() {
        for (size_t k = 0; k < used_; ++k)
            chunks_[k / CHUNK][k % CHUNK].reset();
        used_ = 0;
        if (chunks_.size() > GROWN_PIECES_KEPT / CHUNK)
            chunks_.resize(GROWN_PIECES_KEPT / CHUNK);
    }

private:
    static constexpr size_t CHUNK = 256; // placed elements a chunk, some 32 KB
    std::vector<std::unique_ptr<std::optional<placed_t>[]>> chunks_;
    size_t used_ = 0;
};

// A region of many elements grown and its points made in stretches on the painter's region
// threads (region_stretches.h), its path built from each stretch as it comes: the path, sources
// and tags of one thread. NOT_MADE where it stays on one thread: few elements, no threads to
// spare, or a pass other than the fill's carrying tags, which alone takes its pieces as made.
enum class stretched_t { GROWN, NOT_LOOP, NOT_MADE };

// The elements a region needs before the calling thread grows it on threads lent to it: a
// helper's first touch of its room made its stretches some three times as slow a part as the
// calling thread's own growth, and ecc83-pp B_Cu's pour of 2 577 elements (two stretches) took
// 1.06 times the wall time so; pours of 6 800 elements and more took 0.86-0.97.
constexpr size_t LENT_STRETCH_ELEMENTS = 4 * size_t{RSTRETCH_MIN_PARTS};

stretched_t grow_in_stretches(painter_t* p, const std::vector<const elem_t*>& elems) {
    const rpaint_t* ctx = p->ctx;
    const size_t least = p->lend ? LENT_STRETCH_ELEMENTS : 2 * size_t{RSTRETCH_MIN_PARTS};
    // A helper's held failures keep only the first raised, which the stretches raise again in
    // their order; on the calling thread each stretch's first failure is raised as it is taken,
    // where one thread would have raised it as it grew (the region then fails either way).
    if (p->region_threads <= 1 || elems.size() < least || !ctx->first_pass || !ctx->carry_tags ||
        !(err_holding() || p->lend) || mem_faults_armed())
        return stretched_t::NOT_MADE;
    bool begun = false;
    // Each stretch added to the path as it comes, the path begun with the first.
    auto take = [p, &begun](rstretch_t& stretch) {
        if (!begun)
            (void)begin_path(p); // the fill's pass: its elements are not reversed
        begun = true;
        // Only the region's first piece begins the loop.
        if (stretch.pieces.front().loop_start)
            note(p, rpath_next_loop(p->ctx));
        note(p, rpath_add_run(p->ctx, stretch.elems.data(), stretch.elems.size(), stretch.points));
    };
    const rstretch_result_t grown =
        rstretch_grow(elems.data(), static_cast<int32_t>(elems.size()), p->params->grow, ctx->grid,
                      p->region_threads, take, p->lend);
    if (grown == RSTRETCH_NOT_LOOP)
        return stretched_t::NOT_LOOP;
    if (grown == RSTRETCH_NO_MEMORY) {
        // The region's painting fails as a path whose vertices found no room: nothing filled.
        if (!begun)
            (void)begin_path(p);
        note(p, ST_NO_MEMORY);
    }
    end_path(p);
    return stretched_t::GROWN;
}

// The region grown by the grow distance painted as the cycles of its outline moved out by it
// (region_grow.h); false when its outline is not made of closed loops, which are then stroked.
bool paint_region_grown(painter_t* p, gitem_t* item) {
    // The thread keeps the placed elements (placed_store_t) and the lists of elements and of
    // grown pieces with their room, cleared per region, as a pour's regions of thousands of
    // pieces grew them by copying region after region.
    thread_local placed_store_t placed;
    thread_local std::vector<const elem_t*> elems;
    thread_local std::vector<rgrow_piece_t> cycles;
    elems.clear();
    // A pour of more pieces gives its room back after it, so that no thread keeps megabytes.
    struct trim_t {
        ~trim_t() {
            placed.clear();
            if (cycles.capacity() > GROWN_PIECES_KEPT)
                std::vector<rgrow_piece_t>().swap(cycles);
            if (elems.capacity() > GROWN_PIECES_KEPT)
                std::vector<const elem_t*>().swap(elems);
        }
    } trim;
    gitem_iter_t it{};
    for (elem_t* prim = litem_first_prim(item, &it); prim; prim = litem_next_prim(&it)) {
        placed_t& one = placed.place(prim, p->xf);
        elems.push_back(one.e.data ? &one.e : nullptr);
    }
    switch (grow_in_stretches(p, elems)) {
    case stretched_t::GROWN:
        return true;
    case stretched_t::NOT_LOOP:
        return false;
    case stretched_t::NOT_MADE:
        break;
    }
    if (!rgrow_cycles(elems.data(), static_cast<int32_t>(elems.size()), p->params->grow, &cycles,
                      p->ctx->grid))
        return false;
    int32_t reverse = begin_path(p);
    for (rgrow_piece_t& piece : cycles) {
        if (piece.loop_start)
            note(p, rpath_next_loop(p->ctx));
        elem_t e = piece.elem();
        add_to_path(p, &e, reverse);
    }
    end_path(p);
    return true;
}

void paint_region(painter_t* p, gitem_t* item) {
    if (!p->params->no_grow && !p->params->stroke_grown && paint_region_grown(p, item))
        return;
    int32_t reverse = begin_path(p);
    gitem_iter_t it{};
    for (elem_t* prim = litem_first_prim(item, &it); prim; prim = litem_next_prim(&it)) {
        placed_t placed(prim, p->xf, reverse);
        if (placed.e.data)
            note(p, rast_path_elem(p->ctx, &placed.e));
    }
    end_path(p);
    if (p->params->no_grow)
        return;
    for (elem_t* prim = litem_first_prim(item, &it); prim; prim = litem_next_prim(&it)) {
        placed_t placed(prim, p->xf, p->reverse);
        if (placed.e.data)
            stroke_grow(p, &placed.e);
    }
}

void paint_drawn(painter_t* p, gitem_t* item, const apt_t* apt) {
    apt_t pen = *apt;
    if (!p->params->no_grow)
        apt_grow(apt, p->params->grow, &pen);
    gitem_iter_t it{};
    for (elem_t* prim = litem_first_prim(item, &it); prim; prim = litem_next_prim(&it)) {
        placed_t placed(prim, p->xf, 0);
        if (placed.e.data)
            note(p, rpaint_elem_apt(p->ctx, &placed.e, &pen, 0));
    }
}

// One element of a custom aperture's contour placed at a flash point: painted into the current
// path, or, when `stroke`, stroked with the grow pen.
void paint_placed_elem(painter_t* p, const elem_t* elem, pt_t at, int32_t reverse, bool stroke) {
    elem_plain_record_t room;
    elem_t moved{};
    if (!elem_copy_in(elem, &room, &moved))
        return;
    elem_move(&moved, at.x, at.y);
    placed_t placed(&moved, p->xf, reverse);
    elem_free_copy_in(moved, &room);
    if (!placed.e.data)
        return;
    if (stroke)
        stroke_grow(p, &placed.e);
    else
        note(p, rast_path_elem(p->ctx, &placed.e));
}

// A custom aperture's contour placed at a flash point and painted as one closed path of all its
// loops, so a hole turning clockwise stays clear.
void paint_placed_contour(painter_t* p, const loops_t* contour, pt_t at) {
    int32_t reverse = begin_path(p);
    for (const loop_t* loop = contour->head; loop; loop = loop->next) {
        note(p, rpath_next_loop(p->ctx));
        for (seg_t* s = loop->head; s; s = s->next)
            if (s->elem)
                paint_placed_elem(p, s->elem, at, reverse, false);
    }
    end_path(p);
}

// Every element of a custom aperture's contour placed at a flash point stroked with the grow pen.
void stroke_placed_contour(painter_t* p, const loops_t* contour, pt_t at) {
    for (const loop_t* loop = contour->head; loop; loop = loop->next)
        for (seg_t* s = loop->head; s; s = s->next)
            if (s->elem)
                paint_placed_elem(p, s->elem, at, p->reverse, true);
}

// The custom aperture flashed at every point of the item. Grown, the aperture's contour is
// offset once and painted as it is; a placement that scales cannot take an offset made before
// it, so there (and when asked) the contour is painted and stroked with the round pen instead.
void paint_flash_points(painter_t* p, gitem_t* item, shape_t* shape, loops_t* contour) {
    bool grow = !p->params->no_grow;
    bool stroke = p->params->stroke_grown || (p->xf && xform_is_scaled(p->xf));
    const loops_t* outline = grow && !stroke ? p->grown_contours->of(shape) : contour;
    if (!outline)
        return;
    gitem_iter_t it{};
    for (elem_t* prim = litem_first_prim(item, &it); prim; prim = litem_next_prim(&it)) {
        if (elem_kind(prim->flags) != ELEM_POINT)
            continue;
        pt_t at = *static_cast<const pt_t*>(prim->data);
        paint_placed_contour(p, outline, at);
        if (grow && stroke)
            stroke_placed_contour(p, contour, at);
    }
}

// The aperture of the shape's item, looked up again only when its D code differs from the last.
struct apt_cache_t {
    int32_t dcode = 0x7fffffff;
    apt_t* apt = nullptr;
};

apt_t* cached_apt(lshape_t* shape, litem_t* item, apt_cache_t* cache) {
    if (item->dcode != cache->dcode) {
        cache->apt = nullptr;
        (void)lshape_apt_of_item(shape, item, &cache->apt); // cannot fail: the shape and the item
                                                            // are given; a missing aperture
                                                            // leaves it null
        cache->dcode = item->dcode;
    }
    return cache->apt;
}

// Paints one item (when `paint`); true when its painting marks it painted. The item itself is
// only read, so that items can be painted on several threads at once.
bool paint_item_figure(painter_t* p, lshape_t* shape, litem_t* item, apt_cache_t* cache,
                       bool paint) {
    gitem_t* g = litem_gitem(item);
    if (!g || g->code == 0)
        return false;
    if (litem_is_region(item)) {
        if (paint)
            paint_region(p, g);
        return true;
    }
    apt_t* apt = cached_apt(shape, item, cache);
    if (!apt)
        return false;
    if (apt->type == 9 && apt->shape) {
        loops_t* contour = p->grown_contours->custom(apt->shape);
        if (!contour)
            return false;
        if (paint)
            paint_flash_points(p, g, apt->shape, contour);
        return true;
    }
    if (apt->size[0] > 1e-6) {
        if (paint)
            paint_drawn(p, g, apt);
        return true;
    }
    return false;
}

void mark_item(litem_t* item, bool painted) {
    item->flags &= ~LITEM_PAINTED;
    if (painted)
        item->flags |= LITEM_PAINTED;
}

// Paints one item (when `paint`; otherwise only its mark is set as painting sets it).
void paint_item(painter_t* p, lshape_t* shape, litem_t* item, apt_cache_t* cache, bool paint) {
    mark_item(item, paint_item_figure(p, shape, item, cache, paint));
}

// Paints the live items of the array's shape; 1 when a cancel stopped it.
int32_t paint_array(painter_t* p, arr_t* array) {
    lshape_t* shape = arr_shape(array);
    if (!shape)
        return 0;
    apt_cache_t cache;
    for (litem_t* item = lshape_first(shape); item && !p->status; item = litem_next(item)) {
        if (sig_step() && sig_is_cancel())
            return 1;
        paint_item(p, shape, item, &cache, true);
    }
    return 0;
}

// The painter of array i of the pass: its plane selected (and, in the first pass, given the
// array's polarity), the context told whether its figures clear.
painter_t array_painter(const otr_params_t* params, rpaint_t* ctx, rast_t* grid, int32_t i,
                        arr_t* array, grown_contours_t* grown_contours) {
    int32_t clear = arr_is_clear(array);
    if (ctx->first_pass)
        rast_select_polarity(grid, i, clear ? SPAN_CLEAR : SPAN_DARK);
    // The old first pass paints the elements as they are; the sources of carried tags are
    // those the tagging pass would store.
    int32_t reverse = ctx->first_pass && !ctx->carry_tags ? 0 : clear;
    painter_t p{params, ctx, reverse, &array->xform, apt_t{}, grown_contours};
    apt_grow(nullptr, params->grow, &p.grown);
    ctx->clearing = clear;
    return p;
}

int32_t paint_pass(const otr_params_t* params, rpaint_t* ctx, rast_t* grid, int32_t count,
                   arr_t* const* arrays, grown_contours_t* grown_contours) {
    for (int32_t i = 0; i < count; ++i) {
        if (sig_is_cancel())
            return -3;
        painter_t p = array_painter(params, ctx, grid, i, arrays[i], grown_contours);
        int32_t stopped = paint_array(&p, arrays[i]);
        ctx->clearing = 0;
        if (stopped)
            return -3;
        if (p.status)
            return p.status;
    }
    return 0;
}

// Sizes the grid over the layer's extent with one plane per array of the item, attaches the
// context and begins the progress range of the painting; 0 with the arrays (count 0: nothing to
// paint, the grid as it was), or the status of a grid that cannot be made.
int32_t paint_setup(const otr_params_t* params, rpaint_t* ctx, rast_t* grid, int32_t* count,
                    arr_t*** arrays) {
    // Out of memory is recorded, and the command reports it; no arrays paint nothing.
    (void)layer_form_arrays(params->layer, params->item, count, arrays);
    if (*count == 0 || !*arrays)
        return 0;
    box_t extent{};
    (void)layer_extent(params->layer, &extent); // cannot fail: the layer and out are given
    double margin = params->cell + (params->no_grow ? 0.0 : params->grow);
    // One row more above: the tracer closes a ring on the empty row over its top, and a figure
    // whose top rounds onto the grid's last row would leave its rings open to the trace's end,
    // where they are assembled one by one and stored unpacked.
    box_t box{extent.xmin - margin, extent.ymin - margin, extent.xmax + margin,
              extent.ymax + margin + params->cell};
    if (const int32_t result = rast_setup(grid, 1 / params->cell, 1 / params->cell, *count, &box))
        return result;
    rctx_attach(ctx, grid);
    int32_t items = layer_form_count_items(*count, *arrays);
    // Progress only.
    if (params->progress_share > 0 && items > 0)
        (void)sig_begin_steps(static_cast<uint32_t>(params->progress_share),
                              static_cast<uint32_t>((params->tag_after ? 2 : 1) * items));
    rctx_first_pass_on(ctx);
    ctx->carry_tags = 0;
    if (!params->tag_after)
        rctx_carry_tags(ctx);
    return 0;
}

} // namespace

void otr_params_init(otr_params_t* params) {
    *params = otr_params_t{nullptr, 0.001, 1, 0.0, nullptr, 100, 0, 0};
}

int32_t rpaint_item(const otr_params_t* params, rpaint_t* ctx, rast_t* grid) {
    if (!params || !params->layer || !ctx || !grid)
        return err_raise(ST_BAD_ARG);
    int32_t count = 0;
    arr_t** arrays = nullptr;
    int32_t result = paint_setup(params, ctx, grid, &count, &arrays);
    if (result == 0 && count > 0 && arrays) {
        bool tag_after = params->tag_after != 0;
        grown_contours_t grown_contours(params->grow);
        // Nothing reads the planes while the items are painted: their rows take the runs in
        // batches, not one by one across the whole board.
        int32_t deferred = rast_defer(grid);
        result = paint_pass(params, ctx, grid, count, arrays, &grown_contours);
        int32_t settled = rast_settle(grid);
        if (result == 0)
            result = deferred != 0 ? deferred : settled;
        if (result == 0)
            rast_merge_planes(grid);
        if (result == 0 && tag_after) {
            result = rctx_begin_tagging(ctx);
            if (result == 0)
                result = paint_pass(params, ctx, grid, count, arrays, &grown_contours);
        }
    }
    arr_form_release(arrays);
    return result;
}

// ---- band by band -----------------------------------------------------------------------------

namespace {

// Cells beyond the rows of an item's box that its fills may reach: the rounding of the box's
// ends and of the points of its arcs, with room to spare.
constexpr int32_t REACH_MARGIN = 4;

// An item of a banded paint, in painting order: its array, the absolute grid rows its box
// reaches (grown by the grow distance and the margin; lo > hi: it paints nothing) and, from its
// first painting on, the tag of its first source and the number of its sources.
struct band_item_t {
    litem_t* item;
    int32_t array;
    int32_t lo, hi;
    int32_t first_tag;
    int32_t sources;
    int32_t painted;
};

// An item painted ahead of the walk on a helper (otr_bands_split): its paths, the sources they
// name (tags 1 .. of a table of its own, moved into the grid's when the walk takes it), the mark
// its painting sets, the rows its fills reached and its failure.
struct ahead_item_t {
    otr_paths_t paths;
    rast_sources_t sources{};
    bool marked = false;
    int32_t reach_lo = 1, reach_hi = 0;
    int32_t status = 0; // the painting's failure
    int32_t raised = 0; // a failure raised while it was painted on a helper
};

// A runner's paint context and its view of the grid: the grid's scales and rows, planes of its
// own (the polarities its painters select; their rows are never painted, the paths only kept)
// and the table of the item's sources.
struct ahead_painter_t {
    rpaint_t ctx{};
    rast_t view{};
    std::vector<span_plane_t> planes;
    lshape_t* shape = nullptr; // the shape whose apertures the cache holds
    apt_cache_t cache;
    std::deque<int32_t> made; // the jobs whose sources it made and has not yet freed
    // The storage its paths are built in and handed back to, as the walk's pool is to the walk
    // (otr_bands_reuse_paths): the runner alone takes from it.
    otr_path_pool_t pool;

    ahead_painter_t() = default;
    ahead_painter_t(const ahead_painter_t&) = delete;
    ahead_painter_t& operator=(const ahead_painter_t&) = delete;
    ~ahead_painter_t() {
        rast_sources_free(&view.sources);
        (void)rpaint_term(&ctx); // its context is never null
    }

    void attach(const rast_t* grid) {
        (void)rpaint_init(&ctx); // its context is never null
        ctx.carry_tags = 1;      // the grid's planes carry them already
        planes.assign(grid->planes, grid->planes + grid->plane_capacity);
        for (span_plane_t& plane : planes)
            plane.defer = nullptr;
        view = *grid;
        view.planes = planes.data();
        view.current = nullptr;
        view.saved_plane = nullptr;
        view.sources = rast_sources_t{};
        view.band = rast_band_t{1, grid->gy0, grid->gy1, 1, 0};
        rctx_attach(&ctx, &view);
    }
};

// Items painted ahead of the walk, in the order the walk paints them first.
struct walk_split_t {
    std::vector<int32_t> order;  // the items, in the walk's order of their first paintings
    std::vector<int32_t> job_of; // per item, its place in `order`, or -1
    std::vector<ahead_item_t> done;
    std::vector<std::unique_ptr<ahead_painter_t>> painters; // a helper's each, the caller's last
    // Per job, 1 once the walk has copied its sources (or taken a large table's records over):
    // the runner that made them frees what is left then, on its own thread (freed on the walk's,
    // they took the runner's heap lock from it).
    std::unique_ptr<std::atomic<uint8_t>[]> copied;
    int32_t helpers = 0;
    otr_ahead_t ahead; // last, so that its helpers stop before the records they use go

    // The helpers told to free their own records and end, once no path of their pools is
    // held but by the items not taken, whose paths go back to their pools first.
    void let_go() {
        ahead.let_go([this] {
            for (ahead_item_t& item : done)
                item.paths.reset();
        });
    }

    ~walk_split_t() {
        let_go();
        ahead.stop();
        for (ahead_item_t& item : done)
            rast_sources_free(&item.sources); // the calling thread's, and those of unrun jobs
    }
};

// A custom aperture's shape an item flashes, with the first row the item reaches and whether
// its painting reads the contour grown (paint_flash_points).
struct custom_use_t {
    int32_t lo;
    shape_t* shape;
    bool grown;
};

} // namespace

struct otr_bands_t {
    // First, so that it goes last: the lists of paths still kept below are handed back to it.
    otr_path_pool_t pool;
    const otr_params_t* params = nullptr;
    rpaint_t* ctx = nullptr;
    rast_t* grid = nullptr;
    int32_t count = 0;
    arr_t** arrays = nullptr;
    std::unique_ptr<grown_contours_t> grown;
    std::vector<band_item_t> items;
    // The custom apertures' shapes the items flash: listed with the items, each shape once
    // (the first row that needs it first) when the items are painted ahead
    // (otr_bands_custom_shapes).
    std::vector<custom_use_t> custom;
    std::vector<int32_t> by_start; // the items that paint, by their first row
    size_t started = 0;            // the items of by_start a band has reached
    std::vector<int32_t> active;   // the items that reach the band, in painting order
    // The paths of the active items that reach past the band they were first painted in, kept
    // to be filled into the bands after it without building them again.
    std::unordered_map<int32_t, otr_paths_t> kept;
    otr_keep_fn keep = nullptr; // the sources the reader still needs, when set
    const void* reader = nullptr;
    int32_t reuse_paths = 0; // 1: the paths are made in the pool's storage (otr_bands_reuse_paths)
    // The threads the walk's own regions may be grown on, and the lender of all but the walk's
    // (otr_bands_lend_stretches).
    int32_t region_threads = 1;
    rstretch_lend_t lend;
    int32_t walked = 0;      // 1 once the first band has walked every item
    int32_t missed = 0;      // 1 when an item's fills left the rows of its box
    // 1 once a band is handed out: the paths kept for later bands hold their edges only
    // (rpaint_t::edges_only), so no band can be painted after it.
    int32_t handed = 0;
    // While a band's paths are handed out (otr_bands_hand_out): its fills, and the sources of
    // the items it passes.
    std::vector<otr_fill_t>* fills = nullptr;
    std::vector<int32_t>* passed_tags = nullptr;
    // Items painted ahead on helper threads (otr_bands_split), null without; last, so that its
    // helpers stop before the records they read go.
    std::unique_ptr<walk_split_t> split;
};

namespace {

// A row of an item's box in whole cells, saturated where the raster's rows of far points are
// (a stray far coordinate of a damaged file would overflow the conversion and the margin); the
// row of a box of a NaN is given, so that such an item reaches every band.
int32_t far_row(double cells, double nan_row) {
    if (std::isnan(cells))
        cells = nan_row;
    return static_cast<int32_t>(std::clamp(cells, -RAST_FAR_CELLS, RAST_FAR_CELLS));
}

// The absolute grid rows the item's box reaches, placed by the array's transform.
void item_rows(const otr_bands_t& b, const arr_t* array, litem_t* item, const apt_t* apt,
               int32_t* lo, int32_t* hi) {
    box_t box{};
    (void)litem_reach_box(item, apt, &box); // cannot fail: the item and the box are given
    double ymin = 1e300, ymax = -1e300;
    for (pt_t corner : {pt_t{box.xmin, box.ymin}, pt_t{box.xmax, box.ymin},
                        pt_t{box.xmin, box.ymax}, pt_t{box.xmax, box.ymax}}) {
        (void)xform_point(&corner, &array->xform); // always 0 for a given point and record
        ymin = std::min(ymin, corner.y);
        ymax = std::max(ymax, corner.y);
    }
    const double grow = b.params->no_grow ? 0.0 : b.params->grow;
    const double sy = b.grid->sy;
    *lo = far_row(std::floor((ymin - grow) * sy), -RAST_FAR_CELLS) - REACH_MARGIN;
    *hi = far_row(std::ceil((ymax + grow) * sy), RAST_FAR_CELLS) + REACH_MARGIN;
}

// Whether the painting of a custom aperture flashed by the array reads its contour grown.
bool reads_grown(const otr_params_t* params, const arr_t* array) {
    return !params->no_grow && !params->stroke_grown && !xform_is_scaled(&array->xform);
}

// A custom aperture's shape flashed by an item whose box begins at row lo, noted once for a run
// of items that flash it.
void note_custom(otr_bands_t* b, const arr_t* array, shape_t* shape, int32_t lo) {
    const bool grown = reads_grown(b->params, array);
    if (!b->custom.empty() && b->custom.back().shape == shape && b->custom.back().grown == grown) {
        b->custom.back().lo = std::min(b->custom.back().lo, lo);
        return;
    }
    b->custom.push_back({lo, shape, grown});
}

// Every item of the arrays with the rows it reaches; the items that paint ordered by first row.
void list_items(otr_bands_t* b) {
    for (int32_t i = 0; i < b->count; ++i) {
        lshape_t* shape = arr_shape(b->arrays[i]);
        apt_cache_t cache;
        for (litem_t* item = shape ? lshape_first(shape) : nullptr; item; item = litem_next(item)) {
            band_item_t e{item, i, 1, 0, 0, 0, 0};
            gitem_t* g = litem_gitem(item);
            if (g && g->code != 0) {
                // A region's box is its outline's; without its aperture, an item's own box.
                const apt_t* apt =
                    litem_is_region(item) ? nullptr : cached_apt(shape, item, &cache);
                item_rows(*b, b->arrays[i], item, apt, &e.lo, &e.hi);
                if (apt && apt->type == 9 && apt->shape && e.lo <= e.hi)
                    note_custom(b, b->arrays[i], apt->shape, e.lo);
            }
            b->items.push_back(e);
        }
    }
    b->items.shrink_to_fit(); // held for the whole trace: a panel lists hundreds of thousands
    for (size_t k = 0; k < b->items.size(); ++k)
        if (b->items[k].lo <= b->items[k].hi)
            b->by_start.push_back(static_cast<int32_t>(k));
    b->by_start.shrink_to_fit();
    std::stable_sort(b->by_start.begin(), b->by_start.end(), [b](int32_t x, int32_t y) {
        return b->items[static_cast<size_t>(x)].lo < b->items[static_cast<size_t>(y)].lo;
    });
}

// Notes a miss when the fills reached rows (lo .. hi, none when lo > hi) outside the item's.
void check_reach_rows(otr_bands_t* b, const band_item_t& e, int32_t lo, int32_t hi) {
    if (lo <= hi && (lo < e.lo || hi > e.hi))
        b->missed = 1;
}

// The same for the rows the fills since the last reset reached.
void check_reach(otr_bands_t* b, const band_item_t& e) {
    check_reach_rows(b, e, b->grid->band.reach_lo, b->grid->band.reach_hi);
}

bool take_painted_ahead(painter_t* p, otr_bands_t* b, int32_t k);

bool meets_band(const band_item_t& e, const rast_t* grid) {
    return e.lo <= e.hi && e.hi >= grid->band.lo && e.lo < grid->band.hi;
}

// Paints item k into the band: an item that reaches past the band keeps its paths the first
// time and fills them again after; painted again otherwise, its sources take the tags its first
// painting gave them. The rows its fills reach are checked against its box's.
void paint_band_item(painter_t* p, otr_bands_t* b, int32_t k, apt_cache_t* cache) {
    rast_t* grid = b->grid;
    band_item_t* e = &b->items[static_cast<size_t>(k)];
    rast_band_reach_reset(grid);
    if (auto found = b->kept.find(k); e->painted && found != b->kept.end()) {
        for (const rpath_record_t& path : *found->second) {
            if (b->fills)
                rpath_note_reach(p->ctx, path.box);
            else
                note(p, rpath_refill(p->ctx, path));
        }
        if (b->fills)
            b->fills->push_back({e->array, found->second});
        check_reach(b, *e);
        return;
    }
    if (!e->painted && b->fills && take_painted_ahead(p, b, k))
        return;
    if (e->painted && e->sources > 0)
        rast_sources_replay(grid, e->first_tag);
    const int32_t before = grid->sources.count;
    // Handed out, every path is kept for its fill; otherwise those of an item that reaches past
    // the band, to fill again.
    otr_paths_t paths;
    if (b->fills || (!e->painted && e->hi >= grid->band.hi)) {
        paths = b->reuse_paths ? b->pool.take() : std::make_shared<std::vector<rpath_record_t>>();
        p->ctx->record = paths.get();
        p->ctx->spares = b->reuse_paths ? b->pool.spares() : nullptr;
        p->ctx->fill_off = b->fills ? 1 : 0;
        p->ctx->edges_only = b->fills ? 1 : 0; // handed out, the paths are only swept
    }
    paint_item(p, arr_shape(b->arrays[e->array]), e->item, cache, true);
    p->ctx->record = nullptr;
    p->ctx->spares = nullptr;
    p->ctx->fill_off = 0;
    p->ctx->edges_only = 0;
    if (paths && !e->painted && e->hi >= grid->band.hi)
        b->kept[k] = paths;
    if (b->fills && !paths->empty())
        b->fills->push_back({e->array, paths});
    rast_sources_replay(grid, 0);
    if (!e->painted) {
        e->painted = 1;
        e->first_tag = before + 1;
        e->sources = grid->sources.count - before;
    }
    check_reach(b, *e);
}

// Whether a band after the current one paints the item (its box's first row lies past the band
// and inside the grid): its painting there sets its mark.
bool meets_later_band(const band_item_t& e, const rast_t* grid) {
    return e.lo <= e.hi && e.lo >= grid->band.hi &&
           int64_t{e.lo} < int64_t{grid->gy0} + rast_rows(grid);
}

// The painter of array i on the walk's own thread, its regions grown on the threads lent to it.
painter_t walk_painter(otr_bands_t* b, int32_t i) {
    painter_t p = array_painter(b->params, b->ctx, b->grid, i, b->arrays[i], b->grown.get());
    if (b->lend) {
        p.region_threads = b->region_threads;
        p.lend = &b->lend;
    }
    return p;
}

// The first band: every item in order, one progress step each, painted when it reaches the
// band and otherwise only marked as its painting marks it. With items painted ahead, an item a
// later band paints is left to that band's painting to mark: marking an item that flashes a
// custom aperture merges the aperture's contour, and done here for every such item the merges
// of a board's pads held the walk up (3 ms of kit-dev-coldfire F_Cu on eight processors); the
// helpers make them meanwhile (otr_bands_make_custom).
int32_t paint_first_band(otr_bands_t* b) {
    size_t k = 0;
    for (int32_t i = 0; i < b->count; ++i) {
        if (sig_is_cancel())
            return -3;
        painter_t p = walk_painter(b, i);
        lshape_t* shape = arr_shape(b->arrays[i]);
        apt_cache_t cache;
        int32_t stopped = 0;
        for (litem_t* item = shape ? lshape_first(shape) : nullptr; item && !p.status;
             item = litem_next(item), ++k) {
            if (sig_step() && sig_is_cancel()) {
                stopped = 1;
                break;
            }
            band_item_t& e = b->items[k];
            if (meets_band(e, b->grid))
                paint_band_item(&p, b, static_cast<int32_t>(k), &cache);
            else if (!(b->split && meets_later_band(e, b->grid)))
                paint_item(&p, shape, item, &cache, false);
        }
        b->ctx->clearing = 0;
        if (stopped)
            return -3;
        if (p.status)
            return p.status;
    }
    return 0;
}

// Item k lies wholly above the band, whose rows before it have been read: its kept paths go,
// and so do the sources the reader no longer needs.
void release_item(otr_bands_t* b, int32_t k) {
    const band_item_t& e = b->items[static_cast<size_t>(k)];
    if (!b->keep || !e.painted)
        return;
    for (int32_t tag = e.first_tag; tag < e.first_tag + e.sources; ++tag)
        if (!b->keep(b->reader, tag))
            rast_source_release(b->grid, tag);
}

void pass_item(otr_bands_t* b, int32_t k) {
    b->kept.erase(k);
    if (!b->passed_tags) {
        release_item(b, k);
        return;
    }
    const band_item_t& e = b->items[static_cast<size_t>(k)];
    if (e.painted)
        for (int32_t tag = e.first_tag; tag < e.first_tag + e.sources; ++tag)
            b->passed_tags->push_back(tag);
}

// The items that reach the band, in painting order: those that reached the band before and
// still do, with those whose first row the band reaches now.
void update_active(otr_bands_t* b) {
    const rast_t* grid = b->grid;
    size_t kept = 0;
    for (int32_t k : b->active) {
        if (b->items[static_cast<size_t>(k)].hi >= grid->band.lo)
            b->active[kept++] = k;
        else
            pass_item(b, k);
    }
    b->active.resize(kept);
    const size_t old = b->active.size();
    while (b->started < b->by_start.size() &&
           b->items[static_cast<size_t>(b->by_start[b->started])].lo < grid->band.hi) {
        const int32_t k = b->by_start[b->started++];
        if (b->items[static_cast<size_t>(k)].hi >= grid->band.lo)
            b->active.push_back(k);
        else
            pass_item(b, k);
    }
    std::sort(b->active.begin() + static_cast<std::ptrdiff_t>(old), b->active.end());
    std::inplace_merge(b->active.begin(), b->active.begin() + static_cast<std::ptrdiff_t>(old),
                       b->active.end());
}

// A later band: only the items that reach it, array by array in painting order.
int32_t paint_later_band(otr_bands_t* b) {
    if (sig_is_cancel())
        return -3;
    update_active(b);
    int32_t array = -1;
    painter_t p{};
    apt_cache_t cache;
    for (int32_t k : b->active) {
        band_item_t& e = b->items[static_cast<size_t>(k)];
        if (e.array != array) {
            if (p.status)
                break;
            array = e.array;
            p = walk_painter(b, array);
            cache = apt_cache_t{};
        }
        paint_band_item(&p, b, k, &cache);
        if (p.status)
            break;
    }
    b->ctx->clearing = 0;
    return p.status;
}

// ---- items painted ahead on helpers -----------------------------------------------------------

// Items painted ahead of the walk at most: the paths they hold wait for the walk, and the
// helpers' pools build in again only what the bands have let go. On eight processors 1024 items
// ahead held 34 MB more than the walk alone on SE_SG_IF_V2.GTL and 256 held 21 MB more, for
// about the seconds of 128 (15 MB more); 32 and fewer were slower again.
constexpr int32_t AHEAD_ITEMS = 128;

// The items the bands of band_rows rows paint first, in the order the walk paints them: band by
// band from row 0 up, each band's new items in painting order.
std::vector<int32_t> first_paintings(const otr_bands_t& b, int32_t band_rows) {
    const int64_t rows = rast_rows(b.grid), gy0 = b.grid->gy0;
    std::vector<std::pair<int64_t, int32_t>> firsts; // (band, item)
    for (int32_t k : b.by_start) {
        const band_item_t& e = b.items[static_cast<size_t>(k)];
        if (int64_t{e.hi} < gy0 || int64_t{e.lo} - gy0 >= rows)
            continue; // no band meets it
        firsts.emplace_back(e.lo <= gy0 ? 0 : (int64_t{e.lo} - gy0) / band_rows, k);
    }
    std::sort(firsts.begin(), firsts.end());
    std::vector<int32_t> order;
    order.reserve(firsts.size());
    for (const auto& first : firsts)
        order.push_back(first.second);
    return order;
}

// The records of runner `runner` freed, and the sources of its jobs.
void free_runner(walk_split_t* split, size_t runner) {
    std::unique_ptr<ahead_painter_t>& ap = split->painters[runner];
    for (int32_t job : ap->made)
        rast_sources_free(&split->done[static_cast<size_t>(job)].sources);
    ap.reset();
}

// The threads a region painted ahead may be grown on: the walk waits for a ground pour's region
// while the fillers, with no band yet, leave processors free; as many as the walking helpers and
// the calling thread.
int32_t region_threads_ahead(int32_t helpers) {
    return helpers + 1;
}

// Job `job` of the split: its item painted by runner `runner` into the runner's records.
void paint_ahead(otr_bands_t* b, int32_t job, size_t runner) {
    walk_split_t& split = *b->split;
    ahead_painter_t& ap = *split.painters[runner];
    ahead_item_t& r = split.done[static_cast<size_t>(job)];
    const band_item_t& e = b->items[static_cast<size_t>(split.order[static_cast<size_t>(job)])];
    arr_t* array = b->arrays[e.array];
    lshape_t* shape = arr_shape(array);
    if (shape != ap.shape) {
        ap.shape = shape;
        ap.cache = apt_cache_t{};
    }
    for (; !ap.made.empty() && split.copied[static_cast<size_t>(ap.made.front())].load();
         ap.made.pop_front())
        rast_sources_free(&split.done[static_cast<size_t>(ap.made.front())].sources);
    ap.made.push_back(job);
    rast_band_reach_reset(&ap.view);
    painter_t p = array_painter(b->params, &ap.ctx, &ap.view, e.array, array, b->grown.get());
    p.region_threads = region_threads_ahead(split.helpers);
    const bool pooled = b->reuse_paths;
    r.paths = pooled ? ap.pool.take() : std::make_shared<std::vector<rpath_record_t>>();
    ap.ctx.record = r.paths.get();
    ap.ctx.spares = pooled ? ap.pool.spares() : nullptr;
    ap.ctx.fill_off = 1;
    ap.ctx.edges_only = 1; // the walk hands them out, to be swept
    r.marked = paint_item_figure(&p, shape, e.item, &ap.cache, true);
    ap.ctx.record = nullptr;
    ap.ctx.spares = nullptr;
    ap.ctx.fill_off = 0;
    ap.ctx.edges_only = 0;
    ap.ctx.clearing = 0;
    r.status = p.status;
    r.sources = ap.view.sources;
    ap.view.sources = rast_sources_t{};
    r.reach_lo = ap.view.band.reach_lo;
    r.reach_hi = ap.view.band.reach_hi;

    if (runner < static_cast<size_t>(split.helpers)) {
        r.raised = err_hold_end(); // raised again on the calling thread when the item is taken
        err_hold_begin();
    }
}

// The tags of the paths' edges (and vertices, none when kept with their edges only) moved on
// by `by`: the item's sources, numbered from 1 in its own table, follow the grid's `by` sources.
void shift_tags(std::vector<rpath_record_t>* paths, int32_t by) {
    if (by == 0)
        return;
    for (rpath_record_t& path : *paths) {
        for (int32_t& tag : path.tag)
            if (tag > 0)
                tag += by;
        for (rast_edge_t& edge : path.crossing_edges)
            if (edge.tag > 0)
                edge.tag += by;
    }
}

// Items of at least this many sources hand their table to the grid's whole (rast_sources_take):
// the records move with their blocks instead of being copied one by one, which took a ground
// pour's 22 000 to 46 000 sources 1.1 to 2.3 ms of the first band's walk on eight processors,
// between the pour's painting and the first band's fills. A smaller item's sources are copied:
// a table moved brings its last block of records (16 KB) partly used, and a board's thousands
// of pads would each bring one.
constexpr int32_t SOURCES_MOVED = 1024;

// The item's sources added to the grid's table in their order; false when the table could not
// take them all (ST_NO_MEMORY raised).
bool add_item_sources(rast_t* grid, rast_sources_t* sources) {
    if (sources->count >= SOURCES_MOVED)
        return rast_sources_take(grid, sources) == 0;
    const int32_t before = grid->sources.count;
    for (int32_t i = 0; i < sources->count; ++i)
        if (rast_source_add_as(grid, &sources->elem[i], sources->cleared[i]) != before + i + 1)
            return false;
    return true;
}

// Item k taken from the helpers, when it was painted ahead: its sources added to the grid's in
// their order and its paths' tags moved onto them, its mark, fills and record as painting it
// here gives them. False when it was not painted ahead (the walk paints it itself).
bool take_painted_ahead(painter_t* p, otr_bands_t* b, int32_t k) {
    walk_split_t* split = b->split.get();
    if (!split || split->job_of[static_cast<size_t>(k)] < 0)
        return false;
    const int32_t job = split->job_of[static_cast<size_t>(k)];
    split->job_of[static_cast<size_t>(k)] = -1;
    split->ahead.take(job);
    ahead_item_t& r = split->done[static_cast<size_t>(job)];
    if (r.raised) {
        // As the failure would have been recorded on this thread (band_worker.h does the same).
        if (r.raised == ST_NO_MEMORY)
            mem_ok_clear();
        (void)err_raise(r.raised);
    }
    note(p, r.status);
    band_item_t* e = &b->items[static_cast<size_t>(k)];
    mark_item(e->item, r.marked);
    rast_t* grid = b->grid;
    const int32_t before = grid->sources.count;
    if (!add_item_sources(grid, &r.sources))
        note(p, ST_NO_MEMORY); // raised by the table
    split->copied[static_cast<size_t>(job)].store(1);
    otr_paths_t paths = std::move(r.paths);
    shift_tags(paths.get(), before);
    if (e->hi >= grid->band.hi)
        b->kept[k] = paths;
    if (!paths->empty())
        b->fills->push_back({e->array, std::move(paths)});
    e->painted = 1;
    e->first_tag = before + 1;
    e->sources = grid->sources.count - before;
    check_reach_rows(b, *e, r.reach_lo, r.reach_hi);
    return true;
}

} // namespace

void otr_bands_split(otr_bands_t* bands, int32_t helpers, int32_t band_rows) {
    if (!bands || helpers <= 0 || band_rows <= 0 || bands->walked || bands->split ||
        bands->count == 0 || !bands->arrays)
        return;
    const rpaint_t* ctx = bands->ctx;
    // The runners' contexts paint as the walk's does: the fill's first pass carrying tags,
    // with no fine companion or pinhole fill, which paint into the grid.
    if (!ctx->first_pass || !ctx->carry_tags || ctx->fine || ctx->pinhole > 0)
        return;
    auto split = std::make_unique<walk_split_t>();
    split->order = first_paintings(*bands, band_rows);
    if (split->order.empty())
        return;
    bands->grown->share();
    split->job_of.assign(bands->items.size(), -1);
    for (size_t j = 0; j < split->order.size(); ++j)
        split->job_of[static_cast<size_t>(split->order[j])] = static_cast<int32_t>(j);
    split->done.resize(split->order.size());
    split->copied.reset(new std::atomic<uint8_t>[split->order.size()]);
    for (size_t j = 0; j < split->order.size(); ++j)
        split->copied[j].store(0, std::memory_order_relaxed);
    for (int32_t r = 0; r <= helpers; ++r) {
        split->painters.push_back(std::make_unique<ahead_painter_t>());
        split->painters.back()->attach(bands->grid);
    }
    split->helpers = helpers;
    bands->split = std::move(split);
    walk_split_t* s = bands->split.get();
    // A helper's records and the paths' storage its pool holds are freed on the helper.
    if (!s->ahead.start(
            static_cast<size_t>(helpers), static_cast<int32_t>(s->order.size()), AHEAD_ITEMS,
            [bands](int32_t job, size_t runner) { paint_ahead(bands, job, runner); },
            [s](size_t runner) { free_runner(s, runner); }))
        bands->split.reset(); // no helper: the walk paints every item itself
}

int32_t otr_bands_custom_shapes(otr_bands_t* bands) {
    if (!bands || !bands->split)
        return 0;
    // Each shape once, at the first row that needs it, read grown where any flash reads it so.
    std::vector<custom_use_t>& uses = bands->custom;
    std::stable_sort(uses.begin(), uses.end(), [](const custom_use_t& x, const custom_use_t& y) {
        return x.shape < y.shape;
    });
    size_t kept = 0;
    for (size_t k = 0; k < uses.size(); ++k) {
        if (kept > 0 && uses[kept - 1].shape == uses[k].shape) {
            uses[kept - 1].lo = std::min(uses[kept - 1].lo, uses[k].lo);
            uses[kept - 1].grown = uses[kept - 1].grown || uses[k].grown;
            continue;
        }
        uses[kept++] = uses[k];
    }
    uses.resize(kept);
    std::stable_sort(uses.begin(), uses.end(),
                     [](const custom_use_t& x, const custom_use_t& y) { return x.lo < y.lo; });
    return static_cast<int32_t>(uses.size());
}

void otr_bands_make_custom(otr_bands_t* bands, int32_t k) {
    if (!bands || !bands->split || k < 0 || static_cast<size_t>(k) >= bands->custom.size())
        return;
    const custom_use_t& use = bands->custom[static_cast<size_t>(k)];
    if (use.grown)
        (void)bands->grown->of(use.shape); // makes the plain contour first
    else
        (void)bands->grown->custom(use.shape);
}

int32_t otr_bands_begin(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                        otr_bands_t** out) {
    if (!params || !params->layer || !ctx || !grid || !out || params->tag_after)
        return err_raise(ST_BAD_ARG);
    *out = nullptr;
    auto bands = std::make_unique<otr_bands_t>();
    bands->params = params;
    bands->ctx = ctx;
    bands->grid = grid;
    if (const int32_t result = paint_setup(params, ctx, grid, &bands->count, &bands->arrays)) {
        arr_form_release(bands->arrays);
        return result;
    }
    bands->grown = std::make_unique<grown_contours_t>(params->grow);
    if (bands->count > 0 && bands->arrays)
        list_items(bands.get());
    *out = bands.release();
    return 0;
}

int32_t otr_bands_paint(otr_bands_t* bands, int32_t from, int32_t to) {
    if (!bands || bands->handed)
        return err_raise(ST_BAD_ARG);
    if (bands->count == 0 || !bands->arrays)
        return 0;
    rast_t* grid = bands->grid;
    rast_band_set(grid, from, to);
    int32_t deferred = rast_defer_rows(grid, from, to);
    int32_t result = bands->walked ? paint_later_band(bands) : paint_first_band(bands);
    int32_t settled = rast_settle(grid);
    bands->walked = 1;
    if (result == 0)
        result = deferred != 0 ? deferred : settled;
    if (result == 0)
        rast_merge_plane_rows(grid, from, to);
    return result;
}

int32_t otr_bands_hand_out(otr_bands_t* bands, int32_t from, int32_t to,
                           std::vector<otr_fill_t>* fills, std::vector<int32_t>* passed) {
    if (!bands || !fills || !passed)
        return err_raise(ST_BAD_ARG);
    fills->clear();
    passed->clear();
    if (bands->count == 0 || !bands->arrays)
        return 0;
    rast_band_set(bands->grid, from, to);
    bands->handed = 1;
    bands->fills = fills;
    bands->passed_tags = passed;
    const int32_t result = bands->walked ? paint_later_band(bands) : paint_first_band(bands);
    bands->walked = 1;
    bands->fills = nullptr;
    bands->passed_tags = nullptr;
    return result;
}

void otr_bands_reuse_paths(otr_bands_t* bands, int32_t on) {
    if (bands)
        bands->reuse_paths = on;
}

void otr_bands_lend_stretches(otr_bands_t* bands, int32_t threads, rstretch_lend_t lend) {
    if (!bands)
        return;
    bands->region_threads = lend ? std::max(threads, 1) : 1;
    bands->lend = std::move(lend);
}

void otr_bands_keep(otr_bands_t* bands, otr_keep_fn keep, const void* reader) {
    if (!bands)
        return;
    bands->keep = keep;
    bands->reader = reader;
}

int32_t otr_bands_items(const otr_bands_t* bands) {
    return bands ? static_cast<int32_t>(bands->by_start.size()) : 0;
}

int32_t otr_bands_missed(const otr_bands_t* bands) {
    return bands ? bands->missed : 0;
}

void otr_bands_filled(otr_bands_t* bands) {
    if (!bands)
        return;
    bands->kept.clear(); // back to their pools, the helpers' among them
    if (bands->split)
        bands->split->let_go();
}

void otr_bands_end(otr_bands_t* bands) {
    if (!bands)
        return;
    bands->kept.clear(); // the paths kept go back to their pools, the runners' among them
    // The helpers painting ahead are parked first: a helper between two jobs reads the split
    // through `bands`, which the reset empties before the split's own stop runs (a walk that
    // ended before its bands were filled left them running).
    if (bands->split)
        bands->split->let_go();
    bands->split.reset(); // its helpers read the arrays
    rast_band_off(bands->grid);
    rast_sources_replay(bands->grid, 0);
    arr_form_release(bands->arrays);
    delete bands;
}
