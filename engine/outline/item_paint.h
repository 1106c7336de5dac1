#pragma once

// One item of a layer (the arrays of one form) painted into a raster grid: one plane per array,
// dark or clear as the array; regions filled, items drawn or flashed with apertures painted as
// the exact outlines those apertures cover, custom apertures through the merged contour of
// their shape. Every edge carries the tag of the element that made it through the painting and
// the merge of the planes (or, asked, a second pass tags the edges of the merged plane). With a
// grow distance every aperture is grown by it, regions are painted as their outline's cycles
// moved out by it (region_grow.h) and custom contours as their offset: the outward offset
// folded into the trace.

#include "engine/layers/array_forms.h"
#include "engine/layers/layer_table.h"
#include "engine/outline/region_stretches.h"
#include "engine/raster/paint_context.h"

#include <cstdint>
#include <memory>
#include <vector>

struct otr_params_t {
    layer_t* layer;
    double cell;
    int32_t no_grow; // 1: apertures as they are
    double grow;     // distance added when no_grow is 0
    const arr_form_t* item;
    int32_t progress_share;
    // 1: a grown region or custom aperture is its outline stroked element by element with the
    // round pen (the slower way, kept to measure and check the grown outlines against)
    int32_t stroke_grown;
    // 1: the edges are tagged by a second pass over the finished plane instead of carrying their
    // tags through the fill (the slower way, kept to check the carried tags against)
    int32_t tag_after;
};

void otr_params_init(otr_params_t* params);

// Item marks: painted by the current trace.
constexpr uint32_t LITEM_PAINTED = 0x20;

// Sizes the grid over the layer's extent and paints both passes. Returns 0, -3 after a cancel.
[[nodiscard]] int32_t rpaint_item(const otr_params_t* params, rpaint_t* ctx, rast_t* grid);

// The same painting a band of grid rows at a time, so that only the rows being painted and read
// hold runs. otr_bands_begin sizes the grid and begins the progress range as rpaint_item does
// (tag_after must be 0) and notes the rows each item's box reaches; otr_bands_paint then paints
// the rows from .. to-1 of every plane with the items that reach them, in painting order, and
// merges those rows into the first dark plane, which it selects. Bands follow one another from
// row 0 up, and once read a band's rows may be freed (rast_release_rows). The first band walks
// every item, taking the progress steps rpaint_item takes and marking the items as it marks
// them; an item painted again gives its sources the tags its first painting gave, so every row
// holds the edges rpaint_item paints, each tag naming the element it names there.
// otr_bands_paint returns 0, -3 after a cancel, or a painting failure. otr_bands_missed is 1
// when some item's fills reached rows outside its box's (the bands then lack them); never on
// sound items, it is checked all the same. otr_bands_end releases the record (null: nothing).
struct otr_bands_t;
[[nodiscard]] int32_t otr_bands_begin(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                                      otr_bands_t** out);
[[nodiscard]] int32_t otr_bands_paint(otr_bands_t* bands, int32_t from, int32_t to);
int32_t otr_bands_missed(const otr_bands_t* bands);
// The items that paint: those whose boxes reach a row of the grid.
int32_t otr_bands_items(const otr_bands_t* bands);
// The reader of the bands, asked by keep(reader, tag) whether it still needs a source: once the
// bands have passed an item (its rows all painted and, as a band is painted after the one
// before it has been read, read), its other sources are released (rast_source_release).
using otr_keep_fn = int32_t (*)(const void* reader, int32_t tag);
void otr_bands_keep(otr_bands_t* bands, otr_keep_fn keep, const void* reader);
// The paths of an item's painting, shared by the bands that fill them.
using otr_paths_t = std::shared_ptr<std::vector<rpath_record_t>>;
// on 1: the paths are made in storage the last band to let them go hands back whole, and the
// walk builds its next paths in it (path_pool.h), so that bands filled on other threads free
// nothing there; on one thread the heap's own reuse serves as well, in less memory.
void otr_bands_reuse_paths(otr_bands_t* bands, int32_t on);
// The walk's own regions of many elements (a ground pour the calling thread paints) grown in
// stretches on up to `threads` threads, all but the walk's lent by `lend` (region_stretches.h),
// while it is set; an empty lender (the default) grows them on the walk's thread alone. The
// lender must stay valid until it is replaced.
void otr_bands_lend_stretches(otr_bands_t* bands, int32_t threads, rstretch_lend_t lend);
// Before the first band is handed out (otr_bands_hand_out) with bands of band_rows rows: the
// items are painted ahead of the walk on `helpers` helper threads, each into storage of its own,
// and the walk takes each item's paths and sources from there in its order, adding the sources
// to the grid's table as it goes, so that the bands receive the paths and tags painting the
// items on the calling thread gives, bit for bit; the first band leaves the marks of the items
// a later band paints to that painting (the marks are rpaint_item's once every band is handed
// out). Nothing changes with no helper, or when the threads cannot be started.
void otr_bands_split(otr_bands_t* bands, int32_t helpers, int32_t band_rows);
// Once split: the number of custom apertures' shapes the items flash, each of which
// otr_bands_make_custom(bands, k) (k = 0 .. count-1, the first rows to need them first) merges
// and grows as the painting needs it, on any thread and at the same time as the painting, so
// that other threads make them before the walk reaches them (0 without a split).
[[nodiscard]] int32_t otr_bands_custom_shapes(otr_bands_t* bands);
void otr_bands_make_custom(otr_bands_t* bands, int32_t k);
// Paths to fill into plane `plane` (the array's), in their order.
struct otr_fill_t {
    int32_t plane;
    otr_paths_t paths;
};
// otr_bands_paint with the fills handed out instead of done: the items that reach the band are
// walked as otr_bands_paint walks them (progress, marks, sources, tags, cancel), but each path
// is only kept, with its crossing edges and not its vertices (rpaint_t::edges_only), and
// `fills` lists, in painting order, the paths whose fills give the band's rows: swept into the
// band's rows of the planes (row_sweep.h) and merged, they give the rows otr_bands_paint gives.
// The grid's rows are neither read nor changed, and no band is painted (otr_bands_paint) after
// one is handed out. The sources of the items the band passes are not released but listed in
// `passed`: the reader releases those it no longer needs once it has read the bands before this
// one. 0, -3 after a cancel, or a painting failure.
[[nodiscard]] int32_t otr_bands_hand_out(otr_bands_t* bands, int32_t from, int32_t to,
                                         std::vector<otr_fill_t>* fills,
                                         std::vector<int32_t>* passed);
// Every band handed out and every path handed out filled (none held any more but by the
// bands' record): the paths kept for later bands let go, and the helpers painting ahead told
// to free their records and end on their own threads while the caller goes on (the last
// band's rings rebuilt, the trace ended), so that otr_bands_end only waits for them. No band
// may be handed out after it.
void otr_bands_filled(otr_bands_t* bands);
void otr_bands_end(otr_bands_t* bands);
