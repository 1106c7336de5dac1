#pragma once

// An item painted and traced a band of grid rows at a time: each band's rows are painted
// (item_paint.h), traced on from the rows before them (run_tracer.h) and freed, so the raster's
// runs held at any time are those of a few bands, not of the board. The loops, statuses, progress
// steps and cancel checks are those of painting the whole grid and tracing it after.
//
// Where the grid has more than one band and the item enough to paint (OTR_HELPED_ITEMS items, or
// OTR_HELPED_DRAWN_ELEMENTS steps drawn with an aperture), the
// calling thread only walks the items and builds their paths (or takes them from helpers that
// paint the items ahead of it: otr_set_walk_helpers); helper threads fill the bands'
// rows (several bands at once, each on one thread, a dense cluster's band in pieces on several:
// band_pieces.h), read each row's runs and free the rows, and
// one more traces the bands from those runs in order, while the calling thread takes every
// traced band back in order with its progress steps, cancel checks and the release of the
// sources the trace no longer needs. The loops are the same bit for bit. With allocation faults set
// (tests of the failure paths) or an arena current, everything stays on the calling thread.

#include "engine/element/loop_pack.h"
#include "engine/outline/item_paint.h"
#include "engine/raster/run_tracer.h"

#include <cstddef>
#include <cstdint>

// Rows of a band: a quarter of a millimetre of board at the outline's default grid of 1 um.
// The bands handed to helper threads hold their runs until they are traced, so a band of a wide
// panel's rows should stay small; measured on dense layers and panels, bands of 256 to 1024 rows
// take about the same time.
constexpr int32_t OTR_BAND_ROWS = 256;

// Passed as the band rows: bands of as many rows as keep a band's cells (rows x grid columns)
// within OTR_BAND_CELLS, from OTR_BAND_ROWS up to four times as many in steps that double
// (otr_band_rows_for). Each band is handed to a filler, then to the tracer, then taken back:
// on a board's layer (100 000 to 160 000 columns at the default grid) bands of 1024 rows took
// 4 to 20 % less wall time than bands of 256, for a few megabytes more; a wide panel's bands
// stay at 256 rows, which bound what its bands in flight hold.
constexpr int32_t OTR_BAND_BY_WIDTH = -1;
constexpr int64_t OTR_BAND_CELLS = int64_t{1} << 28;
// The rows of a band of a grid `cols` columns wide under OTR_BAND_BY_WIDTH.
int32_t otr_band_rows_for(int32_t cols);

// What a helped trace must have grown the process's resident memory by before its end gives the
// helpers' free heap pages back (malloc_trim). The trim exists for the loops stored after it,
// which on a wide panel would otherwise take fresh room beside the pages the helpers freed and
// pass the command's memory bound (ten times the Gerber's bytes plus 64 MB): a flat 4 x 4 panel
// of 1.6 MB grows the process by some 64 MB, and peaks at 82 MB untrimmed against its 80 MB.
// The corpus boards' layers grow it by 20 to 38 MB and untrimmed peak within 3 MB of trimmed,
// half their bound or less. With the helpers' threads kept from one command to the next the
// trim also gives back the pages their heaps keep for the next command, among the blocks those
// heaps still hold (four times the system calls of ended threads' heaps), so it is left to what
// it is for: three quarters of the bound's fixed 64 MB (bench/engine/outline/README.md).
constexpr std::size_t OTR_TRIM_GROWTH_BYTES = std::size_t{48} << 20;

// Items that paint below which everything stays on the calling thread: starting the helpers and
// handing every band over outweighs painting a few items' rows (measured on the KiCad copper
// layers of the corpus on a loaded machine: a layer of 33 items took 35 ms alone and 60 ms with
// helpers, one of 16 large zones about the same either way, layers of 89 items and more as long
// or less with them). otr_set_helped_items changes it for the process (0: helpers for any item,
// and for sparse bands too: otr_bands_sparse).
constexpr int32_t OTR_HELPED_ITEMS = 64;
void otr_set_helped_items(int32_t items);

// Elements drawn with an aperture (otr_form_drawn_elements_up_to: the steps of chains of draws
// and stroked outlines, regions left out) from which a layer of fewer than OTR_HELPED_ITEMS items
// is helped all the same. The pen sweeps each step into a capsule of arcs, so such a layer's
// fills are long whatever its items: on eight processors a chain of 512 draws took 8 % less
// wall time with helpers, of 1 024 18 %, microwave F_Cu's 16 items (2 938 drawn steps) 23 %, where
// a chain of 256 took 14 % more and one region of 1 024 to 8 192 steps (no draw) 48 % to 2.4 times
// as long: its fills are too short to pay for the helpers' start and hand-overs
// (bench/engine/outline/README.md).
constexpr int32_t OTR_HELPED_DRAWN_ELEMENTS = 1024;
// Whether a layer of `items` items whose draws take `drawn` elements is filled on helpers (given
// bands to overlap): OTR_HELPED_ITEMS items or more, or OTR_HELPED_DRAWN_ELEMENTS drawn elements.
bool otr_items_helped(int32_t items, int32_t drawn);
// The drawn elements of a layer of `items` items that otr_items_helped needs counted, at most
// (otr_form_drawn_elements_up_to's bound): 0 where the items alone decide.
int32_t otr_helped_drawn_bound(int32_t items);

// The processors from which helpers pay on any layer they may gain on (OTR_HELPED_CPUS), and
// from which they pay at all (OTR_FEWEST_HELPED_CPUS): with two, only where the bands pass
// OTR_MANY_ITEMS_A_BAND items or more each or the items draw OTR_POUR_ELEMENTS_AN_ITEM elements
// each on average (a ground pour). With two processors the filler and the tracer share them with
// the calling thread: a board's front layers (3 to 15 items a band, 1 to 3 elements an item) took
// up to 1.43 times as long with helpers as alone (pairs by turns: complex_hierarchy F_Cu 8.24
// against 5.64 ms, interf_u F_Cu 16.4 against 11.6), where its pour layers took 6-12 % less and
// the layers of many items a band up to a quarter less (bench/engine/outline/README.md).
constexpr int32_t OTR_HELPED_CPUS = 3;
constexpr int32_t OTR_FEWEST_HELPED_CPUS = 2;
// Elements a band draws on average below which helpers pay on no number of processors
// (otr_bands_sparse): their start, the fresh pages of their heaps and each band's hand-overs
// cost more than the fills they take over. On eight processors a small board's masks and back
// copper of long draws and few pads (2.1-2.5 elements a band) took twice as long with helpers as
// alone and a board's solder mask of a few hundred pads (2.7 a band) 1.26 times as long, where
// the layers of 4.5 elements a band and more took as long or less
// (bench/engine/outline/README.md).
constexpr int32_t OTR_HELPED_ELEMENTS_A_BAND = 4;
// Whether `bands` bands drawing `elements` elements (counted up to otr_walker_elements_bound) draw
// fewer than OTR_HELPED_ELEMENTS_A_BAND each on average: then the layer is filled on the calling
// thread, unless otr_set_helped_items(0) asks for helpers on any layer.
bool otr_bands_sparse(int32_t bands, int32_t elements);
// Whether helpers pay on `cpus` processors for a layer of `items` items in `bands` bands that
// draw `elements` elements (counted up to otr_walker_elements_bound).
bool otr_processors_pay(int32_t cpus, int32_t items, int32_t bands, int32_t elements);

// With helpers, the items are painted ahead of the walk on walking helpers (otr_bands_split):
// by default as many as otr_walkers_for gives. otr_set_walk_helpers sets the count for the
// process (0: the calling thread paints every item; below 0: the default again).
constexpr int32_t OTR_MAX_WALKERS = 3;
void otr_set_walk_helpers(int32_t helpers);

// Items a band passes, on average, from which painting them ahead bounds the walk: a layer of
// many small pads and tracks (SE_SG_IF_V2's 45 to 60 a band) rather than a board's 3 to 15.
constexpr int32_t OTR_MANY_ITEMS_A_BAND = 16;
// Elements an item draws on average (item_elements.h) from which a layer whose bands pass fewer
// than OTR_MANY_ITEMS_A_BAND items each is walked without walking helpers: its painting is a
// ground pour's outline of thousands of steps among a board's few hundred pads and tracks (15 to
// 60 elements an item on the corpus's pour layers, 1 to 3 on its front layers). The pour's
// region is grown on stretch threads of its own whichever thread paints it (region_stretches.h);
// painted on a walking helper, its grown outline and paths came from that thread's fresh pages
// rather than the command's room, and the walkers took processors from the fills: without them
// the pour layers took 10 to 25 % less wall time on eight processors, a board's front layers 12
// to 17 % more and hellboard's pour layers (22 to 25 items a band) 20 to 26 % more
// (bench/engine/outline/README.md).
constexpr int32_t OTR_POUR_ELEMENTS_AN_ITEM = 8;
// The walking helpers for `items` drawing `elements` elements in `bands` bands on `cpus`
// processors: the processors beside the calling thread, the tracer and the filling helpers, at
// most OTR_MAX_WALKERS. Where four fillers run and the bands pass OTR_MANY_ITEMS_A_BAND items or
// more each, one walker more shares their processors (the walk waits for the painting there),
// unless the items draw OTR_POUR_ELEMENTS_AN_ITEM elements or more each (pours among them).
// Where the bands pass fewer and the items draw a pour's elements, none.
int32_t otr_walkers_for(int32_t cpus, int32_t items, int32_t bands, int32_t elements);
// The filling helpers for the same layer: the processors beside the calling thread and the
// tracer, at least 1; at most 3 below eight processors and 4 from eight on, but a layer that
// otr_walkers_for walks without walking helpers (a pour's) takes the processors they would
// have had too, up to 6 fillers.
size_t otr_fillers_for(int32_t cpus, int32_t items, int32_t bands, int32_t elements);
// The elements to count of a layer of `items` items in `bands` bands, at most, for
// otr_walkers_for and otr_processors_pay: a count past it decides as well as the whole one.
int32_t otr_walker_elements_bound(int32_t items, int32_t bands);

// Paints the item of `params` (tag_after 0) into `grid` through `ctx` band by band, `band_rows`
// rows each (OTR_BAND_BY_WIDTH: by the grid's width; 0 or less otherwise: the whole grid as one
// band), and traces it with `tracer` into `out`
// under a progress share of `share` percent (rtov_trace). 0, -3 after a cancel, or the status of
// the painting or the loop assembly that failed (then `out` holds the loops made before it, as
// rtov_trace leaves them).
[[nodiscard]] int32_t otr_paint_trace(const otr_params_t* params, rpaint_t* ctx, rast_t* grid,
                                      rtov_ctx_t* tracer, int32_t band_rows, int32_t share,
                                      loops_t* out);
// The same with the loops left as a helped trace holds them: those of `packed` (taken from the
// bands as they were traced, `packed` taken as empty), then those of `out`, in that order the
// loops of otr_paint_trace. A caller that stores the loops one by one never holds them all
// unpacked.
[[nodiscard]] int32_t otr_paint_trace_packed(const otr_params_t* params, rpaint_t* ctx,
                                             rast_t* grid, rtov_ctx_t* tracer, int32_t band_rows,
                                             int32_t share, lpack_t* packed, loops_t* out);
